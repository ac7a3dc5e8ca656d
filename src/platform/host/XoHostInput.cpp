/*
 * Turns SDL events into calls on the UI system, the edit box being typed into and the host's
 * callbacks. A key press is offered to the edit box first; what the box leaves goes on as a remote
 * button or a window message, depending on the mode. Mouse positions are scaled and flipped into
 * scene points and become touches. The held keys, the pressed mouse button and the background
 * state are remembered, so that repeated or unpaired events are filtered out.
 */
#include "platform/host/XoHostInput.h"

#include <SDL_stdinc.h>

#include "platform/engine/XoDirector.h"
#include "platform/host/XoKeys.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIEditBoxInput.h"
#include "platform/ui/XoUISystem.h"

namespace XoHostKeys {
Mode modeForPlatform(int platform) { return platform == PLATFORM_WIN32 ? Mode::Desktop : Mode::SetTopBox; }

Remote remoteFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return Remote::Left;
        case SDLK_UP: return Remote::Up;
        case SDLK_RIGHT: return Remote::Right;
        case SDLK_DOWN: return Remote::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2: return Remote::Ok;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Remote::Back;
        default: return Remote::None;
    }
}

int virtualKeyFor(SDL_Keycode key) {
    using namespace XoKeys;
    // The ranges rely on SDL numbering these keys consecutively: SDLK_c is two past SDLK_a and
    // gives kVkA + 2. SDL places keypad 0 after keypad 9, so it has its own case below.
    if (key >= SDLK_a && key <= SDLK_z) return kVkA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return kVk0 + (key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kVkNumpad0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_LEFT: return kVkLeft;
        case SDLK_UP: return kVkUp;
        case SDLK_RIGHT: return kVkRight;
        case SDLK_DOWN: return kVkDown;
        case SDLK_KP_0: return kVkNumpad0;
        case SDLK_KP_MULTIPLY: return kVkMultiply;
        case SDLK_KP_PLUS: return kVkAdd;
        case SDLK_KP_MINUS: return kVkSubtract;
        case SDLK_KP_DIVIDE: return kVkDivide;
        default: return 0;
    }
}

bool deliverRemote(Remote button) {
    auto& ui = XoUISystem::getInstance();
    switch (button) {
        case Remote::Left: return ui.dispatchKeyArrow(XoKeys::kArrowLeft);
        case Remote::Up: return ui.dispatchKeyArrow(XoKeys::kArrowUp);
        case Remote::Right: return ui.dispatchKeyArrow(XoKeys::kArrowRight);
        case Remote::Down: return ui.dispatchKeyArrow(XoKeys::kArrowDown);
        case Remote::Ok: return ui.dispatchKeyEnter();
        case Remote::Back: return ui.dispatchKeyBack();
        case Remote::None: return false;
    }
    return false;
}
}  // namespace XoHostKeys

bool XoHostInput::text(const std::string& utf8) {
    XoUIEditBox* box = XoTextInput::getInstance().typingBox();
    if (!box) return false;
    // The committed text takes the place of the composition, which is cleared first so that the
    // box does not hold both.
    box->setComposition("");
    box->insertText(utf8);
    return true;
}

bool XoHostInput::composition(const std::string& utf8) {
    XoUIEditBox* box = XoTextInput::getInstance().typingBox();
    if (!box) return false;
    box->setComposition(utf8);
    return true;
}

// True means the box has used up the key and the frame must not see it; false lets it travel on. A
// composition in progress claims every key, and an unrecognised key is claimed only when
// editingKeys holds.
bool XoHostInput::editKey(SDL_Keycode k, int mod) {
    auto& input = XoTextInput::getInstance();
    XoUIEditBox* box = input.typingBox();
    if (!box) return false;
    const bool editing = input.editingKeys();
    // While the input method composes, the keys are its own.
    if (!box->getComposition().empty()) return true;
    using Move = XoUIEditBox::Move;
    switch (k) {
        case SDLK_BACKSPACE: box->deleteBackward(); return true;
        case SDLK_DELETE: box->deleteForward(); return true;
        case SDLK_HOME: box->moveCursor(Move::Home); return true;
        case SDLK_END: box->moveCursor(Move::End); return true;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            // Without editingKeys the arrows, Enter and Escape are left to the frame, although a
            // box is taking text.
            if (!editing) return false;
            box->moveCursor(k == SDLK_LEFT ? Move::Left : Move::Right);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2:
        case SDLK_ESCAPE:
            if (!editing) return false;
            input.endTyping(true);
            return true;
        default: break;
    }
    // KMOD_CTRL and KMOD_SHIFT each cover the left and the right key. The paste keys are used up
    // even when no clipboard callback is set.
    const bool paste = (k == SDLK_v && (mod & KMOD_CTRL)) || (k == SDLK_INSERT && (mod & KMOD_SHIFT));
    if (paste) {
        if (m_callbacks.clipboard) box->insertText(m_callbacks.clipboard());
        return true;
    }
    // The desktop's typing: every other key comes as text, or is nothing to the box.
    return editing;
}

