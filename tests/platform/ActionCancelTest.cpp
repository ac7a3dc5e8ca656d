// Stopping actions: by removal with clean-up, by tag, all at once. No finish
// call of a removed element's action runs, not even one due in the same frame.
#include <gtest/gtest.h>

#include "platform/ui/XoUIActions.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// A plain timer that reports its end by calling the named method, which the scene's host writes
// into calls.
XoUIActionPtr delay(double seconds, const char* finish) {
    auto a = XoUIActionDelayTime::create(seconds);
    a->setFinishFunction(finish);
    return a;
}
}  // namespace

// The removal is made on the box, two levels above the child, and still reaches the actions of
// both elements below it.
TEST(ActionCancel, RemovalWithCleanupStopsTheActionsOfTheWholeSubtree) {
    ActionTestScene s;
    auto child = std::make_shared<XoUIContainer>();
    s.e->addChild(child);
    s.e->runUIAction(delay(1, "onFirst"));
    child->runUIAction(delay(1, "onSecond"));
    s.h.advance(0.5);
    s.box->removeFromParentAndCleanup(true);
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
    EXPECT_EQ(0u, child->getNumberOfRunningActions());
    s.frame->addChild(s.box);  // back in the scene: nothing resumes
    // Long enough for both one-second delays to end, had they been kept with 0.5 seconds left.
    s.h.advance(2);
    EXPECT_TRUE(s.host().calls.empty());
}

// Removal without clean-up pauses the actions; they go on when the element is back.
TEST(ActionCancel, RemovalWithoutCleanupPauses) {
    ActionTestScene s;
    s.e->setRelativePosition(0, 0);
    s.e->runUIAction(XoUIActionMoveTo::create(1, {1, 0}));
    // A quarter of a one-second move from 0 to 1 puts x at 0.25.
    s.h.advance(0.25);
    s.e->removeFromParentAndCleanup(false);
    // Time spent outside the scene does not count. If it did, the move would be over, and x would
    // jump to 1 on return.
    s.h.advance(5);
    EXPECT_NEAR(0.25, s.e->getRelativePosition().x, 1e-9);
    s.box->addChild(s.e);
    // The move goes on from where it stopped: 0.25 + 0.25 = 0.5.
    s.h.advance(0.25);
    EXPECT_NEAR(0.5, s.e->getRelativePosition().x, 1e-9);
}

// Finish calls due in the same frame after one that removes the element do not run.
TEST(ActionCancel, NoFinishCallDueInTheSameFrameRunsAfterRemoval) {
    // In each case onFirst removes the element while onSecond is due in the same frame or directly
    // after it. The cases differ in who owns onSecond: another action, a spawn, the enclosing
    // sequence, a later part or a child.
    struct Case {
        const char* name;
        std::function<void(ActionTestScene&)> run;
    } cases[] = {
        {"two actions of the element",
         [](ActionTestScene& s) {
             s.e->runUIAction(delay(0.5, "onFirst"));
             s.e->runUIAction(delay(0.5, "onSecond"));
         }},
        {"two parts of a spawn",
         [](ActionTestScene& s) {
             s.e->runUIAction(XoUIActionSpawn::create({delay(0.5, "onFirst"), delay(0.5, "onSecond")}));
         }},
        {"the part and its sequence",
         [](ActionTestScene& s) {
             // The sequence ends together with its only part, so both finish calls fall due at the
             // same moment.
             auto seq = XoUIActionSequence::create({delay(0.5, "onFirst")});
             seq->setFinishFunction("onSecond");
             s.e->runUIAction(seq);
         }},
        {"a zero-length part after it",
         [](ActionTestScene& s) {
             s.e->runUIAction(XoUIActionSequence::create({delay(0.5, "onFirst"), delay(0, "onSecond")}));
         }},
        {"an action of a child",
         [](ActionTestScene& s) {
             auto child = std::make_shared<XoUIContainer>();
             s.e->addChild(child);
             s.e->runUIAction(delay(0.5, "onFirst"));
             child->runUIAction(delay(0.5, "onSecond"));
         }},
        {"a sequence that removes its element",
         [](ActionTestScene& s) {
             // Here the removal is an action inside the sequence. The hook does not react to
             // onThird, so it is RemoveSelf that takes the element out before the rest of the
             // sequence.
             auto seq = XoUIActionSequence::create(
                 {delay(0.5, "onThird"), XoUIActionRemoveSelf::create(), delay(0, "onFirst")});
             seq->setFinishFunction("onSecond");
             s.e->runUIAction(seq);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionTestScene s;
        // The hook runs inside the finish call, so the removal happens while the frame's actions
        // are still being worked through.
        s.host().hook = [&](const std::string& m, const XoCall& call) {
            if (m == "onFirst") call.element->removeFromParentAndCleanup(true);
        };
        c.run(s);
        s.h.advance(1);
        // Other calls are allowed. Only onSecond must be missing.
        for (auto& call : s.host().calls) EXPECT_NE("onSecond", call.method);
        EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
    }
}

TEST(ActionCancel, ScreenChangeStopsTheOldScreensActions) {
    ActionTestScene s;
    s.e->runUIAction(delay(1, "onDone"));
    s.h.advance(0.5);
    // The test scene still holds the element after the change, so its action count can be read
    // below.
    XoDirector::getInstance().replaceScene(std::make_shared<XoScene>(1280, 720));
    s.h.advance(2);
    EXPECT_TRUE(s.host().calls.empty());
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
}

TEST(ActionCancel, ByTag) {
    ActionTestScene s;
    s.e->setRotation(0);
    // The timer sprite's spin (tag 110) is stopped when its move ends; the move goes on.
    auto spin = XoUIActionRepeatForever::create(XoUIActionRotateBy::create(0.5, 360));
    spin->setTag(110);
    auto move = XoUIActionMoveTo::create(1, {1, 0.5});
    move->setFinishFunction("onDone");
    s.e->runUIAction(spin);
    s.e->runUIAction(move);
    EXPECT_EQ(spin, s.e->getActionByTag(110));
    EXPECT_EQ(nullptr, s.e->getActionByTag(111));
    s.h.advance(0.25);
    s.e->stopActionByTag(111);  // none with that tag: nothing happens
    EXPECT_EQ(2u, s.e->getNumberOfRunningActions());
    s.e->stopActionByTag(110);
    EXPECT_EQ(nullptr, s.e->getActionByTag(110));
    double angle = s.e->getRotation();
    EXPECT_NEAR(180, angle, 1e-9);
    s.h.advance(1);
    EXPECT_DOUBLE_EQ(angle, s.e->getRotation());
    // Stopping by tag leaves the untagged move alone, and it still reaches its finish call.
    EXPECT_EQ(std::vector<std::string>{"onDone"}, s.host().names());
}

// The first finish call stops everything on its own element. That takes out onSecond, due in the
// same frame, and onThird, which would be due at 2 seconds, within the 3 seconds run here.
TEST(ActionCancel, StopAllActionsFromAFinishCall) {
    ActionTestScene s;
    s.host().hook = [&](const std::string& m, const XoCall& c) {
        if (m == "onFirst") c.element->stopAllActions();
    };
    s.e->runUIAction(delay(0.5, "onFirst"));
    s.e->runUIAction(delay(0.5, "onSecond"));
    s.e->runUIAction(delay(2, "onThird"));
    s.h.advance(3);
    EXPECT_EQ(std::vector<std::string>{"onFirst"}, s.host().names());
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
}
