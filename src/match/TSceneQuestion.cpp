/*
 * Runs the quiz battle screen from entry to exit: it fills the screen from the pairing data, takes
 * picks, cards, skills and faces by touch or key, and sends them to the match processor. A turn
 * begins in answerStart, which moves the data of the next question into the current one and starts
 * the timer bar. It ends in a pick or a time-out, after which afterSelectItem or the processor's
 * calls lead to the next turn or to the end of the match. The end waits for two flags, one for the
 * finished turn and one for the received result, which frameTick checks through updateGameOver.
 * State is kept in the singleton and in shared question data, so init and onExit have to reset it
 * between matches.
 */
#include "match/TSceneQuestion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "match/TAICtrl.h"
#include "match/TAnswerMenu.h"
#include "match/TLayerCountDetail.h"
#include "match/TLayerRewardPanel.h"
#include "match/TMatchActions.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TProtocolProcessorSceneQuestion.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/TQuesBattleTimer.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTool.h"
#include "match/TSceneLoading.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillDataManage.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/cwSngAnimationPool.h"
#include "platform/ui/cwSngSprite.h"
#include "settings/TUITeachPanel.h"
#include "social/TSceneChatSystem.h"

namespace {
constexpr int kLuckyTutorial = 13;  // the tutorial of the lucky card

// Empty while the own player id is unknown; myId and answerer turn an unknown id into 0 instead.
std::optional<int> me() { return TGlobal::getInstance().m_tPlayer.playerId; }
int myId() { return me().value_or(0); }
int answerer() { return tQuesData().iCurAnswerPlayerId.value_or(0); }
// Seats count from 1. A result below 1 means the player has no seat in this battle, which is how
// initIdentity tells fighters from viewers.
int seatOf(int playerId) { return tMakePairOk().getBattleIndexFromPlayerId(playerId); }
TProtocolProcessorSceneQuestion& processor() { return TProtocolProcessorSceneQuestion::getInstance(); }
TSkillBuffControl& buffs() { return TSkillBuffControl::getInstance(); }
TGlobal_Frame_Setting_STB& focus() { return TGlobal_Frame_Setting_STB::getInstance(); }
// Relies on the four arrow key codes lying side by side, with KEY_LEFT the lowest and KEY_DOWN the
// highest.
bool isArrow(int key) { return key >= KEY_LEFT && key <= KEY_DOWN; }

// Removes the element after that many seconds.
XoUIActionPtr removeAfter(double seconds) {
    return XoUIActionSequence::create({XoUIActionDelayTime::create(seconds), XoUIActionRemoveSelf::create()});
}

// A move by that many points, in the fractions of the parent's size that moves take.
XoUIActionPtr moveByPoints(const XoUIElement* e, double seconds, XoPoint points) {
    // The element must already have its parent, because the fraction is taken from the parent's
    // size. In a parent 600 points high, 120 points become 0.2. Without a parent, or along an axis
    // of size 0, the move is 0 and not a division by zero.
    const XoUIElement* parent = e ? e->getParent() : nullptr;
    XoSize size = parent ? parent->getContentSize() : XoSize{};
    return XoUIActionMoveBy::create(
        seconds, {size.width > 0 ? points.x / size.width : 0, size.height > 0 ? points.y / size.height : 0});
}

// An armature at its own size, playing its first animation.
std::shared_ptr<XoArmature> playingArmature(const std::string& name) {
    auto a = XoArmature::create(name);
    a->setUseOriginSize(true);
    a->playAnimationById(0);
    return a;
}

// The grey picture of a skill icon: "x.png" gives "x_not.png"; a path too
// short to end in ".png" stays as it is.
std::string greyIcon(const std::string& path) {
    if (path.size() < 4) return path;
    return path.substr(0, path.size() - 4) + "_not.png";
}

// The text picture of a skill kind; none for a kind outside the table.
const char* skillTextPicture(int kind) {
    static constexpr const char* kFiles[9] = {
        "text_useskill_blind.png", "text_useskill_speed.png",    "text_useskill_answer.png",
        "text_useskill_coma.png",  "text_useskill_seal.png",     "text_useskill_silence.png",
        "text_useskill_dong.png",  "text_useskill_disperse.png", "text_useskill_irritability.png",
    };
    // Kinds count from 1 and the table from 0, so kind 1 reads entry 0 and kind 9 entry 8. A
    // caller has to check for null before it builds a path.
    return kind >= 1 && kind <= 9 ? kFiles[kind - 1] : nullptr;
}

// Two kinds have an armature of their own whoever the target is; for the rest the choice depends
// on whether the caster aims at himself.
std::string skillArmature(int kind, bool toSelf) {
    if (kind == QUES_SKILL_QUSAN) return "pk_disperse";
    if (kind == QUES_SKILL_PINGJING) return "pk_irritability";
    return toSelf ? "pk_skillme" : "pk_skill";
}

void setText(XoUIElement* root, const char* name, const std::string& text) {
    setMatchLabelText(findChild(root, name), text);
}
}  // namespace

// The registered names can be given as text, as showFaceAniOn does when it passes
// "showFaceAniDone" to setFinishFunction. Renaming one of these functions means changing such
// strings too.
XO_REGISTER_GLOBAL(TSceneQuestion);
XO_REGISTER_FUNCTION(globalAfterSelectItem, [](const XoCall&) { globalAfterSelectItem(); });
XO_REGISTER_FUNCTION(globalDelayStartNewTimer, [](const XoCall&) { globalDelayStartNewTimer(); });
XO_REGISTER_FUNCTION(removeMe, [](const XoCall& c) { removeMe(c.element); });
XO_REGISTER_FUNCTION(showFaceAniDone, [](const XoCall& c) { showFaceAniDone(c.element); });

TSceneQuestion::TSceneQuestion() : TScreen("TSceneQuestion") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onSelectItem);
    XO_BIND(onUseSkill);
    XO_BIND(onClickSoundSet);
    XO_BIND(onSelectAudiTool);
    XO_BIND(onChangeWeather);
    XO_BIND(onUseTool);
    XO_BIND(onShowFaceLayer);
    XO_BIND(onSelectFace);
    XO_BIND(onChat);
    XO_BIND(onShowDetail);
    XO_BIND(onLeave);
}

XoUIElement* TSceneQuestion::child(const char* name) const { return findChild(m_Root, name); }

// Finds the head by its name inside "player": seat 2 is "player2". Seats below 1, which seatOf can
// give for an unknown player, yield null, so callers test the result.
XoUIElement* TSceneQuestion::headIcon(int seat) const {
    if (seat < 1) return nullptr;
    XoUIElement* player = child("player");
    return findChild(player, "player" + std::to_string(seat));
}

// ---- entry and exit ----

void TSceneQuestion::onEnter(XoUIElement* root) {
    // Set before anything else, because child and initSTB look elements up through m_Root.
    m_Root = root;
    init();
    buffs().initBuffIconContainer(root);
    // A change in the buffs can change the rage discount, and with it which skills can be paid
    // for, so the buttons are worked out again. The callback is withdrawn when m_scope is released
    // in onExit.
    buffs().setSkillItemsChangedCallback([this] { updateSkillItem(); });
    m_scope.atRelease([] { buffs().setSkillItemsChangedCallback(nullptr); });
    m_scope.repliesTo(processor().m_screen, this);
    m_scope.more(processor(), &TProtocolProcessorSceneQuestion::regQuestionProtocal);
    TAICtrl::getInstance().init();
    // Gives the AI its four links to the match: whether the turn is over, how to send a skill, how
    // to send a card, and how to pick an answer. The picks come back through aiSelectdItem.
    TAICtrl::getInstance().setMatch(TAIMatch{
        [this] { return m_bGameOver; },
        [](int battleId, int skillId, int casterId, int targetId) {
            processor().Send_BATTLE_UsingSkill(battleId, skillId, casterId, targetId);
        },
        [](int battleId, int userId, int questionId, int cardId) {
            processor().Send_BATTLE_UseCard(battleId, userId, questionId, cardId);
        },
        [this] { aiSelectdItem(); },
    });
    m_scope.schedule(root, this, &TSceneQuestion::frameTick, 0);
    initIdentity();
    initUIByMode();
    initPlayerHead();
    initTimerBar();
    initAnswerMenu();
    // m_isBossStage has to be set before the screen is entered: it is read here and in
    // initUIByMode, init leaves it alone, and onExit clears it.
    if (m_isBossStage) setWeather(XoRandom::getInstance().next(1, 4));
    setChannel();
    if (isSingleMode()) initBattleTimer();
    // The match has already begun, so the first turn starts here. initTimerBar has run by now and
    // leaves a bar in place in every case, which is why the pointer is used without a test.
    if (tMakePairOk().isBeginLoad) {
        m_tTimerBar->setSide(seatOf(answerer()) == 1);
        answerStart();
    }
    TCommon_UI_Click::getInstance().createUIClick();
    m_scope.schedule(child("systemTimerLabel"), this, &TSceneQuestion::scheduleTime, 1.0);
    // Fills in the clock now instead of leaving it to the one-second schedule.
    updateSystemTime();
    // Sent after the registrations and the local setup, so the replies find a screen that is ready
    // for them.
    sendInitProtocal();
    if (!isMyTurn()) moveShadowCover(true);
    TAudioManager::getInstance().playBGM(TAudioResource::bg_battle);
    setSoundState();
    if (isFighter() && TModuleSwitchs::getInstance().techOpen) {
        TUITeachPanel& teach = TUITeachPanel::getInstance();
        teach.createTeachPanel(this, kLuckyTutorial);
        teach.pauseFinger();
    }
}

