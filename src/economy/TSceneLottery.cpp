/*
 * Runs the lottery screen: choosing a tab asks the server for that kind's prizes, and the reply
 * fills the wheel's sectors, the cost text and the two lists of wins. A draw goes from
 * clickLottery through the server's StartLotteryOk to LotteryHelper, which turns the wheel and
 * calls back onRotateFinish; after a wait the won prize is shown on an overlay, and closing that
 * unlocks the screen and asks for a fresh list. m_IsClickBtn is the state these steps share: true
 * while no draw is running, false from canLottery until the overlay closes. The remote's focus is
 * on a tab, on a control held by m_walk, or on a list named by m_listFocus, and the key handlers
 * pass it between the three.
 */
#include "economy/TSceneLottery.h"

#include <algorithm>
#include <ctime>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/LotteryHelper.h"
#include "economy/TProtocolProcessorSceneLottery.h"
#include "hub/TUIIslandPanel.h"
#include "mail/TLayerShareWeibo.h"
#include "net/TNetManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUITableContainer.h"
#include "settings/TCommonRegluation.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneLottery);

namespace {
// Must equal the Name of the outermost element in xmlParAction: overlay() finds the layer by it,
// and finding it is how onKey and closeLockAnimalCon know that a result is on screen.
constexpr const char* kOverlay = "particleActionContainer";
constexpr const char* kCaptionStart = "ui/lottery/text_start_lottery.png";
constexpr const char* kCaptionPush = "ui/lottery/text_push_lottery.png";
constexpr const char* kCaptionGoodLuck = "ui/lottery/text_goodluck_lottery.png";
// The tutorial of the lottery.
constexpr int kTeachLottery = 18;

// A tab by its tag (the draw kind).
struct Tab {
    const char* box;
    int groupIndex;
    const char* title;
    const char* wheel;
    // Written to the rules button when the tab is chosen; clickLotteryRule reads it back and turns
    // it into a genre.
    int ruleTag;
};
// Indexed directly by the tag in selectTab, so the rows must stay in the order of the draw kinds.
// This is not the order of the focus list, where diamond stands before member.
constexpr Tab kTabs[] = {
    {"gold_lottery", 0, "ui/lottery/gold_lottery.png", "ui/lottery/lottery_gold_bg.png", 1},
    {"vip_lottery", 2, "ui/lottery/vip_lottery.png", "ui/lottery/lottery_tickets_bg.png", 2},
    {"diamond_lottery", 1, "ui/lottery/tickets_lottery.png", "ui/lottery/lottery_vip_bg.png", 3},
    {"huodonglottery", 3, "ui/lottery/huodong_lottery.png", "ui/lottery/lottery_vip_bg.png", 4},
};
// The rules genre of the rules button's tag (1 to 4).
int ruleGenre(int tag) {
    // The numbers do not run in step: tag 2 gives genre 7 and tag 3 gives genre 6.
    switch (tag) {
        case 1: return 5;
        case 2: return 7;
        case 3: return 6;
        case 4: return 10;
        default: return 5;
    }
}
// The remote's focus list (from 1); the tabs it moves over are 3 to 5.
const std::vector<std::string> kFocusList = {"ruleBtn",     "huodonglottery", "gold_lottery", "diamond_lottery",
                                             "vip_lottery", "Lottery_close",  "Lotter_Btn"};
// The lists beside the wheel, each in an area of its size that the ring frames.
struct List {
    const char* area;
    const char* table;
};
// The position here is the value of m_listFocus and the index into m_listTop: 0 is the report of
// other players' wins, 1 the player's own record.
constexpr List kLists[] = {{"Lottery_reportArea", "Lottery_reportList"}, {"Lottery_recordArea", "Lottery_recordList"}};
// The ring around a list: a square ring picture at a scale that sets it just
// outside the list, so that its frame lies over none of the rows.
constexpr double kListRingScale = 2.5;
// The tab's tag at a focus index 3, 4, 5 (gold, diamond, member).
int tagAtFocus(int index) {
    return index == 3   ? TSceneLottery::KIND_GOLD
           : index == 4 ? TSceneLottery::KIND_DIAMOND
                        : TSceneLottery::KIND_MEMBER;
}

// Takes either kind of label, so callers need not know which one the layout uses; an element of
// another type is left as it is.
void setLabel(XoUIElement* e, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e))
        l->setText(text);
    else if (auto* a = XoUIElement::castTo<XoUILabelAtlasFont>(e))
        a->setText(text);
}
}  // namespace

TSceneLottery::TSceneLottery() : TScreen("TSceneLottery", KeyRules{.okConfirmsYesNo = true}) {
    // Layout markup refers to handlers by name; closeLockAnimalCon and shareBtnClick appear as
    // DoneFunctionName in xmlParAction, so a rename has to be made in both places.
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(Lottery_SelectView);
    XO_BIND(clickLottery);
    XO_BIND(clickLotteryRule);
    XO_BIND(closeClick);
    XO_BIND(sureGetGoodsClick);
    XO_BIND(closeLockAnimalCon);
    XO_BIND(shareBtnClick);
}

XoUIElement* TSceneLottery::child(const char* name) const { return findChildElement(m_Root, name); }
XoUIElement* TSceneLottery::overlay() const { return findChildElement(m_Root, kOverlay); }

