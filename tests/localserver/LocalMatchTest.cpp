// Matches on the local server: pairing with a robot or another player, the
// loading handshake, whole matches judged from the question bank, cards, the
// skill, leaving and dropping out, and the rewards kept in the role.
#include <gtest/gtest.h>

#include <set>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalMatch.h"

namespace {
using P = TProtocol;
using M = LocalMatches;

// A server whose clock moves only when the test says.
struct MatchServer {
    // The callback captures this and reads now at each call, so a test lets time pass by adding to
    // now instead of sleeping. The object must stay where it was built: a copy's clock would still
    // read the first one's now.
    MatchServer() {
        s.server.game().setClock([this] { return now; });
    }
    // In milliseconds. Declared before the server so that it is built first and destroyed last,
    // and the clock callback has a valid value to read for as long as the server lives.
    int64_t now = 1000;
    RunningServer s;
};

// The turn state a client keeps from the pairing result and the replies.
struct Turn {
    int battleId = 0;
    // Counts from 1, while the bank is indexed from 0: question 1 is bank()[0].
    int questionId = 0;
    // The index of the right answer, 0 to 3, which lets a test answer rightly or wrongly at will.
    int right = 0;
    // The player id whose turn it is, which can be the robot's id.
    int answerer = 0;
    int robotPick = 0;
    // One entry per seat, in the same order as robots. The per-seat lists in the game-over push
    // use these indexes too.
    std::vector<int> ids;
    std::vector<bool> robots;
};

// Checks only that the request was accepted. The pairing itself comes later as a separate message,
// once a second player asks or the wait for a robot is over, and is read by pairResult.
void makePair(GameWire& wire, int playerId) {
    wire.send(TMessage::ROOM_MakePair{.battleMode = 1, .playerId = playerId, .menuId = 1, .roomId = 0});
    auto check = wire.expect(P::MAIN_ROOM, P::ROOM_MakePairCheck);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->getBool(0));
}

// Waits for the pairing and copies the first turn out of it. It returns a value instead of
// asserting because a fatal assertion cannot leave a function that returns one; callers assert on
// the optional.
std::optional<Turn> pairResult(GameWire& wire) {
    auto ok = wire.expect(P::MAIN_ROOM, P::ROOM_MakePairOk);
    if (!ok) return std::nullopt;
    Turn t;
    t.battleId = ok->getInt(1);
    t.ids = ok->getIntList(7).values();
    t.robots = ok->getBoolList(15).values();
    t.questionId = ok->getInt(17);
    t.right = ok->getInt(21);
    t.answerer = ok->getInt(22);
    t.robotPick = ok->getInt(23);
    EXPECT_EQ(4, ok->getStringList(19).size());
    // Ties the id to its text: the question sent must be the one the bank holds under that id.
    EXPECT_EQ(M::bank()[(size_t)t.questionId - 1].text, ok->getString(18));
    return t;
}

// Loading in pairing mode and the match screen's entry requests.
void loadAndEnter(GameWire& wire, const Turn& t, int playerId) {
    // In a robot match the player is the only one who has to load, so the start follows this one
    // request. With two players the start waits for the second, and this helper, which expects it
    // at once, does not fit.
    wire.send(TMessage::BATTLE_FinishLoading{.battleId = t.battleId, .playerId = playerId});
    auto loaded = wire.expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(playerId, loaded->getInt(0));
    ASSERT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_GameStart));
    wire.send(TMessage::BATTLE_GetAutoProps{.playerId = playerId, .battleId = t.battleId});
    ASSERT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_GetAutoPropsOk));
    wire.send(TMessage::PLAYER_GetPlayerProp{.playerId = playerId});
    auto cards = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerPropOk);
    ASSERT_TRUE(cards);
    // The whole stock is compared, so entering a match has spent no card.
    EXPECT_EQ(std::vector<int>(M::kCardStock.begin(), M::kCardStock.end()), cards->getIntList(4).values());
    wire.send(TMessage::BATTLE_GetUsingSkillList{.playerId = playerId});
    ASSERT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_GetUsingSkillListOk));
}

// Takes the next question from an answer or time-out reply; whether the match is over.
bool takeNext(Turn& t, const XoMessageFields& f, int firstNext) {
    // Both replies carry the next turn in the same layout, only from another first field. An
    // answer's starts at 4: question 4, right answer 8, answerer 9, match over 17. A time-out's
    // starts at 1: question 1, right answer 5, answerer 6, match over 14.
    t.questionId = f.getInt(firstNext);
    t.right = f.getInt(firstNext + 4);
    t.answerer = f.getInt(firstNext + 5);
    t.robotPick = f.getInt(firstNext + 8);
    return f.getBool(firstNext + 13);
}

