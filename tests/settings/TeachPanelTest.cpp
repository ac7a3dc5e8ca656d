// The tutorial overlay: the gates, the progress text read and sent, each
// way a type completes (and the ways it does not), partner marking, the one
// overlay at a time, the positions taken from the screen's elements, and
// every script run to its end on the manual clock.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "economy/TPayContainer.h"
#include "platform/ui/XoLayoutStore.h"
#include "settings/TUITeachPanel.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
using T = TUITeachPanel;

// A screen with the elements the scripts point at, at known places.
const char* kOwner = R"(<Element Type="XoUIFrame" Name="TeachOwner" RelativeSize="1,1">
  <Element Type="XoUIButton" Name="learnButton" RelativePosition="0.3,0.6" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoUIButton" Name="AllRankingClick" RelativePosition="0.2,0.8" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoUIButton" Name="QuickGame" RelativePosition="0.75,0.25" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoUIButton" Name="LotteryBtn" RelativePosition="0.5,0.4" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/>
</Element>)";

class TeachPanel : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        TGlobal::getInstance().m_tPlayer.playerLevel = 3;
        XoLayoutStore::getInstance().addLayout("TeachOwner", kOwner);
        owner = h.showLayout("TeachOwner").get();
        h.frame();
    }
    T& teach() { return T::getInstance(); }
    void load(std::map<int, bool> done = {}) { teach().m_hasRun = std::move(done); }
    XoUIElement* open(int type) {
        XoUIElement* e = teach().createTeachPanel(TElementOwner(owner), type);
        h.frame();
        return e;
    }
    // The progress message: its text and flag.
    std::optional<std::pair<std::string, bool>> progress() {
        auto m = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfo);
        if (!m) return std::nullopt;
        EXPECT_EQ(TGlobal::getInstance().m_tPlayer.playerId.value_or(0), m->fields.getInt(0));
        return std::make_pair(m->fields.getString(1), m->fields.getBool(2));
    }
    static std::string text(std::initializer_list<int> done) {
        std::string s(20, '0');
        for (int t : done) s[(size_t)t - 1] = '1';
        return s;
    }
    // Runs the shown overlay to its end: the clock moves 4 s at a time (animations,
    // tips and waits end by themselves); a step that waits for the screen gets an
    // advance. Gives the number of advances the screen had to make.
    int runToEnd() {
        int external = 0;
        for (int i = 0; i < 60 && teach().m_Root; ++i) {
            const int before = teach().actionNow;
            h.advance(4.0);
            if (teach().m_Root && teach().actionNow == before) {
                teach().doNextActive();
                ++external;
                h.frame();
            }
        }
        return external;
    }
    XoPoint at(const char* name) { return h.find(name)->getRelativePosition(); }
    XoUIElement* owner = nullptr;
};
}  // namespace

TEST_F(TeachPanel, NothingShowsUntilProgressIsLoadedAndTheGatesPass) {
    EXPECT_EQ(nullptr, open(T::PointA)) << "no progress loaded";
    EXPECT_TRUE(server.expectNothing());
    load({{T::PointA, true}});
    EXPECT_EQ(nullptr, open(T::PointA)) << "done";
    EXPECT_EQ(nullptr, open(21)) << "no such type";
    EXPECT_EQ(nullptr, teach().createTeachPanel(TElementOwner(nullptr), T::HallA)) << "no owner";
    TGlobal::getInstance().m_tPlayer.playerLevel = 2;
    EXPECT_EQ(nullptr, open(T::SkillA));
    EXPECT_EQ(T::SkillA, teach().m_type) << "the refused type stays the current one";
    TGlobal::getInstance().m_tPlayer.playerLevel = 3;
    TModuleSwitchs::getInstance().techOpen = false;
    EXPECT_EQ(nullptr, open(T::SkillA));
    TModuleSwitchs::getInstance().techOpen = true;
    teach().m_open = false;
    EXPECT_EQ(nullptr, open(T::SkillA));
    teach().m_open = true;
    XoUIElement* e = open(T::SkillA);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(owner, e->getParent());
}