// The scope is released first, so that no tick or reply works on data that is being cleared. The
// timer bar is stopped before its pointer is dropped, and m_Root is set to null after the clearing
// steps that come before it.
void TSceneQuestion::onExit(XoUIElement*) {
    // The schedules, the processor's registrations and the skill-button refresh.
    m_scope.release();
    // A check reply after this screen has gone must not switch screens for it.
    TProtocolProcessorSceneLoading::getInstance().clearMakePairCallBack(this);
    TSkillDataManage::getInstance().clear();
    buffs().clear();
    clearQuesData();
    if (m_tTimerBar) m_tTimerBar->timerStop();
    m_PopRewardPageSelectFocus.reset();
    TAICtrl::getInstance().clear();
    TAnswerMenu::getInstance().clear();
    m_Root = nullptr;
    m_tTimerBar.reset();
    m_tBattleTimer.reset();
    m_uAnswerAni.reset();
    m_faceLayer.reset();
    OnExitSTB();
    // Cleared here and not in init, since the value for the next match is set before that match
    // enters the screen.
    m_isBossStage = false;
}

// Puts back the state of one match. The object outlives the screen, so a field added for a match
// needs its reset here, or the last match's value shows up in the next one.
void TSceneQuestion::init() {
    m_iIdentity = E_IDENTITY_VIEW;
    m_bShowRightAnswer = false;
    m_bHasCorrectCard = false;
    m_bAnswerRight = false;
    m_iLastSelectIndex = 1;
    m_tAnswerRight.clear();
    m_bCanUseCard = false;
    m_bCardLocked = false;
    m_bGameOver = false;
    m_bGameOverReceived = false;
    m_bEndKnown = false;
    m_faceLayer.reset();
    m_iCurRage = 0;
    m_bCanUseSkill = false;
    m_bSwitchSide = false;
    m_uAnswerAni.reset();
    m_tBattleTimer.reset();
    m_tTimerBar.reset();
    m_item1PressTime.reset();
    m_item2PressTime.reset();
    m_item3PressTime.reset();
    // True stands for the coloured icon. updateSkillItem changes a picture when the state differs
    // from this one, so starting at true makes the first update grey the skills that can't be paid
    // for.
    tSkillItemState = {true, true, true};
    // No valid weather has this id, so the first comparison in updateRoundMoney finds a difference
    // and sets the weather.
    curWeatherId = -1;
    initSTB();
    // In the hegemony mode the details are kept from one match to the next; the other modes start
    // with an empty list.
    if (tMakePairOk().battleMode != TGlobal::BATTLE_MODE_HEGEMONY) tGameOverStateDetail().clear();
}

namespace {
using Row = TGlobal_Frame_Setting_STB::Row;
}  // namespace

// Starts the remote control on answer 1, with the answers as the first row of the focus table and
// the cards as the second. Both focus walks are reset as well, so no ring of an earlier match
// counts as focused.
void TSceneQuestion::initSTB() {
    if (m_Root) m_Root->setEnableKeypad(true);
    m_walk.reset();
    m_faceWalk.reset();
    auto& stb = focus();
    stb.focusRow(Row::Middle, "answer1", 1);
    stb.setFocusTable({{"answer1", "answer2", "answer3", "answer4"}, {"tool_1", "tool_2", "tool_3", "tool_4"}});
    // A refused card or a pick of the last match must not hold this one.
    m_answerBtnLock = false;
    m_changQuestionCard = false;
}

void TSceneQuestion::OnExitSTB() {
    focus().OnExitSTB();
    m_answerBtnLock = false;
}

// A seat in the battle goes before a place in the room. Someone with neither, or whose own id is
// unknown, stays a plain viewer.
void TSceneQuestion::initIdentity() {
    m_iIdentity = E_IDENTITY_VIEW;
    if (!me()) return;
    if (seatOf(*me()) >= 1) {
        m_iIdentity = E_IDENTITY_BATTLE;
        return;
    }
    const auto& room = TGlobal::getInstance().m_tCurRoom.playerId;
    for (int id : room)
        if (id == *me()) m_iIdentity = E_IDENTITY_VIEW_IN_ROOM;
}

// Fighters also ask for their properties and skills; the auto props and the start of answering are
// requested for viewers too. The start goes out last, after the requests that fill the screen.
void TSceneQuestion::sendInitProtocal() {
    const int battleId = tMakePairOk().battleId;
    processor().Send_BATTLE_GetAutoProps(myId(), battleId);
    if (isFighter()) {
        processor().Send_PLAYER_GetPlayerProp(myId());
        processor().Send_BATTLE_GetUsingSkillList(myId());
    }
    processor().Send_BATTLE_StartAnswer(battleId, myId());
}

void TSceneQuestion::initPlayerHead() {
    const TMakePairOk& pair = tMakePairOk();
    // The list of head icons sets the number of seats, so its entries can be read directly. Names
    // and levels may be shorter lists: a seat without them shows an empty name and " LV0".
    const int seats = pair.playerHeadIcon ? (int)pair.playerHeadIcon->size() : 0;
    for (int seat = 1; seat <= seats; ++seat) {
        if (XoUIElement* head = headIcon(seat))
            head->setFile("headIcon/head" + std::to_string((*pair.playerHeadIcon)[(size_t)(seat - 1)]) + ".png");
        std::string name = seatEntry(pair.playerName, seat).value_or("");
        std::string level = std::to_string(seatEntry(pair.playerLevel, seat).value_or(0));
        setText(m_Root, ("name" + std::to_string(seat)).c_str(), name + " LV" + level);
    }
}

void TSceneQuestion::initTimerBar() {
    m_tTimerBar = TQuesTimerBar::createWithSprite(child("timerBar"), TIMER_ITEM_TAG);
    // The fallback keeps m_tTimerBar non-null even when the layout has no usable "timerBar", so
    // turns are still timed and onTimeOut still comes.
    if (!m_tTimerBar) m_tTimerBar = TQuesTimerBar::create();
    m_tTimerBar->setSwitchDoneCallback(this, &TSceneQuestion::onSwitchDone);
    m_tTimerBar->setTimeOutCallback(this, &TSceneQuestion::onTimeOut);
    // The cover moves as the side switch begins, while the next turn is asked for when it is done,
    // in onSwitchDone.
    m_tTimerBar->setSwitchStartCallback([this] { moveShadowCover(false); });
}

void TSceneQuestion::initAnswerMenu() {
    const auto& answers = tMakePairOk().answer;
    TAnswerMenu& menu = TAnswerMenu::getInstance();
    menu.initAnswerMenu(child("answerContainer"), answers ? (int)answers->size() : 0);
    // No answer can be picked before answerStart enables the menu for the player whose turn it is.
    menu.setEnable(false, -1, false);
}

void TSceneQuestion::initUIByMode() {
    const TMakePairOk& pair = tMakePairOk();
    // The crazed and meet modes keep the background of the layout; their look changes with the
    // rounds through updateRoundMoney.
    if (pair.battleMode != TGlobal::BATTLE_MODE_CRAZED && pair.battleMode != TGlobal::BATTLE_MODE_MEET) {
        const char* bg = pair.battleMode == TGlobal::BATTLE_MODE_HEGEMONY ? "question_bg_zszb.png"
                         : m_isBossStage                                  ? "question_bg_createboss.png"
                                                                          : "question_bg_create.png";
        if (XoUIElement* forest = child("forest")) forest->setFile(std::string("ui/question/") + bg);
    }
    if (isSingleMode()) {
        if (XoUIElement* inf = child("singleBattleInf")) {
            inf->setVisible(true);
            setText(inf, "successDes", pair.gamePassCondition);
        }
        if (XoUIElement* bar = child("battleInfBar")) {
            bar->setVisible(true);
            if (XoUIElement* round = findChild(bar, "round")) round->setVisible(false);
            if (XoUIElement* num = findChild(bar, "num")) num->setVisible(true);
        }
    }
    if (!isFighter())
        if (XoUIElement* face = child("faceButton")) face->setVisible(false);
}

void TSceneQuestion::setChannel() { TGlobal::getInstance().changeChatChannel(Chat_Channel_Battle); }

void TSceneQuestion::scheduleTime(XoUIElement*, double) { updateSystemTime(); }

void TSceneQuestion::updateSystemTime() { setText(m_Root, "systemTimerLabel", TToolFunction::localTimeText()); }

// Leaves the current game data at two zeros, one for each seat. In the next-question data the game
// data and the game-over flag become absent, which is different from zero and false: afterwards
// they count as not received. The counts of right answers go to 0 but keep their seats; init
// removes the entries.
void TSceneQuestion::clearQuesData() {
    tQuesData().tGameData = std::vector<int>{0, 0};
    tNextQuesData() = TQuesData{};
    tNextQuesData().tGameData.reset();
    tNextQuesData().bIsGameOver.reset();
    for (auto& [seat, count] : m_tAnswerRight) count = 0;
}