// The robot's index in the pairing, -1 when there is none.
int robotSeat(const Turn& t) {
    for (size_t i = 0; i < t.robots.size(); ++i)
        if (t.robots[i]) return (int)i;
    return -1;
}

// Plays a robot match to its end from this client (the robot's driver), the
// player's and the robot's picks right or wrong as asked. The game-over push.
std::optional<XoMessageFields> playOut(GameWire& wire, Turn& t, int playerId, bool playerRight, bool robotRight) {
    wire.send(TMessage::BATTLE_StartAnswer{.battleId = t.battleId, .playerId = playerId});
    if (!wire.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk)) return std::nullopt;
    // A bound well short of endless, so that a match that never reports its end fails the test
    // instead of hanging it.
    for (int turn = 0; turn < 40; ++turn) {
        // The id is the current answerer's, not always the player's: on the robot's turns this
        // client starts the timer and submits the pick on its behalf.
        wire.send(TMessage::BATTLE_StartNewTimer{.battleId = t.battleId, .playerId = t.answerer});
        if (!wire.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk)) return std::nullopt;
        const bool mine = t.answerer == playerId;
        const bool right = mine ? playerRight : robotRight;
        // The next index, wrapping round, is a valid answer that is never the right one: right 1
        // gives 2, right 3 gives 0.
        const int pick = right ? t.right : (t.right + 1) % 4;
        wire.send(TMessage::BATTLE_SubmitAnswer{
            .battleId = t.battleId, .playerId = t.answerer, .subjectId = t.questionId, .selectedIndex = pick});
        auto verdict = wire.expect(P::MAIN_BATTLE, P::BATTLE_SubmitAnswerOk);
        if (!verdict) return std::nullopt;
        EXPECT_EQ(pick, verdict->getInt(1));
        EXPECT_EQ(pick == t.right, verdict->getBool(3));
        // Must come after the checks above, because it overwrites t.right with the next question's
        // answer.
        if (takeNext(t, *verdict, 4)) {
            // The end is three messages: the result, the statistics and the changed role. All are
            // taken here so that none is left over for a following match on the same connection.
            auto over = wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
            EXPECT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOverStat));
            EXPECT_TRUE(wire.expectRecord()) << "the rewards pushed";
            return over;
        }
    }
    // Records the failure without returning, so the function can still hand back an empty result.
    ADD_FAILURE() << "the match did not end";
    return std::nullopt;
}

TEST(LocalMatch, TheQuestionBankHoldsSixtyQuestionsEachWithFourAnswersAndTheRightOne) {
    const auto& bank = M::bank();
    ASSERT_GE(bank.size(), 60u);
    std::set<std::string> texts;
    for (const auto& q : bank) {
        // insert reports false in second when the text is already in the set, so a repeated
        // question fails with its text shown.
        EXPECT_TRUE(texts.insert(q.text).second) << "twice: " << q.text;
        EXPECT_GE(q.right, 0);
        EXPECT_LE(q.right, 3);
        // A set drops duplicates, so a size of 4 means four different answers.
        std::set<std::string> answers(q.answers.begin(), q.answers.end());
        EXPECT_EQ(4u, answers.size()) << q.text;
    }
    std::vector<std::string> problems;
    // Five lines, one kept. The comment is skipped without a problem, and the first question is
    // good despite its carriage return. The next lacks an answer, the next names answer 4 where 3
    // is the last, and the last has an empty answer: three problems.
    auto parsed = M::parseBank(
        "# comment\n问\t甲\t乙\t丙\t丁\t2\r\n缺\t甲\t乙\t丙\t2\n坏\t甲\t乙\t丙\t丁\t4\n空\t\t乙\t丙\t丁\t1\n",
        &problems);
    ASSERT_EQ(1u, parsed.size());
    EXPECT_EQ(2, parsed[0].right);
    EXPECT_EQ("丁", parsed[0].answers[3]);
    EXPECT_EQ(3u, problems.size());
}

