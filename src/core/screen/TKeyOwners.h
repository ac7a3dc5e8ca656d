#pragma once
// Who takes the remote's keys (and the desktop's arrows, A and S, which stand
// for them everywhere).
//
// The running screen takes them while nothing is open over it. Once a pop-up,
// an overlay or a message box is open, the top-most open thing alone takes
// every key, and the screen under it gets none:
//   1. an open message box (the message layer lies above everything);
//   2. the open pop-ups and overlays, the last opened on top;
//   3. the running screen.
// Back closes the top-most open thing and only that: the box, else the top
// pop-up or overlay, else it is the screen's own back step.
//
// The whole interface:
//   TKeyOwners::open(element, handler)  the element takes the keys from now on;
//                                       opened again, it goes on top
//   TKeyOwners::close(element)          it gives them back
//   TKeyOwners::top()                   the top-most open one, or none
// A pop-up on the screen scaffold calls TScreen::takeKeys(root) in its entry
// instead: its keys then run the scaffold's steps and its onKey.
//
// Closing needs no call of its own: an element that has left the running
// scene (its close button, a reply, a screen switch, whatever removed it) has
// given the keys back; a hidden one lets them pass while it is hidden.
//
// The handler gets one remote key at a time (KEY_LEFT..KEY_DOWN, KEY_OK,
// KEY_EXIT) and says whether it used it. Back that it leaves unused closes the
// element (removed from its parent, with clean-up). Other keys it leaves
// unused stop there too: nothing reaches what lies under it.
#include <functional>

#include "platform/ui/XoUIElement.h"

class TKeyOwners {
public:
    using Handler = std::function<bool(int key)>;

    static void open(XoUIElement* element, Handler handler);
    static void close(XoUIElement* element);
    static XoUIElement* top();
    // Gives the key to the top-most open one; false when none is open.
    static bool deliver(int key);
};