void TSceneQuestion::frameTick(XoUIElement*, double) { update(); }

// Timers run first and the end check last, so a time-out raised in this tick can already open the
// settlement in the same tick if the result is there.
void TSceneQuestion::update() {
    if (m_tTimerBar) {
        auto keep = m_tTimerBar;  // a time-out may end the turn from inside
        keep->update();
    }
    if (m_tBattleTimer) m_tBattleTimer->update();
    buffs().updateTimer();
    updateGameOver();
}

// ---- decisions ----

bool TSceneQuestion::isMyTurn() const {
    // An unknown answerer or an unknown own id counts as not being on turn, so two missing ids
    // don't match each other.
    auto a = tQuesData().iCurAnswerPlayerId;
    return a && me() && *a == *me();
}

bool TSceneQuestion::isAI() const {
    auto a = tQuesData().iCurAnswerPlayerId;
    if (!a) return false;
    return seatEntry(tMakePairOk().playerIsAI, seatOf(*a)).value_or(false);
}

// The AI's turn is played by a client whose own player has a seat in the battle; viewers just
// watch it.
bool TSceneQuestion::needControlAI() const { return isAI() && me() && seatOf(*me()) >= 1; }

bool TSceneQuestion::nextAnswerPlayerIsAI() const {
    auto a = tNextQuesData().iCurAnswerPlayerId;
    if (!a) return false;
    return seatEntry(tMakePairOk().playerIsAI, seatOf(*a)).value_or(false);
}

// While the answerer has the QUES_SKILL_HUNMI buff no answer can be chosen. A player's pick gets a
// tip, an AI's pick is put off in aiSelectdItem.
bool TSceneQuestion::canSelectAnswerItem() const { return !buffs().isBuffActive(answerer(), QUES_SKILL_HUNMI); }

bool TSceneQuestion::isSingleMode() const {
    // A one-against-one match in the package mode doesn't count as single, so it has no stage
    // timer or progress text, and skills and the fourth card stay usable.
    return tMakePairOk().battleMode == TGlobal::BATTLE_MODE_PACKAGE && tMakePairOk().gameMode != GAME_1V1;
}

// ---- the turn ----

void TSceneQuestion::answerStart() {
    // The flag goes up at the end of a turn as well as at the end of a match. Left up, it would
    // let a result that arrives during this question open the settlement at once.
    m_bGameOver = false;
    // Without a new question text the current data stays, which is the case when the first
    // question is already in it. Everything below reads the current data, so this has to come
    // first.
    if (tNextQuesData().sQuestion) updateQuesData(tQuesData(), tNextQuesData());
    TAnswerMenu& menu = TAnswerMenu::getInstance();
    menu.resetFlip();
    setText(m_Root, "questionLabel", tQuesData().sQuestion.value_or(""));
    menu.updateAnswerLabel();
    menu.setEnable(isMyTurn(), -1, false);
    resetTurnFocus(isAI() && !isMyTurn());
    const int seats = tMakePairOk().playerId ? (int)tMakePairOk().playerId->size() : 0;
    // The answerer's head grows to 1.2 and the others go back to 1.0. The heads are compared by
    // player id, so a change of turn needs no record of who was enlarged before.
    for (int seat = 1; seat <= seats; ++seat)
        if (XoUIElement* head = headIcon(seat))
            head->runUIAction(XoUIActionScaleTo::create(
                0.2, seatEntry(tMakePairOk().playerId, seat) == tQuesData().iCurAnswerPlayerId ? 1.2 : 1.0));
    // Set by afterSelectItem when the turn passes to the other side; a player who answers twice in
    // a row does not convert skills again. It runs before the time is worked out, so a buff that
    // starts here already shortens this turn.
    if (m_bSwitchSide) {
        TSkillDataManage::getInstance().convertToBuff();
        buffs().showBuffEffect(answerer());
        m_bSwitchSide = false;
    }
    // The timer takes the answer time multiplied by 100. An answer time of 15 gives 1500; a
    // QUES_SKILL_KUANGZAO buff with data 30 leaves 70 percent, so 1050. An answerer without a seat
    // entry gets 0.
    double time = seatEntry(tMakePairOk().playerAnswerTime, seatOf(answerer())).value_or(0) * 100.0;
    if (auto mania = buffs().isBuffActive(answerer(), QUES_SKILL_KUANGZAO))
        time = std::floor(time * (100 - mania->data) / 100);
    if (m_tTimerBar) {
        m_tTimerBar->setInitTime(time);
        m_tTimerBar->timerStart();
    }
    // Cards and skills open together for the player on turn and close together at a pick or a
    // time-out.
    m_bCanUseCard = m_bCanUseSkill = isMyTurn();
    updateRoundMoney();
    updateSingleBattleInf();
    // Comes after setInitTime, because the AI plans its actions within the bar's initial time.
    aiLogic();
    showTurnAni();
    if (TModuleSwitchs::getInstance().techOpen) {
        if (isMyTurn())
            TUITeachPanel::getInstance().resumeFinger();
        else
            TUITeachPanel::getInstance().pauseFinger();
    }
}

void TSceneQuestion::startNewTimer() {
    // Once the end is known no further turn is asked for, even if a delayed step or a side switch
    // still finishes afterwards.
    if (!isFighter() || m_bEndKnown) return;
    auto next = tNextQuesData().iCurAnswerPlayerId;
    // Between two human fighters the one who answers next sends the request, so it goes out once.
    // When an AI is next it can't ask for itself, and a fighter's client asks for it.
    if (!(next && me() && *next == *me()) && !nextAnswerPlayerIsAI()) return;
    // Names the current answerer, whose turn has just ended, and not the one who comes next.
    processor().Send_BATTLE_StartNewTimer(tMakePairOk().battleId, answerer());
}

void TSceneQuestion::onSwitchDone() { startNewTimer(); }

void TSceneQuestion::onTimeOut() {
    TAnswerMenu::getInstance().setEnable(false, -1, false);
    // Without this the next turn would keep the focus on the change card instead of going back to
    // answer 1.
    m_changQuestionCard = false;
    m_bCanUseCard = m_bCanUseSkill = false;
    // Marks the turn as finished, so that a result already received, or still to come, can be
    // shown. If the match goes on, answerStart lowers the flag again.
    m_bGameOver = true;
    if (ifSendProOnselectedItem() && !m_bEndKnown)
        processor().Send_BATTLE_TimeOut(tMakePairOk().battleId, answerer(), tQuesData().iQuestionId.value_or(0));
}

void TSceneQuestion::onSelectItem(XoUIElement* element, int target) {
    // A touch passes the pressed element, whose tag is the answer number; the remote control
    // passes null and the number in target. Both count from 1.
    const int index = element ? element->getTag() : target;
    if (!canSelectAnswerItem()) {
        TMsgManager::getInstance().showATip(TClientText::Msg_BeiHunMi);
        return;
    }
    onSelectItemHandle(index, true);
}

// Handles picks by the player and by the AI alike; bSelectByPlayer tells them apart. iIndex counts
// from 1, while the question data and the messages count from 0.
void TSceneQuestion::onSelectItemHandle(int iIndex, bool bSelectByPlayer) {
    // The right index of the data counts from 0: a value of 2 means the third answer, so iIndex 3
    // is right.
    const bool right = iIndex == tQuesData().iRightIndex.value_or(0) + 1;
    m_bAnswerRight = right;
    m_iLastSelectIndex = iIndex;
    TAudioManager::getInstance().playEffectManSound(right ? TAudioResource::se_ques_right
                                                          : TAudioResource::se_ques_wrong);
    // Called while m_bHasCorrectCard still has its old value, so the menu can tell a wrong pick
    // covered by the card from a final one.
    TAnswerMenu::getInstance().onSelectItemMenu(iIndex, bSelectByPlayer, m_bHasCorrectCard);
    const int battleId = tMakePairOk().battleId;
    const int questionId = tQuesData().iQuestionId.value_or(0);
    // A wrong pick by the player with this card spends the card and sends it in place of the
    // answer. It returns before the timer is stopped, so the turn goes on and the clock keeps
    // running. The flag is lowered at once, so a second wrong pick counts as the answer.
    if (!right && m_bHasCorrectCard && bSelectByPlayer) {
        m_bHasCorrectCard = false;
        processor().Send_BATTLE_UseCorrectCard(battleId, answerer(), questionId, iIndex - 1);
        return;
    }
    if (m_tTimerBar) m_tTimerBar->timerStop();
    m_bCanUseCard = m_bCanUseSkill = false;
    if (!right && m_bShowRightAnswer) TAnswerMenu::getInstance().showRightAnswer();
    if (ifSendProOnselectedItem()) {
        if (!m_bEndKnown) processor().Send_BATTLE_SubmitAnswer(battleId, answerer(), questionId, iIndex - 1);
    } else {
        // A client that doesn't send the pick goes on by itself, with the game-over flag that came
        // with the question.
        afterSelectItem(tQuesData().bIsGameOver.value_or(false), right);
    }
}