// With an empty giftId the screen counts as still waiting for its list: clickLottery then gives no
// refusal tip.
void TSceneLottery::Init() { m_list = ListData{}; }
void TSceneLottery::InitStartLotteryData() { m_start = StartData{}; }

// ---- entry and exit ----

void TSceneLottery::onEnter(XoUIElement* root) {
    // Set first, because child() and initSTB look everything up under this root.
    m_Root = root;
    TCommon_UI_Click::getInstance().createUIClick();
    m_IsClickBtn = true;
    Init();
    InitStartLotteryData();
    m_Type = KIND_GOLD;
    m_stopIndex = 0;
    m_walk.reset();
    m_listFocus = -1;
    initSTB();
    if (XoUIElement* e = child("huodonglottery")) e->setVisible(huoDong.hasHuoDong);
    // Without a connection the screen stops here, with its state reset and the gold tab focused
    // but no top bar, no reply target and no request sent.
    if (!TNetManager::getInstance().isConnected()) return;
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Lottery);
    TUIIslandPanel::getInstance().createIslandPanel(this, TUIIslandPanel::UI_TALK_BUTTON, true);
    TLayerTopInfoStyle2::getInstance().createLayer(this, false, false);
    m_scope.processor(TProtocolProcessorSceneLottery::getInstance());
    // The reply target has to be in place before sendList at the end, so that the answer finds
    // this screen.
    m_scope.repliesTo(TProtocolProcessorSceneLottery::getInstance().m_screen, this);
    getFalshImg(false);
    publicAnimal();
    sendList();
}

void TSceneLottery::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // Should a new root have been entered before the old one leaves, the old root's exit stops its
    // own schedule and leaves the state of the new one alone.
    if (root != m_Root) return;
    // Matches no tab, so the first choice after coming back passes the check for a repeated tag in
    // selectTab.
    m_isContinueSend = -1;
    huoDong = HuoDong{};
    m_scope.release();
    TGlobal_Frame_Setting_STB::getInstance().OnExitSTB();
    m_Root = nullptr;
}

void TSceneLottery::initSTB() {
    if (!m_Root) return;
    m_Root->setEnableKeypad(true);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    stb.setFocusTable({kFocusList});
    // Index 3 is gold_lottery, counted from 1 in kFocusList; it agrees with the KIND_GOLD set by
    // onEnter, so focus and shown kind start out equal.
    stb.focusRow(TGlobal_Frame_Setting_STB::Row::Middle, "gold_lottery", 3);
    stb.focusElement(this, "gold_lottery", 1, FOUCE_TYPE1);
}

void TSceneLottery::sendList() { TProtocolProcessorSceneLottery::getInstance().Send_LOTTERY_GetLotteryList(m_Type); }

// ---- tabs ----

void TSceneLottery::Lottery_SelectView(XoUIElement* box) {
    if (box) selectTab(box->getTag());
}

void TSceneLottery::selectTab(int tag) {
    // A tab chosen twice does not ask the server again, and the range check protects the index
    // into kTabs below.
    if (tag == m_isContinueSend || tag < KIND_GOLD || tag > KIND_EVENT) return;
    m_isContinueSend = tag;
    TAudioManager::getInstance().playEffectClickOk();
    publicAnimal();
    m_IsClickBtn = true;
    // The old kind's prizes are dropped before the request, so a click made before the reply
    // cannot draw with the previous tab's cost.
    Init();
    m_stopIndex = 0;
    // Plate and pointer may still stand where the last draw left them; the new prizes are laid out
    // for a wheel at rest.
    if (XoUIElement* e = child("rotaryContainer")) e->setRotation(0);
    if (XoUIElement* e = child("rotaryInImg")) e->setRotation(0);
    if (auto* t = findChild<XoUITableContainer>(m_Root, "Lottery_reportList")) t->cleanTable();
    if (auto* t = findChild<XoUITableContainer>(m_Root, "Lottery_recordList")) t->cleanTable();
    const Tab& tab = kTabs[tag];
    if (XoUIElement* e = child("ruleBtn")) e->setTag(tab.ruleTag);
    if (XoUIElement* e = child("Lottery_typeTitleImg")) e->setFile(tab.title);
    if (XoUIElement* e = child("Lottery_rotaryImg")) e->setFile(tab.wheel);
    // Has to precede sendList, which takes the kind to ask for from m_Type.
    m_Type = tag;
    sendList();
}

// ---- the list ----

void TSceneLottery::GetLotteryListOk(ListData list) {
    // A reply without prizes changes nothing on screen; m_list keeps what it held.
    if (list.giftId.empty()) return;
    // Stored before the three calls below, since they read m_list and take no arguments.
    m_list = std::move(list);
    setImgPosition();
    setRecordTable();
    setReportTable();
}