TEST(LocalMatch, AlonePlayerIsPairedWithARobotAfterTheWaitAndPlaysAWholeMatchTwice) {
    MatchServer m;
    GameWire wire(m.s.server);
    const int me = wire.loginWithRole("10:00:00:00:00:01", "对战者");
    ASSERT_GT(me, 0);
    // A copy and not a reference, since the live role changes during the matches and is compared
    // with this one at the end.
    LocalRole before = *m.s.server.world().role(me);

    for (int match = 0; match < 2; ++match) {
        makePair(wire, me);
        // Has to be checked before the clock is moved, because the step below is what makes the
        // robot due.
        EXPECT_TRUE(wire.nothingMore()) << "no robot before the wait";
        m.now += M::kRobotWaitMs;
        auto t = pairResult(wire);
        ASSERT_TRUE(t);
        ASSERT_EQ(2u, t->ids.size());
        const int robot = robotSeat(*t);
        ASSERT_GE(robot, 0);
        // With two seats, 1 - robot is the other one: robot in seat 0 gives 1, in seat 1 gives 0.
        EXPECT_EQ(me, t->ids[(size_t)(1 - robot)]);
        EXPECT_EQ(t->battleId, m.s.server.matches().battleOf(me));
        loadAndEnter(wire, *t, me);
        auto over = playOut(wire, *t, me, /*playerRight=*/false, /*robotRight=*/true);
        ASSERT_TRUE(over);
        EXPECT_EQ(t->ids[(size_t)robot], over->getInt(1)) << "the player missed every question";
        // Ended by the player's second miss, or by the robot answering every question.
        EXPECT_EQ(t->answerer == me ? 0 : 1, over->getInt(17));
        // Zero means in no match. The player has to be released like this for the second round of
        // the loop to pair again.
        EXPECT_EQ(0, m.s.server.matches().battleOf(me));
    }
    const LocalRole& after = *m.s.server.world().role(me);
    // Both matches are counted as played and neither as won.
    EXPECT_EQ(before.playCount + 2, after.playCount);
    EXPECT_EQ(before.winCount, after.winCount);
    EXPECT_EQ(before.playerGold + 2 * 10, after.playerGold) << "a loss with no right answer brings 10 gold";
    EXPECT_EQ(before.exp + 2 * 10, after.exp);
}

TEST(LocalMatch, WithOneLifeTheFirstMissEndsTheMatch) {
    MatchServer m;
    // Set before the pairing, so that the match is made with one life for each seat.
    m.s.server.matches().setLives(1);
    GameWire wire(m.s.server);
    const int me = wire.loginWithRole("10:00:00:00:00:05", "一命者");
    makePair(wire, me);
    m.now += M::kRobotWaitMs;
    auto t = pairResult(wire);
    ASSERT_TRUE(t);
    loadAndEnter(wire, *t, me);
    wire.send(TMessage::BATTLE_StartAnswer{.battleId = t->battleId, .playerId = me});
    ASSERT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk));
    wire.send(TMessage::BATTLE_StartNewTimer{.battleId = t->battleId, .playerId = t->answerer});
    ASSERT_TRUE(wire.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk));
    // The client reports the time-out; the test's clock does not move here. The answerer may be
    // the player or the robot, and with one life the miss ends the match in either case.
    wire.send(TMessage::BATTLE_TimeOut{.battleId = t->battleId, .playerId = t->answerer, .subjectId = t->questionId});
    auto r = wire.expect(P::MAIN_BATTLE, P::BATTLE_CurrentTimeOutOk);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->getBool(14)) << "over at the first miss";
    auto over = wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    EXPECT_EQ(1, over->getInt(17)) << "a time-out";
}

