/*
 * Checks how the director swaps scenes: a scene passed to runWithScene or replaceScene is only
 * queued, and a later h.frame() makes it the running one. The screens come from two small layouts
 * bound to recording objects, which log their calls and can run a hook, so a test can act from
 * inside a handler. Director, layout store and recording objects are reached as globals that
 * belong to the current ClientHarness, so a harness has to exist before they are filled.
 */
#include <gtest/gtest.h>

#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/RecordingObject.h"

namespace {
// Frame and child are bound to different objects, so the enter and exit calls of a parent and its
// child can be told apart.
const char* kAlpha = R"(<Element Type="XoUIFrame" Name="Alpha" ObjectName="TSceneAlpha">
  <Element Type="XoUIContainer" Name="AlphaPanel" ObjectName="TPanelGamma"/>
</Element>)";
const char* kBeta = R"(<Element Type="XoUIFrame" Name="Beta" ObjectName="TSceneBeta"/>)";

// The layout must already be in the store, since the root element is made from its name. Hooks
// call this too, so a scene can be built while another one is running.
std::shared_ptr<XoScene> sceneOf(const std::string& layout) {
    auto root = XoUISystem::getInstance().createElement(layout);
    auto size = XoDirector::getInstance().getWinSize();
    auto scene = std::make_shared<XoScene>(size.width, size.height);
    scene->addChild(root);
    return scene;
}

// The harness is a member, so it exists before SetUp puts the layouts into the store; layouts
// added before a new client is made would be gone.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecordingObjects();
        XoLayoutStore::getInstance().addLayout("Alpha", kAlpha);
        XoLayoutStore::getInstance().addLayout("Beta", kBeta);
    }
    ClientHarness h;
};
}  // namespace

TEST_F(DirectorTest, SceneSwapIsDeferredUntilTheCallerHasReturned) {
    auto& director = XoDirector::getInstance();
    director.runWithScene(sceneOf("Alpha"));
    EXPECT_EQ(nullptr, director.getRunningScene()) << "nothing runs before the first frame";
    h.frame();
    ASSERT_NE(nullptr, h.runningFrame());
    EXPECT_EQ("Alpha", h.runningFrame()->getName());

    // A handler asks for the next screen and still sees the old one afterwards.
    std::string seenAfterCall;
    TSceneAlpha::getInstance().hook = [&](const std::string& m, const XoCall&) {
        // The hook sees every recorded call, so the others have to be let through without asking
        // for a scene.
        if (m != "onKeyEnterClicked") return;
        director.replaceScene(sceneOf("Beta"));
        seenAfterCall = XoUISystem::getInstance().getRunningFrame()->getName();
    };
    h.runningFrame()->setEnableKeypad(true);
    EXPECT_TRUE(h.keyOk());
    EXPECT_EQ("Alpha", seenAfterCall);
    EXPECT_EQ("Alpha", h.runningFrame()->getName()) << "swap waits for the frame";
    h.frame();
    EXPECT_EQ("Beta", h.runningFrame()->getName());
}

TEST_F(DirectorTest, OldScreenExitsBeforeNewScreenEntersAndSeesItselfRunning) {
    auto& director = XoDirector::getInstance();
    director.runWithScene(sceneOf("Alpha"));
    h.frame();
    // The hooks are set only after Alpha has entered, so its own onEnter does not appear in the
    // order.
    std::vector<std::string> order;
    std::string runningDuringEnter;
    auto rec = [&](const std::string& who) {
        // The name is captured by value because the returned hook outlives rec's parameter; the
        // other captures refer to locals of the test.
        return [&, who](const std::string& m, const XoCall&) {
            order.push_back(who + "." + m);
            if (who == "Beta" && m == "onEnter") runningDuringEnter = h.runningFrame()->getName();
        };
    };
    TSceneAlpha::getInstance().hook = rec("Alpha");
    TPanelGamma::getInstance().hook = rec("Panel");
    TSceneBeta::getInstance().hook = rec("Beta");
    director.replaceScene(sceneOf("Beta"));
    h.frame();
    // On the way out the parent comes before its child, and both have exited before the new screen
    // enters.
    std::vector<std::string> want{"Alpha.onExit", "Panel.onExit", "Beta.onEnter"};
    EXPECT_EQ(want, order);
    EXPECT_EQ("Beta", runningDuringEnter);
}

TEST_F(DirectorTest, EnterOrderIsParentThenChildren) {
    XoDirector::getInstance().runWithScene(sceneOf("Alpha"));
    h.frame();
    std::vector<std::string> want{"TSceneAlpha.onEnter Alpha", "TPanelGamma.onEnter AlphaPanel"};
    std::vector<std::string> got = TSceneAlpha::getInstance().calls;
    got.insert(got.end(), TPanelGamma::getInstance().calls.begin(), TPanelGamma::getInstance().calls.end());
    EXPECT_EQ(want, got);
}

TEST_F(DirectorTest, ASceneRequestedDuringEnterIsAppliedInTheSameSwap) {
    auto& director = XoDirector::getInstance();
    TSceneAlpha::getInstance().hook = [&](const std::string& m, const XoCall&) {
        // The test for onEnter also matters for the exit that follows: without it, Alpha's onExit
        // would request yet another scene.
        if (m == "onEnter") director.replaceScene(sceneOf("Beta"));
    };
    director.runWithScene(sceneOf("Alpha"));
    // One frame does it all: Alpha enters, its request is taken up, Alpha exits and Beta runs.
    h.frame();
    EXPECT_EQ("Beta", h.runningFrame()->getName());
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onEnter Alpha", "TSceneAlpha.onExit Alpha"}),
              TSceneAlpha::getInstance().calls);
}

TEST_F(DirectorTest, EndAndWindowSizeAndInterval) {
    auto& d = XoDirector::getInstance();
    EXPECT_EQ((XoSize{1280, 720}), d.getWinSize());
    EXPECT_FALSE(d.isEnded());
    d.end();
    EXPECT_TRUE(d.isEnded());
    // Set through the UI system and read back through the director: both must work on the same
    // interval.
    XoUISystem::getInstance().setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(1.0 / 30, d.getAnimationInterval());
}

// Every test gets a client of its own: state left by one test is gone in the next.
TEST(FreshClient, GlobalObjectsAreRebuiltForEachClient) {
    // Done once for both clients: the registration has to outlast the first harness, while the
    // objects' recorded calls must not.
    registerRecordingObjects();
    {
        // The inner block destroys the first client before the second is made. Each trace left
        // here has its own check below.
        ClientHarness h;
        TSceneAlpha::getInstance().calls.push_back("left over");
        XoLayoutStore::getInstance().addLayout("OnlyHere", kBeta);
        XoDirector::getInstance().end();
    }
    ClientHarness h;
    EXPECT_TRUE(TSceneAlpha::getInstance().calls.empty());
    EXPECT_FALSE(XoLayoutStore::getInstance().hasLayout("OnlyHere"));
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    EXPECT_DOUBLE_EQ(0, h.clock().now());
}
