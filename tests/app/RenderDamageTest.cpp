// Drawing only what changed: a renderer that redraws the changed region must
// leave the same pixels as one that draws every frame whole, and a frame in
// which nothing changed draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"

namespace {
// Scene points and renderer pixels have the same size here, so the pixel limits below can be
// worked out from element sizes. firstDifference also relies on both surfaces being W by H.
constexpr int W = 320, H = 180;

void writePng(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect overwrites without blending, so what is filled later replaces what is below it,
    // alpha included.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    // A darker stripe, so that a shift in sampling shows.
    SDL_Rect stripe{0, h / 3, w, std::max(1, h / 5)};
    // The alpha of 200 goes into the file as it is, so these pictures are partly translucent and
    // have to be blended. The max keeps a flat picture striped: bar.png is 6 high and 6 / 5 gives
    // a stripe of 1.
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, r / 2, g / 2, b / 2, 200));
    // The column shows a sideways shift as the stripe shows one up or down. For a.png, 64 wide, it
    // starts at x 16 and is 10 wide.
    SDL_Rect col{w / 4, 0, std::max(1, w / 6), h};
    SDL_FillRect(s, &col, SDL_MapRGBA(s->format, 255 - r, 255 - g, 255 - b, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

void writeFlatPng(const std::filesystem::path& file, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // The dot has the inverted colour but the same alpha, so the picture stays wholly opaque or
    // wholly transparent while a shift in sampling can still be seen.
    SDL_Rect dot{w / 2, h / 2, 1, 1};
    SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255 - c.r, 255 - c.g, 255 - c.b, c.a));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Where two frames differ: the first pixel (x,y: the two values), the count
// and the box of all; empty when they agree.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    std::string first;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int n = 0, x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows beyond W * 4. The
        // row comparison leaves the padding out and skips equal rows quickly. Both surfaces must
        // have 32-bit pixels in the same format, as raw words are compared.
        auto* ra = (const Uint32*)((const Uint8*)a->pixels + y * a->pitch);
        auto* rb = (const Uint32*)((const Uint8*)b->pixels + y * b->pitch);
        if (std::memcmp(ra, rb, W * 4) == 0) continue;
        for (int x = 0; x < W; ++x) {
            if (ra[x] == rb[x]) continue;
            if (first.empty()) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "%d,%d: %08x %08x", x, y, (unsigned)ra[x], (unsigned)rb[x]);
                first = buf;
            }
            ++n;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (first.empty()) return "";
    return first + "; " + std::to_string(n) + " pixels in " + std::to_string(x0) + "," + std::to_string(y0) + ".." +
           std::to_string(x1) + "," + std::to_string(y1);
}

// Holds one scene and two renderers built with the same options. partial keeps its picture from
// draw to draw and is the one under test; whole serves as the reference. Each has its own surface
// and statistics, so drawing with one leaves the other's counts alone.
struct DamageTest : ::testing::Test {
    DamageTest() {
        res = h.writableDir() / "res";
        std::filesystem::create_directories(res / "pics");
        writePng(res / "pics/a.png", 64, 64, 200, 120, 40);
        writePng(res / "pics/b.png", 37, 23, 40, 160, 220);
        writePng(res / "pics/bar.png", 50, 6, 60, 220, 90);
        // An opaque picture (copied without blending) and a fully transparent one (drawn as nothing).
        writeFlatPng(res / "pics/solid.png", 24, 18, {90, 30, 160, 255});
        writeFlatPng(res / "pics/clear.png", 16, 16, {255, 255, 255, 0});
        // Set before anything is drawn, since the tests name their pictures relative to this
        // directory.
        XoSettings::current().resourceDir = res.string();
        XoSDLRenderer::Options o;
        o.width = W, o.height = H;
        o.background = {10, 20, 30};
        partial = std::make_unique<XoSDLRenderer>(o);
        whole = std::make_unique<XoSDLRenderer>(o);
        scene = std::make_shared<XoScene>(W, H);
        frame = std::make_shared<XoUIFrame>();
        scene->addChild(frame);
        XoDirector::getInstance().runWithScene(scene);
        XoDirector::getInstance().swapPendingScene();
    }
    // Draws a frame with both renderers: the one under test as it goes, the other whole.
    void drawBoth() {
        partial->drawScene(scene.get());
        // Invalidating the reference alone is what gives the comparison its meaning: with partial
        // invalidated too, both would draw whole and a missed region would never show.
        whole->invalidate();
        whole->drawScene(scene.get());
    }
    // Sizes are in points, positions are fractions of the parent. The element comes back as the
    // base pointer, so a caller that needs a label's own methods must cast it or keep a typed
    // pointer.
    XoUIElementPtr add(const XoUIElementPtr& parent, const XoUIElementPtr& e, double x, double y, double w, double hh,
                       int z = 0) {
        e->setUseAbsSize(true);
        e->setAbsContentSize(w, hh);
        e->setRelativePosition(x, y);
        parent->addChild(e, z);
        return e;
    }

