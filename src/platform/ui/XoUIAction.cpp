/*
 * Runs actions pass by pass and drives them once a frame. The manager's update() starts a queued
 * action on its element, then calls step(), which leads to advance(); that feeds time to the
 * subclass's advancePass() and calls the finish function after the last pass. Elements that
 * animate by themselves are stepped after all actions. Steps and finish calls may change the
 * scene, so the manager works on copies of its lists and checks again after each step.
 */
#include "platform/ui/XoUIAction.h"

#include <algorithm>

#include "platform/base/XoLog.h"
#include "platform/base/XoObject.h"
#include "platform/ui/XoUIElement.h"

void XoUIAction::startWithTarget(XoUIElement* target) {
    m_pTarget = target;
    m_bDone = false;
    m_bStopped = false;
    m_iPassesDone = 0;
    m_bPassPending = false;
    m_passTime = 0;
    beginPass();
}

void XoUIAction::stop() {
    m_bStopped = true;
    // Without a target neither advance() nor callFinish() does anything until startWithTarget()
    // runs again.
    m_pTarget = nullptr;
}

double XoUIAction::advance(double dt) {
    if (m_bStopped || !m_pTarget) return -1;
    // A finished action uses no time, so the caller gets all of it back for whatever comes next.
    if (m_bDone) return dt;
    // Written this way round so that NaN becomes 0 as well.
    if (!(dt > 0)) dt = 0;
    for (int passes = 0;;) {
        if (m_bPassPending) {
            m_bPassPending = false;
            m_passTime = 0;
            beginPass();
            if (m_bStopped) return -1;
        }
        double left = advancePass(dt);
        // The virtual calls may stop this very action, so the flag is read again after each of
        // them.
        if (m_bStopped) return -1;
        if (left < 0) {
            m_passTime += dt;
            return -1;
        }
        if (left > dt) left = dt;
        m_passTime += dt - left;
        ++m_iPassesDone;
        if (!m_bLoop && m_iPassesDone >= m_iRunTimes) {
            m_bDone = true;
            callFinish();
            return m_bStopped ? -1 : left;
        }
        m_bPassPending = true;
        // The unused time goes into the next pass: with passes of 0.3 seconds, a step of 0.5 ends
        // one and gives 0.2 to the second.
        dt = left;
        // A loop whose pass takes no time goes round once a frame, not without end.
        if (m_bLoop && m_passTime < kTimeEpsilon) return -1;
        // Spreads many tiny passes over frames: 2500 passes that take no time end in the third
        // step. Time left at the limit is dropped, and the pending flag makes the next step begin
        // the new pass.
        if (++passes >= kMaxPassesPerStep) return -1;
    }
}

void XoUIAction::callFinish() {
    if ((m_sFinishFunction.empty() && !m_finishCall) || m_bStopped || !m_pTarget || XoSingletons::tearingDown()) return;
    XoUIElement* target = m_pTarget;
    // The call may remove the element and drop the last other hold on this action.
    auto keepTarget = target->weak_from_this().lock();
    auto keepSelf = weak_from_this().lock();
    if (m_finishCall) {
        XoCall call;
        call.element = target;
        call.data = m_pFinishData;
        // Copied because the call may set another finish function on this action while it runs.
        auto fn = m_finishCall;
        fn(call);
        return;
    }
    const std::string fn = m_sFinishFunction;
    XoCall call;
    call.element = target;
    call.data = m_pFinishData;
    auto& reg = XoObjectRegistry::getInstance();
    XoObject* obj = m_pFinishObject;
    if (!obj && !m_sFinishObject.empty()) {
        obj = reg.findObject(m_sFinishObject);
        if (!obj) {
            xoerror("action %s on %s: no finish object %s", getTypeName(), target->getName().c_str(),
                    m_sFinishObject.c_str());
            // A named object that can't be found ends the search; handler and global function are
            // not tried in its place.
            return;
        }
    }
    if (obj) {
        obj->callMethod(fn, call);
        return;
    }
    if (fn.find(':') != std::string::npos) {
        reg.callQualified(fn, call);
        return;
    }
    XoObject* handler = target->findHandlerObject();
    // A handler without this method is passed over, and the global function of that name gets its
    // turn.
    if (handler && handler->hasMethod(fn)) {
        target->callHandler(fn, call);
        return;
    }
    if (reg.hasFunction(fn)) {
        reg.callFunction(fn, call);
        return;
    }
    xoerror("action %s on %s: no finish function %s (%s)", getTypeName(), target->getName().c_str(), fn.c_str(),
            handler ? ("not a method of " + handler->getObjectName()).c_str() : "no bound object");
}

void XoUIActionManager::add(XoUIElement* element) {
    // An element is listed once however often it is added, so its actions are not stepped twice in
    // a frame.
    for (auto& w : m_elements)
        if (w.lock().get() == element) return;
    m_elements.push_back(element->weak_from_this());
}

void XoUIActionManager::addAnimated(XoUIElement* element) {
    for (auto& w : m_animated)
        if (w.lock().get() == element) return;
    m_animated.push_back(element->weak_from_this());
}

void XoUIActionManager::update(double dt) {
    ++m_iSerial;
    m_bUpdating = true;
    // A step may add elements, and growing the list while walking it would break the loop.
    // Elements added now are first visited in the next update.
    auto elements = m_elements;
    for (auto& w : elements) {
        auto el = w.lock();
        // Elements outside the running scene are skipped but stay listed while they have actions,
        // so those pause and later go on.
        if (!el || !el->isRunning()) continue;
        auto actions = el->m_actions;  // a step may run or stop actions
        for (auto& a : actions) {
            auto& list = el->m_actions;
            // Stopped by an earlier step of this frame (removal, stop by tag)?
            if (std::find(list.begin(), list.end(), a) == list.end()) continue;
            if (!a->m_bStarted) {
                // Run by a step of this very update: it starts with the next frame.
                if (a->m_iQueuedInUpdate == m_iSerial) continue;
                a->m_bStarted = true;
                a->startWithTarget(el.get());
            }
            a->step(dt);
            if (a->isDone() || a->isStopped()) {
                // Searched afresh, since the step may have changed the list or already taken the
                // action out.
                auto it = std::find(list.begin(), list.end(), a);
                if (it != list.end()) list.erase(it);
            }
            // The step may have taken the element out of the scene; its remaining actions then
            // wait.
            if (!el->isRunning()) break;
        }
    }
    m_bUpdating = false;
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const auto& w) {
                                        auto e = w.lock();
                                        return !e || e->m_actions.empty();
                                    }),
                     m_elements.end());

    // Copied after the actions ran, so an animation started by an action is stepped in this same
    // update, while one newly listed during this loop waits for the next.
    auto animated = m_animated;
    for (auto& w : animated) {
        auto el = w.lock();
        if (!el || !el->isRunning()) continue;
        if (auto* an = dynamic_cast<XoUIAnimated*>(el.get())) an->stepAnimation(dt);
    }
    m_animated.erase(std::remove_if(m_animated.begin(), m_animated.end(),
                                    [](const auto& w) {
                                        auto e = w.lock();
                                        auto* an = e ? dynamic_cast<XoUIAnimated*>(e.get()) : nullptr;
                                        // Asked after stepping, so an element that started again
                                        // in its own finish callback stays listed.
                                        return !an || !an->isAnimating();
                                    }),
                     m_animated.end());
}
