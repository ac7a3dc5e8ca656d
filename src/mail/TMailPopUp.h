#pragma once
// Closing one of the mail pop-ups (reader, compose, give and ask): its root is
// removed from its parent; removal runs the pop-up's exit, which forgets the
// root, and when it did not (the root was not in the running tree) the exit
// runs here.
#include "platform/ui/XoUIElement.h"

template <class PopUp>
void closeMailPopUp(PopUp& popUp) {
    if (!popUp.m_Root) return;
    XoUIElementPtr keep = popUp.m_Root->shared_from_this();
    keep->removeFromParentAndCleanup(true);
    if (popUp.m_Root == keep.get()) popUp.onExit(keep.get());
}