    // Declared first, so it exists before the constructor body asks for its directory and is
    // destroyed after the renderers and the scene.
    ClientHarness h;
    std::filesystem::path res;
    std::unique_ptr<XoSDLRenderer> partial, whole;
    std::shared_ptr<XoScene> scene;
    std::shared_ptr<XoUIFrame> frame;
};
}  // namespace

TEST_F(DamageTest, RandomChangesRedrawTheSamePixelsAsAWholeRedraw) {
    // The fixture never writes the two missing files, so they bring placeholders into the mix.
    const char* files[] = {"pics/a.png",           "pics/b.png",           "pics/solid.png",
                           "pics/missing_one.png", "pics/missing_two.png", "pics/clear.png"};
    // The empty text is last on purpose: new labels choose among the first five with pick(5),
    // while the "text" change uses pick(6) and can empty a label.
    const char* texts[] = {"答对了", "第12题", "hello world", "确认要退出游戏吗？", "1", ""};
    // Fixed seeds let a failure be replayed with the same build. Another compiler or standard
    // library may give another run, because the distributions' algorithms and the order in which
    // function arguments are evaluated are not fixed by the language.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The renderers are not reset between seeds, so the first frame of a later seed also tests
        // replacing a whole screen of elements at once.
        frame->removeAllChildren();
        std::mt19937 rng(seed);
        auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        // The elements that a change may hit. The two containers are left out, so "remove" cannot
        // take away a parent that makeOne still adds to.
        std::vector<XoUIElementPtr> all;
        // Containers (one clipping, one turned) holding the rest.
        auto clip = add(frame, std::make_shared<XoUIContainer>(), 0.3, 0.4, 120, 80, 5);
        // Children are up to 90 by 60 and may be centred on the edge of this 120 by 80 box, so
        // many stick out and must be cut off in both renderers.
        clip->setClippingEnabled(true);
        auto turned = add(frame, std::make_shared<XoUIContainer>(), 0.7, 0.6, 100, 60, 8);
        turned->setRotation(20);
        std::vector<XoUIElementPtr> parents{frame, clip, turned};
        auto makeOne = [&]() -> XoUIElementPtr {
            XoUIElementPtr e;
            switch (pick(6)) {
                case 0:
                case 1: {
                    e = std::make_shared<XoUIImage>();
                    e->setFile(files[pick(std::size(files))]);
                    break;
                }
                case 2: {
                    // Both branches convert to a pointer to XoUILabelTTF, so text and font size
                    // are set in one place for the plain and the stroked label.
                    auto l = pick(2) ? std::make_shared<XoUILabelTTF>() : std::make_shared<XoUIStrokeTTF>();
                    l->setText(texts[pick(5)]);
                    l->setFontSize(12 + (int)pick(12));
                    e = l;
                    break;
                }
                case 3: {
                    auto a = std::make_shared<XoUILabelAtlasFont>();
                    a->setText(std::to_string(pick(1000)));
                    e = a;
                    break;
                }
                case 4: {
                    auto p = std::make_shared<XoUIProgress>();
                    p->setFile("pics/bar.png");
                    p->setPercentage(uni(0, 100));
                    e = p;
                    break;
                }
                default: {
                    auto b = std::make_shared<XoUIEditBox>();
                    b->setPlaceHolder("请输入");
                    e = b;
                    break;
                }
            }
            // The z-order runs from -3 to 3, so new children of the frame start below the
            // containers at 5 and 8 and the ring at 9, and overlap one another in changing order.
            return add(parents[pick(3)], e, uni(0, 1), uni(0, 1), uni(4, 90), uni(4, 60), (int)pick(7) - 3);
        };
        for (int i = 0; i < 24; ++i) all.push_back(makeOne());
        // The focus ring, drawn as a ring while its picture is missing.
        auto ring = add(frame, std::make_shared<XoUICheckBox>(), 0.5, 0.5, 60, 30, 9);
        ring->setName("XoUICheckBoxGlobleStb");
        auto look = std::make_shared<XoUIImage>();
        look->setFile("ui/common/sel1.png");
        ring->addChild(look);
        all.push_back(ring);
        drawBoth();
        // Stops at the first mismatch: partial builds on its own earlier picture, so later frames
        // would mostly repeat the same fault.
        ASSERT_EQ("", firstDifference(partial->surface(), whole->surface())) << "the first frame";

        const std::pair<const char*, std::function<void(XoUIElement&)>> changes[] = {
            {"move", [&](XoUIElement& e) { e.setRelativePosition(uni(-0.1, 1.1), uni(-0.1, 1.1)); }},
            {"scale", [&](XoUIElement& e) { e.setScale(uni(0.3, 2)); }},
            {"turn", [&](XoUIElement& e) { e.setRotation(uni(-180, 180)); }},
            {"resize", [&](XoUIElement& e) { e.setAbsContentSize(uni(2, 120), uni(2, 80)); }},
            {"show or hide", [&](XoUIElement& e) { e.setVisible(!e.isVisible()); }},
            {"picture", [&](XoUIElement& e) { e.setFile(files[pick(std::size(files))]); }},
            {"text",
             [&](XoUIElement& e) {
                 // Each cast that does not fit gives null, so for a plain image this change does
                 // nothing. The frames must still agree then.
                 if (auto* l = XoUIElement::castTo<XoUILabelTTF>(&e)) l->setText(texts[pick(6)]);
                 if (auto* a = XoUIElement::castTo<XoUILabelAtlasFont>(&e)) a->setText(std::to_string(pick(99999)));
                 if (auto* b = XoUIElement::castTo<XoUIEditBox>(&e)) b->setText(pick(2) ? "王五" : "");
                 if (auto* p = XoUIElement::castTo<XoUIProgress>(&e)) p->setPercentage(uni(0, 100));
             }},
            {"colour",
             [&](XoUIElement& e) {
                 XoColor c{(uint8_t)pick(256), (uint8_t)pick(256), (uint8_t)pick(256)};
                 if (auto* l = XoUIElement::castTo<XoUILabelTTF>(&e))
                     l->setFontColor(c);
                 else
                     e.setColor(c);
             }},
            {"opacity", [&](XoUIElement& e) { e.setOpacity((int)pick(256)); }},
            {"order", [&](XoUIElement& e) { e.setZOrder((int)pick(9) - 4); }},
            {"remove",
             [&](XoUIElement& e) {
                 // keep holds the element until the lambda ends. The parent lets go at the removal
                 // and the list at the erase, after which e could refer to a destroyed element. It
                 // also gives std::erase a value that is not itself inside the vector being
                 // shifted.
                 auto keep = e.getSharedPtr();
                 e.removeFromParentAndCleanup(true);
                 std::erase(all, keep);
             }},
            {"add", [&](XoUIElement&) { all.push_back(makeOne()); }},
            {"action",
             [&](XoUIElement& e) {
                 std::vector<XoUIActionPtr> steps{XoUIActionMoveBy::create(0.1, {uni(-0.2, 0.2), uni(-0.2, 0.2)}),
                                                  XoUIActionRotateBy::create(0.1, uni(-90, 90)),
                                                  XoUIActionScaleTo::create(0.1, uni(0.5, 1.5)),
                                                  XoUIActionFadeTo::create(0.1, (int)pick(256))};
                 e.runUIAction(steps[pick(steps.size())]);
             }},
            {"container",
             [&](XoUIElement&) {
                 // Index 1 or 2, never the frame at 0. Moving or turning a container shifts its
                 // children on the screen although their own values stay the same.
                 auto& p = parents[1 + pick(2)];
                 p->setRelativePosition(uni(0.2, 0.8), uni(0.2, 0.8));
                 p->setRotation(uni(-30, 30));
             }},
        };
        for (int step = 0; step < 150; ++step) {
            int n = 1 + (int)pick(3);
            std::string what;
            for (int k = 0; k < n; ++k) {
                // The changes before this one, even in the same step, may have removed the last
                // element, and pick needs at least one to choose from.
                if (all.empty()) all.push_back(makeOne());
                auto& [name, change] = changes[pick(std::size(changes))];
                change(*all[pick(all.size())]);
                what += std::string(name) + " ";
            }
            h.frame();  // running actions move their elements
            drawBoth();
            ASSERT_EQ("", firstDifference(partial->surface(), whole->surface())) << "step " << step << ": " << what;
        }
        // The counters run on over the seeds. Without this check a renderer that drew every frame
        // whole would pass the pixel comparison too.
        EXPECT_LT(partial->stats().redrawnPixels, whole->stats().redrawnPixels) << "only changed regions redrawn";
    }
}

