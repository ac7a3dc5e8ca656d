/*
 * Shows a player's profile card, embedded for the player's own data or as a pop-up over the
 * running screen, and carries out its buttons. createPersonalInfo attaches the layout and relies
 * on onEnter having made it m_Root, then asks for the own record or another player's. fillCard
 * paints a record and keeps in m_PlayerData what the chat, challenge and gift buttons need later,
 * while setButtonEnable and friendChangeBack decide which buttons react. m_PlayerId names the
 * player the card is about and is the target of the friend requests. The Weibo picture cache is
 * not cleared when a card closes, so a later card can use it.
 */
#include "progress/TScenePersonalInfo.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUIWebView.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIMatch.h"
#include "mail/TLayerShareWeibo.h"
#include "match/TSceneQuestion.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/cwSngSprite.h"
#include "progress/TProtocolProcessorScenePersonalInfo.h"
#include "progress/TSceneAchievement.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TSceneSystemSetting.h"
#include "social/TProtocolProcessorScenePallowFriend.h"
#include "social/TSceneChatSystem.h"
#include "social/TScenePallowFriend.h"

namespace {
constexpr const char* kOperation = "UIContainerOperation";
constexpr const char* kOthers = "UIContainerOperationForOthers";
constexpr const char* kAdd = "UIButtonAddFriend";
constexpr const char* kPen = "UIButtonSignbroadPen";
constexpr const char* kCharm = "UIButtonCharismatic";
constexpr const char* kChat = "UIButtonPrivateChat";
constexpr const char* kVs = "UIButtonVs";
constexpr const char* kGift = "UIBottonGift";
constexpr const char* kDelete = "UIButtonDelete";
constexpr const char* kDeleteBox = "UIContainerDeleteMsgBox";
constexpr const char* kTickBlacklist = "UICheckBoxAddBlacklist";
constexpr const char* kTickDelete = "UICheckBoxDelete";
constexpr const char* kAddOne = "QmLabelAtlasAddOne";
// The ring buttons in their fly-out order, and where each comes to rest.
constexpr std::array<const char*, 5> kRing = {kCharm, kChat, kVs, kGift, kDelete};
// Entry i belongs to kRing[i], so both arrays must keep the same order and length. No x may be 0,
// because flyRingButtons divides by it.
constexpr std::array<XoPoint, 5> kRingPlace = {{{0.75, 1}, {0.9, 0.75}, {0.95, 0.5}, {0.9, 0.25}, {0.75, 0}}};
// Must be at least 2: showFace draws until the face differs from the last one and would not end
// with a single kind.
constexpr int kFaceKinds = 4;
constexpr int kOverCard = 20;

TProtocolProcessorScenePersonalInfo& processor() { return TProtocolProcessorScenePersonalInfo::getInstance(); }

void setText(const XoUIElement* root, TChildName name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
}
void setFile(const XoUIElement* root, TChildName name, const std::string& file) {
    if (XoUIElement* e = findChild(root, name)) e->setFile(file);
}
// Takes null, so the result of a create call can be passed straight in.
void zOrder(XoUIElement* e, int z) {
    if (e) e->setZOrder(z);
}
// A box that the layout does not have counts as not ticked.
bool ticked(const XoUIElement* root, TChildName name) {
    auto* box = findChild<XoUICheckBox>(root, name);
    return box && box->isChecked();
}
void tick(const XoUIElement* root, TChildName name, bool on) {
    if (auto* box = findChild<XoUICheckBox>(root, name)) box->setCheckIndex(on ? 1 : 0);
}
}  // namespace

XO_REGISTER_GLOBAL(TScenePersonalInfo);

TScenePersonalInfo::TScenePersonalInfo() : TScreen("TScenePersonalInfo") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onReturnCleanup);
    XO_BIND(onButtonAchievement);
    XO_BIND(onButtonWeiboShare);
    XO_BIND(onButtonUpload);
    XO_BIND(onEditButtonInfomation);
    XO_BIND(onSignbroadPen);
    XO_BIND(onButtonWeiboLink);
    XO_BIND(onButtonAddFriend);
    XO_BIND(onButtonCharismatic);
    XO_BIND(onButtonPrivateChat);
    XO_BIND(onButtonPK);
    XO_BIND(onButtonGift);
    XO_BIND(onButtonDelete);
    XO_BIND(onButtonSure);
    XO_BIND(onButtonCancel);
    XO_BIND(addOneDone);
}

