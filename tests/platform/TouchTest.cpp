/*
 * Sends touches and keys to a shown layout and checks which handlers of the bound object run, and
 * in which order. The handlers named on the buttons are recorded by TSceneAlpha, the object of the
 * frame around them, together with the name of the element concerned. Both buttons cover the point
 * 640,360 and neither covers 10,10, so the tests choose a target by the point and read from the
 * record who took the touch.
 */
#include <gtest/gtest.h>

#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"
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
        // Drops whatever showing the layout has recorded, so that a test compares only the calls
        // it causes itself.
        TSceneAlpha::getInstance().calls.clear();
    }
    ClientHarness h;
    // Returns the object's own list by reference, so clear() on the result empties the record
    // itself.
    std::vector<std::string>& calls() { return TSceneAlpha::getInstance().calls; }
};
}  // namespace

TEST_F(TouchTest, TheTopmostTouchableElementTakesTheTouch) {
    EXPECT_TRUE(h.touchAt({640, 360}));
    // The start of the touch runs onTouch and its end runs onPress. Nothing is recorded for Under,
    // because Top keeps the touch.
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onTouch Top", "TSceneAlpha.onPress Top"}), calls());
}

TEST_F(TouchTest, AnElementThatDoesNotSwallowPassesTheTouchOn) {
    // Under has no TouchBeganFunction, so once the touch is passed on it adds only an onPress,
    // after both of Top's calls.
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
    // Order 5 lifts the cover above the buttons at 1 and 2. It has no handler of its own, so a
    // touch it takes leaves the record empty.
    h.find("Cover")->setZOrder(5);
    h.find("Cover")->setTouchContainerEnable(true);
    h.touchAt({640, 360});
    EXPECT_TRUE(calls().empty());
}

// A scale of 0 has no inverse, so a screen point cannot be mapped back into such an element. Two
// points are tried: one where the element stood, and one far off that it must not claim either.
TEST_F(TouchTest, AnElementScaledToNothingTakesNoTouch) {
    struct Case {
        const char* what;
        double scaleX, scaleY;
        bool onParent;
    } cases[] = {
        {"scale 0", 0, 0, false},
        {"width scaled to 0", 0, 1, false},
        {"height scaled to 0", 1, 0, false},
        {"its parent at scale 0", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows the layout anew for each case, so the scales and the changed tree of the case
        // before do not carry over.
        h.showLayout("Alpha");
        XoUIElement* top = h.find("Top");
        XoUIElement* scaled = top;
        if (c.onParent) {
            // Top moved into a container of the same place and size, which is scaled.
            auto box = std::make_shared<XoUIContainer>();
            box->setRelativeSize(0.2, 0.2);
            box->setRelativePosition(top->getRelativePosition());
            box->setAnchorPoint(top->getAnchorPoint().x, top->getAnchorPoint().y);
            // Holds a reference across the move, because removal makes the parent give up its own
            // and the element must live until the box takes it.
            XoUIElementPtr keep = top->getSharedPtr();
            top->removeFromParentAndCleanup(false);
            // Filling the box from its centre gives Top the same area as before, so only the scale
            // decides the result.
            keep->setRelativeSize(1, 1);
            keep->setRelativePosition({0.5, 0.5});
            keep->setAnchorPoint(0.5, 0.5);
            box->addChild(keep);
            // Order 2 is the one Top had, which keeps the box above Under.
            h.find("Alpha")->addChild(box, 2);
            scaled = box.get();
        }
        scaled->setScaleX(c.scaleX);
        scaled->setScaleY(c.scaleY);
        calls().clear();
        h.touchAt({640, 360});
        EXPECT_EQ(std::vector<std::string>{"TSceneAlpha.onPress Under"}, calls()) << "the element below takes it";
        calls().clear();
        EXPECT_FALSE(h.touchAt({10, 10})) << "nor does it take a touch far from it";
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(TouchTest, AReleaseOutsideTheElementIsNoPress) {
    auto& ui = XoUISystem::getInstance();
    // Start and end are dispatched separately because they need different points; 100,100 lies
    // outside Top, so its onPress does not follow.
    ui.dispatchTouchBegan({640, 360});
    ui.dispatchTouchEnded({100, 100});
    EXPECT_EQ(std::vector<std::string>{"TSceneAlpha.onTouch Top"}, calls());
}

TEST_F(TouchTest, APressThatRemovesItsOwnButtonIsSafe) {
    // The hook takes the button out of the tree while that button's own press is still being
    // handled. It stays set for the second touch, which removes Under in the same way.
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
    // Only three of the five keys are recorded: neither the OK key sent before the keypad was
    // enabled nor the desktop key reaches a handler.
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onKeyArrowClicked 7", "TSceneAlpha.onKeyEnterClicked Alpha",
                                        "TSceneAlpha.onKeyBackClicked Alpha"}),
              calls());
}