namespace {
// A snapshot of the renderer's running totals; the difference between two of them is what the
// draws in between cost.
struct Counts {
    long long draws, pixels;
};
}  // namespace

TEST_F(DamageTest, EachKindOfChangeRedrawsAndNoChangeDrawsNothing) {
    auto pic = add(frame, std::make_shared<XoUIImage>(), 0.2, 0.3, 40, 30);
    pic->setFile("pics/a.png");
    auto label =
        std::dynamic_pointer_cast<XoUILabelTTF>(add(frame, std::make_shared<XoUILabelTTF>(), 0.6, 0.6, 100, 30, 1));
    label->setText("答对了");
    auto ring = add(frame, std::make_shared<XoUICheckBox>(), 0.8, 0.2, 40, 20, 2);
    ring->setName("XoUICheckBoxGlobleStb");
    auto look = std::make_shared<XoUIImage>();
    look->setFile("ui/common/sel1.png");
    ring->addChild(look);
    auto hidden = add(frame, std::make_shared<XoUIImage>(), 0.5, 0.5, 20, 20, 3);
    hidden->setFile("pics/b.png");
    hidden->setVisible(false);
    // The first draw shows everything, so it is left out of the counts taken from here on.
    partial->drawScene(scene.get());
    auto now = [&] { return Counts{partial->stats().draws, partial->stats().redrawnPixels}; };
    Counts before = now();
    for (int i = 0; i < 5; ++i) partial->drawScene(scene.get());
    EXPECT_EQ(before.draws, now().draws) << "frames without a change draw nothing";
    EXPECT_EQ(before.pixels, now().pixels);

    XoUIElementPtr added;
    // The order of the table matters: "removed" takes away what "added" made, "hidden" undoes
    // "shown", and "action" comes last because it goes on running. Each entry must set a value
    // that differs from the current one, since setting the same value is no change.
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"added",
         [&] {
             auto e = std::make_shared<XoUIImage>();
             e->setFile("pics/b.png");
             added = add(frame, e, 0.1, 0.9, 10, 10);
         }},
        {"removed", [&] { added->removeFromParentAndCleanup(true); }},
        {"moved", [&] { pic->setRelativePosition(0.25, 0.3); }},
        {"scaled", [&] { pic->setScale(1.5); }},
        {"turned", [&] { pic->setRotation(30); }},
        {"resized", [&] { pic->setAbsContentSize(50, 30); }},
        {"shown", [&] { hidden->setVisible(true); }},
        {"hidden", [&] { hidden->setVisible(false); }},
        {"picture", [&] { pic->setFile("pics/b.png"); }},
        {"text", [&] { label->setText("第二题"); }},
        {"colour",
         [&] {
             pic->setColor({255, 0, 0});
         }},
        {"opacity", [&] { pic->setOpacity(100); }},
        {"z-order", [&] { pic->setZOrder(5); }},
        {"focus ring moved", [&] { ring->setRelativePosition(0.3, 0.7); }},
        {"label texture rebuilt", [&] { label->setFontSize(30); }},
        {"action",
         [&] {
             pic->runUIAction(XoUIActionMoveBy::create(1, {0.2, 0}));
             h.frame();
         }},
    };
    for (auto& [what, change] : kinds) {
        Counts b = now();
        change();
        partial->drawScene(scene.get());
        Counts a = now();
        EXPECT_EQ(b.draws + 1, a.draws) << what;
        EXPECT_GT(a.pixels, b.pixels) << what;
        // Half the screen is 28800 pixels, far more than these small elements need for their old
        // and new places together.
        EXPECT_LT(a.pixels - b.pixels, W * H / 2) << what << ": only its region";
        partial->drawScene(scene.get());
        // The action is left out of this check because it is still running.
        if (std::string(what) != "action") {
            EXPECT_EQ(a.draws, now().draws) << what << " then nothing";
        }
    }
    // A running action changes its element every frame, until it ends.
    Counts b = now();
    h.frame();
    partial->drawScene(scene.get());
    EXPECT_EQ(b.draws + 1, now().draws);
    pic->stopAllActions();
    // This frame and draw take up whatever stopping the action may still have changed, so the
    // counts read next start from a settled picture.
    h.frame();
    partial->drawScene(scene.get());
    b = now();
    h.frame();
    partial->drawScene(scene.get());
    EXPECT_EQ(b.draws, now().draws) << "a stopped action changes nothing";
}

