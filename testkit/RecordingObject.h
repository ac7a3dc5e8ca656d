/*
 * Binds logging methods to named test objects, so a test can read back which calls reached each
 * object and in what order. A handler appends a line of text to `calls`, and those bound through
 * `record` then run the optional `hook`. The registry is given only a name and a function that
 * returns the singleton.
 */
#pragma once
// Bound objects for the element and screen tests: each records the calls it gets.
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

template <class Self>
class RecordingObject : public XoObject, public XoSingleton<Self> {
public:
    explicit RecordingObject(const std::string& name) : XoObject(name) {
        record("onEnter");
        record("onExit");
        record("onPress");
        record("onTouch");
        record("onKeyEnterClicked");
        record("onKeyBackClicked");
        bindMethod("onKeyArrowClicked", [this](const XoCall& c) {
            calls.push_back(getObjectName() + ".onKeyArrowClicked " + std::to_string(c.key));
        });
        // The delta also goes into `ticks` as a number, so the text log stays the same whatever
        // the frame time.
        bindMethod("tick", [this](const XoCall& c) {
            ticks.push_back(c.delta);
            calls.push_back(getObjectName() + ".tick");
        });
    }
    // Registers the object's name once per process; the object itself is made anew per client.
    static void registerName(const std::string& name) {
        XoObjectRegistry::getInstance().registerObject(name, [] { return &Self::getInstance(); });
    }
    void record(const std::string& method) {
        // On TSceneAlpha, onPress from an element named "ok" logs "TSceneAlpha.onPress ok"; with
        // no element it logs "TSceneAlpha.onPress".
        bindMethod(method, [this, method](const XoCall& c) {
            calls.push_back(getObjectName() + "." + method + (c.element ? " " + c.element->getName() : ""));
            // Runs after the entry is stored, so a hook already finds its own call in `calls`.
            if (hook) hook(method, c);
        });
    }
    std::vector<std::string> calls;
    std::vector<double> ticks;
    std::function<void(const std::string&, const XoCall&)> hook;
};

struct TSceneAlpha : RecordingObject<TSceneAlpha> {
    TSceneAlpha() : RecordingObject("TSceneAlpha") {}
};
struct TSceneBeta : RecordingObject<TSceneBeta> {
    TSceneBeta() : RecordingObject("TSceneBeta") {}
};
struct TPanelGamma : RecordingObject<TPanelGamma> {
    TPanelGamma() : RecordingObject("TPanelGamma") {}
};

inline void registerRecordingObjects() {
    TSceneAlpha::registerName("TSceneAlpha");
    TSceneBeta::registerName("TSceneBeta");
    TPanelGamma::registerName("TPanelGamma");
}
