#pragma once
// The controller of the layout "splash": shown for one second on Android and
// the desktop build while the client loads, then it runs the rest of start-up.
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class splash : public XoSingleton<splash>, public TScreen {
public:
    splash();
    void onEnter(XoUIElement* element);
    void scheduleTime(XoUIElement* element, double delta);
    void onExit(XoUIElement* element);

    // The splash's root element while it is shown.
    XoUIElement* root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return root; }
    void onKey(int) override {}
};
