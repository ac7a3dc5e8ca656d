// Drawing through a window's own renderer, on SDL's dummy video driver (there
// is no display here): the renderer falls back to SDL's software renderer for
// the window, draws whole when something changed and nothing otherwise, and
// screenshots read the picture back from it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIImage.h"
#include "testkit/ClientHarness.h"

namespace {
constexpr int W = 320, H = 180;

struct WindowRenderTest : ::testing::Test {
    WindowRenderTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (started) window = SDL_CreateWindow("test", 0, 0, W, H, 0);
        auto res = h.writableDir() / "res";
        std::filesystem::create_directories(res / "pics");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, (res / "pics/red.png").string().c_str());
        SDL_FreeSurface(s);
        XoSettings::current().resourceDir = res.string();
        scene = std::make_shared<XoScene>(W, H);
        XoDirector::getInstance().runWithScene(scene);
        XoDirector::getInstance().swapPendingScene();
    }
    ~WindowRenderTest() override {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The colour at a pixel of a screenshot of the window's picture.
    SDL_Color shotPixel(int x, int y, double scale = 1) {
        auto path = (h.writableDir() / "shot.png").string();
        EXPECT_TRUE(renderer->screenShot(path, scale));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Color c{0, 0, 0, 0};
        if (!loaded) return c;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        Uint32 p = ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
        SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
        SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
        return c;
    }

    ClientHarness h;
    bool started = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<XoSDLRenderer> renderer;
    std::shared_ptr<XoScene> scene;
};
}  // namespace

TEST_F(WindowRenderTest, DrawsThroughTheWindowsRendererOnlyWhenSomethingChanged) {
    ASSERT_TRUE(window) << SDL_GetError();
    XoSDLRenderer::Options o;
    o.width = W, o.height = H;
    o.window = window;
    renderer = std::make_unique<XoSDLRenderer>(o);
    ASSERT_TRUE(renderer->isReady());
    EXPECT_TRUE(renderer->drawsToWindow());
    EXPECT_EQ(nullptr, renderer->surface());
    EXPECT_FALSE(renderer->driverName().empty());

    auto pic = std::make_shared<XoUIImage>();
    pic->setFile("pics/red.png");
    pic->setUseAbsSize(true);
    pic->setAbsContentSize(100, 50);
    pic->setRelativePosition(0.25, 0.5);
    scene->addChild(pic);
    renderer->drawScene(scene.get());
    EXPECT_EQ(1, renderer->stats().draws);
    for (int i = 0; i < 5; ++i) renderer->drawScene(scene.get());
    EXPECT_EQ(1, renderer->stats().draws) << "a frame with no change draws and presents nothing";

    SDL_Color c = shotPixel(80, 90);
    EXPECT_EQ(255, c.r) << "the screenshot reads the window's picture back";
    EXPECT_EQ(0, c.g);
    c = shotPixel(240, 90);
    EXPECT_EQ(0, c.r);

    pic->setRelativePosition(0.75, 0.5);
    renderer->drawScene(scene.get());
    EXPECT_EQ(2, renderer->stats().wholeDraws) << "a window draws whole when something changed";
    EXPECT_EQ(255, shotPixel(240, 90).r);
    EXPECT_EQ(255, shotPixel(120, 45, 0.5).r) << "at half size";

    renderer->invalidate();
    renderer->drawScene(scene.get());
    EXPECT_EQ(3, renderer->stats().wholeDraws) << "an exposed window draws whole";
    renderer->clearCaches();
    renderer->drawScene(scene.get());
    EXPECT_EQ(4, renderer->stats().wholeDraws) << "a lost device: made again and drawn whole";
    EXPECT_EQ(255, shotPixel(240, 90).r);
}
