// The slide animations: start, overshoot or back-step, end, durations and the finish call.
#include <gtest/gtest.h>

#include "core/popup/GrayFuzzyPanel.h"
#include "core/popup/SystemAnimationUtil.h"
#include "platform/ui/XoUIActions.h"
#include "testkit/RecordingObject.h"
#include "tests/core/MsgTestSupport.h"

// Shows one screen with a panel at rest at (0.3, 0.6). The frame is bound to TSceneAlpha and the
// panel to TPanelGamma, so a finish call can be told apart by the object that logged it.
class Slide : public MsgScreenTest {
protected:
    Slide() {
        registerRecordingObjects();
        addScreen("SceneSlide", "TSceneAlpha",
                  "<Element Type=\"XoUIContainer\" Name=\"panel\" ObjectName=\"TPanelGamma\" "
                  "RelativePosition=\"0.3,0.6\" RelativeSize=\"0.4,0.4\"/>");
        replaceScene("SceneSlide", false);
        h.frame();
        panel = h.find("panel");
        // Drops the calls logged while the screen entered.
        TPanelGamma::getInstance().calls.clear();
    }
    SystemAnimationUtil& util() { return SystemAnimationUtil::getInstance(); }
    XoPoint at() const { return panel->getRelativePosition(); }
    // Counts the finish calls an object logged. Any name other than TPanelGamma is read as the
    // scene's object.
    int finishes(const std::string& object) {
        auto& calls = object == "TPanelGamma" ? TPanelGamma::getInstance().calls : TSceneAlpha::getInstance().calls;
        int n = 0;
        for (auto& c : calls) n += c.find(".onPress") != std::string::npos;
        return n;
    }
    XoUIElement* panel = nullptr;
};

TEST_F(Slide, KindsStartOvershootAndEnd) {
    // Start is where the panel stands right after the call, turn is where the first move ends, and
    // end is the final place. Kind 1 with 1.0 jumps to (0.5, 1.5), reaches (0.3, 0.61) after 1.0
    // second and settles at (0.3, 0.6) after 1.3. A duration of 0 or none counts as 2.0. Kinds 6
    // and 7 keep their own times, so the 3.0 given to them changes actionTime but not the
    // movement.
    struct Case {
        int kind;
        std::optional<double> duration;
        XoPoint start, turn, end;
        double firstTime, total;
    } cases[] = {
        {1, 0.0, {0.5, 1.5}, {0.3, 0.61}, {0.3, 0.6}, 2.0, 2.3},
        {1, 1.0, {0.5, 1.5}, {0.3, 0.61}, {0.3, 0.6}, 1.0, 1.3},
        {2, std::nullopt, {0.5, -0.5}, {0.3, 0.65}, {0.3, 0.6}, 2.0, 2.3},
        {3, 1.0, {-0.3, 0.6}, {0.4, 0.6}, {0.3, 0.6}, 1.0, 1.2},
        {4, 1.0, {0.3, 0.6}, {0.3, 0.55}, {0.3, 1.5}, 1.0, 1.3},
        {5, 0.5, {0.3, 0.6}, {0.3, 0.65}, {0.3, -0.5}, 0.5, 0.8},
        {6, 3.0, {0.3, 0.6}, {0.2, 0.6}, {1.5, 0.6}, 0.1, 0.5},
        {7, 3.0, {1.5, 0.5}, {0.25, 0.6}, {0.3, 0.6}, 0.4, 0.9},
    };
    for (auto& c : cases) {
        // Kinds 4 to 6 leave the panel off the screen, so each case puts it back at rest first.
        panel->stopAllActions();
        panel->setRelativePosition(0.3, 0.6);
        util().addSysteAnimation(panel, c.kind, c.duration);
        EXPECT_DOUBLE_EQ(util().actionTime, c.duration && *c.duration != 0 ? *c.duration : 2.0);
        EXPECT_NEAR(at().x, c.start.x, 1e-9) << c.kind;
        EXPECT_NEAR(at().y, c.start.y, 1e-9) << c.kind;
        h.advance(c.firstTime);
        EXPECT_NEAR(at().x, c.turn.x, 1e-6) << c.kind;
        EXPECT_NEAR(at().y, c.turn.y, 1e-6) << c.kind;
        // Stops 0.05 seconds before the end, and the next step goes 0.05 past it. For kind 3 that
        // is 1.15 and then 1.25 around a total of 1.2.
        h.advance(c.total - c.firstTime - 0.05);
        EXPECT_EQ(panel->getNumberOfRunningActions(), 1u) << c.kind;  // not yet ended
        h.advance(0.1);
        EXPECT_NEAR(at().x, c.end.x, 1e-6) << c.kind;
        EXPECT_NEAR(at().y, c.end.y, 1e-6) << c.kind;
        EXPECT_EQ(panel->getNumberOfRunningActions(), 0u) << c.kind;
    }
}

