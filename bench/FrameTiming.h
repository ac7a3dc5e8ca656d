#pragma once
// Wall time of director frames, for the ratios the benchmarks report.
#include <chrono>

#include "platform/engine/XoDirector.h"

namespace quizbench {
// Mean seconds of one frame of 1/60 s over `frames` frames.
inline double secondsPerFrame(int frames) {
    auto& d = XoDirector::getInstance();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) d.runFrame(1.0 / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}
}  // namespace quizbench
