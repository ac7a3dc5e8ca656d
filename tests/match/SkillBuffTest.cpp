// The states of battle skills: renewal, the holy shield's blocks, dispels, the
// events and the kinds they count, the timed countdowns, the icon columns and
// the effects by turn; pending skills turned into states.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/TGlobal.h"
#include "match/TMatchActions.h"
#include "match/TSkillBuff.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillDataManage.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "tests/match/MechanicsTestSupport.h"

using mechtest::MechanicsFixture;

namespace {
// kMe fills the first seat and kRival the second, so their icon columns are column(1) and
// column(2).
constexpr int kMe = 1001, kRival = 2002;

// Tests go through these helpers: add puts a state into the shared control, step moves its time,
// attack plays the blocking side of a cast, and states and column read back what is left.
class SkillBuffTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        TMessage::ROOM_MakePairOk pair;
        pair.playerId = {kMe, kRival};
        pair.playerIsAI = {false, false};
        restoreMakePairData(pair);
        TGlobal::getInstance().m_tPlayer.playerId = kMe;
        // Gives the control its two icon columns under the test root. Without columns a state
        // still gets an icon, but that icon has no parent.
        control().initBuffIconContainer(root.get());
        soundOn();
    }
    TSkillBuffControl& control() { return TSkillBuffControl::getInstance(); }
    // Returns the state that was created, which is not always the one the control keeps. When the
    // target already has a live state of that kind, the older one is renewed and the returned one
    // stays inactive, so read the countdown from the first.
    std::shared_ptr<TSkillBuff> add(int kind, int target, int value, std::optional<std::vector<int>> cover = {}) {
        auto b = TSkillBuff::create(kind, target, value, std::move(cover), "skill/icon.png", "skill/name.png");
        control().addBuff(b);
        return b;
    }
    // The per-frame driver's step for the states.
    void step(double seconds) {
        // No other helper here calls updateTimer, so timed counters stand still between two ops of
        // a case unless a Wait lies between them.
        run(seconds, [this] { control().updateTimer(); });
    }
    // A cast on the waiting player: blocked by a shield (which counts it), or not.
    bool attack(int kind, int target) {
        // beDefend tells whether a shield stops the cast, and the block is then counted by a
        // separate EVENT_BE_ATTACK, which takes 1 off the shield. A cast that gets through returns
        // false and adds no state here, so a seal that is not blocked still leaves the target's
        // list empty.
        TSkillData s;
        s.skillId = kind;
        s.targetPlayerId = target;
        if (!control().beDefend(s)) return false;
        control().updateCounter(target, EVENT_BE_ATTACK, 1);
        return true;
    }
    // "kind:counter" of the player's live states in list order (counters as whole numbers).
    std::string states(int player) {
        // The cast cuts the fraction off, so a seal with 2.5 s left reads "5:2". A player with no
        // list and one with an empty list both give an empty string.
        std::ostringstream out;
        if (auto* list = control().buffsOf(player))
            for (const auto& b : *list) out << (out.tellp() > 0 ? " " : "") << b->skillId << ":" << (int)b->counter;
        return out.str();
    }
    // Seats count from 1. A dying state's icon is still a child while it shrinks, so step a little
    // further before expecting a lower count.
    int column(int seat) { return (int)find("buffIcons" + std::to_string(seat))->getChildrenCount(); }
};

// One step of a case.
struct Op {
    enum Kind { Add, Event, Dispel, Attack, Wait } kind;
    int a = 0, b = 0, c = 0;  // Add: kind, target, value; Event: player, event; Dispel: player; Attack: kind, target
    double seconds = 0;
};
struct BuffCase {
    const char* name;
    std::vector<Op> ops;
    // Written as states() prints them, with the kind's number before the colon: 2 mania, 3
    // succession, 4 coma, 5 seal, 6 silence, 7 shield, 9 irritability.
    std::string me, rival;  // states after the ops
    // A newly taken state plays one sound, on either player, and a renewal plays none: two seals
    // on kMe give 1.
    int buffSounds;         // buff sounds played
    int blocked = 0;        // attacks a shield blocked
};
Op add(int kind, int target, int value) { return {Op::Add, kind, target, value}; }
Op event(int player, int ev) { return {Op::Event, player, ev}; }
Op dispel(int player) { return {Op::Dispel, player}; }
Op attackOn(int kind, int target) { return {Op::Attack, kind, target}; }
// The three zeros fill a, b and c so that s lands in seconds.
Op wait(double s) { return {Op::Wait, 0, 0, 0, s}; }