// Chooses what follows an answer: the end of the match, another question for the same player, or a
// switch of sides.
void TSceneQuestion::afterSelectItem(bool isGameOver, bool isRight) {
    buffs().updateCounter(answerer(), EVENT_NEXT_QUESTION, 1);
    if (isGameOver) {
        // Blocks further turn, answer and time-out messages from now on, while m_bGameOver follows
        // after kGameOverDelay. The gap leaves the answer animation on view before the settlement
        // can open.
        m_bEndKnown = true;
        stopBattleTimer();
        if (m_Root) m_Root->runUIAction(matchDelayThen(kGameOverDelay, globalAfterSelectItem));
    } else if (tNextQuesData().iCurAnswerPlayerId == tQuesData().iCurAnswerPlayerId) {
        // The same player goes on, so the bar has no side to switch and onSwitchDone won't come; a
        // delay asks for the next turn instead.
        if (m_Root) m_Root->runUIAction(matchDelayThen(kNextTimerDelay, globalDelayStartNewTimer));
    } else {
        // The next turn is requested from onSwitchDone once the bar has changed sides. The AI's
        // remaining actions are dropped, as they belong to the turn that has ended.
        if (m_tTimerBar) m_tTimerBar->switchSide();
        TAICtrl::getInstance().clear();
        m_bSwitchSide = true;
    }
    showAnswerAni(isRight);
    if (isRight) {
        const int seat = seatOf(answerer());
        // A seat without an entry starts at 0, so its first right answer gives 1. Applause comes
        // at the counts 3, 6, 9 and so on; a wrong answer in between doesn't set the count back.
        const int count = ++m_tAnswerRight[seat];
        if (count > 0 && count % 3 == 0)
            TAudioManager::getInstance().playEffectManSound(
                "applause" + std::to_string(XoRandom::getInstance().next(0, 8)) + ".mp3");
    }
}

void TSceneQuestion::aiSelectdItem() {
    if (auto coma = buffs().isBuffActive(answerer(), QUES_SKILL_HUNMI)) {
        // The AI can't pick while the buff lasts, so the pick is put off until just after it: a
        // counter of 2.4 gives a delay of 3 seconds, and a counter of exactly 2 gives 3 as well.
        if (m_Root) m_Root->runUIAction(matchDelayThen(std::floor(coma->counter) + 1, globalAiSelectItem));
        return;
    }
    // The NPC's choice counts from 0, hence the 1 added. Passing false keeps the AI from spending
    // the player's correct card.
    onSelectItemHandle(tQuesData().iNPCSelectIndex.value_or(0) + 1, false);
}

void TSceneQuestion::aiLogic() {
    if (!needControlAI()) return;
    TAICtrl::getInstance().createAISequence(&tQuesData(), m_tTimerBar ? m_tTimerBar->iInitTime : 0);
    TAICtrl::getInstance().doAction();
}

// Slides the cover by 120 points, up or down depending on whose turn it is; bInit reverses the
// direction. With bInit on another player's turn, d goes from -1 to 1, so the cover starts at
// kShadowLow and moves by +120. Viewers have no moving cover.
void TSceneQuestion::moveShadowCover(bool bInit) {
    if (!isFighter()) return;
    XoUIElement* cover = child("shadowCover");
    if (!cover) return;
    cover->setVisible(true);
    double d = isMyTurn() ? 1 : -1;
    if (bInit) d = -d;
    cover->setPosition({cover->getPosition().x, d > 0 ? kShadowLow : kShadowHigh});
    cover->runUIAction(moveByPoints(cover, kShadowMoveSeconds, {0, 120 * d}));
}

void TSceneQuestion::setWeather(int id) {
    // An id outside 1 to 4 is ignored and the present weather stays. The check also guards the
    // table access below, where id 1 reads entry 0.
    if (id < 1 || id > 4) return;
    curWeatherId = id;
    XoUIElement* main = child("mainContainer");
    if (!main) return;
    // The old weather is found by its tag and removed first, so two of them don't lie over each
    // other.
    if (XoUIElement* old = main->getChildByTag(kWeatherTag)) old->removeFromParentAndCleanup(true);
    XoUIElementPtr weather = XoUISystem::getInstance().createElement(kWeathers[id - 1]);
    if (!weather) return;
    weather->setVisible(true);
    main->addChild(weather, kWeatherZ, kWeatherTag);
}

void TSceneQuestion::updateRoundMoney() {
    const TQuesData& q = tQuesData();
    setText(m_Root, "showMoney", std::to_string(q.iMoney.value_or(0)));
    setText(m_Root, "showRound", std::to_string(q.iRound.value_or(0)));
    setText(m_Root, "showCorrectRate", std::to_string(q.iRightPercentage.value_or(0)));
    const int mode = tMakePairOk().battleMode;
    if (mode != TGlobal::BATTLE_MODE_CRAZED && mode != TGlobal::BATTLE_MODE_MEET) return;
    // The weather moves on every five rounds and stops at the fourth: rounds 1 to 4 give 1, round
    // 5 gives 2, round 15 gives 4, and round 40 still gives 4.
    const int weather = std::min(q.iRound.value_or(0) / 5 + 1, 4);
    // Compared first, so the weather element isn't built anew in each round and its animation runs
    // on.
    if (weather != curWeatherId) setWeather(weather);
}

void TSceneQuestion::showTurnAni() {
    if (!isMyTurn()) return;
    XoUIElement* main = child("mainContainer");
    if (!main) return;
    auto banner = playingArmature("text_yourturn");
    banner->setAnchorPoint(0.5, 0.5);
    banner->setRelativePosition(0.5, 0.58);
    main->addChild(banner, QUES_ANI_Z);
    banner->runUIAction(removeAfter(kTurnBannerSeconds));
}

void TSceneQuestion::showAnswerAni(bool isRight) {
    // A quick second answer would otherwise show its effect on top of the last one. The pointer is
    // dropped too, so when there is no container it doesn't hold a removed element.
    if (m_uAnswerAni) m_uAnswerAni->removeFromParentAndCleanup(true);
    m_uAnswerAni.reset();
    XoUIElement* main = child("mainContainer");
    if (!main) return;
    m_uAnswerAni = XoUISystem::getInstance().createElement(isRight ? "answerEffectRight" : "answerEffectWrong");
    if (m_uAnswerAni) main->addChild(m_uAnswerAni, QUES_ANI_Z);
}

void TSceneQuestion::initAutoTools(bool autoShow, bool autoCorrect) {
    m_bShowRightAnswer = autoShow;
    m_bHasCorrectCard = autoCorrect;
}

void TSceneQuestion::showFaceAni(int faceId, int seat) {
    if (XoUIElement* head = headIcon(seat)) showFaceAniOn(head, faceId);
}

// ---- the stage timer, the end of the match, leaving and playing again ----

void TSceneQuestion::initBattleTimer() {
    auto timer = TQuesBattleTimer::create();
    if (XoUIElement* label = findChild(child("singleBattleInf"), "battleTime")) timer->setLabel(label->getSharedPtr());
    timer->setTimeOutCallback(this, &TSceneQuestion::battleTimeOut);
    // Scaled by 100 like the answer time: a game time of 90 becomes 9000.
    timer->setInitTime(tMakePairOk().gameTime * 100.0);
    timer->timerStart();
    timer->updateTimer();
    m_tBattleTimer = std::move(timer);
}

// Ends the stage when its time is used up. The message has to go out before m_bEndKnown is raised,
// since that flag blocks it; with the flag already up, the end was known and nothing is sent.
void TSceneQuestion::battleTimeOut() {
    if (m_tTimerBar) m_tTimerBar->timerStop();
    TMsgManager::getInstance().showATip(TClientText::Msg_BattleTimeOut);
    if (!m_bEndKnown) processor().Send_BATTLE_BattleTimeOut(tMakePairOk().battleId, myId());
    m_bEndKnown = true;
    m_bGameOver = true;
}

void TSceneQuestion::stopBattleTimer() {
    if (m_tBattleTimer) m_tBattleTimer->timerStop();
}

void TSceneQuestion::updateSingleBattleInf() {
    if (!isSingleMode()) return;
    const std::string g = std::to_string(seatEntry(tQuesData().tGameData, 1).value_or(0));
    const std::string goal = std::to_string(tMakePairOk().gameData);
    // Game mode 5 measures a percentage: a value of 60 with a goal of 80 shows as "60%/80%", in
    // other modes as "60/80".
    const bool percent = tMakePairOk().gameMode == 5;
    setText(child("singleBattleInf"), "battleProgress", percent ? g + "%/" + goal + "%" : g + "/" + goal);
}

void TSceneQuestion::updateGameOver() {
    // The finished turn and the received result can come in either order, and the settlement waits
    // for both. The received flag is lowered right away, so the following ticks don't open it a
    // second time.
    if (!m_bGameOver || !m_bGameOverReceived) return;
    m_bGameOverReceived = false;
    stopBattleTimer();
    // A match that ended mid-turn sends no time-out for its last question.
    if (m_tTimerBar) m_tTimerBar->timerStop();
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY) {
        // This mode has no settlement panel here and goes back to the room. The loser's id is
        // stored globally before the switch, as this screen's own state is cleared when it exits.
        TGlobal::getInstance().m_tFlags.iFallPlayerId = tGameOver().lostPlayerId.value_or(0);
        replaceScene("SceneRoom");
        return;
    }
    showRewardLayer();
}