// ---- ways in ----

bool TScenePersonalInfo::isOwnId(int playerId) const {
    const auto& own = TGlobal::getInstance().m_tPlayer.playerId;
    // While the own id is not set, no id counts as own and the card is treated as another
    // player's.
    return own && *own == playerId;
}

// For the own player, leaving flag out gives the embedded card; giving any value, even 0, makes it
// a pop-up, since only its presence is tested. Another player's card is a pop-up either way.
// Returns null when there is nothing to attach to or the layout cannot be made.
XoUIElement* TScenePersonalInfo::createPersonalInfo(int playerId, XoUIElement* parent, std::optional<int> flag) {
    XoUIElement* under = parent ? parent : getRunningFrame();
    if (!under) return nullptr;
    XoUIElementPtr card = createRootElement(kLayoutName);
    if (!card) {
        xologx("profile card: no layout %s", kLayoutName);
        return nullptr;
    }
    // Must come before the setShown calls below, which work on m_Root and so need onEnter to have
    // run for this card.
    under->addChild(card);
    // Set before the tab functions, because the request for another player's record is sent with
    // it.
    m_PlayerId = playerId;
    const bool embedded = isOwnId(playerId) && !flag;
    if (embedded) {
        for (const char* name :
             {"UIImageBackground", "QmContainerTitle", "QmButtonPersonalInfoClose", "QmImageBackground"})
            setShown(name, false);
    }
    if (isOwnId(playerId))
        onTabPersonalInfo();
    else
        onTabOtherPeoPleInfo();
    if (!embedded && m_Root == card.get()) {
        // A pop-up is drawn over everything of the screen it opens over (a
        // caller may raise it further).
        int top = 0;
        for (const XoUIElementPtr& sibling : under->getChildren())
            if (sibling != card) top = std::max(top, sibling->getZOrder());
        // With siblings at 0, 5 and 20 the card gets 21; as top starts at 0, it gets at least 1.
        card->setZOrder(top + 1);
        takeKeys(m_Root);
        m_walk.reset();
        m_walk.takeRing();
        // onEnter has cleared this, so it is set only now. It tells onKey to act and onExit to
        // give the ring back.
        m_popUp = true;
        if (XoUIElement* close = findChild(m_Root, "QmButtonPersonalInfoClose")) m_walk.focus(close);
    }
    return card.get();
}

void TScenePersonalInfo::onTabPersonalInfo() {
    // The container of own operations is not touched here, so it keeps what the layout and
    // filterOperations gave it.
    setShown(kOthers, false);
    setShown(kAdd, false);
    setShown(kPen, true);
    setTouchable(kPen, true);
    processor().Send_PLAYER_GetPlayerInfo();
}

void TScenePersonalInfo::onTabOtherPeoPleInfo() {
    setShown(kOperation, false);
    setShown(kOthers, true);
    setShown(kAdd, true);
    // Another player's name cannot be changed: the pen is not shown either.
    setTouchable(kPen, false);
    setShown(kPen, false);
    TMsgManager::getInstance().showLoadding();
    processor().Send_FRIEND_CheckFriendInfo(m_PlayerId);
}

// Folder and cache are emptied together: an id left in the cache would make fillCard show a
// picture file that is gone.
void TScenePersonalInfo::changeWeiboAccount() {
    TToolFunction::delDirectory(m_sHeadImageFolder);
    TToolFunction::createDirectory(m_sHeadImageFolder);
    m_tHeadImageCache.clear();
}

// ---- entry and exit ----

void TScenePersonalInfo::onEnter(XoUIElement* root) {
    // Drops the registrations of a card that may still be open before this one makes its own.
    m_scope.release();
    m_Root = root;
    // Matches no face, so the first one drawn is accepted.
    m_preFaceId = -1;
    m_popUp = false;
    // Runs as soon as the root is known, so switched-off operations are hidden before a record
    // arrives.
    filterOperations();
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
}

void TScenePersonalInfo::onExit(XoUIElement* root) {
    // An older card closing under a newer one leaves the newer one its handlers.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    if (m_popUp) m_walk.giveRingBack();
    m_popUp = false;
}

