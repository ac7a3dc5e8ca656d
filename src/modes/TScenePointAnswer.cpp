/*
 * Runs the stage screen: a card for one stage, the list of passed stages, two rankings and the
 * buttons to start, unlock, skip or replay. Entering clears the old data, registers for replies,
 * sends requests and then sets up the remote, which opens the records tab. Replies are stored
 * first and drawn from the stored copy, so the card can be redrawn without asking again. pointsId
 * is what start, unlock and skip act on, while againGopointsId is what replay plays. Arrows move
 * over the list and the button row, and beyond them m_walk holds the focus.
 */
#include "modes/TScenePointAnswer.h"

#include <algorithm>
#include <tuple>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "modes/TProtocolProcessorPoint.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TCommonRegluation.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TScenePointAnswer);

namespace {
constexpr const char* kBg = "ui/create/create_rival_bg.png";
constexpr const char* kBgBoss = "ui/create/create_rival_bgboss.png";
constexpr const char* kCross = "ui/create/right_option_cross.png";
constexpr const char* kUnlock = "ui/create/right_option_unlock.png";
constexpr const char* kBoyBg = "ui/rankings/head_boy_bg.png";
constexpr const char* kGirlBg = "ui/rankings/head_girl_bg.png";
constexpr const char* kMedals[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png",
                                   "ui/rankings/ico_no3.png"};
constexpr const char* kStart = "startPassPointBtn";
constexpr const char* kAgain = "againPassPointBtn";
constexpr const char* kUnlockBtn = "unlockPointBtn";
constexpr const char* kJump = "jumpBtn";
constexpr const char* kRank = "rankBtn";

// Guarded list reads: a position outside the list reads as the default.
template <class T>
T at(const std::vector<T>& v, int i, T fallback = T()) {
    // A server column can be shorter than the list it belongs to; its missing cells read as 0,
    // false or empty text instead of running past the end.
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : fallback;
}
template <class T>
T at(const XoVector<T>& v, int i, T fallback = T()) {
    return at(v.values(), i, fallback);
}
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
using Row = TGlobal_Frame_Setting_STB::Row;
TProtocolProcessorPoint& proc() { return TProtocolProcessorPoint::getInstance(); }
void clickSound() { TAudioManager::getInstance().playEffectClickOk(); }

// Accepts either kind of label and leaves any other element untouched, so callers need not know
// which one the layout uses.
void setLabel(XoUIElement* e, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e))
        l->setText(text);
    else if (auto* d = XoUIElement::castTo<XoUILabelAtlasFont>(e))
        d->setText(text);
}
void setRowLabel(XoUIElement* row, const char* name, const std::string& text) { setLabel(findChild(row, name), text); }
void setRowPicture(XoUIElement* row, const char* name, const std::string& file) {
    if (XoUIElement* e = findChild(row, name)) e->setFile(file);
}
// Rows ask for kind 0 and the stage card for kind 1; an id without a picture gives an empty file
// name.
std::string headIcon(int kind, int id) { return TToolFunction::getIcon(kind, id).value_or(""); }
// Only 0 takes the boy's background; every other value takes the girl's.
std::string sexBg(int sex) { return sex == 0 ? kBoyBg : kGirlBg; }

// The three rows of the focus list.
const std::vector<std::vector<std::string>> kFocusRows = {
    {TScenePointAnswer::kRecordsTab}, {kJump, kStart, kRank}, {kAgain, kRank}};
}  // namespace

TScenePointAnswer::TScenePointAnswer() : TScreen("TScenePointAnswer") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(clickStartPassPointBtn);
    XO_BIND(clickAgainPassPointBtn);
    XO_BIND(clickUnlockPointBtn);
    XO_BIND(clickJumpBtn);
    XO_BIND(onClick_Close);
    XO_BIND(point_gameRule);
    XO_BIND(FinishClose);
    XO_BIND(selectRank);
    XO_BIND(showPersonalMsg);
    XO_BIND(ashowPersonalMsg);
    XO_BIND(clickRecordBtn);
    XO_BIND(getDownRecord);
    XO_BIND(getUpRecord);
}

// ---- small lookups ----

XoUIElement* TScenePointAnswer::child(const std::string& name) const {
    return m_Root ? findChildElement(m_Root, name) : nullptr;
}
XoUIButton* TScenePointAnswer::button(const std::string& name) const {
    return XoUIElement::castTo<XoUIButton>(child(name));
}
// Start, unlock and replay share one place on the screen. Asking for start or replay therefore
// answers the visible one of the three, so with a locked stage "startPassPointBtn" gives the
// unlock button. With none visible, the button of the asked name is answered.
XoUIButton* TScenePointAnswer::buttonAt(const std::string& name) const {
    if (name == kStart || name == kAgain)
        for (const char* n : {kStart, kUnlockBtn, kAgain})
            if (XoUIButton* b = button(n); b && b->isVisible()) return b;
    return button(name);
}
void TScenePointAnswer::show(const char* name, bool visible) {
    if (XoUIElement* e = child(name)) e->setVisible(visible);
}
void TScenePointAnswer::setText(const char* name, const std::string& text) { setLabel(child(name), text); }
void TScenePointAnswer::setPicture(const char* name, const std::string& file) {
    if (XoUIElement* e = child(name)) e->setFile(file);
}
int TScenePointAnswer::myId() const { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }

// ---- entry and exit ----

void TScenePointAnswer::onEnter(XoUIElement* root) {
    // Set first, because the lookups through child() find nothing without it.
    m_Root = root;
    TCommon_UI_Click::getInstance().createUIClick();
    recordPage = 1;
    m_recordCount = 0;
    // No tab is chosen yet, so the selectRank call at the end of the entry is not taken for a
    // repeat.
    m_isContinueSend = -1;
    m_refresh = true;
    TLayerTopInfoStyle2::getInstance().createLayer(this, !TConfig::getInstance().m_bDevice_STB, false);
    Init();
    // Without a connection neither handlers nor these requests are set up, and the screen stays
    // with the cleared data of Init().
    if (TNetManager::getInstance().isConnected()) {
        // The processor and the screen pointer are in place before the first request, so its reply
        // cannot find them missing.
        m_scope.processor(proc());
        m_scope.repliesTo(proc().m_screen, this);
        proc().Send_POINTS_GetCurrentPoints(myId());
        proc().Send_PLAYER_GetTopRecord(TProtocolProcessorPoint::kRankAllTime, TProtocolProcessorPoint::kRankByStages);
    }
    TGlobal::getInstance().changeChatChannel(Chat_Channel_SubjectPackage);
    saveCurScene(kLayoutName);
    TAudioManager::getInstance().playBGM(TAudioResource::bg_island);
    // Last, since it opens the records tab, which needs the cleared data and the registered
    // handlers.
    initSTB();
}

