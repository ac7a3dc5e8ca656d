// The pairing, question and result records: the pairing result over the wire
// fills the pairing record and the first question; the question fills and the
// copy of the next question; the seat rule and its guarded lookups; the
// game-over and statistics records.
#include <gtest/gtest.h>

#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;

namespace {
using Ints = std::optional<std::vector<int>>;
using Texts = std::optional<std::vector<std::string>>;

// TEST_F cases run MatchFixture::SetUp first, so each one starts with kMe logged in and the
// pairing receiver registered. The plain QuesData tests below work on local TQuesData records and
// need no client.
class MatchRecords : public MatchFixture {};
}  // namespace

TEST_F(MatchRecords, BeforeAnyPairingTheRecordsHoldTheirDefaults) {
    const TMakePairOk& r = tMakePairOk();
    // These defaults differ from the values PairResult sends (gameTime 120 against 90, gameData 1
    // against 3, battleId 0 against 9001), so the pairing test cannot pass on a record that was
    // left unfilled.
    EXPECT_EQ(120, r.gameTime);
    EXPECT_EQ(1, r.gameData);
    EXPECT_EQ(0, r.battleId);
    EXPECT_FALSE(r.playerId) << "absent, not empty";
    EXPECT_FALSE(r.answer);
    // With no playerId list to search, the lookup must still answer, and gives the same -1 as for
    // an unknown id.
    EXPECT_EQ(-1, r.getBattleIndexFromPlayerId(kMe));
    // The current and the next question are separate records of one type and must start alike. The
    // list holds pointers because an initializer list cannot hold references.
    for (const TQuesData* q : {&tQuesData(), &tNextQuesData()}) {
        // The game-over flag and the progress pair start with real values, while the question
        // fields below start absent. The copy test further down depends on this difference.
        EXPECT_EQ(std::optional<bool>(false), q->bIsGameOver);
        EXPECT_EQ(Ints(std::vector<int>{0, 0}), q->tGameData);
        EXPECT_FALSE(q->iQuestionId);
        EXPECT_FALSE(q->sQuestion);
        EXPECT_FALSE(q->tNpcUseSkillId);
    }
    EXPECT_FALSE(tGameOver().playerId);
    EXPECT_FALSE(tGameOver().overType);
    // The detail table must answer rowCount() even when it has no columns at all.
    EXPECT_TRUE(tGameOverStateDetail().empty());
    EXPECT_EQ(0, tGameOverStateDetail().rowCount());
    EXPECT_FALSE(tSkillListInBattle().viSkillId);
}