void TSceneLottery::setImgPosition() {
    // Also brings the button's caption back after a draw, when closing the overlay has asked for a
    // new list.
    if (XoUIElement* e = child("inBtnImg")) e->setFile(kCaptionStart);
    if (XoUIElement* cost = child("Lottert_goldtxt")) {
        cost->setVisible(true);
        std::string text;
        // Cost type 0 is gold and 1 diamonds, so type 0 with a cost of 500 reads "所需金币500". With
        // other types the tab decides: member draws are shown as free, the rest show the event
        // item's name and, on a second line, how many are needed.
        if (m_list.costType == 0)
            text = "所需金币" + std::to_string(m_list.costNum);
        else if (m_list.costType == 1)
            text = "所需钻石" + std::to_string(m_list.costNum);
        else if (m_Type == KIND_MEMBER)
            text = "免费";
        else
            text = huoDong.lotteryItem.value_or("") + "\nx" + std::to_string(huoDong.lotteryItemNum);
        setLabel(cost, text);
    }
    setLabel(child("freeLotteryTxt"), m_list.tipMessage);
    // Sectors as far as each list goes; those beyond show nothing.
    for (int i = 1; i <= kSectors; ++i) {
        XoUIElement* icon = findChildElement(m_Root, "Lottery_Goods" + std::to_string(i));
        XoUIElement* num = findChildElement(m_Root, "Lottery_goodNum" + std::to_string(i));
        // Sector names count from 1 and list entries from 0. The two lists are checked separately:
        // with 5 icons and 4 amounts, sector 5 shows its picture without a number.
        bool hasIcon = i <= (int)m_list.icon.size(), hasNum = i <= (int)m_list.giftNum.size();
        if (icon) {
            if (hasIcon) icon->setFile(m_list.icon[i - 1]);
            icon->setVisible(hasIcon);
        }
        if (num) {
            if (hasNum) setLabel(num, "+" + std::to_string(m_list.giftNum[i - 1]));
            num->setVisible(hasNum);
        }
    }
}

namespace {
// One row of a record table from its layout (or a row scrolled out of view), its three labels filled.
XoUIElementPtr fillRow(const XoUIElementPtr& reuse, const char* layout, int tag, const char* n1, const std::string& t1,
                       const char* n2, const std::string& t2, const char* n3, const std::string& t3) {
    // A reused row still carries the texts and tag of its former place, so the three labels, the
    // tag and the visibility are set again below.
    XoUIElementPtr row = reuse ? reuse : XoUISystem::getInstance().createElement(layout);
    if (!row) return nullptr;
    setLabel(findChildElement(row.get(), n1), t1);
    setLabel(findChildElement(row.get(), n2), t2);
    setLabel(findChildElement(row.get(), n3), t3);
    row->setTag(tag);
    row->setVisible(true);
    return row;
}
}  // namespace

void TSceneLottery::setRecordTable() {
    auto* table = findChild<XoUITableContainer>(m_Root, "Lottery_recordList");
    if (!table) return;
    // Has to follow the table back to its first row; listKey works out from it which row to bring
    // into view next.
    m_listTop[1] = 0;
    // The rows in view are built as they show, however long the record is.
    table->setCellSource((int)m_list.myRecord.size(), [this](int i, const XoUIElementPtr& reuse) {
        // Rows are built later, on scrolling, from whatever m_list holds by then. Closing the
        // overlay empties m_list while the table still has its old count, hence the bounds check;
        // such a row gets an empty gift text.
        const std::string gift = i < (int)m_list.myRecord.size() ? m_list.myRecord[(size_t)i] : std::string();
        return fillRow(reuse, "Lottery_recordListCell", i, "Lottery_cellrecordName", "恭喜你",
                       "Lottery_cellrecordState", "获得", "Lottery_cellrecordGift", gift);
    });
    table->setVisible(true);
}

void TSceneLottery::setReportTable() {
    auto* table = findChild<XoUITableContainer>(m_Root, "Lottery_reportList");
    if (!table) return;
    m_listTop[0] = 0;
    // Pairs as far as both names and wins go.
    const int pairs = (int)std::min(m_list.playerName.size(), m_list.serverRecord.size());
    table->setCellSource(pairs, [this](int i, const XoUIElementPtr& reuse) -> XoUIElementPtr {
        // The lists may have shrunk since the count was given, as Init empties them before the
        // next reply; such a row is not built.
        if (i >= (int)std::min(m_list.playerName.size(), m_list.serverRecord.size())) return nullptr;
        return fillRow(reuse, "Lottery_reportListCell", i, "Lottery_cellName", m_list.playerName[(size_t)i],
                       "Lottery_cellState", "获得", "Lottery_cellGift", m_list.serverRecord[(size_t)i]);
    });
    table->setVisible(true);
}

// ---- the draw ----

void TSceneLottery::clickLottery(XoUIElement*) {
    // One button serves two purposes: with no draw running it starts one, and during a draw it
    // stops the pointer through press().
    TAudioManager::getInstance().playEffectClickOk();
    TUITeachPanel::getInstance().doNextActive();
    if (!m_list.isLottery) {
        // The content text has two uses: the reason for a refusal here, and the question of the
        // yes/no box below.
        if (!m_list.giftId.empty()) TMsgManager::getInstance().showATip(m_list.content);
        return;
    }
    if (!m_IsClickBtn) {
        press();
        return;
    }
    // Gold asks once the free draws are used up: with freeNum 2 the draw is sent at once, with 0
    // the player confirms first. Member draws go out without a question.
    bool asks = (m_Type == KIND_GOLD && m_list.freeNum == 0) || m_Type == KIND_DIAMOND || m_Type == KIND_EVENT;
    if (asks)
        TMsgManager::getInstance().showAlertWithYesAndNo(m_list.content, this, [](XoObject* sender, int code) {
            TSceneLottery::getInstance().sendLotteryPro(sender, code);
        });
    else
        TProtocolProcessorSceneLottery::getInstance().Send_LOTTERY_StartLottery(m_Type, m_list.costNum);
}

