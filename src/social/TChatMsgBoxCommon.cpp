/*
 * Shows one chat message as a banner on the running frame and takes it away when its animation or
 * its time-out ends. create checks the message and frame, and build loads the layout, registers
 * the object and starts the text action for the message type. The finish functions and the
 * time-out lead to closeMsgBox, which detaches the element, while onExit gives up the registry
 * entry and the manager's references. m_root serves as the parent during build and afterwards as
 * the mark that the banner is still open.
 */
#include "social/TChatMsgBoxCommon.h"

#include <cmath>

#include "core/SceneFunctions.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "social/TChatMsgManager.h"

TChatMsgBoxBase::TChatMsgBoxBase(const std::string& objectName) : XoObject(objectName) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(timeOutCallback);
}

TChatMsgBoxBase::~TChatMsgBoxBase() = default;

// A null m_root means already closed, so a time-out and a finished action may both call this. It
// is cleared before the removal so that a nested call returns at once. The local reference keeps
// the object alive if the removal drops the others; shared_from_this requires that a shared_ptr
// already owns the banner.
void TChatMsgBoxBase::closeMsgBox() {
    if (!m_root) return;
    auto keep = shared_from_this();
    m_root = nullptr;
    if (m_uiThis) m_uiThis->removeFromParentAndCleanup(true);
}

void TChatMsgBoxBase::timeOutCallback(XoUIElement* sender, double) {
    if (sender) sender->disableSchedule();
    closeMsgBox();
}

// A time-out that is absent, zero or negative starts no schedule, and the banner then closes
// through its text action alone.
void TChatMsgBoxBase::onEnter(XoUIElement* sender) {
    auto t = getMsgTimeOut();
    if (sender && t && *t > 0) sender->enableSchedule(this, &TChatMsgBoxBase::timeOutCallback, *t);
}

void TChatMsgBoxBase::onExit(XoUIElement* sender) {
    // Removing the registry entry can release the last other reference while this method still has
    // members to write.
    auto keep = shared_from_this();
    if (sender) sender->disableSchedule();
    m_root = nullptr;
    // Zero means not registered, so a second exit does not remove an entry twice.
    if (m_iInstance > 0) {
        XoObjectRegistry::getInstance().removeInstance(m_iInstance);
        m_iInstance = 0;
    }
}

// onExit is bound here too; this class's version calls the base one as its last act, so both
// cleanups run.
TChatMsgBoxCommon::TChatMsgBoxCommon() : TChatMsgBoxBase("TChatMsgBoxCommon") {
    XO_BIND(onExit);
    XO_BIND(changeTextColorTimer);
    XO_BIND(onSonaActionFinished);
    XO_BIND(onScrollOutActionFinished);
    XO_BIND(onFadeOutActionFinished);
}

std::optional<std::string> TChatMsgBoxCommon::getNodeName(const TChatMsg* msg) {
    if (!msg) return std::nullopt;
    switch (msg->m_iType) {
        case TChatMsgManager::MSG_TYPE_COMMONSONA: return MSG_NODENAME_SONA;
        case TChatMsgManager::MSG_TYPE_COLORSONA: return MSG_NODENAME_COLORSONA;
        case TChatMsgManager::MSG_TYPE_SCROLLOUT: return MSG_NODENAME_SCROLLOUT;
        default: return std::nullopt;
    }
}

std::shared_ptr<TChatMsgBoxCommon> TChatMsgBoxCommon::create(const TChatMsgPtr& msg) {
    // A null message or an unknown type yields no node name, so the check below also guards the
    // later uses of msg.
    auto node = getNodeName(msg.get());
    XoUIFrame* frame = getRunningFrame();
    if (!node || !frame) return nullptr;
    auto box = std::make_shared<TChatMsgBoxCommon>();
    box->m_NodeName = *node;
    box->m_NodeZOrder = MSG_ZORDER;
    box->m_root = frame;
    box->m_msg = msg;
    // Replaces whatever time-out the shared message was created with, and does so before build
    // adds the element to the frame.
    msg->m_iTimeOut = MSG_TIMEOUT;
    if (!box->build()) return nullptr;
    return box;
}