TEST(LocalMatch, AWinBringsGoldAndExperienceAndLevelsUpKeepingTheRest) {
    MatchServer m;
    GameWire wire(m.s.server);
    const int me = wire.loginWithRole("10:00:00:00:00:02", "常胜者");
    ASSERT_GT(me, 0);
    LocalRole& role = *m.s.server.world().role(me);
    // Written straight into the live role, so that the least a win brings, 30, is already enough
    // to pass level 1.
    role.exp = 95;  // of 100 at level 1
    const int gold = role.playerGold;
    makePair(wire, me);
    // Taken here so that the record playOut waits for at the end is the one with the rewards.
    EXPECT_TRUE(wire.expectRecord()) << "the experience set here is pushed like any change";
    m.now += M::kRobotWaitMs;
    auto t = pairResult(wire);
    ASSERT_TRUE(t);
    loadAndEnter(wire, *t, me);
    auto over = playOut(wire, *t, me, /*playerRight=*/true, /*robotRight=*/false);
    ASSERT_TRUE(over);
    // The rewards come as lists with one entry per seat, and the player may sit in either.
    const int mySeat = t->ids[0] == me ? 0 : 1;
    const int rights = over->getIntList(9).get(mySeat);
    const int goldBonus = over->getIntList(10).get(mySeat), expBonus = over->getIntList(11).get(mySeat);
    EXPECT_EQ(me, over->getInt(1)) << "the robot ran out of lives or the questions ran out";
    // Three right answers, for example, bring 50 + 15 = 65 gold and 30 + 15 = 45 experience.
    EXPECT_EQ(50 + 5 * rights, goldBonus);
    EXPECT_EQ(30 + 5 * rights, expBonus);
    EXPECT_EQ(95, over->getIntList(13).get(mySeat)) << "experience before the match";
    EXPECT_EQ(100, over->getIntList(14).get(mySeat));
    EXPECT_EQ(gold + goldBonus, role.playerGold);
    EXPECT_GE(role.playerLevel, 2);
    // Works out the expected level on its own. With a bonus of 45: 95 + 45 = 140 passes the 100 of
    // level 1, leaving 40 at level 2, which needs 50 * 2 + 50 = 150, so it stops there. A larger
    // bonus may go round more than once.
    int exp = 95 + expBonus, level = 1, need = 100;
    while (exp >= need) {
        exp -= need;
        ++level;
        need = 50 * level + 50;
    }
    EXPECT_EQ(level, role.playerLevel);
    EXPECT_EQ(exp, role.exp);
    EXPECT_EQ(1, role.winCount);
    // One win in one match, as a percentage.
    EXPECT_EQ(100, role.winnIng);
}

// Two players waiting are paired with each other at once.
struct TwoPlayers {
    // Both requests go out before either result is read: the first player has no pairing until the
    // second one asks. The clock is not moved, so no robot can step in between.
    TwoPlayers() {
        a = wa.loginWithRole("10:00:00:00:00:0a", "甲选手");
        b = wb.loginWithRole("10:00:00:00:00:0b", "乙选手");
        makePair(wa, a);
        makePair(wb, b);
        ta = pairResult(wa);
        tb = pairResult(wb);
    }
    // Expects one of the two ids; whatever is not a is taken for b.
    GameWire& wireOf(int player) { return player == a ? wa : wb; }
    GameWire& otherOf(int player) { return player == a ? wb : wa; }
    // Declared before the connections because they are built from its server, and destroyed after
    // them.
    MatchServer m;
    GameWire wa{m.s.server}, wb{m.s.server};
    int a = 0, b = 0;
    // Empty when the pairing failed, so the tests assert them before use.
    std::optional<Turn> ta, tb;
};

