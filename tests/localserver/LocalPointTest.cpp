// The local server's stage mode: the current stage, records by page, skip and
// unlock with their costs and refusals, the two rankings, and a start that
// pairs the player with the stage opponent.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalPoint.h"

namespace {
using P = TProtocol;

// A running server with one player on it. The server is declared before the wire because the wire
// is built from it, and members are destroyed in reverse order, so the wire goes first.
struct StageWire {
    RunningServer s;
    GameWire wire{s.server};
    int me = 0;
    // The device id is made from the name, so a different name is also a different device.
    void login(const std::string& name) { me = wire.loginWithRole("66:55:44:33:22:" + name, name); }
    // The answer arrives under the StartLoadingOk id, not under one named after the request.
    // Integer 0 is the current stage and integer 9 tells whether starting it still costs diamonds.
    std::optional<XoMessageFields> current() {
        wire.send(TMessage::POINTS_GetCurrentPoints{.playerId = me});
        return wire.expect(P::MAIN_POINTS, P::POINTS_StartLoadingOk);
    }
    // A stage request of this player, its answer.
    template <class R>
    std::optional<XoMessageFields> ask(R request, int replySubId) {
        // The player id is always overwritten with this player's, so callers leave it out. A
        // request that needs a foreign id, or that should be refused rather than answered, has to
        // go through the wire directly.
        request.playerId = me;
        wire.send(request);
        return wire.expect(P::MAIN_POINTS, replySubId);
    }
    // A stage started, loaded and entered up to its first turn: the battle's id (0 when that failed).
    int start(int pointsId) {
        // The steps follow the order of a real start: the start's answer, the pairing, loading
        // finished, the game start, then the first turn. A step that fails gives 0, so callers
        // check for a positive id before playing on.
        auto ok = ask(TMessage::POINTS_StartPoints{.pointsId = pointsId}, P::POINTS_StartPointsOk);
        if (!ok || !ok->getBool(0)) return 0;
        auto pair = wire.expect(P::MAIN_ROOM, P::ROOM_MakePairOk);
        if (!pair) return 0;
        const int battleId = pair->getInt(1);
        // The pairing already carries the first question and its right answer. Later ones come
        // with each verdict, so a test that plays several turns must copy them from there.
        question = pair->getInt(17), right = pair->getInt(21);
        wire.send(TMessage::BATTLE_FinishLoading{.battleId = battleId, .playerId = me});
        if (!wire.expect(P::MAIN_BATTLE, P::BATTLE_FinishLoadingOk) ||
            !wire.expect(P::MAIN_BATTLE, P::BATTLE_GameStart))
            return 0;
        wire.send(TMessage::BATTLE_StartAnswer{.battleId = battleId, .playerId = me});
        return wire.expect(P::MAIN_BATTLE, P::BATTLE_StartAnswerOk) ? battleId : 0;
    }
    int question = 0, right = 0;  // the running question and its right answer
};

TEST(LocalPoint, CurrentStageUnlockSkipAndRecordsPages) {
    StageWire t;
    // Nobody has logged in on this connection, so a literal id is sent and the answer is a refusal
    // under the request's own id.
    t.wire.send(TMessage::POINTS_GetCurrentPoints{.playerId = 1});
    EXPECT_TRUE(t.wire.expectRefusal(P::MAIN_POINTS, P::POINTS_GetCurrentPoints)) << "no role yet";
    t.login("闯关者");
    ASSERT_GT(t.me, 0);
    auto c = t.current();
    ASSERT_TRUE(c);
    EXPECT_EQ(LocalPoint::kStartStage, c->getInt(0));
    EXPECT_EQ(1, c->getInt(9)) << "stage 3 costs diamonds";
    // Not unlocked: the start is refused.
    auto start = t.ask(TMessage::POINTS_StartPoints{.pointsId = 3}, P::POINTS_StartPointsOk);
    // A stage that may not be started still gets the normal answer with false in its first flag;
    // this is not the protocol refusal that expectRefusal looks for.
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->getBool(0));
    // Unlock: 10 diamonds of the role's 100; a second unlock is refused.
    LocalRole* role = t.s.server.world().role(t.me);
    auto buy = t.ask(TMessage::POINTS_BuyPoints{.pointsId = 3}, P::POINTS_BuyPointsOk);
    ASSERT_TRUE(buy);
    EXPECT_TRUE(buy->getBool(0));
    // 100 - 10 = 90, checked on the role here and again in the pushed record.
    EXPECT_EQ(90, role->playerTickets);
    auto record = t.wire.expectRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(90, record->getInt(12)) << "the diamonds pushed";
    buy = t.ask(TMessage::POINTS_BuyPoints{.pointsId = 3}, P::POINTS_BuyPointsOk);
    ASSERT_TRUE(buy);
    EXPECT_FALSE(buy->getBool(0));
    c = t.current();
    ASSERT_TRUE(c);
    EXPECT_EQ(0, c->getInt(9)) << "unlocked: free to start";
    // Skip the current stage for gold; another stage cannot be skipped.
    auto skip = t.ask(TMessage::POINTS_SkipPoints{.pointsId = 5}, P::POINTS_SkipPointsOk);
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->getBool(0));
    skip = t.ask(TMessage::POINTS_SkipPoints{.pointsId = 3}, P::POINTS_SkipPointsOk);
    ASSERT_TRUE(skip);
    EXPECT_TRUE(skip->getBool(0));
    // The skip is paid from the 1000 gold a new role starts with, and it moves the current stage
    // from 3 to 4.
    EXPECT_EQ(1000 - LocalPoint::kSkipGold, role->playerGold);
    ASSERT_TRUE(t.wire.expectRecord()) << "the gold pushed";
    c = t.current();
    ASSERT_TRUE(c);
    EXPECT_EQ(4, c->getInt(0));
    // Gold short: the skip is refused with its fail type.
    role->playerGold = 10;
    skip = t.ask(TMessage::POINTS_SkipPoints{.pointsId = 4}, P::POINTS_SkipPointsOk);
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->getBool(0));
    EXPECT_EQ(2, skip->getInt(3));
    ASSERT_TRUE(t.wire.expectRecord()) << "the gold set here is pushed like any change";
    // The records: stages 1, 2 cleared and 3 skipped, on one page.
    auto page = t.ask(TMessage::POINTS_GetPassPointsList{.pageIndex = 1}, P::POINTS_GetPassPointsListOk);
    ASSERT_TRUE(page);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), page->getIntList(0).values());
    // The flags run parallel to the stage ids. A skipped stage is listed among the records but is
    // not marked as cleared.
    EXPECT_EQ((std::vector<bool>{true, true, false}), page->getBoolList(9).values());
    EXPECT_EQ(1, page->getInt(13));
    // Pages count from 1, and there is only one here. Asking past the end is a refusal, not an
    // empty page, hence the direct send.
    t.wire.send(TMessage::POINTS_GetPassPointsList{.playerId = t.me, .pageIndex = 2});
    EXPECT_TRUE(t.wire.expectRefusal(P::MAIN_POINTS, P::POINTS_GetPassPointsList));
}

