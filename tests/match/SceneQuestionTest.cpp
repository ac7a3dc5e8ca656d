// The match screen over the scripted server, turn by turn on the manual clock:
// its entry requests, who sends each turn's requests, and what each client
// shows for the same answerer again, a switch of answerer, a time-out, a robot
// seat, a spectator and an abnormal end; then the card and skill effects, the
// rage bar and the sound switch.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/msgbox/TMsgManager.h"
#include "core/screen/TKeyOwners.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "hub/TUIMatch.h"
#include "match/TAICtrl.h"
#include "match/TAnswerMenu.h"
#include "match/TLayerCountDetail.h"
#include "match/TLayerRewardPanel.h"
#include "match/TMatchActions.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTool.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuffControl.h"
#include "match/tGameOver.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/cwSngSprite.h"
#include "settings/TUITeachPanel.h"
#include "social/TSceneChatSystem.h"
#include "tests/core/MsgTestSupport.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;

namespace {
// Main id of the battle group. sent() keeps the requests of this group, and a scripted refusal
// names it together with the refused request's sub id.
constexpr int B = TProtocol::MAIN_BATTLE;
using Lines = std::vector<std::string>;

// The match screen is a singleton, so the same object serves each enter() of a looping test. A
// value set on it before entering can outlive the entry: a test sets m_menuId to 6, enters a duel,
// and the later pairing request carries that 6.
TSceneQuestion& scene() { return TSceneQuestion::getInstance(); }

// A request's number, flag and text fields in order, read off its record.
struct FieldValues {
    // Each field is appended with a space in front, so the finished text can be put straight
    // behind the request's name: "SubmitAnswer" plus " 9001 1001 501 2". An empty string field
    // still leaves its space.
    std::string out;
    void i(int& v) { out += " " + std::to_string(v); }
    void t(int& v) { i(v); }
    void b(bool& v) { out += v ? " true" : " false"; }
    void s(std::string& v) { out += " " + v; }
    // List fields are visited but add nothing to the text. An expected line therefore says nothing
    // about a request's lists, and a test that cares about one has to read the record itself.
    void vi(XoVectorInt&) {}
    void vs(XoVectorString&) {}
    void vb(XoVectorBool&) {}
};

// The match requests by name (without their group) with their fields.
std::string describe(const ScriptedMessage& m) {
    // The fallback text, kept when no record below matches the message: the two ids, such as
    // "12/34". An unexpected request then still shows up in a failed comparison instead of
    // vanishing.
    std::string out = std::to_string(m.mainId) + "/" + std::to_string(m.subId);
    // The lambda runs once per record type, with the type as its template argument. A return
    // inside it only ends the visit of that one type, so the walk goes on after a match or a
    // mismatch.
    TMessage::forEachRecord([&]<class R>() {
        // Two compile-time filters: records that travel only to the client are skipped, and so is
        // a record whose name differs from its record name. Being if constexpr, the body is not
        // instantiated for a skipped type, so read<R> is not needed for it.
        if constexpr (R::kDirection != TDirection::ToClient &&
                      std::string_view(R::kName) == std::string_view(R::kRecord)) {
            if (R::kMainId != m.mainId || R::kSubId != m.subId) return;
            R record = read<R>(m);
            FieldValues values;
            TMessage::readFields(values, record);
            const std::string_view name(R::kName);
            // The group is cut off at the first underscore: "BATTLE_StartAnswer" becomes
            // "StartAnswer". For a name without an underscore find gives npos, npos + 1 wraps to
            // 0, and the whole name stays.
            out = std::string(name.substr(name.find('_') + 1)) + values.out;
        }
    });
    return out;
}

// Base fixture of the match tests. A test pairs and shows the screen with enter(), plays the
// server's part with startTurn(), verdict() or a raw push, plays the user's part with presses, and
// then compares two views: sent() for what reached the server, and menu(), effects() and tips()
// for what the screen shows. Time moves with h.advance(), so a delay is checked by stopping just
// before and just after it.
class MatchScreen : public MatchFixture {
protected:
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before going on. The closing sent() is called for its side effect: it empties the
    // server's queue, and a test's first look then holds nothing from the login.
    void SetUp() override {
        MatchFixture::SetUp();
        if (HasFatalFailure()) return;
        TAudioManager::getInstance().Init(false, true);
        sent();  // what the login left
    }
    // The random source is shared by the whole process. The robot tests replace it with a lambda
    // that fixes the robot's delay, and without this reset that lambda would go on serving the
    // tests that run afterwards.
    void TearDown() override { XoRandom::getInstance().setSource(nullptr); }

    // The pairing over the wire, then the match screen shown.
    void enter(const PairResult& p) {
        // The pairing has to arrive before the screen is shown, because the entry reads seats,
        // mode and first answerer from it. The assertion at the end only leaves this helper, not
        // the calling test, so after a failed entry the test's own checks still run.
        pair(p);
        replaceScene(TSceneQuestion::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TSceneQuestion::kLayoutName, logintest::running());
    }
    // The match requests that reached the server since the last look (the other mains are dropped).
    Lines sent() {
        // Each call drains the queue, so a request is reported once and a bare sent() is the way
        // to discard what came before. It also runs a frame and pumps the connection, which means
        // it moves the screen on a little. The predicate given to the pump is constantly false, so
        // the pump ends by its limit and not by a condition.
        Lines out;
        h.frame();
        server.pumpUntil([] { return false; }, 3);
        while (server.pendingCount() > 0) {
            auto m = server.next();
            if (!m) break;
            if (m->mainId == B || m->mainId == TProtocol::MAIN_PLAYER || m->mainId == TProtocol::MAIN_ROOM)
                out.push_back(describe(*m));
        }
        return out;
    }
    // Plays the server's answer to a StartNewTimer request. The tests push it whether or not this
    // client was the one to ask, because the waiting fighter and a spectator get the turn start
    // too.
    void startTurn() { push(TMessage::BATTLE_StartNewTimerOk{}); }
    void verdict(const AnswerReply& r) { push(r.record()); }
    // My turn started, answer 3 picked and the server's verdict that ends the match.
    void finalVerdict() {
        // The order matters: the pick is pressed while the turn is open, and sent() then throws
        // away its SubmitAnswer. What a test reads after this helper is only what the verdict
        // itself caused. The next answerer stays the same player, so no roll of the timer is mixed
        // into the end of the match.
        startTurn();
        pressAnswer(3);
        sent();
        AnswerReply r;
        r.isGameOver = true;
        r.next.nextAnswerPlayer = kMe;
        verdict(r);
    }
    // A press on answer button n (1 to 4) where it is drawn.
    void pressAnswer(int n) {
        // The press goes to the button's centre in world coordinates and through the real touch
        // path, so a covered, moved or closed button behaves as it would for a user. n counts from
        // 1, while the requests carry an index from 0: pressing 3 submits 2.
        XoUIElement* b = TAnswerMenu::getInstance().answerItem(n);
        ASSERT_TRUE(b);
        XoSize s = b->getContentSize();
        h.touchAt(b->convertToWorldSpace({s.width / 2, s.height / 2}));
        h.frame();
    }
    // One text per answer, in order. "on" is an answer that can be pressed; "off" is a closed one,
    // followed by its mark: normal, right or wrong.
    Lines menu() { return answerMenuLooks(); }
    // Effects on "mainContainer" by layout or armature name.
    Lines effects() {
        // Names come in the container's child order, so a test can also tell which effect was
        // added first. The weather is skipped because it belongs to the round and not to an event.
        // A child with neither a layout name nor an armature is left out, which keeps the screen's
        // fixed parts away from the result.
        Lines out;
        for (const auto& c : h.find("mainContainer")->getChildren()) {
            if (c->getTag() == TSceneQuestion::kWeatherTag) continue;
            if (!c->getLayoutName().empty())
                out.push_back(c->getLayoutName());
            else if (auto* a = XoUIElement::castTo<XoArmature>(c.get()))
                out.push_back(a->getArmatureName());
        }
        return out;
    }
    // Tips shown or queued with this text.
    int tips(const std::string& text) {
        // The slots are numbered from 1 to PRI_COUNT inclusive, and an empty slot gives null. The
        // comparison binds tighter than +=, so each match adds 1 and each mismatch 0. Counting the
        // waiting list as well finds a tip that is still queued behind another box.
        auto& msgs = TMsgManager::getInstance();
        int n = 0;
        for (int slot = 1; slot <= PRI_COUNT; ++slot)
            if (TMsgBoxBase* box = msgs.getMsgBox(slot)) n += box->m_msg.m_sMsg == text;
        for (const auto& m : msgs.m_tMsgList) n += m.m_sMsg == text;
        return n;
    }
    std::string text(const std::string& name) { return getMatchLabelText(h.find(name)); }
    // Dereferences the scene's pointer without a check, so it may be used only once the screen has
    // built its timer bar, that is after enter().
    TQuesTimerBar& timer() { return *scene().m_tTimerBar; }