TEST(LocalMatch, TwoWaitingPlayersArePairedWithEachOtherAndOnlyTheAnswerersSideActs) {
    TwoPlayers p;
    ASSERT_TRUE(p.ta && p.tb);
    EXPECT_EQ(p.ta->battleId, p.tb->battleId);
    EXPECT_EQ((std::vector<bool>{false, false}), p.ta->robots);
    EXPECT_EQ(0u, p.m.s.server.matches().waitingCount());
    // Stays at the first turn: the replies below are not written back, so t.questionId goes on
    // naming the first question.
    Turn& t = *p.ta;

    // The game starts once both have loaded.
    p.wa.send(TMessage::BATTLE_FinishLoading{.battleId = t.battleId, .playerId = p.a});
    // Each finished loading goes to both sides, so both connections have a reply to take before
    // the silence below can be checked.
    EXPECT_TRUE(p.wa.expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk));
    EXPECT_TRUE(p.wb.expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk)) << "every fighter sees each bar";
    EXPECT_TRUE(p.wa.nothingMore()) << "no start while the other loads";
    p.wb.send(TMessage::BATTLE_FinishLoading{.battleId = t.battleId, .playerId = p.b});
    for (GameWire* w : {&p.wa, &p.wb}) {
        EXPECT_TRUE(w->expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk));
        EXPECT_TRUE(w->expect(P::MAIN_BATTLE, P::BATTLE_GameStart));
    }
    p.wa.send(TMessage::BATTLE_StartAnswer{.battleId = t.battleId, .playerId = p.a});
    EXPECT_TRUE(p.wb.nothingMore()) << "the first turn waits for both screens";
    p.wb.send(TMessage::BATTLE_StartAnswer{.battleId = t.battleId, .playerId = p.b});
    EXPECT_TRUE(p.wa.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk));
    EXPECT_TRUE(p.wb.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk));

    // Who begins is read from the pairing, and everything below is written in terms of answerer
    // and other, so the test holds whichever seat starts.
    const int answerer = t.answerer, other = answerer == p.a ? p.b : p.a;
    p.otherOf(answerer).send(TMessage::BATTLE_StartNewTimer{.battleId = t.battleId, .playerId = answerer});
    EXPECT_TRUE(p.wa.nothingMore()) << "the other side does not start the turn";
    p.wireOf(answerer).send(TMessage::BATTLE_StartNewTimer{.battleId = t.battleId, .playerId = answerer});
    EXPECT_TRUE(p.wa.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk));
    EXPECT_TRUE(p.wb.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk));

    // Answers for the other player, for another battle or an old question are refused.
    struct Case {
        // sender picks the connection a request leaves from and the other numbers go into the
        // message, so a request can claim a player id its connection does not own.
        int sender, battle, player, question;
        const char* why;
    };
    // Each row is off in one respect. The second is entirely right in its numbers and wrong only
    // in its connection, which shows that the id in the message is checked against the role logged
    // in there.
    const Case refused[] = {
        {other, t.battleId, other, t.questionId, "not the answerer"},
        {other, t.battleId, answerer, t.questionId, "for the other player"},
        {answerer, t.battleId + 100, answerer, t.questionId, "another battle"},
        {answerer, t.battleId, answerer, t.questionId + 1, "another question"},
    };
    for (const Case& c : refused) {
        // The turn's timer is running, so a refusal cannot be put down to a turn that has not
        // started.
        p.wireOf(c.sender).send(TMessage::BATTLE_SubmitAnswer{
            .battleId = c.battle, .playerId = c.player, .subjectId = c.question, .selectedIndex = 0});
        EXPECT_TRUE(p.wireOf(c.sender).expectRefusal(P::MAIN_BATTLE, P::BATTLE_SubmitAnswer)) << c.why;
    }

    // A time-out costs a life and hands the turn over; both sides hear it.
    p.wireOf(answerer).send(
        TMessage::BATTLE_TimeOut{.battleId = t.battleId, .playerId = answerer, .subjectId = t.questionId});
    for (GameWire* w : {&p.wa, &p.wb}) {
        auto r = w->expect(P::MAIN_BATTLE, P::BATTLE_CurrentTimeOutOk);
        ASSERT_TRUE(r);
        // Field 6 is the next answerer in a time-out reply, and field 14 below tells whether the
        // match is over, the same places takeNext reads.
        EXPECT_EQ(other, r->getInt(6)) << "the other seat answers next";
        EXPECT_FALSE(r->getBool(14));
    }
    // Lives are kept per seat, not per player id, so the seat is looked up first.
    const int seat = p.ta->ids[0] == answerer ? 0 : 1;
    // One life gone, for the time-out alone: the refused answers before it cost nothing.
    EXPECT_EQ(M::kLives - 1, p.m.s.server.matches().livesLeft(t.battleId, seat));

    // Leaving: the leaver hears its reply, the other side wins the match.
    p.wireOf(answerer).send(TMessage::BATTLE_QuitBattle{.battleId = t.battleId, .playerId = answerer});
    EXPECT_TRUE(p.wireOf(answerer).expect(P::MAIN_BATTLE, P::BATTLE_QuitBattleOk));
    auto over = p.otherOf(answerer).expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    // Field 1 is the winner's id, and field 17 the reason for the end.
    EXPECT_EQ(other, over->getInt(1));
    EXPECT_EQ(4, over->getInt(17));
    EXPECT_FALSE(over->getString(18).empty());
    EXPECT_TRUE(p.otherOf(answerer).expect(P::MAIN_BATTLE, P::BATTLE_GameOverStat));
    EXPECT_TRUE(p.otherOf(answerer).expectRecord());
    EXPECT_TRUE(p.wireOf(answerer).expectRecord()) << "the match counted in the leaver's record";
    EXPECT_TRUE(p.wireOf(answerer).nothingMore()) << "the leaver gets no result";
    EXPECT_EQ(0, p.m.s.server.matches().battleOf(answerer));
    EXPECT_EQ(0, p.m.s.server.matches().battleOf(other));

    // A late request about the finished match is dropped without a refusal.
    p.wireOf(other).send(
        TMessage::BATTLE_TimeOut{.battleId = t.battleId, .playerId = other, .subjectId = t.questionId});
    EXPECT_TRUE(p.wireOf(other).nothingMore());
}

