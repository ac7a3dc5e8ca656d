#pragma once
// The common part of the four message boxes. A box is made by the queue's pump
// from a message, bound to an element built from its layout, and added to the
// message layer. It ends by a button, by its time-out or by the queue; it then
// calls its message's callback once, gives up its touch lock and removes
// its element, which empties its slot in the queue. A box closes once: a
// further close request, also one from inside its own callback, does nothing.
// When the whole screen goes away the element leaves with it: the slot is
// emptied, the callback is not called.
#include <memory>
#include <string>

#include "core/msgbox/TMsg.h"
#include "platform/base/XoObject.h"
#include "platform/ui/XoUIElement.h"

class TMsgBoxBase : public XoObject, public std::enable_shared_from_this<TMsgBoxBase> {
public:
    explicit TMsgBoxBase(const std::string& objectName = "TMsgBoxBase");
    ~TMsgBoxBase() override;

    std::string m_NodeName = "MsgBoxConfirm";  // layout of the box
    int m_NodeZOrder = 10000;                  // z inside the message layer
    XoUIElement* m_root = nullptr;             // the message layer; none once closed
    XoUIElementPtr m_uiThis;                   // the box's own element
    TMsg m_msg;                                // the message shown
    bool m_bTimeOut = false;                   // closed by its time-out (loading box)

    // Ends the box with a result code (buttons, time-out, the queue).
    virtual void closeMsgBox(int result);
    // The time-out schedule: closes with RET_TIMEOUT.
    virtual void timeOutCallback();
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);

    int getMsgPriority() const { return m_msg.m_iPri; }
    int getMsgType() const { return m_msg.m_iType; }
    const std::string& getMsgContent() const { return m_msg.m_sMsg; }
    std::optional<int> getMsgTimeOut() const { return m_msg.m_iTimeOut; }
    const TCallback::Fn& getFnCallback() const { return m_msg.m_fnCallback; }
    XoObject* getSender() const { return m_msg.m_tSender; }

    bool isClosing() const { return m_bClosing; }
    // The box object bound to an element (an open box found by its layout name), or none.
    static TMsgBoxBase* fromElement(const XoUIElement* element);

protected:
    // The steps of every create: keep layer and message (prepareMessage writes
    // the class's time-out), build the layout and bind it to the box, set the
    // text, show it in the layer, onBuilt, then the touch lock. False when there
    // is no message or layer, or (logged) the layout cannot be built.
    template <class Box>
    static std::shared_ptr<TMsgBoxBase> createBox(XoUIElement* layer, const TMsg* msg) {
        if (!msg || !layer) return nullptr;
        auto box = std::make_shared<Box>();
        if (!box->open(layer, *msg)) return nullptr;
        return box;
    }
    bool open(XoUIElement* layer, const TMsg& msg);
    virtual void prepareMessage() {}
    virtual bool showsText() const { return true; }
    virtual void onBuilt() {}
    // Locks the layer's touches by the message's lock flag; frees them when
    // no other open box of the layer holds the lock.
    void applyTouchLock();
    void freeTouchLock(XoUIElement* layer);
    void removeElement();
    bool m_bClosing = false;
    int m_iInstance = 0;  // the registry's index of this box
};