    // The same match as seen by kMe in seat 1, kMe in seat 2 or a spectator.
    static PairResult duel(int answerer = kMe) {
        // Only the first answerer is set; seats, mode, round and question keep the defaults of
        // PairResult. A test that wants a spectator or a robot replaces playerId afterwards, since
        // it is the seats and not the answerer that decide what this client is.
        PairResult p;
        p.curAnswerPlayer = answerer;
        return p;
    }
};

// ---- entry ----

TEST_F(MatchScreen, AFighterAsksForProfileCardsAndSkillsThenSaysTheScreenIsLoaded) {
    enter(duel());
    // The whole list is compared, so an extra request, a missing one or a changed order fails.
    // StartAnswer comes last because it tells the server that this client is ready, after the data
    // it needs has been asked for.
    EXPECT_EQ(
        (Lines{"GetAutoProps 1001 9001", "GetPlayerProp 1001", "GetUsingSkillList 1001", "StartAnswer 9001 1001"}),
        sent());
    EXPECT_EQ(TSceneQuestion::E_IDENTITY_BATTLE, scene().m_iIdentity);
    EXPECT_EQ("快乐答题王 LV5", text("name1"));
    EXPECT_EQ("对手 LV7", text("name2"));
    EXPECT_EQ("headIcon/head12.png", h.find("player2")->getFile());
    EXPECT_TRUE(h.find("faceButton")->isVisible());
    ASSERT_TRUE(timer().timerItem());
    EXPECT_EQ(TSceneQuestion::TIMER_ITEM_TAG, timer().timerItem()->getTag());
    EXPECT_TRUE(timer().bIsLeft) << "the timer starts on the left whoever answers first";
    // Lines(4, text) uses parentheses to get four copies of one text, one for each answer. Before
    // the first turn start all four are closed, even for the fighter who is to answer first.
    EXPECT_EQ(Lines(4, "off normal"), menu());
    EXPECT_EQ(5u, text("systemTimerLabel").size()) << "hh:mm";
}

TEST_F(MatchScreen, ASpectatorOnlyAsksForTheProfileAndSaysTheScreenIsLoaded) {
    // This client becomes a spectator because its id is in neither seat of the pairing. Its id in
    // the current room then makes it a viewer in the room. The room is filled before enter(),
    // since the identity is worked out at entry.
    PairResult p = duel(kRival);
    p.playerId = {kRival, 4004};
    g().m_tCurRoom.playerId = {kMe};
    enter(p);
    EXPECT_EQ((Lines{"GetAutoProps 1001 9001", "StartAnswer 9001 1001"}), sent());
    EXPECT_EQ(TSceneQuestion::E_IDENTITY_VIEW_IN_ROOM, scene().m_iIdentity);
    EXPECT_FALSE(h.find("faceButton")->isVisible());
    EXPECT_FALSE(h.find("shadowCover")->isVisible()) << "the cover is for fighters";
}

TEST_F(MatchScreen, ABeginLoadStartsTheTurnAtOnceOnTheAnswerersSide) {
    PairResult p = duel(kRival);
    // With this flag the pairing itself opens the turn: the question is up and the countdown runs
    // although no turn start was pushed. The single look at the requests comes at the end, so it
    // covers both the entry and the server's StartAnswerOk.
    p.isBeginLoad = true;
    enter(p);
    EXPECT_FALSE(timer().bIsLeft);
    EXPECT_TRUE(timer().bIsUpdateTime);
    EXPECT_EQ("长城有多长？", text("questionLabel"));
    push(TMessage::BATTLE_StartAnswerOk{});
    EXPECT_EQ(
        (Lines{"GetAutoProps 1001 9001", "GetPlayerProp 1001", "GetUsingSkillList 1001", "StartAnswer 9001 1001"}),
        sent())
        << "no timer request: it is the rival's turn";
}

// ---- the turn, by branch ----

TEST_F(MatchScreen, TheSameAnswererAgainAsksForTheNextTimerASecondAfterTheVerdict) {
    enter(duel());
    sent();
    // This reply opens the match, and the fighter whose turn it is reacts by asking for the first
    // timer. The question and the answers become usable only with the turn start that follows.
    push(TMessage::BATTLE_StartAnswerOk{});
    EXPECT_EQ(Lines{"StartNewTimer 9001 1001"}, sent());
    startTurn();
    EXPECT_EQ("长城有多长？", text("questionLabel"));
    EXPECT_EQ("两万里", getMatchLabelText(TAnswerMenu::getInstance().answerLabel(3)));
    EXPECT_EQ(Lines(4, "on"), menu());
    EXPECT_EQ(Lines{"text_yourturn"}, effects());
    EXPECT_TRUE(scene().m_bCanUseCard && scene().m_bCanUseSkill);
    h.advance(1.4);
    EXPECT_EQ(Lines{}, effects()) << "the banner goes after 1.3 s";

    pressAnswer(3);
    EXPECT_EQ(Lines{"SubmitAnswer 9001 1001 501 2"}, sent());
    EXPECT_FALSE(timer().bIsUpdateTime);
    EXPECT_EQ((Lines{"off normal", "off normal", "off right", "off normal"}), menu());
    // The defaults of AnswerReply describe a right pick of index 2, which is answer 3. That is why
    // pressing 3 goes with an untouched reply, and why tests of a wrong pick set selectedIndex and
    // isRight themselves.
    AnswerReply r;
    r.next.nextAnswerPlayer = kMe;
    verdict(r);
    EXPECT_EQ(Lines{"answerEffectRight"}, effects());
    EXPECT_EQ(TQuesTimerBar::E_NORMAL, timer().iState) << "no roll-over";
    // The delay is bracketed: 0.9 s after the verdict nothing has gone out, and at 1.1 s the
    // request is there. With the same answerer there is no roll to wait for, so this one-second
    // pause is what separates the two turns.
    h.advance(0.9);
    EXPECT_EQ(Lines{}, sent());
    h.advance(0.2);
    EXPECT_EQ(Lines{"StartNewTimer 9001 1001"}, sent());
    startTurn();
    EXPECT_EQ("太阳从哪边升起？", text("questionLabel")) << "the next question";
    EXPECT_EQ((Lines{"answerEffectRight", "text_yourturn"}), effects()) << "the answer effect stays until the next one";
}

TEST_F(MatchScreen, TheAnswerEffectLiesClearOfTheQuestionTheTimerTheAnswersAndTheHead) {
    // Takes two opposite corners into world space and builds the rectangle from the smaller
    // coordinates and the absolute differences. This way the result is a proper rectangle
    // whichever way an axis runs and whatever scaling the parents apply.
    auto box = [](const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
        return XoRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    // Both outcomes are needed because they use different elements, answerRight and answerWrong,
    // which may differ in size or place. A right pick keeps the answerer, while a wrong one hands
    // over to the rival, so the layout is also checked at the start of a roll.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        enter(duel());
        startTurn();
        pressAnswer(3);
        AnswerReply r;
        r.isRight = right, r.selectedIndex = 2, r.rightIndex = right ? 2 : 0;
        r.next.nextAnswerPlayer = right ? kMe : kRival;
        verdict(r);
        XoUIElement* effect = h.find(right ? "answerRight" : "answerWrong");
        ASSERT_TRUE(effect);
        XoUIElement* timerSprite = h.find("timerBar")->getChildByTag(TSceneQuestion::TIMER_ITEM_TAG);
        ASSERT_TRUE(timerSprite);
        struct Other {
            const char* what;
            const XoUIElement* e;
        } others[] = {{"question", h.find("questionBg")},
                      {"timer", timerSprite},
                      {"answer 1 (focused, scaled up)", TAnswerMenu::getInstance().answerBar(1)},
                      {"head", h.find("playerContainer1")}};
        for (const Other& o : others) {
            // Asserted with the part's name before its box is taken, because box() dereferences
            // its argument. A renamed element then gives a readable failure and not a crash.
            ASSERT_TRUE(o.e) << o.what;
            EXPECT_TRUE(box(effect).intersect(box(o.e)).empty()) << o.what;
        }
        // Leaves the match screen so that the second pass enters a fresh one. Otherwise the first
        // pass's effect could still be lying on the container.
        replaceScene("SceneSample", false);
        h.frame();
    }
}

TEST_F(MatchScreen, ASwitchOfAnswererIsAskedForOnlyByTheWaitingFighterWithTheLastAnswerersId) {
    // Both fighters see the same verdict but only one may ask for the next timer, or the server
    // would get the request twice. The table pins that: the old answerer sends nothing after the
    // roll, and the other fighter sends StartNewTimer with 2002, the id of the player who has just
    // answered, not its own.
    struct Role {
        const char* name;
        int answerer;
        Lines pick, afterRoll;
        Lines menuAfterVerdict;
    } roles[] = {
        {"the answerer",
         kMe,
         {"SubmitAnswer 9001 1001 501 2"},
         {},
         {"off normal", "off normal", "off right", "off normal"}},
        {"the waiting fighter",
         kRival,
         {},
         {"StartNewTimer 9001 2002"},
         {"off normal", "off normal", "off right", "off normal"}},
    };
    for (const auto& role : roles) {
        SCOPED_TRACE(role.name);
        enter(duel(role.answerer));
        sent();
        startTurn();
        h.advance(1.4);  // the banner gone
        // On the rival's turn nothing is pressed, so the marks expected later can only come from
        // the verdict. Both roles expect the same marks, since the reply carries the picked index.
        if (role.answerer == kMe) pressAnswer(3);
        EXPECT_EQ(role.pick, sent());
        AnswerReply r;
        r.next.nextAnswerPlayer = role.answerer == kMe ? kRival : kMe;
        verdict(r);
        EXPECT_EQ(role.menuAfterVerdict, menu()) << "the pick shown on every screen";
        EXPECT_EQ(Lines{"answerEffectRight"}, effects());
        EXPECT_EQ(TQuesTimerBar::E_CLOSE, timer().iState) << "the timer rolls over";
        EXPECT_TRUE(scene().m_bSwitchSide);
        EXPECT_EQ(Lines{}, sent()) << "nothing before the roll ends";
        // Long enough for the roll to finish. The bar starts on the left in both roles, so the
        // first switch of a match ends on the right whichever of the two began.
        h.advance(2.5);
        EXPECT_EQ(TQuesTimerBar::E_NORMAL, timer().iState);
        EXPECT_FALSE(timer().bIsLeft) << "over on the right";
        EXPECT_EQ(role.afterRoll, sent());
        startTurn();
        EXPECT_FALSE(scene().m_bSwitchSide);
        // The rights follow the new answerer: the role that waited may now use cards, and the one
        // that answered may not. One comparison covers both directions.
        EXPECT_EQ(role.answerer != kMe, scene().m_bCanUseCard) << "my turn now";
    }
}

TEST_F(MatchScreen, ATimeOutIsReportedByTheAnswerersScreenOnlyAndSetsTheEndFlag) {
    for (int answerer : {kMe, kRival}) {
        SCOPED_TRACE(answerer);
        enter(duel(answerer));
        sent();
        startTurn();
        // The countdown runs for 15 s on the own turn and 12 s on the rival's turn. The checks
        // stand 0.1 s before and 0.1 s after that end: 14.9 and 15.1 s, or 11.9 and 12.1 s.
        const double seconds = answerer == kMe ? 15 : 12;
        h.advance(seconds - 0.1);
        EXPECT_EQ(Lines{}, sent());
        EXPECT_FALSE(scene().m_bGameOver);
        h.advance(0.2);
        EXPECT_EQ(answerer == kMe ? Lines{"TimeOut 9001 1001 501"} : Lines{}, sent());
        EXPECT_TRUE(scene().m_bGameOver) << "held until the next turn starts";
        EXPECT_EQ(Lines(4, "off normal"), menu());
        EXPECT_FALSE(scene().m_bCanUseCard || scene().m_bCanUseSkill);
        // The reply keeps the answerer, so the follow-up request is the same-answerer case and
        // must again come from that player's own screen. The end flag set by the time-out is
        // cleared by the turn start and not by this reply.
        TimeOutReply r;
        r.next.nextAnswerPlayer = answerer;
        push(r.record());
        EXPECT_EQ(answerer == kMe ? Lines{"StartNewTimer 9001 1001"} : Lines{}, sent());
        startTurn();
        EXPECT_FALSE(scene().m_bGameOver);
    }
}

TEST_F(MatchScreen, ARobotSeatIsPlayedByItsOpponentsScreenAndNotByASpectator) {
    // The source returns the lower bound, so the robot's thinking time takes its smallest value
    // and the pick falls inside the 3 s waited below. Without it the moment of the pick would
    // change from run to run.
    XoRandom::getInstance().setSource([](int lo, int) { return lo; });
    for (bool spectator : {false, true}) {
        SCOPED_TRACE(spectator ? "spectator" : "fighter facing the robot");
        PairResult p = duel(kRobot);
        // The second seat is the robot in both passes; only the first seat changes between this
        // client and a stranger. A robot has no client of its own, so the fighter opposite sends
        // its requests with the robot's id, 3003. The picked index comes from npcSelectedIndex,
        // here 1.
        p.playerId = {spectator ? 4004 : kMe, kRobot};
        p.playerIsAI = {false, true};
        p.npcSelectedIndex = 1;
        enter(p);
        sent();
        push(TMessage::BATTLE_StartAnswerOk{});
        EXPECT_EQ(spectator ? Lines{} : Lines{"StartNewTimer 9001 3003"}, sent());
        startTurn();
        EXPECT_EQ(Lines(4, "off normal"), menu()) << "not my turn";
        h.advance(3);
        EXPECT_EQ(spectator ? Lines{} : Lines{"SubmitAnswer 9001 3003 501 1"}, sent());
        if (spectator) continue;
        EXPECT_EQ((Lines{"off normal", "off wrong", "off normal", "off normal"}), menu());
        AnswerReply r;
        r.selectedIndex = 1;
        r.isRight = false;
        r.next.nextAnswerPlayer = kRobot;
        verdict(r);
        EXPECT_EQ(Lines{"answerEffectWrong"}, effects());
        h.advance(1.1);
        EXPECT_EQ(Lines{"StartNewTimer 9001 3003"}, sent()) << "the driver asks for the robot's next timer";
    }
}

TEST_F(MatchScreen, ASpectatorReplaysEveryPickWithItsMarksAndSendsNothing) {
    PairResult p = duel(kRival);
    // Neither seat holds this client, so its part is purely to replay. The verdict's pick is index
    // 0 and wrong, which must show as a mark on answer 1 although no button was pressed here.
    p.playerId = {kRival, 4004};
    enter(p);
    sent();
    push(TMessage::BATTLE_StartAnswerOk{});
    startTurn();
    EXPECT_EQ(Lines(4, "off normal"), menu());
    EXPECT_EQ(Lines{}, effects()) << "no banner";
    AnswerReply r;
    r.selectedIndex = 0;
    r.isRight = false;
    r.next.nextAnswerPlayer = 4004;
    verdict(r);
    EXPECT_EQ((Lines{"off wrong", "off normal", "off normal", "off normal"}), menu());
    EXPECT_EQ(Lines{"answerEffectWrong"}, effects());
    EXPECT_EQ(TQuesTimerBar::E_CLOSE, timer().iState);
    // Gives the roll time to end before the next turn is opened. The later wait of 13 s then runs
    // past the 12 s countdown used when another player answers, so a spectator's time-out would
    // have gone out by the final check.
    h.advance(3);
    startTurn();
    EXPECT_EQ("太阳从哪边升起？", text("questionLabel"));
    h.advance(13);
    EXPECT_EQ(Lines{}, sent()) << "no pick, timer request or time-out from a spectator";
}

TEST_F(MatchScreen, AnAbnormalEndStopsTheTurnAndTheRobotsPendingPick) {
    // The source returns the upper bound, which gives the robot its longest thinking time. The
    // pick is therefore still pending when the game-over push arrives, and that is the situation
    // this test needs.
    XoRandom::getInstance().setSource([](int, int hi) { return hi; });
    PairResult p = duel(kRobot);
    p.playerId = {kMe, kRobot};
    p.playerIsAI = {false, true};
    enter(p);
    sent();
    startTurn();
    GameOverPush over;
    over.overType = OVER_TYPE_DROPPED;
    over.overTypeTip = "对手掉线了";
    push(over.record());
    EXPECT_TRUE(scene().m_bGameOver) << "ends at once";
    // The received flag only holds a push that still waits for the turn to end. A dropped opponent
    // ends the match at once, so the push is used up in the same step and the panel is already
    // there.
    EXPECT_FALSE(scene().m_bGameOverReceived) << "the result is shown";
    EXPECT_TRUE(h.find("globalRewardContainer"));
    h.advance(6);
    EXPECT_EQ(Lines{}, sent()) << "the robot's pick does nothing once the end flag is set";
}

TEST_F(MatchScreen, TheLastVerdictSetsTheEndFlagTwoSecondsLaterAndAsksForNoTimer) {
    enter(duel());
    sent();
    finalVerdict();
    // The 2 s are bracketed by 1.9 and 2.1. They leave the answer effect on screen before the end
    // flag is set. The empty list at the end shows that a final verdict starts no further turn,
    // although it names a next answerer.
    h.advance(1.9);
    EXPECT_FALSE(scene().m_bGameOver);
    h.advance(0.2);
    EXPECT_TRUE(scene().m_bGameOver);
    EXPECT_EQ(Lines{}, sent());
}

TEST_F(MatchScreen, AWrongPickWithTheCorrectCardUsesTheCardAndTheCountdownGoesOn) {
    enter(duel());
    sent();
    // Grants the passive correct card. The client compares a pick with the right answer itself: a
    // wrong one is held back and UseCorrectCard goes out with the picked index instead of
    // SubmitAnswer. The wrong answer is closed, the other three stay open, and the clock is not
    // stopped.
    push(TMessage::BATTLE_GetAutoPropsOk{.autoShow = false, .autoCorrect = true});
    startTurn();
    pressAnswer(1);
    EXPECT_EQ(Lines{"UseCorrectCard 9001 1001 501 0"}, sent());
    EXPECT_TRUE(timer().bIsUpdateTime);
    EXPECT_EQ((Lines{"off wrong", "on", "on", "on"}), menu());
    pressAnswer(3);
    EXPECT_EQ(Lines{"SubmitAnswer 9001 1001 501 2"}, sent()) << "one retry only";
}

TEST_F(MatchScreen, ManiaCutsTheCountdownAndLeavingClearsTheNextQuestion) {
    enter(duel());
    auto buff = TSkillBuff::create(QUES_SKILL_KUANGZAO, kMe, 25, std::nullopt, "skill/2.png", "skill/n2.png");
    // The buff has to be in place before the turn starts, because the countdown's length is fixed
    // at that moment. The expected value follows from the numbers: 15 s is 1500 ticks, a quarter
    // is 375, and 1500 - 375 gives 1125.
    TSkillBuffControl::getInstance().addBuff(buff);
    startTurn();
    EXPECT_EQ(1125, timer().iInitTime) << "15 s less a quarter";
    AnswerReply r;
    pressAnswer(3);
    verdict(r);
    replaceScene("SceneIsland", false);
    h.frame();
    // Leaving resets what would leak into the next match, the prepared next question and the
    // progress counters, which go back to two zeros. The current question's text is kept. The root
    // pointer is null because the scene's elements are gone.
    EXPECT_FALSE(tNextQuesData().iCurAnswerPlayerId);
    EXPECT_EQ((std::optional<std::vector<int>>{{0, 0}}), tQuesData().tGameData);
    EXPECT_EQ("长城有多长？", tQuesData().sQuestion.value_or(""));
    EXPECT_EQ(nullptr, scene().m_Root);
}

TEST_F(MatchScreen, WeatherFollowsTheRoundInADuel) {
    // The rounds are picked at the edges where the weather changes: 4 and 5 lie on two sides of
    // one edge, 14 and 15 on two sides of another. Round 40 shows that the last kind goes on with
    // no upper limit in the tested range.
    struct Case {
        int round;
        const char* weather;
    } cases[] = {{4, "SmallRain"}, {5, "BigRain"}, {14, "SmallSnow"}, {15, "Leaf"}, {40, "Leaf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        PairResult p = duel();
        p.round = c.round;
        enter(p);
        startTurn();
        XoUIElement* w = h.find("mainContainer")->getChildByTag(TSceneQuestion::kWeatherTag);
        ASSERT_TRUE(w);
        EXPECT_EQ(c.weather, w->getLayoutName());
        EXPECT_TRUE(w->isVisible());
    }
    // The counter-check: round 15 gives falling leaves in a duel, yet in stage mode the same round
    // must create no weather element at all, not merely a hidden one.
    PairResult stage = duel();
    stage.battleMode = TGlobal::BATTLE_MODE_PACKAGE;
    stage.round = 15;
    enter(stage);
    startTurn();
    EXPECT_FALSE(h.find("mainContainer")->getChildByTag(TSceneQuestion::kWeatherTag));
}

// ---- effects, rage and sound ----

TEST_F(MatchScreen, RageShowsOnTheBarAndSwapsTheSkillIconsOnlyWhenUsableChanges) {
    enter(duel());
    SkillList list;
    push(list.record());
    // The skills pushed above cost 30 in slot 1 and 40 in slot 2. A skill is usable when the rage
    // is at least its cost: 35 allows the first and not the second, 40 allows both, and 20 allows
    // neither. Icons are swapped only when that answer changes for a slot.
    scene().setRage(35);
    XoUIElement* skills = h.find("skills");
    EXPECT_EQ("35/100", getMatchLabelText(skills->getChildElement("rageNum")));
    EXPECT_EQ(35, XoUIElement::castTo<XoUIProgress>(skills->getChildElement("progressRage"))->getPercentage());
    // Each button holds one element tree per look, and the icon exists in each of them. This reads
    // look 0; the last check reads look 1 as well, since updating one tree alone would make the
    // old icon reappear when the focus moves.
    auto look = [&](int i) { return XoUIElement::castTo<XoUIButton>(skills->getChildByTag(i))->getLook(0); };
    EXPECT_EQ("ui/question/skill_empty.png", look(1)->getChildElement("icon")->getFile())
        << "30 is usable, as the buttons start: the icon is left alone";
    EXPECT_FALSE(look(1)->getChildElement("rage")->isVisible());
    EXPECT_EQ("skill/8_not.png", look(2)->getChildElement("icon")->getFile());
    EXPECT_EQ("40怒气", getMatchLabelText(look(2)->getChildElement("rage")));
    EXPECT_TRUE(look(2)->getChildElement("rage")->isVisible());
    scene().setRage(40);
    EXPECT_EQ("skill/8.png", look(2)->getChildElement("icon")->getFile()) << "usable again at its cost";
    EXPECT_FALSE(look(2)->getChildElement("rage")->isVisible());
    scene().setRage(20);
    EXPECT_EQ("skill/1_not.png", look(1)->getChildElement("icon")->getFile());
    EXPECT_EQ("skill/1_not.png",
              XoUIElement::castTo<XoUIButton>(skills->getChildByTag(1))->getLook(1)->getChildElement("icon")->getFile())
        << "both looks";
}

TEST_F(MatchScreen, SkillPressesAreCheckedAndATipShowsOnlyOnMyTurn) {
    enter(duel());
    push(SkillList().record());
    sent();
    XoUIElement* skill1 = h.find("skills")->getChildByTag(1);
    // The handler is called directly, so the check is about its own rules and not about whether
    // the button can be touched. Before the turn it does nothing; on the turn, 10 rage is below
    // the cost of 30 and gives a tip; at exactly 30 the request goes out.
    scene().onUseSkill(skill1);
    EXPECT_EQ(Lines{}, sent()) << "before the turn: not now";
    startTurn();
    scene().setRage(10);
    scene().onUseSkill(skill1);
    EXPECT_EQ(Lines{}, sent());
    EXPECT_EQ(1, tips("怒气不足"));
    scene().setRage(30);
    scene().onUseSkill(skill1);
    EXPECT_EQ(Lines{"UsingSkill 0 0 0 0"}, sent());
}

TEST_F(MatchScreen, CardEffectsShowAndGo) {
    enter(duel());
    startTurn();
    // Lets the turn banner, which lasts 1.3 s, disappear first. From here on effects() lists only
    // what the cards add.
    h.advance(1.4);
    scene().showUseToolEffect(TQuesTool::CARD_LUCKY, std::nullopt, true);
    EXPECT_EQ(Lines{"pk_miss2"}, effects());
    EXPECT_TRUE(h.find("useToolEffectTemplate")) << "the glow over the answerer's head";
    h.advance(1.5);
    EXPECT_EQ(Lines{}, effects());
    EXPECT_FALSE(h.find("useToolEffectTemplate"));
    // The list holds answer indexes counted from 0, and the effects are named after them. Index 0
    // and 2 are answers 1 and 3, so those two labels are hidden by 1.1 s while answer 2 stays
    // readable. The explosions themselves are gone by 1.9 s.
    scene().showUseToolEffect(TQuesTool::CARD_BOMB, std::vector<int>{0, 2}, true);
    EXPECT_EQ((Lines{"useToolBombEffect0", "useToolBombEffect2"}), effects());
    h.advance(1.1);
    EXPECT_FALSE(TAnswerMenu::getInstance().answerLabel(1)->isVisible());
    EXPECT_TRUE(TAnswerMenu::getInstance().answerLabel(2)->isVisible());
    EXPECT_FALSE(TAnswerMenu::getInstance().answerLabel(3)->isVisible());
    h.advance(0.8);
    EXPECT_EQ(Lines{}, effects());
}

TEST_F(MatchScreen, ASkillFromSeatTwoIsMirroredAndPushesSeatOneLeftAndBack) {
    enter(duel());
    XoUIElement* head1 = h.find("player1");
    const double x = head1->getPosition().x;
    scene().showUseSkillEffect(QUES_SKILL_SHIMING, kRival, kMe);
    bool mirrored = false;
    // Each armature found overwrites the result, so the last one among the children decides. The
    // cast passes over the plain elements that share this parent.
    for (const auto& c : h.find("player")->getChildren())
        if (auto* arm = XoUIElement::castTo<XoArmature>(c.get()))
            mirrored = arm->getArmatureName() == "pk_skill" && arm->getScaleX() < 0;
    EXPECT_TRUE(mirrored);
    // Two moments of one movement: at 0.9 s the struck head stands 40 to the left and is red, and
    // at 1.6 s it is back in place with its colour restored. The start position is read before the
    // skill because the head has to return to exactly that point.
    h.advance(0.9);
    EXPECT_NEAR(x - 40, head1->getPosition().x, 0.5);
    EXPECT_EQ((XoColor{255, 0, 0}), head1->getColor());
    h.advance(0.7);
    EXPECT_NEAR(x, head1->getPosition().x, 0.5);
    EXPECT_EQ((XoColor{255, 255, 255}), head1->getColor());
}

TEST_F(MatchScreen, TheSoundSwitchShowsTheMuteSignSavesAndClicksOnlyWhenSwitchedOn) {
    enter(duel());
    g().m_tSoundSet.m_bIsMute = false;
    scene().setSoundState();
    EXPECT_FALSE(h.find("imgSoundStatus")->isVisible());
    scene().onClickSoundSet(nullptr);
    EXPECT_TRUE(g().m_tSoundSet.m_bIsMute);
    EXPECT_TRUE(h.find("imgSoundStatus")->isVisible());
    // The fallback passed to toBool is the opposite of the value expected: false here and true in
    // the last check. A missing file or key therefore fails the test instead of passing by
    // accident.
    EXPECT_TRUE(TToolFunction::readFileToTable("soundSetting.db")["m_bIsMute"].toBool(false)) << "saved";
    scene().onClickSoundSet(nullptr);
    EXPECT_FALSE(h.find("imgSoundStatus")->isVisible());
    EXPECT_FALSE(TToolFunction::readFileToTable("soundSetting.db")["m_bIsMute"].toBool(true));
}
}  // namespace

namespace {
TEST_F(MatchScreen, EnteringADuelEmptiesTheSettlementDetailAndAProgrammeMatchKeepsIt) {
    for (int mode : {TGlobal::BATTLE_MODE_CRAZED, TGlobal::BATTLE_MODE_HEGEMONY}) {
        SCOPED_TRACE(mode);
        // Filled before entering, as if a previous match had left it. A programme match goes
        // through several games whose detail is kept together, so only the other mode may start
        // empty; the comparison checks both directions in one line.
        tGameOverStateDetail().columns = {std::vector<int>{1, 2}};
        PairResult p = duel();
        p.battleMode = mode;
        enter(p);
        EXPECT_EQ(mode == TGlobal::BATTLE_MODE_HEGEMONY, !tGameOverStateDetail().empty());
    }
}

TEST_F(MatchScreen, ApplausePlaysAtEveryThirdRightAnswerOfASeat) {
    enter(duel());
    // Counts how often the sound has been asked for so far, not whether it is playing. The list
    // therefore rises by one at the third and the sixth right answer and stays level between them:
    // 0, 0, 1, 1, 1, 2.
    auto applause = [&] { return h.effectsAsked("music/newsound/applause"); };
    AnswerReply r;
    r.next.nextAnswerPlayer = kMe;
    std::vector<int> heard;
    for (int i = 1; i <= 6; ++i) {
        startTurn();
        pressAnswer(3);
        verdict(r);
        heard.push_back(applause());
        // The same player answers again, so after a verdict the next timer is asked for a second
        // later. Waiting 1.1 s lets that pass and keeps each round of the loop a complete turn.
        h.advance(1.1);
    }
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 1, 2}), heard);
    EXPECT_EQ(6, scene().m_tAnswerRight[1]);
}