TEST(LocalMatch, APlayerWhoDropsOutLosesAndTheOtherIsToldAtOnce) {
    TwoPlayers p;
    ASSERT_TRUE(p.ta);
    // Closed right after the pairing, before either side has finished loading, so dropping out
    // ends a match that has not started yet too.
    p.wb.close();
    auto over = p.wa.expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    // The winner is in field 1 and the loser in field 2.
    EXPECT_EQ(p.a, over->getInt(1));
    EXPECT_EQ(p.b, over->getInt(2));
    EXPECT_EQ(2, over->getInt(17)) << "a dropped connection";
    EXPECT_EQ(0, p.m.s.server.matches().battleOf(p.a));

    // A player who drops out while waiting leaves the queue.
    GameWire c(p.m.s.server);
    const int cid = c.loginWithRole("10:00:00:00:00:0c", "丙选手");
    makePair(c, cid);
    EXPECT_EQ(1u, p.m.s.server.matches().waitingCount());
    c.close();
    // The server notices a closed connection only while it is being pumped, so it is pumped until
    // the queue is empty, at most kRounds times. The check after the loop decides.
    for (int i = 0; i < GameWire::kRounds && p.m.s.server.matches().waitingCount(); ++i) p.m.s.server.pump(2);
    EXPECT_EQ(0u, p.m.s.server.matches().waitingCount());
}

TEST(LocalMatch, PairingIsRefusedWithoutARoleForAnotherPlayerAndWhileWaiting) {
    MatchServer m;
    GameWire wire(m.s.server);
    wire.send(TMessage::ROOM_MakePair{.battleMode = 1, .playerId = 1, .menuId = 1, .roomId = 0});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_ROOM, P::ROOM_MakePair)) << "no role";
    const int me = wire.loginWithRole("10:00:00:00:00:03", "排队者");
    // The connection has a role by now, but the id in the request is not that role's.
    wire.send(TMessage::ROOM_MakePair{.battleMode = 1, .playerId = me + 1, .menuId = 1, .roomId = 0});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_ROOM, P::ROOM_MakePair)) << "another player's id";
    // The clock is never moved in this test, so no robot turns up and the player is still waiting
    // when the second request comes.
    makePair(wire, me);
    wire.send(TMessage::ROOM_MakePair{.battleMode = 1, .playerId = me, .menuId = 1, .roomId = 0});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_ROOM, P::ROOM_MakePair)) << "waiting already";
}

// The robot match's turn that the player answers, with the timer started.
struct MyTurn {
    // A constructor has no result to return, so a failure on the way is kept in failed, which the
    // test asserts before it goes on.
    MyTurn() {
        me = wire.loginWithRole("10:00:00:00:00:04", "用卡者");
        makePair(wire, me);
        m.now += M::kRobotWaitMs;
        auto r = pairResult(wire);
        // Leaves t.answerer at 0 with failed still false. The test catches this by comparing the
        // answerer with me as well.
        if (!r) return;
        t = *r;
        loadAndEnter(wire, t, me);
        wire.send(TMessage::BATTLE_StartAnswer{.battleId = t.battleId, .playerId = me});
        wire.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk);
        // The robot misses until the player answers.
        while (t.answerer != me && !failed) {
            startTimer();
            wire.send(
                TMessage::BATTLE_TimeOut{.battleId = t.battleId, .playerId = t.answerer, .subjectId = t.questionId});
            auto r2 = wire.expect(P::MAIN_BATTLE, P::BATTLE_CurrentTimeOutOk);
            // A match that ended on the way counts as a failure too: takeNext returns true for it,
            // and there would be no turn left to play.
            failed = !r2 || takeNext(t, *r2, 1);
        }
        // The player's own turn has to be started as well, because cards are refused before that.
        startTimer();
    }
    void startTimer() {
        wire.send(TMessage::BATTLE_StartNewTimer{.battleId = t.battleId, .playerId = t.answerer});
        // Once set, failed stays set, and the short circuit then skips waiting for the reply.
        failed = failed || !wire.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk);
    }
    // Takes the card's place in the stock, 0 to 3, while the message carries the card's id from
    // kCardIds. For a use that should succeed; the refused ones are sent by hand.
    std::optional<XoMessageFields> useCard(int index) {
        wire.send(TMessage::BATTLE_UseCard{
            .battleId = t.battleId, .playerId = me, .subjectId = t.questionId, .index = M::kCardIds[(size_t)index]});
        return wire.expect(P::MAIN_BATTLE, P::BATTLE_UseCardOk);
    }
    MatchServer m;
    GameWire wire{m.s.server};
    int me = 0;
    Turn t;
    bool failed = false;
};

