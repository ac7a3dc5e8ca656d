// The new-title and finished-task pop-ups on the manual clock: slide in,
// stay, fade and go; the close button; two at once; no frame.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TAchieveCompleted.h"
#include "progress/TMissionCompleted.h"
#include "testkit/ClientHarness.h"

namespace {
// The pop-ups hang directly on the running frame, so a layout must be shown before one is created.
class CornerPopUp : public ::testing::Test {
protected:
    void SetUp() override {
        h.showLayout("SceneSample");
        h.frame();
    }
    // Counts by name among the frame's direct children, because several pop-ups at once share the
    // same name.
    int shown(const char* name) {
        int n = 0;
        for (const auto& c : getRunningFrame()->getChildren()) n += c->getName() == name;
        return n;
    }
    ClientHarness h;
};
}  // namespace

TEST_F(CornerPopUp, ATitleSlidesInStaysFadesAndRemovesItsRootAt4Point7Seconds) {
    TAchieveCompleted::getInstance().createAchieveCompleted(12, "答题达人", "title/12.png");
    XoUIElement* tip = h.find("AchieveCompleted");
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(TCornerPopUp::kZOrder, tip->getZOrder());
    EXPECT_DOUBLE_EQ(-0.15, tip->getRelativePosition().x);
    EXPECT_EQ("答题达人", h.findAs<XoUILabelTTF>("AchieveName")->getText());
    EXPECT_EQ("title/12.png", h.find("AchieveCompletePic")->getFile());
    EXPECT_EQ(tip, TAchieveCompleted::getInstance().m_Root);
    // The checks fall at 0.25 s (in place), 4.15 s (still opaque), 4.45 s (fading) and 4.75 s
    // (gone).
    h.advance(0.25);
    EXPECT_NEAR(0.136, tip->getRelativePosition().x, 1e-9);
    EXPECT_NEAR(0.174, tip->getRelativePosition().y, 1e-9);
    h.advance(3.9);
    EXPECT_EQ(255, tip->getOpacity()) << "still at 4.15 s";
    h.advance(0.3);
    EXPECT_LT(h.find("AchieveName")->getOpacity(), 255) << "fading with its children at 4.45 s";
    EXPECT_EQ(1, shown("AchieveCompleted"));
    h.advance(0.3);
    EXPECT_EQ(0, shown("AchieveCompleted")) << "gone at 4.75 s, root and all";
    EXPECT_EQ(nullptr, TAchieveCompleted::getInstance().m_Root);
}

TEST_F(CornerPopUp, TheCloseButtonRemovesItAtOnceAndNoFadeFollows) {
    // The three moments fall early in the slide, during the stay and near the end, so closing is
    // tried in different stages of the run.
    for (double when : {0.1, 2.0, 4.4}) {
        SCOPED_TRACE(when);
        TMissionCompleted::getInstance().createMissionCompleted(7, 2, "对战3场");
        EXPECT_EQ("ui/task/task_pk.png", h.find("taskCompletePic")->getFile());
        EXPECT_EQ("对战3场", h.findAs<XoUILabelTTF>("taskName")->getText());
        h.advance(when);
        auto* close = h.findAs<XoUIButton>("MissionCompletedBtn");
        ASSERT_NE(nullptr, close);
        close->press();
        EXPECT_EQ(0, shown("MissionCompleted"));
        // 5 s outlast the whole run, so a step still pending after the close would have come due
        // by now.
        h.advance(5);
        EXPECT_EQ(0, shown("MissionCompleted"));
    }
}

TEST_F(CornerPopUp, TwoPushesASecondApartShowTwoPopUpsThatGoInTurn) {
    TAchieveCompleted::getInstance().createAchieveCompleted(1, "甲", "a.png");
    h.advance(1);
    TAchieveCompleted::getInstance().createAchieveCompleted(2, "乙", "b.png");
    EXPECT_EQ(2, shown("AchieveCompleted"));
    // At this point the first pop-up is 4.8 s old, past its 4.7 s, and the second only 3.8 s. One
    // more second brings the second to 4.8 s.
    h.advance(3.8);
    EXPECT_EQ(1, shown("AchieveCompleted")) << "the first has gone at 4.8 s";
    EXPECT_EQ("乙", h.findAs<XoUILabelTTF>("AchieveName")->getText());
    h.advance(1);
    EXPECT_EQ(0, shown("AchieveCompleted"));
}

TEST_F(CornerPopUp, AnUnknownTaskKindHasNoPicture) {
    // Kind 2 has a picture in the test above; 9 has none, and the pop-up is still built, with an
    // empty file name.
    TMissionCompleted::getInstance().createMissionCompleted(7, 9, "x");
    EXPECT_EQ("", h.find("taskCompletePic")->getFile());
}
