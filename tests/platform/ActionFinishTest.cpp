// Where an action's finish function goes, and what it is called with.
#include <gtest/gtest.h>

#include "platform/ui/XoUIActions.h"
#include "tests/platform/ActionTestScene.h"

namespace {
// A finish object given to the action (the slide animations' own object).
struct TSlideUtil : XoObject, XoSingleton<TSlideUtil> {
    TSlideUtil() : XoObject("TSlideUtil") {
        // The bound function keeps a pointer to this object, so the object must stay where it is
        // for as long as the binding is used.
        bindMethod("onDone", [this](const XoCall& c) { calls.push_back({c.element, c.data}); });
    }
    // Element first, data second. The tests expect exactly one entry, also on the second pass of a
    // loop, so the list has to be empty when a scene starts.
    std::vector<std::pair<XoUIElement*, void*>> calls;
};
}  // namespace

// Neither the action nor the element names an object, so the call climbs from e through the box to
// the frame, which is bound to TActionHost.
TEST(ActionFinish, GoesToTheNearestBoundObjectWithTheElement) {
    ActionTestScene s;
    auto a = XoUIActionFadeTo::create(0.2, 0);
    a->setFinishFunction("onDone");
    int data = 7;
    // The pointer is handed on as it is and the same address must come back, so what it points to
    // has to live until the finish call.
    a->setFinishFunctionData(&data);
    s.e->runUIAction(a);
    s.h.advance(0.2);
    ASSERT_EQ(1u, s.host().calls.size());
    EXPECT_EQ("onDone", s.host().calls[0].method);
    EXPECT_EQ(s.e.get(), s.host().calls[0].element);
    EXPECT_EQ(&data, s.host().calls[0].data);
}

// Both ways of giving the object must win over the frame's host. The host has an onDone too, so a
// call that went the wrong way would show up in its list.
TEST(ActionFinish, GoesToAGivenFinishObjectByPointerOrName) {
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by pointer");
        ActionTestScene s;
        XoObjectRegistry::getInstance().registerObject("TSlideUtil", [] { return &TSlideUtil::getInstance(); });
        auto a = XoUIActionMoveTo::create(0.3, {0.5, 1.5});
        a->setFinishFunction("onDone");
        if (byName)
            a->setFinishObject("TSlideUtil");
        else
            a->setFinishObject(&TSlideUtil::getInstance());
        int data = 1;
        a->setFinishFunctionData(&data);
        s.e->runUIAction(a);
        s.h.advance(0.3);
        // The bound object of the frame, which has the same method, is not called.
        EXPECT_TRUE(s.host().calls.empty());
        ASSERT_EQ(1u, TSlideUtil::getInstance().calls.size());
        EXPECT_EQ(s.e.get(), TSlideUtil::getInstance().calls[0].first);
        EXPECT_EQ(&data, TSlideUtil::getInstance().calls[0].second);
    }
}

// The host is bound but has no removeMe, so the search goes on to the registered global functions.
TEST(ActionFinish, GoesToAGlobalFunctionWhenNoBoundObjectHasIt) {
    ActionTestScene s;
    // The match screen's removeMe: removes the element that ran the action.
    XoObjectRegistry::getInstance().registerFunction("removeMe", [](const XoCall& c) {
        // This takes the element out of the tree from inside its own action's finish call. The
        // scene's shared pointer keeps the element alive for the checks that follow.
        if (c.element) c.element->removeFromParentAndCleanup(true);
    });
    auto a = XoUIActionDelayTime::create(1.3);
    a->setFinishFunction("removeMe");
    s.e->runUIAction(a);
    // Just short of the 1.3 s wait, to show that the removal does not come early.
    s.h.advance(1.2);
    EXPECT_EQ(s.box.get(), s.e->getParent());
    s.h.advance(0.1);
    EXPECT_EQ(nullptr, s.e->getParent());
    EXPECT_TRUE(s.host().calls.empty());
}

// The part before the colon picks a registered object by name and the part after it the method,
// passing over the frame's host although that has an onDone as well.
TEST(ActionFinish, QualifiedNamesGoToThatObject) {
    ActionTestScene s;
    XoObjectRegistry::getInstance().registerObject("TSlideUtil", [] { return &TSlideUtil::getInstance(); });
    auto a = XoUIActionDelayTime::create(0.1);
    a->setFinishFunction("TSlideUtil:onDone");
    s.e->runUIAction(a);
    s.h.advance(0.1);
    EXPECT_EQ(1u, TSlideUtil::getInstance().calls.size());
}

// A finish function that cannot be found is logged; the action still ends.
TEST(ActionFinish, MissingFunctionOrObjectIsLogged) {
    struct Case {
        const char* function;
        const char* object;
        // False takes the object name off the frame, which leaves the search with no bound object
        // and changes the logged reason.
        bool bound;
        const char* logged;
    } cases[] = {
        {"noSuchMethod", nullptr, true, "no finish function noSuchMethod (not a method of TActionHost)"},
        {"noSuchMethod", nullptr, false, "no finish function noSuchMethod (no bound object)"},
        {"onDone", "TNobody", true, "no finish object TNobody"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        ActionTestScene s;
        if (!c.bound) s.frame->setObjectName("");
        auto a = XoUIActionDelayTime::create(0.1);
        a->setFinishFunction(c.function);
        if (c.object) a->setFinishObject(std::string(c.object));
        s.e->runUIAction(a);
        s.h.advance(0.1);
        EXPECT_TRUE(s.h.logContains(c.logged));
        EXPECT_EQ(0u, s.e->getNumberOfRunningActions());
        // Matters most for the TNobody row: the host does have onDone, but a named object that is
        // not found must not fall back to it.
        EXPECT_TRUE(s.host().calls.empty());
    }
}
