#pragma once
// What the host program's tests share: a bound object that records the key
// and touch calls it gets, and a screen built from element XML.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "testkit/ClientHarness.h"

class CallRecorder : public XoObject {
public:
    explicit CallRecorder(const std::string& name) : XoObject(name) {
        bindMethod("onKeyArrowClicked", [this](const XoCall& c) { calls.push_back("arrow " + std::to_string(c.key)); });
        bindMethod("onKeyEnterClicked", [this](const XoCall&) { calls.push_back("enter"); });
        bindMethod("onKeyBackClicked", [this](const XoCall&) { calls.push_back("back"); });
        bindMethod("onKeyboardClicked", [this](const XoCall& c) {
            calls.push_back("keyboard " + std::to_string(c.key) + " " + std::to_string(c.wparam) + " " +
                            std::to_string(c.lparam));
        });
        bindMethod("onTouch", [this](const XoCall& c) { calls.push_back("touch " + c.element->getName()); });
        bindMethod("onPress", [this](const XoCall& c) { calls.push_back("press " + c.element->getName()); });
    }
    std::vector<std::string> calls;
};

// A harness with one recorder bound by name; the recorder outlives the client.
struct RecordedClient {
    explicit RecordedClient(ClientHarness::Options options = {}) : h(options) {
        CallRecorder* r = recorder.get();
        XoObjectRegistry::getInstance().registerObject("TTestScreen", [r] { return r; });
    }
    // Shows the XML as the running screen (its root is bound to TTestScreen).
    XoUIElementPtr show(const std::string& xml, bool keypad = true) {
        XoLayoutStore::getInstance().addLayout("TestScreen", xml);
        auto root = h.showLayout("TestScreen");
        if (root && keypad) root->setEnableKeypad(true);
        return root;
    }
    std::vector<std::string>& calls() { return recorder->calls; }

    std::unique_ptr<CallRecorder> recorder = std::make_unique<CallRecorder>("TTestScreen");
    ClientHarness h;
};

inline SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
