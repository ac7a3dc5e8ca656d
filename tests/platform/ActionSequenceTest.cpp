// Sequences, spawns and repeats: when each part runs and when the finish calls come.
#include <gtest/gtest.h>

#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "tests/platform/ActionTestScene.h"

namespace {
XoUIActionPtr withFinish(XoUIActionPtr a, const char* fn) {
    a->setFinishFunction(fn);
    return a;
}
}  // namespace

// The time a child leaves over in a frame goes to the next one, so frames that
// do not meet the children's ends still give exact positions.
TEST(ActionSequence, LeftOverTimeGoesToTheNextChild) {
    ActionTestScene s;
    s.e->setRelativePosition(0, 0);
    s.e->runUIAction(XoUIActionSequence::create(
        {XoUIActionDelayTime::create(0.5), XoUIActionMoveTo::create(1, {1, 0}), XoUIActionMoveTo::create(1, {1, 1})}));
    s.h.frame(0.3);
    EXPECT_DOUBLE_EQ(0, s.e->getRelativePosition().x);
    s.h.frame(0.3);  // 0.1 s into the first move
    EXPECT_NEAR(0.1, s.e->getRelativePosition().x, 1e-12);
    s.h.frame(1.3);  // 0.4 s into the second move
    EXPECT_NEAR(1, s.e->getRelativePosition().x, 1e-12);
    EXPECT_NEAR(0.4, s.e->getRelativePosition().y, 1e-12);
    s.h.frame(0.6);
    EXPECT_EQ((XoPoint{1, 1}), s.e->getRelativePosition());
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
}

// Each part's finish call comes when that part ends, the sequence's after the last.
TEST(ActionSequence, FinishCallsOfThePartsAndTheWhole) {
    ActionTestScene s;
    auto seq = XoUIActionSequence::create({withFinish(XoUIActionDelayTime::create(0.5), "onFirst"),
                                           withFinish(XoUIActionFadeTo::create(1, 0), "onSecond")});
    seq->setFinishFunction("onDone");
    s.e->runUIAction(seq);
    s.h.advance(3);
    ASSERT_EQ((std::vector<std::string>{"onFirst", "onSecond", "onDone"}), s.host().names());
    EXPECT_NEAR(0.5, s.host().calls[0].time, 1e-9);
    EXPECT_NEAR(1.5, s.host().calls[1].time, 1e-9);
    EXPECT_NEAR(1.5, s.host().calls[2].time, 1e-9);
    EXPECT_EQ(s.e.get(), s.host().calls[2].element);
}

// A spawn runs its parts together and ends with the longest; inside a sequence
// the next step starts when the spawn ends.
TEST(ActionSequence, SpawnEndsWithItsLongestPart) {
    ActionTestScene s;
    s.e->setRelativePosition(0, 0);
    s.e->setScale(0);
    auto spawn = XoUIActionSpawn::create({withFinish(XoUIActionScaleTo::create(0.2, 1), "onFirst"),
                                          withFinish(XoUIActionMoveTo::create(0.5, {0.5, 0}), "onSecond")});
    spawn->setFinishFunction("onThird");
    s.e->runUIAction(
        XoUIActionSequence::create({spawn, withFinish(XoUIActionMoveTo::create(0.5, {0.5, 1}), "onDone")}));
    s.h.advance(0.1);
    EXPECT_NEAR(0.5, s.e->getScale(), 1e-9);
    EXPECT_NEAR(0.1, s.e->getRelativePosition().x, 1e-9);
    s.h.advance(0.65);
    EXPECT_NEAR(0.5, s.e->getRelativePosition().y, 1e-9);
    s.h.advance(1);
    ASSERT_EQ((std::vector<std::string>{"onFirst", "onSecond", "onThird", "onDone"}), s.host().names());
    EXPECT_NEAR(0.2, s.host().calls[0].time, 1e-9);
    EXPECT_NEAR(0.5, s.host().calls[1].time, 1e-9);
    EXPECT_NEAR(0.5, s.host().calls[2].time, 1e-9);
    EXPECT_NEAR(1.0, s.host().calls[3].time, 1e-9);
}