void TScenePersonalInfo::onKey(int key) {
    // An embedded card leaves the keys alone; only a pop-up has taken them.
    if (!m_Root || !m_popUp) return;
    XoUIElement* box = findChild(m_Root, kDeleteBox);
    // While the delete box is open the walk is confined to it, and EXIT closes the box and not the
    // card, with the ring back on the delete button.
    if (box && box->isVisible()) {
        if (key == KEY_EXIT) {
            onButtonCancel(nullptr);
            if (XoUIElement* del = findChild(m_Root, kDelete)) m_walk.focus(del);
            return;
        }
        m_walk.onKey(box, key);
        return;
    }
    if (key == KEY_EXIT) return onReturnCleanup(nullptr);
    m_walk.onKey(m_Root, key);
    // OK opened the delete box: the walk goes into it, on its confirm button.
    if (box && box->isVisible())
        if (XoUIElement* sure = findChild(m_Root, "UIButtonSure")) m_walk.focus(sure);
}

void TScenePersonalInfo::filterOperations() {
    const TModuleSwitchs& sw = TModuleSwitchs::getInstance();
    if (XoUIElement* row = findChild(m_Root, kOperation)) {
        bool hidden = false;
        // Tags 1 to 3 each depend on a module switch, and a child with another tag stays. Children
        // are only hidden here, not shown again.
        for (const XoUIElementPtr& child : row->getChildren()) {
            const int tag = child->getTag();
            const bool on = tag == 1   ? sw.weiboShareOpen
                            : tag == 2 ? sw.upLoadQuestionOpen
                            : tag == 3 ? sw.perfectInfOpen
                                       : true;
            if (!on) child->setVisible(false), hidden = true;
        }
        // With a button gone, the row is moved to the middle across and keeps its height.
        if (hidden) row->setRelativePosition(0.5, row->getRelativePosition().y);
    }
    if (!sw.accountBindingOpen) setShown("QmButtonWeibo", false);
}

// ---- filling ----

double TScenePersonalInfo::expPercent(int exp, int upgraDeexp) {
    // A level without a positive goal shows an empty bar and avoids a division by zero.
    if (upgraDeexp <= 0) return 0;
    // Converted to double before the multiplication, as 30,000,000 * 100 would not fit an int. 150
    // of 600 gives 25; the result is not capped at 100.
    return (double)exp * 100 / upgraDeexp;
}

void TScenePersonalInfo::fillCard(const Record& p) {
    if (!m_Root) return;
    // A missing id or level is shown as 0.
    const int playerId = p.playerId.value_or(0), level = p.playerLevel.value_or(0);
    const int vipLevel = p.playerVipLevel.value_or(0);
    // The friend relation is not part of this copy; setButtonEnable and friendChangeBack keep it.
    m_PlayerData.playerId = playerId;
    m_PlayerData.playerName = p.playerName;
    m_PlayerData.playerHeadIcon = p.playerHeadIcon;
    m_PlayerData.playerSex = p.playerSex;
    m_PlayerData.playerIsVip = p.playerIsVip;
    m_PlayerData.charmCount = p.charmCount;
    m_WeiBoId = p.weiBoId;

    setText(m_Root, "UILabelID", p.serverName + " ID:" + std::to_string(playerId));
    setText(m_Root, "UILabelName", p.playerName);
    // Without a title the label is emptied, so no bare brackets show.
    setText(m_Root, "UILabelNameTitle", p.playerTitle.empty() ? "" : "[" + p.playerTitle + "]");
    setText(m_Root, "UILabelLevel", "Lv." + std::to_string(level));
    setText(m_Root, "UILabelExp", std::to_string(p.exp) + "/" + std::to_string(p.upgraDeexp));
    if (auto* bar = findChild<XoUIProgress>(m_Root, "UIProgressExp"))
        bar->setPercentage(expPercent(p.exp, p.upgraDeexp));
    setFile(m_Root, "UIImageHead", TToolFunction::getIcon(1, p.playerHeadIcon).value_or(""));
    setFile(m_Root, "UIImageFrame",
            p.playerSex == 0 ? "ui/player/player_frame/frame_boybody_bg.png"
                             : "ui/player/player_frame/frame_girlbody_bg.png");
    // The VIP look needs both the player's flag and the module switch; with the switch off, a
    // member is shown with the plain icon.
    const bool member = p.playerIsVip && TModuleSwitchs::getInstance().vipOpen;
    setShown("QmContainerVipFrame", member);
    if (member) {
        // A member of level 0 leaves the icon as it was, since the file name is built from a level
        // above 0.
        if (vipLevel > 0) setFile(m_Root, "UIImageSex", "ui/vip/vip-ico" + std::to_string(vipLevel) + ".png");
    } else {
        setFile(m_Root, "UIImageSex",
                p.playerSex == 0 ? "ui/player/player_frame/frame_boy_ico.png"
                                 : "ui/player/player_frame/frame_girl_ico.png");
    }
    fillStatistics(p);

    const bool tencent = isTencent(p.weiBoId);
    const char* photo = tencent ? "ui/player/qq_photo_bg.png" : "ui/player/sina_photo_bg.png";
    const char* icon = tencent ? "ui/player/ico_qqweibo.png" : "ui/player/ico_weibo.png";
    // The stock picture goes in first, so the card has one while a download runs, or if it fails.
    showWeiboPictures(photo);
    setFile(m_Root, "QmImageWeiboShare", icon);
    setFile(m_Root, "QmImageWeiboShare_sel", icon);
    if (!p.weiBoPicUrl.empty()) {
        // The cache is keyed by player and not by address: once a player's picture is in, it is
        // used again until changeWeiboAccount empties the cache.
        if (m_tHeadImageCache.count(m_PlayerId))
            showWeiboPictures(XoSettings::current().writableDir + "/" + weiboPicturePath(m_PlayerId));
        else
            startPictureDownload(p.weiBoPicUrl);
    }
    flyRingButtons();
}