class SkillBuffTableTest : public SkillBuffTest, public ::testing::WithParamInterface<BuffCase> {};
// Some numbers traced. The renewed seal has 6 s left after 4 s, goes back to 10, and 7.5 s later
// holds 2.5, printed as 2. Irritability of 305 means a discount of 3 and 5 casts, so one cast by
// the holder leaves 4. Mania's 30 is not its counter, which starts at 1 and so ends at the first
// next question, while succession of 2 drops to 1. Player 0 holds no states, so an event for 0
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillBuffTableTest,
    ::testing::Values(
        BuffCase{"SealEndsWithItsCountdown", {add(QUES_SKILL_FENGYIN, kMe, 10), wait(10.1)}, "", "", 1},
        BuffCase{"SecondSealRenewsTheFirst",
                 {add(QUES_SKILL_FENGYIN, kMe, 10), wait(4), add(QUES_SKILL_FENGYIN, kMe, 10), wait(7.5)},
                 "5:2",
                 "",
                 1},
        BuffCase{"OtherKindsStandSideBySide",
                 {add(QUES_SKILL_FENGYIN, kMe, 10), add(QUES_SKILL_CHENMO, kMe, 20), add(QUES_SKILL_LIANDA, kRival, 2)},
                 "5:10 6:20",
                 "3:2",
                 3},
        BuffCase{"ShieldOfTwoBlocksTwoAttacks",
                 {add(QUES_SKILL_SHENGDUN, kRival, 2), attackOn(QUES_SKILL_SHIMING, kRival),
                  attackOn(QUES_SKILL_HUNMI, kRival), attackOn(QUES_SKILL_FENGYIN, kRival)},
                 "",
                 "",
                 1,
                 2},
        BuffCase{"ShieldLetsSelfCastKindsThrough",
                 {add(QUES_SKILL_SHENGDUN, kRival, 2), attackOn(QUES_SKILL_QUSAN, kRival),
                  attackOn(QUES_SKILL_SHENGDUN, kRival), attackOn(QUES_SKILL_PINGJING, kRival)},
                 "",
                 "7:2",
                 1,
                 0},
        BuffCase{
            "ShieldRenewalKeepsOneShield",
            {add(QUES_SKILL_SHENGDUN, kMe, 1), add(QUES_SKILL_SHENGDUN, kMe, 3), attackOn(QUES_SKILL_SHIMING, kMe)},
            "7:2",
            "",
            1,
            1},
        BuffCase{"DispelEndsBlindAndSealNotMania",
                 {add(QUES_SKILL_KUANGZAO, kMe, 30), add(QUES_SKILL_SHIMING, kMe, 5), add(QUES_SKILL_FENGYIN, kMe, 8),
                  add(QUES_SKILL_SHENGDUN, kMe, 1), dispel(kMe), dispel(kMe)},
                 "2:1 7:1",
                 "",
                 4},
        BuffCase{"DispelTouchesOnlyItsPlayer",
                 {add(QUES_SKILL_HUNMI, kMe, 5), add(QUES_SKILL_HUNMI, kRival, 5), dispel(kRival)},
                 "4:5",
                 "",
                 2},
        BuffCase{"NextQuestionEndsManiaAndCountsSuccession",
                 {add(QUES_SKILL_KUANGZAO, kMe, 30), add(QUES_SKILL_LIANDA, kMe, 2), event(kMe, EVENT_NEXT_QUESTION)},
                 "3:1",
                 "",
                 2},
        BuffCase{"NextPlayerCountsNothing",
                 {add(QUES_SKILL_KUANGZAO, kMe, 30), add(QUES_SKILL_SHENGDUN, kMe, 1), event(kMe, EVENT_NEXT_PLAYER),
                  event(0, EVENT_NEXT_QUESTION)},
                 "2:1 7:1",
                 "",
                 2},
        BuffCase{"IrritabilityCountsTheHoldersCasts",
                 {add(QUES_SKILL_PINGJING, kMe, 305), event(kMe, EVENT_USE_SKILL), event(kRival, EVENT_USE_SKILL),
                  event(kMe, EVENT_BE_ATTACK)},
                 "9:4",
                 "",
                 1},
        BuffCase{"EventsCountOnlyTheirKinds",
                 {add(QUES_SKILL_LIANDA, kMe, 1), add(QUES_SKILL_SHENGDUN, kMe, 1), add(QUES_SKILL_PINGJING, kMe, 101),
                  event(kMe, EVENT_BE_ATTACK)},
                 "3:1 9:1",
                 "",
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The ops run strictly in order against one control, and the states are read once at the end, so a
// case shows the sum of its ops and not the steps between.
TEST_P(SkillBuffTableTest, LeavesTheStates) {
    int blocked = 0;
    for (const auto& op : GetParam().ops) {
        switch (op.kind) {
            case Op::Add: add(op.a, op.b, op.c); break;
            case Op::Event: control().updateCounter(op.a, op.b, 1); break;
            case Op::Dispel: control().dispelDebuff(op.a); break;
            // attack returns a bool, so each blocked cast adds 1 and each one let through adds 0.
            case Op::Attack: blocked += attack(op.a, op.b); break;
            case Op::Wait: step(op.seconds); break;
        }
    }
    EXPECT_EQ(GetParam().me, states(kMe));
    EXPECT_EQ(GetParam().rival, states(kRival));
    // This counts all playEffect calls of the case, so an extra sound from a block, a dispel or an
    // ending state would fail it too.
    EXPECT_EQ(GetParam().buffSounds, audioCalls("playEffect"));
    EXPECT_EQ(GetParam().blocked, blocked);
}
}  // namespace

TEST_F(SkillBuffTest, ASealShowsItsSecondsAndEnds) {
    auto seal = add(QUES_SKILL_FENGYIN, kMe, 10);
    XoUIElement* label = seal->icon()->getChildElement("timer");
    EXPECT_EQ("10", getMatchLabelText(label));
    // One frame takes 1/60 s off, leaving about 9.983. The label drops the fraction, so it changes
    // from 10 to 9 at once.
    step(ClientHarness::kFrame);
    EXPECT_EQ("9", getMatchLabelText(label));
    EXPECT_NEAR(10 - 1.0 / 60, seal->counter, 1e-3);
    XoUIElement* box = label->getParent();
    EXPECT_GT(box->getNumberOfRunningActions(), 0u) << "a pulse at the change of the shown second";
    step(1);
    EXPECT_EQ("8", getMatchLabelText(label));
    ASSERT_TRUE(control().isBuffActive(kMe, QUES_SKILL_FENGYIN));
    // With the first frame and the one second before, this makes about 10.017 s, just past the end
    // of the countdown.
    step(9);
    EXPECT_FALSE(control().isBuffActive(kMe, QUES_SKILL_FENGYIN));
    // The test's own pointer keeps the state alive after the control stops reporting it, so its
    // flag can still be read.
    EXPECT_TRUE(seal->isDead);
    step(0.2);
    EXPECT_EQ(0, column(1)) << "the icon shrinks away";
}

TEST_F(SkillBuffTest, RenewalShowsNoSecondIconOrEffect) {
    auto first = add(QUES_SKILL_SHIMING, kRival, 5, std::vector<int>{0, 2});
    auto second = add(QUES_SKILL_SHIMING, kRival, 8, std::vector<int>{1});
    // The newcomer only hands over its value: the first state keeps the icon and the countdown,
    // and the second ends up without effects although it was created with a cover.
    EXPECT_FALSE(second->isActive);
    EXPECT_EQ(1, column(2));
    EXPECT_EQ(0u, second->effectCount());
    step(0.5);
    // 8 - 0.5 leaves 7.5, read as 7. Without the renewal the first state would stand at 4.
    EXPECT_EQ(7, (int)first->counter) << "the countdown restarts from the new value";
}

TEST_F(SkillBuffTest, TheShieldsLastBlockPlaysItsSecondPartAndGoesLater) {
    auto shield = add(QUES_SKILL_SHENGDUN, kRival, 2);
    XoArmature* effect = shield->effect(1);
    ASSERT_TRUE(effect);
    // Holds a share of the armature, so that asking for its parent stays valid after it has been
    // taken off the scene.
    XoUIElementPtr keep = effect->getSharedPtr();
    attack(QUES_SKILL_SHIMING, kRival);
    EXPECT_TRUE(control().isBuffActive(kRival, QUES_SKILL_SHENGDUN));
    EXPECT_EQ("1", getMatchLabelText(shield->icon()->getChildElement("timer")));
    // The second block brings the counter to 0. The state is dead at once, while its effect plays
    // on with animation 1.
    attack(QUES_SKILL_SHIMING, kRival);
    EXPECT_TRUE(shield->isDead);
    EXPECT_EQ(1, effect->getCurrentAnimationId());
    step(0.7);
    EXPECT_TRUE(effect->getParent()) << "still there 0.7 s later";
    step(0.15);
    EXPECT_FALSE(effect->getParent()) << "gone 0.78 s after the block";
}

TEST_F(SkillBuffTest, ADeadShieldStillOnShowBlocksNothing) {
    auto shield = add(QUES_SKILL_SHENGDUN, kRival, 1);
    EXPECT_TRUE(attack(QUES_SKILL_SHIMING, kRival));
    ASSERT_TRUE(shield->isDead);
    // 0.3 s lies within the 0.78 s the effect outlives the shield, so this checks that blocking
    // follows the dead flag and not what is still on screen.
    step(0.3);
    EXPECT_FALSE(attack(QUES_SKILL_HUNMI, kRival)) << "a dead shield lets the next attack through";
}

TEST_F(SkillBuffTest, ADispelShowsResistanceOnce) {
    auto mania = add(QUES_SKILL_KUANGZAO, kMe, 30);
    XoUIElement* mark = mania->icon()->getChildElement("cantDispel");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isVisible());
    control().dispelDebuff(kMe);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(3, mark->getScale());
    // Long enough for the shrink from scale 3, the 2 s stay and the 1 s fade together.
    step(3.5);
    EXPECT_EQ(0, mark->getOpacity()) << "shrinks, stays 2 s and fades out over 1 s";
    // A replayed animation would bring the opacity back up, so the 0 that follows shows that the
    // mark is played once per state.
    control().dispelDebuff(kMe);
    EXPECT_EQ(0, mark->getOpacity()) << "passed over without the animation";
    EXPECT_TRUE(control().isBuffActive(kMe, QUES_SKILL_KUANGZAO));
}

