// The match processor over the scripted server: its registrations and their
// lifetimes, every request it builds, and every reply and push it handles,
// with the records they fill and what they change on the match screen and
// its mechanics.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TAICtrl.h"
#include "match/TAnswerMenu.h"
#include "match/TMatchActions.h"
#include "match/TProtocolProcessorSceneQuestion.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTimerBar.h"
#include "match/TQuesTool.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillDataManage.h"
#include "match/tGameOver.h"
#include "net/TProtocolProcessorError.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUISystem.h"
#include "settings/TUITeachPanel.h"
#include "tests/match/MatchTestSupport.h"
#include "tests/match/MechanicsTestSupport.h"

using namespace matchtest;

namespace {
using Ints = std::optional<std::vector<int>>;
using Texts = std::optional<std::vector<std::string>>;
constexpr int B = TProtocol::MAIN_BATTLE;

TProtocolProcessorSceneQuestion& processor() { return TProtocolProcessorSceneQuestion::getInstance(); }
TSceneQuestion& scene() { return TSceneQuestion::getInstance(); }

// Wires the processor to the match screen and its mechanics without showing the screen. A test
// pushes records and then reads what they changed in the shared singletons. That state carries
// over from one step to the next, so tests with several cases call repair() or clearCalls()
// between them.
class MatchProcessor : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        if (HasFatalFailure()) return;
        TAudioManager::getInstance().Init(false, true);
        // Comes before the rest because initIdentity() below works out from the stored pairing
        // result who the player is: fighter, spectator or robot driver.
        pair(PairResult());
        processor().regQuestionProtocal();
        // The match screen's part, off screen: it names itself to the processor.
        processor().m_screen = &scene();
        // The elements the match mechanics reach, off screen.
        tree = XoUISystem::getInstance().createUIElementFromXmlText(mechtest::kMatchTree);
        // The lines below dereference the tree, so a layout that fails to parse has to end the
        // set-up here.
        ASSERT_TRUE(tree);
        // The mechanics are pointed at elements inside this tree, so the tree has to be built
        // before them and kept for the whole test.
        TAnswerMenu::getInstance().initAnswerMenu(tree->getChildElement("answerContainer"), 4);
        TQuesTool::getInstance().setItemsContainer(tree->getChildElement("items"));
        TSkillBuffControl::getInstance().initBuffIconContainer(tree.get());
        scene().initIdentity();
    }
    XoUIElementPtr tree;

    std::vector<std::string> menu() { return answerMenuLooks(); }
    // The counts on the card buttons 1 to 3.
    std::vector<std::string> counts() {
        // One text for each of the three buttons in order, whatever the card list holds. A slot
        // without a count reads "0". The casts are not checked, so the tree must contain tool_1 to
        // tool_3.
        std::vector<std::string> out;
        for (int i = 1; i <= 3; ++i) {
            auto* b = XoUIElement::castTo<XoUIButton>(tree->getChildElement("tool_" + std::to_string(i)));
            out.push_back(getMatchLabelText(b->getLook(XoUIButton::STATUS_NORMAL)->getChildElement("num")));
        }
        return out;
    }
    // One "doAction" per action of the robot's queue started since clearCalls.
    std::vector<std::string> robotSteps() {
        // Turns the queue's index into a list that can be compared: index 0 gives an empty list,
        // index 1 gives one "doAction". This works as a count because clearCalls() puts in a new
        // queue whose index starts at zero.
        return std::vector<std::string>((size_t)TAICtrl::getInstance().iActionIndex, "doAction");
    }
    // The pending skills: "kind caster target value".
    std::vector<std::string> pending() {
        // For example, skill 4 cast by player 1001 on player 2002 with effect value 20 reads "4
        // 1001 2002 20".
        std::vector<std::string> out;
        for (const auto& p : TSkillDataManage::getInstance().tSkillDataReceived)
            out.push_back(std::to_string(p.skillId) + " " + std::to_string(p.playerId) + " " +
                          std::to_string(p.targetPlayerId) + " " + std::to_string(p.data));
        return out;
    }

    // A message from the server as its record (the scripted server checks it against its shape), then handled.
    template <class R>
    void send(const R& record) {
        push(record);
    }
    void answer(const AnswerReply& r) { send(r.record()); }
    void timeOut(const TimeOutReply& r) { send(r.record()); }
    void card(const CardReply& r) { send(r.record()); }
    // Three parallel lists, one entry per card slot: the card's id, how many the player has, and
    // its kind. Tests pass lists of unequal length on purpose to reach the guards.
    void cardList(const std::vector<int>& ids, const std::vector<int>& nums, const std::vector<int>& kinds) {
        send(cardSlots(ids, nums, kinds));
    }
    // Unchanged, it is the rival casting a skill of type 1 on the player, covering the first and
    // the last answer. Tests override only the fields that their case turns on.
    struct Skill {
        int skillId = 1, playerId = kRival, targetPlayerId = kMe, rage = 55, effectValue = 20, skillType = 1;
        std::string skillIcon = "skill/1.png", skillNameIcon = "skill/n1.png";
        std::vector<int> coverAnswerIndex{0, 3};
    };
    void skill(const Skill& s) {
        send(TMessage::BATTLE_UsingSkillOk{.skillId = s.skillId,
                                           .playerId = s.playerId,
                                           .targetPlayerId = s.targetPlayerId,
                                           .rage = s.rage,
                                           .effectValue = s.effectValue,
                                           .skillType = s.skillType,
                                           .skillIcon = s.skillIcon,
                                           .skillNameIcon = s.skillNameIcon,
                                           .coverAnswerIndex = ints(s.coverAnswerIndex)});
    }
    // A new pairing result with the pairing receiver (another match).
    void repair(const PairResult& p) {
        // Only the pairing result and the screen's state are replaced; the match handlers stay
        // registered. The order matters, as clearCalls() recomputes the identity from the new
        // result.
        pair(p);
        clearCalls();
    }
    // Returns the screen and mechanics to a known start, so that whatever a test finds afterwards
    // came from the message it sent next. The game-over flags, the card slots and the active skill
    // states are not touched; a test that depends on them sets them itself or relies on them
    // staying.
    void clearCalls() {
        scene().initIdentity();
        scene().m_bSwitchSide = false;
        scene().m_iCurRage = 0;
        // The baseline for "no pick was replayed". Tests choose picks that end up with another
        // number.
        scene().m_iLastSelectIndex = 1;
        scene().m_tTimerBar->timerStop();
        // Called for its side effect: it empties the server's queue, so requests from an earlier
        // step are not counted in the next one.
        sentTimerRequests();
        // Leaves the four answers closed and unmarked, which the menu looks report as "off
        // normal".
        TAnswerMenu::getInstance().setEnable(false, -1, false);
        TAICtrl::getInstance().createAISequence(&tQuesData(), 6000);  // a queue not yet started
        TSkillDataManage::getInstance().clear();
        scene().m_tTimerBar->setState(TQuesTimerBar::E_NORMAL);
        // Comes last so that sounds made by the steps above are dropped from the recording as
        // well.
        voices();
    }
    // The timer requests that reached the server since the last look: the player ids they carry.
    std::vector<int> sentTimerRequests() {
        std::vector<int> out;
        // The condition is never true, so the pump runs to its limit and gives requests still on
        // their way time to arrive.
        server.pumpUntil([] { return false; }, 3);
        // Takes every waiting message, not only the timer requests. Anything else a test wants to
        // see must be looked for before this call.
        while (server.pendingCount() > 0) {
            auto m = server.next();
            // Leaves the loop when a pending message cannot be read. Otherwise the pending count
            // might not go down and the loop would not end.
            if (!m) break;
            if (m->mainId == B && m->subId == TProtocol::BATTLE_StartNewTimer)
                out.push_back(read<TMessage::BATTLE_StartNewTimer>(*m).playerId);
        }
        return out;
    }
    // The sounds played since the last look.
    std::vector<std::string> voices() {
        // Each call empties the recording at the end, so two calls in a row give the sounds and
        // then nothing. A test that compares voices has to save the first result.
        auto& rec = *XoAudioEngine::getInstance().recording();
        std::vector<std::string> paths;
        // The rfind with position 0 tests for a prefix. "playEffect " is 11 characters long, so
        // the path runs from index 11 to the next space: "playEffect a.mp3 x" gives "a.mp3".
        for (const auto& c : rec.calls())
            // The answer's right and wrong sounds are not the cards' and skills' voices.
            if (c.rfind("playEffect ", 0) == 0 && c.find("/ques_") == std::string::npos)
                paths.push_back(c.substr(11, c.find(' ', 11) - 11));
        rec.clearCalls();
        return paths;
    }
    // What the audio manager plays for a card (or skill) of that kind and gender.
    std::vector<std::string> voiceOf(bool isCard, int kind, int gender) {
        // Drops what was recorded so far, so that the result holds just the voice asked for here.
        // Expected voices are obtained this way instead of by file name, which leaves the choice
        // of file to the audio manager.
        voices();
        if (isCard)
            TAudioManager::getInstance().playerUseToolSound(kind, gender);
        else
            TAudioManager::getInstance().playerUseSkillSound(kind, gender);
        return voices();
    }
    // Tips queued with this text, and whether each locks the screen.
    // Tips shown or queued with this text, and whether each locks the screen.
    std::vector<bool> tips(const std::string& text) {
        auto& msgs = TMsgManager::getInstance();
        std::vector<const TMsg*> all;
        // Box slots count from 1. The boxes on show and the waiting list are both searched,
        // because a tip may still be queued behind another one.
        for (int slot = 1; slot <= PRI_COUNT; ++slot)
            if (TMsgBoxBase* box = msgs.getMsgBox(slot)) all.push_back(&box->m_msg);
        for (const auto& m : msgs.m_tMsgList) all.push_back(&m);
        // One entry per matching tip, so the length is the number of tips and an empty list means
        // none. {false} is one tip that leaves the screen usable.
        std::vector<bool> locks;
        for (const TMsg* m : all)
            if (m->m_iType == MSG_TYPE_AUTODISAPPEAR && m->m_sMsg == text) locks.push_back(m->m_bLockScreen);
        return locks;
    }
    bool registered(const char* method, int mainId, int subId) {
        // Handlers are registered under the class name, a colon and the method name, so the tests
        // pass the method alone.
        return isHandlerRegistered(std::string("TProtocolProcessorSceneQuestion:") + method, mainId, subId);
    }
    // A minimal screen of that layout name, so that a switch to it shows.
    void addScreen(const std::string& name) {
        XoLayoutStore::getInstance().addLayout(
            name, "<Element Type=\"XoUIFrame\" Name=\"" + name + "\" RelativeSize=\"1,1\"/>");
    }
};