void TScenePersonalInfo::fillStatistics(const Record& p) {
    auto* list = findChild<XoUITableContainer>(m_Root, "UIPlayerInfoList");
    if (!list) return;
    // A second record for the same card would otherwise add six more rows below the first.
    list->cleanTable();
    using T = TClientText;
    const std::array<std::string, 6> rows = {
        std::string(T::Info_JinBi) + TToolFunction::numToMoneyStyleString(p.playerGold),
        T::Info_ZongChangShu + TToolFunction::numToMoneyStyleString(p.playCount),
        T::Info_ShengLiChangShu + TToolFunction::numToMoneyStyleString(p.winCount),
        T::Info_ShengLv + std::to_string(p.winnIng) + "%",
        T::Info_TaoPaoLv + std::to_string(p.fleeIng) + "%",
        T::Info_DaDuiTiShu + TToolFunction::numToMoneyStyleString(p.ringAnswerCount),
    };
    for (int i = 0; i < (int)rows.size(); ++i) {
        XoUIElementPtr row = XoUISystem::getInstance().createElement(kRowLayout);
        // Without the row layout no later row could be made either, so the filling ends here.
        if (!row) return;
        if (auto* label = findChild<XoUILabelTTF>(row.get(), "UILabelPlayerInfo")) {
            label->setTag(i);
            label->setText(rows[i]);
        }
        list->setCellElement(row);
    }
}

std::string TScenePersonalInfo::weiboPicturePath(int playerId) const {
    // Player 42 gives the folder plus "/weibo42". The download writes to this path and fillCard
    // reads it below the writable directory, so both must build it here.
    return m_sHeadImageFolder + "/weibo" + std::to_string(playerId);
}

void TScenePersonalInfo::showWeiboPictures(const std::string& file) {
    setFile(m_Root, "UIImageWeibo", file);
    setFile(m_Root, "UIImageWeibo_sel", file);
}

void TScenePersonalInfo::startPictureDownload(const std::string& url) {
    // Without a download runner the stock picture simply stays.
    XoMultiThreadSystem* runner = XoUISystem::getInstance().getMultiThreadSystem();
    if (!runner) return;
    // Start-up makes the folder; it is made again when something removed it.
    TToolFunction::createDirectory(m_sHeadImageFolder);
    // The player id doubles as the task id, which lets the callback tell whose picture has
    // arrived.
    auto task = XoHTTPFileTask::create(
        m_PlayerId, url, weiboPicturePath(m_PlayerId),
        [this](int taskId, const std::string& fullPath, long long, long long, bool finished, bool failed) {
            // Only a download that finished whole enters the cache.
            if (!finished || failed) {
                xolog("profile card: the Weibo picture of %d was not downloaded", taskId);
                return;
            }
            m_tHeadImageCache.insert(taskId);
            // By now the card may be closed or about someone else. The picture is cached all the
            // same, but shown only if it belongs to the open card.
            if (m_Root && m_PlayerId == taskId) showWeiboPictures(fullPath);
        });
    runner->addDownloadTask(task);
}