bool TChatMsgBoxCommon::build() {
    m_uiThis = createRootElement(m_NodeName);
    if (!m_uiThis) {
        xologx("chat banner %s: layout cannot be built", m_NodeName.c_str());
        m_root = nullptr;
        return false;
    }
    // Needs an existing shared_ptr owner, so build cannot be called from the constructor. The
    // element gets its object index before it joins the frame.
    m_iInstance = XoObjectRegistry::getInstance().addInstance(shared_from_this());
    m_uiThis->setObjectIndex(m_iInstance);
    XoUIElement* frame = m_root;
    frame->addChild(m_uiThis, m_NodeZOrder);
    XoUIElement* clip = m_uiThis->getChildElement("TextScissor");
    m_label = XoUIElement::castTo<XoUILabelTTF>(m_uiThis->getChildElement("TextField"));
    // The element is already in the frame here, so failure must go through closeMsgBox and not
    // just return.
    if (!clip || !m_label) {
        xologx("chat banner %s: no TextScissor or TextField", m_NodeName.c_str());
        m_label = nullptr;
        closeMsgBox();
        return false;
    }
    XoSize clipSize = clip->getContentSize();
    if (getMsgType() == TChatMsgManager::MSG_TYPE_SCROLLOUT) {
        m_label->setWrapWidth(clipSize.width);
        m_label->setText(getMsgContent());
        XoSize text = m_label->getLabelContentSize();
        m_label->setAbsContentSize(text.width, text.height);
        m_label->setUseAbsSize(true);
        m_label->setAnchorPoint(0, 1);
        m_label->setRelativePosition(0, 0);
        // The target is a fraction of the clip height, at least 1: a clip of 100 gives 1 for text
        // 60 high and 2.5 for text 250 high. The fallback of 1 avoids dividing by zero.
        double h = clipSize.height > 0 ? clipSize.height : 1;
        double y = text.height <= h ? h : text.height;
        m_label->runUIAction(createMoveYAction(0.1, y / h));
    } else {
        m_label->setText(getMsgContent());
        XoSize text = m_label->getLabelContentSize();
        m_label->setAbsContentSize(text.width, text.height);
        m_label->setUseAbsSize(true);
        m_label->setRelativePosition(0, 0);
        double w = clipSize.width > 0 ? clipSize.width : 1;
        // Only text wider than the clip scrolls. With a clip of 300 and text of 400, m_scrollX is
        // (300 - 400 - 20) / 300 = -0.4 and the time 3.2 * 0.4 = 1.28 s, so long texts move at the
        // same speed as short ones.
        if (text.width > clipSize.width) {
            m_scrollX = (clipSize.width - text.width - 20) / w;
            m_scrollTime = 3.2 * std::fabs(m_scrollX);
        }
        m_label->runUIAction(createMoveXAction(m_scrollTime, m_scrollX));
        if (getMsgType() == TChatMsgManager::MSG_TYPE_COLORSONA) {
            // The direct call applies the first colour at once, without waiting for the schedule.
            CurrentColor = 1;
            changeTextColorTimer(m_label, 0);
            m_label->enableSchedule(this, &TChatMsgBoxCommon::changeTextColorTimer, 0);
        }
    }
    m_uiThis->setVisible(true);
    if (getMsgType() == TChatMsgManager::MSG_TYPE_SCROLLOUT)
        m_uiThis->setRelativePosition(0, 0);
    else
        m_uiThis->setRelativePosition(0.5, 0.8);
    return true;
}

std::shared_ptr<XoUIAction> TChatMsgBoxCommon::createMoveXAction(double duration, double x) {
    // The fixed parts add 4 s to the scroll: a 1.28 s scroll closes the banner after about 5.28 s,
    // unless the time-out comes first.
    auto seq = XoUIActionSequence::create({XoUIActionDelayTime::create(2), XoUIActionMoveTo::create(duration, {x, 0}),
                                           XoUIActionDelayTime::create(1), XoUIActionFadeTo::create(1, 0)});
    seq->setFinishFunction(this, &TChatMsgBoxCommon::onSonaActionFinished);
    return seq;
}

std::shared_ptr<XoUIAction> TChatMsgBoxCommon::createMoveYAction(double duration, double y) {
    auto seq = XoUIActionSequence::create({XoUIActionMoveTo::create(duration, {0, y}), XoUIActionDelayTime::create(2)});
    seq->setFinishFunction(this, &TChatMsgBoxCommon::onScrollOutActionFinished);
    return seq;
}

std::shared_ptr<XoUIAction> TChatMsgBoxCommon::createMoveOutYAction() {
    auto move = XoUIActionMoveTo::create(0.2, {0, 1.5});
    // Both start together; the text has faded after 0.07 s while the move runs on to 0.2 s.
    auto spawn = XoUIActionSpawn::create({XoUIActionFadeTo::create(0.07, 0), move});
    spawn->setFinishFunction(this, &TChatMsgBoxCommon::onFadeOutActionFinished);
    return spawn;
}

void TChatMsgBoxCommon::changeTextColorTimer(XoUIElement*, double) {
    if (!m_label) return;
    // CurrentColor counts from 1 to 12, hence the minus one; after 12 the next line gives 12 % 12
    // + 1 = 1. The table must hold at least twelve colours.
    m_label->setFontColor(TextColorTable[(CurrentColor - 1) % 12]);
    CurrentColor = CurrentColor % 12 + 1;
}

void TChatMsgBoxCommon::onSonaActionFinished(XoUIElement*) { closeMsgBox(); }

void TChatMsgBoxCommon::onScrollOutActionFinished(XoUIElement*) {
    // The flag is read once, when the text has finished its hold; setting it later no longer
    // brings the upward exit.
    if (m_bNewMsgToShow && m_label)
        m_label->runUIAction(createMoveOutYAction());
    else
        closeMsgBox();
}

void TChatMsgBoxCommon::onFadeOutActionFinished(XoUIElement*) { closeMsgBox(); }

void TChatMsgBoxCommon::onExit(XoUIElement* sender) {
    auto keep = shared_from_this();
    // The colour schedule runs on the label, whereas the base stops only the one on the sender.
    if (m_label) m_label->disableSchedule();
    m_label = nullptr;
    if (TChatMsgManager::exists()) {
        auto& mgr = TChatMsgManager::getInstance();
        // A slot is cleared only if it still holds this banner, so a newer one stays current.
        // Clearing may drop a reference to this object, which the local one above outlasts.
        if (mgr.m_tCurrentWorldSysMsgBox.get() == this) mgr.setCurrentWorldMsgBox(nullptr);
        if (mgr.m_tCurrentPrivateMsgBox.get() == this) mgr.setCurrentPrivateMsgBox(nullptr);
    }
    TChatMsgBoxBase::onExit(sender);
}