TEST_F(MatchScreen, AComaRefusesMyPickWithATipAndHoldsTheRobotsPickUntilItEnds) {
    enter(duel());
    startTurn();
    auto coma = TSkillBuff::create(QUES_SKILL_HUNMI, kMe, 3, std::nullopt, "skill/4.png", "skill/n4.png");
    TSkillBuffControl::getInstance().addBuff(coma);
    sent();
    // The handler is called directly with answer 3. The coma is checked before anything is
    // submitted: a tip appears, no request goes out and the countdown is not stopped, so the turn
    // can still end by time-out.
    scene().onSelectItem(nullptr, 3);
    EXPECT_EQ(1, tips("昏迷，无法选择答案"));
    EXPECT_EQ(Lines{}, sent());
    EXPECT_TRUE(timer().bIsUpdateTime) << "the turn goes on";
}

TEST_F(MatchScreen, ASelfCastShowsBelowTheHolderUnmirroredAndAShieldStopsTheKnockBack) {
    enter(duel());
    XoUIElement* player = h.find("player");
    XoUIElement* head2 = h.find("player2");
    // Both positions are read before any skill is shown, because the effects move the heads. The
    // self-cast effect is placed by the holder, the head's parent, while a knock-back moves the
    // head inside that holder.
    const XoPoint holder2 = head2->getParent()->getPosition();
    const double x2 = head2->getPosition().x;
    auto armatures = [&] {
        Lines out;
        for (const auto& c : player->getChildren())
            if (auto* a = XoUIElement::castTo<XoArmature>(c.get())) out.push_back(a->getArmatureName());
        return out;
    };
    // With caster and target the same the screen takes the self-cast path: its own armature,
    // placed 130 below the holder's position and not mirrored, although seat 2 mirrors an attack.
    // The dispel skill takes the same path with an armature of its own.
    scene().showUseSkillEffect(QUES_SKILL_SHENGDUN, kRival, kRival);
    ASSERT_EQ(Lines{"pk_skillme"}, armatures());
    XoUIElement* self = nullptr;
    for (const auto& c : player->getChildren())
        if (XoUIElement::castTo<XoArmature>(c.get())) self = c.get();
    EXPECT_NEAR(holder2.y - 130, self->getPosition().y, 0.5);
    EXPECT_EQ(1, self->getScaleX()) << "never mirrored";
    h.advance(2.2);
    EXPECT_EQ(Lines{}, armatures()) << "gone after 2.1 s";
    scene().showUseSkillEffect(QUES_SKILL_QUSAN, kRival, kRival);
    EXPECT_EQ(Lines{"pk_disperse"}, armatures());

    auto shield = TSkillBuff::create(QUES_SKILL_SHENGDUN, kRival, 2, std::nullopt, "skill/7.png", "skill/n7.png");
    TSkillBuffControl::getInstance().addBuff(shield);
    scene().showUseSkillEffect(QUES_SKILL_SHIMING, kMe, kRival);
    // At 0.9 s an unshielded head would stand 40 off its place, as the mirrored-skill test shows.
    // Checking at this moment matters, since later the head would be back home with or without the
    // shield.
    h.advance(0.9);
    EXPECT_NEAR(x2, head2->getPosition().x, 0.5) << "no knock-back through a holy shield";
}

