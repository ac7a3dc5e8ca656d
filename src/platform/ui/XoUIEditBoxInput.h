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
// host's typing (arrows, OK and back stay the remote's) and holds every key
// while it is open (setKeyTaker); without one, the box takes typing as on the
// desktop.
// XoUISystem asks takeKey before the client's key filter, so an open keyboard
// takes every key first, and openFocused after the filter, so that OK on the
// box the remote's focus names opens it unless an open message box took OK.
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

    // While set, sees every key before the client's key filter (an open
    // on-screen keyboard); returning true takes the key.
    using KeyTaker = std::function<bool(const char* method, const XoCall& call)>;
    void setKeyTaker(KeyTaker taker) { m_taker = std::move(taker); }
    void clearKeyTaker() { m_taker = nullptr; }
    bool hasKeyTaker() const { return m_taker != nullptr; }
    // XoUISystem's calls: before the key filter, and after it (see above).
    bool takeKey(const char* method, const XoCall& call);
    bool openFocused(const char* method, const XoCall& call);

    // Process-wide hooks, installed once (they outlive a reset of this object).
    // The on-screen keyboard: opens over the box, false when it cannot.
    using KeyboardOpener = std::function<bool(XoUIEditBox& box)>;
    static void setKeyboardOpener(KeyboardOpener opener);
    // The edit box the remote's focus names on the running frame, or none.
    using FocusedBox = std::function<XoUIEditBox*(XoUIElement* frame)>;
    static void setFocusedBoxFinder(FocusedBox finder);
    // The host's text input switched on (with the typed box's rectangle in scene
    // points, origin bottom-left: x, y, width, height) or off.
    using HostTyping = std::function<void(bool on, double x, double y, double w, double h)>;
    static void setHostTyping(HostTyping hook);

private:
    std::weak_ptr<XoUIElement> m_box;
    bool m_editingKeys = true;
    KeyTaker m_taker;
};
