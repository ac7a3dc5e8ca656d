// The robot driver on the manual clock with the one random source: the queue
// of a robot's turn squeezed into the time left, the steps and their delays as
// actions of the match screen's root, skipped steps under silence and seal,
// the stall without a skill report, the end flag, and leaving the screen.
#include <gtest/gtest.h>

#include <deque>

#include "match/TAICtrl.h"
#include "match/TSkillBuff.h"
#include "match/TSkillBuffControl.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoRandom.h"
#include "tests/match/MechanicsTestSupport.h"

using mechtest::MechanicsFixture;

namespace {
constexpr int kMe = 1001, kRobot = 3003, kBattle = 9001, kQuestion = 77;

class AICtrlTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        TMessage::ROOM_MakePairOk pair;
        pair.battleId = kBattle;
        pair.playerId = {kMe, kRobot};
        pair.playerIsAI = {false, true};
        restoreMakePairData(pair);
        TSkillBuffControl::getInstance().initBuffIconContainer(root.get());
        // The hooks capture this fixture, while TAICtrl is a single shared object, so SetUp has to
        // replace the hooks of the test before. They only write down what the robot does.
        TAIMatch match;
        match.isGameOver = [this] { return gameOver; };
        match.useSkill = [this](int battle, int kind, int caster, int target) {
            calls.push_back("skill " + std::to_string(battle) + " " + std::to_string(kind) + " " +
                            std::to_string(caster) + ">" + std::to_string(target));
        };
        match.useCard = [this](int battle, int user, int question, int card) {
            calls.push_back("card " + std::to_string(battle) + " " + std::to_string(user) + " " +
                            std::to_string(question) + " " + std::to_string(card));
        };
        match.selectItem = [this] { calls.push_back("pick"); };
        ai().setMatch(match);
    }
    TAICtrl& ai() { return TAICtrl::getInstance(); }
    // The robot's question: its pick (from 0), card and skills.
    void robotTurn(int pick, int card, std::vector<int> skills) {
        setQuesData(tQuesData(), "题目", std::vector<std::string>{"a", "b", "c", "d"}, 50, 1, kRobot, kQuestion, 3, 0,
                    pick, card, std::nullopt, skills);
    }
    // The draws the random source gives, in order.
    void draws(std::deque<int> values) {
        // The lambda owns its copy of the values and uses them up across calls. It ignores the
        // range asked for, so a test must list draws that fit; once the list is empty it returns
        // the lower bound.
        XoRandom::getInstance().setSource([values](int lo, int hi) mutable {
            int v = values.empty() ? lo : values.front();
            if (!values.empty()) values.pop_front();
            return v;
        });
    }
    std::vector<double> delays() {
        std::vector<double> out;
        for (const auto& a : ai().tActionSequence) out.push_back(a.iDelayTime);
        return out;
    }
    std::vector<int> kinds() {
        std::vector<int> out;
        for (const auto& a : ai().tActionSequence) out.push_back(a.iActionType);
        return out;
    }
    void holds(int kind, int value) {
        TSkillBuffControl::getInstance().addBuff(TSkillBuff::create(kind, kRobot, value, std::nullopt, "", ""));
    }
    void wait(double s) { h.advance(s); }

    bool gameOver = false;
    std::vector<std::string> calls;
};
}  // namespace

// (time left, skills, card, draws) -> delays
struct SqueezeCase {
    const char* name;
    double remain;  // hundredths
    std::vector<int> skills;
    int card;
    std::deque<int> draws;  // skills and card in whole seconds, the answer in hundredths
    std::vector<double> delays;
};
class AISqueezeTest : public AICtrlTest, public ::testing::WithParamInterface<SqueezeCase> {};
// The limit is the whole seconds left minus 2. Draws that add up to less stay as they are;
// otherwise the steps share the limit equally. With 1099 hundredths the limit is 10 - 2 = 8, and 2
// + 5.99 = 7.99 stays. With 1099.9 it is still 8, and 2 + 6 = 8 reaches it, so two steps get 4
// each. With 150 it is 1 - 2 = -1, which the single step takes as its delay.
INSTANTIATE_TEST_SUITE_P(
    Turns, AISqueezeTest,
    ::testing::Values(SqueezeCase{"TenSecondsSqueezeFourSteps",
                                  1000,
                                  {QUES_SKILL_SHIMING, QUES_SKILL_HUNMI},
                                  55,
                                  {2, 1, 2, 400},
                                  {2, 2, 2, 2}},
                      SqueezeCase{"TwentySecondsKeepTheDraw", 2000, {}, 0, {400}, {4}},
                      SqueezeCase{"TheSumJustUnderTheLimitStays", 1099, {QUES_SKILL_SHIMING}, 0, {2, 599}, {2, 5.99}},
                      SqueezeCase{"TheWholeSecondsLeftCount", 1099.9, {QUES_SKILL_SHIMING}, 0, {2, 600}, {4, 4}},
                      SqueezeCase{"TwoSecondsLeaveNoDelay", 200, {QUES_SKILL_SHIMING}, 9, {1, 1, 250}, {0, 0, 0}},
                      SqueezeCase{"LessThanTwoGoesBelowNothing", 150, {}, 0, {300}, {-1}}),
    [](const auto& info) { return std::string(info.param.name); });
