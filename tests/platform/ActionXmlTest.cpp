// Action XML: createUIActionFromXmlText and the <Action> children of element XML.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// Null comes back for XML that builds no action, so a test that goes on to use the result asserts
// it first. Building doesn't start anything: the action has no effect until runUIAction gets it.
XoUIActionPtr fromXml(const std::string& xml) { return XoUISystem::getInstance().createUIActionFromXmlText(xml); }
}  // namespace

// The message tip's fade as the tip writes it: numbers with six decimals.
TEST(ActionXml, TheTipFade) {
    ActionTestScene s;
    // This finish name is set up on the host before the action starts; the tests below check
    // onDone and onFirst without such a call.
    s.host().record("FadeToFinish");
    auto a = fromXml(
        R"(<Action Type="XoUIActionFadeTo" EaseRate="10.000000" Duration="0.500000" Opacity="0" IsLoop="False" )"
        R"(IsChildAction="True" RunTimes="1" FinishFunction="FadeToFinish"/>)");
    ASSERT_TRUE(a);
    EXPECT_STREQ("XoUIActionFadeTo", a->getTypeName());
    EXPECT_DOUBLE_EQ(0.5, a->getDuration());
    EXPECT_EQ(XoUIEase::None, a->getRateType());  // a rate without a rate type eases nothing
    s.e->runUIAction(a);
    s.h.advance(0.4);
    // The fade starts from 255. After 0.4 of its 0.5 s it has gone 80 percent of the way to 0, so
    // 255 * 0.2 = 51 is left. An eased fade would give another value here, so this also shows that
    // EaseRate 10 has no effect.
    EXPECT_EQ(51, s.e->getOpacity());
    s.h.advance(0.1);
    EXPECT_EQ(0, s.e->getOpacity());
    // Comparing the whole list, not just looking for the name, also catches a finish function that
    // is called twice.
    EXPECT_EQ(std::vector<std::string>{"FadeToFinish"}, s.host().names());
}

// A nested description: the loading screen's letter flight, and the attributes of each kind.
TEST(ActionXml, NestedDescriptionRunsAsWritten) {
    ActionTestScene s;
    // The XML names no start scale or start position, so the action has to take these values from
    // the element when it starts.
    s.e->setScale(3);
    s.e->setRelativePosition(0.5, 0.5);
    auto a = fromXml(R"(
        <Action Type="XoUIActionSequence" Duration="0.5" FinishFunction="onDone" Tag="5">
          <ChildAction Type="XoUIActionSpawn">
            <ChildAction Type="XoUIActionScaleTo" Duration="0.4" Scale="1" RateType="EaseOut" EaseRate="0.2"/>
            <ChildAction Type="XoUIActionMoveTo" Duration="0.4" Position="0.439583,0.298438"
                         RateType="EaseOut" EaseRate="0.2" FinishFunction="onFirst"/>
          </ChildAction>
          <ChildAction Type="XoUIActionDelayTime" Duration="0.2"/>
          <ChildAction Type="XoUIActionMoveTo" Duration="0.3" Position="0.535416,0.562501"/>
        </Action>)");
    ASSERT_TRUE(a);
    EXPECT_EQ(5, a->getTag());
    // The Duration of 0.5 on the sequence doesn't count; its length comes from its children. The
    // two actions of the spawn run side by side for 0.4 s, then the delay adds 0.2 and the last
    // move 0.3.
    EXPECT_NEAR(0.9, a->getDuration(), 1e-12);
    s.e->runUIAction(a);
    // EaseOut of rate 0.2 is t^5: at half time 1/32 of the way.
    s.h.advance(0.2);
    // The scale goes from 3 to 1, a change of -2, and 1/32 of that is done: 3 - 0.0625 = 2.9375.
    EXPECT_NEAR(3 - 2.0 / 32, s.e->getScale(), 1e-9);
    s.h.advance(0.7);
    // 0.2 + 0.7 s is the very end of the sequence, where the element must be on the target of the
    // last move and not on that of the move inside the spawn.
    EXPECT_NEAR(0.535416, s.e->getRelativePosition().x, 1e-12);
    EXPECT_EQ((std::vector<std::string>{"onFirst", "onDone"}), s.host().names());
    // onFirst hangs on a move inside the spawn and fires when that move ends, while onDone waits
    // for the whole sequence.
    EXPECT_NEAR(0.4, s.host().calls[0].time, 1e-9);
    EXPECT_NEAR(0.9, s.host().calls[1].time, 1e-9);
}