TEST(LocalPoint, AStartedStagePairsThePlayerWithTheStageOpponent) {
    StageWire t;
    t.login("挑战者");
    ASSERT_GT(t.me, 0);
    // A stage of the records may be replayed; a later stage may not.
    auto refused = t.ask(TMessage::POINTS_StartPoints{.pointsId = 6}, P::POINTS_StartPointsOk);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->getBool(0));
    EXPECT_FALSE(refused->getString(1).empty());
    auto ok = t.ask(TMessage::POINTS_StartPoints{.pointsId = 2}, P::POINTS_StartPointsOk);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->getBool(0));
    auto pair = t.wire.expect(P::MAIN_ROOM, P::ROOM_MakePairOk);
    ASSERT_TRUE(pair);
    EXPECT_EQ(3, pair->getInt(2)) << "the stage mode";
    EXPECT_NE(1, pair->getInt(3)) << "single mode";
    // The stage table counts from 0 while stage ids count from 1, so stage 2 is entry 1.
    EXPECT_EQ(LocalPoint::stages()[1].seconds, pair->getInt(4));
    EXPECT_EQ(LocalPoint::stages()[1].target, pair->getInt(5));
    EXPECT_EQ(LocalPoint::stages()[1].passCondition, pair->getString(6));
    EXPECT_EQ(t.me, pair->getInt(22)) << "the player answers";
    // These lists share one order: the player at index 0, the stage opponent at index 1. The flag
    // list below is true only for the opponent.
    EXPECT_EQ((std::vector<int>{t.me, 800002}), pair->getIntList(7).values());
    EXPECT_EQ((std::vector<std::string>{"挑战者", "老先生"}), pair->getStringList(8).values());
    EXPECT_EQ((std::vector<bool>{false, true}), pair->getBoolList(15).values());
    // While the match runs, another start is refused.
    auto again = t.ask(TMessage::POINTS_StartPoints{.pointsId = 1}, P::POINTS_StartPointsOk);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getBool(0));
}

