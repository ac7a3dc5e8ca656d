// Drawing a busy screen with the software renderer: 200 pictures (half of
// them missing, drawn as placeholders) and 60 labels. Drawn whole with warm
// label caches and with every label's text changed before each frame (cold),
// each as a ratio to drawing an empty scene in the same run; a frame of it in
// which nothing changes and one in which one small picture moves, as ratios
// to drawing it whole; the memory of label pictures for long texts.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoUIActions.h"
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
    s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 220, 255));
    IMG_SavePNG(s, (res / "pics/mover.png").string().c_str());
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

// Mean seconds of drawing the scene whole.
double wholeSecondsPerDraw(XoSDLRenderer& r, const XoScene* scene, int frames) {
    return quizbench::meanSeconds(frames, [&] {
        r.invalidate();
        r.drawScene(scene);
    });
}
}  // namespace

static void BM_DrawScreen(benchmark::State& state) {
    bool cold = state.range(0) != 0;
    ClientHarness h;
    XoSDLRenderer renderer(XoSDLRenderer::Options{});
    Screen screen = buildScreen(h.writableDir() / "res");
    auto empty = std::make_shared<XoScene>(1280, 720);
    double emptyDraw = wholeSecondsPerDraw(renderer, empty.get(), 50);
    renderer.drawScene(screen.scene.get());  // pictures loaded, labels made
    int round = 0;
    auto t0 = std::chrono::steady_clock::now();
    long long frames = 0;
    for (auto _ : state) {
        ++round;
        if (cold)
            for (auto* l : screen.labels) l->setText("第" + std::to_string(round) + "题");
        // Every frame drawn whole, as when everything on it moves.
        renderer.invalidate();
        renderer.drawScene(screen.scene.get());
        ++frames;
    }
    double perDraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (double)frames;
    state.counters["ratio_to_empty_scene"] = emptyDraw > 0 ? perDraw / emptyDraw : 0;
    state.counters["label_renders"] = (double)renderer.stats().labelRenders;
    state.SetLabel(cold ? "busy screen, cold label caches" : "busy screen, warm label caches");
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of the busy screen when nothing changed (0), and when one 64x64
// picture moves on it with a looping action (1), each as a ratio to drawing the
// same screen whole in the same run.
static void BM_DrawChanges(benchmark::State& state) {
    bool moving = state.range(0) != 0;
    ClientHarness h;
    XoSDLRenderer renderer(XoSDLRenderer::Options{});
    Screen screen = buildScreen(h.writableDir() / "res");
    auto& director = XoDirector::getInstance();
    director.runWithScene(screen.scene);
    director.swapPendingScene();
    if (moving) {
        auto mover = std::make_shared<XoUIImage>();
        mover->setFile("pics/mover.png");
        mover->setUseAbsSize(true);
        mover->setAbsContentSize(64, 64);
        mover->setRelativePosition(0.3, 0.5);
        screen.scene->getChildren().front()->addChild(mover, 1000);
        mover->runUIAction(XoUIActionRepeatForever::create(XoUIActionSequence::create(
            {XoUIActionMoveBy::create(1, {0.2, 0.05}), XoUIActionMoveBy::create(1, {-0.2, -0.05})})));
    }
    renderer.drawScene(screen.scene.get());
    double whole = wholeSecondsPerDraw(renderer, screen.scene.get(), 30);
    long long pixels0 = renderer.stats().redrawnPixels, draws0 = renderer.stats().draws;
    auto t0 = std::chrono::steady_clock::now();
    long long frames = 0;
    for (auto _ : state) {
        director.runFrame(1.0 / 60);
        renderer.drawScene(screen.scene.get());
        ++frames;
    }
    double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (double)frames;
    state.counters["ratio_to_whole_redraw"] = whole > 0 ? perFrame / whole : 0;
    state.counters["pixels_per_frame"] =
        (double)(renderer.stats().redrawnPixels - pixels0) / (double)std::max(1LL, frames);
    state.counters["draws_per_frame"] = (double)(renderer.stats().draws - draws0) / (double)std::max(1LL, frames);
    state.SetLabel(moving ? "one 64x64 picture moving" : "static screen");
}
BENCHMARK(BM_DrawChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The memory of label pictures on a screen of 60 labels of 64 KiB of text
// each: the bytes their textures hold at the most, and its ratio to the
// pixels of one whole screen.
static void BM_LongLabels(benchmark::State& state) {
    ClientHarness h;
    XoSDLRenderer renderer(XoSDLRenderer::Options{});
    Screen screen = buildScreen(h.writableDir() / "res");
    std::string unit = "很长的服务器名字 a long name ";
    std::string text;
    while (text.size() < 64 * 1024) text += unit;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto* l : screen.labels) l->setText(text + std::to_string(round));
        renderer.drawScene(screen.scene.get());
    }
    double screenBytes = 1280.0 * 720 * 4;
    state.counters["label_bytes_peak"] = (double)renderer.stats().labelBytesPeak;
    state.counters["label_bytes_now"] = (double)renderer.stats().labelBytes;
    state.counters["ratio_peak_to_screen"] = (double)renderer.stats().labelBytesPeak / screenBytes;
    state.SetLabel("60 labels of 64 KiB text");
}
BENCHMARK(BM_LongLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