struct Registration {
    const char* method;
    int mainId, subId;
};
// The list must match what regQuestionProtocal() registers, entry for entry. Its 15 rows are also
// the count the tests expect, so a new handler needs a row here and a new number there.
const Registration kRegistrations[] = {
    {"Parse_BATTLE_StartNewTimerOk", B, TProtocol::BATTLE_StartNewTimerOk},
    {"Parse_BATTLE_SubmitAnswerOk", B, TProtocol::BATTLE_SubmitAnswerOk},
    {"Parse_BATTLE_GameOver", B, TProtocol::BATTLE_GameOver},
    {"Parse_BATTLE_GameOverStat", B, TProtocol::BATTLE_GameOverStat},
    {"Parse_BATTLE_GetUsingSkillListOk", B, TProtocol::BATTLE_GetUsingSkillListOk},
    {"Parse_BATTLE_UsingSkillOk", B, TProtocol::BATTLE_UsingSkillOk},
    {"Parse_BATTLE_UsingFaceOk", B, TProtocol::BATTLE_UsingFaceOk},
    {"Parse_BATTLE_GetAutoPropsOk", B, TProtocol::BATTLE_GetAutoPropsOk},
    {"Parse_BATTLE_getItemListOk", B, TProtocol::BATTLE_getItemListOk},
    {"Parse_BATTLE_UseCardOk", B, TProtocol::BATTLE_UseCardOk},
    {"Parse_PLAYER_GetPlayerPropOk", TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerPropOk},
    {"Parse_BATTLE_QuitBattleOk", B, TProtocol::BATTLE_QuitBattleOk},
    {"Parse_BATTLE_CurrentTimeOutOk", B, TProtocol::BATTLE_CurrentTimeOutOk},
    {"Parse_BATTLE_StartAnswerOk", B, TProtocol::BATTLE_StartAnswerOk},
    {"Parse_ROOM_QuitRoomOk", TProtocol::MAIN_ROOM, TProtocol::ROOM_QuitRoomOk},
};
}  // namespace

// ---- registrations ----

TEST_F(MatchProcessor, RegistersItsHandlersAndTheDisbandThroughTheStageRoomProcessor) {
    for (const auto& r : kRegistrations) EXPECT_TRUE(registered(r.method, r.mainId, r.subId)) << r.method;
    EXPECT_EQ(15u, processor().processorList.size());
    auto& room = TProtocolProcessorSceneRooom::getInstance();
    // The disband handler sits in the stage room processor's own list, which is why the match
    // processor's unregAll() leaves it alone.
    EXPECT_EQ(1u, room.processorList.size());
    EXPECT_TRUE(registered("Parse_ROOM_DisbandRoom", TProtocol::MAIN_ROOM, TProtocol::ROOM_DisbandRoom));
    // A refused card comes back as an error and not as a card reply, so it needs a callback with
    // the error processor.
    EXPECT_TRUE(TProtocolProcessorError::getInstance().hasErrorCallBack(B, TProtocol::BATTLE_UseCard));
    // Requests exist for these three messages, yet no one handles their replies. The count of 0
    // covers every listener and not just this processor.
    for (int idle : {TProtocol::BATTLE_AudienceUseItemOk, TProtocol::BATTLE_GetRenascenceMessageOk,
                     TProtocol::BATTLE_ClearFailNumOk})
        EXPECT_EQ(0, KMutiRegSocket::getInstance().getHandlerCount(B, idle)) << "not listened to: " << idle;

    // The match screen's exit; the disband handler stays.
    processor().unregAll();
    for (const auto& r : kRegistrations) EXPECT_FALSE(registered(r.method, r.mainId, r.subId)) << r.method;
    EXPECT_TRUE(processor().processorList.empty());
    EXPECT_FALSE(TProtocolProcessorError::getInstance().hasErrorCallBack(B, TProtocol::BATTLE_UseCard));
    EXPECT_TRUE(registered("Parse_ROOM_DisbandRoom", TProtocol::MAIN_ROOM, TProtocol::ROOM_DisbandRoom));

    // Entering again registers the disband handler no second time.
    processor().regQuestionProtocal();
    EXPECT_EQ(15u, processor().processorList.size());
    EXPECT_EQ(1u, room.processorList.size());
    // Counted at the socket as well as in the processor's list: a second handler would run the
    // disband twice for one push.
    EXPECT_EQ(1, KMutiRegSocket::getInstance().getHandlerCount(TProtocol::MAIN_ROOM, TProtocol::ROOM_DisbandRoom));
    room.unregAll();
    EXPECT_FALSE(registered("Parse_ROOM_DisbandRoom", TProtocol::MAIN_ROOM, TProtocol::ROOM_DisbandRoom));
}

TEST_F(MatchProcessor, WhileDisconnectedOnlyTheErrorCallbackIsStoredAndNothingIsSent) {
    // The set-up has registered everything already. Both processors are emptied first, so the
    // lists below can only hold what is registered while offline.
    processor().unregAll();
    TProtocolProcessorSceneRooom::getInstance().unregAll();
    server.drop();
    // The server closes the connection, and the client notices only some frames later. Registering
    // before that would still count as connected.
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    processor().regQuestionProtocal();
    EXPECT_TRUE(processor().processorList.empty());
    EXPECT_TRUE(TProtocolProcessorSceneRooom::getInstance().processorList.empty());
    // The error callback is kept locally and needs no connection, unlike the message handlers.
    EXPECT_TRUE(TProtocolProcessorError::getInstance().hasErrorCallBack(B, TProtocol::BATTLE_UseCard));
    processor().Send_BATTLE_StartAnswer(9001, kMe);
    processor().Send_BATTLE_UseCard(9001, kMe, 501, 7);
    h.frame();
    EXPECT_EQ(0u, server.pendingCount());
}

// ---- requests ----