void TScenePersonalInfo::flyRingButtons() {
    setShown("UIContainerInformation", true);
    for (int i = 0; i < (int)kRing.size(); ++i) {
        XoUIElement* b = findChild(m_Root, kRing[i]);
        if (!b) continue;
        // The card can be filled again while the buttons are still flying; the old flight is
        // stopped and each button is put back at the start.
        b->stopAllActions();
        b->setRelativePosition(0, 0.5);
        b->setRotation(0);
        const XoPoint place = kRingPlace[i];
        // On the ray from (0, 0.5) through the place, at x = place.x + 0.1.
        const double x = place.x + 0.1;
        // Overshoots before settling: for the place (0.9, 0.75) x is 1.0 and y is 0.5 + 0.25 * 1.0
        // / 0.9, about 0.78, so the button comes back along the same line.
        const XoPoint over{x, 0.5 + (place.y - 0.5) * x / place.x};
        // Two full turns in 0.4 seconds, while the two moves take 0.3, so the button still spins
        // for a moment at its place.
        auto turn = XoUIActionRotateBy::create(0.4, -720);
        turn->setRateType(XoUIEase::EaseIn);
        turn->setEaseRate(0.1);
        // Each button starts 0.05 seconds after the one before it; the fifth starts at 0.25 and is
        // done at 0.65.
        b->runUIAction(XoUIActionSequence::create({
            XoUIActionDelayTime::create(0.05 * (i + 1)),
            XoUIActionSpawn::create({
                XoUIActionSequence::create({XoUIActionMoveTo::create(0.2, over), XoUIActionMoveTo::create(0.1, place)}),
                turn,
            }),
        }));
    }
}

// ---- replies ----

void TScenePersonalInfo::friendInfoBack(const Record& record, int isFriend, bool isOnline, bool isBattle) {
    if (!m_Root) return;
    fillCard(record);
    setButtonEnable(isFriend, isOnline, isBattle);
}

void TScenePersonalInfo::setButtonEnable(int isFriend, bool isOnline, bool isBattle) {
    m_PlayerData.isFriend = isFriend;
    setShown(kAdd, false);
    // Everything is switched off first, so each case below names the full state and nothing is
    // left over from an earlier relation.
    ringButtonsTouchable(false, false, false, false, false);
    // A friend who is online but in a battle can be sent charm, a chat or a gift and can be
    // deleted, but not challenged.
    const bool chat = isOnline, challenge = isOnline && !isBattle;
    switch (isFriend) {
        // For a blacklisted player only adding and deleting stay open; there the delete button
        // takes the player off without the box.
        case BLACKLISTED:
            setShown(kAdd, true);
            ringButtonsTouchable(false, false, false, false, true);
            break;
        case NOT_FRIEND:
            setShown(kAdd, true);
            ringButtonsTouchable(true, chat, challenge, false, false);
            break;
        case FRIEND: ringButtonsTouchable(true, chat, challenge, true, true); break;
        // Any other relation offers neither adding nor gift nor delete.
        default: ringButtonsTouchable(true, chat, challenge, false, false); break;
    }
}

void TScenePersonalInfo::ringButtonsTouchable(bool charm, bool chat, bool challenge, bool gift, bool del) {
    setTouchable(kCharm, charm);
    setTouchable(kChat, chat);
    setTouchable(kVs, challenge);
    setTouchable(kGift, gift);
    setTouchable(kDelete, del);
}

namespace {
// What each friend reply leaves on the card; -1: as before.
struct FriendChange {
    const char* tip;
    // Goes into m_PlayerData.isFriend, which onButtonDelete compares with BLACKLISTED, so the
    // numbers in the rows below must agree with the relation constants.
    int relation;
    bool add;
    int charm, chat, challenge, gift, del;
    bool hidesDeleteBox;
};
// Chat and challenge stay as before, because friendChangeBack is told only the kind of change and
// not whether the player is online.
constexpr FriendChange kAdded{TClientText::Msg_AddFriendOk, 1, false, 1, -1, -1, 1, 1, false};
constexpr FriendChange kDeleted{TClientText::Msg_DeleteFriendOk, 0, true, 1, -1, -1, 0, 0, true};
constexpr FriendChange kBlacklisted{TClientText::Msg_SetBlackListOk, 2, true, 0, 0, 0, 0, 1, true};
}  // namespace