TEST_F(MatchScreen, TheShadowCoverRisesAtEntryOnTheRivalsTurnAndDropsAtASwitchTowardsMine) {
    enter(duel(kRival));
    XoUIElement* cover = h.find("shadowCover");
    EXPECT_TRUE(cover->isVisible());
    // The wide tolerance allows for the frames that enter() has already run: the cover starts at
    // -170 and has begun to rise by now. After another 0.6 s it must stand at its upper place,
    // -50.
    EXPECT_NEAR(-170, cover->getPosition().y, 10) << "placed low, rising";
    h.advance(0.6);
    EXPECT_NEAR(-50, cover->getPosition().y, 0.5);
    startTurn();
    AnswerReply r;
    r.next.nextAnswerPlayer = kMe;
    verdict(r);
    // The check right after the push needs two bounds. Below -50 proves that the cover has begun
    // to move with the roll and did not wait for its end; above -100 proves that it slides and did
    // not jump to -170.
    EXPECT_LT(cover->getPosition().y, -50) << "the cover starts down at the roll's start";
    EXPECT_GT(cover->getPosition().y, -100);
    h.advance(0.6);
    EXPECT_NEAR(-170, cover->getPosition().y, 0.5);
}
}  // namespace

namespace {
TEST_F(MatchScreen, IdentityAndTheTutorialAtEntry) {
    struct Case {
        const char* name;
        std::vector<int> seats, room;
        int identity;
        bool teach;  // the lucky-card tutorial shows, its finger hidden
    } cases[] = {
        {"a fighter, also seated in the room", {kMe, kRival}, {kMe}, TSceneQuestion::E_IDENTITY_BATTLE, true},
        {"a spectator seated in the room", {kRival, 4004}, {4004, kMe}, TSceneQuestion::E_IDENTITY_VIEW_IN_ROOM, false},
        {"a spectator", {kRival, 4004}, {}, TSceneQuestion::E_IDENTITY_VIEW, false},
    };
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PairResult p = duel(kRival);
        p.playerId = c.seats;
        g().m_tCurRoom.playerId = c.room;
        // An empty map means progress is known and no tutorial has been done, so the entry may
        // offer one. It has to be set in each pass and before enter(), because the entry decides
        // on the tutorial.
        teach.m_hasRun = std::map<int, bool>{};  // progress loaded, as the debug panel loads it
        enter(p);
        EXPECT_EQ(c.identity, scene().m_iIdentity);
        EXPECT_EQ(c.teach, teach.m_Root != nullptr);
        if (!c.teach) continue;
        EXPECT_EQ(TUITeachPanel::LuckyCard, teach.m_type);
        EXPECT_EQ(scene().m_Root, teach.m_Root->getParent());
        EXPECT_FALSE(h.find("UITeachPanelFinger")->isVisible()) << "paused at entry";
        // Closed here so that the next case starts without a panel; its check is simply whether
        // the panel's root is null.
        teach.closeTeach();
    }
}
// ---- cards, passive props, faces, chat and the remote control ----

using K = RemoteKey;

// A fighter holding four card slots: lucky, bomb, change question, rage.
class MatchControls : public MatchScreen {
protected:
    // On the own turn of a duel with cards, sealed: the focus to the change
    // card (slot 3) and OK, which the seal refuses.
    void pressTheChangeCardWhileSealed() {
        // Walks the focus from answer 1 down to answer 3, down to card 1 and twice right to card
        // 3. The seal is set after the turn start. The refused press still leaves the change-card
        // mark set on the scene, and the tests that use this helper are about what clears that
        // mark.
        enterWithCards(duel());
        startTurn();
        seal();
        h.keyArrow(KEY_DOWN);
        h.keyArrow(KEY_DOWN);
        h.keyArrow(KEY_RIGHT);
        h.keyArrow(KEY_RIGHT);
        h.keyOk();
        h.frame();
    }
    // A key of the remote, or its desktop key, then a frame.
    void pressKey(K k, bool desktop) {
        pressRemoteKey(h, k, desktop);
        h.frame();
    }
    void enterWithCards(PairResult p, std::vector<int> nums = {2, 2, 2, 2}) {
        // The card ids run from 71 to 74, so slot n is sent as 70 + n in a UseCard request. The
        // slots are pushed after the entry, as the server's answer would come, and the final
        // sent() drops the entry's requests.
        enter(p);
        push(cardSlots({71, 72, 73, 74}, nums,
                       {TQuesTool::CARD_LUCKY, TQuesTool::CARD_BOMB, TQuesTool::CARD_CHANGE, TQuesTool::CARD_RAGE}));
        sent();
    }
    void seal() {
        TSkillBuffControl::getInstance().addBuff(
            TSkillBuff::create(QUES_SKILL_FENGYIN, kMe, 3, std::nullopt, "skill/5.png", "skill/n5.png"));
    }
    void press(const char* name) {
        // Presses an element by name at its centre through the real touch path. A missing name
        // stops here with the name in the message, before the pointer is used.
        XoUIElement* b = h.find(name);
        ASSERT_TRUE(b) << name;
        XoSize s = b->getContentSize();
        h.touchAt(b->convertToWorldSpace({s.width / 2, s.height / 2}));
        h.frame();
    }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    // Every tip and box gone, shown or waiting.
    void clearBoxes() {
        // Relies on the message types being consecutive numbers from the self-closing tip to the
        // confirm box, both included. It is also used between the cases of a loop, so that a tip
        // left over from one case is not counted in the next.
        for (int type = MSG_TYPE_AUTODISAPPEAR; type <= MSG_TYPE_CONFIRMCANCEL; ++type)
            TMsgManager::getInstance().clearMsg(type);
        h.frame();
    }
    std::string focused() { return stb().m_ElementFlag.value_or("none"); }
    // Where the focus ring sits: the name of the element it is centred on, or "none".
    std::string ring() {
        XoUIElement* r = stb().getCheckBox();
        // The ring element may not exist yet, or may exist without being attached to anything.
        // Both count as no ring.
        if (!r || !r->getParent()) return "none";
        return r->getParent()->getName();  // the ring is the marked element's own child
    }
    // The answers' looks: "F" focused (selected look, scale 1.1), "-" not.
    std::string answerLooks() {
        std::string out;
        for (int i = 1; i <= 4; ++i) {
            auto* b = XoUIElement::castTo<XoUIButton>(TAnswerMenu::getInstance().answerItem(i));
            XoUIElement* bar = TAnswerMenu::getInstance().answerBar(i);
            // An answer counts as focused only if both signs agree: the button's selected look and
            // the enlarged bar. The threshold of 1.05 lies halfway between the normal scale 1 and
            // the focused 1.1, so small rounding does not matter. A half-done focus change shows
            // as "-".
            bool on = b && b->getButtonStatus() == XoUIButton::STATUS_SELECTED && bar && bar->getScale() > 1.05;
            out += on ? "F" : "-";
        }
        return out;
    }
};

TEST_F(MatchControls, CardPressesFollowTheRefusalRulesInOrder) {
    struct Case {
        const char* what;
        bool myTurn = true;
        int slot = 1;
        int count = 2;
        bool sealed = false;
        bool skills = false;
        bool single = false;
        int result;
        const char* tip;
    };
    // Several cases break more than one rule, which is how the order is pinned. An empty slot
    // under a seal reports 2 and not 3, so the count is checked first; slot 4 under a seal without
    // a skill reports 3 and not 4, so the seal comes before the rage card's own rules. Status 0
    // means the card was sent, and 1 is a refusal without a tip.
    const Case cases[] = {
        {"the rival's turn", false, 1, 2, false, false, false, 1, nullptr},
        {"none left, even when sealed", true, 1, 0, true, false, false, 2, "道具数量不足,请到商城购买"},
        {"sealed: before the slot-4 rules", true, 4, 2, true, false, false, 3, "封印，无法使用道具"},
        {"slot 4 without a battle skill", true, 4, 2, false, false, false, 4, "装备技能才能使用怒气卡"},
        {"slot 4 in single mode", true, 4, 2, false, true, true, 5, "单人模式下无法使用怒气卡"},
        {"slot 4 with a skill in a duel", true, 4, 2, false, true, false, 0, nullptr},
        {"slot 1 on my turn", true, 1, 2, false, false, false, 0, nullptr},
    };
    const char* kTips[] = {"道具数量不足,请到商城购买", "封印，无法使用道具", "装备技能才能使用怒气卡",
                           "单人模式下无法使用怒气卡"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairResult p = duel(c.myTurn ? kMe : kRival);
        if (c.single) p.battleMode = TGlobal::BATTLE_MODE_PACKAGE, p.gameMode = 2;
        std::vector<int> nums{2, 2, 2, 2};
        nums[(size_t)(c.slot - 1)] = c.count;
        enterWithCards(p, nums);
        if (c.skills) push(SkillList().record());
        startTurn();
        if (c.sealed) seal();
        sent();
        press(("tool_" + std::to_string(c.slot)).c_str());
        EXPECT_EQ(c.result, scene().m_toolStatus);
        // Each tip is checked in each case, so the test also fails if a refusal shows a second
        // message beside the expected one. A null tip means that none of the four may appear.
        for (const char* tip : kTips) EXPECT_EQ(c.tip && std::string(c.tip) == tip ? 1 : 0, tips(tip)) << tip;
        Lines expected;
        if (c.result == 0) expected.push_back("UseCard 9001 1001 501 " + std::to_string(70 + c.slot));
        EXPECT_EQ(expected, sent());
        // A press that passed the rules locks the cards until the server answers; a refused one
        // must leave them free, or the player could not try another card.
        EXPECT_EQ(c.result == 0, scene().m_bCardLocked);
        clearBoxes();
        replaceScene("SceneSample", false);
        h.frame();
        h.frame();
    }
}

TEST_F(MatchControls, ACardOnItsWayHoldsBackTheNextPressUntilItsReplyOrRefusal) {
    enterWithCards(duel());
    startTurn();
    press("tool_2");
    // The first press is still unanswered, so this one meets the lock. It is turned away quietly
    // with status 1, the same value as on the rival's turn.
    press("tool_2");
    EXPECT_EQ(Lines{"UseCard 9001 1001 501 72"}, sent()) << "the second press does nothing";
    EXPECT_EQ(1, scene().m_toolStatus);
    CardReply r;
    r.cardType = TQuesTool::CARD_BOMB;
    r.excludeAnswerIndex = {0, 1};
    push(r.record());
    press("tool_2");
    EXPECT_EQ(Lines{"UseCard 9001 1001 501 72"}, sent()) << "the reply unlocked the cards";
    press("tool_2");
    EXPECT_TRUE(scene().m_bCardLocked);
    server.refuse(B, TProtocol::BATTLE_UseCard, "卡片失败");
    // Called here for its pumping and not for its result: the refusal has to travel to the client
    // before the lock is looked at.
    sent();
    EXPECT_FALSE(scene().m_bCardLocked) << "a refusal unlocks too";
}

TEST_F(MatchControls, TheLuckyCardClosesTheAnswersAndTheChangeCardAlsoStopsTheCountdown) {
    enterWithCards(duel());
    startTurn();
    press("tool_1");
    EXPECT_EQ(Lines(4, "off normal"), menu());
    EXPECT_TRUE(timer().bIsUpdateTime) << "the lucky card's countdown runs on";
    // The reply's default card is the lucky one, so only the failure has to be set. Closing the
    // answers at the press is a precaution while the card is on its way, and a failure has to undo
    // it or the rest of the turn would be lost.
    CardReply failed;
    failed.useCardSuccess = false;
    push(failed.record());
    EXPECT_EQ(Lines(4, "on"), menu()) << "a failed lucky card opens the answers again";
    sent();
    press("tool_3");
    EXPECT_EQ(Lines{"UseCard 9001 1001 501 73"}, sent());
    EXPECT_EQ(Lines(4, "off normal"), menu());
    EXPECT_FALSE(timer().bIsUpdateTime) << "stopped at once";
}