TEST_F(MatchRecords, PairingResultFillsThePairingRecordAndTheFirstQuestion) {
    PairResult p;
    // PairResult leaves this list empty and isBeginLoad false; other values here make it visible
    // that both are carried across.
    p.npcUseSkillId = {3, 5};
    p.isBeginLoad = true;
    // Two marks are set before the pairing: 77 in the next question and {4, 0} as the current
    // progress. Neither value occurs in the message, so finding them again at the end proves that
    // the pairing writes to neither place.
    tNextQuesData().iQuestionId = 77;
    tQuesData().tGameData = std::vector<int>{4, 0};
    pair(p);

    const TMakePairOk& r = tMakePairOk();
    EXPECT_EQ(71, r.roomId);
    EXPECT_EQ(9001, r.battleId);
    EXPECT_EQ(1, r.battleMode);
    EXPECT_EQ(1, r.gameMode);
    EXPECT_EQ(90, r.gameTime);
    EXPECT_EQ(3, r.gameData);
    EXPECT_EQ("答对3题", r.gamePassCondition);
    EXPECT_EQ(Ints(p.playerId), r.playerId);
    EXPECT_EQ(Texts(p.playerName), r.playerName);
    EXPECT_EQ(Ints(p.playerLevel), r.playerLevel);
    EXPECT_EQ(Ints(p.playerSex), r.playerSex);
    EXPECT_EQ(std::optional<std::vector<bool>>(p.playerIsVip), r.playerIsVip);
    EXPECT_EQ(Ints(p.playerVipLevel), r.playerVipLevel);
    EXPECT_EQ(Ints(p.playerHeadIcon), r.playerHeadIcon);
    EXPECT_EQ(Ints(p.playerAnswerTime), r.playerAnswerTime);
    EXPECT_EQ(std::optional<std::vector<bool>>(p.playerIsAI), r.playerIsAI);
    EXPECT_EQ(Ints(p.playerRage), r.playerRage);
    EXPECT_EQ(501, r.questionId);
    EXPECT_EQ(p.question, r.question);
    EXPECT_EQ(Texts(p.answer), r.answer);
    EXPECT_EQ(2, r.correctAnswerIndex);
    EXPECT_EQ(kMe, r.curAnswerPlayer);
    EXPECT_EQ(1, r.npcSelectedIndex);
    EXPECT_EQ(0, r.npcUseToolId);
    EXPECT_EQ(1, r.round);
    EXPECT_EQ(200, r.gold);
    EXPECT_EQ(33, r.curTimer);
    EXPECT_TRUE(r.isBeginLoad);
    EXPECT_EQ(p.tips, r.tips);

    // The question part of the same message is stored a second time under other names:
    // correctAnswerIndex becomes iRightIndex, gold becomes iMoney and npcUseToolId becomes
    // iNpcUseCardId. A change to one fill has to be matched in the other.
    const TQuesData& q = tQuesData();
    EXPECT_EQ(501, q.iQuestionId);
    EXPECT_EQ(p.question, q.sQuestion);
    EXPECT_EQ(Texts(p.answer), q.vsAnswers);
    EXPECT_EQ(64, q.iRightPercentage) << "kept only in the question record";
    EXPECT_EQ(2, q.iRightIndex);
    EXPECT_EQ(kMe, q.iCurAnswerPlayerId);
    EXPECT_EQ(1, q.iRound);
    EXPECT_EQ(200, q.iMoney);
    EXPECT_EQ(1, q.iNPCSelectIndex);
    EXPECT_EQ(0, q.iNpcUseCardId);
    EXPECT_EQ(Ints(std::vector<int>{3, 5}), q.tNpcUseSkillId) << "kept only in the question record";
    EXPECT_EQ(Ints(std::vector<int>{4, 0}), q.tGameData) << "the pairing result carries no game data";
    EXPECT_EQ(77, tNextQuesData().iQuestionId) << "the next question is not touched";
}

TEST_F(MatchRecords, EmptyListsAreStoredEmptyAndNoSeatIsFound) {
    PairResult p;
    // The per-player lists and the answers are emptied by hand; npcUseSkillId is already empty by
    // default, so it is checked below without being set here.
    p.playerId = {};
    p.playerName = {};
    p.playerLevel = {};
    p.playerSex = {};
    p.playerIsVip = {};
    p.playerVipLevel = {};
    p.playerHeadIcon = {};
    p.playerAnswerTime = {};
    p.playerIsAI = {};
    p.playerRage = {};
    p.answer = {};
    pair(p);
    const TMakePairOk& r = tMakePairOk();
    EXPECT_EQ(Ints(std::vector<int>{}), r.playerId) << "empty, not absent";
    EXPECT_EQ(Texts(std::vector<std::string>{}), r.answer);
    EXPECT_EQ(Ints(std::vector<int>{}), tQuesData().tNpcUseSkillId) << "a received empty list stays a list";
    // Being the logged-in player is not enough to have a seat: the id must stand in the received
    // list.
    EXPECT_EQ(-1, r.getBattleIndexFromPlayerId(kMe));
    EXPECT_EQ(-1, r.getBattleIndexFromPlayerId(kRival));
    EXPECT_FALSE(seatEntry(r.playerSex, 1));
}

TEST_F(MatchRecords, SeatRule) {
    PairResult p;
    // Seats count from 1. kRival at list index 0 has seat 1, and kMe at indexes 1 and 2 gets seat
    // 2, from its first match.
    p.playerId = {kRival, kMe, kMe};
    pair(p);
    const TMakePairOk& r = tMakePairOk();
    EXPECT_EQ(2, r.getBattleIndexFromPlayerId(kMe)) << "the same id twice: the lower seat";
    EXPECT_EQ(1, r.getBattleIndexFromPlayerId(kRival));
    EXPECT_EQ(-1, r.getBattleIndexFromPlayerId(4242)) << "a spectator";
    EXPECT_EQ(1, TMakePairOk::otherSeat(2));
    EXPECT_EQ(2, TMakePairOk::otherSeat(1));
    // The "no seat" value passes through unchanged, so the result of the lookup can be handed
    // straight on. A plain 3 - seat would turn -1 into 4.
    EXPECT_EQ(-1, TMakePairOk::otherSeat(-1));
}

