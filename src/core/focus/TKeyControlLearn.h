#pragma once
// The remote-control help pop-up (layout "KeyControlLearn"): help pictures that
// its owner screen steps through with the keys while it is open; the owner
// closes it with returnActionCallback.
#include "core/TElementOwner.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TKeyControlLearn : public XoSingleton<TKeyControlLearn>, public TScreen {
public:
    TKeyControlLearn();
    // Builds the pop-up under the owner's root and gives it; none without an owner.
    XoUIElementPtr createKeyControlLearn(TElementOwner owner);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    // Removes the open pop-up; nothing when none is open.
    void returnActionCallback();

    XoUIElement* m_Root = nullptr;  // the open pop-up, or none

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
