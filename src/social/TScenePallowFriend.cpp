/*
 * Drives a screen that shows one list of players at a time, with a card for the chosen row. A tab
 * only sends a request; the rows change when setPlayerData stores a new list, after which
 * addFriendToList fills the table and opens the card of row 0. The card buttons, the delete
 * confirmation and the row builder all read m_PlayerData, with m_PlayerTag as the index of the
 * chosen row. Relation changes enter through changeRelation or resetPage, which drop a row or
 * refresh the buttons. onEnter must set m_Root first, since most handlers do nothing while it is
 * null.
 */
#include "social/TScenePallowFriend.h"

#include <climits>
#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIMatch.h"
#include "match/TSceneQuestion.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEasing.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/cwSngSprite.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorScenePallowFriend.h"
#include "social/TSceneChatSystem.h"

namespace {
constexpr const char* kFriendList = "UITableFriendList";
constexpr const char* kPlayerList = "UITablePlayerList";
constexpr const char* kSearchContainer = "UIContainerSearchFriendList";
constexpr const char* kCard = "UICotainerPlayerInfo";
constexpr const char* kDeleteBox = "UIContainerDeleteMsgBox";
// The order is shared: applyButtons pairs these names by index with its array of flags, and
// fanButtons pairs them with kFanTargets.
constexpr const char* kActionButtons[] = {"UIButtonCharismatic", "UIButtonPrivateChat", "UIButtonVs", "UIBottonGift",
                                          "UIButtonDelete"};
// Relative end points of the fan, one per action button, mirrored about y = 0.5, the height of
// kFanStart.
constexpr XoPoint kFanTargets[] = {{0.75, 1}, {0.9, 0.75}, {0.95, 0.5}, {0.9, 0.25}, {0.75, 0}};
constexpr XoPoint kFanStart = {0, 0.5};
constexpr const char* kRowOnline = "ui/friend/friend_list.png";
constexpr const char* kRowOffline = "ui/friend/friend_list_off.png";
constexpr const char* kRowSelected = "ui/friend/friend_list_sel.png";

TProtocolProcessorScenePallowFriend& processor() { return TProtocolProcessorScenePallowFriend::getInstance(); }
void click() { TAudioManager::getInstance().playEffectClickOk(); }

// Reads a column of the list without a range error: a bad index gives T(), so 0, false or an empty
// string. Returning by value also lets it work on std::vector<bool>, which has no real element
// references.
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : T();
}
// The name may belong to either label class, so both lookups are tried, and a layout without the
// label is simply left alone.
void setText(XoUIElement* root, const std::string& name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
    if (auto* l = findChild<XoUILabelAtlasFont>(root, name)) l->setText(text);
}
void show(XoUIElement* e, bool visible) {
    if (e) e->setVisible(visible);
}
}  // namespace

XO_REGISTER_GLOBAL(TScenePallowFriend);

TScenePallowFriend::TScenePallowFriend() : TScreen("TScenePallowFriend") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onTabPallowFriend);
    XO_BIND(onTabBlacklist);
    XO_BIND(onTabRecentlyOpponent);
    XO_BIND(onTabOnlinePlayer);
    XO_BIND(onButtonPlayerSelect);
    XO_BIND(onButtonSearch);
    XO_BIND(onButtonCharismatic);
    XO_BIND(onButtonPrivateChat);
    XO_BIND(onButtonPK);
    XO_BIND(onButtonGift);
    XO_BIND(onButtonDelete);
    XO_BIND(onButtonAddFriend);
    XO_BIND(onButtonClickHead);
    XO_BIND(onButtonReturn);
    XO_BIND(onButtonSure);
    XO_BIND(onButtonCancel);
    XO_BIND(actionCharismaticAddOneFinishCallback);
}

// ---- rules ----