void TSceneLottery::sendLotteryPro(XoObject*, int result) {
    // The screen may have been left while the question was open, in which case m_Root is null and
    // nothing is sent.
    if (result != RET_CONFIRM || !m_Root) return;
    TProtocolProcessorSceneLottery::getInstance().Send_LOTTERY_StartLottery(m_Type, m_list.costNum);
}

TSceneLottery::StartData TSceneLottery::StartData::of(const TMessage::LOTTERY_StartLotteryOk& m) {
    // The values are matched by position, so this order must follow the order of StartData's
    // fields.
    return {m.result,   m.content,  m.giftId,  m.costTicks,    m.costGold,
            m.costType, m.giftIcon, m.giftNum, m.shareContent, m.spare};
}

void TSceneLottery::StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& m) {
    if (!m_Root) return;
    StartData start = StartData::of(m);
    XoUIElement* cost = child("Lottert_goldtxt");
    auto* group = findChild<XoUICheckBoxGroup>(m_Root, "Lottery_checkboxGroup");
    // On a refusal m_IsClickBtn stays true, so the player can try again at once; the cost and the
    // tabs are put back and the reason is shown.
    if (!start.result) {
        if (cost) cost->setVisible(true);
        if (group) group->setTouchEnable(true);
        TMsgManager::getInstance().showATip(start.startLotterycontent);
        return;
    }
    if (cost) cost->setVisible(false);
    // The tabs stay locked until the overlay closes, because choosing one would clear the prizes
    // and turn back the wheel in the middle of the draw.
    if (group) group->setTouchEnable(false);
    auto& player = TGlobal::getInstance().m_tPlayer;
    // The reply carries the new balances, not the amounts to subtract, so they replace the
    // player's values.
    player.playerGold = start.costGold;
    player.playerTickets = start.costTicks;
    canLottery();
    // Counts sectors from 1, so 0 can mean that none matched. The loop runs to the end and the
    // last match counts: prizes 7, 9, 9 with 9 won give sector 3.
    int found = 0;
    for (int i = 0; i < (int)m_list.giftId.size() && i < kSectors; ++i)
        if (m_list.giftId[i] == start.getgiftId) found = i + 1;
    if (found)
        m_stopIndex = found;
    else
        xolog("lottery: won prize %d stands on no sector; the wheel stops at sector index %d", start.getgiftId,
              m_stopIndex);
    // Kept for later steps: waitNextRef shows the picture and text, shareBtnClick uses the share
    // text. The move comes after the search and the log, which still read the local copy.
    m_start = std::move(start);
    XoUIElement* plate = child("rotaryContainer");
    XoUIElement* pointer = child("rotaryInImg");
    // Both start from 0 before the helper takes over, so the angles of the previous draw do not
    // carry into this one.
    if (plate) plate->setRotation(0);
    if (pointer) pointer->setRotation(0);
    TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_lottery_plate_rotate);
    LotteryHelper::getInstance().init(m_stopIndex, kPlateAngle, kPlateDuration, kPointerAngle, kPointerDuration, plate,
                                      pointer, m_Root, this, methodCall(&TSceneLottery::onRotateFinish));
}

// The button panel and the top bar: each flips its touch flag.
void TSceneLottery::lockOutside() {
    // These calls toggle and do not set a state, so they must come in pairs: canLottery makes the
    // first and closeLockAnimalCon the second. An extra call would turn the lock the wrong way
    // round.
    TUIIslandPanel::getInstance().changeTouchEnable();
    TLayerTopInfoStyle2::getInstance().changeTouchEnable();
}

void TSceneLottery::canLottery() {
    // From here until the overlay closes, a click on the button stops the pointer, and the rules
    // and close buttons answer with a tip.
    m_IsClickBtn = false;
    getFalshImg(true);
    lockOutside();
    // The touch flag marks the time in which the player may stop the pointer: opened here, closed
    // by press() or by the end of the pulse.
    if (XoUIElement* btn = child("LotteryBtn")) btn->setTouchEnable(true);
    XoUIElement* caption = child("inBtnImg");
    if (!caption) return;
    caption->setFile(kCaptionPush);
    caption->stopAllActions();
    auto pulse = XoUIActionSequence::create(
        {XoUIActionScaleTo::create(kPulseStep, 1.1), XoUIActionScaleTo::create(kPulseStep, 0.9)});
    // The pulse is also the clock for the player's press: it lasts 2 * kPulseStep * kPulseTimes,
    // then btnImgActFinish closes the button.
    pulse->setRunTimes(kPulseTimes);
    pulse->setFinishFunction(this, &TSceneLottery::btnImgActFinish);
    caption->runUIAction(pulse);
}

void TSceneLottery::btnImgActFinish() {
    // Reached when the player did not press in time; from then on press() returns without doing
    // anything.
    if (XoUIElement* btn = child("LotteryBtn")) btn->setTouchEnable(false);
    if (XoUIElement* caption = child("inBtnImg")) caption->setFile(kCaptionGoodLuck);
}