TEST_F(MatchRecords, PerSeatLookupsOfASpectatorOrAShortListReadAsNone) {
    PairResult p;
    p.playerSex = {1};  // shorter than playerId
    p.playerIsAI = {};  // empty
    p.playerAnswerTime = {15, 12};
    pair(p);
    const TMakePairOk& r = tMakePairOk();
    // Each row gives a seat and what the three lists must yield for it. Seat 2 reads index 1:
    // playerSex has one entry and gives none, playerAnswerTime gives 12. Seat 3 is past the end of
    // every list, and 0 and -1 lie before the first seat.
    struct Case {
        int seat;
        std::optional<int> sex, answerTime;
        std::optional<bool> isAI;
    } cases[] = {
        {1, 1, 15, std::nullopt},
        {2, std::nullopt, 12, std::nullopt},
        {-1, std::nullopt, std::nullopt, std::nullopt},  // a spectator's seat
        {0, std::nullopt, std::nullopt, std::nullopt},
        {3, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The expectations are the same lines for each row, so the trace adds the seat that failed
        // to the message.
        SCOPED_TRACE(c.seat);
        EXPECT_EQ(c.sex, seatEntry(r.playerSex, c.seat));
        EXPECT_EQ(c.answerTime, seatEntry(r.playerAnswerTime, c.seat));
        EXPECT_EQ(c.isAI, seatEntry(r.playerIsAI, c.seat));
    }
    // A new record is needed here, because the pairing has already given the shared one a list, if
    // only a short one.
    TMakePairOk fresh;
    EXPECT_FALSE(seatEntry(fresh.playerSex, 1)) << "absent list";
}

TEST(QuesData, QuestionIdMinusOneKeepsTheQuestionAndOverwritesTheTurn) {
    TQuesData t;
    // The arguments run: text, answers, right percentage, right index, answerer, question id,
    // round, money, robot's choice, robot's card, progress, robot's skills. Progress comes before
    // skills and both are integer lists, so swapping them would still compile.
    setQuesData(t, "旧题", std::vector<std::string>{"a", "b", "c", "d"}, 50, 3, kMe, 10, 1, 100, 2, 0, std::nullopt,
                std::vector<int>{1});
    // Nearly every argument differs from the first call, so each field shows whether it was kept
    // or overwritten. CardReply sends the same id of -1 by default.
    setQuesData(t, "", std::vector<std::string>{}, 7, 0, kRival, -1, 4, 160, 0, 33, std::vector<int>{2, 1},
                std::vector<int>{6, 5});
    // The id itself is overwritten although the question stays, so after such a fill iQuestionId
    // no longer identifies the text beside it (here it was 10).
    EXPECT_EQ(-1, t.iQuestionId);
    EXPECT_EQ("旧题", t.sQuestion);
    EXPECT_EQ(Texts(std::vector<std::string>{"a", "b", "c", "d"}), t.vsAnswers);
    EXPECT_EQ(50, t.iRightPercentage);
    EXPECT_EQ(3, t.iRightIndex);
    EXPECT_EQ(kMe, t.iCurAnswerPlayerId) << "the answerer stays";
    EXPECT_EQ(4, t.iRound);
    EXPECT_EQ(160, t.iMoney);
    EXPECT_EQ(0, t.iNPCSelectIndex);
    EXPECT_EQ(33, t.iNpcUseCardId);
    EXPECT_EQ(Ints(std::vector<int>{6, 5}), t.tNpcUseSkillId);
    EXPECT_EQ(Ints(std::vector<int>{2, 1}), t.tGameData);
}

TEST(QuesData, NoRobotSkillsIsAbsentAndNoGameDataKeepsTheProgress) {
    TQuesData t;
    // Skills are absent in a new record, so without this list the check below would pass even if
    // the fill ignored them.
    t.tNpcUseSkillId = std::vector<int>{4};
    // The two absent lists at the end act in opposite ways: absent progress leaves {0, 0}
    // standing, absent skills erase {4}.
    setQuesData(t, "题", std::vector<std::string>{"a"}, 0, 0, kMe, 0, 1, 0, 0, 0, std::nullopt, std::nullopt);
    EXPECT_FALSE(t.tNpcUseSkillId) << "absent, not an empty list";
    EXPECT_EQ(Ints(std::vector<int>{0, 0}), t.tGameData);
    EXPECT_EQ(0, t.iQuestionId) << "0 is a question";
    EXPECT_EQ("题", t.sQuestion);
}

TEST(QuesData, CopyTakesWhatTheSourceHoldsAndAnEmptiedSourceChangesNothing) {
    TQuesData target;
    setQuesData(target, "当前题", std::vector<std::string>{"a", "b"}, 40, 1, kMe, 8, 3, 90, 1, 0,
                std::vector<int>{2, 0}, std::vector<int>{7});
    // True differs from the default, so a copy that wrongly brought a default flag along would
    // show.
    target.bIsGameOver = true;
    const TQuesData before = target;

    TQuesData emptied;
    // A new record already holds false and {0, 0}, which the copy would take as content and write
    // over true and {2, 0}. Only clear() makes the source truly empty.
    emptied.clear();
    updateQuesData(target, emptied);
    EXPECT_EQ(before.sQuestion, target.sQuestion);
    EXPECT_EQ(before.iQuestionId, target.iQuestionId);
    EXPECT_EQ(before.tNpcUseSkillId, target.tNpcUseSkillId);
    EXPECT_EQ(before.tGameData, target.tGameData);
    EXPECT_EQ(before.bIsGameOver, target.bIsGameOver);

    TQuesData next;
    // Cleared for the same reason. The fill then gets no progress and leaves that field absent, so
    // the target keeps its {2, 0}.
    next.clear();
    setQuesData(next, "下一题", std::vector<std::string>{"x"}, 70, 0, kRival, 9, 4, 120, 0, 0, std::nullopt,
                std::nullopt);
    updateQuesData(target, next);
    EXPECT_EQ("下一题", target.sQuestion);
    EXPECT_EQ(kRival, target.iCurAnswerPlayerId);
    EXPECT_EQ(9, target.iQuestionId);
    // Here updateQuesData differs from setQuesData: an absent skill list keeps the target's {7},
    // whereas the fill would have erased it.
    EXPECT_EQ(Ints(std::vector<int>{7}), target.tNpcUseSkillId) << "absent in the source: kept";
    EXPECT_EQ(Ints(std::vector<int>{2, 0}), target.tGameData);
    EXPECT_EQ(std::optional<bool>(true), target.bIsGameOver);
}

TEST_F(MatchRecords, StatisticsFillTheRecordAndTheDetailTable) {
    GameOverStat s;
    // A third player shows that the row count follows the lists and is not fixed at two fighters.
    s.playerId = {kMe, kRival, 4004};
    s.playerName = {"甲", "乙", "丙"};
    // Gives each of the fourteen lists a value for the third player, the first value plus one: {1,
    // 0} becomes {1, 0, 2} and {120, 30} becomes {120, 30, 121}.
    for (auto& n : s.numbers) n.push_back(n.front() + 1);
    s.numbers[13] = {60, 15};  // exp in total: a list shorter than the others
    fillGameOverStat(s.record());

    const TGameOverState& st = tGameOverState();
    EXPECT_EQ(Ints(s.playerId), st.playerId);
    EXPECT_EQ(Texts(s.playerName), st.playerName);
    EXPECT_EQ(Ints(s.numbers[0]), st.winCount);
    EXPECT_EQ(Ints(s.numbers[7]), st.goldBonus);
    EXPECT_EQ(Ints(s.numbers[12]), st.expActivityBonus);

    const TGameOverStateDetail& d = tGameOverStateDetail();
    // One column for the row number, one for the names and fourteen for the numbers make 16; the
    // player ids get none. List k of numbers lands in column k + 3, so 0 is in column 3, 7 in
    // column 10 and 13 in column 16. The assert ends the test before cells of a wrongly sized
    // table are read.
    ASSERT_EQ(16u, d.columns.size());
    EXPECT_EQ(3, d.rowCount());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(row, d.number(1, row));
    EXPECT_EQ("丙", d.text(2, 3));
    EXPECT_EQ(s.numbers[0][2], d.number(3, 3));
    EXPECT_EQ(s.numbers[7][0], d.number(10, 1));
    EXPECT_EQ(60, d.number(16, 1));
    // The last column has two entries but the table still counts three rows, so the missing cell
    // has to read as none.
    EXPECT_FALSE(d.number(16, 3)) << "a short column reads as none";
    EXPECT_FALSE(d.number(2, 1)) << "the names are texts";
    // Columns and rows both count from 1, so column 17 is just past the end and row 0 just before
    // the start.
    EXPECT_FALSE(d.number(17, 1));
    EXPECT_FALSE(d.number(1, 0));
}