TEST_F(MatchControls, MarkingTheRightAnswerFollowsEveryWrongPickThisClientHandles) {
    for (bool prop : {false, true}) {
        SCOPED_TRACE(prop ? "with the prop" : "without it");
        PairResult p = duel(kRival);
        p.playerId = {kRival, 4004};
        enter(p);
        // The only difference between the passes. The picked answer, index 0, is marked wrong
        // either way; the right answer, index 2, is marked as well only with the passive prop. A
        // spectator is used to show that the rule also holds for a verdict that is merely
        // replayed.
        push(TMessage::BATTLE_GetAutoPropsOk{.autoShow = prop, .autoCorrect = false});
        startTurn();
        AnswerReply r;
        r.selectedIndex = 0;
        r.isRight = false;
        verdict(r);
        EXPECT_EQ((Lines{"off wrong", "off normal", prop ? "off right" : "off normal", "off normal"}), menu());
        replaceScene("SceneSample", false);
        h.frame();
        h.frame();
    }
}

TEST_F(MatchControls, TheCorrectCardRetryIsForThePlayersOwnPickAndAFailedRetrySubmitsTheKeptPick) {
    enterWithCards(duel(kRival));
    push(TMessage::BATTLE_GetAutoPropsOk{.autoShow = false, .autoCorrect = true});
    startTurn();
    // The rival's wrong pick arrives as a verdict while this player holds the correct card. The
    // card must not react to it. The reply also names question 502, which becomes the current one
    // and appears in both requests further down.
    AnswerReply replay;
    replay.selectedIndex = 0;
    replay.isRight = false;
    replay.next.nextAnswerPlayer = kMe;
    replay.next.questionId = 502;
    verdict(replay);
    EXPECT_TRUE(scene().m_bHasCorrectCard) << "a replayed wrong pick is not retried";
    h.advance(3);
    startTurn();
    sent();
    // Answer 2 is index 1 and wrong. The card is marked as used when its request goes out, not
    // when the reply comes, so a second wrong pick could not ask for it again. The pick is
    // remembered, because a failed card has to submit it without another press.
    pressAnswer(2);
    EXPECT_EQ(Lines{"UseCorrectCard 9001 1001 502 1"}, sent());
    EXPECT_FALSE(scene().m_bHasCorrectCard);
    CardReply failed;
    failed.cardType = TQuesTool::CARD_CORRECT;
    failed.useCardSuccess = false;
    push(failed.record());
    EXPECT_EQ(Lines{"SubmitAnswer 9001 1001 502 1"}, sent()) << "the kept pick goes in";
}

TEST_F(MatchControls, TheFacePickerIsBuiltOnceAndAFaceGoesOutOnlyAsARequest) {
    PairResult p = duel();
    p.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
    // In the programme mode a face is relayed through the stage room, so the request's first field
    // is the room's id, 77. In an ordinary duel without a room the same field is 0.
    TGlobal::getInstance().m_tCurRoom.roomId = 77;
    enter(p);
    sent();
    press("faceButton");
    XoUIElement* layer = h.find("faceLayer");
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->getParent()->isVisible());
    auto buttons = [&] {
        std::vector<XoUIElement*> out;
        for (const auto& c : layer->getChildren())
            if (XoUIElement::castTo<XoUIButton>(c.get())) out.push_back(c.get());
        return out;
    };
    ASSERT_EQ(24u, buttons().size());
    // The eighth button is in row 2 and column 2, so a row holds six faces and the 24 fill four
    // rows. One step right adds 0.165 and one step down subtracts 0.22 from the template's
    // relative position.
    XoUIElement* b8 = buttons()[7];  // row 2, column 2
    XoPoint p0 = findChild(layer, "faceTemplate")->getRelativePosition();
    EXPECT_EQ(8, b8->getTag());
    EXPECT_NEAR(p0.x + 0.165, b8->getRelativePosition().x, 1e-9);
    EXPECT_NEAR(p0.y - 0.22, b8->getRelativePosition().y, 1e-9);
    auto* look = XoUIElement::castTo<XoUIButton>(b8);
    EXPECT_EQ("ui/face/face8.png", findChild(look->getLook(XoUIButton::STATUS_NORMAL), "icon")->getFile());
    EXPECT_EQ("ui/face/face8_sel.png", findChild(look->getLook(XoUIButton::STATUS_SELECTED), "icon")->getFile());
    // Choosing a face closes the picker and sends the request, but draws nothing. The face appears
    // only when the server relays it, for the sender as for the others, so all screens show the
    // same thing.
    scene().onSelectFace(b8);
    EXPECT_FALSE(layer->getParent()->isVisible());
    EXPECT_EQ(Lines{"UsingFace 77 9001 1001 8"}, sent()) << "the programme mode sends its room";
    EXPECT_EQ(0u, h.find("player1")->getChildren().size()) << "nothing shown before the relay";
    // Opened a second time to show that the buttons are kept and reused; building them again would
    // stack 48 on the layer.
    scene().onShowFaceLayer();
    EXPECT_EQ(24u, buttons().size()) << "the second opening adds none";
    EXPECT_TRUE(layer->getParent()->isVisible());
}

TEST_F(MatchControls, ARelayedFaceGrowsHoldsForItsFramesShrinksAndGoes) {
    enter(duel());
    XoUIElement* head = h.find("player2");
    ASSERT_TRUE(head);
    const size_t before = head->getChildren().size();
    // The relay names a player and the screen finds that player's head, here seat 2. The wait of 3
    // s covers the whole life of the effect; the direct call that follows looks at its phases.
    push(TMessage::BATTLE_UsingFaceOk{.playerId = kRival, .faceId = 5});
    ASSERT_EQ(before + 1, head->getChildren().size()) << "over the sender's head";
    EXPECT_TRUE(XoUIElement::castTo<cwSngSprite>(head->getChildren().back().get()));
    h.advance(3);
    ASSERT_EQ(before, head->getChildren().size());

    scene().showFaceAni(5, 2);
    auto* face = XoUIElement::castTo<cwSngSprite>(head->getChildren().back().get());
    ASSERT_TRUE(face);
    const int64_t frames = face->getFrameCount(0);
    ASSERT_GT(frames, 1);
    XoSize size = head->getContentSize();
    EXPECT_EQ((XoPoint{size.width / 2, size.height - 50}), face->getPosition());
    EXPECT_NEAR(0.2, face->getScale(), 1e-9);
    EXPECT_FALSE(face->isCurrentAnimationDone()) << "its animation plays";
    h.advance(0.25);
    EXPECT_NEAR(1, face->getScale(), 1e-9);
    // The face stays at full size for one frame less than its animation has, at 0.2 s a frame:
    // with 6 frames that is 1 s. The checks stand just before the end of this hold, then in the
    // shrinking, then after the removal. From there on only the child count may be read, since the
    // sprite is gone.
    const double hold = (double)(frames - 1) * 0.2;
    h.advance(hold - 0.1);
    EXPECT_NEAR(1, face->getScale(), 1e-9) << "held at full size";
    h.advance(0.2);
    EXPECT_LT(face->getScale(), 1);
    h.advance(0.2);
    EXPECT_EQ(before, head->getChildren().size()) << "removed at the end";
}

TEST_F(MatchControls, FaceSpritesExistFromZeroToTwentyFourAndAMissingHeadShowsNothing) {
    // The valid face numbers are 0 to 24, and the first number on each side is tried. A number
    // outside gives an empty pointer, which showFaceAni has to accept, as it has to accept a seat
    // without a head element.
    EXPECT_FALSE(createFaceAni(-1));
    EXPECT_FALSE(createFaceAni(25));
    auto zero = createFaceAni(0);
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->hasAnimation(0));
    EXPECT_NEAR(0.2, zero->getSecondsPerFrame(0), 1e-9);
    enter(duel());
    scene().showFaceAni(3, 3);  // no head "player3"
    scene().showFaceAni(26, 1);
    EXPECT_EQ(0u, h.find("player1")->getChildren().size());
}

TEST_F(MatchControls, TheDetailButtonPutsTheStatisticsOverTheAnswerEffects) {
    enter(duel());
    press("detailButton");
    XoUIElement* main = h.find("mainContainer");
    XoUIElement* detail = nullptr;
    for (const auto& c : main->getChildren())
        if (c->getLayoutName() == "countDetailContainer") detail = c.get();
    ASSERT_TRUE(detail);
    // One above the answer effects' layer, so an effect that is still playing cannot cover the
    // statistics.
    EXPECT_EQ(TSceneQuestion::QUES_ANI_Z + 1, detail->getZOrder());
}

TEST_F(MatchControls, TheChatButtonOpensTheChatWindow) {
    enter(duel());
    auto& chat = TSceneChatSystem::getInstance();
    // The chat window is shared between scenes and may still be open from an earlier one. Hiding
    // it first makes sure that the visibility checked below comes from the button.
    if (chat.m_Root) chat.hideChatWindows(false);
    press("chatButton");
    ASSERT_TRUE(chat.m_Root);
    EXPECT_TRUE(chat.m_Root->isVisible());
    EXPECT_EQ(h.runningFrame(), chat.m_Root->getParent()) << "moved onto the match screen";
}

// A fixture run once with the remote's keys and once with the desktop's.
template <class Fixture>
class InBothKeyModes : public Fixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is false for the remote's keys and true for the desktop's. this-> is required
    // because the base class depends on the template argument, and the compiler does not look into
    // such a base for a plain name.
    bool desktop() const { return this->GetParam(); }
    void key(K k) { this->pressKey(k, desktop()); }
    void keys(const std::vector<K>& ks) {
        for (K k : ks) key(k);
    }
};

class MatchKeys : public InBothKeyModes<MatchControls> {};

