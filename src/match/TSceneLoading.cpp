/*
 * Runs the loading screen ahead of a match and hands over to the question scene. In E_MODE_VS the
 * pairing is already known and the entry goes straight to the VS intro; in the other mode random
 * faces follow one another until the pairing arrives and the opponent's face ends the loop. The
 * steps are chained by the finish functions of the animations, with m_iActionLoopEnd, m_bIs1V1 and
 * m_bEndStarted deciding the path. gameStarted begins the end animation, and the scene is replaced
 * after it unless m_bGameOver is set.
 */
#include "match/TSceneLoading.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TUIMatch.h"
#include "match/TLayerRewardPanel.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"

namespace {
TProtocolProcessorSceneLoading& processor() { return TProtocolProcessorSceneLoading::getInstance(); }

std::optional<int> ownId() { return TGlobal::getInstance().m_tPlayer.playerId; }
// Seats count from 1. Without a player id this gives -1, so a result above 0 also proves that
// *ownId() may be used.
int ownSeat() {
    auto id = ownId();
    return id ? tMakePairOk().getBattleIndexFromPlayerId(*id) : -1;
}
int randomFace() { return XoRandom::getInstance().next(TSceneLoading::kFaceFirst, TSceneLoading::kFaceLast); }
std::string face(std::optional<int> head) { return TToolFunction::getIcon(1, head).value_or(""); }

constexpr const char* kBackground = "QmImageBackground";

std::string moveTo(double seconds, double x, double y, const char* extra = "") {
    return "<Action Type=\"XoUIActionMoveTo\" Duration=\"" + std::to_string(seconds) + "\" Position=\"" +
           std::to_string(x) + "," + std::to_string(y) + "\" " + extra + "/>";
}
std::string scaleTo(double seconds, double scale) {
    return "<Action Type=\"XoUIActionScaleTo\" Duration=\"" + std::to_string(seconds) + "\" Scale=\"" +
           std::to_string(scale) + "\"/>";
}
// A letter of the VS intro: in 0.4 s to full size at its first place, a
// pause, then in 0.3 s to its second place.
std::string letter(double x1, double y1, double x2, double y2) {
    // Cuts the closing "/>" off an action and puts the easing attributes in its place; the text
    // must end in exactly these two characters.
    auto ease = [](const std::string& a) {
        return a.substr(0, a.size() - 2) + " RateType=\"EaseOut\" EaseRate=\"0.2\"/>";
    };
    // Drops the seven characters of "<Action" and puts "<ChildAction" there, which turns a whole
    // action into a step of a sequence or spawn.
    auto child = [](std::string a) { return "<ChildAction" + a.substr(7); };
    return "<Action Type=\"XoUIActionSequence\">"
           "<ChildAction Type=\"XoUIActionSpawn\">" +
           child(ease(scaleTo(0.4, 1))) + child(ease(moveTo(0.4, x1, y1))) +
           "</ChildAction><ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.2\"/>" +
           child(ease(moveTo(0.3, x2, y2))) + "</Action>";
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneLoading);

TSceneLoading::TSceneLoading() : TScreen("TSceneLoading") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
}

// ---- entry and exit ----

void TSceneLoading::onEnter(XoUIElement* root) {
    // Has to come before the mode branches, which set these values again: the VS branch sets both
    // the opponent's face and m_bIs1V1, and a pairing that is already there sets the face too.
    actionInit();
    m_Root = root;
    m_bEndStarted = false;
    m_scope.repliesTo(processor().m_screen, this);
    m_scope.schedule(root, this, &TSceneLoading::scheduleTime, 0.02);
    TAudioManager& audio = TAudioManager::getInstance();
    audio.playBGM(TAudioResource::bg_loading);
    const bool hasVoice = m_npcVoice && !m_npcVoice->empty();
    bool& boss = TSceneQuestion::getInstance().m_isBossStage;
    // Only a package match in the VS mode decides the boss flag here, by whether a voice was
    // given. In the other cases the flag keeps its value, and the voice is played only if both are
    // present.
    if (m_loadingMode == E_MODE_VS && tMakePairOk().battleMode == TGlobal::BATTLE_MODE_PACKAGE) boss = hasVoice;
    if (boss && hasVoice)
        audio.playEffectManSound(*m_npcVoice);
    else
        audio.playEffectManSound("vs" + std::to_string(XoRandom::getInstance().next(0, 4)) + ".mp3");

    if (m_loadingMode == E_MODE_VS) {
        m_scope.more(processor(), &TProtocolProcessorSceneLoading::regLoadingProtocal);
        initVS();
        // The face and m_bIs1V1 must be set before onEnter1V1, because enterAction reads both to
        // choose the picture of player2 and the step that follows the slide.
        onBeginLoading(seatEntry(tMakePairOk().playerHeadIcon, 2).value_or(0));
        m_bIs1V1 = true;
        onEnter1V1();
    } else {
        m_scope.more(processor(), &TProtocolProcessorSceneLoading::regMatchProtocal);
        initMatch();
        onEnterMakePair();
    }
    initTips();
}

