#pragma once
// The click overlay of a screen frame: a small animation wherever the screen is
// touched; the touch goes on to whatever lies below.
#include <string>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIElement.h"

class TCommon_UI_Click : public XoSingleton<TCommon_UI_Click>, public TScreen {
public:
    static constexpr const char* kContainerName = "commonUIClickCont";
    static constexpr int kZOrder = 10010;

    TCommon_UI_Click();
    // Takes the running frame's overlay, or builds one on it (once per frame).
    void createUIClick();
    static std::string overlayXml();
    // Touch began on the overlay's picture: the animation restarts at the point.
    void onUIClick(XoUIElement* element, XoPoint point);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    void scheduleTime(XoUIElement* element, double elapsed);

    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