TScenePallowFriend::Buttons TScenePallowFriend::buttonRule(int relation, bool online, bool inMatch) {
    // The values are positional and must follow the field order of Buttons. For a friend who is
    // online but in a match, the third value stays true and the fourth turns false; offline, both
    // are false.
    switch (relation) {
        case TFriendPlayerData::MYSELF: return {false, false, false, false, false, false};
        case TFriendPlayerData::BLACKLISTED: return {true, false, false, false, false, true};
        case TFriendPlayerData::FRIEND: return {false, true, online, online && !inMatch, true, true};
        default: return {true, true, online, online && !inMatch, false, false};
    }
}

// Splits the search text into an id or a name, leaving the other part at 0 or empty. "123" gives
// {123, ""}, "007" gives {7, ""}, and "12a" gives {0, "12a"}.
std::pair<int, std::string> TScenePallowFriend::searchFields(const std::string& input) {
    // The size counts bytes, not characters. Ten digits make at most 9999999999, which fits in
    // long long, so the sum below cannot overflow.
    if (input.empty() || input.size() > 10) return {0, input};
    long long n = 0;
    for (char c : input) {
        if (c < '0' || c > '9') return {0, input};
        n = n * 10 + (c - '0');
    }
    // Ten digits can still exceed an int: 2147483647 goes out as an id, while 2147483648 is
    // searched as a name.
    if (n > INT_MAX) return {0, input};
    return {(int)n, ""};
}

// Counts from 1, unlike the array. Any other i gives the start point, so a button would stay where
// the fan begins.
XoPoint TScenePallowFriend::fanTarget(int i) { return i >= 1 && i <= 5 ? kFanTargets[i - 1] : kFanStart; }

XoPoint TScenePallowFriend::fanOvershoot(int i) {
    XoPoint t = fanTarget(i);
    // The start point returned for an i out of range has x = 0, which would be a division by zero
    // below.
    if (t.x == 0) return t;
    return {t.x + 0.1, 0.5 + (t.y - 0.5) * (t.x + 0.1) / t.x};
}

// ---- entering and leaving ----

XoUIElementPtr TScenePallowFriend::createPallowFriend(XoUIElement* ownerRoot) {
    // Without an owner the screen hangs on the running frame. The result is null when there is no
    // frame or the layout could not be created.
    XoUIElement* parent = ownerRoot ? ownerRoot : getRunningFrame();
    if (!parent) return nullptr;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (root) parent->addChild(root);
    return root;
}

void TScenePallowFriend::onEnter(XoUIElement* root) {
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Frind);
    // Set before anything that searches the layout or calls askTab, because both work from m_Root.
    m_Root = root;
    // Registers this screen as the processor's m_screen; onExit ends that through
    // m_scope.release().
    m_scope.repliesTo(processor().m_screen, this);
    // No face has this id, so the first draw in playerFaceAnimation is never turned down as a
    // repeat.
    m_preFaceId = -1;
    TLayerTopInfoStyle2::getInstance().createLayer(root, false, false);
    // Must precede askTab, which animates the tab mark only while this is set.
    m_actionText = true;
    show(find(kDeleteBox), false);
    auto* box = findChild<XoUICheckBox>(root, "UICheckBoxFriend");
    if (box) box->setCheckIndex(1);
    // The first list is requested without the click sound, as no one pressed the tab.
    askTab(TAB_FRIEND, box, false);
    TCommon_UI_Click::getInstance().createUIClick();
    if (root) root->setEnableKeypad(true);
    // The ring opens on the friends tab, in the screen's content (not on the top bar above it).
    if (box) m_walk.focus(box);
}