void TSceneLoading::onExit(XoUIElement* root) {
    m_scope.release();
    // A check reply after this screen has gone must not switch screens for it.
    processor().clearMakePairCallBack(this);
    if (root == m_Root || !root) m_Root = nullptr;
    // The voice counts for one entry. Left in place, it would turn the next package match into a
    // boss stage in onEnter.
    m_npcVoice.reset();
    // Cleared for the next entry, since allActionEnd and enterQuestionNow refuse to go on while it
    // is set.
    processor().m_bGameOver = false;
}

void TSceneLoading::actionInit() {
    m_iActionLoopEnd = 0;
    m_iMakePairPlayerHead = 0;
    m_bIs1V1 = false;
}

void TSceneLoading::initTips() {
    auto* tips = getChildLabelTTFByName(m_Root, std::string("tips"));
    if (!tips) return;
    tips->setText(tMakePairOk().tips);
    tips->setVisible(TModuleSwitchs::getInstance().loadingTipsOpen);
}

// ---- sides and bars ----

void TSceneLoading::showSide(int side, const std::string& name, const std::string& level, std::optional<int> head) {
    if (auto* label = getChildLabelTTFByName(m_Root, "playerName" + std::to_string(side)))
        label->setText(name + "LV" + level);
    // Without a head the picture stays as it is. onMakePaireReceived relies on this, as the face
    // loop is still to reveal the opponent.
    if (!head) return;
    if (XoUIElement* figure = getChildElementByName(m_Root, "player" + std::to_string(side)))
        figure->setFile(face(head));
}

void TSceneLoading::setBar(int seat) {
    // Seats count from 1 and the lists from 0. Seats outside the range are ignored, and so is a
    // seat whose bar is not in the layout.
    if (seat < 1 || seat > seatCount()) return;
    auto* bar = XoUIElement::castTo<XoUIProgress>(getChildElementByName(m_Root, "progress" + std::to_string(seat)));
    if (bar) bar->setPercentage(m_tLoadingprocess[(size_t)seat - 1]);
}

void TSceneLoading::initVS() {
    const TMakePairOk& pair = tMakePairOk();
    m_tLoadingState.clear();
    m_tLoadingprocess.clear();
    // Without names both lists stay empty, and neither the sides are filled nor a report sent.
    if (!pair.playerName) return;
    const size_t n = pair.playerName->size();
    m_tLoadingState.assign(n, ST_WAITING);
    m_tLoadingprocess.assign(n, 0);
    // The screen has two sides, while the lists above hold an entry for every seat of the pairing.
    // The name can be dereferenced because seat stays within playerName.
    for (int seat = 1; seat <= (int)n && seat <= 2; ++seat) {
        showSide(seat, *seatEntry(pair.playerName, seat), std::to_string(seatEntry(pair.playerLevel, seat).value_or(0)),
                 seatEntry(pair.playerHeadIcon, seat).value_or(0));
        setBar(seat);
    }
    // Loading is reported only for a player who has a seat in this pairing. The finish report
    // follows after the fixed LOADING_DELAY, whatever the bars show by then.
    if (ownSeat() > 0) {
        processor().Send_BATTLE_StartLoading(pair.battleId, *ownId());
        later(LOADING_DELAY, &TSceneLoading::finishLoadingNow);
    }
    for (int seat = 1; seat <= (int)n; ++seat)
        if (seatEntry(pair.playerIsAI, seat).value_or(false)) {
            m_tLoadingState[(size_t)seat - 1] = ST_FINISH;
            m_tLoadingprocess[(size_t)seat - 1] = 100;
            setBar(seat);
        }
}

void TSceneLoading::finishLoadingNow() {
    if (auto id = ownId()) processor().Send_BATTLE_FinishLoading(tMakePairOk().battleId, *id);
}