TEST(LocalMatch, CardsComeFromASmallStockAndDoWhatTheirKindSays) {
    MyTurn p;
    ASSERT_FALSE(p.failed);
    ASSERT_EQ(p.me, p.t.answerer);

    // Bomb: two wrong answers go, the right one stays.
    auto bomb = p.useCard(1);
    ASSERT_TRUE(bomb);
    // The reply's kind is one more than the place in the stock: place 1 gives 2 here, and place 2
    // gives 3 below.
    EXPECT_EQ(2, bomb->getInt(2));
    EXPECT_EQ(-1, bomb->getInt(4)) << "no new question";
    auto excluded = bomb->getIntList(16).values();
    ASSERT_EQ(2u, excluded.size());
    // The excluded numbers are answer indexes, on the same scale as t.right.
    for (int i : excluded) EXPECT_NE(p.t.right, i);
    EXPECT_TRUE(bomb->getBool(18));

    // Change: a new question for the same answerer, started as a new turn.
    auto change = p.useCard(2);
    ASSERT_TRUE(change);
    EXPECT_EQ(3, change->getInt(2));
    EXPECT_NE(p.t.questionId, change->getInt(4));
    EXPECT_EQ(p.me, change->getInt(9));
    // Taken over by hand because the requests below name the current question and are refused for
    // an old one. The answerer has not changed.
    p.t.questionId = change->getInt(4);
    p.t.right = change->getInt(8);
    p.wire.send(TMessage::BATTLE_UseCard{
        .battleId = p.t.battleId, .playerId = p.me, .subjectId = p.t.questionId, .index = M::kCardIds[0]});
    EXPECT_TRUE(p.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_UseCard)) << "the new turn has not started";
    p.startTimer();

    // The change card's stock was one.
    p.wire.send(TMessage::BATTLE_UseCard{
        .battleId = p.t.battleId, .playerId = p.me, .subjectId = p.t.questionId, .index = M::kCardIds[2]});
    // The turn has been started by now, so the empty stock is what is left to cause this refusal.
    EXPECT_TRUE(p.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_UseCard));
    p.wire.send(TMessage::PLAYER_GetPlayerProp{.playerId = p.me});
    auto cards = p.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerPropOk);
    ASSERT_TRUE(cards);
    // In the order of kCardIds: one bomb has been used, leaving 1 in its place, and the only
    // change card, leaving 0.
    EXPECT_EQ((std::vector<int>{2, 1, 0, 1}), cards->getIntList(4).values());

    // The skill needs rage: refused at 0, cast after the rage card.
    p.wire.send(TMessage::BATTLE_UsingSkill{.spare1 = 0, .spare2 = 0, .spare3 = 0, .spare4 = 0});
    EXPECT_TRUE(p.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_UsingSkill));
    auto rage = p.useCard(3);
    ASSERT_TRUE(rage);
    EXPECT_EQ(M::kRageCard, rage->getInt(17));
    p.wire.send(TMessage::BATTLE_SubmitAnswer{
        .battleId = p.t.battleId, .playerId = p.me, .subjectId = p.t.questionId, .selectedIndex = p.t.right});
    auto verdict = p.wire.expect(P::MAIN_BATTLE, P::BATTLE_SubmitAnswerOk);
    ASSERT_TRUE(verdict);
    // The rage adds up over the turn: the card's amount plus what a right answer brings.
    EXPECT_EQ(M::kRageCard + M::kRageForRight, verdict->getInt(15));
    // Moves t to the next turn, whose answerer may be either seat. The timer below is started for
    // that one, the robot's included, since this client drives it.
    takeNext(p.t, *verdict, 4);
    p.startTimer();
    p.wire.send(TMessage::BATTLE_UsingSkill{.spare1 = 0, .spare2 = 0, .spare3 = 0, .spare4 = 0});
    auto skill = p.wire.expect(P::MAIN_BATTLE, P::BATTLE_UsingSkillOk);
    ASSERT_TRUE(skill);
    EXPECT_EQ(p.me, skill->getInt(1));
    EXPECT_NE(p.me, skill->getInt(2)) << "on the other seat";
    // Casting takes kSkillRage off the sum and keeps the rest, rather than setting the rage back
    // to 0.
    EXPECT_EQ(M::kRageCard + M::kRageForRight - M::kSkillRage, skill->getInt(3));

    // Faces reach everyone in the match, the sender too; numbers past 24 are refused.
    p.wire.send(TMessage::BATTLE_UsingFace{.roomId = 0, .battleId = p.t.battleId, .playerId = p.me, .faceId = 7});
    auto face = p.wire.expect(P::MAIN_BATTLE, P::BATTLE_UsingFaceOk);
    ASSERT_TRUE(face);
    EXPECT_EQ(7, face->getInt(1));
    // 25 is the first number past the limit.
    p.wire.send(TMessage::BATTLE_UsingFace{.roomId = 0, .battleId = p.t.battleId, .playerId = p.me, .faceId = 25});
    EXPECT_TRUE(p.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_UsingFace));
}
}  // namespace

