// Each kind of action, read at chosen times on the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// Runs actions of many kinds on an element and compares what they do to it with values worked out
// by hand. The main test is a table: a row prepares the element, makes the action, and says how to
// read the result and what it should be at chosen times. Each row gets a new scene, and the clock
// is moved from one reading to the next. Positions are fractions of the parent box, while jump
// heights are in points. The tests after the table cover progress bars and durations that cannot
// be played.
struct At {
    double time;   // seconds since the action was run
    double value;  // what `read` gives then
};
// One row of the table. The actions are made by a function instead of being stored, so an action
// comes into being only when its row's scene is up.
struct KindCase {
    const char* name;
    // Sets the starting state before the action runs; most kinds start from whatever they find on
    // the element.
    std::function<void(XoUIElement&)> prepare;
    std::function<XoUIActionPtr()> make;
    // Brings the property under test down to one number: opacity and colour are cast, and
    // yes-or-no states become 1 or 0.
    std::function<double(XoUIElement&)> read;
    // Times must rise from entry to entry, because the clock is advanced by the difference between
    // neighbours.
    std::vector<At> at;
};

// Used directly as the read function of a row. A row follows one axis, so a move along both takes
// two rows.
double posX(XoUIElement& e) { return e.getRelativePosition().x; }
double posY(XoUIElement& e) { return e.getRelativePosition().y; }
void at(XoUIElement& e, double x, double y) { e.setRelativePosition(x, y); }
}  // namespace