void TScenePersonalInfo::friendChangeBack(int changeKind) {
    // Any kind other than added or deleted is handled as blacklisted.
    const FriendChange& c = changeKind == CHANGE_ADDED     ? kAdded
                            : changeKind == CHANGE_DELETED ? kDeleted
                                                           : kBlacklisted;
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(c.tip);
    m_PlayerData.isFriend = c.relation;
    setShown(kAdd, c.add);
    const std::pair<const char*, int> buttons[] = {
        {kCharm, c.charm}, {kChat, c.chat}, {kVs, c.challenge}, {kGift, c.gift}, {kDelete, c.del}};
    // Only 0 and 1 change a button; -1 leaves it as setButtonEnable set it.
    for (const auto& [name, on] : buttons)
        if (on >= 0) setTouchable(name, on == 1);
    if (c.hidesDeleteBox) setShown(kDeleteBox, false);
    resetPage(changeKind);
}

// Brings an open friends list in line with the change. If the player now belongs to the tab shown,
// the list is read again, since it may have no row for them yet; otherwise only the selected row's
// relation is rewritten.
void TScenePersonalInfo::resetPage(int changeKind) {
    TScenePallowFriend& friends = TScenePallowFriend::getInstance();
    if (!friends.m_Root) return;
    if ((changeKind == CHANGE_ADDED && friends.m_PlayerData.m_friendType == TScenePallowFriend::TAB_FRIEND) ||
        (changeKind == CHANGE_BLACKLISTED && friends.m_PlayerData.m_friendType == TScenePallowFriend::TAB_BLACKLIST)) {
        // The card's handlers registered again after the list's, as they were before it.
        const bool charm = processor().charmRegistered();
        // The charm registration has to be noted before this call and restored after the card's
        // own handlers, or a charm reply still on its way would be lost.
        friends.readAgain();
        m_scope.processor(processor());
        if (charm) processor().regSendCharm();
        return;
    }
    auto& rows = friends.m_PlayerData;
    const int tag = friends.m_PlayerTag;
    // Rows past the end of a short list are nobody's.
    if (tag < 0 || tag >= (int)rows.m_playerId.size() || tag >= (int)rows.m_isFirend.size()) return;
    // The selected row can be someone else's, for instance when the card was opened from another
    // place, and must then be left alone.
    if (rows.m_playerId[tag] != m_PlayerId) return;
    rows.m_isFirend[tag] = changeKind == CHANGE_ADDED     ? FRIEND
                           : changeKind == CHANGE_DELETED ? NOT_FRIEND
                                                          : BLACKLISTED;
    friends.resetPage();
}

void TScenePersonalInfo::sendCharmBack(bool sent, const std::string& text) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(text);
    // Undoes the registration made by onButtonCharismatic, whether the charm was sent or refused.
    processor().unregSendCharm();
    if (!sent) return;
    if (XoUIElement* plus = findChild(m_Root, kAddOne)) {
        // An earlier rise leaves the label hidden, faded out and higher up, or may still be
        // running, so every part of its state is reset.
        plus->stopAllActions();
        plus->setVisible(true);
        plus->setOpacity(255);
        plus->setRelativePosition(0.75, 0.96);
        auto rise =
            XoUIActionSpawn::create({XoUIActionMoveTo::create(0.8, {0.75, 1.06}), XoUIActionFadeTo::create(0.8, 0)});
        rise->setFinishFunction(this, &TScenePersonalInfo::addOneDone);
        plus->runUIAction(rise);
    }
    showFace();
    updateCharismaticAddOne();
}

void TScenePersonalInfo::addOneDone(XoUIElement* label) {
    if (label) label->setVisible(false);
}

void TScenePersonalInfo::showFace() {
    XoUIElement* holder = findChild(m_Root, "QmContainerFace");
    if (!holder) return;
    int face = XoRandom::getInstance().next(1, kFaceKinds);
    while (face == m_preFaceId) face = XoRandom::getInstance().next(1, kFaceKinds);
    // Remembered so that two charms in a row do not show the same face.
    m_preFaceId = face;
    showFaceAniOn(holder, face);
}