// A press taken by the box never enters m_held, so its release finds nothing to erase and is
// dropped below.
void XoHostInput::key(SDL_Keycode k, bool down, bool repeat, int modifiers) {
    // Editing keys repeat while held; their releases are nobody's.
    if (down && editKey(k, modifiers)) return;
    if (down) {
        // One call per press: the system's repeats, and a second press
        // reported while the key is still down, are not passed on.
        if (repeat || !m_held.insert(k).second) return;
    } else if (!m_held.erase(k)) {
        return;  // a release without its press (the press went to another window)
    }
    if (m_mode == XoHostKeys::Mode::SetTopBox) {
        // A remote button has no release: letting the key go only takes it out of m_held, so that
        // the next press counts.
        if (down) XoHostKeys::deliverRemote(XoHostKeys::remoteFor(k));
        return;
    }
    int vk = XoHostKeys::virtualKeyFor(k);
    if (vk == 0) return;
    XoUISystem::getInstance().dispatchKeyboard(down ? XoKeys::kMessageKeyDown : XoKeys::kMessageKeyUp, vk, 0);
}

// The scale is scene size over window size, and y is flipped. With a 1280 by 720 scene in a 640 by
// 360 window, pixel (100, 50) becomes (200, 620). Until the window size is set the scale is 1, and
// without a scene size the director's is used.
XoPoint XoHostInput::toScene(int x, int y) const {
    XoSize scene = m_scene.width > 0 ? m_scene : XoDirector::getInstance().getWinSize();
    double sx = m_pixelW > 0 ? scene.width / m_pixelW : 1;
    double sy = m_pixelH > 0 ? scene.height / m_pixelH : 1;
    return {x * sx, scene.height - y * sy};
}

// The inverse of toScene: in the same window (200, 620) goes back to (100, 50). A scene side of 0
// would divide by zero, so the scale is 1 then.
XoPoint XoHostInput::toPixels(XoPoint p) const {
    XoSize scene = m_scene.width > 0 ? m_scene : XoDirector::getInstance().getWinSize();
    double sx = m_pixelW > 0 && scene.width > 0 ? m_pixelW / scene.width : 1;
    double sy = m_pixelH > 0 && scene.height > 0 ? m_pixelH / scene.height : 1;
    return {p.x * sx, (scene.height - p.y) * sy};
}

void XoHostInput::mouse(int x, int y, bool down) { touch(toScene(x, y), down); }

void XoHostInput::touch(XoPoint scenePoint, bool down) {
    auto& ui = XoUISystem::getInstance();
    if (down) {
        // A press away from the box being typed into ends its typing.
        auto& input = XoTextInput::getInstance();
        // Typing ends before the touch is dispatched, so handlers of the touch run after the edit
        // is finished. A press inside the box leaves its typing on.
        if (XoUIEditBox* box = input.typingBox(); box && input.editingKeys() && !box->containsWorldPoint(scenePoint))
            input.endTyping(true);
        m_mouseDown = true;
        ui.dispatchTouchBegan(scenePoint);
    } else if (m_mouseDown) {
        m_mouseDown = false;
        ui.dispatchTouchEnded(scenePoint);
    }
}

void XoHostInput::mouseMove(int x, int y) {
    if (m_mouseDown) XoUISystem::getInstance().dispatchTouchMoved(toScene(x, y));
}

void XoHostInput::background(bool enter) {
    // Several events can report the same change, such as a minimised window and an application
    // sent to the background; the callbacks run once per change.
    if (enter == m_background) return;
    m_background = enter;
    auto& fn = enter ? m_callbacks.enterBackground : m_callbacks.enterForeground;
    if (fn) fn();
}

// Each case decides whether the event was the host's, not whether something came of it: typed text
// with no box to take it still gives true, while a mouse button other than the left gives false.
bool XoHostInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0, e.key.keysym.mod); return true;
        case SDL_TEXTINPUT: text(e.text.text); return true;
        case SDL_TEXTEDITING: composition(e.edit.text); return true;
        case SDL_TEXTEDITING_EXT:
            // A composition longer than the short event holds; its text is ours to free.
            if (e.editExt.text) {
                composition(e.editExt.text);
                SDL_free(e.editExt.text);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            mouse(e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION: mouseMove(e.motion.x, e.motion.y); return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: background(true); return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The foreground callback comes before the redraw, so the application is back
                    // by the time it draws. A window maximised without having been minimised
                    // changes no state and is only redrawn.
                    background(false);
                    redraw();
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The two values are the new width and height. They are stored before the
                    // redraw, so later mouse positions use the new scale.
                    setWindowSize(e.window.data1, e.window.data2);
                    redraw();
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN: redraw(); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases made in another window never come: the next press counts.
                    m_held.clear();
                    m_mouseDown = false;
                    return true;
                default: return false;
            }
        case SDL_APP_DIDENTERBACKGROUND: background(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: background(false); return true;
        case SDL_QUIT:
            if (m_callbacks.quit) m_callbacks.quit();
            return true;
        // SDL reports here that the contents of target textures were lost while the textures still
        // exist, so drawing again is enough.
        case SDL_RENDER_TARGETS_RESET: redraw(); return true;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer's textures are gone with its device.
            if (m_callbacks.deviceReset) m_callbacks.deviceReset();
            redraw();
            return true;
        default: return false;
    }
}

void XoHostInput::redraw() {
    if (m_callbacks.redraw) m_callbacks.redraw();
}
