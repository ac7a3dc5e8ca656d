/*
 * Carries a box from its message to its removal. open copies the message, builds and registers the
 * element and adds it to the layer; onEnter then starts the time-out if there is one. A button,
 * the time-out or the queue ends in closeMsgBox, which runs the callback and removes the element,
 * and onExit empties the queue's slot and the registry entry. The touch lock is shared by the
 * boxes of a layer, so it is worked out anew from the manager's slots at each change.
 */
#include "core/msgbox/TMsgBoxBase.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUILabelTTF.h"

TMsgBoxBase::TMsgBoxBase(const std::string& objectName) : XoObject(objectName) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(timeOutCallback);
}

TMsgBoxBase::~TMsgBoxBase() = default;

TMsgBoxBase* TMsgBoxBase::fromElement(const XoUIElement* element) {
    if (!element) return nullptr;
    return dynamic_cast<TMsgBoxBase*>(element->getBoundObject());
}

bool TMsgBoxBase::open(XoUIElement* layer, const TMsg& msg) {
    m_msg = msg;
    // Must come before addChild: onEnter reads the time-out that the derived class writes here.
    prepareMessage();
    m_root = layer;
    m_uiThis = createRootElement(m_NodeName);
    if (!m_uiThis) {
        xologx("message box %s: layout cannot be built (message %d)", m_NodeName.c_str(), m_msg.m_id);
        m_root = nullptr;
        return false;
    }
    m_iInstance = XoObjectRegistry::getInstance().addInstance(shared_from_this());
    m_uiThis->setObjectIndex(m_iInstance);
    if (showsText()) {
        if (auto* label = getChildLabelTTFByName(m_uiThis.get(), "TextField")) label->setText(m_msg.m_sMsg);
    }
    m_uiThis->setVisible(true);
    layer->addChild(m_uiThis, m_NodeZOrder);
    onBuilt();
    applyTouchLock();
    return true;
}

namespace {
// The lock stays while any other box open on the layer asked for it.
bool othersLock(const XoUIElement* layer, const TMsgBoxBase* box) {
    return TMsgManager::exists() && TMsgManager::getInstance().wantsTouchLock(layer, box);
}
}  // namespace

void TMsgBoxBase::applyTouchLock() {
    // A box that asks for no lock leaves another's in place: with its own flag false and a locking
    // box open, the result is still true.
    if (m_root) m_root->setTouchContainerEnable(m_msg.m_bLockScreen || othersLock(m_root, this));
}

void TMsgBoxBase::freeTouchLock(XoUIElement* layer) {
    if (layer) layer->setTouchContainerEnable(othersLock(layer, this));
}

void TMsgBoxBase::removeElement() {
    if (m_uiThis) m_uiThis->removeFromParentAndCleanup(true);
}

void TMsgBoxBase::closeMsgBox(int result) {
    if (m_bClosing) return;
    m_bClosing = true;
    // Removing the element can lead to onExit, which drops the slot's reference; this one keeps
    // the box alive for the lines after it.
    auto keep = shared_from_this();
    xolog("message box %d closes with %d", m_msg.m_id, result);
    // The box still holds its slot while the callback runs, so a message of the same or a lower
    // priority queued there waits for a later pump step.
    if (m_msg.m_fnCallback) {
        auto fn = m_msg.m_fnCallback;
        fn(m_msg.m_tSender, result);
    }
    freeTouchLock(m_root);
    removeElement();
    m_root = nullptr;
}

void TMsgBoxBase::timeOutCallback() { closeMsgBox(RET_TIMEOUT); }

void TMsgBoxBase::onEnter(XoUIElement* element) {
    if (element && m_msg.hasTimeOut()) element->enableSchedule(this, &TMsgBoxBase::timeOutCallback, *m_msg.m_iTimeOut);
}

void TMsgBoxBase::onExit(XoUIElement* element) {
    auto keep = shared_from_this();
    if (element) element->disableSchedule();
    if (TMsgManager::exists()) TMsgManager::getInstance().setMsgQueuePosNil(&m_msg);
    // Gone from the screen: nothing can reach this box any more.
    m_bClosing = true;
    // Setting the index to 0 makes a second exit skip the registry.
    if (m_iInstance > 0) {
        XoObjectRegistry::getInstance().removeInstance(m_iInstance);
        m_iInstance = 0;
    }
}