void TScenePersonalInfo::charmLoadingCallback(XoObject* sender, int code) {
    // Other codes are ignored; a timeout must also take off the charm handler, because
    // sendCharmBack has not run to do it.
    if (code != RET_TIMEOUT) return;
    processor().unregSendCharm();
    TMsgManager::getInstance().showLoadingDefaultCallBack(sender, code);
}

void TScenePersonalInfo::updateCharismaticAddOne() {
    // Counts only in the copy held here; no label is repainted, and the next record overwrites it.
    if (m_Root) ++m_PlayerData.charmCount;
}

void TScenePersonalInfo::weiboInfoBack(const std::string& shareText) {
    TGlobal::getInstance().gcOnEnter();
    const std::string picture =
        TConfig::getInstance().m_sSaveScreenShotFolder + "/" + std::to_string((long long)std::time(nullptr)) + ".jpg";
    const bool shot = XoUISystem::getInstance().screenShot(picture, 0.5);
    // If the screenshot fails, the text is shared without a picture.
    TLayerShareWeibo::getInstance().shareWeiboInterfaceFunction(
        shareText, shot ? std::optional<std::string>(picture) : std::nullopt);
}

// ---- controls ----

void TScenePersonalInfo::onReturnCleanup(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    // m_Root is not cleared here; that is left to onExit, which also gives the ring back.
    if (m_Root) removeMe(m_Root);
}

void TScenePersonalInfo::onButtonAchievement(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    zOrder(TSceneAchievement::getInstance().createAchievement(this), kOverCard);
}

void TScenePersonalInfo::onButtonWeiboShare(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // Only asks for the share text; the screenshot and the share window follow in weiboInfoBack.
    processor().Send_BULLETINT_GetWeiboInfo();
}

void TScenePersonalInfo::onButtonUpload(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_Root) return;
    if (XoUIElementPtr upload = createRootElement("SceneQuestionUpload")) m_Root->addChild(upload, kOverCard);
}

void TScenePersonalInfo::onEditButtonInfomation(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_Root) return;
    if (XoUIElementPtr form = createRootElement("SceneCompleteInfo")) m_Root->addChild(form, kOverCard);
}

void TScenePersonalInfo::onSignbroadPen(XoUIElement*) {
    zOrder(TSceneModifyPen::getInstance().createModifyPen(
               this, [this](XoObject* sender, int code) { changeNameCallback(sender, code); }),
           kOverCard);
}

void TScenePersonalInfo::changeNameCallback(XoObject*, int) {
    // The result code is not looked at: the name is read from the global player record, so after a
    // cancelled change the same name is written again.
    setText(m_Root, "UILabelName", TGlobal::getInstance().m_tPlayer.playerName);
}

std::string TScenePersonalInfo::weiboPageUrl(const std::string& weiBoId) {
    const size_t underscore = weiBoId.find('_');
    // Keeps what follows the first underscore: "1_abc" gives "abc" and "a_b_c" gives "b_c", while
    // an id without one is used whole.
    const std::string account = underscore == std::string::npos ? weiBoId : weiBoId.substr(underscore + 1);
    std::string segment;
    static const char* kHex = "0123456789ABCDEF";
    // Read as unsigned, so that bytes from 0x80 up give valid hex indices below. Escaping goes
    // byte by byte: "/" becomes %2F, and a UTF-8 character of three bytes becomes three escapes.
    for (unsigned char c : account) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            segment += (char)c;
        } else {
            segment += '%';
            segment += kHex[c >> 4];
            segment += kHex[c & 15];
        }
    }
    // "." and ".." are no names in a path: written escaped.
    if (segment == ".") segment = "%2E";
    if (segment == "..") segment = "%2E%2E";
    const XoSettings& s = XoSettings::current();
    // The service is decided from the whole id, not from the shortened account. Only the Sina
    // address has "/u" before the segment.
    return isTencent(weiBoId) ? s.tencentWeiboWebHost + "/" + segment : s.sinaWeiboWebHost + "/u/" + segment;
}

