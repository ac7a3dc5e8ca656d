#include <gtest/gtest.h>

#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/RecordingObject.h"

namespace {
// Two overlapping buttons in the middle of the screen; "Top" is drawn above "Under".
const char* kTouch = R"(<Element Type="XoUIFrame" Name="Alpha" ObjectName="TSceneAlpha">
  <Element Type="XoUIButton" Name="Under" PushFunctionName="onPress" RelativeSize="0.5,0.5" Order="1"/>
  <Element Type="XoUIButton" Name="Top" PushFunctionName="onPress" RelativeSize="0.2,0.2" Order="2"
           TouchBeganFunction="onTouch"/>
  <Element Type="XoUIImage" Name="Cover" RelativeSize="1,1" Order="0"/>
</Element>)";

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecordingObjects();
        XoLayoutStore::getInstance().addLayout("Alpha", kTouch);
        h.showLayout("Alpha");
        TSceneAlpha::getInstance().calls.clear();
    }
    ClientHarness h;
    std::vector<std::string>& calls() { return TSceneAlpha::getInstance().calls; }
};
}  // namespace

TEST_F(TouchTest, TheTopmostTouchableElementTakesTheTouch) {
    EXPECT_TRUE(h.touchAt({640, 360}));
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onTouch Top", "TSceneAlpha.onPress Top"}), calls());
}

TEST_F(TouchTest, AnElementThatDoesNotSwallowPassesTheTouchOn) {
    h.findAs<XoUIButton>("Top")->setTouchSwallow(false);
    h.touchAt({640, 360});
    EXPECT_EQ(
        (std::vector<std::string>{"TSceneAlpha.onTouch Top", "TSceneAlpha.onPress Top", "TSceneAlpha.onPress Under"}),
        calls());
}

TEST_F(TouchTest, HiddenDisabledAndUntouchableElementsAreSkipped) {
    h.find("Top")->setVisible(false);
    h.touchAt({640, 360});
    EXPECT_EQ(std::vector<std::string>{"TSceneAlpha.onPress Under"}, calls());
    calls().clear();
    h.findAs<XoUIButton>("Under")->setEnabled(false);
    EXPECT_TRUE(h.touchAt({640, 360})) << "a disabled button still takes the touch, and does nothing";
    EXPECT_TRUE(calls().empty());
    calls().clear();
    EXPECT_FALSE(h.touchAt({10, 10})) << "the picture under everything is not touchable";
}

TEST_F(TouchTest, AContainerThatTakesEveryTouchShieldsWhatLiesBelow) {
    h.find("Cover")->setZOrder(5);
    h.find("Cover")->setTouchContainerEnable(true);
    h.touchAt({640, 360});
    EXPECT_TRUE(calls().empty());
}

TEST_F(TouchTest, AReleaseOutsideTheElementIsNoPress) {
    auto& ui = XoUISystem::getInstance();
    ui.dispatchTouchBegan({640, 360});
    ui.dispatchTouchEnded({100, 100});
    EXPECT_EQ(std::vector<std::string>{"TSceneAlpha.onTouch Top"}, calls());
}

TEST_F(TouchTest, APressThatRemovesItsOwnButtonIsSafe) {
    TSceneAlpha::getInstance().hook = [&](const std::string& m, const XoCall& c) {
        if (m == "onPress") c.element->removeFromParentAndCleanup(true);
    };
    h.touch("Top");
    EXPECT_EQ(nullptr, h.find("Top"));
    h.touch("Under");
    EXPECT_EQ(nullptr, h.find("Under"));
}

TEST_F(TouchTest, KeysGoToTheRunningFrameOnlyWithTheKeypadEnabled) {
    EXPECT_FALSE(h.keyOk());
    h.runningFrame()->setEnableKeypad(true);
    EXPECT_TRUE(h.keyArrow(7));
    EXPECT_TRUE(h.keyOk());
    EXPECT_TRUE(h.keyBack());
    EXPECT_FALSE(h.keyboard(256, 65)) << "the object has no desktop key handler";
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onKeyArrowClicked 7", "TSceneAlpha.onKeyEnterClicked Alpha",
                                        "TSceneAlpha.onKeyBackClicked Alpha"}),
              calls());
}
