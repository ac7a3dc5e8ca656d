#pragma once
// Who takes typed text: the one edit box being edited, and how keys reach it.
//
// On the desktop build an opened box takes the host's typing itself: the host
// (XoHostInput) gives it SDL's text input, the input method's composition and
// the editing keys (left, right, home, end, backspace, delete, paste); Enter
// and Escape end the edit, and either calls the box's done function (its
// editing has ended); no key reaches the screen meanwhile.
// On the other platforms opening a box opens the on-screen keyboard that the
// client installs (setKeyboardOpener), which edits a box of its own with the
// host's typing (arrows, OK and back stay the remote's, for the keyboard, a
// pop-up that holds the keys while open); without one, the box takes typing as
// on the desktop.
// XoUISystem asks takeKey, then openFocused, before the client's key filter:
// the desktop's typing holds every key, and OK on the box the remote's focus
// names opens it (the client's finder names none while a message box is open).
#include <functional>
#include <memory>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIEditBox;

class XoTextInput : public XoSingleton<XoTextInput> {
public:
    ~XoTextInput();
    // Opens the box for editing as the platform does; false when it is not
    // editable (touches off or not shown) or nothing could open it.
    bool open(XoUIEditBox& box);

    // The box the host's typing goes into now, or none. A box that has left the
    // running scene ends its typing here first (without its done function).
    XoUIEditBox* typingBox();
    // Whether the host's Enter, Escape, left and right edit the typed box (the
    // desktop's typing) or are the remote's (an on-screen keyboard's own box).
    bool editingKeys() const { return m_editingKeys; }
    // Starts the host's typing into the box, ending any typing before.
    void startTyping(XoUIEditBox& box, bool editingKeys);
    // Ends the typing; with done, the box's done function is called after.
    void endTyping(bool done);

    // XoUISystem's calls, before the key filter (see above).
    bool takeKey(const char* method, const XoCall& call);
    bool openFocused(const char* method, const XoCall& call);

    // Process-wide hooks, installed once (they outlive a reset of this object).
    // The on-screen keyboard: opens over the box, false when it cannot.
    using KeyboardOpener = std::function<bool(XoUIEditBox& box)>;
    static void setKeyboardOpener(KeyboardOpener opener);
    // The edit box that OK on the running frame opens (the one the remote's focus names), or none.
    using FocusedBox = std::function<XoUIEditBox*(XoUIElement* frame)>;
    static void setFocusedBoxFinder(FocusedBox finder);
    // The host's text input switched on (with the typed box's rectangle in scene
    // points, origin bottom-left: x, y, width, height) or off.
    using HostTyping = std::function<void(bool on, double x, double y, double w, double h)>;
    static void setHostTyping(HostTyping hook);

private:
    std::weak_ptr<XoUIElement> m_box;
    bool m_editingKeys = true;
};
