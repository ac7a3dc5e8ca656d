// Drawing a busy screen with the software renderer: 200 pictures (half of
// them missing, drawn as placeholders) and 60 labels, with warm label caches
// and with every label's text changed before each frame (cold). Each reports
// its ratio to drawing an empty scene in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "platform/base/XoSettings.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"

namespace {
struct Screen {
    std::shared_ptr<XoScene> scene = std::make_shared<XoScene>(1280, 720);
    std::vector<XoUILabelTTF*> labels;
};

Screen buildScreen(const std::filesystem::path& res) {
    std::filesystem::create_directories(res / "pics");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    IMG_SavePNG(s, (res / "pics/tile.png").string().c_str());
    SDL_FreeSurface(s);
    XoSettings::current().resourceDir = res.string();

    Screen screen;
    auto frame = std::make_shared<XoUIFrame>();
    screen.scene->addChild(frame);
    for (int i = 0; i < 200; ++i) {
        auto pic = std::make_shared<XoUIImage>();
        pic->setFile(i % 2 ? "pics/tile.png" : "pics/missing_" + std::to_string(i % 10) + ".png");
        pic->setUseAbsSize(true);
        pic->setAbsContentSize(64, 48);
        pic->setRelativePosition((i % 20) / 20.0 + 0.025, (i / 20) / 10.0 + 0.05);
        pic->setOpacity(i % 3 ? 255 : 160);
        frame->addChild(pic, i);
    }
    for (int i = 0; i < 60; ++i) {
        auto label = std::make_shared<XoUILabelTTF>();
        label->setText("第" + std::to_string(i) + "题 答对了");
        label->setFontSize(18 + i % 3 * 4);
        label->setUseAbsSize(true);
        label->setAbsContentSize(200, 30);
        label->setRelativePosition((i % 6) / 6.0 + 0.08, (i / 6) / 10.0 + 0.05);
        screen.labels.push_back(label.get());
        frame->addChild(label, 300 + i);
    }
    return screen;
}

double secondsPerDraw(XoSDLRenderer& r, const XoScene* scene, int frames) {
    return quizbench::meanSeconds(frames, [&] { r.drawScene(scene); });
}
}  // namespace

static void BM_DrawScreen(benchmark::State& state) {
    bool cold = state.range(0) != 0;
    ClientHarness h;
    XoSDLRenderer renderer(XoSDLRenderer::Options{});
    Screen screen = buildScreen(h.writableDir() / "res");
    auto empty = std::make_shared<XoScene>(1280, 720);
    double emptyDraw = secondsPerDraw(renderer, empty.get(), 50);
    renderer.drawScene(screen.scene.get());  // pictures loaded, labels made
    int round = 0;
    auto t0 = std::chrono::steady_clock::now();
    long long frames = 0;
    for (auto _ : state) {
        if (cold) {
            ++round;
            for (auto* l : screen.labels) l->setText("第" + std::to_string(round) + "题");
        }
        renderer.drawScene(screen.scene.get());
        ++frames;
    }
    double perDraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (double)frames;
    state.counters["ratio_to_empty_scene"] = emptyDraw > 0 ? perDraw / emptyDraw : 0;
    state.counters["label_renders"] = (double)renderer.stats().labelRenders;
    state.SetLabel(cold ? "cold label caches" : "warm label caches");
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