void TScenePointAnswer::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // An exit for an older root must leave the newer screen's scope, focus and root alone.
    if (root != m_Root) return;
    m_isContinueSend = -1;
    m_isContinueSend_cell = -1;
    m_scope.release();
    m_Root = nullptr;
    OnExitSTB();
}

// Empties what earlier replies filled in. Page, window and tab state are not touched here; onEnter
// and initSTB set those.
void TScenePointAnswer::Init() {
    pointsId = number = npcHeadIcon = costType = 0;
    npcName = npcRemark = passCondition = buyCondition = skipTip = buyTip = bossTip = npcVoice = std::nullopt;
    againGopointsId = 0;
    m_friend = FriendRank{};
    aplayerId.clear();
    aname.clear();
    aranking.clear();
    aheadIcon.clear();
    aamount.clear();
    asex.clear();
    amyRanking.reset();
    m_rankCount = 0;
    m_passed = PassedPoints{};
    m_current.reset();
    yfullListSize = 0;
}

// ---- the stage card ----

void TScenePointAnswer::getCurrentPoints(const CurrentPoints& c) {
    TMsgManager::getInstance().endLoadding();
    // The whole reply is kept, since drawCurrent is also called when new records arrive and when
    // the remote returns to the first row.
    m_current = c;
    drawCurrent();
}

// The card shows the current stage, the one start plays.
void TScenePointAnswer::drawCurrent() {
    // Until the first reply there is nothing to draw, and the card keeps what it shows.
    if (!m_current) return;
    const CurrentPoints& c = *m_current;
    // The fields are taken over before the root is checked: the buttons and the voice query work
    // from them, not from the labels.
    pointsId = c.pointsId;
    number = c.number;
    npcHeadIcon = c.npcHeadIcon;
    npcName = c.npcName;
    npcRemark = c.npcRemark;
    npcVoice = c.npcVoice;
    passCondition = c.passCondition;
    buyCondition = c.buyCondition;
    costType = c.costType;
    skipTip = c.skipTip;
    buyTip = c.buyTip;
    bossTip = c.bossTip;
    if (!m_Root) return;
    show("playerImg", true);
    show("signBGImg", true);
    // Number 0 leaves the label as it stands.
    if (c.number != 0) setText("pointNumTxt", std::to_string(c.number));
    setText("nameTxt", c.npcName);
    setText("signTxt", c.npcRemark);
    setScaleAction(child("answerPoint_destxtCon"));
    setPicture("playerImg", headIcon(1, c.npcHeadIcon));
    iconImgAnimal(child("playerImg"));
    // Id 0 means that there is no current stage to play. Its texts must come after the ordinary
    // ones above, because they replace them.
    if (c.pointsId == 0) {
        setText("nameTxt", "???");
        setText("signTxt", "敬请期待！");
        show("displayCon", false);
        setPicture("palyerBGImg", kBgBoss);
    } else {
        show("displayCon", true);
        setPicture("palyerBGImg", kBg);
    }
    // Cost type 0 is a free stage: start is shown, unlock hidden, and the pass condition written
    // beside the cross. Any other type shows unlock and the buying condition. Just one of the two
    // buttons is visible afterwards, which buttonAt relies on.
    const bool free = c.costType == 0;
    show(kStart, free);
    show(kUnlockBtn, !free);
    setPicture("conditionImg", free ? kCross : kUnlock);
    setText("conditionTxt", free ? c.passCondition : c.buyCondition);
    setText("conditionTxt2", c.bossTip);
    TUITeachPanel::getInstance().createTeachPanel(this, TUITeachPanel::PointA);
}

// Puts a passed stage on the card; positions count from 1. Only the voice is taken over as state.
// pointsId, buyTip and skipTip still belong to the current stage, so start, unlock and skip do not
// follow what the card shows.
void TScenePointAnswer::showRecord(int position) {
    const int i = position - 1;
    if (i < 0 || i >= (int)m_passed.pointsId.size()) return;
    // Taken even without a root, so that the loading screen gets the voice of the record chosen
    // last.
    npcVoice = at(m_passed.npcVoive, i);
    if (!m_Root) return;
    show("playerImg", true);
    show("signBGImg", true);
    setText("pointNumTxt", std::to_string(at(m_passed.nubmer, i)));
    setText("nameTxt", at(m_passed.npcName, i));
    setText("signTxt", at(m_passed.npcRemark, i));
    setScaleAction(child("answerPoint_destxtCon"));
    setPicture("playerImg", headIcon(1, at(m_passed.npcHeadIcon, i)));
    iconImgAnimal(child("playerImg"));
    // A record with id 0 gets the same closing texts that drawCurrent gives an id of 0.
    if (m_passed.pointsId.values()[(size_t)i] == 0) {
        setText("nameTxt", "???");
        setText("signTxt", TClientText::txt_overSign);
        show("displayCon", false);
        setPicture("palyerBGImg", kBgBoss);
    } else {
        setPicture("palyerBGImg", kBg);
        show("displayCon", true);
    }
    setText("conditionTxt2", at(m_passed.bossTip, i));
    // A record was already played, so it always has the cross and its pass condition, never a
    // price.
    setPicture("conditionImg", kCross);
    setText("conditionTxt", at(m_passed.passCondition, i));
}

void TScenePointAnswer::clickStartPassPointBtn(XoUIElement*) {
    clickSound();
    // Forgets the chosen tab, so that the same tab answers the next press instead of being taken
    // for a repeat.
    m_isContinueSend = -1;
    proc().Send_POINTS_StartPoints(myId(), pointsId);
}

void TScenePointAnswer::clickAgainPassPointBtn(XoUIElement*) {
    clickSound();
    m_isContinueSend = -1;
    // Plays the record chosen last. getPassedPoints sets it to the first record of a page and
    // chooseRecord to any other.
    proc().Send_POINTS_StartPoints(myId(), againGopointsId);
}