namespace {
// Unlike the other tests this one sends no ROOM_MakePair: the accepted invitation alone makes the
// match, and the pairing result arrives unasked on both connections.
TEST(LocalMatch, AnAcceptedChallengeIsPlayedAsAChallengeMatchWithTheVsLoading) {
    MatchServer m;
    GameWire wa(m.s.server), wb(m.s.server);
    const int a = wa.loginWithRole("10:00:00:00:00:1a", "挑战者");
    const int b = wb.loginWithRole("10:00:00:00:00:1b", "应战者");
    wa.send(TMessage::BATTLE_SendMeetBattle{.playerId = a, .targetPlayerId = b});
    auto invitation = wb.expect(P::MAIN_BATTLE, P::BATTLE_SendMeetBattleOk);
    ASSERT_TRUE(invitation);
    // The challenger gets the same message as the one invited and it is taken here, though the
    // meet id is read from the invited player's copy.
    ASSERT_TRUE(wa.expect(P::MAIN_BATTLE, P::BATTLE_SendMeetBattleOk));
    // The ids are seen from the one replying: playerId is now the challenged player and
    // targetPlayerId the challenger.
    wb.send(TMessage::BATTLE_ReplyMeetBattle{
        .meetId = invitation->getInt(0), .playerId = b, .targetPlayerId = a, .isAgree = true});
    ASSERT_TRUE(wa.expect(P::MAIN_BATTLE, P::BATTLE_ReplyMeetBattleOk));

    // Both get the pairing result of a challenge, with the two of them and no robot.
    int battleId = 0;
    for (GameWire* w : {&wa, &wb}) {
        auto pair = w->expect(P::MAIN_ROOM, P::ROOM_MakePairOk);
        ASSERT_TRUE(pair);
        EXPECT_EQ(6, pair->getInt(2));
        // The challenger has the first seat and the challenged player the second.
        EXPECT_EQ((std::vector<int>{a, b}), pair->getIntList(7).values());
        EXPECT_EQ((std::vector<bool>{false, false}), pair->getBoolList(15).values());
        battleId = pair->getInt(1);
    }
    EXPECT_EQ(battleId, m.s.server.matches().battleOf(a));

    // The VS loading: each start and finish is shown to both; the game starts when both finished.
    const std::pair<GameWire*, int> sides[] = {{&wa, a}, {&wb, b}};
    for (auto [w, id] : sides) {
        w->send(TMessage::BATTLE_StartLoading{.battleId = battleId, .playerId = id});
        // Both connections are read before the other side starts, and field 0 tells whose loading
        // it is, so a message about the wrong player would show.
        for (GameWire* each : {&wa, &wb}) {
            auto started = each->expect(P::MAIN_BATTLE, P::BATTLE_StartLoadingOk);
            ASSERT_TRUE(started);
            EXPECT_EQ(id, started->getInt(0));
        }
    }
    for (auto [w, id] : sides) {
        w->send(TMessage::BATTLE_FinishLoading{.battleId = battleId, .playerId = id});
        // The finished loading reaches both sides, as in a paired match; the start is expected
        // only after the second one.
        for (GameWire* each : {&wa, &wb}) EXPECT_TRUE(each->expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk));
    }
    EXPECT_TRUE(wa.expect(P::MAIN_BATTLE, P::BATTLE_GameStart));
    EXPECT_TRUE(wb.expect(P::MAIN_BATTLE, P::BATTLE_GameStart));
}
}  // namespace