TEST(ActionKinds, ValuesAtChosenTimes) {
    const KindCase cases[] = {
        {"MoveTo x",
         [](XoUIElement& e) { at(e, 0.1, 0.2); },
         [] {
             // From 0.1 to 0.9 in 1 s: at 0.25 s x is 0.1 + 0.8 * 0.25 = 0.3. The reading at 2 s
             // shows that it stays on the target afterwards.
             return XoUIActionMoveTo::create(1, {0.9, 0.6});
         },
         posX,
         {{0, 0.1}, {0.25, 0.3}, {0.5, 0.5}, {1, 0.9}, {2, 0.9}}},
        {"MoveTo y",
         [](XoUIElement& e) { at(e, 0.1, 0.2); },
         [] {
             return XoUIActionMoveTo::create(1, {0.9, 0.6});
         },
         posY,
         {{0.5, 0.4}, {1, 0.6}}},
        {"MoveTo from a start position",
         [](XoUIElement& e) { at(e, 0.1, 0.2); },
         [] {
             auto a = XoUIActionMoveTo::create(0.5, {0.22, 0.5});
             // The given start replaces the prepared 0.1. The way is 0.52 long in 0.5 s, so one
             // frame of 1/60 s covers a thirtieth of it, and half the time gives -0.3 + 0.26 =
             // -0.04.
             a->setStartPosition({-0.3, 0.5});
             return a;
         },
         posX,
         {{1.0 / 60, -0.3 + 0.52 / 30}, {0.25, -0.04}, {0.5, 0.22}}},
        {"MoveTo from the current position (an offset)",
         [](XoUIElement& e) { at(e, 0.2, 0.2); },
         [] {
             auto a = XoUIActionMoveTo::create(0.3, {0.125, 0.27});
             // Turns the target into an offset from where the element stands: y ends at 0.2 + 0.27
             // = 0.47 and not at 0.27.
             a->setStartWithCurrentPosition(true);
             return a;
         },
         posY,
         {{0.15, 0.335}, {0.3, 0.47}}},
        {"MoveBy, run twice",
         [](XoUIElement& e) { at(e, 0.5, 0.5); },
         [] {
             auto a = XoUIActionMoveBy::create(0.5, {0, 0.1});
             // The second pass adds its offset to where the first one ended, 0.5 to 0.6 to 0.7,
             // and there is no third.
             a->setRunTimes(2);
             return a;
         },
         posY,
         {{0.25, 0.55}, {0.5, 0.6}, {0.75, 0.65}, {1, 0.7}, {2, 0.7}}},
        {"FadeTo",
         [](XoUIElement& e) { e.setOpacity(255); },
         [] { return XoUIActionFadeTo::create(0.5, 0); },
         [](XoUIElement& e) { return (double)e.getOpacity(); },
         {{0.1, 204}, {0.5, 0}}},
        {"FadeIn",
         [](XoUIElement& e) { e.setOpacity(0); },
         [] { return XoUIActionFadeIn::create(1); },
         [](XoUIElement& e) { return (double)e.getOpacity(); },
         {{0.2, 51}, {1, 255}}},
        {"FadeOut",
         [](XoUIElement& e) { e.setOpacity(200); },
         [] { return XoUIActionFadeOut::create(1); },
         [](XoUIElement& e) { return (double)e.getOpacity(); },
         {{0.5, 100}, {1, 0}}},
        {"ContainerFadeFromTo reaches the children",
         [](XoUIElement& e) {
             // The reading is taken two levels below the element that runs the action, so the fade
             // has to go down the whole branch and not just to the direct children.
             auto child = std::make_shared<XoUIContainer>();
             auto grandchild = std::make_shared<XoUIContainer>();
             grandchild->setName("gc");
             // Neither end of the fade, so the 204 read at 0.1 s shows that the fade starts from
             // the given 255 and not from the opacity it finds.
             grandchild->setOpacity(80);
             child->addChild(grandchild);
             e.addChild(child);
         },
         [] { return XoUIActionContainerFadeFromTo::create(0.5, 255, 0); },
         [](XoUIElement& e) { return (double)e.getChildElement("gc")->getOpacity(); },
         {{0.1, 204}, {0.4, 51}, {0.5, 0}}},
        {"ScaleTo uniform",
         [](XoUIElement& e) { e.setScale(1.5); },
         [] { return XoUIActionScaleTo::create(0.3); },
         [](XoUIElement& e) { return e.getScaleX(); },
         {{0.15, 1.25}, {0.3, 1}}},
        {"ScaleTo x and y (y)",
         [](XoUIElement& e) { e.setScale(1); },
         [] { return XoUIActionScaleTo::create(0.4, 1.4, 0.9); },
         [](XoUIElement& e) { return e.getScaleY(); },
         {{0.2, 0.95}, {0.4, 0.9}}},
        {"ScaleBy (there and back)",
         [](XoUIElement& e) { e.setScale(2); },
         [] {
             // The factors multiply the scale found when each part starts: 2 * 1.3 = 2.6, then 2.6
             // / 1.3 = 2. Halfway through the first part the scale is 2.3.
             return XoUIActionSequence::create(
                 {XoUIActionScaleBy::create(0.2, 1.3), XoUIActionScaleBy::create(0.2, 1 / 1.3)});
         },
         [](XoUIElement& e) { return e.getScale(); },
         {{0.1, 2.3}, {0.2, 2.6}, {0.4, 2}}},
        {"RotateTo goes through every degree",
         [](XoUIElement& e) { e.setRotation(0); },
         [] { return XoUIActionRotateTo::create(1, 8 * 360 + 150); },
         [](XoUIElement& e) { return e.getRotation(); },
         {{0.5, 1515}, {1, 3030}}},
        {"RotateTo of duration 0 flips at once",
         [](XoUIElement& e) { e.setRotation(360); },
         [] { return XoUIActionRotateTo::create(0, 180); },
         [](XoUIElement& e) { return e.getRotation(); },
         {{1.0 / 60, 180}}},
        {"RotateBy",
         [](XoUIElement& e) { e.setRotation(30); },
         [] { return XoUIActionRotateBy::create(0.4, -720); },
         [](XoUIElement& e) { return e.getRotation(); },
         {{0.2, -330}, {0.4, -690}}},
        {"DelayTime changes nothing",
         [](XoUIElement& e) { at(e, 0.3, 0.3); },
         [] { return XoUIActionDelayTime::create(1); },
         posX,
         {{0.5, 0.3}, {1, 0.3}}},
        // 36 points high in a box 360 points high: 0.1 of it. Two hops in 1 s.
        {"JumpTo",
         [](XoUIElement& e) { at(e, 0.2, 0.5); },
         [] {
             // Each hop lasts 0.5 s and is a parabola, 4 * p * (1 - p) of the height. At 0.125 s p
             // is 0.25, which gives 0.75 of 0.1 and so y = 0.575; the top comes at 0.25 s and the
             // landing at 0.5 s.
             return XoUIActionJumpTo::create(1, {0.6, 0.5}, 36, 2);
         },
         posY,
         {{0.125, 0.575}, {0.25, 0.6}, {0.5, 0.5}, {0.75, 0.6}, {1, 0.5}}},
        {"JumpTo moves along",
         [](XoUIElement& e) { at(e, 0.2, 0.5); },
         [] {
             // The way along x is even and takes no notice of the hops: a quarter of the time
             // gives a quarter of the 0.4.
             return XoUIActionJumpTo::create(1, {0.6, 0.5}, 36, 2);
         },
         posX,
         {{0.25, 0.3}, {1, 0.6}}},
        {"JumpBy",
         [](XoUIElement& e) { at(e, 0.2, 0.5); },
         [] {
             // The hop is added on top of the move: halfway, y is 0.5 + 0.05 for the move + 0.1
             // for the hop = 0.65.
             return XoUIActionJumpBy::create(0.5, {0, 0.1}, 36, 1);
         },
         posY,
         {{0.25, 0.65}, {0.5, 0.6}}},
        {"TintTo (green)",
         [](XoUIElement& e) {
             e.setColor({255, 255, 255});
         },
         [] {
             // Red is 255 at both ends and would show nothing, so green is read: after a fifth of
             // the time it has lost a fifth, 255 - 51 = 204.
             return XoUIActionTintTo::create(0.5, {255, 0, 0});
         },
         [](XoUIElement& e) { return (double)e.getColor().g; },
         {{0.1, 204}, {0.5, 0}}},
        {"Hide",
         [](XoUIElement& e) { e.setVisible(true); },
         [] { return XoUIActionHide::create(); },
         [](XoUIElement& e) { return e.isVisible() ? 1.0 : 0.0; },
         {{1.0 / 60, 0}}},
        {"Show after a wait",
         [](XoUIElement& e) { e.setVisible(false); },
         [] {
             // Show takes no time, so it has to act in the same frame in which the wait ends; the
             // reading at exactly 0.5 s depends on that.
             return XoUIActionSequence::create({XoUIActionDelayTime::create(0.5), XoUIActionShow::create()});
         },
         [](XoUIElement& e) { return e.isVisible() ? 1.0 : 0.0; },
         {{0.25, 0}, {0.5, 1}}},
        {"RemoveSelf after a wait",
         [](XoUIElement&) {},
         [] {
             // The element can still be read after it has left the tree, because the scene object
             // holds a shared pointer to it.
             return XoUIActionSequence::create({XoUIActionDelayTime::create(0.5), XoUIActionRemoveSelf::create()});
         },
         [](XoUIElement& e) { return e.getParent() ? 1.0 : 0.0; },
         {{0.25, 1}, {0.5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so no position, opacity or running action carries over from
        // the row before.
        ActionTestScene s;
        c.prepare(*s.e);
        s.e->runUIAction(c.make());
        double t = 0;
        for (const auto& a : c.at) {
            // The times in the table count from the start of the action, while the clock takes
            // steps, hence the difference.
            s.h.advance(a.time - t);
            t = a.time;
            EXPECT_NEAR(a.value, c.read(*s.e), 1e-9) << "at " << a.time << " s";
        }
    }
}

// The bar is set to 40 first, to tell the action's own start of 0 from the value it finds.
TEST(ActionKinds, ProgressFromToFillsTheBar) {
    ActionTestScene s;
    auto bar = std::make_shared<XoUIProgress>();
    s.box->addChild(bar);
    bar->setPercentage(40);
    // 100 points take 2 s.
    bar->runUIAction(XoUIActionProgressFromTo::create(60 / 50.0, 0, 60));
    // A frame of no length lets the action write its start value without moving on.
    s.h.frame(0);
    EXPECT_DOUBLE_EQ(0, bar->getPercentage());
    s.h.advance(0.6);
    EXPECT_NEAR(30, bar->getPercentage(), 1e-9);
    s.h.advance(0.6);
    EXPECT_NEAR(60, bar->getPercentage(), 1e-9);
    EXPECT_EQ(0u, bar->getNumberOfRunningActions());
}

// The element e is a plain container. The mistake is logged, but the action still runs out and
// makes its finish call, so whatever waits for that call is not left hanging.
TEST(ActionKinds, ProgressOnAnElementThatIsNoBarIsLoggedAndEnds) {
    ActionTestScene s;
    auto a = XoUIActionProgressFromTo::create(0.5, 0, 100);
    a->setFinishFunction("onDone");
    s.e->runUIAction(a);
    s.h.advance(0.5);
    EXPECT_TRUE(s.h.logContains("XoUIActionProgressFromTo on e: not a progress bar"));
    EXPECT_EQ(std::vector<std::string>{"onDone"}, s.host().names());
}

// Such a duration counts as no time at all, so the target is reached in the first frame. A plain
// test for less than zero would let both infinity and NaN through, as NaN compares false with
// everything.
TEST(ActionKinds, NegativeOrEndlessDurationsEndAtOnce) {
    for (double d : {-1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ActionTestScene s;
        s.e->setRelativePosition(0, 0);
        s.e->runUIAction(XoUIActionMoveTo::create(d, {1, 1}));
        s.h.frame();
        EXPECT_EQ((XoPoint{1, 1}), s.e->getRelativePosition()) << d;
    }
}