// Single mode: the player answers alone, a miss costs no life and keeps the
// turn, the progress is the right answers, and the match ends with the answer
// that meets the stage's goal: won, the stage cleared; a turn asked for after
// that is refused.
TEST(LocalPoint, ASingleModeStageEndsAtItsGoalAndAWinClearsTheStage) {
    StageWire t;
    t.login("单人闯关");
    ASSERT_GT(t.me, 0);
    // Stage 3 has to be unlocked first; without this its start is refused and the helper returns
    // 0.
    ASSERT_TRUE(t.ask(TMessage::POINTS_BuyPoints{.pointsId = 3}, P::POINTS_BuyPointsOk));
    ASSERT_TRUE(t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk)) << "the price paid";
    const int battleId = t.start(3);
    ASSERT_GT(battleId, 0);
    const int target = LocalPoint::stages()[2].target;
    // The loop runs one turn more than the target because turn 1 is a deliberate miss. With a
    // target of 3, the four turns would go right, miss, right, right. The target must be at least
    // 2, or the last turn would be the miss and the goal would not be met.
    for (int turn = 0; turn <= target; ++turn) {
        SCOPED_TRACE(turn);
        t.wire.send(TMessage::BATTLE_StartNewTimer{.battleId = battleId, .playerId = t.me});
        ASSERT_TRUE(t.wire.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk));
        const bool miss = turn == 1;
        // The wrong pick is the next of four options and wraps round: a right answer of 3 gives 0.
        // It stays a valid index, so the server judges it as a miss.
        const int pick = miss ? (t.right + 1) % 4 : t.right;
        t.wire.send(TMessage::BATTLE_SubmitAnswer{
            .battleId = battleId, .playerId = t.me, .subjectId = t.question, .selectedIndex = pick});
        auto verdict = t.wire.expect(P::MAIN_BATTLE, P::BATTLE_SubmitAnswerOk);
        ASSERT_TRUE(verdict);
        EXPECT_EQ(!miss, verdict->getBool(3));
        // Before the miss the progress is turn + 1, from the miss on it is turn. Turns 0, 1, 2 and
        // 3 thus give 1, 1, 2 and 3.
        EXPECT_EQ(turn < 1 ? turn + 1 : turn, verdict->getIntList(16).get(0)) << "the progress";
        EXPECT_EQ(turn == target, verdict->getBool(17)) << "the goal ends it";
        // The verdict that meets the goal ends the match, so whose turn is next and the lives left
        // are checked only before it.
        if (turn < target) {
            EXPECT_EQ(t.me, verdict->getInt(9)) << "the turn stays with the player";
            EXPECT_EQ(LocalMatches::kLives, t.s.server.matches().livesLeft(battleId, 0)) << "no life lost";
        }
        // Each verdict brings the next question and its right answer. Without copying them the
        // following turn would submit the old question.
        t.question = verdict->getInt(4);
        t.right = verdict->getInt(8);
    }
    auto over = t.wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    EXPECT_EQ(t.me, over->getInt(1)) << "the goal was met";
    EXPECT_EQ(3, over->getInt(17)) << "cleared";
    ASSERT_TRUE(t.wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOverStat));
    ASSERT_TRUE(t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk)) << "the rewards";
    // After the end: a turn is refused, the stage timer's report dropped.
    t.wire.send(TMessage::BATTLE_StartNewTimer{.battleId = battleId, .playerId = t.me});
    EXPECT_TRUE(t.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_StartNewTimer));
    // No answer is awaited here. The current-stage request that follows must still be answered as
    // usual, which shows that the late report did no harm to the result.
    t.wire.send(TMessage::BATTLE_BattleTimeOut{.battleId = battleId, .playerId = t.me});
    auto c = t.current();
    ASSERT_TRUE(c);
    EXPECT_EQ(4, c->getInt(0)) << "stage 3 cleared";
    auto page = t.ask(TMessage::POINTS_GetPassPointsList{.pageIndex = 1}, P::POINTS_GetPassPointsListOk);
    ASSERT_TRUE(page);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), page->getIntList(0).values());
    // Unlike a skip, a win marks stage 3 as cleared.
    EXPECT_EQ((std::vector<bool>{true, true, true}), page->getBoolList(9).values());
}

