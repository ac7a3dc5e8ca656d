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

// Runs the benchmark's frames after `setup` has built the scene, and reports
// the busy frame's time as a ratio to an empty frame measured first.
template <class Setup>
void tickAgainstEmptyFrame(benchmark::State& state, Setup setup) {
    double empty = secondsPerFrame(2000);
    setup();
    auto& d = XoDirector::getInstance();
    for (auto _ : state) d.runFrame(1.0 / 60);
    double busy = secondsPerFrame(200);
    state.counters["ratio_to_empty_frame"] = empty > 0 ? busy / empty : 0;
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
