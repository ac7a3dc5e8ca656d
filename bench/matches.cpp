// Whole duels against the local server's robot, the client and the server in
// this process on the manual clock: the client's real screens from the hub
// through the pairing, the loading screen, the match (the player answering with
// OK, the robot's turns played by the client) to the settlement panel, and
// again from its button.
//
// BM_TenDuelsMemory: the process's peak resident memory over ten duels in a
// row, and the growth of the resident memory from the end of the second duel
// to the end of the tenth (it should stay flat: nothing kept per match).
// BM_OneDuelClientWork: the wall time of one whole duel's frames (the client's
// work and the server's, at the manual clock's speed), as a ratio to an empty
// frame measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bench/Baselines.h"
#include "tests/e2e/LocalPlay.h"

namespace {
// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when not there.
long statusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
}

// The next duel: the first from the hub, later ones from the settlement panel's button.
bool nextDuel(ClientHarness& h, LocalPlay& play, bool first) {
    if (first) {
        if (!play.toDuelMode()) return false;
        play.quickStart();
    } else if (!h.touch("again")) {
        return false;
    }
    return play.playToSettlement();
}
}  // namespace

static void BM_TenDuelsMemory(benchmark::State& state) {
    for (auto _ : state) {
        ClientHarness h;
        LocalPlay play(h);
        if (!play.toHub()) {
            state.SkipWithError(play.why().c_str());
            return;
        }
        long second = 0, tenth = 0;
        for (int i = 0; i < 10; ++i) {
            if (!nextDuel(h, play, i == 0)) {
                state.SkipWithError(("duel " + std::to_string(i + 1) + ": " + play.why()).c_str());
                return;
            }
            h.clearLog();  // the harness keeps every log line; the client does not
            if (i == 1) second = statusKb("VmRSS");
            if (i == 9) tenth = statusKb("VmRSS");
        }
        state.counters["peak_rss_MiB"] = (double)statusKb("VmHWM") / 1024;
        state.counters["growth_2nd_to_10th_KiB"] = (double)(tenth - second);
    }
}
BENCHMARK(BM_TenDuelsMemory)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_OneDuelClientWork(benchmark::State& state) {
    ClientHarness h;
    LocalPlay play(h);
    if (!play.toHub()) {
        state.SkipWithError(play.why().c_str());
        return;
    }
    const double empty = quizbench::secondsPerFrame(2000);
    bool first = true;
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!nextDuel(h, play, first)) {
            state.SkipWithError(play.why().c_str());
            return;
        }
        first = false;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (state.iterations() > 0 && empty > 0)
        state.counters["ratio_to_empty_frame"] = total / (double)state.iterations() / empty;
}
BENCHMARK(BM_OneDuelClientWork)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