void TSceneLoading::initMatch() {
    // The lists have to be filled before setBar reads them. Both seats start in ST_LOADING, so
    // scheduleTime moves the two bars while the opponent is still being looked for.
    m_tLoadingState.assign(2, ST_LOADING);
    m_tLoadingprocess.assign(2, 0);
    setBar(1);
    setBar(2);
    const TGlobal::Player& me = TGlobal::getInstance().m_tPlayer;
    showSide(1, me.playerName, std::to_string(me.playerLevel.value_or(0)), me.playerHeadIcon);
    showSide(2, "???", "?", 0);
}

void TSceneLoading::loadingStart(int playerId) {
    const int seat = tMakePairOk().getBattleIndexFromPlayerId(playerId);
    if (seat < 1 || seat > seatCount()) return;
    int& state = m_tLoadingState[(size_t)seat - 1];
    // Only a waiting seat starts. A start that arrives after the finish must not pull a full bar
    // back into loading.
    if (state == ST_WAITING) state = ST_LOADING;
}

void TSceneLoading::loadingFinish(int playerId) {
    const int seat = tMakePairOk().getBattleIndexFromPlayerId(playerId);
    if (seat < 1 || seat > seatCount()) return;
    m_tLoadingState[(size_t)seat - 1] = ST_FINISH;
    m_tLoadingprocess[(size_t)seat - 1] = 100;
    setBar(seat);
}

void TSceneLoading::scheduleTime(XoUIElement*, double) {
    const double step = m_loadingMode == E_MODE_VS ? LOADING_STEP_VS : LOADING_STEP_MATCH;
    for (int seat = 1; seat <= seatCount(); ++seat) {
        const size_t i = (size_t)seat - 1;
        if (m_tLoadingState[i] == ST_LOADING) {
            // Loading alone takes a bar to 90 at most; the rest is kept for ST_FINISH, which jumps
            // to 100. A seat still in ST_WAITING does not move.
            m_tLoadingprocess[i] = std::min(90.0, m_tLoadingprocess[i] + step);
            setBar(seat);
        } else if (m_tLoadingState[i] == ST_FINISH) {
            m_tLoadingprocess[i] = 100;
            setBar(seat);
        }
    }
}

// ---- pairing reveal ----

void TSceneLoading::onMakePaireReceived() {
    const TMakePairOk& pair = tMakePairOk();
    const int n = pair.playerId ? (int)pair.playerId->size() : 0;
    // initMatch made room for two seats. The lists only ever grow here, and they must do so before
    // the loop below writes to every seat of the pairing; with no player ids n is 0 and nothing is
    // written.
    if ((int)m_tLoadingState.size() < n) {
        m_tLoadingState.resize((size_t)n, ST_LOADING);
        m_tLoadingprocess.resize((size_t)n, 0);
    }
    for (int seat = 1; seat <= n; ++seat) {
        m_tLoadingState[(size_t)seat - 1] = ST_FINISH;
        m_tLoadingprocess[(size_t)seat - 1] = 100;
        setBar(seat);
    }
    const int mine = ownSeat();
    const int other = TMakePairOk::otherSeat(mine);
    const TGlobal::Player& me = TGlobal::getInstance().m_tPlayer;
    // The own player stands on side 1 whatever the seat in the pairing, and the opponent on side
    // 2. initVS differs: it fills the sides in seat order.
    showSide(1, me.playerName, std::to_string(me.playerLevel.value_or(0)), me.playerHeadIcon);
    showSide(2, seatEntry(pair.playerName, other).value_or(""),
             std::to_string(seatEntry(pair.playerLevel, other).value_or(0)), std::nullopt);
    // Only a player with a seat in the pairing ends the face loop and reports the loading as
    // finished.
    if (mine > 0) {
        onBeginLoading(seatEntry(pair.playerHeadIcon, other).value_or(0));
        processor().Send_BATTLE_FinishLoading(pair.battleId, *ownId());
    }
}

void TSceneLoading::onBeginLoading(int head) {
    m_iMakePairPlayerHead = head;
    m_iActionLoopEnd = 1;
}

// ---- animations ----

void TSceneLoading::run(const char* name, const std::string& xml, void (TSceneLoading::*finish)(), bool keep) {
    XoUIElement* e = getChildElementByName(m_Root, std::string(name));
    // A missing element, or text that gives no action, returns without calling finish. An element
    // that carries the next step must therefore be in the layout, or the chain stops here.
    if (!e) return;
    auto action = XoUISystem::getInstance().createUIActionFromXmlText(xml);
    if (!action) return;
    if (finish) action->setFinishFunction(this, finish);
    // With keep set, running actions are left alone. The face loop needs this: each new pass is
    // started from within the finish call of player3's own action.
    if (!keep) e->stopAllActions();
    e->runUIAction(action);
}