void TScenePallowFriend::onKey(int key) {
    if (!m_Root) return;
    XoUIElement* confirmation = find(kDeleteBox);
    // While the confirmation is shown it takes all keys, so the list and tabs beneath it cannot
    // move, and back closes the box rather than the screen.
    if (confirmation && confirmation->isVisible()) {
        if (key == KEY_EXIT) return hideDeleteConfirmation();
        m_walk.onKey(confirmation, key);
        return;
    }
    if (key == KEY_EXIT) return onButtonReturn(nullptr);
    // The list in use gets the key first; only a key it does not take goes on to the walk over the
    // whole screen.
    if (m_walk.onListKey(m_Root, listOf(m_PlayerData.m_friendType), key)) return;
    m_walk.onKey(m_Root, key);
    // OK opened the confirmation: the walk goes into it, on its confirm button.
    if (confirmation && confirmation->isVisible())
        if (XoUIElement* sure = find("UIButtonSure")) m_walk.focus(sure);
}

void TScenePallowFriend::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // An exit can arrive for a root that is no longer the current one, for instance after onEnter
    // has run for a newer root. The state then belongs to the newer root and must stay.
    if (root != m_Root) return;
    m_PlayerTag = 0;
    m_actionText = false;
    m_request.release();
    m_scope.release();
    m_walk.reset();
    // From here on the m_Root checks turn away late replies and presses.
    m_Root = nullptr;
    TGlobal::getInstance().gcOnExit();
}

void TScenePallowFriend::scheduleTime(XoUIElement* root, double) {
    // The first tick switches the schedule off again; nothing on this screen is done per tick.
    if (root) root->disableSchedule();
}

XoUIElement* TScenePallowFriend::find(const std::string& name) const { return findChildElement(m_Root, name); }

XoUITableContainer* TScenePallowFriend::listOf(int type) const {
    // Only the friends list has a table of its own. The blacklist, opponent and online lists share
    // the other one, so its rows must be cleared between them.
    return findChild<XoUITableContainer>(m_Root, type == TAB_FRIEND ? kFriendList : kPlayerList);
}

// ---- tabs ----

void TScenePallowFriend::onTabPallowFriend(XoUIElement* box) { askTab(TAB_FRIEND, box, true); }
void TScenePallowFriend::onTabBlacklist(XoUIElement* box) { askTab(TAB_BLACKLIST, box, true); }
void TScenePallowFriend::onTabRecentlyOpponent(XoUIElement* box) { askTab(TAB_OPPONENT, box, true); }
void TScenePallowFriend::onTabOnlinePlayer(XoUIElement* box) { askTab(TAB_ONLINE, box, true); }

// Called before each Send_ in this class: it attaches the processor to m_request and puts up the
// loading display, whose callback reports how the wait ended.
void TScenePallowFriend::beginRequest() {
    m_request.processor(processor());
    TMsgManager::getInstance().showLoaddingWithTableCallBack(this,
                                                             [this](XoObject*, int ret) { timeOutCallback(ret); });
}

// Does not touch m_PlayerData, so the old list and its m_friendType stay in force until
// setPlayerData. If the request fails, the screen still matches its data.
void TScenePallowFriend::askTab(int type, XoUIElement* box, bool sound) {
    if (!m_Root) return;
    if (sound) click();
    if (box && m_actionText)
        if (XoUIElement* mark = box->getChildElement("QmImageCheckBox_sel")) {
            // A second quick press would otherwise leave two scale actions working on the same
            // mark.
            mark->stopAllActions();
            mark->setScale(1.2);
            mark->runUIAction(XoUIActionScaleTo::create(0.1, 1));
        }
    beginRequest();
    switch (type) {
        case TAB_FRIEND: processor().Send_FRIEND_GetFriendList(); break;
        case TAB_BLACKLIST: processor().Send_FRIEND_GetBlackList(); break;
        case TAB_OPPONENT: processor().Send_FRIEND_GetOpponentList(); break;
        default: processor().Send_FRIEND_GetOnlineList(); break;
    }
}

void TScenePallowFriend::readAgain() {
    if (!m_Root) return;
    const int type = m_PlayerData.m_friendType;
    // Requests the shown list again, without sound or mark animation. A type outside the tab range
    // falls back to the online list.
    askTab(type >= TAB_FRIEND && type <= TAB_ONLINE ? type : TAB_ONLINE, nullptr, false);
}