// RunTimes repeats the whole and calls the finish function once, at the end.
TEST(ActionSequence, RunTimesRepeatsThenFinishesOnce) {
    ActionTestScene s;
    s.e->setScale(1);
    // The lottery caption's pulse: 1.1 in 0.3 s, 0.9 in 0.3 s, five times.
    auto pulse = XoUIActionSequence::create({XoUIActionScaleTo::create(0.3, 1.1), XoUIActionScaleTo::create(0.3, 0.9)});
    pulse->setRunTimes(5);
    pulse->setFinishFunction("onDone");
    EXPECT_DOUBLE_EQ(0.6, pulse->getDuration());
    s.e->runUIAction(pulse);
    s.h.advance(2.7);  // in the fifth pass, at the top of the grow
    EXPECT_NEAR(1.1, s.e->getScale(), 1e-9);
    EXPECT_TRUE(s.host().calls.empty());
    s.h.advance(1);
    ASSERT_EQ(1u, s.host().calls.size());
    EXPECT_NEAR(3.0, s.host().calls[0].time, 1e-9);
    EXPECT_NEAR(0.9, s.e->getScale(), 1e-9);
}

// IsLoop runs without end and never calls the finish function; a child's finish
// call comes on every pass. The private-chat head shake: twice every 1.5 s.
TEST(ActionSequence, LoopRunsForEverWithTheChildCallsEachPass) {
    ActionTestScene s;
    s.e->setRelativePosition(0.76, 0.4);
    auto shake = XoUIActionSequence::create(
        {XoUIActionMoveTo::create(0.125, {0.83, 0.4}), XoUIActionMoveTo::create(0.125, {0.76, 0.4}),
         XoUIActionMoveTo::create(0.125, {0.83, 0.4}), XoUIActionMoveTo::create(0.125, {0.76, 0.4}),
         withFinish(XoUIActionDelayTime::create(1), "onFirst")});
    shake->setLoop(true);
    shake->setFinishFunction("onDone");
    s.e->runUIAction(shake);
    s.h.advance(15 + 0.125);
    EXPECT_NEAR(0.83, s.e->getRelativePosition().x, 1e-9);
    EXPECT_EQ(10u, s.host().calls.size());
    for (auto& c : s.host().calls) EXPECT_EQ("onFirst", c.method);
    EXPECT_NEAR(15, s.host().calls.back().time, 1e-9);
    EXPECT_EQ(1u, s.e->getNumberOfRunningActions());

    auto forever = XoUIActionRepeatForever::create(XoUIActionRotateBy::create(1, 90));
    s.e->runUIAction(forever);
    s.h.advance(10.5);
    EXPECT_NEAR(945, s.e->getRotation(), 1e-6);
}

// A loop whose pass takes no time (an armature that is not there) goes round
// once a frame instead of hanging the frame.
TEST(ActionSequence, ZeroLengthLoopRunsOncePerFrame) {
    ActionTestScene s;
    auto armature = XoArmature::create("no_such_armature");
    s.box->addChild(armature);
    auto loop = XoUIActionSequence::create({withFinish(XoUIArmatureAnimationById::create(0), "onFirst")});
    loop->setLoop(true);
    armature->runUIAction(loop);
    for (int i = 0; i < 5; ++i) s.h.frame();
    EXPECT_EQ(5u, s.host().calls.size());
}

// An action run from a finish call during the actions' update starts with the next frame.
TEST(ActionSequence, ActionRunFromAFinishCallStartsNextFrame) {
    ActionTestScene s;
    s.e->setRelativePosition(0, 0);
    s.host().hook = [&](const std::string& m, const XoCall&) {
        if (m == "onFirst") s.box->runUIAction(XoUIActionMoveTo::create(1, {1, 0}));
    };
    s.box->setRelativePosition(0, 0);
    s.e->runUIAction(withFinish(XoUIActionDelayTime::create(0.5), "onFirst"));
    s.h.advance(0.5);
    EXPECT_EQ(1u, s.host().calls.size());
    EXPECT_DOUBLE_EQ(0, s.box->getRelativePosition().x);
    s.h.advance(0.5);
    EXPECT_NEAR(0.5, s.box->getRelativePosition().x, 1e-9);
}

// An action can be run again from its own finish call.
TEST(ActionSequence, RunAgainFromItsOwnFinishCall) {
    ActionTestScene s;
    auto wait = withFinish(XoUIActionDelayTime::create(0.5), "onDone");
    s.host().hook = [&](const std::string&, const XoCall& c) {
        if (s.host().calls.size() < 3) c.element->runUIAction(wait);
    };
    s.e->runUIAction(wait);
    s.h.advance(3);
    EXPECT_EQ(3u, s.host().calls.size());
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
    // One running action is not run twice.
    auto move = XoUIActionMoveTo::create(1, {1, 1});
    s.e->runUIAction(move);
    s.e->runUIAction(move);
    EXPECT_EQ(1u, s.e->getNumberOfRunningActions());
    EXPECT_TRUE(s.h.logContains("already runs on e"));
}