TEST_P(MatchKeys, OpenBoxesThenTheFocusTakeTheKeysInOrder) {
    enum Box { NONE, YES_NO, ONE_BUTTON };
    struct Case {
        const char* what;
        Box box;
        int answerer;
        std::vector<K> keys;
        // remote, desktop
        std::string focus[2];
        std::string looks[2];
        std::string ring[2];
        std::vector<int> boxCodes[2];
        Lines sent[2];
    };
    const Lines none;
    const Lines pick2{"SubmitAnswer 9001 1001 501 1"};
    // In each pair the first value is for the remote and the second for the desktop. The arrows
    // walk a two-by-two block: right goes in reading order from 1 to 4, down adds a row, so right,
    // down, down runs answer 2, answer 4, card 1. The ring is used for cards only, since a focused
    // answer shows itself by its look. The expectations differ where a pick or a box stands in the
    // way, because the remote's arrows pass in some cases where the desktop's do not.
    const Case cases[] = {
        {"right three times reaches answer 4 and stops there",
         NONE,
         kMe,
         {K::R, K::R, K::R, K::R},
         {"answer4", "answer4"},
         {"---F", "---F"},
         {"none", "none"},
         {},
         {none, none}},
        {"left from 3 goes back to 2",
         NONE,
         kMe,
         {K::R, K::R, K::L},
         {"answer2", "answer2"},
         {"-F--", "-F--"},
         {"none", "none"},
         {},
         {none, none}},
        {"down goes from 1 to 3, up on the top line stays",
         NONE,
         kMe,
         {K::U, K::D},
         {"answer3", "answer3"},
         {"--F-", "--F-"},
         {"none", "none"},
         {},
         {none, none}},
        {"down from 4 goes to card 1 with the ring",
         NONE,
         kMe,
         {K::R, K::D, K::D},
         {"tool_1", "tool_1"},
         {"----", "----"},
         {"tool_1", "tool_1"},
         {},
         {none, none}},
        {"right on the cards goes on from card 3 to card 4 with the ring; down stays",
         NONE,
         kMe,
         {K::D, K::D, K::R, K::R, K::R, K::D},
         {"tool_4", "tool_4"},
         {"----", "----"},
         {"tool_4", "tool_4"},
         {},
         {none, none}},
        {"up from card 2 goes to answer 1",
         NONE,
         kMe,
         {K::R, K::D, K::D, K::R, K::U},
         {"answer1", "answer1"},
         {"F---", "F---"},
         {"none", "none"},
         {},
         {none, none}},
        {"OK picks the focused answer once",
         NONE,
         kMe,
         {K::R, K::OK, K::OK},
         {"answer2", "answer2"},
         {"-F--", "-F--"},
         {"none", "none"},
         {},
         {pick2, pick2}},
        {"after the pick only the remote's arrows move the look",
         NONE,
         kMe,
         {K::R, K::OK, K::R},
         {"answer3", "answer2"},
         {"--F-", "-F--"},
         {"none", "none"},
         {},
         {pick2, pick2}},
        {"the rival's turn: nothing moves and nothing goes out",
         NONE,
         kRival,
         {K::R, K::D, K::OK},
         {"answer1", "answer1"},
         {"F---", "F---"},
         {"none", "none"},
         {},
         {none, none}},
        {"a yes/no box takes arrows and OK first (A confirms on the desktop)",
         YES_NO,
         kMe,
         {K::R, K::OK, K::R},
         {"answer2", "answer2"},
         {"-F--", "-F--"},
         {"none", "none"},
         {{RET_CANCEL}, {RET_CONFIRM}},
         {none, none}},
        {"back cancels a yes/no box",
         YES_NO,
         kMe,
         {K::BACK, K::OK},
         {"answer1", "answer1"},
         {"F---", "F---"},
         {"none", "none"},
         {{RET_CANCEL}, {RET_CANCEL}},
         {Lines{"SubmitAnswer 9001 1001 501 0"}, Lines{"SubmitAnswer 9001 1001 501 0"}}},
        {"a one-button box takes OK; only the remote's arrows pass it",
         ONE_BUTTON,
         kMe,
         {K::R, K::OK, K::R},
         {"answer3", "answer2"},
         {"--F-", "-F--"},
         {"none", "none"},
         {{RET_CONFIRM}, {RET_CONFIRM}},
         {none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int m = desktop() ? 1 : 0;
        enterWithCards(duel(c.answerer));
        startTurn();
        sent();
        Calls calls;
        // The box is opened after the turn start, so both the box and the answers could take the
        // keys. The recorder collects the code of each closing. It lives for one pass of the loop,
        // and clearBoxes() at the end removes a box that may still hold its callback.
        if (c.box == YES_NO) TMsgManager::getInstance().showAlertWithYesAndNo("?", nullptr, calls.fn());
        if (c.box == ONE_BUTTON) TMsgManager::getInstance().showAlertWithYes("!", nullptr, calls.fn());
        h.frame();
        keys(c.keys);
        // Five views are compared because they can drift apart: the stored focus name, the
        // answers' looks, the ring, the codes the box returned and the requests. A key taken by a
        // box must leave the first three unmoved.
        EXPECT_EQ(c.focus[m], focused());
        EXPECT_EQ(c.looks[m], answerLooks());
        EXPECT_EQ(c.ring[m], ring());
        EXPECT_EQ(c.boxCodes[m], calls.codes());
        EXPECT_EQ(c.sent[m], sent());
        clearBoxes();
        replaceScene("SceneSample", false);
        h.frame();
        h.frame();
    }
}

INSTANTIATE_TEST_SUITE_P(RemoteAndDesktop, MatchKeys, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });

TEST_F(MatchControls, OkOnACardUsesItWithARepeatGuardPerSlot) {
    // With zero cards a press that gets through ends in a tip and sends nothing, so it neither
    // locks the cards nor changes the counts. The number of tips is then exactly the number of
    // presses that passed the guard.
    enterWithCards(duel(), {0, 0, 2, 2});  // slots 1 and 2 refuse with a tip, so each press that passes shows
    startTurn();
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    const std::string none = "道具数量不足,请到商城购买";
    // Counts the tips before clearing them, so each call reports its own press alone. The sequence
    // on slot 1 is a press at 0 s that passes, refusals at 0, 1 and 2 s, and a pass at 3 s. The
    // refused presses do not restart the guard, or the last one would have failed.
    auto okAfter = [&](double seconds) {
        h.advance(seconds);
        h.keyOk();
        h.frame();
        int n = tips(none);
        clearBoxes();
        return n;
    };
    EXPECT_EQ(1, okAfter(0)) << "the first press on slot 1";
    EXPECT_EQ(0, okAfter(0)) << "the same second";
    EXPECT_EQ(0, okAfter(1));
    EXPECT_EQ(0, okAfter(1)) << "two whole seconds after";
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(1, okAfter(0)) << "slot 2 has a time of its own";
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(1, okAfter(1)) << "three whole seconds after slot 1's press";
}

TEST_F(MatchControls, TheChangeCardKeepsTheFocusForOneTurnStartAndNothingLocksTheNextMatch) {
    pressTheChangeCardWhileSealed();
    EXPECT_EQ(1, tips("封印，无法使用道具"));
    // The mark is set although the seal refused the card and nothing was sent. It tells the next
    // turn start to leave the focus on the cards, because a changed question arrives as a turn
    // start in the middle of the player's own turn.
    EXPECT_TRUE(scene().m_changQuestionCard);
    startTurn();
    EXPECT_EQ("tool_3", focused()) << "the turn start honoured the change card";
    EXPECT_EQ("tool_3", ring());
    EXPECT_EQ("----", answerLooks());
    EXPECT_FALSE(scene().m_changQuestionCard);
    startTurn();
    EXPECT_EQ("answer1", focused()) << "the next turn start takes the focus back";
    EXPECT_EQ("none", ring());
    EXPECT_EQ("F---", answerLooks());
}

TEST_F(MatchControls, ATimeOutClearsTheChangeCardSoTheNextTurnTakesTheFocusBack) {
    pressTheChangeCardWhileSealed();
    ASSERT_TRUE(scene().m_changQuestionCard);
    // Runs past the own countdown of 15 s. The mark is meant for a turn start within the same
    // turn, so a turn that has ended must drop it, or the next one would open with the focus on
    // the card.
    h.advance(15.1);
    EXPECT_FALSE(scene().m_changQuestionCard) << "the time-out ends the change card's hold";
    startTurn();
    EXPECT_EQ("answer1", focused());
}

TEST_F(MatchControls, AComaRefusedPickLocksTheAnswersForThatQuestionOnly) {
    enterWithCards(duel());
    startTurn();
    TSkillBuffControl::getInstance().addBuff(
        TSkillBuff::create(QUES_SKILL_HUNMI, kMe, 1, std::nullopt, "skill/4.png", "skill/n4.png"));
    sent();
    h.keyOk();
    h.frame();
    EXPECT_EQ(1, tips("昏迷，无法选择答案"));
    clearBoxes();
    // The coma is removed on purpose. The second OK is then stopped by the answer lock alone,
    // which shows that the lock was set by the refused pick and does not depend on the buff.
    TSkillBuffControl::getInstance().clear();
    h.keyOk();
    h.frame();
    EXPECT_EQ(Lines{}, sent()) << "the lock holds for the rest of the question";
    EXPECT_TRUE(scene().m_answerBtnLock);
    startTurn();
    EXPECT_FALSE(scene().m_answerBtnLock) << "a turn start of mine clears it";
    h.keyOk();
    h.frame();
    // No verdict came in between, so the question is still 501; index 0 is the focused answer 1.
    // Submitting sets the lock again, which gives the following match something to clear.
    EXPECT_EQ(Lines{"SubmitAnswer 9001 1001 501 0"}, sent());
    EXPECT_TRUE(scene().m_answerBtnLock);
    replaceScene("SceneSample", false);
    h.frame();
    h.frame();
    // Entered on the rival's turn on purpose: a turn start of mine clears the lock too, so only an
    // entry without one proves that the entry does it.
    enterWithCards(duel(kRival));
    EXPECT_FALSE(scene().m_answerBtnLock) << "the next match starts unlocked";
    EXPECT_EQ("answer1", focused());
    EXPECT_TRUE(stb().m_Save_Middle_Select_flag) << "the answers are this screen's row 1, on the middle flag";
    EXPECT_FALSE(stb().m_Save_Bottom_Select_flag);
    // The focus table holds two rows, the answers above the cards. The names are the element
    // names, which is why the focus, the ring and the expectations in the key tests can use the
    // same words.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"answer1", "answer2", "answer3", "answer4"},
                                                     {"tool_1", "tool_2", "tool_3", "tool_4"}}),
              stb().m_FocusTable);
}

}  // namespace

// ---- the stage timer, the end of the match, leaving and playing again ----

class MatchEnd : public MatchControls {
protected:
    // The layouts are registered after the base has set up the layout store, and only if that
    // succeeded. They are bare frames under the real scene names, enough for a scene change to
    // succeed and for the running scene to be told by name.
    void SetUp() override {
        MatchScreen::SetUp();
        if (HasFatalFailure()) return;
        // The screens the end of a match leads to, as plain frames.
        for (const char* name : {"SceneRoom", "SceneHallZhanShen", "ScenePointAnswer"})
            XoLayoutStore::getInstance().addLayout(
                name, std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\" RelativeSize=\"1,1\"/>");
    }
    void TearDown() override {
        // The device is a process-wide setting and the refused-pairing test switches it to iOS. It
        // is put back before the base tears down, also when that test failed halfway.
        TDefaultServerData::getInstance().device = "mini";
        MatchScreen::TearDown();
    }
    // Sends one of two kinds of end. A wrong answer has no tip and waits for the running turn to
    // finish; any other type is treated by the tests as a dropped opponent, with a tip, and shows
    // its result at once.
    void gameOver(int overType = OVER_TYPE_WRONG_ANSWER) {
        GameOverPush over;
        over.overType = overType;
        over.overTypeTip = overType == OVER_TYPE_WRONG_ANSWER ? "" : "对手掉线了";
        push(over.record());
    }
    // The settlement panels under "mainContainer".
    int panels() {
        // Counts by name instead of using find(), which would return one panel and hide a second
        // one. Several tests depend on seeing that the result is shown exactly once.
        int n = 0;
        for (const auto& c : h.find("mainContainer")->getChildren()) n += c->getName() == "globalRewardContainer";
        return n;
    }
    // The looks of the panel's "again" and "leave": "S" selected, "-" normal, "x" missing.
    std::string panelLooks() {
        std::string out;
        for (const char* name : {"again", "leave"}) {
            // A missing button is a valid result and gives "x": the stage panel has no "again".
            // Two dashes mean that both buttons exist and neither has the focus yet.
            auto* b = h.findAs<XoUIButton>(name);
            out += !b ? "x" : b->getButtonStatus() == XoUIButton::STATUS_SELECTED ? "S" : "-";
        }
        return out;
    }
    static PairResult mode(int battleMode, int gameMode = TSceneQuestion::GAME_1V1) {
        PairResult p = duel();
        p.battleMode = battleMode;
        p.gameMode = gameMode;
        return p;
    }
};

// The panel needs two things, the end flag and the server's push, and they may come in either
// order. Whichever is second triggers it. With the verdict first, the flag is set after 2 s and
// the panel follows the push; with the push first, it is held back until the flag. A dropped match
// sets both at once.
TEST_F(MatchEnd, TheResultShowsOnceAtTheLaterOfTheEndFlagAndTheGameOverPush) {
    {
        SCOPED_TRACE("the verdict first, the push a second after the end flag");
        enter(duel());
        sent();
        finalVerdict();
        h.advance(3.0);
        EXPECT_TRUE(scene().m_bGameOver);
        EXPECT_EQ(0, panels()) << "no push yet";
        gameOver();
        h.frame();
        EXPECT_EQ(1, panels());
    }
    {
        SCOPED_TRACE("the push first, then the final verdict: 2 s after the verdict");
        enter(duel());
        sent();
        gameOver();
        h.frame();
        EXPECT_EQ(0, panels()) << "the turn has not ended";
        finalVerdict();
        h.advance(1.9);
        EXPECT_EQ(0, panels());
        h.advance(0.2);
        EXPECT_EQ(1, panels());
        EXPECT_FALSE(scene().m_bGameOverReceived);
        h.advance(5);
        EXPECT_EQ(1, panels()) << "once per push";
        EXPECT_EQ(h.find("mainContainer"), h.find("globalRewardContainer")->getParent());
        // The title is the last child added to the reward element, so it is read from the back of
        // the list. The cast gives null if something else was added after it, and the assertion
        // catches that.
        auto* title = XoUIElement::castTo<XoArmature>(h.find("reward")->getChildren().back().get());
        ASSERT_TRUE(title);
        EXPECT_EQ("text_tzcg", title->getArmatureName()) << "a won duel";
    }
    {
        SCOPED_TRACE("a dropped match ends at once in the middle of a turn and sends no time-out");
        enter(duel());
        sent();
        startTurn();
        gameOver(OVER_TYPE_DROPPED);
        h.frame();
        EXPECT_EQ(1, panels());
        EXPECT_EQ(1, tips("对手掉线了"));
        // Longer than the 15 s of the question, so a timer that went on running behind the panel
        // would have sent its time-out by now.
        h.advance(20);
        EXPECT_EQ(Lines{}, sent()) << "the question timer stopped with the result";
    }
}

