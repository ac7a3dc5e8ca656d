#pragma once
// The director: the running scene, deferred scene replacement, window size,
// frame interval, the end of the run, and the one clock everything reads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"
#include "platform/engine/XoClock.h"

class XoScene;

class XoDirector : public XoSingleton<XoDirector> {
public:
    XoDirector();
    ~XoDirector();

    // The clock (a real monotonic one unless a test installs a manual one).
    void setClock(std::shared_ptr<XoClock> clock);
    XoClock& getClock() { return *m_clock; }
    double now() const { return m_clock->now(); }

    // Scenes. Both take effect at the next swap point of a frame, after the
    // calling code has returned: the old scene's exit calls, then the new one's enter calls.
    void runWithScene(const std::shared_ptr<XoScene>& scene);
    void replaceScene(const std::shared_ptr<XoScene>& scene);
    XoScene* getRunningScene() const { return m_running.get(); }
    std::shared_ptr<XoScene> getRunningSceneShared() const { return m_running; }
    bool hasPendingScene() const { return m_pending != nullptr; }

    XoSize getWinSize() const { return m_winSize; }
    void setWinSize(XoSize s) { m_winSize = s; }
    double getAnimationInterval() const { return m_interval; }
    void setAnimationInterval(double seconds) { m_interval = seconds > 0 ? seconds : 1.0 / 60; }

    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // One frame of dt seconds: frame hooks, scheduler, actions, scene swap, drawing.
    void runFrame(double dt);
    // One frame by the clock: dt is the clock's time since the last frame.
    void mainLoopStep();
    long long getFrameCount() const { return m_frames; }

    // Work done at the start of every frame (network pump of host services, task results).
    void addFrameHook(const std::string& key, std::function<void(double)> fn);
    void removeFrameHook(const std::string& key);
    // Drawing of the running scene, installed by the host program.
    void setDrawFunction(std::function<void(XoScene*)> fn) { m_draw = std::move(fn); }
    // Applies a pending scene now (the swap point of a frame).
    void swapPendingScene();

private:
    std::shared_ptr<XoClock> m_clock;
    std::shared_ptr<XoScene> m_running, m_pending;
    XoSize m_winSize{1280, 720};
    double m_interval = 1.0 / 60;
    double m_lastTime = 0;
    bool m_ended = false;
    long long m_frames = 0;
    std::vector<std::pair<std::string, std::function<void(double)>>> m_hooks;
    std::function<void(XoScene*)> m_draw;
};
