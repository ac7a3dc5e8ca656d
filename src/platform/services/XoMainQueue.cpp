#include "platform/services/XoMainQueue.h"

#include "platform/engine/XoDirector.h"

namespace {
const char* kHook = "services.mainQueue";
}

XoMainQueue::XoMainQueue() {
    XoDirector::getInstance().addFrameHook(kHook, [this](double) { runPending(); });
}

XoMainQueue::~XoMainQueue() {
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHook);
}

void XoMainQueue::post(std::function<void()> fn) {
    if (fn) m_pending.push_back(std::move(fn));
}

void XoMainQueue::runPending() {
    auto now = std::move(m_pending);
    m_pending.clear();
    for (auto& fn : now) fn();
}
