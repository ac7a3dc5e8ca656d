#pragma once
// Screen switching, building and finding elements, and sending messages: the
// global functions every part of the client uses.
//
// A screen is an engine scene the size of the window holding one frame built
// from the screen's layout; the frame carries the message layer
// ("node_msgmanager") at z-order MSG_MANAGER_ZORDER. A switch takes effect
// after the calling code has returned, before the next frame is drawn: the old
// screen's exit calls run first, then the new frame's enter calls.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/socket/KProtocolSender.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIElement.h"

class XoUIButton;
class XoUICheckBox;
class XoUIEditBox;
class XoUILabelTTF;

// Requests the screen of that layout; gives its frame, or none when the
// connection check sent the player to the login screen or the layout cannot be
// built. The check (check true) runs the drop path and shows "SceneLogin" when
// the game server is not connected.
XoUIElementPtr replaceScene(const std::string& layoutName, bool check = true);
// Remembers the screen that backScene returns to.
void saveCurScene(const std::string& layoutName);
// The remembered screen (with the check), or "SceneIsland" when none is remembered.
XoUIElementPtr backScene();
// Makes an already built scene the running one; a missing scene is logged and ignored.
void replaceSceneByNewScene(const std::shared_ptr<XoScene>& scene);
XoScene* getRunningScene();
// The running scene's first child as a frame, or none.
XoUIFrame* getRunningFrame();
// The name of the object bound to the running frame.
std::string getRunningFrameObjectName();

// The element tree of a layout, or none when no such layout exists.
XoUIElementPtr createRootElement(const std::string& layoutName);
// As createRootElement, with the message layer added at z-order MSG_MANAGER_ZORDER
// (without it, logged, when the layer cannot be built).
XoUIElementPtr createRootElementWithMsgManager(const std::string& layoutName);

// The name of a child to look up: a text literal, a string, or a name that
// may be absent (none finds nothing).
class TChildName {
public:
    TChildName(const char* name) {
        if (name) m_name = name;
    }
    TChildName(const std::string& name) : m_name(name) {}
    TChildName(const std::optional<std::string>& name) {
        if (name) m_name = *name;
    }
    TChildName(std::string_view name) : m_name(name) {}
    TChildName(std::nullopt_t) {}
    const std::optional<std::string_view>& get() const { return m_name; }

private:
    std::optional<std::string_view> m_name;
};

// The one child lookup: the first element of that name anywhere below the
// root, when it is a T; none when the root or the name is none, when there is
// no such element or when it is of another kind.
XoUIElement* findChildElement(const XoUIElement* root, TChildName name);
template <class T = XoUIElement>
T* findChild(const XoUIElement* root, TChildName name) {
    return XoUIElement::castTo<T>(findChildElement(root, name));
}

// The lookups by kind, as the screens call them.
XoUIElement* getChildElementByName(const XoUIElement* root, TChildName name);
XoUIContainer* getChildUIContainerByName(const XoUIElement* root, TChildName name);
XoUILabelTTF* getChildLabelTTFByName(const XoUIElement* root, TChildName name);
XoUIButton* getChildButtonByName(const XoUIElement* root, TChildName name);
XoUIEditBox* getChildEditBoxByName(const XoUIElement* root, TChildName name);
XoUICheckBox* getChildCheckBoxByName(const XoUIElement* root, TChildName name);
// A container of that name on the running frame when it has children, else none.
XoUIContainer* getPanel(const std::string& name);

// The named child's visibility, label text or picture; nothing when there is
// no such child (or, for the text, when it is not a label).
void setChildVisible(const XoUIElement* root, TChildName name, bool visible);
void setChildText(const XoUIElement* root, TChildName name, const std::string& text);
void setChildFile(const XoUIElement* root, TChildName name, const std::string& file);

// Restarts the heartbeat countdown and queues the message for the next pump;
// with showLoading, ends any loading box and queues a new one. Nothing for no builder.
void sendProtocol(const KProtocolSenderPtr& builder, bool showLoading = false);
