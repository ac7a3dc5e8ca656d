#pragma once
// Closing one of the mail pop-ups (reader, compose, give and ask): its root is
// removed from its parent; removal runs the pop-up's exit, which forgets the
// root, and when it did not (the root was not in the running tree) the exit
// runs here.
#include "core/ClientConstants.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/ui/XoUIElement.h"

// The mail pop-ups lie on the running frame above everything the mailbox
// shows (its rows, tabs, buttons and the top bar).
constexpr int kMailPopUpZ = 1;

template <class PopUp>
void closeMailPopUp(PopUp& popUp) {
    if (!popUp.m_Root) return;
    XoUIElementPtr keep = popUp.m_Root->shared_from_this();
    keep->removeFromParentAndCleanup(true);
    if (popUp.m_Root == keep.get()) popUp.onExit(keep.get());
}

// The remote on a mail pop-up: open, it takes every key and the ring (given
// back when it closes); the arrows walk over what it shows, OK presses (on a
// text field it opens the keyboard), back closes it as its close button does.
class TMailPopUpKeys {
public:
    void opened(TScreen& popUp, XoUIElement* root) {
        popUp.takeKeys(root);
        m_walk.takeRing();
    }
    // Puts the ring on the first of these controls that the pop-up shows (so
    // none is left on the screen under it).
    void start(XoUIElement* root, std::initializer_list<const char*> names) {
        const std::vector<XoUIElement*> shown = TFocusWalk::controls(root);
        for (const char* name : names)
            for (XoUIElement* c : shown)
                if (c->getName() == name) return m_walk.focus(c);
    }
    void closed() { m_walk.giveRingBack(); }
    template <class Close>
    void onKey(XoUIElement* root, int key, Close close) {
        if (key == KEY_EXIT) return close();
        m_walk.onKey(root, key);
    }

private:
    TFocusWalk m_walk;
};