TEST_P(AISqueezeTest, FitsTheTurn) {
    const auto& c = GetParam();
    robotTurn(2, c.card, c.skills);
    draws(c.draws);
    ai().createAISequence(&tQuesData(), c.remain);
    EXPECT_EQ(c.delays, delays());
}

TEST_F(AICtrlTest, WithTheSeededSourceATightTurnIsAlwaysSqueezed) {
    robotTurn(0, 12, {QUES_SKILL_SHIMING, QUES_SKILL_FENGYIN});
    for (uint64_t seed : {1u, 7u, 42u, 2026u}) {
        XoRandom::getInstance().seed(seed);
        ai().createAISequence(&tQuesData(), 700);  // 7 s: any draws add up to 5.5 s or more
        // 7 - 2 = 5 seconds shared by two skills, the card and the pick give 1.25 each. The result
        // does not depend on the seed, since even the smallest draws pass the limit of 5.
        EXPECT_EQ((std::vector<double>{1.25, 1.25, 1.25, 1.25}), delays()) << "seed " << seed;
    }
    XoRandom::getInstance().seed(42);
    robotTurn(0, 0, {});
    ai().createAISequence(&tQuesData(), 6000);
    ASSERT_EQ(1u, delays().size());
    EXPECT_GE(delays()[0], 2.5);
    EXPECT_LE(delays()[0], 5);
}

TEST_F(AICtrlTest, BuildsSkillsThenTheCardThenThePick) {
    // Three skills, a card and a pick could make five steps. The first build has four because
    // QUES_SKILL_QUSAN is left out; it comes in once holds() gives the robot a state to remove.
    robotTurn(3, 55, {QUES_SKILL_CHENMO, QUES_SKILL_QUSAN, QUES_SKILL_SHENGDUN});
    ai().createAISequence(&tQuesData(), 3000);
    EXPECT_EQ((std::vector<int>{AI_TYPE_USE_SKILL, AI_TYPE_USE_SKILL, AI_TYPE_USE_TOOL, AI_TYPE_ANSWER}), kinds())
        << "no disperse while the robot holds no attack state";
    EXPECT_EQ(4, ai().tActionSequence.back().iActionData) << "the pick counted from 1";
    holds(QUES_SKILL_KUANGZAO, 30);
    ai().createAISequence(&tQuesData(), 3000);
    EXPECT_EQ(5u, kinds().size()) << "a mania is something to disperse";
    for (int card : {0, -1}) {
        robotTurn(3, card, {});
        ai().createAISequence(&tQuesData(), 3000);
        EXPECT_EQ((std::vector<int>{AI_TYPE_ANSWER}), kinds()) << "card " << card;
    }
    // The size of 1 is the answer step left by the loop's last build: a null record leaves the
    // queue as it was.
    ai().createAISequence(nullptr, 3000);
    EXPECT_EQ(1u, kinds().size()) << "no record: nothing";
}