TEST_F(MatchEnd, ThePanelsFirstFocusFollowsTheModeAndTheProgrammeModeGoesToTheStageRoom) {
    struct Case {
        const char* what;
        int battleMode;
        std::string looks;
        // The focus is optional: in the challenge mode the panel opens with neither button chosen,
        // which is stored as nullopt and shown as two dashes. A stage has no second button, so its
        // focus goes to "leave".
        std::optional<std::string> focus;
    } cases[] = {
        {"duel", TGlobal::BATTLE_MODE_CRAZED, "S-", "again"},
        {"stage", TGlobal::BATTLE_MODE_PACKAGE, "xS", "leave"},
        {"challenge", TGlobal::BATTLE_MODE_MEET, "--", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(mode(c.battleMode));
        gameOver(OVER_TYPE_DROPPED);
        h.frame();
        ASSERT_EQ(1, panels());
        EXPECT_EQ(c.looks, panelLooks());
        EXPECT_EQ(c.focus, scene().m_PopRewardPageSelectFocus);
    }
    enter(mode(TGlobal::BATTLE_MODE_HEGEMONY));
    // Set to 0 first, so the id found afterwards must have been written by this end of match. In
    // this mode no panel is shown: the screen changes to the stage room, which reads the loser
    // from this flag.
    g().m_tFlags.iFallPlayerId = 0;
    gameOver(OVER_TYPE_DROPPED);
    h.frame();
    h.frame();
    EXPECT_EQ("SceneRoom", logintest::running());
    EXPECT_EQ(kRival, g().m_tFlags.iFallPlayerId) << "the loser, for the stage room";
}

TEST_F(MatchEnd, TheStageTimerCountsDownFromTheStageTimeAndReportsItsEnd) {
    enter(mode(TGlobal::BATTLE_MODE_PACKAGE, 2));
    sent();
    // "seconds:hundredths" as hundredths.
    auto left = [this] {
        // Splits at the colon: "60:05" gives 60 * 100 + 5 = 6005. The tolerance of 5 allows for
        // the few frames that have passed since the entry.
        const std::string t = text("battleTime");
        return std::stoi(t.substr(0, t.find(':'))) * 100 + std::stoi(t.substr(t.find(':') + 1));
    };
    EXPECT_NEAR(9000, left(), 5) << "from 90 s, a few frames ago";
    h.advance(30);
    EXPECT_NEAR(6000, left(), 5);
    // Together with the 30 s before, this makes 89.9 s, just short of the 90 s stage time. The
    // next 0.2 s crosses it, and the tip, the request and the end flag must all appear in that
    // step.
    h.advance(59.9);
    EXPECT_EQ(Lines{}, sent());
    EXPECT_EQ(0, tips("闯关时间到！"));
    h.advance(0.2);
    EXPECT_EQ(1, tips("闯关时间到！"));
    EXPECT_EQ(Lines{"BattleTimeOut 9001 1001"}, sent());
    EXPECT_TRUE(scene().m_bGameOver);
    EXPECT_EQ("0:00", text("battleTime"));
}

TEST_F(MatchEnd, TheStageTimerStopsWhenTheEndIsKnown) {
    // Three ways for the client to learn that the match is over. The stage timer must stop at each
    // one, even where the panel is not shown yet.
    const char* ends[] = {"the final verdict", "a time-out reply that ends the match", "the game-over push"};
    for (const char* end : ends) {
        SCOPED_TRACE(end);
        enter(mode(TGlobal::BATTLE_MODE_PACKAGE, 2));
        sent();
        h.advance(10);
        // These comparisons are between pointers. They work because end is copied from an element
        // of the same array, so it equals that element's address and no text is compared.
        if (end == ends[0]) finalVerdict();
        if (end == ends[1]) {
            TimeOutReply r;
            r.isGameOver = true;
            push(r.record());
        }
        if (end == ends[2]) gameOver();
        sent();
        // Read after sent(), whose frame lets the stop take effect. The wait of 120 s is longer
        // than the whole stage time, so a timer that merely paused, or went on unseen, would show
        // in the text, the tip or the requests.
        const std::string shown = text("battleTime");
        h.advance(120);
        EXPECT_EQ(0, tips("闯关时间到！"));
        EXPECT_EQ(Lines{}, sent()) << "no stage time-out after a finished match";
        EXPECT_EQ(shown, text("battleTime"));
        clearBoxes();
    }
}

TEST_F(MatchEnd, TheStageProgressShowsPercentInGameModeFiveAndCountsOtherwise) {
    struct Case {
        int gameMode, g, goal;
        // The goal comes with the pairing and the progress with each verdict, so the first turn
        // shows 0 against the goal. The new count appears once the next turn has started. Of the
        // two numbers in gameData the first is this player's: 40 of 80 is shown as "40%/80%" in
        // mode 5, and 3 of 10 as "3/10" otherwise.
        const char *atStart, *afterVerdict;
    } cases[] = {{5, 40, 80, "0%/80%", "40%/80%"}, {2, 3, 10, "0/10", "3/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode);
        PairResult p = mode(TGlobal::BATTLE_MODE_PACKAGE, c.gameMode);
        p.gameData = c.goal;
        enter(p);
        startTurn();
        EXPECT_EQ(c.atStart, text("battleProgress"));
        pressAnswer(3);
        AnswerReply r;
        r.next.nextAnswerPlayer = kMe;
        r.gameData = {c.g, 0};
        verdict(r);
        h.advance(1.1);
        startTurn();
        EXPECT_EQ(c.afterVerdict, text("battleProgress"));
    }
}

TEST_F(MatchEnd, BackAsksTheLeaveQuestionByModeAndAConfirmedLeaveSendsTheQuit) {
    const std::string lostMoney = "是否决定退出游戏？强制退出游戏将被判定为失败，并额外扣除金币";
    const std::string plain = "是否决定退出游戏?";
    // The wording warns about lost gold in a duel and for a programme player who is shown on the
    // stage; other players get the plain question. The mode also decides the request: the
    // programme leaves its room with QuitRoom, the others quit the battle.
    struct Case {
        const char* what;
        int battleMode;
        bool shownOnStage;
        std::string question;
        Lines quit;
    } cases[] = {
        {"duel", TGlobal::BATTLE_MODE_CRAZED, false, lostMoney, {"QuitBattle 9001 1001"}},
        {"challenge", TGlobal::BATTLE_MODE_MEET, false, plain, {"QuitBattle 9001 1001"}},
        {"stage", TGlobal::BATTLE_MODE_PACKAGE, false, plain, {"QuitBattle 9001 1001"}},
        {"programme, shown on the stage", TGlobal::BATTLE_MODE_HEGEMONY, true, lostMoney, {"QuitRoom 55 0 false"}},
        {"programme, off the stage", TGlobal::BATTLE_MODE_HEGEMONY, false, plain, {"QuitRoom 55 0 false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g().m_tCurRoom.roomId = 55;
        g().m_tCurRoom.playerId = {kRival, kMe};
        // The flags run parallel to the player list, and this client is second there. Only the
        // second flag changes between the two programme cases, so reading the wrong entry would
        // show up as the wrong question.
        g().m_tCurRoom.playerIsShow = {true, c.shownOnStage};
        enter(mode(c.battleMode));
        startTurn();
        sent();
        h.keyBack();
        h.frame();
        EXPECT_EQ(c.question, boxText("MsgBoxConfirmCancel").value_or("(none)"));
        EXPECT_TRUE(timer().bIsUpdateTime) << "the match goes on while the question is open";
        h.keyBack();
        h.frame();
        EXPECT_FALSE(boxText("MsgBoxConfirmCancel")) << "back cancels";
        EXPECT_EQ(Lines{}, sent());
        // The question is opened a second time by the button on the screen, which shows that back
        // and the button lead to the same place. Confirming sends the request and stops the clock,
        // but the screen stays until the server has answered.
        ASSERT_TRUE(h.touch("leaveButton"));
        h.frame();
        h.keyOk();
        h.frame();
        EXPECT_EQ(c.quit, sent());
        EXPECT_FALSE(timer().bIsUpdateTime) << "the question timer stops";
        EXPECT_EQ(TSceneQuestion::kLayoutName, logintest::running()) << "until the reply";
        clearBoxes();
    }
    // Continues from the last case of the loop, a programme match that has asked to leave and
    // still waits. The reply is what changes the scene, and in this mode it leads to the hall.
    push(TMessage::ROOM_QuitRoomOk{.playerId = 55, .playerName = "", .isKick = false, .isChangeRoom = false});
    h.frame();
    EXPECT_EQ("SceneHallZhanShen", logintest::running());
}

TEST_F(MatchEnd, AgainAfterADuelPairsOnTheRememberedMenuEntryAndAPassLeadsToThePairingWait) {
    // Set before entering, as the menu would have done. The number travels into the pairing
    // request and, once the server has passed the check, on to the waiting screen, where it is
    // read again below.
    scene().m_menuId = 6;
    enter(duel());
    gameOver(OVER_TYPE_DROPPED);
    h.frame();
    clearBoxes();  // the end's tip
    sent();
    ASSERT_TRUE(h.touch("again"));
    h.frame();
    EXPECT_EQ(Lines{"MakePair 1 1001 6 0"}, sent());
    EXPECT_TRUE(loadingShown());
    push(TMessage::ROOM_MakePairCheck{.isPass = true, .failType = 0, .tips = "", .itemId = 0});
    h.frame();
    h.frame();
    ASSERT_EQ(TSceneLoading::kLayoutName, logintest::running());
    EXPECT_EQ(TSceneLoading::E_MODE_MATCH, TSceneLoading::getInstance().m_loadingMode);
    EXPECT_EQ(6, TProtocolProcessorSceneLoading::getInstance().m_menuId);
    // The rival is not known while pairing, so the second seat shows question marks for name and
    // level.
    EXPECT_EQ("???LV?", label("playerName2"));
}

TEST_F(MatchEnd, ARefusedPairingKeepsThePanelAndOnlyTheScoreCaseOnIOSAsksToReset) {
    struct Case {
        const char* what;
        const char* device;
        int failType;
        bool asks;
    } cases[] = {
        {"not enough gold", "iOS", 2, false},
        {"score too low elsewhere", "mini", 1, false},
        {"score too low on iOS", "iOS", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDefaultServerData::getInstance().device = c.device;
        scene().m_menuId = 3;
        enter(duel());
        gameOver(OVER_TYPE_DROPPED);
        h.frame();
        clearBoxes();  // the end's tip
        scene().onAgain();
        h.frame();
        push(TMessage::ROOM_MakePairCheck{.isPass = false, .failType = c.failType, .tips = "积分不足", .itemId = 0});
        h.frame();
        EXPECT_EQ(TSceneQuestion::kLayoutName, logintest::running());
        EXPECT_EQ(1, panels());
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(c.asks ? "积分不足" : "(none)", boxText("MsgBoxConfirmCancel").value_or("(none)"));
        if (!c.asks) continue;
        sent();
        h.keyOk();
        // The 3 is the remembered menu entry, the same one the refused pairing was made for.
        // Confirming replaces the question with the loading box, which only the reset's reply
        // takes away.
        EXPECT_EQ(Lines{"ResetScore 3"}, sent());
        EXPECT_TRUE(loadingShown());
        // The reset's reply ends the loading box here with the server's tip.
        push(TMessage::ROOM_ResetScoreOk{.isSuccess = true, .tips = "积分已重置", .score = 100});
        h.frame();
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ("积分已重置", boxText("MsgBoxAutoDisappear").value_or("(none)"));
        EXPECT_EQ(Lines{}, sent()) << "no leaderboard asked off the duel-mode screen";
        clearBoxes();
        replaceScene("SceneSample", false);
        h.frame();
    }
}

TEST_F(MatchEnd, AgainAfterAChallengeInvitesTheSameOpponentAndALateCheckAfterLeavingDoesNothing) {
    enter(mode(TGlobal::BATTLE_MODE_MEET));
    gameOver(OVER_TYPE_DROPPED);
    h.frame();
    sent();
    ASSERT_TRUE(h.touch("again"));
    h.frame();
    EXPECT_EQ(Lines{"SendMeetBattle 1001 2002"}, sent()) << "the same challenge again, no pairing request";
    TUIMatch& popup = TUIMatch::getInstance();
    EXPECT_EQ(TUIMatch::TYPE_REQUESTER, popup.m_MsgType);
    // The rival's data is checked field by field because the pop-up is filled from the finished
    // match: this client has to keep the opponent's id, name and picture until the invitation is
    // made.
    EXPECT_EQ(2002, popup.m_PlayerData.playerId);
    EXPECT_EQ("对手", popup.m_PlayerData.playerName);
    EXPECT_EQ(12, popup.m_PlayerData.playerHeadIcon);

    scene().m_menuId = 1;
    enter(duel());
    gameOver(OVER_TYPE_DROPPED);
    h.frame();
    sent();
    ASSERT_TRUE(h.touch("again"));
    h.frame();
    EXPECT_EQ(Lines{"MakePair 1 1001 1 0"}, sent());
    // Leaves while the pairing check is still on its way. The leaving screen takes back its
    // callback, so the late approval finds nobody to call and cannot pull the player off to the
    // waiting screen.
    replaceScene("SceneSample", false);
    h.frame();
    EXPECT_FALSE(TProtocolProcessorSceneLoading::getInstance().hasMakePairCallBack());
    push(TMessage::ROOM_MakePairCheck{.isPass = true, .failType = 0, .tips = "", .itemId = 0});
    h.frame();
    h.frame();
    EXPECT_EQ("SceneSample", logintest::running());
}

// ---- the settlement panel's keys and back's leave question, remote and desktop ----

class MatchEndKeys : public InBothKeyModes<MatchEnd> {};

TEST_P(MatchEndKeys, ThePanelTakesTheKeysAndNoneReachesTheAnswers) {
    const Lines none, quit{"QuitBattle 9001 1001"}, pairing{"MakePair 1 1001 1 0"};
    struct Case {
        const char* what;
        int battleMode;
        bool leaveQuestionOpen;
        std::vector<K> keys;
        // remote, desktop
        std::string looks[2];
        Lines sent[2];
    } cases[] = {
        {"duel: OK plays again", TGlobal::BATTLE_MODE_CRAZED, false, {K::OK}, {"S-", "S-"}, {pairing, pairing}},
        {"duel: right then OK leaves", TGlobal::BATTLE_MODE_CRAZED, false, {K::R, K::OK}, {"-S", "-S"}, {quit, quit}},
        {"duel: right, left comes back to again",
         TGlobal::BATTLE_MODE_CRAZED,
         false,
         {K::R, K::L},
         {"S-", "S-"},
         {none, none}},
        {"duel: back leaves", TGlobal::BATTLE_MODE_CRAZED, false, {K::BACK}, {"S-", "S-"}, {quit, quit}},
        {"duel: up and down are swallowed",
         TGlobal::BATTLE_MODE_CRAZED,
         false,
         {K::U, K::D, K::D},
         {"S-", "S-"},
         {none, none}},
        {"stage: left and right do nothing, OK leaves",
         TGlobal::BATTLE_MODE_PACKAGE,
         false,
         {K::L, K::R, K::OK},
         {"xS", "xS"},
         {quit, quit}},
        {"challenge: OK before any arrow leaves",
         TGlobal::BATTLE_MODE_MEET,
         false,
         {K::OK},
         {"--", "--"},
         {quit, quit}},
        {"challenge: left then OK invites again",
         TGlobal::BATTLE_MODE_MEET,
         false,
         {K::L, K::OK},
         {"S-", "S-"},
         {none, none}},
        {"an open yes/no box takes the arrows first, the remote's and the desktop's",
         TGlobal::BATTLE_MODE_CRAZED,
         true,
         {K::R},
         {"S-", "S-"},
         {none, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int m = desktop() ? 1 : 0;
        scene().m_menuId = 1;
        enter(mode(c.battleMode));
        startTurn();
        // Opens the leave question before the match ends, so the panel comes up beneath an open
        // box. Later only the self-closing tip is cleared; clearing everything would remove the
        // very box that this case is about.
        if (c.leaveQuestionOpen) scene().onLeave();
        gameOver(OVER_TYPE_DROPPED);
        h.frame();
        ASSERT_EQ(1, panels());
        TMsgManager::getInstance().clearMsg(MSG_TYPE_AUTODISAPPEAR);  // the end's tip
        h.frame();
        sent();
        keys(c.keys);
        EXPECT_EQ(c.looks[m], panelLooks());
        // The challenge again shows as the requester's pop-up and its request.
        Lines got = sent();
        const bool invited = TUIMatch::getInstance().m_MsgType == TUIMatch::TYPE_REQUESTER;
        // The challenge request is taken out of the list because the invitation is judged by the
        // pop-up instead. That is why the inviting case expects no requests, and why an empty
        // expectation in the challenge mode stands for "invited" in the comparison below.
        std::erase_if(got, [](const std::string& l) { return l.rfind("SendMeetBattle ", 0) == 0; });
        EXPECT_EQ(c.sent[m], got);
        EXPECT_EQ("F---", answerLooks()) << "the answer focus does not move";
        EXPECT_EQ(c.battleMode == TGlobal::BATTLE_MODE_MEET && c.sent[m].empty(), invited)
            << "the challenge invitation";
        clearBoxes();
        replaceScene("SceneSample", false);
        h.frame();
    }
}

TEST_P(MatchEndKeys, BackAsksTheLeaveQuestionWhichOkConfirmsAndBackCancels) {
    struct Case {
        std::vector<K> keys;
        Lines sent;
    } cases[] = {{{K::BACK, K::OK}, {"QuitBattle 9001 1001"}}, {{K::BACK, K::BACK}, {}}};
    for (const auto& c : cases) {
        // Uses the rival's turn to show that back does not depend on whose turn it is, unlike the
        // arrows and OK, which do nothing to the answers then.
        enter(duel(kRival));
        startTurn();
        sent();
        pressKey(c.keys[0], desktop());
        EXPECT_EQ("是否决定退出游戏？强制退出游戏将被判定为失败，并额外扣除金币",
                  boxText("MsgBoxConfirmCancel").value_or("(none)"))
            << "also on the rival's turn";
        pressKey(c.keys[1], desktop());
        EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
        EXPECT_EQ(c.sent, sent());
        clearBoxes();
    }
}

INSTANTIATE_TEST_SUITE_P(RemoteAndDesktop, MatchEndKeys, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });

TEST_F(MatchEnd, ThePanelsAppearanceEndsInTheResultsTutorialOverTheMatchScreen) {
    struct Case {
        const char* what;
        int battleMode;
        bool won;
        // The tutorials differ by mode as well as by result, so a duel and a stage each have a
        // winning and a losing one. The challenge offers none, which shows as 0.
        int offered;  // the tutorial type shown, 0 for none
    } cases[] = {
        {"duel won", TGlobal::BATTLE_MODE_CRAZED, true, TUITeachPanel::BeatWin},
        {"duel lost", TGlobal::BATTLE_MODE_CRAZED, false, TUITeachPanel::BeatLose},
        {"stage won", TGlobal::BATTLE_MODE_PACKAGE, true, TUITeachPanel::BeatWinA},
        {"stage lost", TGlobal::BATTLE_MODE_PACKAGE, false, TUITeachPanel::BeatLoseA},
        {"challenge", TGlobal::BATTLE_MODE_MEET, true, 0},
    };
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    auto shown = [&] { return teach.m_Root ? teach.m_type : 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(mode(c.battleMode));
        // The entry may have opened the lucky-card tutorial. It is closed and then marked as done,
        // so the panel found later can only be the one offered by the result.
        teach.closeTeach();
        h.frame();
        // Progress loaded with no type done (the lucky-card tutorial of the entry is not shown).
        teach.m_hasRun = std::map<int, bool>{{TUITeachPanel::LuckyCard, true}};
        // Built by hand and not through gameOver(), because the winner has to change: it selects
        // between the two tutorials of a mode.
        GameOverPush over;
        over.overType = OVER_TYPE_DROPPED;
        over.winPlayerId = c.won ? kMe : kRival;
        push(over.record());
        h.frame();
        ASSERT_EQ(1, panels());
        EXPECT_EQ(0, shown()) << "not before the appearance ends";
        // The tutorial waits for the settlement panel's appearance to end. The check before this
        // wait finds none, and 0.4 s later it must be there.
        h.advance(0.4);
        EXPECT_EQ(c.offered, shown());
        if (c.offered) {
            EXPECT_EQ(scene().m_Root, teach.m_Root->getParent()) << "over the match screen";
        }
        teach.closeTeach();
    }
}

// ---- the screen's other buttons by the keys ----

TEST_P(MatchKeys, RightFromTheCardsWalksTheOtherButtonsWithTheRingAndComesBackToTheAnswers) {
    enterWithCards(duel());
    startTurn();
    sent();
    // Starts from answer 1: down to answer 3, then down to card 1. Eight presses to the right
    // follow although seven reach the end, so the last one shows that the focus stays on the face
    // button and does not wrap round.
    keys({K::D, K::D});
    std::vector<std::string> rings;
    for (int i = 0; i < 8; ++i) key(K::R), rings.push_back(ring());
    EXPECT_EQ((std::vector<std::string>{"tool_2", "tool_3", "tool_4", "skill_1", "skill_2", "skill_3", "faceButton",
                                        "faceButton"}),
              rings)
        << "right on to the column's nearest button, where the row ends";
    EXPECT_FALSE(stb().m_Save_Bottom_Select_flag) << "off the card row";
    EXPECT_EQ("faceButton", focused());
    rings.clear();
    for (int i = 0; i < 4; ++i) key(K::U), rings.push_back(ring());
    EXPECT_EQ((std::vector<std::string>{"chatButton", "detailButton", "leaveButton", "soundButton"}), rings);
    key(K::D);
    EXPECT_EQ("tool_1", focused()) << "down from the sound button onto the first card";
    EXPECT_TRUE(stb().m_Save_Bottom_Select_flag);
    // Seven steps right lead from card 1 over cards 2 to 4 and the three skills to the face
    // button. Left from there goes by position and not back along the row, so it lands on answer
    // 2, where the ring gives way to the enlarged look and the flags switch rows.
    keys({K::R, K::R, K::R, K::R, K::R, K::R, K::R, K::L});
    EXPECT_EQ("answer2", focused()) << "left from the face button onto the answer beside it";
    EXPECT_EQ("-F--", answerLooks());
    EXPECT_EQ("none", ring());
    EXPECT_TRUE(stb().m_Save_Middle_Select_flag);
    EXPECT_EQ(Lines{}, sent()) << "the walk sends nothing";
}

TEST_P(MatchKeys, OkOnTheLeaveButtonAsksTheLeaveQuestionAndTheOtherButtonsArePressed) {
    enterWithCards(duel());
    startTurn();
    sent();
    // Two down to card 1, seven right to the face button, then three up over chat and detail to
    // the leave button. The ring is asserted at once, so a changed layout fails here and not in
    // the later checks.
    keys({K::D, K::D, K::R, K::R, K::R, K::R, K::R, K::R, K::R, K::U, K::U, K::U});
    ASSERT_EQ("leaveButton", ring());
    key(K::OK);
    EXPECT_EQ(TClientText::Msg_SureToLeaveLostMoney, boxText("MsgBoxConfirmCancel").value_or("(none)"));
    key(K::BACK);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ(Lines{}, sent());
    key(K::D);
    ASSERT_EQ("detailButton", ring());
    key(K::OK);
    XoUIElement* detail = h.find(TLayerCountDetail::kLayoutName);
    ASSERT_TRUE(detail);
    // The layer on top of the key owners gets the keys before the screen below. While it is open
    // the arrows cannot move the focus of the match, and back closes this layer without also
    // opening the leave question.
    EXPECT_EQ(detail, TKeyOwners::top()) << "the detail layer takes the keys";
    EXPECT_EQ("detailReturn", ring());
    keys({K::L, K::D});
    EXPECT_EQ("detailReturn", ring()) << "the keys stay on the layer";
    key(K::BACK);
    EXPECT_FALSE(h.find(TLayerCountDetail::kLayoutName)) << "back closes the layer alone";
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("detailButton", ring()) << "the ring comes back to the button that opened it";
    key(K::OK);
    ASSERT_TRUE(h.find(TLayerCountDetail::kLayoutName));
    key(K::OK);
    EXPECT_FALSE(h.find(TLayerCountDetail::kLayoutName)) << "OK presses its return button";
}

TEST_P(MatchKeys, TheFacePickerTakesTheKeysOkSendsTheFocusedFaceAndBackClosesIt) {
    enterWithCards(duel());
    startTurn();
    sent();
    keys({K::D, K::D, K::R, K::R, K::R, K::R, K::R, K::R, K::R});
    ASSERT_EQ("faceButton", ring());
    key(K::OK);
    XoUIElement* picker = h.find("facePanel");
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_EQ(picker, TKeyOwners::top());
    // The ring is a child of the element it marks, so its parent is the focused face. The faces
    // are told apart by their tag, which is also the number sent to the server.
    XoUIElement* marked = stb().getCheckBox() ? stb().getCheckBox()->getParent() : nullptr;
    ASSERT_TRUE(marked);
    EXPECT_EQ(1, marked->getTag()) << "the ring on the first face";
    key(K::R);
    key(K::OK);
    // The first field is 0 because this duel belongs to no room. One step right from face 1 gives
    // face 2.
    EXPECT_EQ(Lines{"UsingFace 0 9001 1001 2"}, sent());
    EXPECT_FALSE(picker->isVisible());
    // A closed picker must also give up the keys. If it stayed on top while invisible, the arrows
    // would go on moving a focus that nobody can see.
    EXPECT_NE(picker, TKeyOwners::top());
    EXPECT_EQ("faceButton", ring()) << "back on the face button";
    key(K::OK);
    ASSERT_TRUE(picker->isVisible());
    keys({K::D, K::BACK});
    EXPECT_FALSE(picker->isVisible()) << "back closes the picker";
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel")) << "and only it";
    EXPECT_EQ(Lines{}, sent());
    EXPECT_EQ("faceButton", ring());
}

// ---- the settlement panel's buttons by the keys ----

TEST_F(MatchEnd, TheArrowsReachEveryButtonOfALostDuelsPanelAndItsDetailTakesTheKeysUntilBack) {
    // Turns the share button on, so that the row has all its buttons and the walk can reach it.
    TModuleSwitchs::getInstance().weiboShareOpen = true;
    enter(duel());
    GameOverPush over;
    over.winPlayerId = kRival, over.lostPlayerId = kMe;
    over.overType = OVER_TYPE_DROPPED, over.overTypeTip = "对手掉线了";
    push(over.record());
    h.frame();
    ASSERT_EQ(1, panels());
    EXPECT_EQ(h.find(TLayerRewardPanel::kLayoutName), TKeyOwners::top()) << "the panel takes the keys";
    clearBoxes();
    h.frame();
    sent();
    EXPECT_EQ("again", ring()) << "a duel's panel opens on again";
    std::vector<std::string> rings;
    // Starts on "again" and tries each direction: left to share, back and on to detail, up to the
    // two hints and down again. The ring is noted after each key, so the result is the path and
    // not only its end.
    for (int k : {KEY_LEFT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN})
        h.keyArrow(k), rings.push_back(ring());
    EXPECT_EQ(
        (std::vector<std::string>{"share", "again", "leave", "detail", "hintShop", "hintSkill", "hintShop", "detail"}),
        rings);
    // This value knows only the two main buttons. With the focus on detail it is empty, and both
    // of them must lose their selected look, or OK would seem to belong to one of them.
    EXPECT_EQ(std::nullopt, scene().m_PopRewardPageSelectFocus) << "neither again nor leave";
    EXPECT_EQ("--", panelLooks());
    h.keyOk();
    h.frame();
    XoUIElement* detail = h.find(TLayerCountDetail::kLayoutName);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail, TKeyOwners::top()) << "over the panel, the detail layer takes the keys";
    EXPECT_EQ("detailReturn", ring());
    h.keyArrow(KEY_LEFT);
    h.keyBack();
    h.frame();
    EXPECT_FALSE(h.find(TLayerCountDetail::kLayoutName));
    EXPECT_EQ(1, panels()) << "back closed the detail alone";
    EXPECT_EQ("detail", ring());
    EXPECT_EQ(Lines{}, sent());
    // Back on the row, left from detail reaches "leave". The optional focus and the button's look
    // are filled again together with the ring, and OK then quits the battle.
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ("leave", ring());
    EXPECT_EQ(std::optional<std::string>("leave"), scene().m_PopRewardPageSelectFocus);
    EXPECT_EQ("-S", panelLooks());
    h.keyOk();
    h.frame();
    EXPECT_EQ(Lines{"QuitBattle 9001 1001"}, sent());
}
