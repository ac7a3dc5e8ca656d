#pragma once
// Work handed to the main thread: each posted function runs once, at the start
// of a later frame (the director's frame hooks), never inside the call that posts it.
#include <functional>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoMainQueue : public XoSingleton<XoMainQueue> {
public:
    XoMainQueue();
    ~XoMainQueue();
    // Main thread only.
    void post(std::function<void()> fn);
    size_t pendingCount() const { return m_pending.size(); }
    // Runs what was posted before this frame began; posts made meanwhile wait for the next frame.
    void runPending();

private:
    std::vector<std::function<void()>> m_pending;
};