TEST_F(DamageTest, SettingAValueItAlreadyHasIsNoChange) {
    auto pic = add(frame, std::make_shared<XoUIImage>(), 0.2, 0.3, 40, 30);
    pic->setFile("pics/a.png");
    auto label = std::make_shared<XoUILabelTTF>();
    label->setText("分数");
    frame->addChild(label);
    partial->drawScene(scene.get());
    long long draws = partial->stats().draws;
    // Checked beside the draw count to tell two things apart: the setters must not report a
    // change, and the renderer must not draw. The visible flag and the opacity of 255 count as
    // values already held because they are the defaults.
    uint64_t changes = XoUIElement::changeCount();
    pic->setRelativePosition(0.2, 0.3);
    pic->setFile("pics/a.png");
    pic->setVisible(true);
    pic->setOpacity(255);
    label->setText("分数");
    label->setFontSize(label->getFontSize());
    EXPECT_EQ(changes, XoUIElement::changeCount());
    partial->drawScene(scene.get());
    EXPECT_EQ(draws, partial->stats().draws);
}

TEST_F(DamageTest, AnInvalidatedFrameAndANewSceneDrawWhole) {
    add(frame, std::make_shared<XoUIImage>(), 0.2, 0.3, 40, 30)->setFile("pics/a.png");
    partial->drawScene(scene.get());
    long long whole0 = partial->stats().wholeDraws;
    partial->invalidate();
    partial->drawScene(scene.get());
    EXPECT_EQ(whole0 + 1, partial->stats().wholeDraws) << "an exposed window draws whole";
    auto other = std::make_shared<XoScene>(W, H);
    // The other scene is empty, so drawing it leaves the background alone; the pixel comparison
    // below fails if anything of the old scene remains.
    long long draws = partial->stats().draws;
    partial->drawScene(other.get());
    EXPECT_EQ(draws + 1, partial->stats().draws) << "a new scene";
    whole->drawScene(other.get());
    EXPECT_EQ("", firstDifference(partial->surface(), whole->surface()));
}