void TScenePallowFriend::timeOutCallback(int ret) {
    // Only a timeout gives up the request here; other results leave it held.
    if (ret == RET_TIMEOUT) m_request.release();
}

// ---- the list ----

void TScenePallowFriend::removeRows(int type, int from) {
    auto* list = listOf(type);
    if (!list) return;
    if (from <= 0) return list->cleanTable();
    // Goes from the end so that the remaining indices stay valid: with 5 cells and from = 3, cell
    // 4 goes first and then cell 3.
    for (int i = list->getCellCount() - 1; i >= from; --i) list->removeCellElement(i);
}

void TScenePallowFriend::setPlayerData(TFriendPlayerData data) {
    if (!m_Root) return;
    show(find(kSearchContainer), false);
    show(find(kPlayerList), false);
    show(find(kCard), false);
    // Must run before the new data is moved in, because the old m_friendType tells which table
    // holds the old rows.
    removeRows(m_PlayerData.m_friendType, 0);
    m_PlayerData = std::move(data);
    addFriendToList(0);
}

void TScenePallowFriend::setTipText(const std::string& text) { setFriendTipText(m_Root, text); }

// Shows m_PlayerData after a change. first is 0 for a new list, or the index of the row that
// removePlayer has just taken out of the data.
void TScenePallowFriend::addFriendToList(int first) {
    const TFriendPlayerData& d = m_PlayerData;
    const int type = d.m_friendType;
    if (XoUIElement* tip = find("noPlayerCont")) {
        tip->setVisible(d.m_playerDataSize == 0);
        if (d.m_playerDataSize == 0) {
            if (type == TAB_FRIEND) setTipText(TClientText::get("Msg_EmptyTipFriend"));
            if (type == TAB_BLACKLIST) setTipText(TClientText::get("Msg_EmptyTipBlacklist"));
            if (type == TAB_OPPONENT) setTipText(TClientText::get("Msg_EmptyTipOpponent"));
        }
    }
    auto* list = listOf(type);
    // Set before any row is built, since the row builder compares its index with m_PlayerTag to
    // pick the background.
    if (d.m_playerDataSize > 0) m_PlayerTag = 0;  // the first row is chosen (and drawn so)
    // The data has already lost the row but the table has not, so the index is checked against the
    // table's own count. Removing the last of 5 rows gives first = 4 with 4 data rows and 5 cells,
    // which still passes. Removing row 0 takes the other branch and sets the source anew.
    if (list && first > 0 && list->hasCellSource() && first < list->getCellCount()) {
        // Row `first` left the list: the rows in view are built again, where the list is scrolled.
        list->removeCellElement(first);
    } else if (list) {
        // Only the rows in view are built, however long the list is.
        list->setCellSource(d.m_playerDataSize, [this, type](int i, const XoUIElementPtr&) -> XoUIElementPtr {
            // This runs later too, whenever a row comes into view, so it reads the current
            // m_PlayerData. A table whose list type has been replaced, or an index past the end,
            // gets no row.
            if (m_PlayerData.m_friendType != type || !m_PlayerData.hasRow(i)) return nullptr;
            XoUIElementPtr row = createRootElement(kRowLayout);
            if (!row) return nullptr;
            m_PlayerData.fillRow(row.get(), i);
            if (i == m_PlayerTag)
                if (XoUIElement* bg = row->getChildElement("UIImagePlayerListItemBg")) bg->setFile(kRowSelected);
            return row;
        });
    }
    show(find(type == TAB_FRIEND ? kSearchContainer : kPlayerList), true);
    // After a removal the choice returns to row 0, whichever row was chosen before, so the
    // highlight and the card agree.
    if (d.m_playerDataSize > 0 && list) {
        if (XoUIElement* row = list->getCellElement(0))
            if (XoUIElement* bg = row->getChildElement("UIImagePlayerListItemBg")) bg->setFile(kRowSelected);
        m_PlayerTag = 0;
        showPlayerInfo(0);
    } else {
        show(find(kCard), false);
    }
}