TEST_F(Slide, EachMoveHasItsDurationEaseAndRate) {
    using E = XoUIEase;
    // What one of the two moves must look like. The 1.5 seconds asked for appear as the first move
    // of kinds 1 to 5, while kinds 6 and 7 show their fixed times.
    struct Move {
        double seconds;
        E ease;
        double rate;  // read only with an ease
    };
    struct Case {
        int kind;
        Move first, second;
    } cases[] = {
        {1, {1.5, E::EaseIn, 1}, {0.3, E::None, 0}},    {2, {1.5, E::EaseIn, 3}, {0.3, E::EaseOut, 3}},
        {3, {1.5, E::EaseIn, 2}, {0.2, E::None, 0}},    {4, {1.5, E::EaseIn, 1}, {0.3, E::None, 0}},
        {5, {1.5, E::EaseIn, 3}, {0.3, E::EaseOut, 3}}, {6, {0.1, E::EaseOut, 1}, {0.4, E::EaseIn, 5}},
        {7, {0.4, E::EaseIn, 2}, {0.5, E::None, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        panel->stopAllActions();
        panel->setRelativePosition(0.3, 0.6);
        util().addSysteAnimation(panel, c.kind, 1.5);
        // The slide is one action on the panel, found under tag -1, and it runs its two moves one
        // after the other.
        auto sequence = std::dynamic_pointer_cast<XoUIActionSequence>(panel->getActionByTag(-1));
        ASSERT_TRUE(sequence);
        ASSERT_EQ(2u, sequence->getChildren().size());
        const Move* want[] = {&c.first, &c.second};
        for (int i = 0; i < 2; ++i) {
            const auto& move = sequence->getChildren()[(size_t)i];
            ASSERT_TRUE(std::dynamic_pointer_cast<XoUIActionMoveTo>(move)) << i;
            EXPECT_DOUBLE_EQ(want[i]->seconds, move->getDuration()) << i;
            EXPECT_EQ(want[i]->ease, move->getRateType()) << i;
            if (want[i]->ease != E::None) {
                EXPECT_DOUBLE_EQ(want[i]->rate, move->getEaseRate()) << i;
            }
        }
    }
}

TEST_F(Slide, FinishFunctionRunsWhenTheSlideHasEnded) {
    // Kinds 1, 2, 3 and 7 bring the panel in and call the finish function on the panel's own
    // object, even when another object is given. Kinds 4 to 6 take it out and call it on the given
    // object, or on the panel's own when there is none.
    struct Case {
        int kind;
        bool withObject;
        const char* calledOn;
    } cases[] = {{1, false, "TPanelGamma"}, {2, false, "TPanelGamma"}, {3, true, "TPanelGamma"},
                 {7, true, "TPanelGamma"},  {4, false, "TPanelGamma"}, {4, true, "TSceneAlpha"},
                 {5, true, "TSceneAlpha"},  {6, true, "TSceneAlpha"}};
    for (auto& c : cases) {
        TPanelGamma::getInstance().calls.clear();
        TSceneAlpha::getInstance().calls.clear();
        panel->setRelativePosition(0.3, 0.6);
        XoObject* object = c.withObject ? &TSceneAlpha::getInstance() : nullptr;
        util().addSysteAnimation(panel, c.kind, 0.5, std::string("onPress"), object);
        // With 0.5 seconds asked for, the shortest slide is kind 6 with 0.1 + 0.4 = 0.5, so at
        // 0.45 none has ended. The long step after it covers the others and would show a second
        // call.
        h.advance(0.45);
        EXPECT_EQ(finishes(c.calledOn), 0) << c.kind;
        h.advance(2.5);
        EXPECT_EQ(finishes(c.calledOn), 1) << c.kind << " " << c.calledOn;
        EXPECT_EQ(finishes(c.calledOn == std::string("TSceneAlpha") ? "TPanelGamma" : "TSceneAlpha"), 0) << c.kind;
    }
}

TEST_F(Slide, SlideOutRemovalWithTheBackdrop) {
    auto backdrop = GrayFuzzyPanel::getInstance().addGrayPanel(nullptr, 5);
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->getParent(), h.runningFrame());
    // The finish function is the utility's own, and it takes away both the panel and the backdrop.
    // It finds the panel through pSpriteGlobal, a weak pointer that does not keep the panel alive.
    util().addSysteAnimation(panel, SystemAnimationUtil::SYSTEMANI_MIDDLEFADETORIGHT, std::nullopt,
                             std::string("allAnimationRemoveCallBack"), &util());
    EXPECT_EQ(util().pSpriteGlobal.lock().get(), panel);
    h.advance(0.6);
    EXPECT_EQ(h.find("panel"), nullptr);
    EXPECT_EQ(h.find(GrayFuzzyPanel::kName), nullptr);
    EXPECT_EQ(GrayFuzzyPanel::getInstance().getGrayPanel(), nullptr);
    util().allAnimationRemoveCallBack(nullptr);  // nothing left: nothing happens
}

TEST_F(Slide, SlidesInDoNotRecordTheElement) {
    for (int kind : {1, 2, 3, 7}) {
        util().addSysteAnimation(panel, kind, 0.1);
        EXPECT_EQ(util().pSpriteGlobal.lock(), nullptr) << kind;
        // One second is enough for each kind to end before the next begins; the longest is kind 7
        // with 0.9.
        h.advance(1);
    }
}

TEST_F(Slide, NoElementOrAnUnknownKindDoesNothing) {
    // The 5.0 is not stored, so a missing element is turned away before the duration is looked at.
    util().addSysteAnimation(nullptr, 1, 5.0);
    EXPECT_DOUBLE_EQ(util().actionTime, 2.0);
    // The values on either side of the known kinds 1 to 7, and a negative one.
    for (int kind : {0, 8, -1}) {
        util().addSysteAnimation(panel, kind, 1.0);
        EXPECT_EQ(panel->getNumberOfRunningActions(), 0u) << kind;
        EXPECT_EQ(at(), (XoPoint{0.3, 0.6}));
    }
}
