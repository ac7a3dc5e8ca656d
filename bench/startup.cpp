// Start-up to the login screen's entry: a fresh client (its objects and every
// layout loaded, as the host does before the client's main), the splash, the
// start scene, the server directory asked over real HTTP from the local
// server, the version check and the switch to "SceneLogin". The waits that
// start-up prescribes (the splash's second and the start scene's second before
// it asks the directory) are jumped over with one frame of that length on the
// manual clock; everything else is measured. Reported against an empty frame
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/Baselines.h"
#include "core/AppDelegate.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/host/XoHost.h"
#include "testkit/ClientHarness.h"
#include "tools/local-server/LocalServer.h"

namespace {
std::string runningLayout() { return XoHost::layoutNameOf(XoDirector::getInstance().getRunningScene()); }

// Frames until the named screen runs, within a real-time ceiling; the frames
// run, or -1 at the ceiling. They take no time on the manual clock: what is
// waited for here is real (a scene swap, the directory's answer on the HTTP
// worker), so no time limit of the client's runs out meanwhile.
int framesUntil(ClientHarness& h, const std::string& layout, double ceilingSeconds = 30) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ceilingSeconds);
    int frames = 0;
    while (runningLayout() != layout) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        h.frame(0);
        ++frames;
    }
    return frames;
}
}  // namespace

static void BM_StartUpToLogin(benchmark::State& state) {
    LocalServer server([](const std::string&) {});
    LocalServerOptions options;
    options.httpPort = 0;
    options.gamePort = 0;
    std::string error;
    if (!server.start(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double empty = 0, total = 0, frames = 0;
    {
        ClientHarness h;
        empty = quizbench::secondsPerFrame(2000);
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ClientHarness h;  // torn down after the clock stops: not start-up
        XoSettings::loadText(server.clientSettings());
        quiz::applicationDidFinishLaunching();
        quiz::main();
        // The splash's second, then the start scene's second before it asks the directory.
        int n = framesUntil(h, "splash");
        h.frame(1.0);
        n = n < 0 ? n : framesUntil(h, "SceneSelectIpd");
        h.frame(1.0);
        n = n < 0 ? n : framesUntil(h, "SceneLogin");
        if (n < 0) {
            state.SkipWithError(("no login screen; running: " + runningLayout()).c_str());
            break;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
        frames += n;
    }
    if (state.iterations() > 0) {
        state.counters["frames_waiting_for_the_directory"] = frames / (double)state.iterations();
        if (empty > 0) state.counters["ratio_to_empty_frame"] = total / (double)state.iterations() / empty;
    }
}
BENCHMARK(BM_StartUpToLogin)->UseManualTime()->Unit(benchmark::kMillisecond);