void TScenePointAnswer::clickUnlockPointBtn(XoUIElement*) {
    clickSound();
    // Nothing is sent yet: the box calls sureUnlock with the answer, and the server's price text
    // serves as the question.
    TMsgManager::getInstance().showAlertWithYesAndNo(buyTip.value_or(""),
                                                     TCallback::of(this, &TScenePointAnswer::sureUnlock));
}

void TScenePointAnswer::sureUnlock(int ret) {
    // Closing or refusing the box arrives here with another value and sends nothing.
    if (ret == RET_CONFIRM) proc().Send_POINTS_BuyPoints(myId(), pointsId);
}

void TScenePointAnswer::clickJumpBtn(XoUIElement*) {
    clickSound();
    // With no current stage there is nothing to skip, so a box with one button says so and no
    // question is asked.
    if (pointsId == 0) {
        TMsgManager::getInstance().showAlertWithYes(TClientText::tip_allOver);
        return;
    }
    TMsgManager::getInstance().showAlertWithYesAndNo(skipTip.value_or(""),
                                                     TCallback::of(this, &TScenePointAnswer::sureJump));
}

void TScenePointAnswer::sureJump(int ret) {
    if (ret == RET_CONFIRM) proc().Send_POINTS_SkipPoints(myId(), pointsId);
}

void TScenePointAnswer::SkipPointsOk(const Result& r) {
    // The loading box is ended before the result is looked at, as a refusal must not leave it over
    // the screen.
    TMsgManager::getInstance().endLoadding();
    if (!r.isSuccess) {
        TMsgManager::getInstance().showATip(r.message);
        return;
    }
    // A skip changes both the current stage and the records, so both are asked for anew; the card
    // is drawn when the replies come.
    proc().Send_POINTS_GetCurrentPoints(myId());
    // The page the server sent last, whatever window the remote shows.
    proc().Send_POINTS_GetPassPointsList(myId(), recordPage);
}

void TScenePointAnswer::BuyPointsOk(const Result& r) {
    TMsgManager::getInstance().endLoadding();
    if (!r.isSuccess) {
        TMsgManager::getInstance().showATip(r.message);
        return;
    }
    // Unlocking leaves the list of records as it is. The fresh stage brings its new cost type, and
    // drawCurrent picks the button by that.
    proc().Send_POINTS_GetCurrentPoints(myId());
}

void TScenePointAnswer::onClick_Close(XoUIElement* sender) {
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* pic = sender ? findChildElement(sender, "point_btnSelect") : nullptr;
    // Without the close picture there is no animation whose end could leave the scene, so it is
    // left at once.
    if (!pic) {
        FinishClose(nullptr);
        return;
    }
    pic->stopAllActions();
    pic->setScale(1.2);
    auto shrink = XoUIActionScaleTo::create(0.2, 1);
    // The scene is left by the end of the action; replacing it right away would cut the shrink of
    // 0.2 seconds short.
    shrink->setFinishFunction(this, &TScenePointAnswer::FinishClose);
    pic->runUIAction(shrink);
}

void TScenePointAnswer::FinishClose(XoUIElement*) { replaceScene("SceneIsland"); }

void TScenePointAnswer::point_gameRule(XoUIElement*) {
    clickSound();
    TCommonRegluation::getInstance().createRegluation(this, nullptr, kRulesGenre);
}

// A short pop from 1.15 to normal size. Stopping the running actions first keeps quick changes of
// stage from scaling the picture twice at once.
void TScenePointAnswer::iconImgAnimal(XoUIElement* element) {
    if (!element) return;
    element->setScale(1.15);
    element->stopAllActions();
    element->runUIAction(XoUIActionScaleTo::create(0.2, 1, 1));
}

void TScenePointAnswer::setScaleAction(XoUIElement* element) {
    if (!element) return;
    // Starts from nothing and grows for one second; the elastic ease overshoots full size a little
    // before it settles.
    element->setScale(0);
    element->stopAllActions();
    auto grow = XoUIActionScaleTo::create(1, 1, 1);
    grow->setRateType(XoUIEase::ElasticOut);
    element->runUIAction(grow);
}

// ---- tabs ----

void TScenePointAnswer::selectRank(XoUIElement* tabBox) {
    if (!tabBox) return;
    const int tag = tabBox->getTag();
    // A second press on the open tab would only repeat its requests and its animation.
    if (tag == m_isContinueSend) return;
    m_isContinueSend = tag;
    clickSound();
    // The first record counts as chosen from the start, so chooseRecord(1) does nothing until
    // another record has been chosen.
    m_isContinueSend_cell = 1;
    if (XoUIElement* pic = findChildElement(tabBox, "point_selectImg" + std::to_string(tag))) {
        pic->stopAllActions();
        pic->setScale(1.2);
        pic->runUIAction(XoUIActionScaleTo::create(0.1, 1));
    }
    // Both rankings use the same container, con1, with one table shown and the other hidden. The
    // stage buttons belong to the records view and go away here.
    if (tag == TAB_ALL_RANK || tag == TAB_FRIEND_RANK) {
        show("noRecordCon", false);
        proc().Send_POINTS_GetCurrentPoints(myId());
        show("con1", true);
        show("con2", false);
        for (const char* b : {kStart, kAgain, kUnlockBtn, kJump}) show(b, false);
        const bool all = tag == TAB_ALL_RANK;
        show("friendRankTab", !all);
        show("allRankTab", all);
        if (all)
            proc().Send_PLAYER_GetTopRecord(TProtocolProcessorPoint::kRankAllTime,
                                            TProtocolProcessorPoint::kRankByStages);
        else
            proc().Send_FRIEND_GetTopPass(myId());
        return;
    }
    // From here on it is the records tab: back to the first page, with the old rows taken out
    // while the reply is on its way.
    recordPage = 1;
    if (auto* t = findChild<XoUITableContainer>(m_Root, "pointRecordTab")) t->cleanTable();
    // Lets the coming reply draw the card anew; page turns clear this flag so that the card stays.
    m_refresh = true;
    show("con1", false);
    show("con2", true);
    show(kStart, true);
    show(kJump, true);
    proc().Send_POINTS_GetPassPointsList(myId(), 1);
}

// ---- rankings ----