TEST_F(SkillBuffTest, IconsStackInTheColumnAndCloseUp) {
    auto a = add(QUES_SKILL_FENGYIN, kMe, 30);
    auto b = add(QUES_SKILL_CHENMO, kMe, 5);
    auto c = add(QUES_SKILL_LIANDA, kMe, 3);
    step(0.5);
    double h = a->icon()->getContentSize().height;
    ASSERT_GT(h, 0);
    // The stack is centred on 0 with one icon height between neighbours: three icons stand at -h,
    // 0 and h, and two at -h/2 and h/2.
    EXPECT_NEAR(-h, a->icon()->getPosition().y, 0.5) << "the first state taken is the lowest";
    EXPECT_NEAR(0, b->icon()->getPosition().y, 0.5);
    EXPECT_NEAR(h, c->icon()->getPosition().y, 0.5);
    EXPECT_NEAR(32, a->icon()->getPosition().x, 0.5) << "at half the column's width";
    // 5.6 s in all, past the silence's 5. The seal has 24.4 s left, read as 24, and succession
    // keeps its 3 because it does not count by time.
    step(5.1);  // the silence ends
    EXPECT_EQ("5:24 3:3", states(kMe));
    // Leaves the two remaining icons time to slide together before their places are read.
    step(0.6);
    EXPECT_NEAR(-h / 2, a->icon()->getPosition().y, 0.5);
    EXPECT_NEAR(h / 2, c->icon()->getPosition().y, 0.5);
}