void TScenePallowFriend::onButtonPlayerSelect(XoUIElement* button) {
    if (!m_Root || !button) return;
    click();
    XoUIElement* row = button->getParent();
    // The index comes from the tag of the row that holds the button. Pressing the chosen row again
    // does nothing beyond the click sound.
    const int index = row ? row->getTag() : -1;
    if (index == m_PlayerTag || !m_PlayerData.hasRow(index)) return;
    auto* list = listOf(m_PlayerData.m_friendType);
    if (list) {
        // The old row may have no element at the moment. It then needs no repaint, because the
        // builder picks its background from m_PlayerTag when it is next built.
        if (XoUIElement* old = list->getCellElement(m_PlayerTag))
            if (XoUIElement* bg = old->getChildElement("UIImagePlayerListItemBg"))
                bg->setFile(at(m_PlayerData.m_onlineStatus, m_PlayerTag) ? kRowOnline : kRowOffline);
    }
    if (XoUIElement* bg = row->getChildElement("UIImagePlayerListItemBg")) bg->setFile(kRowSelected);
    m_PlayerTag = index;
    showPlayerInfo(index);
}

// ---- the card ----

void TScenePallowFriend::applyButtons(int index) {
    // The add button is shown or hidden, while the five action buttons stay visible and only lose
    // their touch.
    const TFriendPlayerData& d = m_PlayerData;
    const Buttons b = buttonRule(at(d.m_isFirend, index), at(d.m_onlineStatus, index), at(d.m_battleStatus, index));
    show(find("UIButtonAddFriend"), b.add);
    // Same order as kActionButtons; a new button needs an entry in both, in kFanTargets, and in
    // the loop bounds.
    const bool on[] = {b.charm, b.privateChat, b.challenge, b.gift, b.remove};
    for (int i = 0; i < 5; ++i)
        if (XoUIElement* button = find(kActionButtons[i])) button->setTouchEnable(on[i]);
}

void TScenePallowFriend::showPlayerInfo(int index) {
    if (!m_Root || !m_PlayerData.hasRow(index)) return;
    const TFriendPlayerData& d = m_PlayerData;
    // Everything is switched off first and applyButtons further down turns on what the player's
    // relation allows, so no button of the previous player stays active while the card is
    // refilled.
    show(find("UIButtonAddFriend"), false);
    for (const char* name : kActionButtons)
        if (XoUIElement* button = find(name)) button->setTouchEnable(false);
    setText(m_Root, "UILabelPlayerID", at(d.m_serverName, index) + " ID:" + std::to_string(at(d.m_playerId, index)));
    setText(m_Root, "UILabelPlayerName", at(d.m_playerName, index));
    const std::string title = at(d.m_playerTitle, index);
    // The brackets appear only around a title that exists: "Ace" becomes "[Ace]", and no title
    // leaves the label blank.
    setText(m_Root, "UILabelPlayerTitleName", title.empty() ? "" : "[" + title + "]");
    const std::string figure = TToolFunction::getIcon(1, at(d.m_playerHeadIcon, index)).value_or("");
    for (const char* name : {"UIImagePlayerHead", "UIImagePlayerHead_sel"})
        if (XoUIElement* head = find(name)) head->setFile(figure);
    const int sex = at(d.m_playerSex, index);
    if (XoUIElement* frame = find("UIImagePlayerFrame"))
        frame->setFile(sex == 0 ? "ui/player/player_frame/frame_boybody_bg.png"
                                : "ui/player/player_frame/frame_girlbody_bg.png");
    XoUIElement* sexIcon = find("UIImagePlayerSex");
    // The sex icon's place also carries the VIP badge. With vipOpen off, a VIP player gets the
    // plain frame and the ordinary sex icon.
    if (at(d.m_isVip, index) && TModuleSwitchs::getInstance().vipOpen) {
        show(find("QmContainerVipFrame"), true);
        const int level = at(d.m_vipLevel, index);
        if (sexIcon && level > 0) sexIcon->setFile("ui/vip/vip-ico" + std::to_string(level) + ".png");
    } else {
        show(find("QmContainerVipFrame"), false);
        if (sexIcon)
            sexIcon->setFile(sex == 0 ? "ui/player/player_frame/frame_boy_ico.png"
                                      : "ui/player/player_frame/frame_girl_ico.png");
    }
    applyButtons(index);
    fanButtons();
    show(find(kCard), true);
    if (XoUIElement* head = find("UIImagePlayerHead")) {
        // Choosing rows quickly restarts the effect: the head jumps to 1.02 and settles at 0.85
        // each time.
        head->stopAllActions();
        head->setScale(1.02);
        head->runUIAction(XoUIActionScaleTo::create(0.2, 0.85));
    }
}

