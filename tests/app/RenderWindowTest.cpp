// Drawing into a window on SDL's dummy video driver (there is no display
// here): on a surface handing the window what changed, or through the window's
// own renderer (SDL's software one for the window) into a picture of the
// screen; nothing is drawn or presented when nothing changed, and screenshots
// read the window's picture.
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

TEST_F(WindowRenderTest, AWindowIsGivenOnlyWhatChangedAndNothingWhenNothingChanged) {
    ASSERT_TRUE(window) << SDL_GetError();
    // Software: on a surface, the window given the changed rectangles. Accelerated:
    // the window's own renderer (SDL's software one here, which has no GPU)
    // drawing into a picture of the screen.
    for (auto how : {XoSDLRenderer::WindowDrawing::Auto, XoSDLRenderer::WindowDrawing::Software,
                     XoSDLRenderer::WindowDrawing::Accelerated}) {
        SCOPED_TRACE("drawing " + std::to_string((int)how));
        scene->removeAllChildren();
        XoSDLRenderer::Options o;
        o.width = W, o.height = H;
        o.window = window;
        o.windowDrawing = how;
        renderer.reset();
        renderer = std::make_unique<XoSDLRenderer>(o);
        ASSERT_TRUE(renderer->isReady());
        EXPECT_TRUE(renderer->drawsToWindow());
        EXPECT_EQ(how == XoSDLRenderer::WindowDrawing::Accelerated, renderer->surface() == nullptr)
            << "without a GPU the window is drawn on a surface unless told otherwise";
        EXPECT_FALSE(renderer->driverName().empty());

        auto pic = std::make_shared<XoUIImage>();
        pic->setFile("pics/red.png");
        pic->setUseAbsSize(true);
        pic->setAbsContentSize(100, 50);
        pic->setRelativePosition(0.25, 0.5);
        scene->addChild(pic);
        renderer->drawScene(scene.get());
        EXPECT_EQ(1, renderer->stats().draws);
        EXPECT_EQ(1, renderer->stats().presents);
        for (int i = 0; i < 5; ++i) renderer->drawScene(scene.get());
        EXPECT_EQ(1, renderer->stats().draws) << "a frame with no change draws nothing";
        EXPECT_EQ(1, renderer->stats().presents) << "and presents nothing";

        SDL_Color c = shotPixel(80, 90);
        EXPECT_EQ(255, c.r) << "the screenshot reads the window's picture";
        EXPECT_EQ(0, c.g);
        c = shotPixel(240, 90);
        EXPECT_EQ(0, c.r);

        long long pixels = renderer->stats().redrawnPixels;
        pic->setRelativePosition(0.75, 0.5);
        renderer->drawScene(scene.get());
        EXPECT_EQ(1, renderer->stats().wholeDraws) << "a change redraws only its rectangles";
        EXPECT_LE(renderer->stats().redrawnPixels - pixels, 2 * 102 * 52);
        EXPECT_EQ(255, shotPixel(240, 90).r);
        EXPECT_EQ(0, shotPixel(80, 90).r) << "its old place is drawn again";
        EXPECT_EQ(255, shotPixel(120, 45, 0.5).r) << "at half size";

        renderer->invalidate();
        renderer->drawScene(scene.get());
        EXPECT_EQ(2, renderer->stats().wholeDraws) << "an exposed window draws whole";
        renderer->clearCaches();
        renderer->drawScene(scene.get());
        EXPECT_EQ(3, renderer->stats().wholeDraws) << "a lost device: made again and drawn whole";
        EXPECT_EQ(255, shotPixel(240, 90).r);
    }
}