TEST_F(DamageTest, AScreenShotShowsTheCurrentPictureAfterFramesThatDrewNothing) {
    // Covers the whole screen, so a shot of an empty or outdated buffer would differ.
    add(frame, std::make_shared<XoUIImage>(), 0.5, 0.5, 320, 180)->setFile("pics/a.png");
    partial->drawScene(scene.get());
    for (int i = 0; i < 3; ++i) partial->drawScene(scene.get());
    auto path = (h.writableDir() / "shot.png").string();
    ASSERT_TRUE(partial->screenShot(path, 1));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s);
    // The loaded file may come in another pixel layout, and firstDifference compares raw 32-bit
    // words, so it is brought to ARGB8888 first.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    whole->drawScene(scene.get());
    EXPECT_EQ("", firstDifference(rgb, whole->surface()));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
}

TEST_F(DamageTest, ASmallChangeOverStretchedPicturesRedrawsOnlyItsOwnRectangles) {
    // A stretched background, a stretched panel and a placeholder whose name is
    // shrunk into it, under a small picture that hops.
    add(frame, std::make_shared<XoUIImage>(), 0.5, 0.5, W, H)->setFile("pics/a.png");
    add(frame, std::make_shared<XoUIImage>(), 0.4, 0.6, 150, 70, 1)->setFile("pics/b.png");
    add(frame, std::make_shared<XoUIImage>(), 0.45, 0.55, 30, 12, 2)->setFile("pics/a_long_missing_name.png");
    auto icon = add(frame, std::make_shared<XoUIImage>(), 0.45, 0.5, 16, 16, 3);
    icon->setFile("pics/b.png");
    drawBoth();
    for (int step = 0; step < 12; ++step) {
        long long pixels = partial->stats().redrawnPixels;
        // The hop is 0 to 3 times 1.8 pixels, so the icon mostly lands between whole pixels. At
        // step 0 it stays where it is and nothing needs redrawing, which the upper limit allows.
        icon->setRelativePosition(0.45, 0.5 + 0.01 * (step % 4));
        drawBoth();
        ASSERT_EQ("", firstDifference(partial->surface(), whole->surface())) << "step " << step;
        // A 16 pixel icon at a fractional place touches up to 17 pixels each way, and old and new
        // place make two such squares: 578 pixels at most.
        EXPECT_LE(partial->stats().redrawnPixels - pixels, 2 * 17 * 17)
            << "step " << step << ": the icon's old and new place";
    }
    // Read after the hops, so the copies needed for this screen exist already. The longer move
    // uncovers other parts of the stretched pictures and must not make them anew.
    long long made = partial->stats().scaledCopies;
    icon->setRelativePosition(0.2, 0.2);
    drawBoth();
    EXPECT_EQ(made, partial->stats().scaledCopies) << "the stretched copies are kept while they are shown";
}