void TSceneQuestion::showRewardLayer() {
    const int mode = tMakePairOk().battleMode;
    TLayerRewardPanel& panel = TLayerRewardPanel::getInstance();
    // Over the answer effects and an open detail layer.
    if (!panel.addTo(child("mainContainer"), DETAIL_Z + 1, mode, this, [this] { onAgain(); })) return;
    // The panel takes the keys; its leave key is this screen's confirmed leave.
    panel.takeKeysWith({[this] { sureToLeave(RET_CONFIRM); },
                        [this](const std::optional<std::string>& name) { m_PopRewardPageSelectFocus = name; }});
    // The button focused first depends on the mode: playing again in the crazed mode, leaving in
    // the package mode. In other modes the panel's own focus is left alone.
    if (mode == TGlobal::BATTLE_MODE_CRAZED) panel.focusButton("again");
    if (mode == TGlobal::BATTLE_MODE_PACKAGE) panel.focusButton("leave");
}

void TSceneQuestion::onLeave() {
    TAudioManager::getInstance().playEffectClickClose();
    const TMakePairOk& pair = tMakePairOk();
    // Decides which warning the box shows. The crazed mode warns of lost money in every case; the
    // hegemony mode does so when the own entry in the room has playerIsShow set. That list is read
    // with a bounds check, because it may be shorter than the list of ids.
    bool losesMoney = pair.battleMode == TGlobal::BATTLE_MODE_CRAZED;
    if (pair.battleMode == TGlobal::BATTLE_MODE_HEGEMONY) {
        const auto& room = TGlobal::getInstance().m_tCurRoom;
        for (size_t i = 0; i < room.playerId.size(); ++i)
            if (room.playerId[i] == myId()) losesMoney = i < room.playerIsShow.size() && room.playerIsShow[i];
    }
    TMsgManager::getInstance().showAlertWithYesAndNo(
        losesMoney ? TClientText::Msg_SureToLeaveLostMoney : TClientText::Msg_SureToLeave, this,
        [this](XoObject*, int code) { sureToLeave(code); });
}

void TSceneQuestion::sureToLeave(int iResult) {
    // Reached from the box and from the settlement panel's leave key; any answer but the
    // confirmation leaves the match running.
    if (iResult != RET_CONFIRM) return;
    if (m_tTimerBar) m_tTimerBar->timerStop();
    // In the hegemony mode leaving means quitting the room, in the others quitting the battle. The
    // screen itself isn't switched here.
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY)
        TProtocolProcessorSceneRooom::getInstance().Send_ROOM_QuitRoom(TGlobal::getInstance().m_tCurRoom.roomId, 0,
                                                                       false);
    else
        processor().Send_BATTLE_QuitBattle(tMakePairOk().battleId, myId());
}

// ---- the match processor's parts ----

void TSceneQuestion::rollTimerOver() {
    if (m_tTimerBar)
        m_tTimerBar->switchSide();
    else
        startNewTimer();  // no timer to roll over: the next turn is asked for at once
}

// Raises both end flags but not the one for the received result, so the settlement still waits for
// gameOverArrived.
void TSceneQuestion::lastTurnTimedOut() {
    stopBattleTimer();
    m_bEndKnown = true;
    m_bGameOver = true;
}

// With endsAtOnce the settlement opens at the next update. Otherwise it waits until a time-out or
// the delayed step after the last answer raises m_bGameOver.
void TSceneQuestion::gameOverArrived(bool endsAtOnce) {
    stopBattleTimer();
    m_bGameOverReceived = true;
    m_bEndKnown = true;
    if (endsAtOnce) m_bGameOver = true;
}

void TSceneQuestion::onAgain() {
    playAgain(this, m_menuId,
              [this](bool pass, const std::string& tip, int failType) { makePairCallBack(pass, tip, failType); });
}

void TSceneQuestion::makePairCallBack(bool bPass, const std::string& sTip, int iFailType) {
    if (bPass) {
        TSceneLoading& loading = TSceneLoading::getInstance();
        // The mode and the menu id are set before the switch, because the loading screen starts in
        // whatever mode it finds.
        loading.m_loadingMode = TSceneLoading::E_MODE_MATCH;
        TProtocolProcessorSceneLoading::getInstance().m_menuId = m_menuId;
        replaceScene(TSceneLoading::kLayoutName);
        return;
    }
    // A failed check offers a score reset for the one failure type and device named here; for
    // other failures this method shows nothing.
    if (iFailType == TProtocolProcessorSceneLoading::FAIL_SCORE && TDefaultServerData::getInstance().device == "iOS")
        TMsgManager::getInstance().showAlertWithYesAndNo(sTip, this,
                                                         [this](XoObject*, int code) { sureResetScore(code); });
}

void TSceneQuestion::sureResetScore(int iRet) {
    if (iRet != RET_CONFIRM) return;
    // The duel-mode processor's replies stay registered while this screen
    // shows, so the reset's reply ends its loading box here too.
    TProtocolProcessorSceneActivityMode& p = TProtocolProcessorSceneActivityMode::getInstance();
    m_scope.processor(p);
    p.Send_ROOM_ResetScore(m_menuId);
}

bool TSceneQuestion::RewardPagekeyOption(int key) {
    // The panel counts as open when one of its two button names is found on the screen. False
    // means the key was not used and the caller goes on with it; true ends the handling.
    if (!child("buttonSingle") && !child("button1v1")) return false;
    if (!isArrow(key) && key != KEY_OK && key != KEY_EXIT) return false;
    TLayerRewardPanel::getInstance().handleKey(key);
    return true;
}

// ---- cards ----

void TSceneQuestion::initTools() {
    // Off the screen the counts keep the container they have.
    if (XoUIElement* items = child("items")) TQuesTool::getInstance().setItemsContainer(items);
}

// Gives 0 when the card can be used, otherwise the number of the tip in onUseTool. 1 is off turn
// or a card still pending and has no tip; 2 is no card left, 3 a QUES_SKILL_FENGYIN buff, 4 and 5
// belong to slot 4. The first match decides, so a sealed player without cards is told about the
// missing cards.
int TSceneQuestion::canUseTool(XoUIElement* element, int target) const {
    const int slot = element ? element->getTag() : target;
    if (!m_bCanUseCard || m_bCardLocked) return 1;
    std::optional<int> count = seatEntry(TQuesTool::getInstance().tToolsNum, slot);
    if (!count || *count <= 0) return 2;
    if (buffs().isBuffActive(answerer(), QUES_SKILL_FENGYIN)) return 3;
    // The fourth card needs a skill list with at least one skill in it and isn't allowed in the
    // single mode.
    if (slot == 4) {
        const auto& skills = tSkillListInBattle().viSkillId;
        if (!skills || skills->empty()) return 4;
        if (isSingleMode()) return 5;
    }
    return 0;
}

void TSceneQuestion::onUseTool(XoUIElement* element, int target) {
    m_toolStatus = canUseTool(element, target);
    if (m_toolStatus != 0) {
        static constexpr const char* kTips[6] = {nullptr,
                                                 nullptr,
                                                 TClientText::Msg_NotEnoughTool,
                                                 TClientText::Msg_BeiFengYin,
                                                 TClientText::Msg_UseRageCard,
                                                 TClientText::Msg_UseRageCardInSigleMode};
        // The bounds skip the two null entries of the table and anything past its end.
        if (m_toolStatus > 1 && m_toolStatus < 6) TMsgManager::getInstance().showATip(kTips[m_toolStatus]);
        return;
    }
    const int slot = element ? element->getTag() : target;
    const TQuesTool& tools = TQuesTool::getInstance();
    // Stays set when this method returns, so a second press before the outcome is known sends no
    // second card.
    m_bCardLocked = true;
    const int kind = seatEntry(tools.tToolsType, slot).value_or(0);
    // These two kinds close the answers before the message goes out, so no pick can cross with the
    // card's effect. The change card stops the clock as well, as the question is about to be
    // replaced.
    if (kind == TQuesTool::CARD_LUCKY || kind == TQuesTool::CARD_CHANGE)
        TAnswerMenu::getInstance().setEnable(false, -1, false);
    if (kind == TQuesTool::CARD_CHANGE && m_tTimerBar) m_tTimerBar->timerStop();
    processor().Send_BATTLE_UseCard(tMakePairOk().battleId, myId(), tQuesData().iQuestionId.value_or(0),
                                    seatEntry(tools.tToolsId, slot).value_or(0));
}

// ---- faces, chat ----

