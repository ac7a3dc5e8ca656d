#pragma once
// The remote's walk over what a pop-up shows, for the pop-ups whose controls
// lie where their layout puts them (no table of names): the arrows move the
// focus ring to the nearest control that way, OK presses it.
//
// The controls are the enabled buttons, check boxes and edit boxes shown
// under the walk's root: visible all the way up, taking touches, with a size,
// and inside what clips them; in a scrolling area (XoUIMoveContainer) also
// those its scrolling hides, and focusing one scrolls it into view. An edit box focused by the walk is named by the
// focus, so OK opens the on-screen keyboard over it (core/input/TSoftKeyboard.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/XoUIElement.h"

class XoUITableContainer;

class TFocusWalk {
public:
    // The controls shown under the root, in reading order (top row first, each from the left).
    static std::vector<XoUIElement*> controls(XoUIElement* root);
    // The controls shown under the root outside the areas (the parts a screen
    // moves over itself: its cards, cells or tabs), with the screen's own
    // items in their place: next() over them steps between the two.
    static std::vector<XoUIElement*> controlsAround(XoUIElement* root, const std::vector<const XoUIElement*>& areas,
                                                    const std::vector<XoUIElement*>& items);
    // The control nearest the focused one in the arrow's direction, or none.
    static XoUIElement* next(const std::vector<XoUIElement*>& controls, const XoUIElement* from, int arrow);
    // As next(), but left and right keep to the height of `from` (they do
    // not jump down the screen; up and down go on to what lies off the line).
    static XoUIElement* nextAlong(const std::vector<XoUIElement*>& controls, const XoUIElement* from, int arrow);
    // Whether the two overlap in height on screen (lie side by side).
    static bool sideBySide(const XoUIElement* a, const XoUIElement* b);
    // Presses a control as a touch released on it does (a check box toggles).
    static void press(XoUIElement* control);

    // A key for the walk under the root: an arrow moves the focus (from a
    // focused control hidden since, as from where it lies; the first control
    // when none is focused there), OK presses the focused control.
    // True when it used the key; back and other keys are left (false).
    bool onKey(XoUIElement* root, int key);
    // A list's rows one by one past those in view: up or down from a control
    // of a row, where the walk finds no row beyond it in view, scrolls the
    // list to the next row and focuses its control of the same name. True
    // when it used the key (there was such a row); other keys are left.
    bool onListKey(XoUIElement* root, XoUITableContainer* list, int key);
    // An arrow over the controls around the areas (controlsAround), from
    // `from` (none: onto the first control): onto one of the screen's own
    // items the walk lets go of the ring and `onItem` takes the item's index,
    // for the screen to mark it its own way; onto another control the walk
    // marks it. False when nothing lies that way.
    bool stepAround(XoUIElement* root, const std::vector<const XoUIElement*>& areas,
                    const std::vector<XoUIElement*>& items, const XoUIElement* from, int arrow,
                    const std::function<void(size_t)>& onItem);
    // Puts the focus and its ring on the control.
    void focus(XoUIElement* control);
    // The focused control while it is shown under the root, else none.
    XoUIElement* focused(XoUIElement* root) const;
    void reset() { m_focus.reset(); }

    // A pop-up opened over a screen that shows its own ring takes the ring
    // (remembering where it was) and gives it back when it closes.
    void takeRing();
    void giveRingBack();

private:
    std::weak_ptr<XoUIElement> m_focus;
    std::weak_ptr<XoUIElement> m_before;  // what the ring marked before the pop-up took it
    std::string m_beforeName;
    double m_beforeScale = 1;
};