TEST_F(DamageTest, PicturesNoLongerShownAreLetGoAtAReleaseAndAtAnotherScreen) {
    auto a = add(frame, std::make_shared<XoUIImage>(), 0.3, 0.5, 64, 64);
    a->setFile("pics/a.png");
    auto b = add(frame, std::make_shared<XoUIImage>(), 0.7, 0.5, 37, 23, 1);
    b->setFile("pics/b.png");
    partial->drawScene(scene.get());
    long long loads = partial->stats().pictureLoads;
    EXPECT_EQ(2, loads);

    // The engine's texture cache asks the installed back end.
    XoRender::install(partial.get());
    a->setVisible(false);
    // Draws once without a, so that the picture is no longer in use when the cache is asked to let
    // go.
    partial->drawScene(scene.get());
    XoTextureCache::getInstance().removeUnusedTextures();
    XoRender::install(nullptr);
    a->setVisible(true);
    drawBoth();
    EXPECT_EQ(loads + 1, partial->stats().pictureLoads) << "the hidden picture was let go and is loaded again";
    EXPECT_EQ("", firstDifference(partial->surface(), whole->surface()));

    auto other = std::make_shared<XoScene>(W, H);
    add(other, std::make_shared<XoUIImage>(), 0.5, 0.5, 37, 23)->setFile("pics/b.png");
    partial->drawScene(other.get());
    partial->drawScene(scene.get());
    // Going to the other screen and back costs one load, for a. Had b been dropped as well, the
    // count would be loads + 3.
    EXPECT_EQ(loads + 2, partial->stats().pictureLoads)
        << "another screen lets go of what it does not show, and keeps b";
}

