#pragma once
// The small pop-up that slides in at the top left over whatever screen runs,
// stays four seconds and fades out, unless its close button ends it first:
// the new-title and the finished-task announcements. Each call makes a new
// pop-up; several may stand at once. A pop-up that goes removes its own root,
// so none is left behind empty.
#include <string>

#include "core/screen/TScreen.h"
#include "platform/ui/XoUIElement.h"

class TCornerPopUp : public TScreen {
public:
    static constexpr int kZOrder = 30;
    static constexpr double kSlideSeconds = 0.2, kStaySeconds = 4, kFadeSeconds = 0.5;

    explicit TCornerPopUp(std::string objectName);

    void onEnter(XoUIElement* root) { m_Root = root; }
    void onExit(XoUIElement* root);
    // End of the stay: the pop-up fades with its children.
    void actionFadeTo(XoUIElement* popUp);
    // End of the fade: the pop-up goes.
    void autoDisapear(XoUIElement* popUp);

    // The root of the pop-up that entered last; none when it has gone.
    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // An announcement takes no keys: they stay with the screen under it.
    void onKey(int) override {}
    // Builds the layout on the running frame, lets `fill` set it up and starts
    // its slide and stay; none without a running frame or layout.
    template <class F>
    XoUIElement* open(const std::string& layoutName, F fill) {
        XoUIElementPtr popUp = build(layoutName);
        if (!popUp) return nullptr;
        fill(popUp.get());
        return start(popUp);
    }
    // The close button: the sound, and the pop-up (the button's parent) goes at once.
    void closeFrom(XoUIElement* button);

private:
    XoUIElementPtr build(const std::string& layoutName);
    XoUIElement* start(const XoUIElementPtr& popUp);
};