TEST_F(MatchProcessor, EveryRequestGoesOutWithItsFieldsInOrder) {
    auto& p = processor();
    // Each row holds one request, and the values differ within a row wherever the order could be
    // mistaken. The integers are compared as a sequence, so swapped arguments fail even when the
    // message has the right size.
    struct Case {
        const char* name;
        std::function<void()> send;
        int mainId, subId;
        std::vector<int> ints;  // the integer fields in order
    } cases[] = {
        {"StartAnswer", [&] { p.Send_BATTLE_StartAnswer(9001, kMe); }, B, TProtocol::BATTLE_StartAnswer, {9001, kMe}},
        {"GetAutoProps: the player id first",
         [&] { p.Send_BATTLE_GetAutoProps(kMe, 9001); },
         B,
         TProtocol::BATTLE_GetAutoProps,
         {kMe, 9001}},
        {"GetPlayerProp",
         [&] { p.Send_PLAYER_GetPlayerProp(kMe); },
         TProtocol::MAIN_PLAYER,
         TProtocol::PLAYER_GetPlayerProp,
         {kMe}},
        {"GetUsingSkillList",
         [&] { p.Send_BATTLE_GetUsingSkillList(kMe); },
         B,
         TProtocol::BATTLE_GetUsingSkillList,
         {kMe}},
        {"StartNewTimer",
         [&] { p.Send_BATTLE_StartNewTimer(9001, kRobot); },
         B,
         TProtocol::BATTLE_StartNewTimer,
         {9001, kRobot}},
        {"SubmitAnswer",
         [&] { p.Send_BATTLE_SubmitAnswer(9001, kRobot, 501, 3); },
         B,
         TProtocol::BATTLE_SubmitAnswer,
         {9001, kRobot, 501, 3}},
        {"TimeOut", [&] { p.Send_BATTLE_TimeOut(9001, kMe, 501); }, B, TProtocol::BATTLE_TimeOut, {9001, kMe, 501}},
        {"BattleTimeOut",
         [&] { p.Send_BATTLE_BattleTimeOut(9001, kMe); },
         B,
         TProtocol::BATTLE_BattleTimeOut,
         {9001, kMe}},
        {"UseCard",
         [&] { p.Send_BATTLE_UseCard(9001, kMe, 501, 4401); },
         B,
         TProtocol::BATTLE_UseCard,
         {9001, kMe, 501, 4401}},
        {"UseCorrectCard",
         [&] { p.Send_BATTLE_UseCorrectCard(9001, kMe, 501, 1); },
         B,
         TProtocol::BATTLE_UseCorrectCard,
         {9001, kMe, 501, 1}},
        {"UsingFace",
         [&] { p.Send_BATTLE_UsingFace(0, 9001, kMe, 24); },
         B,
         TProtocol::BATTLE_UsingFace,
         {0, 9001, kMe, 24}},
        {"UsingSkill: four zeros whatever it is given",
         [&] { p.Send_BATTLE_UsingSkill(9001, 18, kMe, kRival); },
         B,
         TProtocol::BATTLE_UsingSkill,
         {0, 0, 0, 0}},
        {"QuitBattle", [&] { p.Send_BATTLE_QuitBattle(9001, kMe); }, B, TProtocol::BATTLE_QuitBattle, {9001, kMe}},
        {"getItemList", [&] { p.Send_BATTLE_getItemList(kMe); }, B, TProtocol::BATTLE_getItemList, {kMe}},
        {"AudienceUseItem",
         [&] { p.Send_BATTLE_AudienceUseItem(9001, kMe, kRival, 3); },
         B,
         TProtocol::BATTLE_AudienceUseItem,
         {9001, kMe, kRival, 3}},
        {"GetRenascenceMessage",
         [&] { p.Send_BATTLE_GetRenascenceMessage(9001, kMe); },
         B,
         TProtocol::BATTLE_GetRenascenceMessage,
         {9001, kMe}},
        {"ClearFailNum", [&] { p.Send_BATTLE_ClearFailNum(); }, B, TProtocol::BATTLE_ClearFailNum, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        // Some requests wait in a queue until the frame, so the server is asked only after it.
        h.frame();
        auto m = server.expect(c.mainId, c.subId);
        ASSERT_TRUE(m) << server.lastError();
        std::vector<int> got;
        // Reads the fields generically by position, which works since every request in the table
        // is made of integers alone.
        for (int i = 0; i < m->fields.size(); ++i) got.push_back(m->fields.getInt(i));
        EXPECT_EQ(c.ints, got);
        // Four bytes per integer, so four fields make 16 and the difference must be 0. The
        // subtraction is unsigned: a body that is too short wraps to a huge number and fails as
        // well.
        EXPECT_EQ(0u, m->body.size() - 4 * c.ints.size()) << "no further bytes";
    }
    // Tested apart from the table because its last field is a flag and not an integer.
    p.Send_ROOM_QuitRoom(71, kMe, true);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_QuitRoom);
    ASSERT_TRUE(m) << server.lastError();
    const auto quit = read<TMessage::ROOM_QuitRoom>(*m);
    EXPECT_EQ(71, quit.roomId);
    EXPECT_EQ(kMe, quit.playerId);
    EXPECT_TRUE(quit.isChangeRoom);
    EXPECT_FALSE(loadingShown()) << "no request of the match shows the loading box";
}