void TScenePointAnswer::rankRowCommon(XoUIElement* row, const char* prefix, int position, const std::string& name,
                                      int amount, const std::string& place, int icon) {
    // The full ranking's cells carry an "a" before the names of the friends' cells, so "a" gives
    // "acellNameTxt" where an empty prefix gives "cellNameTxt".
    const std::string p = prefix;
    setRowLabel(row, (p + "cellNameTxt").c_str(), name);
    setRowLabel(row, (p + "cellPointTxt").c_str(), std::to_string(amount) + "关");
    setRowPicture(row, (p + "cellHeadPic").c_str(), headIcon(0, icon));
    // Medals by the row's place in the list, not by the place text.
    setRowLabel(row, (p + "cellNumber").c_str(), position <= 3 ? "" : place);
    if (XoUIElement* medal = findChild(row, p + "cellNumImg")) {
        // Row elements for places 1 to 3 show a medal and no number, the others the reverse. The
        // same test guards the index into kMedals, which has three entries.
        medal->setVisible(position <= 3);
        if (position <= 3) medal->setFile(kMedals[position - 1]);
    }
}

void TScenePointAnswer::setFriendList(const FriendRank& f) {
    TMsgManager::getInstance().endLoadding();
    // An empty ranking leaves the rows that are there, instead of clearing the table.
    if (f.ranking.empty()) return;
    // Kept beyond the drawing, as showPersonalMsg finds the player id in it by the button's tag.
    m_friend = f;
    if (auto* t = findChild<XoUITableContainer>(m_Root, "friendRankTab")) t->cleanTable();
    initFriendList((int)f.ranking.size());
    // This reply's own-rank line is left blank, so a text from the full ranking does not stay
    // beside the friends.
    isInRank("");
}

void TScenePointAnswer::initFriendList(int count) {
    auto* table = findChild<XoUITableContainer>(m_Root, "friendRankTab");
    if (!table) return;
    for (int i = 0; i < count; ++i) {
        XoUIElementPtr row = createRootElement("friendRankCell");
        // If the row layout cannot be made once, the rest would fail as well, so the loop ends.
        if (!row) return;
        row->setTag(i);
        rankRowCommon(row.get(), "", i + 1, at(m_friend.playerName, i), at(m_friend.passCount, i),
                      std::to_string(at(m_friend.ranking, i)), at(m_friend.playerHeadIcon, i));
        setRowPicture(row.get(), "cellHeadSelPic", headIcon(0, at(m_friend.playerHeadIcon, i)));
        const std::string bg = sexBg(at(m_friend.playerSex, i));
        setRowPicture(row.get(), "cellHeadPicBG", bg);
        setRowPicture(row.get(), "cellHeadPicSelBG", bg);
        // The button's tag counts from 1 while the row's tag counts from 0; showPersonalMsg takes
        // the 1 off again.
        if (XoUIElement* b = findChild(row.get(), "showPersonalMsgBtn")) b->setTag(i + 1);
        table->setCellElement(row);
    }
}

void TScenePointAnswer::setAllRankList(const AllRank& a) {
    TMsgManager::getInstance().endLoadding();
    if (a.ranking.empty()) return;
    // The columns are kept apart because rows are built later too, one window at a time, when the
    // overlay is scrolled.
    aplayerId = a.playerId.values();
    aname = a.name.values();
    aranking = a.ranking.values();
    aheadIcon = a.headIcon.values();
    aamount = a.amount.values();
    asex = a.sex.values();
    amyRanking = a.myRanking;
    // The ranking column sets the length; shorter columns are filled up by the guarded reads.
    m_rankCount = (int)a.ranking.size();
    show("allRankTab", true);
    if (auto* t = findChild<XoUITableContainer>(m_Root, "allRankTab")) t->cleanTable();
    initAllRankList(m_rankCount);
    isInRank(*amyRanking);
}

XoUIElementPtr TScenePointAnswer::makeAllRankRow(int position) {
    XoUIElementPtr row = createRootElement("allRankCell");
    if (!row) return nullptr;
    const int i = position - 1;
    // rowButton finds the row again by this name, so its number must stay the index from 0:
    // position 1 is allRankCell0.
    row->setName("allRankCell" + std::to_string(i));
    row->setTag(i);
    rankRowCommon(row.get(), "a", position, at(aname, i), at(aamount, i), at(aranking, i), at(aheadIcon, i));
    if (XoUIElement* b = findChild(row.get(), "ashowPersonalMsgBtn")) b->setTag(position);
    return row;
}

void TScenePointAnswer::fillRankRows(int from, int to) {
    auto* table = findChild<XoUITableContainer>(m_Root, "allRankTab");
    if (!table) return;
    // The range is cut to the rows that exist: 6 to 10 with 8 entries lays out 6, 7 and 8, and a
    // start below 1 begins at 1.
    for (int p = std::max(1, from); p <= std::min(to, m_rankCount); ++p)
        if (XoUIElementPtr row = makeAllRankRow(p)) table->setCellElement(row);
}

void TScenePointAnswer::initAllRankList(int count) { fillRankRows(1, count); }

void TScenePointAnswer::isInRank(const std::string& text) { setText("myRankingDesTxt", text); }

void TScenePointAnswer::showPersonalMsg(XoUIElement* b) {
    if (!b) return;
    clickSound();
    const int i = b->getTag() - 1;
    // A button whose tag was never set reads as index -1 and opens nothing.
    if (i < 0 || i >= (int)m_friend.playerId.size()) return;
    TScenePersonalInfo::getInstance().createPersonalInfo(m_friend.playerId.values()[(size_t)i], m_Root, true);
}

void TScenePointAnswer::ashowPersonalMsg(XoUIElement* b) {
    if (!b) return;
    clickSound();
    const int i = b->getTag() - 1;
    if (i < 0 || i >= (int)aplayerId.size()) return;
    TScenePersonalInfo::getInstance().createPersonalInfo(aplayerId[(size_t)i], m_Root, true);
}

// ---- records ----

