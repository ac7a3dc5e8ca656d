// Methods named once: XO_BIND publishes a member function under its own name,
// and what C++ code finishes or schedules takes the member function itself.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/XoUIActions.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// An object made and dropped by the test, as a message box is.
struct TBoxLike : XoObject {
    TBoxLike() : XoObject("TBoxLike") {
        XO_BIND(onDone);
        XO_BIND(tick);
    }
    void onDone(XoUIElement* e) { done.push_back(e); }
    void tick(XoUIElement* e, double elapsed) { ticks.push_back(elapsed); }
    std::vector<XoUIElement*> done;
    std::vector<double> ticks;
};
}  // namespace

TEST(NamedOnce, BindPublishesTheMemberUnderItsOwnName) {
    ActionTestScene s;
    TBoxLike box;
    EXPECT_TRUE(box.hasMethod("onDone"));
    EXPECT_TRUE(box.hasMethod("tick"));
    XoCall c;
    c.element = s.e.get();
    EXPECT_TRUE(box.callMethod("onDone", c));
    EXPECT_EQ(std::vector<XoUIElement*>{s.e.get()}, box.done);
}

TEST(NamedOnce, AnActionFinishesWithAMemberFunction) {
    ActionTestScene s;
    TBoxLike box;
    auto a = XoUIActionDelayTime::create(0.5);
    a->setFinishFunction(&box, &TBoxLike::onDone);
    s.e->runUIAction(a);
    s.h.advance(0.49);
    EXPECT_TRUE(box.done.empty());
    s.h.advance(0.02);
    EXPECT_EQ(std::vector<XoUIElement*>{s.e.get()}, box.done);
    EXPECT_TRUE(s.host().calls.empty()) << "the frame's bound object is not asked";
}

TEST(NamedOnce, AScheduleCallsAMemberFunctionWithTheElapsedTime) {
    ActionTestScene s;
    TBoxLike box;
    s.e->enableSchedule(&box, &TBoxLike::tick, 1.0);
    s.h.advance(2.01);
    ASSERT_EQ(2u, box.ticks.size());
    EXPECT_NEAR(1.0, box.ticks[0], 1e-6);
    s.e->disableSchedule();
    s.h.advance(2);
    EXPECT_EQ(2u, box.ticks.size());
}

TEST(NamedOnce, ACallOfAnObjectThatIsGoneDoesNothing) {
    ActionTestScene s;
    auto box = std::make_unique<TBoxLike>();
    auto a = XoUIActionDelayTime::create(0.5);
    a->setFinishFunction(box.get(), &TBoxLike::onDone);
    s.e->runUIAction(a);
    s.e->enableSchedule(box.get(), &TBoxLike::tick, 0);
    box.reset();
    s.h.advance(1);  // neither reaches the destroyed object (AddressSanitizer would tell)
    EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
}