TEST_F(SkillBuffTest, EffectsShowOnTheOwnTurnAndHideButTheShield) {
    auto coma = add(QUES_SKILL_HUNMI, kMe, 9);
    auto shield = add(QUES_SKILL_SHENGDUN, kMe, 1);
    // Makes kRival the answerer, so showing kMe's effects must leave the coma hidden.
    setQuesData(tQuesData(), "题目", std::nullopt, 0, 0, kRival, 5, 1, 0, 0, 0, std::nullopt, std::nullopt);
    control().showBuffEffect(kMe);
    EXPECT_FALSE(coma->effect(1)->isVisible()) << "not the answerer";
    setQuesData(tQuesData(), "题目", std::nullopt, 0, 0, kMe, 6, 1, 0, 0, 0, std::nullopt, std::nullopt);
    control().showBuffEffect(kMe);
    EXPECT_TRUE(coma->effect(1)->isVisible());
    EXPECT_TRUE(shield->effect(1)->isVisible());
    step(0.9);
    EXPECT_EQ(1, coma->effect(1)->getCurrentAnimationId()) << "its second part after 0.8 s";
    control().hideBuffEffect(kMe);
    EXPECT_FALSE(coma->effect(1)->isVisible());
    EXPECT_TRUE(shield->effect(1)->isVisible()) << "the shield's effect stays";
}