void TSceneLottery::press() {
    XoUIElement* btn = child("LotteryBtn");
    // The touch flag lets one press through per draw, because it is cleared right below.
    if (!btn || !btn->isTouchEnabled()) return;
    btn->setTouchEnable(false);
    if (XoUIElement* caption = child("inBtnImg")) {
        // Ends the pulse together with its countdown, as the press has already come.
        caption->stopAllActions();
        caption->setFile(kCaptionGoodLuck);
    }
    XoUIElement* plate = child("rotaryContainer");
    XoUIElement* pointer = child("rotaryInImg");
    // The helper gets the angles at the moment of the press, to work out the rest of the turn from
    // there; a missing picture counts as 0.
    LotteryHelper::getInstance().getNewPlateAngleByPointerClick(plate ? plate->getRotation() : 0,
                                                                pointer ? pointer->getRotation() : 0);
}

void TSceneLottery::onRotateFinish() {
    XoUIElement* caption = child("inBtnImg");
    if (!caption) return;
    caption->stopAllActions();
    // The caption merely carries the delay, which leaves the stopped wheel in view for kResultWait
    // before the prize covers it.
    auto wait = XoUIActionDelayTime::create(kResultWait);
    wait->setFinishFunction(this, &TSceneLottery::waitNextRef);
    caption->runUIAction(wait);
}

std::string TSceneLottery::xmlParAction() {
    // The outer container fills the screen and swallows touches, so the wheel below cannot be
    // touched meanwhile. Both buttons start hidden and displaySureBtn shows them later. The names
    // are looked up by waitNextRef, displaySureBtn and the key handler, so they must stay the same
    // there.
    return R"(<Element Type="XoUIContainer" Name="particleActionContainer" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5" TouchEnable="True" TouchSwallow="True" Order="50">
  <Element Type="XoUIImage" Name="particleActionGray" File="ui/common/bg-gray.png" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoArmature" Name="text_hdjp" ArmatureName="text_hdjp" RelativePosition="0.5,0.8" AnchorPoint="0.5,0.5">
    <Action Type="XoUIArmatureAnimationById" AnimationId="0"/>
  </Element>
  <Element Type="XoUIContainer" Name="getgoodsCon" RelativePosition="0.5,0.5" RelativeSize="0.3,0.3" AnchorPoint="0.5,0.5">
    <Element Type="XoUIImage" Name="getgoodsIcon" File="shopitems/everyday.png" Scale="0.8" RelativePosition="0.5,0.65" RelativeSize="0.4,0.5" AnchorPoint="0.5,0.5"/>
    <Element Type="XoUILabelTTF" Name="getgoodsDes" FontSize="30" WrapWidth="300" RelativePosition="0.5,0.2" RelativeSize="1,0.3" AnchorPoint="0.5,1"/>
    <Action Type="XoUIActionSequence">
      <ChildAction Type="XoUIActionScaleTo" Duration="0.3" Scale="2"/>
      <ChildAction Type="XoUIActionScaleTo" Duration="0.2" Scale="0.98"/>
    </Action>
  </Element>
  <Element Type="XoParticleSystemQuad" Name="particleAction" File="ui/lottery/star.png" Duration="2" TotalParticles="150" EmissionRate="150" Gravity="0,-500" Speed="500" AngleVar="180" Life="2" LifeVar="1" StartSize="20" EndSize="45" StartSpinVar="360" EndSpinVar="360" StartColor="255,0,0,255" StartColorVar="50,200,100,200" EndColor="1,1,1,1" Blend="Normal" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoUIContainer" Name="particleActionBtnCon" RelativePosition="0.5,0.15" RelativeSize="0.5,0.15" AnchorPoint="0.5,0.5">
    <Element Type="XoUIButton" Name="sureDisplayBtn" Visible="False" DoneFunctionName="closeLockAnimalCon" RelativePosition="0.3,0.5" RelativeSize="0.3,0.8" AnchorPoint="0.5,0.5">
      <NormalElement Type="XoUIImage" File="ui/common/butt_sure.png" RelativeSize="1,1"/>
      <SelectElement Type="XoUIImage" File="ui/common/butt_sure.png" Scale="1.1" RelativeSize="1,1"/>
    </Element>
    <Element Type="XoUIButton" Name="shareDisplayBtn" Visible="False" DoneFunctionName="shareBtnClick" RelativePosition="0.7,0.5" RelativeSize="0.3,0.8" AnchorPoint="0.5,0.5">
      <NormalElement Type="XoUIImage" File="ui/common/butt_share.png" RelativeSize="1,1"/>
      <SelectElement Type="XoUIImage" File="ui/common/butt_share.png" Scale="1.1" RelativeSize="1,1"/>
    </Element>
  </Element>
</Element>)";
}

