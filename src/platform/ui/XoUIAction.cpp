#include "platform/ui/XoUIAction.h"

#include <algorithm>

#include "platform/ui/XoUIElement.h"

void XoUIActionManager::add(XoUIElement* element) {
    for (auto& w : m_elements)
        if (w.lock().get() == element) return;
    m_elements.push_back(element->weak_from_this());
}

void XoUIActionManager::update(double dt) {
    auto elements = m_elements;
    for (auto& w : elements) {
        auto el = w.lock();
        if (!el || !el->isRunning()) continue;
        auto actions = el->m_actions;  // a step may run or stop actions
        for (auto& a : actions) {
            // Stopped by an earlier step of this frame (removal, stop by tag)?
            if (std::find(el->m_actions.begin(), el->m_actions.end(), a) == el->m_actions.end()) continue;
            if (!a->m_bStarted) {
                a->m_bStarted = true;
                a->startWithTarget(el.get());
            }
            a->step(dt);
            if (a->isDone()) {
                auto& list = el->m_actions;
                list.erase(std::remove(list.begin(), list.end(), a), list.end());
            }
            if (!el->isRunning()) break;
        }
    }
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const auto& w) {
                                        auto e = w.lock();
                                        return !e || e->m_actions.empty();
                                    }),
                     m_elements.end());
}
