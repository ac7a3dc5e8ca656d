#pragma once
// What the host does with the system's events: keys to the running frame (as
// the remote control on the set-top box, as window messages on the desktop
// build), mouse presses and releases as touches, and minimising and restoring
// the window as the application going to the background and coming back, and
// a window whose picture was lost as a whole redraw. Typed text (SDL's text
// input and the input method's composition) goes to the edit box being edited
// (XoTextInput), and while one is, the editing keys are its own: backspace,
// delete, home, end, paste (Ctrl+V, Shift+Insert), and on the desktop's
// typing left, right, Enter and Escape too (XoUIEditBoxInput.h).
#include <functional>
#include <set>
#include <string>

#include <SDL_events.h>

#include "platform/base/XoTypes.h"

namespace XoHostKeys {
enum class Mode { SetTopBox, Desktop };
// The desktop build reads window messages; every other platform the remote.
Mode modeForPlatform(int platform);

enum class Remote { None, Left, Up, Right, Down, Ok, Back };
// The remote button a key stands for on the set-top box: arrows, Enter (and
// the numeric pad's), Escape and Backspace (and a system Back key).
Remote remoteFor(SDL_Keycode key);
// The desktop build's virtual-key code of a key, 0 for a key it has none for.
int virtualKeyFor(SDL_Keycode key);
// Delivers one remote press to the running frame; true when a handler took it.
bool deliverRemote(Remote button);
}  // namespace XoHostKeys

class XoHostInput {
public:
    struct Callbacks {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> quit;
        // The window's picture is lost (exposed, resized, restored): draw it whole.
        std::function<void()> redraw;
        // The drawing device was lost with everything made on it.
        std::function<void()> deviceReset;
        // The system clipboard's text ("" when empty).
        std::function<std::string()> clipboard;
    };
    explicit XoHostInput(XoHostKeys::Mode mode) : m_mode(mode) {}
    void setCallbacks(Callbacks c) { m_callbacks = std::move(c); }
    // The window's size in pixels and the scene's in points (touch positions are scaled).
    void setWindowSize(int pixelWidth, int pixelHeight) { m_pixelW = pixelWidth, m_pixelH = pixelHeight; }
    void setSceneSize(XoSize s) { m_scene = s; }
    XoHostKeys::Mode mode() const { return m_mode; }

    // Handles one event; true when it was one of the host's.
    bool handle(const SDL_Event& e);

    // A key press and release, as from the keyboard (modifiers: SDL's KMOD_ bits).
    void key(SDL_Keycode key, bool down, bool repeat = false, int modifiers = 0);
    // Text typed (committed by the input method) and the input method's text
    // being composed, as SDL's text events give them; false when no box takes typing.
    bool text(const std::string& utf8);
    bool composition(const std::string& utf8);
    // A mouse press or release at window pixels (origin top-left).
    void mouse(int x, int y, bool down);
    // A touch press or release at scene points (origin bottom-left).
    void touch(XoPoint scenePoint, bool down);
    // The pointer moved to window pixels; while pressed, a touch move.
    void mouseMove(int x, int y);
    // The window's position in scene points (origin bottom-left) of window pixels.
    XoPoint toScene(int x, int y) const;
    // The window pixel (origin top-left) of a scene point.
    XoPoint toPixels(XoPoint scene) const;
    bool inBackground() const { return m_background; }

private:
    void background(bool enter);
    // An editing key for the box being typed into; true when it was one.
    bool editKey(SDL_Keycode key, int modifiers);
    void redraw();
    XoHostKeys::Mode m_mode;
    Callbacks m_callbacks;
    std::set<SDL_Keycode> m_held;
    bool m_mouseDown = false;
    bool m_background = false;
    int m_pixelW = 0, m_pixelH = 0;
    XoSize m_scene{0, 0};
};