void TScenePointAnswer::getPassedPoints(const PassedPoints& p) {
    TMsgManager::getInstance().endLoadding();
    XoUIButton* again = button(kAgain);
    if (again) again->setEnabled(true);
    if (auto* t = findChild<XoUITableContainer>(m_Root, "pointRecordTab")) t->cleanTable();
    const int n = (int)p.pointsId.size();
    // No passed stage: replay is switched off and the card falls back to the unknown face and
    // texts.
    if (n == 0) {
        show("noRecordCon", true);
        if (again) again->setEnabled(false);
        setPicture("playerImg", "headIcon/head0.png");
        setText("conditionTxt", "");
        setText("conditionTxt2", "");
        setText("signTxt", TClientText::txt_overSign);
        setText("nameTxt", "???");
        setText("pointNumTxt", "?");
        show("displayCon", false);
        // m_passed may still hold an earlier page. A count of 0 keeps chooseRecord and the arrows
        // off it.
        m_recordCount = 0;
        return;
    }
    show("noRecordCon", false);
    // Stored before showRecord and the rows below, which read from m_passed and not from the
    // reply.
    m_passed = p;
    yfullListSize = p.fullListSize;
    m_recordCount = n;
    // A new page makes its first record the replay target until another one is chosen.
    againGopointsId = p.pointsId.values()[0];
    // The first row stands for the current stage (OK there starts it): the
    // card shows that stage, record 1 stays the replay target.
    if (m_refresh) {
        showRecord(1);
        drawCurrent();
    }
    // The table was emptied above, so the rows do not pile up from page to page.
    initPassedPointsList(n);
    // The first row is marked here directly, as the table was rebuilt and the new button has no
    // focused look yet.
    setLook(XoUIElement::castTo<XoUIButton>(
                child("pointRecordCell0") ? findChild(child("pointRecordCell0"), "recordBtn") : nullptr),
            1);
    // The remote's focus starts again on the first row of the new records.
    m_recordWindow = 1;
    // While the full ranking lies over the records, the focus belongs to it. Only the row to
    // return to is reset, since the remembered index belonged to the old page.
    if (m_isRankShow) {
        m_recordIndex = 0;
        return;
    }
    stb().focusIndex(0);
    // The focus stood on the button row when the records changed. With row 0 focused the valid
    // buttons are skip, start and rank, so a focus on replay moves to start, which is position 2,
    // and a focus on rank becomes position 3.
    if (stb().m_Save_Bottom_Select_flag && stb().m_ElementFlag) {
        // The same button in the first row's button row.
        const std::string was = *stb().m_ElementFlag;
        const std::string now = was == kAgain ? kStart : was;
        const auto& row = kFocusRows[1];
        auto it = std::find(row.begin(), row.end(), now);
        if (it != row.end()) {
            // The buttons of the start's place changed with the records: none keeps the look.
            for (const char* b : {kStart, kUnlockBtn, kAgain}) setLook(button(b), 0);
            setLook(button(was), 0);
            stb().focusRow(Row::Bottom, now);
            m_buttomSelectIndex = (int)(it - row.begin()) + 1;
            // Looked up through buttonAt, since the unlock button may be the one visible in the
            // start's place.
            setLook(buttonAt(now), 1);
        }
    }
    // A control reached by the walk keeps its ring; otherwise the ring is drawn around the new
    // first row or button.
    if (!m_walk.focused(m_Root)) ringOwnFocus();
}

XoUIElementPtr TScenePointAnswer::makeRecordRow(int position) {
    XoUIElementPtr row = createRootElement("pointRecordCell");
    if (!row) return nullptr;
    const int i = position - 1;
    // The row's name carries the index from 0, which rowButton and getPassedPoints use to find it.
    row->setName("pointRecordCell" + std::to_string(i));
    row->setTag(i);
    setRowLabel(row.get(), "pcellNameTxt", at(m_passed.npcName, i));
    setRowPicture(row.get(), "pcellHeadPic", headIcon(0, at(m_passed.npcHeadIcon, i)));
    setRowPicture(row.get(), "pcellHeadPicBG", sexBg(at(m_passed.npcSex, i)));
    if (XoUIElement* mark = findChild(row.get(), "isPassImg")) mark->setVisible(at(m_passed.isPass, i));
    setRowLabel(row.get(), "pcellNumber", std::to_string(at(m_passed.nubmer, i)));
    if (XoUIElement* img = findChild(row.get(), "pcellNumImg")) img->setVisible(false);
    // Unlike the ranking rows' buttons, this tag counts from 0, and clickRecordBtn adds the 1.
    if (XoUIElement* b = findChild(row.get(), "recordBtn")) b->setTag(i);
    return row;
}

void TScenePointAnswer::fillRecordRows(int from, int to) {
    auto* table = findChild<XoUITableContainer>(m_Root, "pointRecordTab");
    if (!table) return;
    // Cut to the records of the page, so a last window that is not full ends early.
    for (int p = std::max(1, from); p <= std::min(to, m_recordCount); ++p)
        if (XoUIElementPtr row = makeRecordRow(p)) table->setCellElement(row);
}

void TScenePointAnswer::initPassedPointsList(int count) { fillRecordRows(1, count); }

void TScenePointAnswer::clickRecordBtn(XoUIElement* row) {
    if (row) chooseRecord(row->getTag() + 1);
}

void TScenePointAnswer::chooseRecord(int position) {
    // Checked against both counts: m_recordCount is 0 after an empty reply, while m_passed can
    // still hold the page before.
    if (position < 1 || position > std::min(m_recordCount, (int)m_passed.pointsId.size())) return;
    // The chosen record is not drawn again, so its animation and sound do not restart.
    if (position == m_isContinueSend_cell) return;
    m_isContinueSend_cell = position;
    clickSound();
    // Replay target and card change together, so that what is replayed is the record on the card.
    againGopointsId = m_passed.pointsId.values()[(size_t)position - 1];
    showRecord(position);
}

void TScenePointAnswer::getDownRecord(XoUIElement*) {
    clickSound();
    // Goes one page back, as pages count from 1; on the first page only the click is heard.
    if (recordPage <= 1) return;
    // A page turn keeps the card as it is, so the reply must not draw it anew.
    m_refresh = false;
    // The rows are about to change, so no position counts as chosen and a press on any of the new
    // ones is taken.
    m_isContinueSend_cell = -1;
    if (auto* t = findChild<XoUITableContainer>(m_Root, "pointRecordTab")) t->cleanTable();
    --recordPage;
    proc().Send_POINTS_GetPassPointsList(myId(), recordPage);
}

void TScenePointAnswer::getUpRecord(XoUIElement*) {
    clickSound();
    // yfullListSize is used as the number of the last page: with 3, page 3 does not go further.
    if (recordPage >= yfullListSize) return;
    m_refresh = false;
    m_isContinueSend_cell = -1;
    if (auto* t = findChild<XoUITableContainer>(m_Root, "pointRecordTab")) t->cleanTable();
    ++recordPage;
    proc().Send_POINTS_GetPassPointsList(myId(), recordPage);
}

