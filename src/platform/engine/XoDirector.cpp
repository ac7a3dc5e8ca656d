#include "platform/engine/XoDirector.h"

#include <algorithm>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoScheduler.h"
#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIContainer.h"

XoDirector::XoDirector() : m_clock(std::make_shared<XoRealClock>()) {
    m_winSize = {(double)XoSettings::current().windowWidth, (double)XoSettings::current().windowHeight};
    m_lastTime = m_clock->now();
}

XoDirector::~XoDirector() {
    // Torn down with the client: no exit calls (named calls are off by now).
    m_pending.reset();
    m_running.reset();
}

void XoDirector::setClock(std::shared_ptr<XoClock> clock) {
    if (!clock) return;
    m_clock = std::move(clock);
    m_lastTime = m_clock->now();
}

void XoDirector::runWithScene(const std::shared_ptr<XoScene>& scene) { m_pending = scene; }
void XoDirector::replaceScene(const std::shared_ptr<XoScene>& scene) { m_pending = scene; }

void XoDirector::swapPendingScene() {
    while (m_pending) {
        auto next = std::move(m_pending);
        m_pending.reset();
        auto old = m_running;
        if (old) {
            old->onExit();
            old->cleanup();
        }
        m_running = next;
        // The new scene is already the running one while its enter calls run.
        m_running->onEnter();
        // An enter call may itself ask for another scene: loop applies it at once.
    }
}

void XoDirector::addFrameHook(const std::string& key, std::function<void(double)> fn) {
    removeFrameHook(key);
    m_hooks.emplace_back(key, std::move(fn));
}

void XoDirector::removeFrameHook(const std::string& key) {
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [&](const auto& h) { return h.first == key; }),
                  m_hooks.end());
}

void XoDirector::runFrame(double dt) {
    ++m_frames;
    auto hooks = m_hooks;
    for (auto& h : hooks) h.second(dt);
    XoScheduler::getInstance().update(dt);
    XoUIActionManager::getInstance().update(dt);
    swapPendingScene();
    if (m_draw && m_running) m_draw(m_running.get());
}

void XoDirector::mainLoopStep() {
    double t = m_clock->now();
    double dt = t - m_lastTime;
    m_lastTime = t;
    if (dt < 0) dt = 0;
    runFrame(dt);
}