void TSceneQuestion::onShowFaceLayer() {
    TAudioManager::getInstance().playEffectClickOk();
    XoUIElement* layer = m_faceLayer ? m_faceLayer.get() : child("faceLayer");
    if (!layer) return;
    // The buttons are built at the first opening and kept; m_faceLayer being set tells later
    // openings to skip this part. init and onExit reset it, so a new screen builds its own.
    if (!m_faceLayer) {
        m_faceLayer = layer->getSharedPtr();
        XoUIElement* first = findChild(layer, "faceTemplate");
        const XoPoint p0 = first ? first->getRelativePosition() : XoPoint{};
        for (int n = 1; n <= kFaceCount; ++n) {
            XoUIElementPtr made = XoUISystem::getInstance().createElement("faceTemplate");
            auto* button = XoUIElement::castTo<XoUIButton>(made.get());
            if (!button) continue;
            // n counts from 1 and the grid from 0, so the first face sits at the template's
            // position. Faces fill a row from left to right, and lower rows have a smaller y.
            const int row = (n - 1) / kFaceColumns, column = (n - 1) % kFaceColumns;
            // The tag is the face id that onSelectFace sends.
            button->setTag(n);
            button->setName("face" + std::to_string(n));  // each its own name, for the focus ring
            button->setRelativePosition(p0.x + column * kFaceColumnStep, p0.y - row * kFaceRowStep);
            const std::string picture = "ui/face/face" + std::to_string(n);
            if (XoUIElement* icon = findChild(button->getLook(XoUIButton::STATUS_NORMAL), "icon"))
                icon->setFile(picture + ".png");
            if (XoUIElement* icon = findChild(button->getLook(XoUIButton::STATUS_SELECTED), "icon"))
                icon->setFile(picture + "_sel.png");
            layer->addChild(made);
        }
    }
    if (XoUIElement* panel = layer->getParent()) {
        panel->setVisible(true);
        // Open, the picker takes every key; hidden, it lets them pass.
        m_faceWalk.reset();
        // Collected after the panel is made visible, and the ring starts on the first control
        // found.
        const std::vector<XoUIElement*> faces = TFocusWalk::controls(panel);
        if (!faces.empty()) m_faceWalk.focus(faces.front());
        TKeyOwners::open(panel, [this](int key) { return faceKey(key); });
    }
}

void TSceneQuestion::hideFaceLayer() {
    XoUIElement* panel = m_faceLayer ? m_faceLayer->getParent() : nullptr;
    if (!panel) return;
    panel->setVisible(false);
    TKeyOwners::close(panel);
    m_faceWalk.reset();
    // The ring back on the face button where the keys opened the picker.
    if (XoUIElement* button = m_walk.focused(m_Root)) m_walk.focus(button);
}

// Returns true for keys it has no use for too, so the screen below doesn't act on them while the
// picker is open.
bool TSceneQuestion::faceKey(int key) {
    XoUIElement* panel = m_faceLayer ? m_faceLayer->getParent() : nullptr;
    if (!panel) return false;
    if (key == KEY_EXIT) {
        hideFaceLayer();
        return true;
    }
    m_faceWalk.onKey(panel, key);
    return true;
}

void TSceneQuestion::onSelectFace(XoUIElement* element) {
    hideFaceLayer();
    if (!element) return;
    const TMakePairOk& pair = tMakePairOk();
    // Outside the hegemony mode there is no room to name, and the id is sent as 0.
    const int roomId = pair.battleMode == TGlobal::BATTLE_MODE_HEGEMONY ? TGlobal::getInstance().m_tCurRoom.roomId : 0;
    processor().Send_BATTLE_UsingFace(roomId, pair.battleId, myId(), element->getTag());
}

void TSceneQuestion::onChat() {
    TAudioManager::getInstance().playEffectClickOk();
    TSceneChatSystem::getInstance().showChatWindow();
}

void TSceneQuestion::onShowDetail() {
    TAudioManager::getInstance().playEffectClickOk();
    XoUIElementPtr detail = TLayerCountDetail::getInstance().createLayer();
    XoUIElement* main = child("mainContainer");
    if (detail && main) main->addChild(detail, DETAIL_Z);
}

// ---- remote control ----

void TSceneQuestion::setAnswerFocusLook(int index, bool focused) {
    TAnswerMenu& menu = TAnswerMenu::getInstance();
    if (XoUIElement* bar = menu.answerBar(index)) bar->setScale(focused ? kFocusedAnswerScale : 1);
    if (auto* b = XoUIElement::castTo<XoUIButton>(menu.answerItem(index)))
        b->setButtonStatus(focused ? XoUIButton::STATUS_SELECTED : XoUIButton::STATUS_NORMAL);
}

void TSceneQuestion::resetTurnFocus(bool answererIsRobot) {
    auto& stb = focus();
    // The arrows are locked by a pick made with the OK key; the player's own new turn frees them,
    // also when the early return below keeps the focus on the card.
    if (isMyTurn()) m_answerBtnLock = false;
    if (m_changQuestionCard) {
        // The focus stays on the change card for the new question, this once.
        m_changQuestionCard = false;
        return;
    }
    stb.removeCheckBox();
    m_walk.reset();
    // For a robot's turn the ring is gone and no answer is marked. The lock keeps its value, so
    // arrows locked by the last pick stay locked.
    if (answererIsRobot) return;
    m_answerBtnLock = false;
    // The old answer has to lose its enlarged look before focusRow sets a new index, or the bar
    // would stay enlarged with nothing left that points to it.
    if (stb.m_Save_Middle_Select_flag) setAnswerFocusLook(stb.m_SelectIndex.value_or(1), false);
    stb.focusRow(Row::Middle, "answer1", 1);
    setAnswerFocusLook(1, true);
}

void TSceneQuestion::onKey(int key) {
    // The keys are offered in order: the settlement panel, then leaving, then the arrows and OK.
    // An open panel therefore keeps the exit key from opening the leave box.
    if (RewardPagekeyOption(key)) return;
    if (key == KEY_EXIT) {
        onLeave();
        return;
    }
    if (isArrow(key)) {
        // On the answers and cards the arrows move only on the player's own turn.
        if (!m_walk.focused(m_Root) && (isAI() || !isMyTurn())) return;
        // m_walk holds a button outside the rows. While it is empty, the arrows move inside the
        // answers and cards; once it is set, or when the key leads out of the rows, the step goes
        // by the positions on the screen.
        if (!m_walk.focused(m_Root) && !leavesRows(key)) {
            if (key == KEY_LEFT || key == KEY_RIGHT)
                LeftRightKeyOption(key);
            else
                UpDownKeyOption(key);
            return;
        }
        stepAroundRows(key);
    } else if (key == KEY_OK) {
        SelectKeyOption();
    }
}

// The one way out of the rows by arrow is to the right from the third card; everywhere else the
// row functions stop at the edge.
bool TSceneQuestion::leavesRows(int key) const {
    const auto& stb = focus();
    return stb.m_Save_Bottom_Select_flag && key == KEY_RIGHT && stb.m_SelectIndex.value_or(1) >= 3;
}

// Steps from the present focus to the nearest control in the key's direction and turns the result
// back into a row focus when it is an answer or a card. Returns false, with the focus unchanged,
// when there is nothing in that direction.
bool TSceneQuestion::stepAroundRows(int key) {
    auto& stb = focus();
    // The answer bars 1 to 4, then the cards 1 to 3: the rows' own items.
    std::vector<XoUIElement*> items;
    for (int i = 1; i <= 4; ++i) items.push_back(TAnswerMenu::getInstance().answerBar(i));
    for (int i = 1; i <= 3; ++i) items.push_back(child(("tool_" + std::to_string(i)).c_str()));
    const std::vector<const XoUIElement*> areas(items.begin(), items.end());
    const int index = stb.m_SelectIndex.value_or(1);
    const bool onAnswer = !m_walk.focused(m_Root) && stb.m_Save_Middle_Select_flag;
    const bool onCard = !m_walk.focused(m_Root) && stb.m_Save_Bottom_Select_flag;
    const XoUIElement* from = m_walk.focused(m_Root);
    if (!from && onAnswer && index >= 1 && index <= 4) from = items[index - 1];
    // The four answers fill places 0 to 3, so card 1 is at place 4 and card 3 at place 6.
    if (!from && onCard && index >= 1 && index <= 3) from = items[3 + index];
    // Off the player's turn the answers and cards are not stepped onto.
    const bool mine = !isAI() && isMyTurn();
    std::vector<XoUIElement*> own;
    if (mine) own = items;
    const std::vector<XoUIElement*> all = TFocusWalk::controlsAround(m_Root, areas, own);
    // With no starting point, the first control found is taken whichever arrow was pressed.
    XoUIElement* to = from ? TFocusWalk::next(all, from, key) : all.empty() ? nullptr : all.front();
    if (!to) return false;
    if (onAnswer) setAnswerFocusLook(index, false);
    const auto item = std::find(items.begin(), items.end(), to);
    if (item == items.end()) {
        // Another button: the ring on it, no row.
        stb.clearFocus();
        m_walk.focus(to);
        return true;
    }
    m_walk.reset();
    stb.removeCheckBox();
    const int n = (int)(item - items.begin());
    // Places 0 to 3 are the answers 1 to 4. Place 5, for example, is card 2, since 5 - 3 gives 2.
    if (n < 4) {
        stb.focusRow(Row::Middle, "answer" + std::to_string(n + 1), n + 1);
        setAnswerFocusLook(n + 1, true);
    } else {
        const std::string card = "tool_" + std::to_string(n - 3);
        stb.focusRow(Row::Bottom, card, n - 3);
        stb.focusElement(this, card, 1, FOUCE_TYPE7);
    }
    return true;
}

