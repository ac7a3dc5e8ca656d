// Frame tick with 10, 50 and 200 running actions, against an empty frame
// measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIImage.h"
#include "testkit/ClientHarness.h"

namespace {

// Builds a scene of pictures that each run one looping action, and times director frames over it.
// The benchmark passes the builder as a setup callback, so the empty-frame baseline is timed
// before any picture exists.
void runScene(int actions) {
    auto scene = std::make_shared<XoScene>(1280, 720);
    auto frame = std::make_shared<XoUIFrame>();
    scene->addChild(frame);
    // The mix of a busy screen: moving, fading and bouncing pictures, looped.
    for (int i = 0; i < actions; ++i) {
        auto pic = std::make_shared<XoUIImage>();
        pic->setRelativeSize(0.05, 0.05);
        frame->addChild(pic, i);
        XoUIActionPtr a;
        // The index picks the kind, so ten actions give four moves (0, 3, 6, 9), three pulses and
        // three jumps.
        switch (i % 3) {
            case 0:
                a = XoUIActionSequence::create(
                    {XoUIActionMoveTo::create(0.5, {0.8, 0.5}), XoUIActionMoveTo::create(0.5, {0.2, 0.5})});
                break;
            case 1: {
                auto grow = XoUIActionScaleTo::create(0.3, 1.2);
                grow->setRateType(XoUIEase::SineOut);
                // The second spawn returns scale to 1 and opacity to 255, so each 0.6 s loop
                // starts where the last one ended.
                a = XoUIActionSequence::create(
                    {XoUIActionSpawn::create({grow, XoUIActionFadeTo::create(0.3, 128)}),
                     XoUIActionSpawn::create({XoUIActionScaleTo::create(0.3, 1), XoUIActionFadeTo::create(0.3, 255)})});
                break;
            }
            // 3000000000 jumps over 1e9 s is three a second, with no end during a run; the count
            // exceeds a 32-bit int, hence LL.
            default: a = XoUIActionJumpTo::create(1e9, {0.5, 0.5}, 15, 3000000000LL); break;
        }
        a->setLoop(true);
        pic->runUIAction(a);
    }
    XoDirector::getInstance().runWithScene(scene);
    // Swapped in here so that the timed frames already run this scene.
    XoDirector::getInstance().swapPendingScene();
}
}  // namespace

static void BM_ActionTick(benchmark::State& state) {
    ClientHarness h;
    quizbench::tickAgainstEmptyFrame(state, [&] { runScene((int)state.range(0)); });
    state.counters["actions"] = (double)state.range(0);
}
BENCHMARK(BM_ActionTick)->Arg(10)->Arg(50)->Arg(200);