TEST_F(MatchProcessor, QueuedRequestsLeaveTheHeartbeatCountdownAndTheOthersRestartIt) {
    auto& g = TGlobal::getInstance();
    auto& p = processor();
    struct Case {
        const char* name;
        std::function<void()> send;
        // True for requests that restart the heartbeat countdown when they are sent, false for
        // those that go through the queue and leave it alone.
        bool restarts;
    } cases[] = {
        {"StartAnswer", [&] { p.Send_BATTLE_StartAnswer(1, kMe); }, true},
        {"GetAutoProps", [&] { p.Send_BATTLE_GetAutoProps(kMe, 1); }, false},
        {"GetPlayerProp", [&] { p.Send_PLAYER_GetPlayerProp(kMe); }, true},
        {"GetUsingSkillList", [&] { p.Send_BATTLE_GetUsingSkillList(kMe); }, true},
        {"StartNewTimer", [&] { p.Send_BATTLE_StartNewTimer(1, kMe); }, false},
        {"SubmitAnswer", [&] { p.Send_BATTLE_SubmitAnswer(1, kMe, 1, 0); }, false},
        {"TimeOut", [&] { p.Send_BATTLE_TimeOut(1, kMe, 1); }, false},
        {"BattleTimeOut", [&] { p.Send_BATTLE_BattleTimeOut(1, kMe); }, true},
        {"UseCard", [&] { p.Send_BATTLE_UseCard(1, kMe, 1, 1); }, false},
        {"UseCorrectCard", [&] { p.Send_BATTLE_UseCorrectCard(1, kMe, 1, 1); }, false},
        {"UsingFace", [&] { p.Send_BATTLE_UsingFace(0, 1, kMe, 1); }, false},
        {"UsingSkill", [&] { p.Send_BATTLE_UsingSkill(1, 1, kMe, kRival); }, true},
        {"QuitBattle", [&] { p.Send_BATTLE_QuitBattle(1, kMe); }, true},
        {"QuitRoom", [&] { p.Send_ROOM_QuitRoom(1, kMe, false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g.resetHandshakeCountDown();
        // Counting down once makes a restart visible. At the full value a restarted countdown and
        // an untouched one would look the same.
        g.countDownHandshake();
        const int lowered = g.m_nHandshakeCountDown;
        c.send();
        // A restart brings the countdown back to its full value, one above the lowered one. It is
        // read before the frame, so only the send call itself is measured.
        EXPECT_EQ(c.restarts ? lowered + 1 : lowered, g.m_nHandshakeCountDown);
        h.frame();
        // Takes the request off the server, so each case finds its own message and not the one
        // before.
        ASSERT_TRUE(server.next()) << server.lastError();
    }
}

// ---- turn messages ----

TEST_F(MatchProcessor, StartAnswerOkAsksForTheTimerOnlyFromTheAnswerersOrTheRobotDriversScreen) {
    // An empty timerFor means that this screen must stay silent. Exactly one client may ask for a
    // turn's timer: the answerer's, or for a robot the fighter who drives it. In the last row the
    // robot flags end before seat 2, and the missing flag counts as "no robot".
    struct Case {
        const char* name;
        std::vector<int> playerId;
        std::vector<bool> playerIsAI;
        int answerer;
        std::optional<int> timerFor;
    } cases[] = {
        {"my turn", {kMe, kRival}, {false, false}, kMe, kMe},
        {"the other fighter's turn", {kMe, kRival}, {false, false}, kRival, std::nullopt},
        {"a robot's turn: I drive it", {kRobot, kMe}, {true, false}, kRobot, kRobot},
        {"a spectator watching a robot", {kRobot, kRival}, {true, false}, kRobot, std::nullopt},
        {"a spectator", {kRival, 4004}, {false, false}, kRival, std::nullopt},
        {"a short robot list: no robot", {kMe, kRobot}, {false}, kRobot, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PairResult p;
        // Differs from the default 9001, so the request below shows that the battle id is taken
        // from the stored pairing result.
        p.battleId = 9100;
        p.playerId = c.playerId;
        p.playerIsAI = c.playerIsAI;
        p.curAnswerPlayer = c.answerer;
        repair(p);
        send(TMessage::BATTLE_StartAnswerOk{});
        if (c.timerFor) {
            auto m = server.expect(B, TProtocol::BATTLE_StartNewTimer);
            ASSERT_TRUE(m) << server.lastError();
            const auto timer = read<TMessage::BATTLE_StartNewTimer>(*m);
            EXPECT_EQ(9100, timer.battleId);
            EXPECT_EQ(*c.timerFor, timer.playerId);
        } else {
            // Also rules out a request for the wrong player, which a search for one particular
            // message could miss.
            EXPECT_TRUE(server.expectNothing());
        }
    }
}

TEST_F(MatchProcessor, StartNewTimerOkStartsTheTurnOnEveryScreen) {
    send(TMessage::BATTLE_StartNewTimerOk{});
    EXPECT_TRUE(scene().m_tTimerBar->bIsUpdateTime) << "the turn's countdown runs";
    EXPECT_TRUE(scene().m_bCanUseCard) << "my turn";
    PairResult spectator;
    // The player's own id is missing from the seats, which makes this screen a spectator's.
    spectator.playerId = {kRival, 4004};
    spectator.curAnswerPlayer = kRival;
    // Also stops the timer that the first message started, so the running countdown below belongs
    // to the second one.
    repair(spectator);
    send(TMessage::BATTLE_StartNewTimerOk{});
    EXPECT_TRUE(scene().m_tTimerBar->bIsUpdateTime);
    EXPECT_FALSE(scene().m_bCanUseCard);
}

TEST_F(MatchProcessor, AnswerReplyOnTheAnsweringScreenStoresTheNextQuestionAndTakesTheServersVerdict) {
    clearCalls();
    AnswerReply r;
    // The pick is wrong by the stored question and right by the server. Only a screen that follows
    // the server counts it as right.
    r.selectedIndex = 1;
    r.isRight = true;  // the server's verdict, though the question's right index is 2
    r.next.npcUseSkillId = {9};
    r.gameData = {2, 0};
    answer(r);
    const TQuesData& next = tNextQuesData();
    EXPECT_EQ(502, next.iQuestionId);
    EXPECT_EQ(r.next.question, next.sQuestion);
    EXPECT_EQ(Texts(r.next.answer), next.vsAnswers);
    EXPECT_EQ(91, next.iRightPercentage);
    EXPECT_EQ(0, next.iRightIndex);
    EXPECT_EQ(kRival, next.iCurAnswerPlayerId);
    EXPECT_EQ(2, next.iRound);
    EXPECT_EQ(220, next.iMoney);
    EXPECT_EQ(3, next.iNPCSelectIndex);
    EXPECT_EQ(0, next.iNpcUseCardId);
    EXPECT_EQ(Ints(std::vector<int>{9}), next.tNpcUseSkillId);
    EXPECT_EQ(Ints(std::vector<int>{2, 0}), next.tGameData);
    // The current question stays until the next turn starts.
    EXPECT_EQ(501, tQuesData().iQuestionId);
    EXPECT_EQ(kMe, tQuesData().iCurAnswerPlayerId);
    // The server's verdict: counted right, and the timer rolls over to the rival.
    EXPECT_EQ(1, scene().m_tAnswerRight[1]);
    EXPECT_TRUE(scene().m_bSwitchSide);
    EXPECT_EQ(TQuesTimerBar::E_CLOSE, scene().m_tTimerBar->iState);
    EXPECT_EQ(25, scene().m_iCurRage);
}

TEST_F(MatchProcessor, AnswerReplyThatEndsTheMatchLeavesTheNextQuestionAsItWas) {
    // A normal reply first, so that question 502 is already stored as the next one and an
    // overwrite by the last reply would show.
    answer(AnswerReply());
    // Undoes the roll-over, timer state and rage left by the first reply, since the checks below
    // look at the same fields.
    clearCalls();
    AnswerReply last;
    last.isGameOver = true;
    last.isRight = false;
    // The final reply carries a question all the same. It has to be ignored, as no turn follows.
    last.next.questionId = 999;
    last.next.question = "不该存下";
    answer(last);
    EXPECT_EQ(502, tNextQuesData().iQuestionId);
    EXPECT_EQ("太阳从哪边升起？", tNextQuesData().sQuestion);
    EXPECT_FALSE(scene().m_bSwitchSide) << "the end: no roll-over";
    EXPECT_EQ(TQuesTimerBar::E_NORMAL, scene().m_tTimerBar->iState);
    // The rage is still credited when the match ends: it belongs to the answer just given.
    EXPECT_EQ(25, scene().m_iCurRage);
}

TEST_F(MatchProcessor, AnswerReplyIsReplayedOnTheOtherScreensWithoutTheirRage) {
    // "Replayed" separates screens that learn of the pick from the reply from the one that
    // submitted it. The robot driver sent the robot's answer itself, so it must not run the pick a
    // second time.
    struct Case {
        const char* name;
        std::vector<int> playerId;
        std::vector<bool> playerIsAI;
        int answerer;
        bool replayed;
    } cases[] = {
        {"the other fighter answered", {kMe, kRival}, {false, false}, kRival, true},
        {"a spectator", {kRival, 4004}, {false, false}, kRival, true},
        {"the robot driver submitted: its verdict, not its rage", {kMe, kRobot}, {false, true}, kRobot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PairResult p;
        p.playerId = c.playerId;
        p.playerIsAI = c.playerIsAI;
        p.curAnswerPlayer = c.answerer;
        repair(p);
        // Set to false by hand, so that the true carried by the reply can be told from a flag
        // nobody wrote.
        tQuesData().bIsGameOver = false;
        AnswerReply r;
        r.selectedIndex = 3;
        r.isRight = false;
        r.isGameOver = true;
        answer(r);
        // The message counts answers from 0 and the screen from 1, so the relayed 3 becomes 4. The
        // 1 is the baseline from clearCalls().
        EXPECT_EQ(c.replayed ? 4 : 1, scene().m_iLastSelectIndex) << "the relayed pick replayed";
        EXPECT_EQ(c.replayed ? (std::vector<std::string>{"off normal", "off normal", "off normal", "off wrong"})
                             : std::vector<std::string>(4, "off normal"),
                  menu());
        // The rage in the reply belongs to whoever answered. The player's own must stay at 0 on
        // all three screens.
        EXPECT_EQ(0, scene().m_iCurRage);
        EXPECT_EQ(std::optional<bool>(c.replayed), tQuesData().bIsGameOver) << "set only where the pick is replayed";
    }
}

TEST_F(MatchProcessor, TimeOutReplyStoresTheNextQuestionAndChoosesTheNextStep) {
    // The rows show which values decide. With the game mode at 2 a changed answerer does not roll
    // the timer over, while the same battle mode 3 with game mode 1 does. A next timer is asked
    // for only when the player goes on.
    struct Case {
        const char* name;
        int battleMode, gameMode;
        int nextAnswerer;
        bool isGameOver;
        std::vector<int> timerAsked;
        bool switchSide, gameOver;
    } cases[] = {
        {"the match ends: the end flag at once", 1, 1, kRival, true, {}, false, true},
        {"the answerer changes: the timer rolls over", 1, 1, kRival, false, {}, true, false},
        {"the same answerer: the next timer", 1, 1, kMe, false, {kMe}, false, false},
        {"single mode never rolls over (the rival asks)", 3, 2, kRival, false, {}, false, false},
        {"single mode, my turn again: the next timer", 3, 2, kMe, false, {kMe}, false, false},
        {"a two-seat stage match rolls over", 3, 1, kRival, false, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PairResult p;
        p.battleMode = c.battleMode;
        p.gameMode = c.gameMode;
        repair(p);
        // repair() leaves the end flags alone, and the first case raises them. Without this reset
        // the later cases would count as ended and send nothing.
        scene().m_bGameOver = false;
        scene().m_bEndKnown = false;
        TimeOutReply r;
        r.next.nextAnswerPlayer = c.nextAnswerer;
        r.next.questionId = 600;
        r.gameData = {5, 1};
        r.isGameOver = c.isGameOver;
        timeOut(r);
        EXPECT_EQ(600, tNextQuesData().iQuestionId) << "stored also when the match ends";
        EXPECT_EQ(Ints(std::vector<int>{5, 1}), tNextQuesData().tGameData);
        EXPECT_EQ(c.nextAnswerer, tNextQuesData().iCurAnswerPlayerId);
        // An empty list also proves that no request went out for anybody else, and two entries
        // would show a doubled one.
        EXPECT_EQ(c.timerAsked, sentTimerRequests());
        // The roll-over begins with the timer closing, so that state stands for the change of
        // sides.
        EXPECT_EQ(c.switchSide, scene().m_tTimerBar->iState == TQuesTimerBar::E_CLOSE);
        EXPECT_EQ(c.gameOver, scene().m_bGameOver);
    }
}

// ---- cards ----

TEST_F(MatchProcessor, CardListFillsTheSlotsAndShowsTheirCounts) {
    clearCalls();
    cardList({4401, 4402, 4403}, {2, 5, 1}, {1, 2, 3});
    auto& tools = TQuesTool::getInstance();
    EXPECT_EQ(Ints(std::vector<int>{4401, 4402, 4403}), tools.tToolsId);
    EXPECT_EQ(Ints(std::vector<int>{2, 5, 1}), tools.tToolsNum);
    EXPECT_EQ(Ints(std::vector<int>{1, 2, 3}), tools.tToolsType);
    EXPECT_EQ((std::vector<std::string>{"2", "5", "1"}), counts());
}

TEST_F(MatchProcessor, MyLuckyCardLowersItsCountShowsMyRageAndPicksTheRightAnswerAsMine) {
    // The lucky card is kind 1 and sits in slot 2, so its count of 5 is the one that must fall.
    // The order is mixed so that a slot cannot be mistaken for a kind.
    cardList({4401, 4402}, {2, 5}, {2, 1});
    clearCalls();
    scene().m_bCardLocked = true;  // as the card button leaves it
    // The lucky-card tutorial over the match screen, progress loaded as the debug panel loads it.
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    teach.m_hasRun = std::map<int, bool>{};
    // A null panel means that the tutorial did not open. The test stops there, as its closing by
    // the reply could not be seen.
    ASSERT_NE(nullptr, teach.createTeachPanel(TElementOwner(h.runningFrame()), TUITeachPanel::LuckyCard))
        << (teach.m_Root ? "one is shown" : "refused");
    h.frame();
    CardReply c;  // lucky, success, no new question
    card(c);
    auto& tools = TQuesTool::getInstance();
    EXPECT_EQ(Ints(std::vector<int>{2, 4}), tools.tToolsNum);
    // The list has only two slots, so the third button shows "0".
    EXPECT_EQ((std::vector<std::string>{"2", "4", "0"}), counts());
    EXPECT_EQ(30, scene().m_iCurRage);
    // The right index is 2 counted from 0, which makes it answer 3 on the screen.
    EXPECT_EQ(3, scene().m_iLastSelectIndex) << "the right answer picked as mine";
    EXPECT_EQ((std::vector<std::string>{"off normal", "off normal", "off right", "off normal"}), menu());
    EXPECT_FALSE(scene().m_bCardLocked);
    EXPECT_EQ(nullptr, teach.m_Root) << "the tutorial switch is on: the reply ends the lucky-card tutorial";
    EXPECT_TRUE(teach.isDone(TUITeachPanel::LuckyCard));
    const auto heard = voices();  // before voiceOf, which plays the voice again
    EXPECT_EQ(voiceOf(true, TQuesTool::CARD_LUCKY, 0), heard) << "my seat's gender";
    EXPECT_TRUE(robotSteps().empty());
}

TEST_F(MatchProcessor, ACardWithQuestionIdMinusOneKeepsTheNextQuestionWaiting) {
    answer(AnswerReply());  // the next question waits in tNextQuesData
    CardReply c;
    c.cardType = TQuesTool::CARD_RAGE;
    // An id of -1 says that the card brings no new question. The waiting text, answers, right
    // index and answerer must then stay, while the id itself, round, gold and the robot's fields
    // are taken from the reply.
    c.next.questionId = -1;
    c.next.question = "";
    c.next.answer = {};
    // Differs from the waiting answerer, the rival, so a reply that wrongly replaced it would be
    // noticed.
    c.next.nextAnswerPlayer = kMe;
    c.next.round = 7;
    c.next.gold = 555;
    c.next.npcSelectedIndex = 2;
    c.next.npcUseToolId = 4402;
    c.next.npcUseSkillId = {1, 2};
    card(c);
    const TQuesData& next = tNextQuesData();
    EXPECT_EQ(-1, next.iQuestionId);
    EXPECT_EQ("太阳从哪边升起？", next.sQuestion);
    EXPECT_EQ(Texts(std::vector<std::string>{"东", "西", "南", "北"}), next.vsAnswers);
    EXPECT_EQ(0, next.iRightIndex);
    EXPECT_EQ(kRival, next.iCurAnswerPlayerId) << "the answerer stays";
    EXPECT_EQ(7, next.iRound);
    EXPECT_EQ(555, next.iMoney);
    EXPECT_EQ(2, next.iNPCSelectIndex);
    EXPECT_EQ(4402, next.iNpcUseCardId) << "a fighter's card: the robot's card is kept";
    EXPECT_EQ(Ints(std::vector<int>{1, 2}), next.tNpcUseSkillId);
    // These are the values stored by the answer reply at the start of the test.
    EXPECT_EQ(Ints(std::vector<int>{1, 0}), next.tGameData) << "the card reply passes no game data";
}

TEST_F(MatchProcessor, ARobotsBombCardOnTheDriversScreenContinuesTheRobotAndTouchesNoCount) {
    PairResult p;
    p.playerId = {kMe, kRobot};
    p.playerIsAI = {false, true};
    p.playerSex = {0, 1};
    p.curAnswerPlayer = kRobot;
    // The player drives the robot here: kMe has a seat, seat 2 is a robot and it is the robot's
    // turn.
    repair(p);
    cardList({4401, 4402}, {2, 5}, {2, 1});
    clearCalls();
    CardReply c;
    c.playerId = kRobot;
    c.cardType = TQuesTool::CARD_BOMB;
    c.next.npcSelectedIndex = 3;
    c.next.npcUseToolId = 4401;  // positive, yet the robot uses no further card this turn
    c.excludeAnswerIndex = {0, 1};
    card(c);
    // The counts are the player's own cards. A card used by the robot must not lower them, even
    // when its kind is in a slot.
    EXPECT_EQ(Ints(std::vector<int>{2, 5}), TQuesTool::getInstance().tToolsNum);
    EXPECT_EQ((std::vector<std::string>{"2", "5", "0"}), counts());
    EXPECT_EQ(0, scene().m_iCurRage) << "no rage";
    // A robot may play one card a turn. The 4401 in the reply is replaced by -1, so the robot goes
    // on to answer instead of playing again.
    EXPECT_EQ(-1, tNextQuesData().iNpcUseCardId);
    // Goes into the current question, unlike the rest of the reply, since the robot still has to
    // answer this turn. Answers 0 and 1 are bombed away, which leaves 2 and 3.
    EXPECT_EQ(3, tQuesData().iNPCSelectIndex) << "the robot's new pick among the answers left";
    EXPECT_EQ(std::vector<std::string>{"doAction"}, robotSteps());
    const auto heard = voices();  // before voiceOf, which plays the voice again
    EXPECT_EQ(voiceOf(true, TQuesTool::CARD_BOMB, 1), heard) << "the robot's seat's gender";
}

TEST_F(MatchProcessor, CardKindsAndOutcomes) {
    const std::vector<std::string> kMenuOff{"off normal", "off normal", "off normal", "off normal"};
    // The robot column lists the actions started by the reply: one where the robot still has to
    // act in this turn, none where the reply has already settled the answer or begun a new turn.
    struct Case {
        const char* name;
        int cardType;
        bool success;
        int lastPick;  // the pick the screen holds afterwards
        std::vector<std::string> menu, robot;
        bool voice;
    } cases[] = {
        {"lucky fails: the answers open again, the robot goes on",
         1,
         false,
         3,
         {"on", "on", "on", "on"},
         {"doAction"},
         true},
        {"change: a new turn", 3, true, 3, kMenuOff, {}, true},
        {"correct card works: the wrong pick is taken back",
         4,
         true,
         3,
         {"off normal", "off wrong", "off normal", "off normal"},
         {},
         true},
        {"correct card fails: the last pick stands, no voice",
         4,
         false,
         3,
         {"off normal", "off normal", "off right", "off normal"},
         {},
         false},
        {"rage: the robot goes on", 5, true, 3, kMenuOff, {"doAction"}, true},
    };
    PairResult p;
    p.playerId = {kMe, kRobot};
    p.playerIsAI = {false, true};
    p.playerSex = {0, 1};
    p.curAnswerPlayer = kRobot;
    repair(p);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the robot a new queue for every case, so a single "doAction" is the step started
        // by this reply.
        clearCalls();
        scene().m_iLastSelectIndex = 3;  // the pick the screen made before the correct card
        CardReply r;
        r.playerId = kRobot;
        r.cardType = c.cardType;
        r.useCardSuccess = c.success;
        // Counted from 0, so it is the second answer, which the working correct card marks as
        // wrong. The failing card ignores it and marks the held pick 3 instead.
        r.answerIndex = 1;
        card(r);
        EXPECT_EQ(c.lastPick, scene().m_iLastSelectIndex);
        EXPECT_EQ(c.menu, menu());
        EXPECT_EQ(c.robot, robotSteps());
        const auto heard = voices();  // before voiceOf, which plays the voice again
        // Gender 1 is the robot's, from seat 2 of the list above. The player's 0 would select
        // another voice.
        EXPECT_EQ(c.voice ? voiceOf(true, c.cardType, 1) : std::vector<std::string>{}, heard);
    }
}

TEST_F(MatchProcessor, ALuckyCardOnASpectatorsScreenReplaysTheRightPickAsNotChosen) {
    PairResult p;
    p.playerId = {kRival, 4004};
    p.curAnswerPlayer = kRival;
    // Moved away from the default 2, so the pick below must come from the stored question: index 1
    // becomes answer 2.
    p.correctAnswerIndex = 1;
    repair(p);
    CardReply c;
    c.playerId = kRival;
    card(c);
    EXPECT_EQ(2, scene().m_iLastSelectIndex);
    EXPECT_EQ((std::vector<std::string>{"off normal", "off right", "off normal", "off normal"}), menu());
    // A spectator only watches the replay and must not ask for the next timer.
    EXPECT_TRUE(sentTimerRequests().empty());
}

TEST_F(MatchProcessor, CardFromAPlayerWithoutASeatOrWithAShortListIsGuarded) {
    PairResult p;
    p.playerSex = {0};  // no gender for seat 2
    repair(p);
    // The kinds reach three slots but the counts only one. The card used is of the kind in slot 3,
    // so lowering its count would write past the end of the list.
    cardList({4401, 4402, 4403}, {2}, {2, 3, 1});  // no count for the lucky card's slot 3
    clearCalls();
    card(CardReply());
    // Neither changed nor lengthened: a slot without a count is left out.
    EXPECT_EQ(Ints(std::vector<int>{2}), TQuesTool::getInstance().tToolsNum);
    EXPECT_EQ((std::vector<std::string>{"2", "0", "0"}), counts()) << "the count of slot 1 only";
    const auto heard = voices();  // before voiceOf, which plays the voice again
    EXPECT_EQ(voiceOf(true, 1, 0), heard);

    CardReply rival;
    rival.playerId = kRival;  // seat 2, past the end of the gender list
    card(rival);
    // The rival has a seat but no gender entry, so no voice can be chosen and none is played.
    // Reading the list at seat 2 would go past its end.
    EXPECT_TRUE(voices().empty());
    CardReply stranger;
    stranger.playerId = 4242;  // no seat
    card(stranger);
    EXPECT_TRUE(voices().empty());
    // A player without a seat is a different case: it is logged, which tells it apart from the
    // short list above.
    EXPECT_TRUE(h.logContains("card 1 of player 4242: no seat, no voice"));
}

TEST_F(MatchProcessor, ARefusedCardUnlocksTheCardButtons) {
    scene().m_bCardLocked = true;  // as the card button leaves it
    processor().Send_BATTLE_UseCard(9001, kMe, 501, 4401);
    h.frame();
    ASSERT_TRUE(server.expect(B, TProtocol::BATTLE_UseCard));
    server.refuse(B, TProtocol::BATTLE_UseCard, "卡牌不足");
    // The refusal is the only thing that can unlock the buttons here, as no card reply comes.
    // Without the callback the player could play no further card.
    ASSERT_TRUE(until([&] { return !scene().m_bCardLocked; }));
    // One tip with the server's text, and it locks the screen.
    EXPECT_EQ(std::vector<bool>{true}, tips("卡牌不足"));
    processor().unregAll();
    scene().m_bCardLocked = true;
    processor().Send_BATTLE_UseCard(9001, kMe, 501, 4401);
    h.frame();
    ASSERT_TRUE(server.expect(B, TProtocol::BATTLE_UseCard));
    server.refuse(B, TProtocol::BATTLE_UseCard, "再试");
    // The lock is expected to stay, so it cannot serve as the sign to wait for. The tip shows that
    // the refusal has been processed.
    ASSERT_TRUE(until([&] { return !tips("再试").empty(); }));
    EXPECT_TRUE(scene().m_bCardLocked) << "after the exit the callback is gone";
}

// ---- props, faces, skills ----

TEST_F(MatchProcessor, AutoPropsAndFaces) {
    clearCalls();
    send(TMessage::BATTLE_GetAutoPropsOk{.autoShow = true, .autoCorrect = false});
    send(TMessage::BATTLE_UsingFaceOk{.playerId = kRival, .faceId = 24});
    // Comes from a player without a seat, so there is no place on the screen for the face. The
    // handler has to get through it.
    send(TMessage::BATTLE_UsingFaceOk{.playerId = 4242, .faceId = 3});
    send(TMessage::BATTLE_getItemListOk{
        .itemId = ints({1, 2, 3, 4}), .itemNum = ints({0, 1, 0, 2}), .itemPAddCharm = ints({5, 10, 20, 50})});
    // The two switches carry opposite values, so mixing up autoShow and autoCorrect would fail
    // both lines.
    EXPECT_TRUE(scene().m_bShowRightAnswer);
    EXPECT_FALSE(scene().m_bHasCorrectCard);
}

TEST_F(MatchProcessor, SkillListFillsTheRecordWithTheSelfCastFlags) {
    clearCalls();
    SkillList s;
    send(s.record());
    const TSkillListInBattle& l = tSkillListInBattle();
    EXPECT_EQ(Ints(s.skillId), l.viSkillId);
    EXPECT_EQ(Texts(s.skillName), l.vsSkillName);
    EXPECT_EQ(Ints(s.skillType), l.viSkillType);
    EXPECT_EQ(Texts(s.skillIcon), l.vsSkillIcon);
    EXPECT_EQ(Texts(s.skillNameIcon), l.vsSkillNameIcon);
    EXPECT_EQ(Ints(s.skillLevel), l.viSkillLevel);
    EXPECT_EQ(Ints(s.useAnger), l.viUseAnger);
    // Not in the message: the flags are derived from the skill types. Only the second of the three
    // skills is one a player casts on himself.
    EXPECT_EQ((std::optional<std::vector<bool>>(std::vector<bool>{false, true, false})), l.vbIsTagetMe);
}

TEST_F(MatchProcessor, SkillOnTheAnswererBecomesAStateAndOnTheOtherAPendingSkill) {
    auto& buffs = TSkillBuffControl::getInstance();
    clearCalls();
    // The rival blinds me while I answer.
    skill(Skill{});
    auto blind = buffs.isBuffActive(kMe, QUES_SKILL_SHIMING);
    ASSERT_TRUE(blind);
    EXPECT_EQ(20, blind->data);
    EXPECT_EQ(Ints(std::vector<int>{0, 3}), blind->coverAnswerIndex);
    // The message counts the covered answers from 0 and the effects count from 1, so 0 and 3 show
    // effects 1 and 4 while 2 stays hidden.
    EXPECT_TRUE(blind->effect(1)->isVisible() && blind->effect(4)->isVisible()) << "its effect on the covered answers";
    EXPECT_FALSE(blind->effect(2)->isVisible());
    EXPECT_EQ(0, scene().m_iCurRage) << "no rage: the caster is not the player";
    // The caster's voice in the caster's seat's gender and the skill's effect, then the blind state's sound.
    const std::vector<std::string> heard = voices();
    // Built after voices() has been read, because voiceOf() plays the same sounds again and
    // empties the recording.
    std::vector<std::string> expected = voiceOf(false, 1, 1);
    expected.push_back("music/newsound/se_use_skill_blind.mp3");
    EXPECT_EQ(expected, heard);

    // I attack the rival, who is not answering: a pending skill, and my rage.
    clearCalls();
    // The rival is not answering, so the skill is kept for a later turn. The rage is credited now,
    // since the player cast it.
    skill(Skill{.skillId = 4, .playerId = kMe, .targetPlayerId = kRival, .rage = 10, .skillType = 4});
    EXPECT_EQ(10, scene().m_iCurRage);
    EXPECT_EQ(std::vector<std::string>{"4 1001 2002 20"}, pending());

    // A dispel on the answerer.
    clearCalls();
    // The blind state from the first step is still active, as clearCalls() does not remove states.
    // The dispel targets the answerer and works at once, so it leaves nothing pending.
    skill(Skill{.skillId = QUES_SKILL_QUSAN, .playerId = kMe, .targetPlayerId = kMe, .skillType = 8});
    EXPECT_FALSE(buffs.isBuffActive(kMe, QUES_SKILL_SHIMING)) << "dispelled";
    EXPECT_TRUE(pending().empty());
    EXPECT_TRUE(robotSteps().empty()) << "no robot answers";
}

TEST_F(MatchProcessor, AShieldedTargetCountsTheAttackInsteadOfKeepingIt) {
    auto& buffs = TSkillBuffControl::getInstance();
    skill(Skill{.skillId = 7, .playerId = kMe, .targetPlayerId = kMe, .skillType = QUES_SKILL_SHENGDUN});
    ASSERT_TRUE(buffs.isBuffActive(kMe, QUES_SKILL_SHENGDUN));
    // The rival's turn now: an attack on me would wait as a pending skill, but my shield takes it.
    PairResult p;
    p.curAnswerPlayer = kRival;
    // The turn passes to the rival while the shield stays: a new pairing result does not remove
    // active states.
    pair(p);
    clearCalls();
    skill(Skill{.skillId = 5, .playerId = kRival, .targetPlayerId = kMe, .skillType = QUES_SKILL_FENGYIN});
    EXPECT_EQ(19, (int)buffs.isBuffActive(kMe, QUES_SKILL_SHENGDUN)->counter) << "the shield counts the block";
    EXPECT_TRUE(pending().empty());
    // A self-cast kind is no attack: kept.
    clearCalls();
    // The same shielded target as before. The skill is kept as pending, which shows that the
    // shield is asked about attacks and not about every skill aimed at its owner.
    skill(Skill{.skillId = 9, .playerId = kRival, .targetPlayerId = kMe, .skillType = QUES_SKILL_PINGJING});
    EXPECT_EQ(std::vector<std::string>{"9 2002 1001 20"}, pending());
}

TEST_F(MatchProcessor, SkillOnTheRobotDriversScreenRunsTheRobotsNextActionAndASpectatorCasterHasNoVoice) {
    PairResult p;
    p.playerId = {kMe, kRobot};
    p.playerIsAI = {false, true};
    p.curAnswerPlayer = kRobot;
    repair(p);
    // Once the robot's own skill is confirmed, the driver's screen has to go on with the queue, or
    // the robot would stop in the middle of its turn.
    skill(Skill{.skillId = 2, .playerId = kRobot, .targetPlayerId = kRobot, .skillType = 2});
    EXPECT_EQ(std::vector<std::string>{"doAction"}, robotSteps());
    clearCalls();
    skill(Skill{.playerId = 4242, .targetPlayerId = kMe});
    EXPECT_TRUE(voices().empty());
    EXPECT_TRUE(h.logContains("skill 1 of player 4242: no seat, no voice"));
}

// ---- leaving and the end ----

TEST_F(MatchProcessor, QuitBattleOkReturnsToTheModesScreen) {
    struct Case {
        int battleMode;
        // Null for the modes in which the reply must not switch the screen.
        const char* screen;  // none: stays
    } cases[] = {
        {2, "SceneHallZhanShen"},
        {1, "SceneActivityMode"},
        {3, "ScenePointAnswer"},
        {6, "SceneIsland"},
        {4, nullptr},
        {5, nullptr},
    };
    for (const char* s : {"SceneHallZhanShen", "SceneActivityMode", "ScenePointAnswer", "SceneStay"}) addScreen(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.battleMode);
        // Each case starts from a neutral screen that no mode leads to, so both a switch and its
        // absence can be seen.
        replaceScene("SceneStay");
        h.frame();
        PairResult p;
        p.battleMode = c.battleMode;
        repair(p);
        send(TMessage::BATTLE_QuitBattleOk{});
        h.frame();
        EXPECT_EQ(c.screen ? c.screen : "SceneStay", logintest::running());
    }
}

TEST_F(MatchProcessor, QuitRoomOkGoesToTheHallWhoeverLeft) {
    addScreen("SceneHallZhanShen");
    // It is the rival who was removed, yet this screen goes to the hall too: the handler does not
    // compare the player id with its own.
    send(TMessage::ROOM_QuitRoomOk{.playerId = kRival, .playerName = "对手", .isKick = true, .isChangeRoom = false});
    h.frame();
    EXPECT_EQ("SceneHallZhanShen", logintest::running());
}

TEST_F(MatchProcessor, DisbandShowsTheReasonAndStopsTheMatchMessages) {
    addScreen("SceneHallZhanShen");
    addScreen("SceneStay");
    struct Case {
        const char* name;
        int battleMode;
        std::string reason;
        const char* screen;
    } cases[] = {
        {"duel: the tip, no switch", 1, "房间已解散", "SceneStay"},
        {"programme mode: the hall", 2, "房主离开", "SceneHallZhanShen"},
        {"no reason: no tip", 1, "", "SceneStay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replaceScene("SceneStay");
        h.frame();
        PairResult p;
        p.battleMode = c.battleMode;
        repair(p);
        // The disband of the previous case took the match handlers away, so every round registers
        // them again.
        processor().regQuestionProtocal();
        send(TMessage::ROOM_DisbandRoom{.roomId = 71, .playerId = kRival, .reason = c.reason});
        if (!c.reason.empty())
            EXPECT_EQ(std::vector<bool>{false}, tips(c.reason)) << "the screen is not locked";
        else
            EXPECT_TRUE(tips("").empty());
        EXPECT_TRUE(processor().processorList.empty());
        EXPECT_FALSE(TProtocolProcessorError::getInstance().hasErrorCallBack(B, TProtocol::BATTLE_UseCard));
        // The handler that carries out the disband stays registered, and the next case depends on
        // that to receive its own push.
        EXPECT_EQ(1u, TProtocolProcessorSceneRooom::getInstance().processorList.size()) << "its own key stays";
        send(TMessage::BATTLE_StartNewTimerOk{});
        // repair() stopped the countdown, so it would run again only if the timer message had
        // still been handled.
        EXPECT_FALSE(scene().m_tTimerBar->bIsUpdateTime) << "the turn messages are no longer handled";
        h.frame();
        EXPECT_EQ(c.screen, logintest::running());
    }
}

TEST_F(MatchProcessor, GameOverFillsTheRecordAndEndsTheMatchByItsType) {
    struct Case {
        // With types 2 and 7 the end flag goes up as soon as the push comes. With 0, 1 and 3 the
        // push is only noted, and the match screen ends later through its own flag. Every type but
        // 0 shows its tip.
        int overType;
        bool tip, endsAtOnce;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, false}, {7, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overType);
        // Both flags outlive a case and have to be lowered, or a type that must wait would seem to
        // have ended the match.
        scene().m_bGameOver = false;
        scene().m_bGameOverReceived = false;
        GameOverPush g;
        g.overType = c.overType;
        // The number makes the text different for each type, so tips still queued from earlier
        // cases are not counted.
        g.overTypeTip = "比赛结束" + std::to_string(c.overType);
        send(g.record());
        EXPECT_TRUE(scene().m_bGameOverReceived);
        EXPECT_EQ(c.endsAtOnce, scene().m_bGameOver);
        EXPECT_EQ(c.tip ? std::vector<bool>{false} : std::vector<bool>{}, tips(g.overTypeTip));
        EXPECT_EQ(c.overType, tGameOver().overType);
    }
}

// Once the end is known (here the game-over push of a time-out, which leaves
// the end to the match screen's flag), no turn request goes out: not the next
// timer asked by a late start, a time-out reply or a rolled-over timer, nor a
// time-out or a pick of the player.
TEST_F(MatchProcessor, NoTurnRequestGoesOutOnceTheGameOverPushHasCome) {
    PairResult p;
    p.battleId = 9200;
    p.curAnswerPlayer = kMe;
    repair(p);
    GameOverPush g;
    g.overType = 1;
    send(g.record());
    EXPECT_FALSE(scene().m_bGameOver) << "the end waits for the end flag";
    send(TMessage::BATTLE_StartAnswerOk{});
    TimeOutReply r;
    // The same player goes on, which would normally ask for the next timer at once. Only the known
    // end can hold the request back.
    r.next.nextAnswerPlayer = kMe;
    timeOut(r);
    scene().startNewTimer();
    scene().onSwitchDone();
    scene().onTimeOut();
    // The remaining ways to start a request are called directly on the screen, one after another,
    // and a single look at the server then covers them all.
    scene().onSelectItemHandle(1, true);
    EXPECT_TRUE(server.expectNothing()) << server.lastError();
}

TEST_F(MatchProcessor, GameOverStoresEveryFieldWithEmptyDropListsEmpty) {
    GameOverPush g;
    g.isDisband = true;
    g.disbandReason = "解散";
    send(g.record());
    // A reference to the shared record, not a copy. The second push further down is read through
    // the same name.
    const TGameOver& o = tGameOver();
    EXPECT_EQ(9001, o.battleId);
    EXPECT_EQ(kMe, o.winPlayerId);
    EXPECT_EQ(kRival, o.lostPlayerId);
    EXPECT_EQ(Ints(g.playerId), o.playerId);
    EXPECT_EQ(Texts(g.playerName), o.playerName);
    EXPECT_EQ(Ints(g.playerLevel), o.playerLevel);
    EXPECT_EQ(Ints(g.playerSex), o.playerSex);
    EXPECT_EQ(Ints(g.playerHeadIcon), o.playerHeadIcon);
    EXPECT_EQ(Texts(g.playerTitle), o.playerTitle);
    EXPECT_EQ(Ints(g.answerCount), o.answerCount);
    EXPECT_EQ(Ints(g.goldBonus), o.goldBonus);
    EXPECT_EQ(Ints(g.expBonus), o.expBonus);
    EXPECT_EQ(Ints(g.tokenBonus), o.tokenBonus);
    EXPECT_EQ(Ints(g.curExp), o.curExp);
    EXPECT_EQ(Ints(g.upgradeExp), o.upgradeExp);
    EXPECT_EQ(Ints(g.nextUpgradeExp), o.nextUpgradeExp);
    EXPECT_EQ(Texts(g.shareContent), o.shareContent);
    EXPECT_EQ(0, o.overType);
    EXPECT_EQ("", o.overTypeTip);
    EXPECT_EQ(true, o.isAllOver);
    EXPECT_EQ(true, o.isDisband);
    EXPECT_EQ("解散", o.disbandReason);
    // An empty list in the push must give a list without entries, so readers can tell "nothing
    // dropped" from "no push yet".
    EXPECT_EQ(Ints(std::vector<int>{}), o.drop_shop_id) << "empty, not absent";
    EXPECT_EQ(Texts(std::vector<std::string>{}), o.drop_shop_name);
    EXPECT_EQ(Texts(std::vector<std::string>{}), o.drop_shop_icon);
    EXPECT_EQ(Ints(std::vector<int>{}), o.drop_shop_num);
    EXPECT_EQ(Ints(std::vector<int>{}), o.dropShopDay);
    // The settlement reads at the player's seat; a spectator reads none.
    EXPECT_EQ(120, seatEntry(o.goldBonus, tMakePairOk().getBattleIndexFromPlayerId(kMe)));
    // An id without a seat leads to no entry, so the lookup must be tested before its value is
    // used.
    EXPECT_FALSE(seatEntry(o.goldBonus, tMakePairOk().getBattleIndexFromPlayerId(4242)));

    GameOverPush drops;
    drops.dropShopId = {801};
    drops.dropShopName = {"经验卡"};
    drops.dropShopIcon = {"item/801.png"};
    drops.dropShopNum = {1};
    drops.dropShopDay = {7};
    drops.playerId = {kMe};  // a short per-seat list
    send(drops.record());
    EXPECT_EQ(Ints(std::vector<int>{801}), o.drop_shop_id);
    EXPECT_EQ(Texts(std::vector<std::string>{"经验卡"}), o.drop_shop_name);
    EXPECT_EQ(Ints(std::vector<int>{7}), o.dropShopDay);
    // The list has one entry and seat 2 lies past its end. It reads as absent, not as 0.
    EXPECT_FALSE(seatEntry(o.playerId, 2));
}

TEST_F(MatchProcessor, StatisticsPushFillsTheRecordAndRebuildsTheDetailTable) {
    GameOverStat s;
    s.playerId = {kMe, kRival, 4004};
    s.playerName = {"甲", "乙", "丙"};
    // Gives every list a third entry, one above its first, to match the three players.
    for (auto& n : s.numbers) n.push_back(n.front() + 1);
    s.numbers[13] = {60, 15};  // exp in total: a list shorter than the others
    send(s.record());

    const TGameOverState& st = tGameOverState();
    EXPECT_EQ(Ints(s.playerId), st.playerId);
    EXPECT_EQ(Texts(s.playerName), st.playerName);
    // The order is what is tested here: each member stands at the index of the list in the push
    // that has to fill it. Swapping two members of the same type would compile, and only this
    // comparison would notice it.
    Ints TGameOverState::*numbers[] = {
        &TGameOverState::winCount,          &TGameOverState::answerCount,   &TGameOverState::goldBasicBonus,
        &TGameOverState::goldVipBonus,      &TGameOverState::goldPropBonus, &TGameOverState::goldEnemiesBonus,
        &TGameOverState::goldActivityBonus, &TGameOverState::goldBonus,     &TGameOverState::expBasicBonus,
        &TGameOverState::expVipBonus,       &TGameOverState::expPropBonus,  &TGameOverState::expEnemiesBonus,
        &TGameOverState::expActivityBonus,  &TGameOverState::expBonus,
    };
    for (size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(Ints(s.numbers[i]), st.*numbers[i]) << i;

    const TGameOverStateDetail& d = tGameOverStateDetail();
    // One column for the row number, one for the name and one for each of the 14 lists.
    ASSERT_EQ(16u, d.columns.size());
    EXPECT_EQ(3, d.rowCount());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(row, d.number(1, row));
    EXPECT_EQ("丙", d.text(2, 3));
    // List i fills column i + 3, so column 3 shows list 0 and column 15 shows list 12. Rows count
    // from 1, hence index 2 for row 3. Column 16 is checked apart because its list is short.
    for (int col = 3; col <= 15; ++col) EXPECT_EQ(s.numbers[(size_t)col - 3][2], d.number(col, 3)) << col;
    EXPECT_EQ(60, d.number(16, 1));
    EXPECT_FALSE(d.number(16, 3)) << "a short column reads as none";
    EXPECT_FALSE(d.number(2, 1)) << "the names are texts";
    // Columns and rows both count from 1, so column 17 and row 0 lie just outside the table and
    // have to read as none.
    EXPECT_FALSE(d.number(17, 1));
    EXPECT_FALSE(d.number(1, 0));

    GameOverStat two;
    send(two.record());
    // The record held three rows before. Two now means that the old rows were dropped and not
    // added to.
    EXPECT_EQ(2, d.rowCount()) << "rebuilt at every push";
}

TEST_F(MatchProcessor, ATurnAcrossTheMessagesInTheirOrder) {
    // Entry requests, then the turn: start, timer, pick, verdict, next timer.
    auto& p = processor();
    // Taken from the stored pairing result, as the match screen's own requests carry it.
    const int battleId = tMakePairOk().battleId;
    p.Send_BATTLE_GetAutoProps(kMe, battleId);
    p.Send_PLAYER_GetPlayerProp(kMe);
    p.Send_BATTLE_GetUsingSkillList(kMe);
    p.Send_BATTLE_StartAnswer(battleId, kMe);
    h.frame();
    for (int sub : {TProtocol::BATTLE_GetAutoProps, TProtocol::PLAYER_GetPlayerProp,
                    TProtocol::BATTLE_GetUsingSkillList, TProtocol::BATTLE_StartAnswer}) {
        // next() takes the messages strictly as they came, so a changed order fails here. It
        // matters because some of these requests are queued and others are not.
        auto m = server.next();
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(sub, m->subId);
    }
    send(TMessage::BATTLE_StartAnswerOk{});
    ASSERT_TRUE(server.expect(B, TProtocol::BATTLE_StartNewTimer));
    send(TMessage::BATTLE_StartNewTimerOk{});
    // The last argument is the answer's index, counted from 0.
    p.Send_BATTLE_SubmitAnswer(battleId, kMe, tQuesData().iQuestionId.value_or(0), 2);
    h.frame();
    auto pick = server.expect(B, TProtocol::BATTLE_SubmitAnswer);
    ASSERT_TRUE(pick);
    EXPECT_EQ(501, read<TMessage::BATTLE_SubmitAnswer>(*pick).subjectId);
    // The reply finds the player as the answerer, so only the next question is filled. The new
    // answerer takes over when the next turn starts.
    answer(AnswerReply());
    EXPECT_EQ(kRival, tNextQuesData().iCurAnswerPlayerId) << "the next answerer waits";
    EXPECT_EQ(kMe, tQuesData().iCurAnswerPlayerId) << "until the next turn starts";
}