TEST_F(AICtrlTest, PlaysTheTurnStepByStepAndStallsWithoutASkillReport) {
    robotTurn(1, 55, {QUES_SKILL_SHIMING, QUES_SKILL_SHENGDUN});
    // 2 + 1 + 1 + 3 = 7 seconds stay below the limit of 20 - 2 = 18, so the draws stand as the
    // delays. The waits below stop just before and just after them.
    draws({2, 1, 1, 300});
    ai().createAISequence(&tQuesData(), 2000);
    ai().doAction();
    wait(1.9);
    EXPECT_TRUE(calls.empty());
    wait(0.2);
    EXPECT_EQ((std::vector<std::string>{"skill 9001 1 3003>1001"}), calls) << "an attack on the other seat";
    wait(10);
    EXPECT_EQ(1u, calls.size()) << "no report, no next step";
    ai().doAction();  // the skill report
    wait(1.1);
    EXPECT_EQ("skill 9001 7 3003>3003", calls.back()) << "a shield on itself";
    ai().doAction();
    wait(1.1);
    EXPECT_EQ("card 9001 3003 77 55", calls.back());
    ai().doAction();  // a bomb card's reply
    wait(3.1);
    EXPECT_EQ("pick", calls.back());
    EXPECT_EQ(4u, calls.size());
    EXPECT_EQ(2, ai().getCurActionData()) << "the pick of answer 2";
    ai().doAction();
    wait(10);
    EXPECT_EQ(4u, calls.size()) << "nothing after the last action";
    // Past the last step there is no current action, and its data reads as 0, the same as after
    // clear().
    EXPECT_EQ(0, ai().getCurActionData());
    ai().clear();
    EXPECT_EQ(0, ai().getCurActionData());
}

TEST_F(AICtrlTest, SilenceAndSealSkipTheirStepsAfterTheDelay) {
    holds(QUES_SKILL_CHENMO, 60);
    holds(QUES_SKILL_FENGYIN, 60);
    robotTurn(0, 55, {QUES_SKILL_SHIMING});
    draws({2, 1, 300});
    ai().createAISequence(&tQuesData(), 2000);
    // One doAction() carries the whole turn here. A skipped step sends nothing that could be
    // reported back, so it has to start the next step itself once its delay is over; otherwise the
    // robot would never reach its pick.
    ai().doAction();
    wait(1.9);
    EXPECT_EQ(1, ai().iActionIndex) << "the silenced cast still waits out its delay";
    wait(0.2);
    EXPECT_EQ(2, ai().iActionIndex) << "then the card starts at once";
    wait(1.1);
    EXPECT_EQ(3, ai().iActionIndex) << "the sealed card is skipped too";
    wait(3.1);
    EXPECT_EQ((std::vector<std::string>{"pick"}), calls);
}

TEST_F(AICtrlTest, TheEndFlagStopsTheCardAndThePickNotTheCast) {
    gameOver = true;
    robotTurn(0, 55, {QUES_SKILL_SHIMING});
    draws({1, 1, 300});
    ai().createAISequence(&tQuesData(), 2000);
    ai().doAction();
    wait(1.1);
    EXPECT_EQ(1u, calls.size()) << "the cast does not look at the end flag";
    // Stands for the skill report and starts the card step. With the end flag set the card is not
    // used, and it takes another doAction() to move on to the pick, which is held back in the same
    // way.
    ai().doAction();
    wait(1.1);
    ai().doAction();
    wait(3.1);
    EXPECT_EQ(1u, calls.size());
    globalAiSelectItem();
    EXPECT_EQ(1u, calls.size());
    gameOver = false;
    // The function is also registered by name. Called that way it reaches the same pick, now that
    // the end flag is down.
    EXPECT_TRUE(XoObjectRegistry::getInstance().callFunction("globalAiSelectItem", XoCall{}));
    EXPECT_EQ("pick", calls.back());
}

TEST_F(AICtrlTest, ATurnOfNoTimeRunsAStepAtTheNextFrame) {
    robotTurn(0, 0, {QUES_SKILL_SHIMING});
    // 150 hundredths are one whole second, so the two steps share 1 - 2 = -1 and get -0.5 each. A
    // delay below zero must not stall the step: it runs on the next frame.
    ai().createAISequence(&tQuesData(), 150);
    ai().doAction();
    h.frame();
    EXPECT_EQ(1u, calls.size());
    ai().doAction();
    h.frame();
    EXPECT_EQ("pick", calls.back());
}

TEST_F(AICtrlTest, LeavingTheScreenDropsTheWaitingStep) {
    robotTurn(0, 0, {});
    draws({300});
    ai().createAISequence(&tQuesData(), 2000);
    ai().doAction();
    wait(1);
    h.showLayout("SkillBuffIconTemplate");  // another screen
    // The scene's pointer is cleared before the root is let go, so it does not point at a released
    // screen. doAction() below then finds no match screen to schedule on.
    TSceneQuestion::getInstance().m_Root = nullptr;
    root.reset();
    // The pick was due after 3 seconds and 1 has passed, so 5 more would bring it if the step had
    // outlived the screen.
    wait(5);
    EXPECT_TRUE(calls.empty());
    ai().doAction();  // no match screen: nothing is scheduled
    wait(5);
    EXPECT_TRUE(calls.empty());
}