TEST_F(TeachPanel, ASecondRequestWhileOneIsShownIsRefused) {
    load();
    ASSERT_NE(nullptr, open(T::HallA));
    XoUIElement* first = teach().m_Root;
    const int step = teach().actionNow;
    EXPECT_EQ(nullptr, open(T::PointA));
    EXPECT_EQ(T::HallA, teach().m_type);
    EXPECT_EQ(first, teach().m_Root);
    EXPECT_EQ(step, teach().actionNow);
    EXPECT_EQ(1, (int)owner->getChildrenCount() - 4) << "one overlay";
}

TEST_F(TeachPanel, TheProgressTextIsReadByPositionAndWrittenInFull) {
    struct Case {
        const char* progress;
        std::vector<int> done;
    } cases[] = {{"", {}}, {"01", {2}}, {"0x", {2}}, {"1000000000000000000011", {1}}};
    for (const auto& c : cases) {
        teach().m_sHasRun = c.progress;
        teach().readTeachStr();
        for (int type = 1; type <= 20; ++type)
            EXPECT_EQ(std::count(c.done.begin(), c.done.end(), type) == 1, teach().isDone(type)) << c.progress << type;
    }
    load();
    for (int t : {4, 5, 6, 7, 14, 15, 16, 17}) teach().markDone(t);
    EXPECT_FALSE(teach().checkTaskFinish());
    teach().markDone(18);
    EXPECT_TRUE(teach().checkTaskFinish()) << "the nine newbie types, whatever the others";
    EXPECT_FALSE(teach().checkAllFinish());
}

TEST_F(TeachPanel, ATypeCompletesPastItsLastStepOrWhenTheOverlayGoesDuringIt) {
    // Past the last step: PointA alone.
    load();
    ASSERT_NE(nullptr, open(T::PointA));
    EXPECT_FALSE(TPayContainer::getInstance().m_bFlag) << "promotions held back while it shows";
    EXPECT_EQ(1, runToEnd());
    EXPECT_TRUE(TPayContainer::getInstance().m_bFlag);
    EXPECT_EQ(std::make_pair(text({1}), false), progress());
    // Closed before its last step: not done, nothing sent, and it starts again from step 1.
    ASSERT_NE(nullptr, open(T::HallA));
    h.advance(1.5);
    EXPECT_LT(teach().actionNow, 8);
    teach().closeTeach();
    h.frame();
    EXPECT_FALSE(teach().isDone(T::HallA));
    EXPECT_TRUE(server.expectNothing());
    ASSERT_NE(nullptr, open(T::HallA));
    EXPECT_EQ(1, teach().actionNow);
    // Closed while its last step runs: done and sent.
    while (teach().actionNow < 8) h.advance(4.0);
    teach().closeTeach();
    h.frame();
    EXPECT_TRUE(teach().isDone(T::HallA));
    EXPECT_EQ(std::make_pair(text({1, 3}), false), progress());
    // The owner going away while the last step waits completes it too.
    ASSERT_NE(nullptr, open(T::Lottery));
    ASSERT_EQ(1, teach().actionNow);
    h.showLayout("TeachOwner");
    h.frame();
    EXPECT_EQ(nullptr, teach().m_Root);
    EXPECT_EQ(std::make_pair(text({1, 3, 18}), false), progress());
}

TEST_F(TeachPanel, ASettlementTypeMarksItsPartner) {
    struct Case {
        int type, partner;
    } cases[] = {{T::BeatLose, T::BeatWin}, {T::BeatWinA, T::BeatLoseA}, {T::BeatLoseB, T::BeatWinB}};
    for (const auto& c : cases) {
        load();
        ASSERT_NE(nullptr, open(c.type));
        runToEnd();
        EXPECT_EQ(std::make_pair(text({c.type, c.partner}), false), progress()) << c.type;
        EXPECT_EQ(nullptr, open(c.partner)) << "the partner is not shown afterwards";
    }
    // SkillA marks the island's skill tutorial.
    load();
    ASSERT_NE(nullptr, open(T::SkillA));
    runToEnd();
    EXPECT_TRUE(teach().isDone(T::IslandSkill));
}