// Each row runs one action by itself for a set time and then reads one number back from the
// element. Rows that stop halfway check the course of the action, rows that stop at its end check
// the target. A new attribute or kind needs only a new row.
TEST(ActionXml, EachKindReadsItsAttributes) {
    // All rows start at position 0.5,0.5 with scale 2. The first move is half done at 0.5 + 0.4 /
    // 2 = 0.7. With StartWithCurrentPosition the Position is an offset, so y ends at 0.5 + 0.2 =
    // 0.7 and not at 0.2. ScaleBy multiplies, 2 * 1.5 = 3, and ScaleTo without a Scale goes to 1.
    struct Case {
        const char* xml;
        // Time to advance before reading, which need not be the Duration: the RotateBy with
        // RunTimes 3 needs 3 s for 3 * 90 = 270 degrees, and the endless rows are read after 100
        // and 50 rounds of 10 degrees.
        double seconds;
        // Turns whatever the row looks at into a double, so flags such as visibility or having a
        // parent are compared as 1 or 0 in the same way as positions.
        std::function<double(XoUIElement&)> read;
        // Height is in units of the parent and not a fraction: 36 lifts y by 0.1, from 0.5 to 0.6,
        // which fits a parent 360 high. One jump peaks at half time, two jumps peak first at a
        // quarter. SineIn at half time has gone 1 - cos(45 degrees), that is 1 - sqrt(0.5).
        double expected;
    } cases[] = {
        {R"(<Action Type="XoUIActionMoveTo" Duration="1" Position="0.9,0.1"/>)", 0.5,
         [](XoUIElement& e) { return e.getRelativePosition().x; }, 0.7},
        {R"(<Action Type="XoUIActionMoveTo" Duration="1" StartPosition="0,0" Position="1,1"/>)", 0.25,
         [](XoUIElement& e) { return e.getRelativePosition().y; }, 0.25},
        {R"(<Action Type="XoUIActionMoveTo" Duration="1" Position="0.1,0.2" StartWithCurrentPosition="True"/>)", 1,
         [](XoUIElement& e) { return e.getRelativePosition().y; }, 0.7},
        {R"(<Action Type="XoUIActionMoveBy" Duration="1" Position="-0.5,0"/>)", 1,
         [](XoUIElement& e) { return e.getRelativePosition().x; }, 0},
        {R"(<Action Type="XoUIActionFadeIn" Duration="1"/>)", 1, [](XoUIElement& e) { return (double)e.getOpacity(); },
         255},
        {R"(<Action Type="XoUIActionFadeOut" Duration="1"/>)", 1, [](XoUIElement& e) { return (double)e.getOpacity(); },
         0},
        {R"(<Action Type="XoUIActionContainerFadeFromTo" Duration="1" FromOpacity="0" ToOpacity="200"/>)", 0.5,
         [](XoUIElement& e) { return (double)e.getOpacity(); }, 100},
        {R"(<Action Type="XoUIActionScaleTo" Duration="1" ScaleX="2" ScaleY="3"/>)", 1,
         [](XoUIElement& e) { return e.getScaleY(); }, 3},
        {R"(<Action Type="XoUIActionScaleTo" Duration="0.1"/>)", 0.1, [](XoUIElement& e) { return e.getScaleX(); }, 1},
        {R"(<Action Type="XoUIActionScaleBy" Duration="0.1" Scale="1.5"/>)", 0.1,
         [](XoUIElement& e) { return e.getScaleX(); }, 3},
        {R"(<Action Type="XoUIActionRotateTo" Duration="1" Rotation="-45"/>)", 1,
         [](XoUIElement& e) { return e.getRotation(); }, -45},
        {R"(<Action Type="XoUIActionRotateBy" Duration="1" Rotation="90" RunTimes="3"/>)", 3,
         [](XoUIElement& e) { return e.getRotation(); }, 270},
        {R"(<Action Type="XoUIActionJumpTo" Duration="1" Position="0.5,0.5" Height="36" Jumps="1"/>)", 0.5,
         [](XoUIElement& e) { return e.getRelativePosition().y; }, 0.6},
        {R"(<Action Type="XoUIActionJumpBy" Duration="1" Position="0,0" Height="36" Jumps="2"/>)", 0.25,
         [](XoUIElement& e) { return e.getRelativePosition().y; }, 0.6},
        {R"(<Action Type="XoUIActionTintTo" Duration="1" Color="255,0,0"/>)", 1,
         [](XoUIElement& e) { return (double)e.getColor().b; }, 0},
        {R"(<Action Type="XoUIActionHide"/>)", 0.1, [](XoUIElement& e) { return e.isVisible() ? 1.0 : 0.0; }, 0},
        {R"(<Action Type="XoUIActionRepeatForever"><ChildAction Type="XoUIActionRotateBy" Duration="1" Rotation="10"/></Action>)",
         100, [](XoUIElement& e) { return e.getRotation(); }, 1000},
        {R"(<Action Type="XoUIActionSequence" IsLoop="True"><ChildAction Type="XoUIActionRotateBy" Duration="1" Rotation="10"/></Action>)",
         50, [](XoUIElement& e) { return e.getRotation(); }, 500},
        {R"(<Action Type="XoUIActionMoveTo" Duration="1" Position="1,0.5" RateType="SineIn"/>)", 0.5,
         [](XoUIElement& e) { return e.getRelativePosition().x; }, 0.5 + 0.5 * (1 - std::sqrt(0.5))},
        {R"(<ChildAction Type="XoUIActionRemoveSelf"/>)", 0.1, [](XoUIElement& e) { return e.getParent() ? 1.0 : 0.0; },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // A new scene for each row, because a row may leave the element hidden, without a parent
        // or turning forever.
        ActionTestScene s;
        s.e->setRelativePosition(0.5, 0.5);
        s.e->setScale(2);
        auto a = fromXml(c.xml);
        // A failed ASSERT leaves the whole test, so the rows after a broken one are not run.
        ASSERT_TRUE(a);
        s.e->runUIAction(a);
        s.h.advance(c.seconds);
        EXPECT_NEAR(c.expected, c.read(*s.e), 1e-9);
    }
}

// 3000000000 is above 2147483647, the largest signed 32-bit number, and would come out negative if
// it were narrowed on the way. The action is only read here and never run.
TEST(ActionXml, JumpsAreSixtyFourBit) {
    ActionTestScene s;
    auto a = fromXml(
        R"(<Action Type="XoUIActionJumpTo" Duration="1000000000" Position="0.5,0.5" Height="15" Jumps="3000000000"/>)");
    ASSERT_TRUE(a);
    // The raw pointer only borrows the action, which stays owned by a.
    auto* jump = dynamic_cast<XoUIActionJumpTo*>(a.get());
    ASSERT_TRUE(jump);
    EXPECT_EQ(3000000000LL, jump->getJumps());
    EXPECT_DOUBLE_EQ(1e9, jump->getDuration());
}

// An <Action> child of element XML runs on its element when the tree is built.
TEST(ActionXml, ElementXmlActionChildRuns) {
    ActionTestScene s;
    // The DelayTime action is written after the inner element but is a direct child of the outer
    // one, so it has to run on veil, while the sequence runs on icon.
    auto tree = XoUISystem::getInstance().createUIElementFromXmlText(R"(
        <Element Type="XoUIContainer" Name="veil" RelativePosition="0.5,0.5">
          <Element Type="XoUIImage" Name="icon" Scale="0">
            <Action Type="XoUIActionSequence">
              <ChildAction Type="XoUIActionScaleTo" Duration="0.3" Scale="2"/>
              <ChildAction Type="XoUIActionScaleTo" Duration="0.2" Scale="0.98"/>
            </Action>
          </Element>
          <Action Type="XoUIActionDelayTime" Duration="3.4" FinishFunction="onDone"/>
        </Element>)");
    ASSERT_TRUE(tree);
    s.frame->addChild(tree);
    s.h.advance(0.3);
    // The first scale step ends at 0.3 s, so the icon is caught at its largest, 2, before it
    // shrinks to 0.98 during the next 0.2 s.
    EXPECT_NEAR(2, tree->getChildElement("icon")->getScale(), 1e-9);
    s.h.advance(3.1);
    // An ASSERT, because the next line indexes the first call. 0.3 + 3.1 = 3.4 s is just the
    // length of the delay.
    ASSERT_EQ(std::vector<std::string>{"onDone"}, s.host().names());
    EXPECT_EQ(tree.get(), s.host().calls[0].element);
    EXPECT_NEAR(0.98, tree->getChildElement("icon")->getScale(), 1e-9);
}

// Bad action XML gives none and one error line that says what is wrong.
TEST(ActionXml, BadInputGivesNoneWithOneErrorLine) {
    struct Case {
        const char* xml;
        // Text that the error line must contain. In the last row it names the inner
        // XoUIActionFadeTo, so a bad child fails the whole tree and the sequence around it adds no
        // second line.
        const char* mention;
    } cases[] = {
        {"<Action Type=\"XoUIActionFadeTo\"", "not well formed"},
        {"", "not well formed"},
        {"<Action Duration=\"1\"/>", "action without Type: no Type"},
        {"<Action Type=\"XoUIActionWobble\"/>", "action XoUIActionWobble: unknown Type"},
        {"<Action Type=\"XoUIActionFadeTo\" Duration=\"soon\"/>", "bad value \"soon\" for Duration"},
        {"<Action Type=\"XoUIActionFadeTo\" Duration=\"-1\"/>", "bad value \"-1\" for Duration"},
        {"<Action Type=\"XoUIActionFadeTo\" Opacity=\"300\"/>", "bad value \"300\" for Opacity"},
        {"<Action Type=\"XoUIActionMoveTo\" Position=\"0.5\"/>", "bad value \"0.5\" for Position"},
        {"<Action Type=\"XoUIActionMoveTo\" RateType=\"Wobbly\"/>", "bad value \"Wobbly\" for RateType"},
        {"<Action Type=\"XoUIActionMoveTo\" IsLoop=\"maybe\"/>", "for IsLoop"},
        {"<Action Type=\"XoUIActionMoveTo\" RunTimes=\"0\"/>", "bad value \"0\" for RunTimes"},
        {"<Action Type=\"XoUIActionJumpTo\" Jumps=\"-3\"/>", "for Jumps"},
        {"<Action Type=\"XoUIActionJumpTo\" Jumps=\"99999999999999999999\"/>", "for Jumps"},
        {"<Action Type=\"XoUIActionTintTo\" Color=\"1,2\"/>", "for Color"},
        {"<Action Type=\"XoUIActionSequence\"><ChildAction Type=\"XoUIActionFadeTo\" Opacity=\"x\"/></Action>",
         "action XoUIActionFadeTo: bad value \"x\" for Opacity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        ClientHarness h;
        // Only lines logged from here on may count, or the total of one below would be off.
        h.clearLog();
        EXPECT_EQ(nullptr, fromXml(c.xml));
        int errors = 0;
        // The search is case-sensitive: a type name such as XoUIActionFadeTo has a capital A and
        // doesn't make a line count by itself.
        for (auto& l : h.logLines())
            if (l.find("action") != std::string::npos) {
                ++errors;
                EXPECT_NE(std::string::npos, l.find(c.mention)) << l;
            }
        EXPECT_EQ(1, errors);
    }
}

TEST(ActionXml, DeepNestingIsRefused) {
    ClientHarness h;
    std::string xml;
    // The tags are balanced, so the refusal must come from the depth and not from broken XML. The
    // limit has to stay below 100 levels for this to hold.
    for (int i = 0; i < 100; ++i) xml += "<Action Type=\"XoUIActionSequence\">";
    for (int i = 0; i < 100; ++i) xml += "</Action>";
    EXPECT_EQ(nullptr, fromXml(xml));
    EXPECT_TRUE(h.logContains("nested too deep"));
}

// A bad action makes the layout fail; unknown attributes are reported but build.
TEST(ActionXml, InElementXmlBadActionsFailAndUnknownAttributesWarn) {
    ClientHarness h;
    XoUIBuildReport bad;
    EXPECT_EQ(nullptr,
              XoUIXmlBuilder::build(
                  R"(<Element Type="XoUIImage" Name="p"><Action Type="XoUIActionFadeTo" Opacity="-1"/></Element>)",
                  "Pop", &bad));
    // One bad attribute gives one error, and its text leads from the layout name through the
    // element's tag to the action, so the place can be found in a large layout.
    ASSERT_EQ(1u, bad.errors.size());
    EXPECT_NE(std::string::npos,
              bad.errors[0].find("layout Pop: element <Element Type=\"XoUIImage\" Name=\"p\">: bad action"));

    XoUIBuildReport report;
    // The misspelt Opacty is deliberate: correcting it would remove the first of the two warnings
    // expected below.
    auto e = XoUIXmlBuilder::build(
        R"(<Element Type="XoUIImage" Name="p"><Action Type="XoUIActionFadeTo" Opacty="0"><Extra/></Action></Element>)",
        "Typo", &report);
    ASSERT_TRUE(e);
    // The action is already running although the element has no parent yet and no frame has
    // passed.
    EXPECT_EQ(1u, e->getNumberOfRunningActions());
    // The order is fixed too: the action's attributes are reported before its children.
    ASSERT_EQ(2u, report.warnings.size());
    EXPECT_NE(std::string::npos, report.warnings[0].find("action XoUIActionFadeTo: unknown attribute Opacty"));
    EXPECT_NE(std::string::npos, report.warnings[1].find("unknown child <Extra>"));
}