void TSceneLoading::later(double seconds, void (TSceneLoading::*step)()) {
    if (!m_Root) return;
    // The wait is an action of the root, so several waits can run side by side, and stopping the
    // actions of a single element does not cancel them.
    auto delay = XoUIActionDelayTime::create(seconds);
    delay->setFinishFunction(this, step);
    m_Root->runUIAction(delay);
}

void TSceneLoading::gameStarted() {
    // The match mode waits kEndDelayMatch first, which leaves time for the reveal of the opponent;
    // the VS mode ends at once.
    if (m_loadingMode == E_MODE_MATCH)
        delayEndLoading();
    else
        onEndLoading();
}

void TSceneLoading::onEnter1V1() { enterAction(); }

void TSceneLoading::onEnterMakePair() {
    enterAction();
    // The pairing may have arrived before this screen was entered. m_iActionLoopEnd is then set
    // while the sides are still sliding in, so the very first pass of the loop can show the
    // opponent.
    if (processor().m_bMakePairOk) onMakePaireReceived();
}

void TSceneLoading::enterAction() {
    // The background shrinks from 1.5 to 1 while the two player containers slide in from outside,
    // from -0.3 to 0.22 and from 1.3 to 0.78 of the width.
    if (XoUIElement* bg = getChildElementByName(m_Root, std::string(kBackground))) bg->setScale(1.5);
    run(kBackground, scaleTo(0.3, 1));
    if (XoUIElement* left = getChildElementByName(m_Root, std::string("QmContainerPlayer_1")))
        left->setRelativePosition(-0.3, 0.5);
    run("QmContainerPlayer_1", moveTo(0.3, 0.22, 0.5));
    if (XoUIElement* figure = getChildElementByName(m_Root, std::string("player2")))
        figure->setFile(face(m_bIs1V1 ? m_iMakePairPlayerHead : randomFace()));
    if (XoUIElement* right = getChildElementByName(m_Root, std::string("QmContainerPlayer_2")))
        right->setRelativePosition(1.3, 0.5);
    // Both slides take 0.3 s, but only the right one carries the next step, so that step runs
    // once. A known opponent skips the face loop.
    run("QmContainerPlayer_2", moveTo(0.3, 0.78, 0.5),
        m_bIs1V1 ? &TSceneLoading::loadingActions : &TSceneLoading::enterMakePairAction);
}

void TSceneLoading::enterMakePairAction() {
    if (auto* text = XoUIElement::castTo<XoArmature>(getChildElementByName(m_Root, std::string("QmArmatureText")))) {
        text->setVisible(true);
        text->playAnimationById(0);
    }
    makePairAction();
}

void TSceneLoading::makePairAction() {
    int head = randomFace();
    // 0 means keep looping, 1 that the opponent is known, 2 that the pass showing the opponent is
    // running. If the 1 arrives in the middle of a pass, that pass still ends with a random face,
    // and the next one takes the opponent's.
    if (m_iActionLoopEnd == 1) {
        head = m_iMakePairPlayerHead;
        m_iActionLoopEnd = 2;
    }
    if (XoUIElement* incoming = getChildElementByName(m_Root, std::string("player3"))) {
        incoming->setFile(face(head));
        incoming->setRotation(30);
        incoming->setScale(0.8);
    }
    // player3 turns and fades in while player2 turns and fades out. Each pass takes 0.2 s of
    // motion and 0.2 s of rest, and only player3 has a finish function, so swapPlayerImage runs
    // once per pass.
    run("player3",
        "<Action Type=\"XoUIActionSequence\"><ChildAction Type=\"XoUIActionSpawn\">"
        "<ChildAction Type=\"XoUIActionRotateTo\" Duration=\"0.2\" Rotation=\"0\"/>"
        "<ChildAction Type=\"XoUIActionFadeTo\" Duration=\"0.2\" Opacity=\"255\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.2\" Scale=\"1\"/></ChildAction>"
        "<ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.2\"/></Action>",
        &TSceneLoading::swapPlayerImage, true);
    run("player2",
        "<Action Type=\"XoUIActionSequence\"><ChildAction Type=\"XoUIActionSpawn\">"
        "<ChildAction Type=\"XoUIActionRotateTo\" Duration=\"0.2\" Rotation=\"-30\"/>"
        "<ChildAction Type=\"XoUIActionFadeTo\" Duration=\"0.2\" Opacity=\"0\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.2\" Scale=\"0.8\"/></ChildAction>"
        "<ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.2\"/></Action>",
        nullptr, true);
}