void TScenePallowFriend::fanButtons() {
    // Counts from 1 to suit fanTarget and to give the first button a delay too. The delays run
    // from 0.05 to 0.25 and the turn lasts 0.4, so the last button comes to rest at 0.65.
    for (int i = 1; i <= 5; ++i) {
        XoUIElement* button = find(kActionButtons[i - 1]);
        if (!button) continue;
        // A fan still running from the previous row is stopped and its button put back, otherwise
        // the new moves would start from halfway.
        button->stopAllActions();
        button->setRelativePosition(kFanStart);
        button->setRotation(0);
        // The turn is relative: two full turns from rotation 0 leave the button upright, which is
        // why the rotation is reset first.
        auto turn = XoUIActionRotateBy::create(0.4, -720);
        turn->setRateType(XoUIEase::EaseIn);
        turn->setEaseRate(0.1);
        button->runUIAction(XoUIActionSequence::create({
            XoUIActionDelayTime::create(0.05 * i),
            XoUIActionSpawn::create({XoUIActionSequence::create({XoUIActionMoveTo::create(0.2, fanOvershoot(i)),
                                                                 XoUIActionMoveTo::create(0.1, fanTarget(i))}),
                                     turn}),
        }));
    }
}

// An index without a row gives id 0, so callers check hasRow before using it.
static int selectedId(const TFriendPlayerData& d, int tag) { return at(d.m_playerId, tag); }

void TScenePallowFriend::onButtonCharismatic(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    beginRequest();
    processor().Send_FRIEND_SendCharm(selectedId(m_PlayerData, m_PlayerTag));
}

void TScenePallowFriend::onButtonPrivateChat(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    const TFriendPlayerData& d = m_PlayerData;
    const int i = m_PlayerTag;
    TSceneChatSystem::getInstance().showChatWindowForPrivate(
        at(d.m_playerId, i), at(d.m_playerName, i), at(d.m_playerHeadIcon, i), at(d.m_playerSex, i), at(d.m_isVip, i));
}

void TScenePallowFriend::onButtonPK(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    const TFriendPlayerData& d = m_PlayerData;
    const int i = m_PlayerTag;
    TUIMatch::getInstance().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, at(d.m_playerId, i), at(d.m_playerName, i),
                                                  at(d.m_playerHeadIcon, i), 0, 0, 0, "", false, 0, "");
}

void TScenePallowFriend::onButtonGift(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    const TFriendPlayerData& d = m_PlayerData;
    const int i = m_PlayerTag;
    TSceneNewShop::getInstance().createNewShopContainer(
        this, nullptr, TSceneNewShop::MODE_FRIEND_GIFT,
        TSceneNewShop::Friend{at(d.m_playerId, i), at(d.m_playerName, i), at(d.m_playerHeadIcon, i)});
}

