/*
 * Sets up what the action tests share: a scene on the manual clock and a recorder for finish
 * calls. The recorder is registered by name and bound to the frame, so a finish call from an
 * element below, with no object of its own, climbs up to it. Each call is stored with the clock's
 * time and then passed to an optional hook, through which a test can act from inside the call.
 */
#pragma once
// A running scene for the action tests: a frame bound to TActionHost holding a
// box of 640 x 360 points with the element "e" in it, on the manual clock.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIContainer.h"
#include "testkit/ClientHarness.h"

// Records the finish calls it gets: method, element and the clock's time.
struct TActionHost : XoObject, XoSingleton<TActionHost> {
    struct Call {
        std::string method;
        XoUIElement* element = nullptr;
        void* data = nullptr;
        double time = 0;
    };
    TActionHost() : XoObject("TActionHost") {
        // Only these names are bound; a finish function with another name is not found on this
        // object, which some tests rely on.
        for (const char* m : {"onDone", "onFirst", "onSecond", "onThird"}) record(m);
    }
    void record(const std::string& method) {
        // The name is captured by value, because the bound function outlives this call and its
        // argument.
        bindMethod(method, [this, method](const XoCall& c) {
            calls.push_back({method, c.element, c.data, XoDirector::getInstance().now()});
            // Comes after the call is stored, so a hook that looks at the number of calls already
            // counts its own. Calling an empty function object would throw, hence the test.
            if (hook) hook(method, c);
        });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (auto& c : calls) v.push_back(c.method);
        return v;
    }
    std::vector<Call> calls;
    std::function<void(const std::string&, const XoCall&)> hook;
};

struct ActionTestScene {
    ActionTestScene() {
        XoObjectRegistry::getInstance().registerObject("TActionHost", [] { return &TActionHost::getInstance(); });
        scene = std::make_shared<XoScene>(1280, 720);
        frame = std::make_shared<XoUIFrame>();
        frame->setObjectName("TActionHost");
        scene->addChild(frame);
        box = std::make_shared<XoUIContainer>();
        box->setName("box");
        box->setRelativeSize(0.5, 0.5);
        frame->addChild(box);
        e = std::make_shared<XoUIContainer>();
        e->setName("e");
        e->setRelativeSize(0.25, 0.25);
        box->addChild(e);
        XoDirector::getInstance().runWithScene(scene);
        // Puts the scene in place right away, so a test can run actions before its first frame.
        XoDirector::getInstance().swapPendingScene();
    }
    TActionHost& host() { return TActionHost::getInstance(); }
    double now() const { return XoDirector::getInstance().now(); }

    // Declared first so that it is built before the scene objects and destroyed after them.
    ClientHarness h;
    std::shared_ptr<XoScene> scene;
    std::shared_ptr<XoUIFrame> frame;
    std::shared_ptr<XoUIContainer> box;  // 640 x 360 points
    std::shared_ptr<XoUIContainer> e;
};