void TSceneLoading::swapPlayerImage() {
    XoUIElement* shown = getChildElementByName(m_Root, std::string("player2"));
    XoUIElement* incoming = getChildElementByName(m_Root, std::string("player3"));
    if (shown && incoming) {
        // player2 takes over the new picture in its upright, opaque pose and player3 is hidden
        // again, so every pass starts with the same roles and the change cannot be seen.
        shown->setFile(incoming->getFile());
        shown->setRotation(0);
        shown->setScale(1);
        shown->setOpacity(255);
        incoming->setOpacity(0);
    }
    // Only after the pass that showed the opponent does the loop give way to the VS intro.
    if (m_iActionLoopEnd == 2)
        loadingActions();
    else
        makePairAction();
}

// Both modes meet here: the VS mode right after the slide, the match mode after the last pass of
// the face loop. The letters wait for the line, whose finish function starts them.
void TSceneLoading::loadingActions() {
    if (XoUIElement* text = getChildElementByName(m_Root, std::string("QmArmatureText"))) text->setVisible(false);
    if (XoUIElement* name = getChildElementByName(m_Root, std::string("playerName2"))) name->setVisible(true);
    if (XoUIElement* line = getChildElementByName(m_Root, std::string("QmImageLine"))) line->setVisible(true);
    run("QmImageLine",
        "<Action Type=\"XoUIActionScaleTo\" Duration=\"0.2\" Scale=\"0.65\" RateType=\"EaseOut\" EaseRate=\"0.3\"/>",
        &TSceneLoading::loadingActionCallback);
    if (XoUIElement* white = getChildElementByName(m_Root, std::string("QmImageWhite"))) white->setVisible(true);
    run("QmImageWhite", "<Action Type=\"XoUIActionFadeTo\" Duration=\"0.2\" Opacity=\"0\"/>");
}

void TSceneLoading::loadingActionCallback() {
    for (const char* name : {"QmImageV", "QmImageS"})
        if (XoUIElement* e = getChildElementByName(m_Root, std::string(name))) e->setVisible(true);
    // Each letter takes 0.4 + 0.2 + 0.3 = 0.9 s.
    run("QmImageV", letter(0.439583, 0.298438, 0.535416, 0.562501));
    run("QmImageS", letter(0.616666, 0.707812, 0.509375, 0.440625));
    if (m_bEndStarted) return;  // the end zoom already holds the background
    // Two short jolts go with the letters: one in height at 0.4 s, when they reach their first
    // place, and one in width at 0.4 + 0.06 + 0.5 = 0.96 s, just after they reach their second.
    run(kBackground,
        "<Action Type=\"XoUIActionSequence\">"
        "<ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.4\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.03\" ScaleX=\"1\" ScaleY=\"1.05\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.03\" ScaleX=\"1\" ScaleY=\"1\"/>"
        "<ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.5\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.03\" ScaleX=\"1.05\" ScaleY=\"1\"/>"
        "<ChildAction Type=\"XoUIActionScaleTo\" Duration=\"0.03\" ScaleX=\"1\" ScaleY=\"1\"/></Action>");
}

void TSceneLoading::delayEndLoading() { later(kEndDelayMatch, &TSceneLoading::loadingEndAction); }

void TSceneLoading::onEndLoading() { loadingEndAction(); }

void TSceneLoading::loadingEndAction() {
    // The end runs once per entry. A second call, or one after the screen has gone, does nothing,
    // so the scene is not replaced twice.
    if (!m_Root || m_bEndStarted) return;
    m_bEndStarted = true;
    if (XoUIElement* white = getChildElementByName(m_Root, std::string("QmImageWhite"))) {
        white->setVisible(true);
        white->setOpacity(255);
    }
    run("QmImageWhite", "<Action Type=\"XoUIActionFadeTo\" Duration=\"0.2\" Opacity=\"0\"/>");
    // The white copies of the letters stay for 0.2 s, while the white flash above fades, and then
    // fade themselves within 0.5 s.
    for (const char* name : {"QmImageV_white", "QmImageS_white"}) {
        if (XoUIElement* e = getChildElementByName(m_Root, std::string(name))) e->setVisible(true);
        run(name,
            "<Action Type=\"XoUIActionSequence\"><ChildAction Type=\"XoUIActionDelayTime\" Duration=\"0.2\"/>"
            "<ChildAction Type=\"XoUIActionFadeTo\" Duration=\"0.5\" Opacity=\"0\"/></Action>");
    }
    run(kBackground, scaleTo(kEndAnimation, 1.8));
    // The end runs from the root, whatever later stops the background's zoom.
    later(kEndAnimation, &TSceneLoading::allActionEnd);
}