// Lays out just one window of rows around the focused index. With windows of 4 rows, for instance,
// stepping down to index 4 fills positions 5 to 8, and stepping up to index 3 fills positions 1 to
// 4.
void TScenePointAnswer::changeRecordPage(int index, int direction) {
    TMsgManager::getInstance().endLoadding();
    if (auto* t = findChild<XoUITableContainer>(m_Root, "pointRecordTab")) t->cleanTable();
    if (direction == 0)
        fillRecordRows(index + 1, index + kWindowRows);
    else
        fillRecordRows(index - (kWindowRows - 2), index + 1);
}

// The same windows as changeRecordPage, taken from the stored ranking columns, so scrolling needs
// no request.
void TScenePointAnswer::changeRankPage(int index, int direction) {
    auto* table = findChild<XoUITableContainer>(m_Root, "allRankTab");
    if (!table) return;
    TMsgManager::getInstance().endLoadding();
    table->cleanTable();
    if (direction == 0)
        fillRankRows(index + 1, index + kWindowRows);
    else
        fillRankRows(index - (kWindowRows - 2), index + 1);
    // The friends' tab may have hidden this table, and the own-rank line may have been blanked
    // with it, so both are restored.
    table->setVisible(true);
    isInRank(amyRanking.value_or(""));
}

void TScenePointAnswer::showAllRank() {
    show("RankContainer", true);
    // The full ranking's table lives in the rankings view; the overlay shows it over the records.
    show("con1", true);
    show("friendRankTab", false);
    // Set before the rows are looked up, because rowButton chooses between ranking and record
    // names by this flag.
    m_isRankShow = true;
    // The record row is saved before enterRow puts the shared index to 0; closeAllRank brings it
    // back.
    m_recordIndex = stb().m_SelectIndex.value_or(0);
    stb().enterRow(Row::Middle, 0);
    changeRankPage(0, 0);
    if (m_rankCount > 0) setLook(rowButton(0), 1);
    ringOwnFocus();
}

void TScenePointAnswer::closeAllRank() {
    show("RankContainer", false);
    // With a ranking tab open, con1 is that tab's own view and must stay; over the records it was
    // shown only for the overlay.
    if (m_isContinueSend != TAB_ALL_RANK && m_isContinueSend != TAB_FRIEND_RANK) show("con1", false);
    m_isRankShow = false;
    rankPage = 1;
    // Returns to the button row with the saved record index, on which buttonRow depends for the
    // right set of buttons.
    stb().enterRow(Row::Bottom, m_recordIndex);
    ringOwnFocus();
}

// ---- remote control ----

void TScenePointAnswer::initSTB() {
    if (!m_Root) return;
    m_Root->setEnableKeypad(true);
    auto& s = stb();
    s.enterRow(Row::Middle, 0);
    s.setFocusTable(kFocusRows);
    m_isRankShow = false;
    rankPage = 1;
    m_recordWindow = 1;
    // The tab is checked and then selected by a direct call, so the view and its request do not
    // depend on the check raising a click.
    if (auto* tab = findChild<XoUICheckBox>(m_Root, kRecordsTab)) {
        tab->setCheckIndex(1);
        selectRank(tab);
    }
}

void TScenePointAnswer::OnExitSTB() { stb().OnExitSTB(); }

// Status 1 is the focused look and 0 the plain one; a button that is not there is passed over, so
// callers hand in lookups unchecked.
void TScenePointAnswer::setLook(XoUIButton* b, int status) {
    if (b) b->setButtonStatus(status);
}

// Null when the row is not laid out, for instance because it lies outside the window now in the
// table.
XoUIButton* TScenePointAnswer::rowButton(int index) const {
    const std::string rowName = (m_isRankShow ? "allRankCell" : "pointRecordCell") + std::to_string(index);
    XoUIElement* row = child(rowName);
    return row ? findChild<XoUIButton>(row, m_isRankShow ? "ashowPersonalMsgBtn" : "recordBtn") : nullptr;
}

const std::vector<std::string>* TScenePointAnswer::buttonRow() const {
    // Row 0 stands for the current stage and offers skip, start and rank. Every other row is a
    // passed stage and offers replay and rank.
    return stb().m_SelectIndex.value_or(0) == 0 ? &kFocusRows[1] : &kFocusRows[2];
}

bool TScenePointAnswer::popUpOpen() const { return isOpen(m_Root, "payCont"); }

// The one-button box holds a "btnConfirm" too, and the arrows move behind it:
// the yes/no box is looked up by its own name.
bool TScenePointAnswer::yesNoOpen() const { return isOpen(m_Root, "MsgBoxConfirmCancel"); }

void TScenePointAnswer::UpDownKeyOption(int key) {
    auto& s = stb();
    // Acts only while a list row has the focus. On the button row up and down change nothing,
    // which arrowKey takes as leave to walk on.
    if (yesNoOpen() || s.m_Save_Bottom_Select_flag || !s.m_Save_Middle_Select_flag) return;
    int index = s.m_SelectIndex.value_or(0);
    // The records and the full ranking share this code; count and window stand for whichever list
    // is on top.
    const int count = m_isRankShow ? m_rankCount : m_recordCount;
    // A reference, so that stepping the window below writes back to rankPage or m_recordWindow.
    int& window = m_isRankShow ? rankPage : m_recordWindow;
    if (key == KEY_UP) {
        if (index <= 0) return;
        setLook(rowButton(index), 0);
        s.focusIndex(--index);
        // Window w covers the indexes from kWindowRows * (w - 1) to kWindowRows * w - 1. With 4
        // rows, window 2 covers 4 to 7, so a step up to 3 opens window 1.
        if (index < kWindowRows * (window - 1)) {
            --window;
            if (m_isRankShow)
                changeRankPage(index, 1);
            else
                changeRecordPage(index, 1);
        }
        if (!m_isRankShow) {
            // Positions count from 1 and the index from 0, hence the 1 added.
            chooseRecord(index + 1);
            // Back on row 0 the card must show the current stage, while chooseRecord has just put
            // record 1 on it; drawCurrent replaces that.
            if (index == 0) {
                show(kJump, true);
                show(kStart, true);
                show(kAgain, false);
                drawCurrent();  // its start or unlock button by its cost
            }
        }
    } else {
        if (index >= count - 1) return;
        setLook(rowButton(index), 0);
        s.focusIndex(++index);
        // The other end of the window: with 4 rows, window 1 ends at index 3, and a step to 4
        // opens window 2.
        if (index > kWindowRows * (window - 1) + kWindowRows - 1) {
            ++window;
            if (m_isRankShow)
                changeRankPage(index, 0);
            else
                changeRecordPage(index, 0);
        }
        if (!m_isRankShow) {
            chooseRecord(index + 1);
            // A record's replay stands where the current stage's start or
            // unlock stood.
            for (const char* b : {kJump, kStart, kUnlockBtn}) show(b, false);
            // Shown after the others are hidden, so that buttonAt finds a single visible button in
            // this place.
            show(kAgain, true);
        }
    }
    // Only now, since a change of window built new row elements, and a look set earlier would have
    // gone with the old ones.
    setLook(rowButton(index), 1);
}