// Before its goal the stage timer ends a single-mode stage, lost.
TEST(LocalPoint, TheStageTimerEndsASingleModeStageBeforeItsGoal) {
    StageWire t;
    t.login("时间到了");
    ASSERT_GT(t.me, 0);
    // Stage 2 is already among the records of a new role, so it starts without an unlock.
    const int battleId = t.start(2);
    ASSERT_GT(battleId, 0);
    t.wire.send(TMessage::BATTLE_StartNewTimer{.battleId = battleId, .playerId = t.me});
    ASSERT_TRUE(t.wire.expect(P::MAIN_BATTLE, P::BATTLE_StartNewTimerOk));
    t.wire.send(TMessage::BATTLE_SubmitAnswer{
        .battleId = battleId, .playerId = t.me, .subjectId = t.question, .selectedIndex = t.right});
    auto verdict = t.wire.expect(P::MAIN_BATTLE, P::BATTLE_SubmitAnswerOk);
    ASSERT_TRUE(verdict);
    // One right answer must leave the goal unmet, so this test needs a stage whose target is above
    // 1.
    EXPECT_FALSE(verdict->getBool(17));
    // Only the player's own battle and id.
    t.wire.send(TMessage::BATTLE_BattleTimeOut{.battleId = battleId, .playerId = t.me + 1});
    EXPECT_TRUE(t.wire.expectRefusal(P::MAIN_BATTLE, P::BATTLE_BattleTimeOut));
    t.wire.send(TMessage::BATTLE_BattleTimeOut{.battleId = battleId, .playerId = t.me});
    auto over = t.wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    EXPECT_NE(t.me, over->getInt(1)) << "the goal was not met";
    EXPECT_EQ(1, over->getInt(17)) << "the time ran out";
    ASSERT_TRUE(t.wire.expect(P::MAIN_BATTLE, P::BATTLE_GameOverStat));
    ASSERT_TRUE(t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk)) << "the rewards";
    auto c = t.current();
    ASSERT_TRUE(c);
    // A lost stage leaves the current stage where a new role begins.
    EXPECT_EQ(LocalPoint::kStartStage, c->getInt(0)) << "nothing cleared";
}

TEST(LocalPoint, EveryPeriodAndKindOfTheRankingsListsTheSamplePlayersAndThePlayer) {
    StageWire t;
    t.login("榜上有名");
    ASSERT_GT(t.me, 0);
    const LocalRole* role = t.s.server.world().role(t.me);
    ASSERT_NE(nullptr, role);
    // Indexed by ranking kind. Kinds start at 1, so slot 0 is only a filler, and the order of the
    // others must match the kinds: charm, level, gold, god count, wins.
    const int own[] = {0, role->charmCount, role->playerLevel, role->playerGold, role->godCount, role->winCount};
    for (int period : {1, 2}) {
        for (int kind = 1; kind <= 5; ++kind) {
            SCOPED_TRACE(std::to_string(period) + "/" + std::to_string(kind));
            t.wire.send(TMessage::PLAYER_GetTopRecord{.timeType = period, .rangkingType = kind});
            auto list = t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecordOk);
            ASSERT_TRUE(list);
            const auto& amounts = list->getIntList(2).values();
            EXPECT_EQ(6u, amounts.size()) << "five sample players and the player";
            // Ascending order read from the back means descending order from the front. Equal
            // amounts are allowed, so 9, 5, 5, 2 passes.
            EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));
            EXPECT_EQ(own[kind], list->getInt(8));
            // The player must be listed exactly once, not added a second time beside his own row.
            EXPECT_EQ(1,
                      (int)std::count(list->getIntList(0).values().begin(), list->getIntList(0).values().end(), t.me));
        }
    }
}

TEST(LocalPoint, TheRankingsByStagesAndOfFriends) {
    StageWire t;
    t.login("排行者");
    ASSERT_GT(t.me, 0);
    t.wire.send(TMessage::PLAYER_GetTopRecord{.timeType = 1, .rangkingType = 6});
    auto all = t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecordOk);
    ASSERT_TRUE(all);
    // This and the id list below are references into the answer held by all, which is assigned
    // again further down; they must not be used after that.
    const auto& amounts = all->getIntList(2).values();
    ASSERT_FALSE(amounts.empty());
    EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend())) << "most stages first";
    const auto& ids = all->getIntList(0).values();
    auto mine = std::find(ids.begin(), ids.end(), t.me);
    ASSERT_NE(mine, ids.end());
    // The rank text counts from 1: a player found at index 2 is expected as 第3名.
    EXPECT_EQ("第" + std::to_string(mine - ids.begin() + 1) + "名", all->getString(7));
    // A new role's current stage is 3, so stages 1 and 2 already count as cleared without a match
    // played.
    EXPECT_EQ(2, all->getInt(8)) << "two stages cleared";
    // A kind the local server does not rank has no rows.
    t.wire.send(TMessage::PLAYER_GetTopRecord{.timeType = 1, .rangkingType = 7});
    all = t.wire.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecordOk);
    ASSERT_TRUE(all);
    EXPECT_EQ(0, all->getIntList(0).size());
    t.wire.send(TMessage::FRIEND_GetTopPass{.playerId = t.me});
    auto friends = t.wire.expect(P::MAIN_FRIEND, P::FRIEND_GetTopPassOk);
    ASSERT_TRUE(friends);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), friends->getIntList(0).values());
    // The friends' ranking is given only for the connection's own role, so the next id up is
    // refused.
    t.wire.send(TMessage::FRIEND_GetTopPass{.playerId = t.me + 1});
    EXPECT_TRUE(t.wire.expectRefusal(P::MAIN_FRIEND, P::FRIEND_GetTopPass)) << "another player's id";
}
}  // namespace
