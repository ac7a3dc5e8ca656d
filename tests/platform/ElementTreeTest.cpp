/*
 * Checks the element tree behind a screen: which object a handler call reaches, how names are
 * looked up, how z-order sorts children, what adding and removing do, and how points convert
 * between an element and the window. Most tests use a fixture that stores one layout and shows it,
 * so the tree has already entered when a test body starts and the recorded onEnter calls are part
 * of the expected lists. The lookup test at the end builds a large tree of its own and never puts
 * it in a scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/RecordingObject.h"

namespace {
// Both buttons name the same handler and sit in an unbound container. The nearest bound element
// above "Deep" is the frame; above "InPanel" it is "Panel". Order 5 places "Panel" after "Outer".
const char* kScreen = R"(<Element Type="XoUIFrame" Name="Alpha" ObjectName="TSceneAlpha">
  <Element Type="XoUIContainer" Name="Outer">
    <Element Type="XoUIButton" Name="Deep" PushFunctionName="onPress" RelativeSize="0.1,0.1"/>
  </Element>
  <Element Type="XoUIContainer" Name="Panel" ObjectName="TPanelGamma" Order="5">
    <Element Type="XoUIContainer" Name="Inner">
      <Element Type="XoUIButton" Name="InPanel" PushFunctionName="onPress"/>
    </Element>
  </Element>
</Element>)";

// root is declared after h and so is released first, while the client still exists. A failed
// ASSERT in SetUp keeps the test body from running with a null root.
class ElementTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecordingObjects();
        XoLayoutStore::getInstance().addLayout("Alpha", kScreen);
        root = h.showLayout("Alpha");
        ASSERT_TRUE(root);
    }
    ClientHarness h;
    XoUIElementPtr root;
};
}  // namespace

TEST_F(ElementTreeTest, HandlersGoToTheNearestBoundAncestor) {
    h.findAs<XoUIButton>("Deep")->press();
    h.findAs<XoUIButton>("InPanel")->press();
    EXPECT_EQ((std::vector<std::string>{"TSceneAlpha.onEnter Alpha", "TSceneAlpha.onPress Deep"}),
              TSceneAlpha::getInstance().calls);
    EXPECT_EQ((std::vector<std::string>{"TPanelGamma.onEnter Panel", "TPanelGamma.onPress InPanel"}),
              TPanelGamma::getInstance().calls);
}

TEST_F(ElementTreeTest, ObjectIndexBindsOneInstanceAndAGoneInstanceIsNoCall) {
    // Never registered under a name: this object can be reached only through the index that
    // addInstance returns.
    struct Box : XoObject {
        Box() : XoObject("Box") {
            bindMethod("onPress", [this](const XoCall&) { ++presses; });
        }
        int presses = 0;
    };
    auto box = std::make_shared<Box>();
    int idx = XoObjectRegistry::getInstance().addInstance(box);
    XoUIElement* panel = h.find("Panel");
    // From here the index decides instead of the ObjectName in the layout, so the next press
    // reaches box and not TPanelGamma.
    panel->setObjectIndex(idx);
    EXPECT_EQ(idx, panel->getObjectIndex());
    h.findAs<XoUIButton>("InPanel")->press();
    EXPECT_EQ(1, box->presses);
    // The test still holds box, so the object itself lives on. The missing registry entry alone
    // turns the next press into a logged non-call.
    XoObjectRegistry::getInstance().removeInstance(idx);
    h.findAs<XoUIButton>("InPanel")->press();
    EXPECT_EQ(1, box->presses);
    EXPECT_TRUE(h.logContains("no bound object"));
}

TEST_F(ElementTreeTest, LookupIsDepthFirstInZOrderAndCastsByClass) {
    auto extra = std::make_shared<XoUIImage>();
    extra->setName("Deep");
    root->addChild(extra, 10);
    // "Outer" (order 0) comes before the new image (order 10): its deep button is found first.
    EXPECT_NE(nullptr, XoUIElement::castTo<XoUIButton>(root->getChildElement("Deep")));
    // The lookup stops at the first element of that name and the cast comes afterwards, so the
    // image called "Deep" is not found although it is in the tree.
    EXPECT_EQ(nullptr, XoUIElement::castTo<XoUIImage>(root->getChildElement("Deep")));
    EXPECT_EQ(nullptr, root->getChildElement("Missing"));
    EXPECT_NE(nullptr, XoUIElement::castTo<XoUIFrame>(root.get()));
    EXPECT_NE(nullptr, XoUIElement::castTo<XoUIContainer>(root.get())) << "a frame is a container";
    EXPECT_EQ(nullptr, XoUIElement::castTo<XoUILabelTTF>(root.get()));
}

TEST_F(ElementTreeTest, ZOrderKeepsChildrenSortedAndStable) {
    auto make = [](const std::string& n) {
        auto e = std::make_shared<XoUIContainer>();
        e->setName(n);
        return e;
    };
    auto parent = make("p");
    auto a = make("a"), b = make("b"), c = make("c");
    // Orders 3, 1, 3 give b first, then a and c in the order they were added.
    parent->addChild(a, 3);
    parent->addChild(b, 1);
    parent->addChild(c, 3);
    auto names = [&] {
        std::string s;
        for (auto& ch : parent->getChildren()) s += ch->getName();
        return s;
    };
    EXPECT_EQ("bac", names());
    // Moving b from 1 to 9 sends it behind both others, which keep their places.
    b->setZOrder(9);
    EXPECT_EQ("acb", names());
    // a already has order 3. Setting the same value again must not move it behind c.
    a->setZOrder(3);
    EXPECT_EQ("acb", names());
}

TEST_F(ElementTreeTest, RemovingRunsExitAndCleanupButAHeldElementSurvives) {
    // The shared pointer is needed because removal drops the parent's reference, and the panel is
    // still used afterwards.
    XoUIElementPtr panel = h.find("Panel")->getSharedPtr();
    panel->enableSchedule("tick", 0);
    panel->removeFromParentAndCleanup(true);
    EXPECT_EQ("TPanelGamma.onExit Panel", TPanelGamma::getInstance().calls.back());
    EXPECT_EQ(nullptr, panel->getParent());
    EXPECT_FALSE(panel->isRunning());
    EXPECT_EQ(nullptr, h.find("Panel"));
    // A second of frames without a tick shows that the schedule set above no longer runs.
    h.advance(1);
    EXPECT_TRUE(TPanelGamma::getInstance().ticks.empty());
    // Held by code, it can be shown again later (the chat window does this).
    root->addChild(panel);
    // Adding it to the running root enters it again, so its object gets a second onEnter.
    EXPECT_EQ("TPanelGamma.onEnter Panel", TPanelGamma::getInstance().calls.back());
}

TEST_F(ElementTreeTest, AnElementCannotBeAddedTwiceOrIntoItself) {
    XoUIElementPtr outer = h.find("Outer")->getSharedPtr();
    // "Outer" is still a child of root, so this second add is refused and logged.
    root->addChild(outer);
    EXPECT_TRUE(h.logContains("already has a parent"));
    // Taken out first, so that the next refusal can only come from the cycle and not from a parent
    // it still has.
    outer->removeFromParentAndCleanup(false);
    // "Deep" lies inside outer. Accepting this would close a ring in which shared pointers keep
    // each other alive and a walk down the tree never ends.
    outer->getChildElement("Deep")->addChild(outer);
    EXPECT_TRUE(h.logContains("contain itself"));
    EXPECT_EQ(nullptr, outer->getParent());
}

TEST_F(ElementTreeTest, PointsConvertBetweenElementSpaces) {
    // The frame fills the 1280x720 window; "Deep" is 0.1 x 0.1 of "Outer" (the whole frame), centred.
    XoUIElement* deep = h.find("Deep");
    EXPECT_EQ((XoSize{128, 72}), deep->getContentSize());
    // The point (0,0) is a corner of the element, half its size away from the centre at (640,360).
    XoPoint world = deep->convertToWorldSpace({0, 0});
    EXPECT_NEAR(640 - 64, world.x, 1e-9);
    EXPECT_NEAR(360 - 36, world.y, 1e-9);
    deep->setScale(2);
    deep->setRotation(90);
    // (128,72) is the opposite corner, (+64,+36) from the centre before scale and rotation. It
    // should end at (712,232) in the window.
    XoPoint corner = deep->convertToWorldSpace({128, 72});
    // Scaled by 2 about the centre the corner is at (+128,+72); a quarter turn clockwise makes it (+72,-128).
    EXPECT_NEAR(640 + 72, corner.x, 1e-9);
    EXPECT_NEAR(360 - 128, corner.y, 1e-9);
    // The way back must undo both the scale and the rotation and give the starting corner again.
    XoPoint back = deep->convertToNodeSpace(corner);
    EXPECT_NEAR(128, back.x, 1e-9);
    EXPECT_NEAR(72, back.y, 1e-9);
}

TEST(ElementLookup, ABigTreeAnswersLikeAWalkAndSeesEveryChangeUnderIt) {
    ClientHarness h;
    auto root = std::make_shared<XoUIContainer>();
    // Rows of a long list, each with children of the same names.
    std::vector<XoUIElementPtr> rows;
    // 500 rows with two children each make 1500 elements below root, and the names "icon" and
    // "label" occur 500 times each.
    for (int i = 0; i < 500; ++i) {
        auto row = std::make_shared<XoUIContainer>();
        row->setName("row" + std::to_string(i));
        for (const char* n : {"icon", "label"}) {
            auto c = std::make_shared<XoUIContainer>();
            c->setName(n);
            row->addChild(c);
        }
        root->addChild(row);
        rows.push_back(row);
    }
    // The first of a name depth first, before and after the index the walk leaves behind.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(rows[0]->getChildren()[0].get(), root->getChildElement("icon"));
        // The last row is found only after all the rows before it and their children have been
        // passed.
        EXPECT_EQ(rows[499].get(), root->getChildElement("row499"));
        EXPECT_EQ(nullptr, root->getChildElement("none"));
    }
    // A rename, a removal, an addition deep down and a z-order change are all seen.
    rows[7]->getChildren()[1]->setName("renamed");
    // From here on each change is followed at once by a lookup from root, so an answer remembered
    // from before the change would show.
    EXPECT_EQ(rows[7]->getChildren()[1].get(), root->getChildElement("renamed"));
    root->removeChild(rows[0].get());
    // With row 0 gone, the first "icon" depth first is the one in row 1.
    EXPECT_EQ(rows[1]->getChildren()[0].get(), root->getChildElement("icon"));
    EXPECT_EQ(nullptr, root->getChildElement("row0"));
    auto late = std::make_shared<XoUIContainer>();
    late->setName("late");
    // The new element hangs under an icon, three levels below root, so a change that deep must
    // reach root's lookup as well.
    rows[300]->getChildren()[0]->addChild(late);
    EXPECT_EQ(late.get(), root->getChildElement("late"));
    // The other rows were added without an order, so -1 puts row 400 ahead of them and its icon is
    // met first.
    rows[400]->setZOrder(-1);
    EXPECT_EQ(rows[400]->getChildren()[0].get(), root->getChildElement("icon")) << "now first in z-order";
    EXPECT_EQ(late.get(), rows[300]->getChildElement("late")) << "a row's own lookup";
}
