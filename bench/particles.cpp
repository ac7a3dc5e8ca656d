// Frame tick with particle systems, against an empty frame measured in the
// same run: 20 systems whose bursts are over (they are not stepped, so about
// an empty frame), and one to four of the lottery's star bursts kept
// emitting (about 150 particles alive each).
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIContainer.h"
#include "testkit/ClientHarness.h"

namespace {
XoParticleConfig stars() {
    XoParticleConfig c;
    c.duration = -1;
    c.totalParticles = 150;
    c.emissionRate = 150;
    c.gravity = {0, -500};
    c.speed = 500;
    c.angleVar = 180;
    c.life = 2, c.lifeVar = 1;
    c.startSize = 20, c.endSize = 45;
    c.startSpinVar = 360, c.endSpinVar = 360;
    c.startColor = {255, 0, 0, 255};
    c.startColorVar = {50, 200, 100, 200};
    c.endColor = {1, 1, 1, 1};
    return c;
}

void runScene(int bursts) {
    auto scene = std::make_shared<XoScene>(1280, 720);
    auto frame = std::make_shared<XoUIFrame>();
    scene->addChild(frame);
    const bool idle = bursts == 0;
    for (int i = 0; i < (idle ? 20 : bursts); ++i) {
        auto p = std::make_shared<XoParticleSystemQuad>();
        p->setFile("ui/lottery/star.png");
        p->setRelativeSize(0.1, 0.1);
        p->config() = stars();
        if (idle) p->config().duration = 0.5, p->config().life = 0.5, p->config().lifeVar = 0;
        frame->addChild(p, i);
    }
    XoDirector::getInstance().runWithScene(scene);
    XoDirector::getInstance().swapPendingScene();
    // Past the bursts' end when idle; at the steady count of particles otherwise.
    for (int i = 0; i < 4 * 60; ++i) XoDirector::getInstance().runFrame(1.0 / 60);
}
}  // namespace

static void BM_ParticleTick(benchmark::State& state) {
    ClientHarness h;
    quizbench::tickAgainstEmptyFrame(state, [&] { runScene((int)state.range(0)); });
    state.counters["bursts"] = (double)state.range(0);
}
BENCHMARK(BM_ParticleTick)->Arg(0)->Arg(1)->Arg(4);
