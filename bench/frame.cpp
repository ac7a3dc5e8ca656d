// Frame tick of an element tree with schedules, against an empty frame
// measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"
#include "platform/base/XoObject.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIImage.h"
#include "testkit/ClientHarness.h"

namespace {
// Times director frames over a tree of pictures in rows, some with schedules that call the
// counter's "tick" method. The frame's object name, the registered name and the name given to the
// base class must match for the schedules to reach it.
struct TBenchTicker : XoObject, XoSingleton<TBenchTicker> {
    TBenchTicker() : XoObject("TBenchTicker") {
        bindMethod("tick", [this](const XoCall&) { ++ticks; });
    }
    long long ticks = 0;
};

void buildTree(int elements) {
    auto scene = std::make_shared<XoScene>(1280, 720);
    auto frame = std::make_shared<XoUIFrame>();
    frame->setObjectName("TBenchTicker");
    scene->addChild(frame);
    // Rows of ten pictures under containers; every tenth element has a schedule.
    std::shared_ptr<XoUIElement> row;
    for (int i = 0; i < elements; ++i) {
        // Index 0 opens the first row, so row is set before any picture is added to it.
        if (i % 10 == 0) {
            row = std::make_shared<XoUIContainer>();
            frame->addChild(row, i);
        }
        auto pic = std::make_shared<XoUIImage>();
        pic->setRelativeSize(0.1, 1);
        row->addChild(pic, i % 10);
        // 100 pictures give ten schedules: five of interval 0 and five of 0.5 s, which spans 30
        // frames of 1/60 s.
        if (i % 10 == 0) pic->enableSchedule("tick", i % 20 == 0 ? 0 : 0.5);
    }
    XoDirector::getInstance().runWithScene(scene);
    XoDirector::getInstance().swapPendingScene();
}
}  // namespace

static void BM_FrameTick(benchmark::State& state) {
    ClientHarness h;
    XoObjectRegistry::getInstance().registerObject("TBenchTicker", [] { return &TBenchTicker::getInstance(); });
    quizbench::tickAgainstEmptyFrame(state, [&] { buildTree((int)state.range(0)); });
    // Counts pictures only; 1000 of them also bring 100 row containers.
    state.counters["elements"] = (double)state.range(0);
}
BENCHMARK(BM_FrameTick)->Arg(100)->Arg(1000)->Arg(10000);
