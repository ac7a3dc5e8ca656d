// Screens at rest. Every layout of res/layouts is shown as the host shows it
// (its bound object's entry runs), given 3 s of the manual clock for its entry
// animations, and then 5 s of frames at 1/60 s drawn by the software renderer
// (1280x720) are measured: the frames that drew anything per second, the
// pixels redrawn per frame, and the processor time of the frames (the main
// thread's) as a ratio to an empty frame measured in the same run and as the
// share of one core the 5 s took. The match screen is measured on my turn and
// on the rival's turn, the rest between two of mine.
//
// With QUIZ_REST_TABLE=FILE the run also writes its rows there as a markdown
// table, the costliest first (bench/rest.md holds one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/MatchSetup.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoUIContainer.h"
#include "testkit/ClientHarness.h"

namespace {
constexpr double kSettleSeconds = 3, kRestSeconds = 5;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// Processor seconds of the main thread for `frames` frames of the harness.
double framesSeconds(ClientHarness& h, int frames) {
    double t0 = threadSeconds();
    for (int i = 0; i < frames; ++i) h.frame();
    return threadSeconds() - t0;
}

struct Row {
    std::string screen;
    double drawsPerSecond = 0, pixelsPerFrame = 0, ratioToEmpty = 0, coreShare = 0;
};

// The rows of the run, written as a table when the run ends.
struct Table {
    std::vector<Row> rows;
    ~Table() {
        const char* file = std::getenv("QUIZ_REST_TABLE");
        if (!file || rows.empty()) return;
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.coreShare > b.coreShare; });
        std::ofstream out(file);
        out << "# Screens at rest\n\n"
            << "Written by `QUIZ_REST_TABLE=bench/rest.md bench_rest` (bench/rest.cpp): each layout shown\n"
            << "as the host shows it, 3 s of the manual clock for its entry animations, then 5 s of\n"
            << "frames at 1/60 s drawn by the software renderer at 1280x720. Processor time is the main\n"
            << "thread's, as a ratio to an empty frame of the same run and as the share of one core;\n"
            << "the costliest first.\n\n"
            << "| screen | frames drawn per s | pixels redrawn per frame | ratio to an empty frame | share of a core "
               "|\n"
            << "|---|---:|---:|---:|---:|\n";
        char buf[256];
        for (const Row& r : rows) {
            std::snprintf(buf, sizeof buf, "| %s | %.1f | %.0f | %.1f | %.2f%% |\n", r.screen.c_str(), r.drawsPerSecond,
                          r.pixelsPerFrame, r.ratioToEmpty, 100 * r.coreShare);
            out << buf;
        }
    }
};
Table& table() {
    static Table t;
    return t;
}

void measureAtRest(benchmark::State& state, const std::string& screen,
                   const std::function<bool(ClientHarness&)>& show) {
    ClientHarness h;
    XoSDLRenderer renderer(XoSDLRenderer::Options{});
    renderer.installMeasure();
    XoRender::install(&renderer);
    auto& director = XoDirector::getInstance();
    director.runWithScene(std::make_shared<XoScene>(1280, 720));
    director.swapPendingScene();
    const int frames = (int)(kRestSeconds * 60);
    framesSeconds(h, 60);
    double empty = framesSeconds(h, frames) / frames;
    if (!show(h)) {
        XoRender::install(nullptr);
        state.SkipWithError("not shown");
        return;
    }
    h.advance(kSettleSeconds);
    Row row;
    row.screen = screen;
    for (auto _ : state) {
        auto s0 = renderer.stats();
        double seconds = framesSeconds(h, frames);
        auto s1 = renderer.stats();
        row.drawsPerSecond = (double)(s1.draws - s0.draws) / kRestSeconds;
        row.pixelsPerFrame = (double)(s1.redrawnPixels - s0.redrawnPixels) / frames;
        row.ratioToEmpty = empty > 0 ? seconds / frames / empty : 0;
        row.coreShare = seconds / kRestSeconds;
        state.SetIterationTime(seconds);
    }
    XoRender::install(nullptr);
    state.counters["frames_drawn_per_s"] = row.drawsPerSecond;
    state.counters["pixels_per_frame"] = row.pixelsPerFrame;
    state.counters["ratio_to_empty_frame"] = row.ratioToEmpty;
    state.counters["core_share"] = row.coreShare;
    table().rows.push_back(row);
}

// One benchmark for each layout file, and the match on either turn.
const bool registered = [] {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUIZ_DEFAULT_RES_DIR) + "/layouts", ec))
        if (e.path().extension() == ".xml") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        benchmark::RegisterBenchmark(("BM_AtRest/" + name).c_str(),
                                     [name](benchmark::State& s) {
                                         measureAtRest(s, name,
                                                       [&](ClientHarness& h) { return h.showLayout(name) != nullptr; });
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (auto [label, who] : {std::pair{"SceneQuestion, my turn", quizbench::kMe},
                              std::pair{"SceneQuestion, the rival's turn", quizbench::kRival}})
        benchmark::RegisterBenchmark(
            (std::string("BM_MatchAtRest/") + (who == quizbench::kMe ? "mine" : "rival")).c_str(),
            [label = std::string(label), who = who](benchmark::State& s) {
                measureAtRest(s, label, [&](ClientHarness& h) {
                    quizbench::enterMatch(h, who);
                    // The server's start of the turn: its timer counts.
                    TSceneQuestion::getInstance().answerStart();
                    return h.runningFrame() != nullptr;
                });
            })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