void TScenePersonalInfo::onButtonWeiboLink(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_WeiBoId.empty()) {
        TUIWebView::getInstance().createUIWebView(weiboPageUrl(m_WeiBoId));
        return;
    }
    // Without a Weibo id the button does nothing on another player's card; on the own card it
    // offers to bind an account.
    if (!isOwnId(m_PlayerId)) return;
    TMsgManager::getInstance().showAlertWithYesAndNo(
        TClientText::Msg_PersonalInfo_BindWeibo, this, [this](XoObject*, int code) {
            if (code != RET_CONFIRM) return;
            TSceneSystemSetting::getInstance().createLayer(this,
                                                           [](XoObject*, int) { replaceScene("SceneLogin", false); });
        });
}

void TScenePersonalInfo::onButtonAddFriend(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    processor().Send_FRIEND_AddFriend(m_PlayerId);
}

void TScenePersonalInfo::onButtonCharismatic(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // The handler is registered before the request is sent. It comes off again in sendCharmBack,
    // or in charmLoadingCallback when the wait times out.
    processor().regSendCharm();
    TMsgManager::getInstance().showLoaddingWithTableCallBack(
        this, [this](XoObject* sender, int code) { charmLoadingCallback(sender, code); });
    processor().Send_FRIEND_SendCharm(m_PlayerId);
}

void TScenePersonalInfo::onButtonPrivateChat(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // A copy, unlike the reference in onButtonPK, so the values passed on stay the same even if
    // opening the chat leads to a change of m_PlayerData.
    const PlayerData d = m_PlayerData;
    TSceneChatSystem::getInstance().showChatWindowForPrivate(m_PlayerId, d.playerName, d.playerHeadIcon, d.playerSex,
                                                             d.playerIsVip);
    if (m_Root) removeMe(m_Root);
}

void TScenePersonalInfo::onButtonPK(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    const PlayerData& d = m_PlayerData;
    TUIMatch::getInstance().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, m_PlayerId, d.playerName, d.playerHeadIcon,
                                                  0, 0, d.playerSex, "", d.playerIsVip, 0, "");
}

void TScenePersonalInfo::onButtonGift(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    const PlayerData& d = m_PlayerData;
    // Name and icon come from the last record that fillCard stored, while the id is the card's
    // own.
    zOrder(TSceneNewShop::getInstance().createNewShopContainer(
               this, nullptr, 2, TSceneNewShop::Friend{m_PlayerId, d.playerName, d.playerHeadIcon}),
           10);
}

void TScenePersonalInfo::onButtonDelete(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // A blacklisted player has no choice left to make between blacklisting and deleting, so the
    // request goes out without the box.
    if (m_PlayerData.isFriend == BLACKLISTED) {
        TProtocolProcessorScenePallowFriend::getInstance().Send_FRIEND_DeleteFriend(m_PlayerId);
        return;
    }
    setShown(kDeleteBox, true);
    // Both ticks are set on each opening, so that an earlier choice does not linger; confirming
    // without a change blacklists the player.
    tick(m_Root, kTickBlacklist, true);
    tick(m_Root, kTickDelete, false);
}

void TScenePersonalInfo::onButtonSure(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // Blacklisting wins if both boxes are ticked, and with neither nothing is sent. The box stays
    // open here; friendChangeBack hides it when the reply arrives.
    if (ticked(m_Root, kTickBlacklist))
        TProtocolProcessorScenePallowFriend::getInstance().Send_FRIEND_SetBlackList(m_PlayerId);
    else if (ticked(m_Root, kTickDelete))
        TProtocolProcessorScenePallowFriend::getInstance().Send_FRIEND_DeleteFriend(m_PlayerId);
}

void TScenePersonalInfo::onButtonCancel(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    setShown(kDeleteBox, false);
}

// ---- small steps ----

void TScenePersonalInfo::setTouchable(const char* name, bool on) {
    // Changes only whether the element reacts to touch; whether it is seen is up to setShown. A
    // name that the layout lacks is passed over.
    if (XoUIElement* e = findChild(m_Root, name)) e->setTouchEnable(on);
}
bool TScenePersonalInfo::isTouchable(const char* name) const {
    XoUIElement* e = findChild(m_Root, name);
    // A missing element counts as not touchable.
    return e && e->isTouchEnabled();
}
void TScenePersonalInfo::setShown(const char* name, bool on) {
    if (XoUIElement* e = findChild(m_Root, name)) e->setVisible(on);
}