void TSceneLottery::waitNextRef() {
    // The wait may end after the screen was left.
    if (!m_Root) return;
    // The server is told that the draw is over before the overlay is built, so the message does
    // not depend on the layer being created.
    if (auto id = TGlobal::getInstance().m_tPlayer.playerId)
        TProtocolProcessorSceneLottery::getInstance().Send_LOTTERY_FinishLottery(*id);
    TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_lottery_get_reward);
    XoUIElementPtr layer = XoUISystem::getInstance().createUIElementFromXmlText(xmlParAction());
    if (!layer) return;
    m_Root->addChild(layer);
    // The overlay takes the keys: OK presses its focused button (confirm
    // first), back closes it, the arrows move between its buttons.
    m_overlayWalk.takeRing();
    TKeyOwners::open(layer.get(), [this](int key) {
        XoUIElement* shown = overlay();
        if (!shown) return true;
        XoUIElement* now = m_overlayWalk.focused(shown);
        // Share needs the focus on its own button; OK anywhere else closes. As nothing is focused
        // before the buttons appear, OK can close the overlay during that wait too.
        if (key == KEY_OK && now && now->getName() == "shareDisplayBtn")
            shareBtnClick(now);
        else if (key == KEY_OK || key == KEY_EXIT)
            closeLockAnimalCon(shown);
        else
            m_overlayWalk.onKey(shown, key);
        return true;
    });
    if (XoUIElement* icon = findChildElement(layer.get(), "getgoodsIcon")) icon->setFile(m_start.giftIconok);
    setLabel(findChildElement(layer.get(), "getgoodsDes"), m_start.startLotterycontent + "\n已放进背包");
    if (XoUIElement* buttons = findChildElement(layer.get(), "particleActionBtnCon")) {
        // Lets the prize and the particles play for kButtonsWait before the buttons appear.
        auto wait = XoUIActionDelayTime::create(kButtonsWait);
        wait->setFinishFunction(this, &TSceneLottery::displaySureBtn);
        buttons->runUIAction(wait);
    }
}

void TSceneLottery::displaySureBtn() {
    XoUIElement* sure = child("sureDisplayBtn");
    if (sure) sure->setVisible(true);
    // Sharing is not offered on set-top boxes, where confirm is then the one button shown.
    if (XoUIElement* e = child("shareDisplayBtn")) e->setVisible(!TConfig::getInstance().m_bDevice_STB);
    m_overlayWalk.focus(sure);
}

void TSceneLottery::closeLockAnimalCon(XoUIElement* element) {
    XoUIElement* layer = overlay();
    // Closing can be asked for by a button, by the overlay's key handler or by onKey; once the
    // layer is gone, a second call ends here and cannot flip lockOutside again.
    if (!layer) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Clears the share text as well, which is why shareBtnClick reads it before it calls this.
    InitStartLotteryData();
    // The element may be the layer itself or a button inside it, so it is touched before the layer
    // is removed and not after.
    if (element) element->setVisible(false);
    layer->removeFromParentAndCleanup(true);
    m_overlayWalk.giveRingBack();
    // From here the locks of StartLotteryOk and canLottery are undone one by one: the button, the
    // tabs, the draw flag, then the panel and the top bar.
    if (XoUIElement* btn = child("LotteryBtn")) btn->setTouchEnable(true);
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "Lottery_checkboxGroup")) group->setTouchEnable(true);
    m_IsClickBtn = true;
    lockOutside();
    Init();
    // The number of free draws and the records may have changed, so the list of the same kind is
    // asked for again; its reply also restores the caption and the cost.
    sendList();
}

void TSceneLottery::shareBtnClick(XoUIElement* element) {
    std::string text = m_start.shareContent;
    // The screenshot is taken while the overlay still stands, so it shows the prize; closing comes
    // afterwards.
    TLayerShareWeibo::getInstance().shareWeiboInterfaceFunction(text, TLayerShareWeibo::takeScreenShot());
    closeLockAnimalCon(element);
}

void TSceneLottery::sureGetGoodsClick(XoUIElement*) {
    if (XoUIElement* e = child("SceneGoodsAcquired")) e->setVisible(false);
}

// ---- rules and close ----

void TSceneLottery::showNoOutTip() { TMsgManager::getInstance().showAlertWithYes(TClientText::tip_noOutLottery); }

void TSceneLottery::clickLotteryRule(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_IsClickBtn) {
        showNoOutTip();
        return;
    }
    XoUIElement* rule = child("ruleBtn");
    // Without a rules button the tag falls back to 1, the gold rules.
    TCommonRegluation::getInstance().createRegluation(this, nullptr, ruleGenre(rule ? rule->getTag() : 1));
}

void TSceneLottery::closeClick(XoUIElement* element) {
    XoUIElement* select = findChildElement(element ? element : m_Root, "lottery_btnSelect");
    // With no picture to animate the closing goes on at once; otherwise the picture shrinks from
    // 1.2 to 1 in 0.2 seconds and FinishClose runs after that.
    if (!select) {
        FinishClose();
        return;
    }
    select->stopAllActions();
    select->setScale(1.2);
    auto back = XoUIActionScaleTo::create(0.2, 1);
    back->setFinishFunction(this, &TSceneLottery::FinishClose);
    select->runUIAction(back);
}

void TSceneLottery::FinishClose() {
    if (!m_Root) return;
    // Asked after the button's animation and not at the click, so a draw that began in between
    // still keeps the player on the screen.
    if (m_IsClickBtn)
        backScene();
    else
        showNoOutTip();
}

// ---- lights, slide-in, tutorial ----