TEST_F(SkillBuffTest, ABlindCoversOnlyItsAnswers) {
    setQuesData(tQuesData(), "题目", std::nullopt, 0, 0, kMe, 6, 1, 0, 0, 0, std::nullopt, std::nullopt);
    // The cover holds answer indexes from 0, while effect() counts from 1: 0 and 2 are effects 1
    // and 3. The other answers get an effect as well, but it stays hidden when the blind is shown.
    auto blind = add(QUES_SKILL_SHIMING, kMe, 5, std::vector<int>{0, 2});
    EXPECT_EQ(4u, blind->effectCount()) << "one on each answer";
    blind->showEffect();
    EXPECT_TRUE(blind->effect(1)->isVisible());
    EXPECT_FALSE(blind->effect(2)->isVisible());
    EXPECT_TRUE(blind->effect(3)->isVisible());
    EXPECT_EQ(find("answer3"), blind->effect(3)->getParent());
}

TEST_F(SkillBuffTest, TheDiscountComesFromIrritability) {
    EXPECT_EQ(0, control().getUseSkillRageDiscount(kMe));
    int refreshed = 0;
    // The callback must be set before the state is added, since taking irritability is what fires
    // it, once.
    control().setSkillItemsChangedCallback([&] { ++refreshed; });
    add(QUES_SKILL_PINGJING, kMe, 305);
    // The hundreds of 305 give the discount of 3, and the rest is the number of casts it lasts.
    EXPECT_EQ(3, control().getUseSkillRageDiscount(kMe));
    EXPECT_EQ(1, refreshed);
}

TEST_F(SkillBuffTest, AbsentAndDeadStatesAreIgnored) {
    control().addBuff(nullptr);
    auto dead = TSkillBuff::create(QUES_SKILL_FENGYIN, kMe, 5, std::nullopt, "", "");
    // Killed before it is handed over, so the control has to look at the flag on arrival and not
    // only while counting down.
    dead->dead();
    control().addBuff(dead);
    EXPECT_EQ("", states(kMe));
    EXPECT_FALSE(control().beDefend(std::nullopt));
}

TEST_F(SkillBuffTest, PendingSkillsBecomeStatesInOrder) {
    auto& pending = TSkillDataManage::getInstance();
    TSkillData mania;
    mania.skillId = QUES_SKILL_KUANGZAO;
    mania.targetPlayerId = kRival;
    mania.data = 40;
    TSkillData seal{QUES_SKILL_FENGYIN, kMe, kRival, 6, std::nullopt, "", ""};
    TSkillData seal2{QUES_SKILL_FENGYIN, kMe, kRival, 9, std::nullopt, "", ""};
    pending.add(mania);
    // An absent skill is dropped on arrival, which is why three entries are pending after four
    // calls.
    pending.add(std::nullopt);
    pending.add(seal);
    pending.add(seal2);
    EXPECT_EQ(3u, pending.tSkillDataReceived.size());
    EXPECT_EQ("", states(kRival)) << "pending until the target's turn";
    // Turns the entries into states in the order they came in and empties the list, so a second
    // call would find nothing to convert.
    pending.convertToBuff();
    EXPECT_TRUE(pending.tSkillDataReceived.empty());
    EXPECT_EQ("2:1 5:9", states(kRival)) << "the second seal renews the first";
    // Mania's counter is 1 whatever its value, so the 40 from the skill has to be read from data.
    EXPECT_EQ(40, control().isBuffActive(kRival, QUES_SKILL_KUANGZAO)->data);
}

TEST_F(SkillBuffTest, ClearForgetsEverything) {
    add(QUES_SKILL_FENGYIN, kMe, 5);
    control().clear();
    EXPECT_FALSE(control().isBuffActive(kMe, QUES_SKILL_FENGYIN));
    // Longer than the seal's 5 s, so a state that clear had left behind would reach its end here.
    step(6);  // nothing left to count down
    // The control still takes states after clear. The icon is made as usual but has no column to
    // hang in.
    auto late = add(QUES_SKILL_SHIMING, kMe, 5);
    EXPECT_FALSE(late->icon()->getParent()) << "no columns after clear";
}

TEST_F(SkillBuffTest, SilenceCoversTheEquippedSkillsOnly) {
    auto before = add(QUES_SKILL_CHENMO, kMe, 5);
    EXPECT_EQ(0u, before->effectCount()) << "no skill list yet";
    tSkillListInBattle().viSkillId = {11, 18};
    // Made directly and never handed to the control: the effects are there as soon as create
    // returns, one for each of the two listed skills, and effect(2) sits on skill_2.
    auto after = TSkillBuff::create(QUES_SKILL_CHENMO, kRival, 5, std::nullopt, "", "");
    EXPECT_EQ(2u, after->effectCount());
    EXPECT_EQ(find("skill_2"), after->effect(2)->getParent());
}