void TScenePointAnswer::LeftRightKeyOption(int key) {
    auto& s = stb();
    // The overlay has no button row, so left and right do nothing on it.
    if (yesNoOpen() || m_isRankShow) return;
    const std::vector<std::string>& row = *buttonRow();
    if (s.m_Save_Middle_Select_flag) {
        if (key != KEY_RIGHT) return;
        // From the list, right enters the button row at its first button; m_buttomSelectIndex
        // counts from 1.
        m_buttomSelectIndex = 1;
        s.focusRow(Row::Bottom, row[0]);
        setLook(buttonAt(row[0]), 1);
        return;
    }
    if (!s.m_Save_Bottom_Select_flag) return;
    const int n = (int)row.size();
    // The row has three buttons on row 0 and two on the others, so a remembered 3 is brought down
    // to 2 before it is used.
    m_buttomSelectIndex = std::clamp(m_buttomSelectIndex, 1, n);
    if (key == KEY_RIGHT) {
        if (m_buttomSelectIndex >= n) return;
        setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
        // The position counts from 1, so as an index it already names the next button: from skip,
        // position 1, row[1] is start, and the position then becomes 2.
        s.focusRow(Row::Bottom, row[(size_t)m_buttomSelectIndex++]);
        setLook(buttonAt(*s.m_ElementFlag), 1);
    } else if (m_buttomSelectIndex > 1) {
        setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
        --m_buttomSelectIndex;
        s.focusRow(Row::Bottom, row[(size_t)m_buttomSelectIndex - 1]);
        setLook(buttonAt(*s.m_ElementFlag), 1);
    } else {
        setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
        // Left from the first button gives the focus back to the list, and m_SelectIndex still
        // tells which row had it.
        s.focusRow(Row::Middle, std::nullopt);
        s.removeCheckBox();
    }
}

// The element the screen's own focus marks: the focused button of the button
// row, else the focused row's button (records or the full ranking).
XoUIElement* TScenePointAnswer::ownFocus() const {
    // The button row is asked first, as m_SelectIndex goes on naming a list row while a button has
    // the focus.
    const auto& s = stb();
    if (s.m_Save_Bottom_Select_flag && s.m_ElementFlag) return buttonAt(*s.m_ElementFlag);
    if (s.m_Save_Middle_Select_flag) return rowButton(s.m_SelectIndex.value_or(0));
    return nullptr;
}

void TScenePointAnswer::ringOwnFocus() {
    XoUIElement* e = ownFocus();
    // A hidden or detached element gets no ring; the old ring is removed instead of staying around
    // something else.
    if (e && e->getParent() && e->isVisible())
        stb().CreateFocusCheckBox(m_Root, e->getName(), 1.0, e->getParent());
    else
        stb().removeCheckBox();
}

// The arrows move over the record rows and the button row first; where these
// lead nowhere an arrow goes on to what lies that way (the tabs, the page
// arrows of the records, the rules, the close button, the top bar); from
// there the arrows walk by where things lie, and a step onto a record row or
// a button of the button row gives the keys back to those.
void TScenePointAnswer::arrowKey(int key) {
    auto& s = stb();
    // Behind a yes/no box the arrows must not move the screen's own focus.
    if (yesNoOpen()) return;
    // Once outside, the arrows follow where things lie and not the rows; with nothing that way the
    // focus stays put.
    if (XoUIElement* outside = m_walk.focused(m_Root)) {
        if (XoUIElement* to = walkTo(outside, key)) walkOnto(to);
        return;
    }
    // A picture of the whole focus state. If it is the same after the key was handled, the rows
    // had nowhere to go and the walk takes over.
    const auto before = std::make_tuple(s.m_ElementFlag, s.m_SelectIndex, s.m_Save_Middle_Select_flag,
                                        s.m_Save_Bottom_Select_flag, m_isRankShow);
    XoUIElement* from = ownFocus();
    // Holds the element while the key is handled, since a change of window empties the table; the
    // parent test below then tells whether it is still on screen.
    XoUIElementPtr keep = from ? from->getSharedPtr() : nullptr;
    if (key == KEY_UP || key == KEY_DOWN)
        UpDownKeyOption(key);
    else
        LeftRightKeyOption(key);
    const auto after = std::make_tuple(s.m_ElementFlag, s.m_SelectIndex, s.m_Save_Middle_Select_flag,
                                       s.m_Save_Bottom_Select_flag, m_isRankShow);
    // The overlay of the full ranking keeps the keys on its rows.
    if (before == after && !m_isRankShow && from && from->getParent()) {
        if (XoUIElement* to = walkTo(from, key)) return walkOnto(to);
    }
    // Redrawn even when nothing moved, so the ring fits the element as it is now.
    ringOwnFocus();
}

// The control that way; left and right keep to the height of what is
// focused (they do not jump down the screen). The checked tab is the view
// shown, which pressing again changes nothing of, and its checked look hides
// the ring: the walk passes it by.
XoUIElement* TScenePointAnswer::walkTo(XoUIElement* from, int key) const {
    std::vector<XoUIElement*> controls = TFocusWalk::controls(m_Root);
    // Takes checked tabs out of the candidates, but not the starting element, which nextAlong is
    // asked to go on from.
    std::erase_if(controls, [from](XoUIElement* c) {
        auto* tab = XoUIElement::castTo<XoUICheckBox>(c);
        return c != from && tab && tab->isChecked();
    });
    return TFocusWalk::nextAlong(controls, from, key);
}