void TScenePallowFriend::onButtonAddFriend(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    beginRequest();
    processor().Send_FRIEND_AddFriend(selectedId(m_PlayerData, m_PlayerTag));
}

void TScenePallowFriend::onButtonClickHead(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    TScenePersonalInfo::getInstance().createPersonalInfo(selectedId(m_PlayerData, m_PlayerTag), m_Root, true);
}

void TScenePallowFriend::onButtonReturn(XoUIElement*) {
    // The sender is not used; onKey calls this with null for the back key.
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    backScene();
}

// ---- search ----

void TScenePallowFriend::onButtonSearch(XoUIElement*) {
    if (!m_Root) return;
    click();
    auto* input = findChild<XoUIEditBox>(m_Root, "UIEditBoxInput");
    // Without the edit box the search goes out with id 0 and an empty name, just as for empty
    // input.
    const auto [id, name] = searchFields(input ? input->getText() : "");
    beginRequest();
    processor().Send_FRIEND_SearchFriend(id, name);
}

void TScenePallowFriend::showFoundPlayer(int playerId) {
    if (!m_Root) return;
    // The result opens in the personal info display, and the list and its chosen row stay as they
    // are.
    TScenePersonalInfo::getInstance().createPersonalInfo(playerId, m_Root, true);
}

// ---- deleting ----

void TScenePallowFriend::onButtonDelete(XoUIElement*) {
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    // A blacklisted player is deleted at once. Anyone else goes through the confirmation, where
    // nothing is sent until onButtonSure.
    if (at(m_PlayerData.m_isFirend, m_PlayerTag) == TFriendPlayerData::BLACKLISTED) {
        beginRequest();
        processor().Send_FRIEND_DeleteFriend(selectedId(m_PlayerData, m_PlayerTag));
        return;
    }
    show(find(kDeleteBox), true);
    // The box always opens with blacklisting preselected, whatever was ticked last time.
    if (auto* b = findChild<XoUICheckBox>(m_Root, "UICheckBoxAddBlacklist")) b->setCheckIndex(1);
    if (auto* b = findChild<XoUICheckBox>(m_Root, "UICheckBoxDelete")) b->setCheckIndex(0);
}

void TScenePallowFriend::onButtonSure(XoUIElement*) {
    // The row is checked again because the list may have changed while the confirmation was open.
    if (!m_Root || !m_PlayerData.hasRow(m_PlayerTag)) return;
    click();
    auto* blacklist = findChild<XoUICheckBox>(m_Root, "UICheckBoxAddBlacklist");
    auto* remove = findChild<XoUICheckBox>(m_Root, "UICheckBoxDelete");
    const int id = selectedId(m_PlayerData, m_PlayerTag);
    // Blacklisting wins if both boxes are ticked, and with neither ticked no request is sent.
    if (blacklist && blacklist->isChecked()) {
        beginRequest();
        processor().Send_FRIEND_SetBlackList(id);
    } else if (remove && remove->isChecked()) {
        beginRequest();
        processor().Send_FRIEND_DeleteFriend(id);
    }
}

void TScenePallowFriend::onButtonCancel(XoUIElement*) {
    if (!m_Root) return;
    click();
    hideDeleteConfirmation();
}

void TScenePallowFriend::hideDeleteConfirmation() {
    XoUIElement* box = find(kDeleteBox);
    // Asked before the box is hidden, so that the answer describes where the ring was. It is moved
    // only if it stood inside the box; a ring elsewhere keeps its place.
    const bool ringInBox = box && m_walk.focused(box);
    show(box, false);
    // The walk goes on from the delete button.
    if (XoUIElement* remove = find("UIButtonDelete"); ringInBox && remove) m_walk.focus(remove);
}

// ---- relation changes ----