void TSceneLottery::getFalshImg(bool fast) {
    double fade = fast ? 0.05 : 0.6;
    for (int n = 1; n <= kLights; ++n) {
        XoUIElement* light = findChildElement(m_Root, "falshImg" + std::to_string(n));
        if (!light) continue;
        // Without this a light would run its old blink and the new one together, as this is called
        // again at the start and the end of a draw.
        light->stopAllActions();
        // Even lights fade in while odd ones fade out, so neighbours alternate.
        bool even = n % 2 == 0;
        auto blink = XoUIActionSequence::create(
            {even ? XoUIActionPtr(XoUIActionFadeIn::create(fade)) : XoUIActionPtr(XoUIActionFadeOut::create(fade)),
             even ? XoUIActionPtr(XoUIActionFadeOut::create(fade)) : XoUIActionPtr(XoUIActionFadeIn::create(fade))});
        if (fast) {
            blink->setRunTimes(30);
            // 30 runs of two 0.05 second fades take about 3 seconds. The first light to finish
            // puts the whole ring back to the slow blink, which stops the fast blink of the
            // others.
            blink->setFinishFunction(this, &TSceneLottery::flashFinish);
            light->runUIAction(blink);
        } else {
            light->runUIAction(XoUIActionRepeatForever::create(blink));
        }
    }
}

void TSceneLottery::flashFinish() { getFalshImg(false); }

void TSceneLottery::publicAnimal() {
    XoUIElement* area = child("Lottery_AllCon");
    if (!area) return;
    area->stopAllActions();
    // The area is put at 0.3 and slides to 0.2 in two steps of 0.2 seconds, so entering and
    // changing tabs look alike; stopping the old actions first keeps two quick changes from
    // sliding at once.
    area->setRelativePosition(0.3, 0.5);
    auto first = XoUIActionMoveTo::create(0.2, {0.25, 0.5});
    first->setRateType(XoUIEase::EaseOut);
    first->setEaseRate(5);
    auto second = XoUIActionMoveTo::create(0.2, {0.2, 0.5});
    second->setRateType(XoUIEase::EaseOut);
    second->setEaseRate(100);
    auto slide = XoUIActionSequence::create({first, second});
    // Waits for the end of the slide, so the tutorial is asked for when the area stands in its
    // final place.
    slide->setFinishFunction(this, &TSceneLottery::startTeach);
    area->runUIAction(slide);
}

void TSceneLottery::startTeach() { TUITeachPanel::getInstance().createTeachPanel(this, kTeachLottery); }

// ---- keys ----

// UP and DOWN move over the tabs, choosing each, and past the first and the
// last reach the top bar and the chat button; RIGHT from a tab reaches the
// wheel's button, the rules and the close button, and from the wheel's button
// the lists of wins. The arrows from these come back to the nearest tab,
// which they choose. OK draws on a tab and presses a button elsewhere; while
// a draw runs OK stops the pointer.
void TSceneLottery::onKey(int key) {
    if (XoUIElement* layer = overlay()) {
        if (key == KEY_OK || key == KEY_EXIT) closeLockAnimalCon(layer);
        return;
    }
    // During a draw nothing counts as focused, so OK reaches SelectKeyOption and the arrows have
    // no effect.
    XoUIElement* now = m_IsClickBtn ? m_walk.focused(m_Root) : nullptr;
    if (now && key == KEY_OK) return TFocusWalk::press(now);
    // A focused list takes the keys except exit, which goes on to close the screen.
    if (m_IsClickBtn && !now && m_listFocus >= 0 && key != KEY_EXIT) return listKey(key);
    switch (key) {
        case KEY_UP:
        case KEY_DOWN:
            if (now)
                walkFrom(now, key);
            else
                UpDownKeyOption(key);
            break;
        case KEY_LEFT:
        case KEY_RIGHT:
            // With no control focused the step starts at the current tab; index 4, for instance,
            // is entry 3 of the list, diamond_lottery.
            if (m_IsClickBtn) walkFrom(now ? now : child(kFocusList[(size_t)focusedTab() - 1].c_str()), key);
            break;
        case KEY_OK: SelectKeyOption(); break;
        case KEY_EXIT: closeClick(m_Root); break;
        default: break;
    }
}

int TSceneLottery::focusedTab() const {
    const int index = TGlobal_Frame_Setting_STB::getInstance().m_SelectIndex.value_or(3);
    // An index that is unset or outside the tabs counts as gold, so the result can be used for a
    // tab without a further check.
    return index < 3 || index > 5 ? 3 : index;
}

