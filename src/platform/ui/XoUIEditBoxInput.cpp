/*
 * Connects the host's typing or an on-screen keyboard to one edit box at a time. open chooses
 * between the two; startTyping and endTyping bracket a typing session and tell the host through a
 * hook. The box is held weakly, so typingBox has to be asked before each use and closes the
 * session of a box that no longer runs. The hooks are optional and are tested before they are
 * called.
 */
#include "platform/ui/XoUIEditBoxInput.h"

#include <string_view>

#include "platform/host/XoKeys.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUISystem.h"

namespace {
// The hooks live in function-local statics, built on first use, so installing one does not depend
// on the initialisation order of globals.
XoTextInput::KeyboardOpener& keyboardOpener() {
    static XoTextInput::KeyboardOpener f;
    return f;
}
XoTextInput::FocusedBox& focusedBoxFinder() {
    static XoTextInput::FocusedBox f;
    return f;
}
XoTextInput::HostTyping& hostTyping() {
    static XoTextInput::HostTyping f;
    return f;
}
}  // namespace

void XoTextInput::setKeyboardOpener(KeyboardOpener opener) { keyboardOpener() = std::move(opener); }
void XoTextInput::setFocusedBoxFinder(FocusedBox finder) { focusedBoxFinder() = std::move(finder); }
void XoTextInput::setHostTyping(HostTyping hook) { hostTyping() = std::move(hook); }

XoTextInput::~XoTextInput() {
    if (!m_box.expired() && hostTyping()) hostTyping()(false, 0, 0, 0, 0);
}

bool XoTextInput::open(XoUIEditBox& box) {
    if (!box.isEditable()) return false;
    // Opening the box already being typed into changes nothing, which keeps its composition.
    if (typingBox() == &box) return true;
    // Off the desktop the keyboard is tried first; with no opener, or one that returns false, the
    // box takes typing directly.
    if (XoUISystem::getInstance().getPlatformInfo() != PLATFORM_WIN32 && keyboardOpener() && keyboardOpener()(box))
        return true;
    startTyping(box, true);
    return true;
}

XoUIEditBox* XoTextInput::typingBox() {
    auto e = m_box.lock();
    if (!e) return nullptr;
    auto* box = XoUIElement::castTo<XoUIEditBox>(e.get());
    if (box && box->isRunning()) return box;
    // Ended as not done, so a box that stopped running does not get its DoneFunctionName called.
    endTyping(false);
    return nullptr;
}

void XoTextInput::startTyping(XoUIEditBox& box, bool editingKeys) {
    // The previous box leaves editing before m_box is replaced, also without its done handler.
    if (!m_box.expired()) endTyping(false);
    m_box = box.weak_from_this();
    m_editingKeys = editingKeys;
    box.setEditing(true);
    if (hostTyping()) {
        XoSize s = box.getContentSize();
        XoPoint at = box.convertToWorldSpace({0, 0});
        hostTyping()(true, at.x, at.y, s.width, s.height);
    }
}

void XoTextInput::endTyping(bool done) {
    auto e = m_box.lock();
    // The session is fully closed before finishEditing runs the done handler, so a handler that
    // opens another box starts a new session that nothing here then clears.
    m_box.reset();
    if (hostTyping()) hostTyping()(false, 0, 0, 0, 0);
    auto* box = e ? XoUIElement::castTo<XoUIEditBox>(e.get()) : nullptr;
    if (!box) return;
    box->setEditing(false);
    if (done) box->finishEditing();
}

bool XoTextInput::takeKey(const char*, const XoCall&) {
    // The desktop's typing: the host gave the box its keys; none reaches the screen.
    return typingBox() && m_editingKeys;
}

bool XoTextInput::openFocused(const char* method, const XoCall& call) {
    // A string_view can't be built from a null pointer, so a missing method name becomes empty and
    // matches neither test.
    const std::string_view m(method ? method : "");
    bool ok = m == "onKeyEnterClicked" ||
              (m == "onKeyboardClicked" && call.key == XoKeys::kMessageKeyDown && call.wparam == XoKeys::kVkOk);
    if (!ok || !focusedBoxFinder()) return false;
    XoUIEditBox* box = focusedBoxFinder()(call.element);
    // open refuses a box that is hidden or has touches disabled, and the result is then false as
    // if no box had focus.
    return box && open(*box);
}