void TScenePointAnswer::walkOnto(XoUIElement* to) {
    auto& s = stb();
    const std::vector<std::string>& row = *buttonRow();
    // The unlock button stands in the start's place.
    const std::string name = to->getName() == kUnlockBtn && std::find(row.begin(), row.end(), kStart) != row.end()
                                 ? std::string(kStart)
                                 : to->getName();
    if (auto it = std::find(row.begin(), row.end(), name); it != row.end()) {
        m_walk.reset();
        // The old button's look is taken off first, because focusRow replaces the name by which it
        // is found.
        setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
        s.focusRow(Row::Bottom, name);
        // The position from 1 is brought in line, so the next left or right goes on from this
        // button.
        m_buttomSelectIndex = (int)(it - row.begin()) + 1;
        setLook(buttonAt(name), 1);
        return ringOwnFocus();
    }
    // The walk may have met any row's button, yet the focus returns to the row that had it before;
    // the list is not scrolled or chosen by a walk.
    if (name == "recordBtn" || name == "ashowPersonalMsgBtn") {
        // Back to the focused row.
        m_walk.reset();
        if (s.m_Save_Bottom_Select_flag) setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
        s.focusRow(Row::Middle, std::nullopt);
        setLook(rowButton(s.m_SelectIndex.value_or(0)), 1);
        return ringOwnFocus();
    }
    // The button gives up its focused look while a control outside has the ring, but the row state
    // stays and is what the walk returns to.
    if (s.m_Save_Bottom_Select_flag) setLook(buttonAt(s.m_ElementFlag.value_or("")), 0);
    m_walk.focus(to);
}

void TScenePointAnswer::SelectKeyOption() {
    auto& s = stb();
    if (m_isRankShow) return;
    if (s.m_Save_Middle_Select_flag) {
        // Row 0 starts the current stage through pointsId; any other row replays its record
        // through againGopointsId.
        if (s.m_SelectIndex.value_or(0) == 0)
            clickStartPassPointBtn(nullptr);
        else
            clickAgainPassPointBtn(nullptr);
        return;
    }
    if (!s.m_Save_Bottom_Select_flag || !s.m_ElementFlag) return;
    const std::string& name = *s.m_ElementFlag;
    // A button can keep the remote's focus while hidden, so OK presses only what the player can
    // see.
    auto visible = [&](const char* n) {
        XoUIElement* e = child(n);
        return e && e->isVisible();
    };
    if (name == kJump) {
        if (visible(kJump)) clickJumpBtn(child(kJump));
    } else if (name == kStart || name == kAgain) {
        // The visible button of the shared place decides, not the focused name: with a locked
        // stage the focus says start, but OK opens the unlock question.
        if (visible(kStart))
            clickStartPassPointBtn(child(kStart));
        else if (visible(kUnlockBtn))
            clickUnlockPointBtn(child(kUnlockBtn));
        else if (visible(kAgain))
            clickAgainPassPointBtn(child(kAgain));
    } else if (name == kRank) {
        showAllRank();
    }
}

namespace {
// Calls a method of the object bound to the named element under the root.
bool callBound(XoUIElement* root, const char* elementName, const char* method, XoUIElement* sender) {
    XoUIElement* e = root ? findChildElement(root, elementName) : nullptr;
    XoObject* object = e ? e->findHandlerObject() : nullptr;
    // Answers false when the element or its handler is missing, so that callers can try another
    // action.
    if (!object) return false;
    // The called method may close the pop-up, so the element is held until the call returns.
    XoUIElementPtr keep = e->getSharedPtr();
    XoCall call;
    call.element = sender ? sender : e;
    object->callMethod(method, call);
    return true;
}
}  // namespace

void TScenePointAnswer::backKey(bool desktop) {
    // Back closes the topmost layer only: first the ranking overlay, then the payment pop-up, and
    // the screen itself when neither is open.
    if (m_isRankShow) {
        closeAllRank();
        return;
    }
    if (popUpOpen()) {
        // The pop-up is told which element sent the close: the remote names the cancel button, the
        // desktop key the container.
        XoUIElement* sender = child(desktop ? "payContainer" : "cancelButton");
        callBound(m_Root, "payContainer", "onCloseBtnClick", sender);
        return;
    }
    // The root serves as sender, so onClick_Close finds the close button's picture below it and
    // plays the same animation as a press.
    onClick_Close(m_Root);
}

void TScenePointAnswer::onKey(int key) {
    switch (key) {
        case KEY_UP:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_RIGHT: arrowKey(key); break;
        case KEY_OK:
            // OK goes to the payment pop-up first, then to a control reached by the walk, and only
            // then to the screen's own rows.
            if (popUpOpen())
                callBound(m_Root, "payContainer", "onActionBtnClick", nullptr);
            else if (XoUIElement* outside = m_walk.focused(m_Root))
                TFocusWalk::press(outside);
            else
                SelectKeyOption();
            break;
        case KEY_EXIT: backKey(false); break;
        default: break;
    }
}

void TScenePointAnswer::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    // Key releases are ignored, or each press would move the focus twice.
    if (message != WMType::WM_KEYDOWN) return;
    switch (wparam) {
        case KEYType::key_left: arrowKey(KEY_LEFT); break;
        case KEYType::key_right: arrowKey(KEY_RIGHT); break;
        case KEYType::key_up: arrowKey(KEY_UP); break;
        case KEYType::key_down: arrowKey(KEY_DOWN); break;
        // The A key is the desktop's OK. A message box takes it first, then the walk's control,
        // and the rows last; each taker ends the handling, so one press does one thing.
        case KEYType::key_a:
            if (m_isRankShow) return;
            if (stb().CommonMessageBoxYesOption(m_Root, KEY_OK)) return;
            // A yes/no box confirms, whichever of its buttons is focused.
            if (yesNoOpen() && callBound(m_Root, "MsgBoxConfirmCancel", "onBtnConfirmClick", nullptr)) return;
            if (XoUIElement* outside = m_walk.focused(m_Root)) return TFocusWalk::press(outside);
            SelectKeyOption();
            break;
        case KEYType::key_s:
            // The S key is the desktop's back. An open yes/no box is cancelled first, but not
            // while the overlay or the payment pop-up is up, since backKey closes those.
            if (!m_isRankShow && !popUpOpen() && isOpen(m_Root, "btnCancel")) {
                callBound(m_Root, "MsgBoxConfirmCancel", "onBtnCancelClick", nullptr);
                return;
            }
            backKey(true);
            break;
        default: break;
    }
}