void TSceneQuestion::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    const int key = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam);
    // Zero stands for a desktop key that has no counterpart on the remote control.
    if (!key) return;
    // The open settlement panel takes every key, before any box.
    if (RewardPagekeyOption(key)) return;
    if (isOpen(m_Root, "MsgBoxConfirmCancel")) {
        // A confirms and S cancels whichever button is focused; the arrows do nothing.
        if (isArrow(key)) return;
        // OK presses the focused button of the box, so the confirm button is focused first to make
        // it the one pressed.
        if (key == KEY_OK) focus().focusBoxButton("btnConfirm");
        boxTakesKey(key);
        return;
    }
    if (isOpen(m_Root, "MsgBoxConfirm")) {
        if (key == KEY_OK) boxTakesKey(key);
        return;
    }
    // After a pick by key the arrows rest until the next turn. This check lies behind those for
    // the panel and the boxes, so the lock doesn't reach them.
    if (isArrow(key) && m_answerBtnLock) return;
    onKey(key);
}

// Moves within the present row and stops at its ends without wrapping: right from answer 4 stays
// on 4, left from card 1 stays on 1. The keys reach cards 1 to 3.
void TSceneQuestion::LeftRightKeyOption(int key) {
    if (isAI() || !isMyTurn()) return;
    auto& stb = focus();
    const int index = stb.m_SelectIndex.value_or(1);
    if (stb.m_Save_Middle_Select_flag) {
        const int next = key == KEY_RIGHT ? std::min(index + 1, 4) : std::max(index - 1, 1);
        setAnswerFocusLook(index, false);
        stb.focusRow(Row::Middle, "answer" + std::to_string(next), next);
        setAnswerFocusLook(next, true);
    } else if (stb.m_Save_Bottom_Select_flag) {
        const int next = key == KEY_RIGHT ? std::min(index + 1, 3) : std::max(index - 1, 1);
        stb.focusRow(Row::Bottom, "tool_" + std::to_string(next), next);
        stb.focusElement(this, "tool_" + std::to_string(next), 1, FOUCE_TYPE7);
    }
}

void TSceneQuestion::UpDownKeyOption(int key) {
    if (isAI() || !isMyTurn()) return;
    auto& stb = focus();
    const int index = stb.m_SelectIndex.value_or(1);
    if (stb.m_Save_Middle_Select_flag) {
        // The answers stand two by two, 1 and 2 above 3 and 4. Down from the lower pair goes to
        // the first card, whichever column it came from.
        if (key == KEY_DOWN && index >= 3) {
            setAnswerFocusLook(index, false);
            stb.focusRow(Row::Bottom, "tool_1", 1);
            stb.focusElement(this, "tool_1", 1, FOUCE_TYPE7);
            return;
        }
        // Down from 1 gives 3 and up from 4 gives 2. Up from the upper pair leaves the index as it
        // is, and the focus doesn't move.
        const int next = key == KEY_DOWN ? index + 2 : index >= 3 ? index - 2 : index;
        if (next == index) return;
        setAnswerFocusLook(index, false);
        stb.focusRow(Row::Middle, "answer" + std::to_string(next), next);
        setAnswerFocusLook(next, true);
    } else if (stb.m_Save_Bottom_Select_flag && key == KEY_UP) {
        stb.focusRow(Row::Middle, "answer1", 1);
        stb.removeCheckBox();
        setAnswerFocusLook(1, true);
    }
}

// Guards each of the three cards separately against repeated presses by key; touch doesn't pass
// through here. Other slots are refused.
bool TSceneQuestion::cardPressAllowed(int slot) {
    std::optional<double>* times[3] = {&m_item1PressTime, &m_item2PressTime, &m_item3PressTime};
    if (slot < 1 || slot > 3) return false;
    std::optional<double>& last = *times[slot - 1];
    // Whole seconds are compared: presses at 10.9 and 11.1 count as one second apart. A refused
    // press doesn't store its time, so holding the key down doesn't extend the wait.
    const double now = std::floor(XoDirector::getInstance().now());
    if (last && now - *last <= kCardPressGuardSeconds) return false;
    last = now;
    return true;
}

void TSceneQuestion::SelectKeyOption() {
    if (XoUIElement* button = m_walk.focused(m_Root)) {
        // Another button of the screen: pressed as a touch presses it, on any turn.
        TFocusWalk::press(button);
        return;
    }
    if (isAI() || !isMyTurn()) return;
    auto& stb = focus();
    const int index = stb.m_SelectIndex.value_or(1);
    if (stb.m_Save_Middle_Select_flag) {
        // One pick by key in a turn; resetTurnFocus takes the lock off again for the next one.
        if (m_answerBtnLock) return;
        onSelectItem(nullptr, index);
        m_changQuestionCard = false;
        m_answerBtnLock = true;
    } else if (stb.m_Save_Bottom_Select_flag) {
        // Card 3 is the change card of the rows. The flag makes the next resetTurnFocus leave the
        // focus on it for the new question.
        m_changQuestionCard = index == 3;
        if (cardPressAllowed(index)) onUseTool(nullptr, index);
    }
}

// ---- cards, skills, rage, sound ----

void TSceneQuestion::showUseToolEffect(int kind, const std::optional<std::vector<int>>& removed, bool success) {
    XoUIElement* head = headIcon(seatOf(answerer()));
    if (head) {
        if (XoUIElementPtr glow = XoUISystem::getInstance().createElement("useToolEffectTemplate")) {
            head->addChild(glow);
            XoSize size = head->getContentSize();
            // Middle of the upper edge of the head, in points of the head itself, as the glow is
            // its child.
            glow->setPosition({size.width / 2, size.height});
            glow->runUIAction(removeAfter(1.4));
        }
    }
    XoUIElement* main = child("mainContainer");
    switch (kind) {
        case TQuesTool::CARD_LUCKY:
            if (main) {
                auto a = playingArmature(success ? "pk_miss2" : "pk_miss");
                a->setAnchorPoint(0.5, 0.5);
                a->setRelativePosition(0.5, 0.3625);
                main->addChild(a, QUES_ANI_Z);
                a->runUIAction(removeAfter(1.3));
            }
            break;
        case TQuesTool::CARD_BOMB:
            // Without a list of removed answers the loop runs over an empty one. The values count
            // from 0: v = 2 shows "useToolBombEffect2" and flips answer bar 3.
            for (int v : removed.value_or(std::vector<int>{})) {
                XoUIElementPtr bomb = XoUISystem::getInstance().createElement("useToolBombEffect" + std::to_string(v));
                if (!bomb || !main) continue;
                main->addChild(bomb, QUES_ANI_Z);
                if (auto* a = XoUIElement::castTo<XoArmature>(bomb.get())) a->playAnimationById(0);
                bomb->runUIAction(removeAfter(1.8));
                // Held weakly, because the bar may be gone when the step runs a second later; the
                // flip is then skipped.
                std::weak_ptr<XoUIElement> bar;
                if (XoUIElement* b = TAnswerMenu::getInstance().answerBar(v + 1)) bar = b->getSharedPtr();
                // Runs on the bomb element, so its delay has to stay below the 1.8 seconds after
                // which the bomb is removed.
                bomb->runUIAction(matchDelayThen(1.0, [bar] {
                    if (auto b = bar.lock()) globalFlipDone(b.get());
                }));
            }
            break;
        case TQuesTool::CARD_CORRECT:
            if (XoUIElement* answers = child("answerContainer"); answers && success) {
                auto a = playingArmature("pk_correct");
                a->setAnchorPoint(0.5, 0.36);
                answers->addChild(a);
                XoSize size = answers->getContentSize();
                a->setPosition({size.width / 2, size.height / 2});
                a->runUIAction(removeAfter(1.7));
            }
            break;
        case TQuesTool::CARD_RAGE:
            if (XoUIElement* player = child("player"); player && head && head->getParent()) {
                auto a = playingArmature("pk_anger");
                a->setAnchorPoint(0.5, 0.36);
                player->addChild(a);
                // The armature is placed beside the head's parent inside "player", so it takes the
                // parent's position and not that of the head, which is relative to that parent.
                a->setPosition(head->getParent()->getPosition());
                a->runUIAction(removeAfter(1.7));
            }
            break;
        default: break;  // the change card shows the glow only
    }
}

void TSceneQuestion::setRage(int rage) {
    m_iCurRage = rage;
    if (XoUIElement* skills = child("skills")) {
        if (auto* bar = findChild<XoUIProgress>(skills, "progressRage")) bar->setPercentage(rage);
        setText(skills, "rageNum", std::to_string(rage) + "/100");
    }
    // Runs even when the rage bar isn't on the screen, as the new rage may change which skills can
    // be paid for.
    updateSkillItem();
}