TEST_F(TeachPanel, TapsOnlyAdvanceInHitModeOneAndAWaitEndsAfterThreeSeconds) {
    load();
    ASSERT_NE(nullptr, open(T::PointA));
    XoUIElement* blocker = h.find("UITeachPanelTouchPng");
    blocker->onTouchEnded({});
    EXPECT_EQ(1, teach().actionNow) << "mode 0: a tap does nothing while the figure walks in";
    h.advance(1.05);
    EXPECT_EQ(2, teach().actionNow) << "the figure arrived";
    h.advance(1.05);
    EXPECT_EQ(3, teach().actionNow) << "the tip popped up: the wait";
    h.advance(2.8);
    EXPECT_EQ(3, teach().actionNow);
    h.advance(0.3);
    EXPECT_EQ(4, teach().actionNow) << "three seconds without a tap";
    h.advance(3.5);
    ASSERT_EQ(6, teach().actionNow);
    h.advance(1.0);
    blocker->onTouchEnded({});
    EXPECT_EQ(7, teach().actionNow) << "a tap in the wait goes on at once";
    h.advance(1.1);
    ASSERT_EQ(8, teach().actionNow) << "the ring moved in 1 s: the last step";
    h.advance(5);
    EXPECT_EQ(8, teach().actionNow) << "the wait's schedule stopped with the step after it";
    EXPECT_NE(nullptr, teach().m_Root);
}

TEST_F(TeachPanel, TheScriptsPointAtTheScreensElements) {
    struct Case {
        int type;
        int step;            // after this step has run
        const char* target;  // element the ring or finger is at
        bool ring;
        double below;  // how far under the element the finger stands
    } cases[] = {
        {T::SkillA, 2, "learnButton", true, 0},    {T::SkillA, 3, "learnButton", false, 0.12},
        {T::HallA, 4, "AllRankingClick", true, 0}, {T::HallA, 8, "QuickGame", false, 0.12},
        {T::Lottery, 1, "LotteryBtn", true, 0},    {T::Lottery, 1, "LotteryBtn", false, 0.18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " step " + std::to_string(c.step));
        load();
        ASSERT_NE(nullptr, open(c.type));
        for (int i = 0; i < 20 && teach().actionNow < c.step; ++i) {
            const int before = teach().actionNow;
            h.advance(0.5);
            if (teach().actionNow == before && teach().m_iHitMode != 0) teach().doNextActive();
            if (teach().actionNow == before && c.type == T::SkillA && before == 1) teach().doNextActive();
        }
        ASSERT_EQ(c.step, teach().actionNow);
        if (c.type == T::HallA && c.step == 8) h.advance(0.01);
        const XoPoint target = at(c.target);
        const XoPoint p = c.ring ? at("UITeachPanelHole") : at("UITeachPanelFinger");
        EXPECT_NEAR(target.x, p.x, 1e-6);
        EXPECT_NEAR(target.y - c.below, p.y, c.ring ? 1e-6 : 0.05) << "the finger hops from there";
        teach().closeTeach();
        h.frame();
    }
}

TEST_F(TeachPanel, EveryScriptRunsToItsEnd) {
    // Advances the screens make: the steps that wait for the player's action
    // on the screen (or a tap in hit mode 1), including the one past the last step.
    struct Case {
        int type, advances;
    } cases[] = {
        {T::PointA, 1},        {T::SkillA, 2},      {T::HallA, 1},     {T::IslandA, 2},        {T::ActivityA, 1},
        {T::BeatWin, 1},       {T::BeatLose, 1},    {T::BeatWinA, 0},  {T::BeatWinB, 0},       {T::BeatLoseA, 0},
        {T::BeatLoseB, 0},     {T::IslandSkill, 2}, {T::LuckyCard, 1}, {T::IslandLiveness, 1}, {T::IslandShop, 4},
        {T::IslandLottery, 1}, {T::Liveness, 1},    {T::Lottery, 1},   {T::Gift, 0},           {T::HallB, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        load();
        ASSERT_NE(nullptr, open(c.type));
        EXPECT_EQ(c.advances, runToEnd());
        EXPECT_EQ(nullptr, teach().m_Root);
        EXPECT_TRUE(teach().isDone(c.type));
        auto sent = progress();
        ASSERT_TRUE(sent);
        EXPECT_EQ('1', sent->first[(size_t)c.type - 1]);
    }
}