TEST_F(DamageTest, ManySmallChangesApartRedrawTheirOwnRectanglesNotTheBoxAroundThem) {
    // A ring of 24 lights that blink together, as the lottery wheel's do.
    add(frame, std::make_shared<XoUIImage>(), 0.5, 0.5, W, H)->setFile("pics/a.png");
    std::vector<XoUIElementPtr> lights;
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees. The radii are 0.42 of each side, about 134 by 76 pixels, so the
        // lights stand clear of one another.
        double t = i * 2 * 3.14159265358979 / 24;
        auto l = add(frame, std::make_shared<XoUIImage>(), 0.5 + 0.42 * std::cos(t), 0.5 + 0.42 * std::sin(t), 6, 6, 1);
        l->setFile("pics/b.png");
        lights.push_back(l);
    }
    drawBoth();
    for (int step = 0; step < 4; ++step) {
        long long pixels = partial->stats().redrawnPixels;
        // Starts with 90 because the lights begin at 255, so every step is a real change for all
        // 24.
        for (auto& l : lights) l->setOpacity(step % 2 ? 255 : 90);
        drawBoth();
        ASSERT_EQ("", firstDifference(partial->surface(), whole->surface())) << "step " << step;
        // The limit is 7200 pixels. The lights need at most 24 * 7 * 7 = 1176, while the box
        // around them holds over 40000.
        EXPECT_LT(partial->stats().redrawnPixels - pixels, W * H / 8) << "step " << step;
    }
}

TEST_F(DamageTest, AnOpaquePictureOverAChangedRegionHidesTheBackgroundAndAllBelowIt) {
    // A picture hidden under an opaque stretched background, an opaque panel at
    // a place between whole pixels, and lights that blink over the panel, over
    // the hidden picture and in the screen's corner.
    add(frame, std::make_shared<XoUIImage>(), 0.55, 0.55, 64, 64)->setFile("pics/a.png");
    add(frame, std::make_shared<XoUIImage>(), 0.5, 0.5, W, H, 1)->setFile("pics/solid.png");
    add(frame, std::make_shared<XoUIImage>(), 0.3013, 0.4027, 24, 18, 2)->setFile("pics/solid.png");
    std::vector<XoUIElementPtr> lights;
    // The fourth light is 10 pixels right of the panel's centre: it spans about x 103.2 to 109.6
    // and so crosses the panel's edge at 108.4. The third is centred on a corner, so just a
    // quarter of it is on the screen.
    for (auto [x, y] : {std::pair{0.3013, 0.4027}, {0.55, 0.55}, {0.0, 1.0}, {0.3013 + 10.0 / W, 0.4027}}) {
        auto l = add(frame, std::make_shared<XoUIImage>(), x, y, 6.4, 6.4, 3);
        l->setFile("pics/b.png");
        lights.push_back(l);
    }
    drawBoth();
    for (int step = 0; step < 4; ++step) {
        // Items are counted as well as pixels compared, because drawing the hidden picture first
        // and covering it again would leave the same pixels and show up in this count alone.
        long long items = partial->stats().itemsDrawn;
        for (auto& l : lights) l->setOpacity(step % 2 ? 255 : 90);
        drawBoth();
        ASSERT_EQ("", firstDifference(partial->surface(), whole->surface())) << "step " << step;
        // Each light and the opaque picture under it; the light over the panel's
        // edge also the background beyond it.
        EXPECT_LE(partial->stats().itemsDrawn - items, 2 * 4 + 1) << "step " << step;
    }
}