void TSceneLottery::walkFrom(const XoUIElement* from, int key) {
    if (!from) return;
    // Below the wheel's button lies nothing of the wheel: the tabs are reached from it by LEFT.
    if (key == KEY_DOWN && from == child("LotteryBtn")) return;
    std::vector<XoUIElement*> items;
    // Puts the tabs at places 0 to 2 and the lists at 3 and 4; the callback below turns these
    // places back into a tab or a list, so the order matters.
    for (int index = 3; index <= 5; ++index) items.push_back(child(kFocusList[(size_t)index - 1].c_str()));
    for (const List& list : kLists) items.push_back(child(list.area));
    // Up and down from a list keep to its column (the other list, what stands above them).
    if (m_listFocus >= 0 && (key == KEY_UP || key == KEY_DOWN)) {
        const auto all =
            TFocusWalk::controlsAround(m_Root, {child("Lottery_checkboxGroup"), items[3], items[4]}, items);
        const XoUIElement* to = TFocusWalk::next(all, from, key);
        auto across = [](const XoUIElement* e) {
            const XoPoint a = e->convertToWorldSpace({0, 0});
            return std::pair{a.x, e->convertToWorldSpace({e->getContentSize().width, 0}).x};
        };
        // The two must overlap sideways. A list from 600 to 900 and a target from 100 to 400 do
        // not, as 400 <= 600, so the focus stays; edges that only touch do not count as overlap.
        if (!to || across(to).first >= across(from).second || across(from).first >= across(to).second) return;
    }
    const int before = m_listFocus;
    // Cleared before the step, because the callback may set it to the list reached; clearing it
    // afterwards would lose that. If nothing lies that way, the old value is put back below.
    m_listFocus = -1;
    // Back on the tabs: the tab reached is chosen, as UP and DOWN choose it.
    const bool moved = m_walk.stepAround(m_Root, {child("Lottery_checkboxGroup"), items[3], items[4]}, items, from, key,
                                         [this](size_t item) {
                                             // Place 1 becomes tab 4, diamond; place 4 becomes
                                             // list 1, the player's own record.
                                             if (item < 3)
                                                 focusTab(3 + (int)item);
                                             else
                                                 focusList((int)item - 3);
                                         });
    if (!moved) m_listFocus = before;
}

void TSceneLottery::focusList(int list) {
    // Drops the control held by m_walk: onKey looks there first, so OK would otherwise still press
    // that control.
    m_walk.reset();
    m_listFocus = list;
    TGlobal_Frame_Setting_STB::getInstance().focusElement(this, kLists[list].area, kListRingScale, FOUCE_TYPE6);
}

void TSceneLottery::listKey(int key) {
    const List& list = kLists[m_listFocus];
    XoUIElement* area = child(list.area);
    auto* table = findChild<XoUITableContainer>(m_Root, list.table);
    if (key == KEY_LEFT) {
        // Back to the wheel beside the lists, not across it to a tab.
        if (XoUIElement* wheel = child("LotteryBtn"); wheel && wheel->isVisible()) {
            m_listFocus = -1;
            m_walk.focus(wheel);
        }
        return;
    }
    if (key != KEY_UP && key != KEY_DOWN) {
        // Right may leave the list for a control beside it; other keys, OK among them, do nothing
        // here.
        if (key == KEY_RIGHT) walkFrom(area, key);
        return;
    }
    // The rows in view, and the first of them.
    const double cell = table ? table->getCellElementHeight() : 0;
    // The cell height is a share of the table's height, so 0.2 gives 5 rows in view. The small
    // addition keeps a quotient such as 4.9999999999 from being cut down to 4, and at least one
    // row is assumed.
    const int inView = cell > 0 ? std::max(1, (int)(1 / cell + 1e-9)) : 1;
    int& top = m_listTop[m_listFocus];
    const int count = table ? table->getCellCount() : 0;
    // With 8 rows and 5 in view, the first DOWN brings up row 5 and top becomes 1. At top 3 the
    // last row is in view, 3 + 5 = 8, and the next DOWN leaves the list.
    if (key == KEY_DOWN && top + inView < count) {
        table->showCellElement(top + inView);
        ++top;
    } else if (key == KEY_UP && top > 0) {
        table->showCellElement(--top);
    } else {
        walkFrom(area, key);
    }
}

void TSceneLottery::UpDownKeyOption(int key) {
    // A change of tab would clear the prizes the running draw still needs.
    if (!m_IsClickBtn) return;
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    int index = stb.m_SelectIndex.value_or(3);
    // Past the first and the last tab the arrows leave the tabs (the top bar, the chat button).
    if ((key == KEY_UP && index == 3) || (key == KEY_DOWN && index == 5))
        return walkFrom(child(kFocusList[(size_t)index - 1].c_str()), key);
    if (key == KEY_UP && index > 3) --index;
    if (key == KEY_DOWN && index < 5) ++index;
    focusTab(index);
}

void TSceneLottery::focusTab(int index) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // The focus goes to a tab, so later arrows must not be taken for scrolling a list.
    m_listFocus = -1;
    if (index < 3 || index > 5) index = 3;
    const std::string& name = kFocusList[index - 1];
    stb.focusRow(TGlobal_Frame_Setting_STB::Row::Middle, name, index);
    // Choosing the tab already shown does nothing, so moving the focus back to it costs no
    // request.
    selectTab(tagAtFocus(index));
    stb.focusElement(this, name, 1, FOUCE_TYPE1);
    // Ticks the tab's box to match: focus 3, 4 and 5 are boxes 0, 1 and 2.
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "Lottery_checkboxGroup")) group->setCheckIndex(index - 3);
}

void TSceneLottery::SelectKeyOption() {
    if (m_IsClickBtn) {
        clickLottery(child("LotteryBtn"));
        return;
    }
    XoUIElement* btn = child("LotteryBtn");
    // Once the pointer was stopped or the time for it ran out, OK does nothing, not even the click
    // sound that clickLottery begins with.
    if (btn && btn->isTouchEnabled()) clickLottery(btn);
}