void TSceneQuestion::updateSkillItem() {
    XoUIElement* skills = child("skills");
    if (!skills) return;
    const TSkillListInBattle& list = tSkillListInBattle();
    for (int i = 1; i <= 3; ++i) {
        auto* button = XoUIElement::castTo<XoUIButton>(skills->getChildByTag(i));
        std::optional<int> anger = seatEntry(list.viUseAnger, i);
        if (!button || !anger) continue;
        // The buff discount lowers the price: a skill of 60 with a discount of 20 costs 40, so a
        // rage of 45 is enough.
        const int cost = *anger - buffs().getUseSkillRageDiscount(myId());
        const bool usable = m_iCurRage >= cost;
        // The picture is loaded again just when the state flips; the price text is refreshed in
        // every pass, since a discount can change it while the skill stays out of reach.
        const bool changed = usable != tSkillItemState[(size_t)(i - 1)];
        tSkillItemState[(size_t)(i - 1)] = usable;
        const std::string icon = seatEntry(list.vsSkillIcon, i).value_or("");
        for (int status : {XoUIButton::STATUS_NORMAL, XoUIButton::STATUS_SELECTED}) {
            XoUIElement* look = button->getLook(status);
            if (!look) continue;
            if (XoUIElement* rage = findChild(look, "rage")) {
                setMatchLabelText(rage, std::to_string(cost) + TClientText::Msg_QuesRage);
                // The price is shown while the rage is too low and hidden once the skill can be
                // used.
                rage->setVisible(!usable);
            }
            if (changed)
                if (XoUIElement* picture = findChild(look, "icon")) picture->setFile(usable ? icon : greyIcon(icon));
        }
    }
}

// Gives 0 when the skill can be used. 1 is off turn or no skill in that place, 2 too little rage
// after the discount, 3 a QUES_SKILL_CHENMO buff and 4 the single mode. The first match decides
// which tip onUseSkill shows.
int TSceneQuestion::canUseSkill(XoUIElement* button) const {
    const int t = button ? button->getTag() : 0;
    std::optional<int> anger = seatEntry(tSkillListInBattle().viUseAnger, t);
    if (!m_bCanUseSkill || !anger) return 1;
    if (m_iCurRage < *anger - buffs().getUseSkillRageDiscount(answerer())) return 2;
    if (buffs().isBuffActive(answerer(), QUES_SKILL_CHENMO)) return 3;
    if (isSingleMode()) return 4;
    return 0;
}

void TSceneQuestion::onUseSkill(XoUIElement* button) {
    const int result = canUseSkill(button);
    if (result != 0) {
        // Off turn the button stays silent. On the player's own turn result 1 has no tip either.
        if (!isMyTurn()) return;
        const char* tip = result == 2   ? TClientText::Msg_NotEnoughRage
                          : result == 3 ? TClientText::Msg_BeiChenMo
                          : result == 4 ? TClientText::Msg_UseSkillInSigleMode
                                        : nullptr;
        if (tip) TMsgManager::getInstance().showATip(tip, false);
        return;
    }
    const int t = button->getTag();
    const TSkillListInBattle& list = tSkillListInBattle();
    const int caster = answerer();
    // Skills marked for oneself go to the caster; the others go to the player in the opposite
    // seat.
    int target = caster;
    if (!seatEntry(list.vbIsTagetMe, t).value_or(false))
        target = seatEntry(tMakePairOk().playerId, TMakePairOk::otherSeat(seatOf(caster))).value_or(0);
    processor().Send_BATTLE_UsingSkill(tMakePairOk().battleId, seatEntry(list.viSkillId, t).value_or(0), caster,
                                       target);
}

// Plays the caster's armature with its text, and on a hit the recoil of the target's head. The
// parts are timed to run together: the recoil begins at 0.78 seconds, while the armature is on
// view until 2.1.
void TSceneQuestion::showUseSkillEffect(int skillId, int playerId, int targetPlayerId) {
    const bool toSelf = playerId == targetPlayerId;
    const int userSeat = seatOf(playerId);
    const bool mirrored = userSeat == 2;
    XoUIElement* player = child("player");
    XoUIElement* head = headIcon(userSeat);
    if (player && head && head->getParent()) {
        XoPoint at = head->getParent()->getPosition();
        // An effect on oneself sits 130 points lower than one aimed at the opponent.
        if (toSelf) at.y -= 130;
        auto a = playingArmature(skillArmature(skillId, toSelf));
        a->setAnchorPoint(0.5, 0.5);
        // The armature is drawn for a caster in seat 1; from seat 2 it is turned round to face the
        // other way.
        if (mirrored && !toSelf) a->setScaleX(-1);
        player->addChild(a);
        a->setPosition(at);
        a->runUIAction(removeAfter(2.1));
        if (const char* file = skillTextPicture(skillId)) {
            auto text = std::make_shared<XoUIImage>();
            text->setFile(std::string("ui/skill/") + file);
            text->setUseOriginSize(true);
            text->setAnchorPoint(0.5, 0.5);
            // Has to come before the action is built, because moveByPoints reads the size of the
            // text's parent and would give a move of 0 without one.
            player->addChild(text);
            text->setPosition({at.x, at.y + 20});
            text->setScale(0.1);
            text->setOpacity(0);
            // The text grows in for 0.3 seconds, holds for 0.9 and fades for 0.7 while rising 50
            // points, so it removes itself after 1.9 seconds, just before the armature goes.
            text->runUIAction(XoUIActionSequence::create({
                XoUIActionSpawn::create({XoUIActionScaleTo::create(0.3, 1), XoUIActionFadeIn::create(0.3)}),
                XoUIActionDelayTime::create(0.9),
                XoUIActionSpawn::create({XoUIActionFadeOut::create(0.7), moveByPoints(text.get(), 0.7, {0, 50})}),
                XoUIActionRemoveSelf::create(),
            }));
        }
    }
    XoUIElement* target = headIcon(seatOf(targetPlayerId));
    // No recoil for a skill on oneself, nor while the target has the QUES_SKILL_SHENGDUN buff.
    if (target && !toSelf && !buffs().isBuffActive(targetPlayerId, QUES_SKILL_SHENGDUN)) {
        // The push goes away from the caster: +40 from seat 1, -40 from seat 2. The last step
        // moves the head back by the same amount and restores its colour, so it ends where it
        // began.
        const double dx = userSeat == 1 ? 40 : -40;
        target->runUIAction(XoUIActionSequence::create({
            XoUIActionDelayTime::create(0.78),
            XoUIActionSpawn::create({XoUIActionTintTo::create(0.01, {255, 0, 0}), moveByPoints(target, 0.05, {dx, 0})}),
            XoUIActionDelayTime::create(0.3),
            XoUIActionSpawn::create(
                {XoUIActionTintTo::create(0.3, {255, 255, 255}), moveByPoints(target, 0.3, {-dx, 0})}),
        }));
    }
}

void TSceneQuestion::onClickSoundSet(XoUIElement*) {
    TGlobal::getInstance().switchMute();
    // Reads the mute flag, so it has to follow the switch for the sign to show the new state.
    setSoundState();
    TAudioManager::getInstance().playEffectClickOk();
}

void TSceneQuestion::setSoundState() {
    if (XoUIElement* sign = child("imgSoundStatus")) sign->setVisible(TGlobal::getInstance().m_tSoundSet.m_bIsMute);
}

// ---- delayed steps ----

void globalAfterSelectItem() { TSceneQuestion::getInstance().m_bGameOver = true; }

void globalDelayStartNewTimer() { TSceneQuestion::getInstance().startNewTimer(); }

void removeMe(XoUIElement* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// Null means an id outside 0 to kFaceCount. An id in range without an animation in the pool still
// gives a sprite, but one with nothing to play.
std::shared_ptr<cwSngSprite> createFaceAni(int faceId) {
    if (faceId < 0 || faceId > TSceneQuestion::kFaceCount) return nullptr;
    cwSngAnimationPool& pool = cwSngAnimationPool::getInstance();
    pool.loadIWCO("face", "image/sng_animation/", {{"face", "face"}});
    auto sprite = cwSngSprite::create();
    const std::string name = "face" + std::to_string(faceId);
    if (pool.hasAnimation("face", name)) {
        sprite->addAnimation(0, "face", name, 0.2);
        sprite->setAnchorPoint(0.5, 0.5);
        sprite->setCurrentAnimation(0);
    }
    return sprite;
}

void showFaceAniDone(XoUIElement* sender) { removeMe(sender); }

void showFaceAniOn(XoUIElement* holder, int faceId) {
    if (!holder) return;
    std::shared_ptr<cwSngSprite> face = createFaceAni(faceId);
    if (!face) return;
    holder->addChild(face);
    XoSize size = holder->getContentSize();
    face->setPosition({size.width / 2, size.height - 50});
    face->play(1);
    face->setScale(0.2);
    // The frames last 0.2 seconds each, and the growing step covers the first of them, so the hold
    // covers the rest: 6 frames give 1.0 second. A sprite without frames would give -0.2, which is
    // raised to 0.
    const double hold = std::max<double>(0, (double)(face->getFrameCount(0) - 1) * 0.2);
    auto actions = XoUIActionSequence::create({
        XoUIActionScaleTo::create(0.2, 1),
        XoUIActionDelayTime::create(hold),
        XoUIActionScaleTo::create(0.2, 0.2),
    });
    // Named as text and found through the registration near the top; it takes the face off its
    // holder once it has shrunk again.
    actions->setFinishFunction("showFaceAniDone");
    face->runUIAction(actions);
}