void TSceneLoading::allActionEnd() {
    // The game can be over while the end animation plays; the screen then stays instead of moving
    // on to the questions.
    if (processor().m_bGameOver) return;
    if (m_loadingMode == E_MODE_VS)
        enterQuestionNow();
    else
        enterQuestionLayer();
}

void TSceneLoading::enterQuestionLayer() {
    for (int seat = 1; seat <= seatCount(); ++seat) {
        m_tLoadingState[(size_t)seat - 1] = ST_FINISH;
        m_tLoadingprocess[(size_t)seat - 1] = 100;
        setBar(seat);
    }
    // Handed over in the match mode only; the VS path goes straight to enterQuestionNow and leaves
    // the question scene's m_menuId as it is.
    TSceneQuestion::getInstance().m_menuId = processor().m_menuId;
    later(kEnterQuestionDelay, &TSceneLoading::enterQuestionNow);
}

void TSceneLoading::enterQuestionNow() {
    // Tested again because enterQuestionLayer puts a further delay after the test in allActionEnd,
    // and the game may end in that time.
    if (processor().m_bGameOver) return;
    replaceScene("SceneQuestion");
}

// ---- game over while loading, and again ----

void TSceneLoading::showRewardLayer() {
    TLayerRewardPanel& panel = TLayerRewardPanel::getInstance();
    // The keys are handled only if the panel was really added. Its choice to play again comes back
    // through onAgain.
    if (panel.addTo(getChildElementByName(m_Root, std::string("mainContainer")), 0, tMakePairOk().battleMode, this,
                    [this] { onAgain(); }))
        panel.takeKeysWith({});  // its leave key is its own leave button's
}

void TSceneLoading::onAgain() {
    playAgain(this, processor().m_menuId,
              [this](bool isPass, const std::string& tips, int) { makePairCallBack(isPass, tips); });
}

// Starts another match for the caller given as owner. The check's outcome goes to onCheck, and the
// registration under owner is what lets a screen withdraw it, as onExit does with
// clearMakePairCallBack. Without a player id nothing happens.
void playAgain(XoObject* owner, int menuId, std::function<void(bool, const std::string&, int)> onCheck) {
    const TMakePairOk& pair = tMakePairOk();
    auto id = ownId();
    if (!id) return;
    // After a meet match the same opponent is asked again through a message box. This path returns
    // without a pairing request and never calls onCheck.
    if (pair.battleMode == TGlobal::BATTLE_MODE_MEET) {
        const int other = TMakePairOk::otherSeat(ownSeat());
        TUIMatch::getInstance().createMatchMessageBox(
            TUIMatch::TYPE_REQUESTER, seatEntry(pair.playerId, other).value_or(0),
            seatEntry(pair.playerName, other).value_or(""), seatEntry(pair.playerHeadIcon, other).value_or(0), 0, 0, 0,
            "", false, 0, "");
        return;
    }
    TProtocolProcessorSceneLoading& p = processor();
    // Registered before the request goes out, so that its reply finds a handler. Every battle mode
    // that gets this far asks for a BATTLE_MODE_CRAZED pairing.
    p.regMatchProtocal();
    p.Send_ROOM_MakePair(TGlobal::BATTLE_MODE_CRAZED, *id, menuId, 0);
    // onCheck is captured by copy, since the reply comes after this function has returned.
    p.registerMakePairCallBack([onCheck](XoObject*, bool isPass, const std::string& tips, int failType,
                                         int) { onCheck(isPass, tips, failType); },
                               owner);
}

void TSceneLoading::makePairCallBack(bool isPass, const std::string& tips) {
    // A refused request shows its tip and leaves the screen as it is.
    if (!isPass) {
        TMsgManager::getInstance().showATip(tips, false);
        return;
    }
    // Must be set before the scene is replaced: onEnter of the same layout reads the mode and then
    // starts the search with random faces, even if the last match was entered in the VS mode.
    m_loadingMode = E_MODE_MATCH;
    replaceScene(kLayoutName);
}
