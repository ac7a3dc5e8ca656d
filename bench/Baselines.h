#pragma once
// Baselines measured in the same run as the benchmark that reports a ratio to them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/engine/XoDirector.h"

namespace quizbench {
// Mean seconds of `rounds` calls of fn.
template <class Fn>
double meanSeconds(int rounds, Fn fn) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

// Mean seconds of one frame of 1/60 s over `frames` frames.
inline double secondsPerFrame(int frames) {
    auto& d = XoDirector::getInstance();
    return meanSeconds(frames, [&] { d.runFrame(1.0 / 60); });
}

// Seconds of one memcpy of n bytes.
inline double memcpySeconds(size_t n) {
    std::vector<char> from(n, 'x'), to(n);
    return meanSeconds(20000, [&] {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}
}  // namespace quizbench