void TScenePallowFriend::changeRelation(int playerId, int relation) {
    if (!m_Root) return;
    const int index = m_PlayerData.indexOf(playerId);
    if (index < 0) {
        xolog("friends screen: no row of player %d to change", playerId);
        return;
    }
    // Stored before resetPage, because applyButtons reads the relation from here.
    m_PlayerData.m_isFirend[(size_t)index] = relation;
    const int type = m_PlayerData.m_friendType;
    // In the friends list and the blacklist a changed relation means the player no longer belongs
    // there, so the row goes. The other lists keep the row, and only an open card needs new
    // buttons.
    if (type == TAB_FRIEND || type == TAB_BLACKLIST)
        removePlayer(index);
    else if (index == m_PlayerTag)
        resetPage();
}

void TScenePallowFriend::resetPage() {
    if (!m_Root) return;
    const int type = m_PlayerData.m_friendType;
    if (type == TAB_FRIEND || type == TAB_BLACKLIST) {
        // Removes the chosen row, so this is meant for a change that concerns the player on the
        // card.
        removePlayer(m_PlayerTag);
        return;
    }
    show(find("UIButtonAddFriend"), false);
    for (const char* name : kActionButtons)
        if (XoUIElement* button = find(name)) button->setTouchEnable(false);
    applyButtons(m_PlayerTag);
}

void TScenePallowFriend::removePlayer(int index) {
    if (!m_Root || !m_PlayerData.hasRow(index)) return;
    // The data must shrink before the table is updated, because the row builder and the empty-list
    // tip both read it. Removing row 2 of 5 moves the old row 3 to index 2.
    m_PlayerData.removeAt(index);
    addFriendToList(index);
}

// ---- charm effects ----

void TScenePallowFriend::playerFaceAnimation() {
    if (!m_Root) return;
    int face = XoRandom::getInstance().next(1, 4);
    while (face == m_preFaceId) face = XoRandom::getInstance().next(1, 4);
    m_preFaceId = face;
    XoUIElement* container = find("QmContainerFace");
    std::shared_ptr<cwSngSprite> sprite = createFaceAni(face);
    if (!container || !sprite) return;
    container->addChild(sprite);
    XoSize size = container->getContentSize();
    sprite->setPosition({size.width / 2, size.height - 50});
    sprite->play(1);
    sprite->setScale(0.2);
    // Holds the face at full size for the frames after the first, 0.2 each: 11 frames give 2.0,
    // and a single frame gives 0.
    const double hold = std::max<double>(0, (double)(sprite->getFrameCount(0) - 1) * 0.2);
    auto actions = XoUIActionSequence::create(
        {XoUIActionScaleTo::create(0.2, 1), XoUIActionDelayTime::create(hold), XoUIActionScaleTo::create(0.2, 0.2)});
    // Captures nothing and works only on the finished element, so it does not depend on this
    // screen's state.
    actions->setFinishCall([](const XoCall& c) { showFaceAniDone(c.element); });
    sprite->runUIAction(actions);
}

void TScenePallowFriend::actionCharismaticAddOne() {
    XoUIElement* label = find("QmLabelAtlasAddOne");
    if (!label) return;
    // The previous run left the label raised and transparent, so position, visibility and opacity
    // are all restored before it rises again.
    label->setRelativePosition(0.75, 0.96);
    label->setVisible(true);
    label->stopAllActions();
    label->setOpacity(255);
    // Both parts run together: the label climbs from 0.96 to 1.06 while fading out, and the finish
    // function then hides it.
    auto rise =
        XoUIActionSpawn::create({XoUIActionMoveTo::create(0.8, {0.75, 1.06}), XoUIActionFadeTo::create(0.8, 0)});
    rise->setFinishFunction(this, &TScenePallowFriend::actionCharismaticAddOneFinishCallback);
    label->runUIAction(rise);
}

void TScenePallowFriend::actionCharismaticAddOneFinishCallback(XoUIElement* label) {
    if (label) label->setVisible(false);
}
