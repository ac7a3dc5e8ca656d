/*
 * Draws small element trees with the SDL renderer and reads single pixels back to check pictures,
 * particles, text, clipping, caches and screenshots. A test usually writes its PNG files first,
 * calls draw() to parse the XML and paint a fresh scene, changes an element, and calls redraw()
 * before looking again. The renderer lives through a whole test, so its counters in stats() show
 * whether a second draw reused a picture or a label texture. Layout positions have y pointing up,
 * while pixels are counted from the top left, so a RelativePosition of "0,1" is pixel row 0.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"

namespace {
// A small canvas keeps whole-picture counts quick, and its centre, (160, 90), is where elements
// without a position of their own are placed.
constexpr int W = 320, H = 180;

// Alpha is left out. Comparison is exact, and the stream operator lets a failed expectation print
// the colour.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Reads four bytes per pixel, so the surface must have a 32-bit format. The row is stepped in
// bytes by the pitch, which may be more than width times four. The caller keeps x and y inside the
// surface.
Rgb pixelOf(SDL_Surface* s, int x, int yFromTop) {
    Uint32 p = ((Uint32*)((Uint8*)s->pixels + yFromTop * s->pitch))[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// Sets up a renderer of 320x180 over a resource folder of its own, which holds just the files a
// test writes into it.
struct RenderTest : ::testing::Test {
    RenderTest() {
        res = h.writableDir() / "res";
        // The "pics" folder is made here because saving a PNG does not create missing folders.
        std::filesystem::create_directories(res / "pics");
        XoSettings::current().resourceDir = res.string();
        XoSDLRenderer::Options o;
        o.width = W, o.height = H;
        renderer = std::make_unique<XoSDLRenderer>(o);
    }
    // A PNG of one colour (or of ten coloured cells across, for a character map).
    void writePng(const std::string& name, int w, int h, std::vector<Rgb> cells) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The cells share the width by whole-number division, so w should be a multiple of their
        // count: 100 with ten cells gives 10 each. At least one cell is needed. The parameter h
        // hides the harness of the same name in here.
        int cw = w / (int)cells.size();
        for (size_t i = 0; i < cells.size(); ++i) {
            SDL_Rect r{(int)i * cw, 0, cw, h};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, cells[i].r, cells[i].g, cells[i].b, 255));
        }
        ASSERT_EQ(0, IMG_SavePNG(s, (res / name).string().c_str()));
        SDL_FreeSurface(s);
    }
    // Paints at once, so picture files must be written before this call. The root and the scene
    // stay in the fixture, which keeps raw element pointers taken from the tree usable for the
    // rest of the test.
    XoUIElementPtr draw(const std::string& xml) {
        root = XoUISystem::getInstance().createUIElementFromXmlText(xml);
        EXPECT_TRUE(root) << xml;
        scene = std::make_shared<XoScene>(W, H);
        if (root) scene->addChild(root);
        renderer->drawScene(scene.get());
        return root;
    }
    // Paints the same scene with the same renderer. Changes to elements reach the surface with
    // this call, and caches filled by earlier draws stay in use.
    void redraw() { renderer->drawScene(scene.get()); }
    Rgb at(int x, int yFromTop) { return pixelOf(renderer->surface(), x, yFromTop); }
    // Pixels of the rectangle (top-left origin) that are not the black background.
    int inked(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!(at(x, y) == Rgb{0, 0, 0})) ++n;
        return n;
    }
    // Counts exact matches, so the blended pixels at the edges of letters are left out.
    int count(Rgb c) {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (at(x, y) == c) ++n;
        return n;
    }

    // The harness comes first because the constructor takes the folder from it. Members are
    // destroyed in reverse, so the scene and root go before the renderer, and the harness goes
    // last.
    ClientHarness h;
    std::filesystem::path res;
    std::unique_ptr<XoSDLRenderer> renderer;
    XoUIElementPtr root;
    std::shared_ptr<XoScene> scene;
};
const Rgb kBlack{0, 0, 0};
}  // namespace

TEST_F(RenderTest, DrawsPicturesFromTheResourceFolderAtTheirElementsSize) {
    writePng("pics/red.png", 8, 8, {{255, 0, 0}});
    draw(R"(<Element Type="XoUIFrame"><Element Type="XoUIImage" File="pics/red.png" AbsSize="100,50"
             RelativePosition="0,1" AnchorPoint="0,1"/></Element>)");
    EXPECT_EQ((Rgb{255, 0, 0}), at(0, 0));
    // The 8x8 picture is stretched to 100x50 and fills columns 0..99 and rows 0..49. This is its
    // last pixel; the two black ones lie just past its right and bottom edges.
    EXPECT_EQ((Rgb{255, 0, 0}), at(99, 49));
    EXPECT_EQ(kBlack, at(100, 49));
    EXPECT_EQ(kBlack, at(50, 50));
    EXPECT_EQ(1, renderer->stats().pictureLoads);
    redraw();
    EXPECT_EQ(1, renderer->stats().pictureLoads) << "a picture is loaded once";
}

TEST_F(RenderTest, AMissingPictureIsAFlatPlaceholderOfItsSizeWithItsName) {
    draw(
        R"(<Element Type="XoUIFrame"><Element Type="XoUIImage" File="ui/missing/background_big.png" AbsSize="200,100"/></Element>)");
    // Centred: 60..260 x 40..140 (from the top).
    Rgb fill = at(70, 50);
    EXPECT_NE(kBlack, fill);
    // Both samples are near opposite corners, away from the name in the middle, so they should
    // show the bare fill.
    EXPECT_EQ(fill, at(250, 130)) << "flat";
    EXPECT_EQ(kBlack, at(59, 90));
    EXPECT_EQ(kBlack, at(160, 141));
    int differentFromFill = 0;
    for (int x = 70; x < 250; ++x)
        for (int y = 80; y < 100; ++y)
            if (!(at(x, y) == fill)) ++differentFromFill;
    EXPECT_GT(differentFromFill, 50) << "the file's name is written in the middle";
    EXPECT_EQ(1, renderer->stats().missingPictures);
    redraw();
    EXPECT_EQ(1, renderer->stats().missingPictures) << "a missing file is looked for once";
    EXPECT_EQ(1, h.logCount("background_big.png"));
}

TEST_F(RenderTest, OpacityBlendsAndClippingCuts) {
    writePng("pics/white.png", 4, 4, {{255, 255, 255}});
    draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUIImage" File="pics/white.png" AbsSize="40,40" RelativePosition="0,1" AnchorPoint="0,1" Opacity="128"/>
      <Element Type="XoUIContainer" Clip="True" AbsSize="100,100" RelativePosition="1,0" AnchorPoint="1,0">
        <Element Type="XoUIImage" File="pics/white.png" AbsSize="300,300"/>
      </Element>
    </Element>)");
    Rgb half = at(10, 10);
    // White at 128/255 over black gives 128; the margin of 2 allows for rounding.
    EXPECT_NEAR(128, half.r, 2);
    EXPECT_EQ((Rgb{255, 255, 255}), at(W - 1, H - 1));
    // The box covers columns 220..319 and rows 80..179, and this is its top-left pixel. The white
    // picture is 300x300 about the middle of the box and would cover the whole window unclipped,
    // so the black pixels below are the work of the clip.
    EXPECT_EQ((Rgb{255, 255, 255}), at(W - 100, H - 100));
    EXPECT_EQ(kBlack, at(W - 101, H - 50)) << "left of the clipping box";
    EXPECT_EQ(kBlack, at(W - 50, H - 101)) << "above the clipping box";
}

TEST_F(RenderTest, ParticlesAreTintedCopiesOfTheirPictureWhereTheyFlyAndGoWhenTheyDie) {
    writePng("pics/white.png", 4, 4, {{255, 255, 255}});
    draw(R"(<Element Type="XoUIFrame"><Element Type="XoParticleSystemQuad" Name="p" File="pics/white.png"
             AutoStart="False" AbsSize="40,40" EmissionRate="2" TotalParticles="1" Duration="0.5" Life="1"
             StartSize="20" StartColor="255,0,0,255" EndColor="255,0,0,255" Gravity="0,-80"/></Element>)");
    auto* p = XoUIElement::castTo<XoParticleSystemQuad>(root->getChildElement("p"));
    ASSERT_NE(nullptr, p);
    // AutoStart is off, so the first draw finds the system without particles.
    EXPECT_EQ(0, inked(0, 0, W, H)) << "no particles, nothing drawn";
    p->start();
    p->stepAnimation(0.5);  // one particle, due at the end of the half second, in the middle
    ASSERT_EQ(1u, p->getParticleCount());
    redraw();
    EXPECT_EQ((Rgb{255, 0, 0}), at(W / 2, H / 2));
    // The square of 20 points about (160, 90) covers 150..169 x 80..99, so (151, 81) is inside and
    // row 102 is outside.
    EXPECT_EQ((Rgb{255, 0, 0}), at(W / 2 - 9, H / 2 - 9));
    EXPECT_EQ(kBlack, at(W / 2, H / 2 + 12));
    EXPECT_EQ(400, inked(0, 0, W, H)) << "a square of its size, 20 points";
    p->stepAnimation(0.5);  // falls 20 points
    redraw();
    // After falling 20 the square covers rows 100..119. A fall of 10 would end it at row 109 and
    // leave this pixel black.
    EXPECT_EQ((Rgb{255, 0, 0}), at(W / 2, H / 2 + 20));
    EXPECT_EQ(kBlack, at(W / 2, H / 2 - 5)) << "its old place is drawn over";
    EXPECT_EQ(400, inked(0, 0, W, H));
    // This brings the age to 0.5 + 0.6 = 1.1 seconds, past the Life of 1. With TotalParticles of 1
    // and a Duration of 0.5 no other particle takes its place.
    p->stepAnimation(0.6);
    EXPECT_EQ(0u, p->getParticleCount());
    redraw();
    EXPECT_EQ(0, inked(0, 0, W, H)) << "a dead particle leaves nothing";
}

TEST_F(RenderTest, RotationAndMirroringTurnThePicture) {
    // Left half red, right half blue.
    writePng("pics/rb.png", 20, 10, {{255, 0, 0}, {0, 0, 255}});
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUIImage" Name="pic" File="pics/rb.png" AbsSize="100,50" Rotation="90"/></Element>)");
    // Turned clockwise about the centre (160,90): the red half is now on top.
    EXPECT_EQ((Rgb{255, 0, 0}), at(160, 60));
    EXPECT_EQ((Rgb{0, 0, 255}), at(160, 120));
    EXPECT_EQ(kBlack, at(100, 90)) << "only 50 wide once turned";
    auto* pic = rootEl->getChildElement("pic");
    // The turn is taken back first, so that the mirroring is seen alone: the picture spans x
    // 110..210 again, with its halves swapped.
    pic->setRotation(0);
    pic->setScaleX(-1);
    redraw();
    EXPECT_EQ((Rgb{0, 0, 255}), at(120, 90)) << "mirrored: blue on the left";
    EXPECT_EQ((Rgb{255, 0, 0}), at(200, 90));
}

TEST_F(RenderTest, LabelsDrawChineseTextInTheirColour) {
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUILabelTTF" Name="l" Text="确认要退出游戏吗？" FontSize="20" Color="255,255,0" AbsSize="300,40"/>
    </Element>)");
    // Exact yellow is counted, which also shows that the colour of the label reaches the text.
    EXPECT_GT(count({255, 255, 0}), 100);
    EXPECT_EQ(0, inked(0, 0, W, 60)) << "the text stays in the label's box";
    auto* l = XoUIElement::castTo<XoUILabelTTF>(rootEl->getChildElement("l"));
    l->setText("");
    redraw();
    EXPECT_EQ(0, inked(0, 0, W, H)) << "an empty text draws nothing";
}

TEST_F(RenderTest, LabelAlignmentPlacesTheTextInTheBox) {
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUILabelTTF" Name="l" Text="分数" FontSize="20" AbsSize="300,40" Alignment="Left"/>
    </Element>)");
    // The box spans x 10..310.
    EXPECT_GT(inked(10, 70, 60, 110), 0);
    EXPECT_EQ(0, inked(200, 70, 320, 110));
    auto* l = XoUIElement::castTo<XoUILabelTTF>(rootEl->getChildElement("l"));
    // 2 puts the text at the right end of the box.
    l->setAlignment(2);
    redraw();
    EXPECT_EQ(0, inked(0, 70, 200, 110));
    EXPECT_GT(inked(260, 70, 311, 110), 0);
}

TEST_F(RenderTest, LabelTexturesAreKeptUntilTheTextColourOrSizeChanges) {
    auto rootEl = draw(
        R"(<Element Type="XoUIFrame"><Element Type="XoUILabelTTF" Name="l" Text="第一" AbsSize="200,40"/></Element>)");
    auto* l = XoUIElement::castTo<XoUILabelTTF>(rootEl->getChildElement("l"));
    // Reads the counter afresh at each call, so it can be compared before and after a draw.
    auto renders = [&] { return renderer->stats().labelRenders; };
    EXPECT_EQ(1, renders());
    redraw();
    redraw();
    EXPECT_EQ(1, renders());
    // The changes pile up on the same label, so each must differ from the state left by the ones
    // before it, or no new texture would be due.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { l->setText("第二"); }},
        {"font colour",
         [&] {
             l->setFontColor({255, 0, 0});
         }},
        {"element colour",
         [&] {
             l->setColor({0, 255, 0});
         }},
        {"size", [&] { l->setFontSize(30); }},
        {"wrap width", [&] { l->setWrapWidth(20); }},
        {"alignment", [&] { l->setAlignment(0); }},
    };
    long long before = renders();
    for (auto& [what, change] : changes) {
        change();
        redraw();
        // Exactly one new texture per change: none would mean a stale picture, and more than one
        // would mean wasted work. The second redraw shows that the new texture is then kept.
        EXPECT_EQ(++before, renders()) << what;
        redraw();
        EXPECT_EQ(before, renders()) << what << " then nothing";
    }
}

TEST_F(RenderTest, LabelTexturesGoWithTheirLabels) {
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUILabelTTF" Name="a" Text="甲"/><Element Type="XoUILabelTTF" Name="b" Text="乙"/></Element>)");
    EXPECT_EQ(2u, renderer->labelCacheSize());
    // The element is gone after this, so "a" must not be used again. Its texture has to be dropped
    // by the next draw.
    rootEl->getChildElement("a")->removeFromParentAndCleanup(true);
    redraw();
    EXPECT_EQ(1u, renderer->labelCacheSize());
    rootEl->getChildElement("b")->setVisible(false);
    // A hidden label still exists, so its texture may stay for some frames, but it must be gone
    // within 130.
    for (int i = 0; i < 130; ++i) redraw();
    EXPECT_EQ(0u, renderer->labelCacheSize()) << "a label not drawn for a while lets its texture go";
}

TEST_F(RenderTest, OutlinedLabelsHaveAnEdgeOfTheirStrokeColour) {
    draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUIStrokeTTF" Text="胜利" FontSize="40" Color="255,255,255" StrokeColor="255,0,0" StrokeSize="3"/>
    </Element>)");
    // Fill and edge are counted separately, since an outline that covered the letters, or one that
    // was missing, would fail one of the two.
    EXPECT_GT(count({255, 0, 0}), 100);
    EXPECT_GT(count({255, 255, 255}), 100);
}

TEST_F(RenderTest, DigitLabelsCutTheirCharacterMap) {
    std::vector<Rgb> cells;
    // The red part tells the cells apart: digit 1 is 20 and digit 3 is 60.
    for (int i = 0; i < 10; ++i) cells.push_back({i * 20, 100, 200});
    writePng("pics/digits.png", 100, 10, cells);
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUILabelAtlasFont" Name="n" File="pics/digits.png" ItemWidth="10" ItemHeight="10" StartChar="0" Text="13"/>
    </Element>)");
    // Two cells centred: x 150..170, y 85..95.
    EXPECT_EQ((Rgb{20, 100, 200}), at(155, 90));
    EXPECT_EQ((Rgb{60, 100, 200}), at(165, 90));
    EXPECT_EQ(kBlack, at(149, 90));
    // 'x' comes 72 places after the StartChar '0', far beyond the ten cells of the map.
    XoUIElement::castTo<XoUILabelAtlasFont>(rootEl->getChildElement("n"))->setText("1x");
    redraw();
    EXPECT_EQ(kBlack, at(165, 90)) << "a character outside the map leaves a gap";
}

TEST_F(RenderTest, AFocusRingWithoutItsPictureIsDrawnAsARing) {
    draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUICheckBox" Name="focusRing" DrawHint="FocusRing" AbsSize="100,60">
        <NormalElement Type="XoUIContainer">
          <Element Type="XoUIImage" File="ui/common/sel1.png"/>
        </NormalElement>
      </Element>
    </Element>)");
    // The ring spans 110..210 x 60..120; its middle stays empty.
    EXPECT_EQ((Rgb{255, 204, 0}), at(111, 90));
    EXPECT_EQ((Rgb{255, 204, 0}), at(160, 61));
    EXPECT_EQ(kBlack, at(160, 90));
    EXPECT_EQ(0, renderer->stats().placeholders);
}

TEST_F(RenderTest, ProgressBarsShowTheirShare) {
    writePng("pics/bar.png", 10, 2, {{0, 255, 0}});
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUIProgress" Name="p" File="pics/bar.png" AbsSize="200,20" RelativePosition="0,0.5" AnchorPoint="0,0.5"/>
    </Element>)");
    EXPECT_EQ(0, inked(0, 80, W, 100)) << "0 percent";
    XoUIElement::castTo<XoUIProgress>(rootEl->getChildElement("p"))->setPercentage(50);
    redraw();
    // Half of 200 is 100, so column 99 is filled and 101 is not; the boundary column itself is not
    // checked.
    EXPECT_EQ((Rgb{0, 255, 0}), at(99, 90));
    EXPECT_EQ(kBlack, at(101, 90));
}

TEST_F(RenderTest, EditBoxesShowTheirTextOrPlaceHolder) {
    auto rootEl = draw(R"(<Element Type="XoUIFrame">
      <Element Type="XoUIEditBox" Name="e" AbsSize="200,40" PlaceHolder="请输入"/></Element>)");
    // The box spans x 60..260. Looking at its left half shows that the place holder starts from
    // the left.
    EXPECT_GT(inked(60, 70, 160, 110), 0);
    auto* e = XoUIElement::castTo<XoUIEditBox>(rootEl->getChildElement("e"));
    e->setText("");
    e->setPlaceHolder("");
    redraw();
    // With neither text nor place holder an edit box paints no frame or background of its own.
    EXPECT_EQ(0, inked(0, 0, W, H));
}

TEST_F(RenderTest, ScreenShotsArePngOrJpegAtTheirScale) {
    writePng("pics/red.png", 8, 8, {{255, 0, 0}});
    draw(R"(<Element Type="XoUIFrame"><Element Type="XoUIImage" File="pics/red.png"/></Element>)");
    XoDirector::getInstance().replaceScene(scene);
    // screenShot() is handed no scene, so the scene is first made the director's current one. The
    // swap does this without running a frame.
    XoDirector::getInstance().swapPendingScene();
    // The test does not create this folder; taking the first shot has to.
    auto dir = h.writableDir() / "shots";
    const struct {
        const char* file;
        double scale;
        int w, h;
    } cases[] = {{"full.png", 1, W, H},
                 {"half.PNG", 0.5, W / 2, H / 2},
                 {"big.jpg", 2, 2 * W, 2 * H},
                 {"small.jpeg", 0.1, 32, 18}};
    for (auto& c : cases) {
        std::string path = (dir / c.file).string();
        ASSERT_TRUE(renderer->screenShot(path, c.scale)) << c.file;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_TRUE(s) << c.file;
        EXPECT_EQ(c.w, s->w) << c.file;
        EXPECT_EQ(c.h, s->h) << c.file;
        // pixelOf() reads 32-bit pixels, while a loaded JPEG usually has 24, so the picture is
        // converted first.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        Rgb mid = pixelOf(rgb, rgb->w / 2, rgb->h / 2);
        // JPEG loses a little colour, hence the margin of 8.
        EXPECT_NEAR(255, mid.r, 8) << c.file;
        EXPECT_NEAR(0, mid.g, 8) << c.file;
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
    // JPEG by its extension: the file starts with the JPEG marker.
    std::ifstream jpg(dir / "big.jpg", std::ios::binary);
    // get() returns a byte as 0..255, so 0xFF cannot be mistaken for the end of the file, which is
    // -1.
    EXPECT_EQ(0xFF, jpg.get());
    EXPECT_EQ(0xD8, jpg.get());
    // The finished picture stands alone, with no partial file left beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "full.png.part"));
}

TEST_F(RenderTest, ScreenShotsRefuseBadScalesAndUnwritablePlaces) {
    // Not-a-number fails every ordered comparison, so a plain test for "zero or less" would let it
    // through. A scale of 100 would ask for 32000x18000 pixels.
    for (double scale : {0.0, -1.0, std::nan(""), 100.0})
        EXPECT_FALSE(renderer->screenShot((h.writableDir() / "x.png").string(), scale)) << scale;
    std::filesystem::create_directories(h.writableDir() / "taken.png");
    EXPECT_FALSE(renderer->screenShot((h.writableDir() / "taken.png").string(), 1)) << "a folder is in the way";
    EXPECT_TRUE(h.logContains("screenShot"));
}

TEST_F(RenderTest, TheClientsScreenShotsLandInTheWritableFolder) {
    draw(R"(<Element Type="XoUIFrame"/>)");
    // Goes through the UI system, as a client would, so the renderer has to be installed for the
    // call. It is taken out again before the fixture destroys it.
    XoRender::install(renderer.get());
    EXPECT_TRUE(XoUISystem::getInstance().screenShot("screenShot/share.png", 0.5));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(XoSettings::current().writableDir) / "screenShot/share.png"));
    XoRender::install(nullptr);
}

TEST_F(RenderTest, LabelSizesComeFromTheFontOnceInstalled) {
    // From here on labels measure themselves with the renderer's font, even one like this that is
    // in no scene and was never drawn.
    renderer->installMeasure();
    XoUILabelTTF l;
    l.setText("一二三四五六");
    l.setFontSize(20);
    XoSize one = l.getLabelContentSize();
    EXPECT_EQ(renderer->text().measure("一二三四五六", 20, 0), one);
    // Six full-width characters at size 20 make 6 * 20 = 120.
    EXPECT_NEAR(120, one.width, 2);
    l.setWrapWidth(50);
    XoSize wrapped = l.getLabelContentSize();
    EXPECT_LE(wrapped.width, 50);
    // Two characters take 40 of the 50 points and a third would need 60, so six characters make
    // three lines: the height of one plus two line skips.
    EXPECT_NEAR(one.height + 2 * renderer->text().lineSkip(20), wrapped.height, 1) << "three lines";
    l.setWrapWidth(0);
    l.setText("iiii");
    double narrow = l.getLabelContentSize().width;
    EXPECT_LT(narrow, 30) << "narrow letters measure narrow";
    // Destroying the renderer withdraws its measure, and the label falls back to another way of
    // working out its width. Nothing may be drawn after this.
    renderer.reset();
    EXPECT_NE(narrow, l.getLabelContentSize().width) << "the font's measure goes with its renderer";
}

TEST_F(RenderTest, ALabelOfAMegabyteOfTextIsCutToABoundedPicture) {
    // The size is counted in bytes, and a Chinese character takes three in UTF-8. Whole phrases
    // are appended, so no character is split.
    std::string text;
    while (text.size() < (1u << 20)) text += "很长的名字 long name ";
    // The cases press on different limits: one line on the width, wrapped text and short lines on
    // the height, and a wrap width of 5000 on a width that may not pass 640.
    const struct {
        const char* what;
        double wrap;
        std::string text;
    } cases[] = {{"one line", 0, text},
                 {"wrapped", 200, text},
                 {"wrapped wider than the bound", 5000, text},
                 {"many short lines", 0, [] {
                      std::string s;
                      while (s.size() < (1u << 20)) s += "第一行\n";
                      return s;
                  }()}};
    for (auto& c : cases) {
        auto label = std::make_shared<XoUILabelTTF>();
        label->setText(c.text);
        label->setWrapWidth(c.wrap);
        label->setFontSize(20);
        scene = std::make_shared<XoScene>(W, H);
        scene->addChild(label);
        renderer->drawScene(scene.get());
        // The lower bound matters too, since a label that was skipped altogether would pass the
        // upper one.
        EXPECT_GT(renderer->stats().labelBytes, 0u) << c.what;
        // Four bytes per pixel. With the limits checked below, at most 640x360, one label takes no
        // more than 921600 bytes.
        EXPECT_LE(renderer->stats().labelBytes, (size_t)renderer->maxLabelWidth() * renderer->maxLabelHeight() * 4)
            << c.what;
        EXPECT_GT(inked(0, 0, W, H), 100) << c.what << ": what fits is drawn";
        // Measuring has to obey the same limits as drawing, or the layout would expect a bigger
        // picture than the one painted.
        XoSize size = renderer->text().measure(c.text, 20, c.wrap);
        EXPECT_LE(size.width, renderer->maxLabelWidth()) << c.what;
        EXPECT_LE(size.height, renderer->maxLabelHeight()) << c.what;
    }
    EXPECT_LE(renderer->maxLabelWidth(), 2 * W);
    EXPECT_LE(renderer->maxLabelHeight(), 2 * H);
    // Digits without their character map are drawn in the label font, cut the same way.
    auto digits = std::make_shared<XoUILabelAtlasFont>();
    // No File is set, so there is no map to cut the digits from.
    digits->setText(std::string(1u << 20, '7'));
    scene = std::make_shared<XoScene>(W, H);
    scene->addChild(digits);
    renderer->drawScene(scene.get());
    EXPECT_GT(renderer->stats().labelBytes, 0u);
    EXPECT_LE(renderer->stats().labelBytes, (size_t)renderer->maxLabelWidth() * renderer->maxLabelHeight() * 4);
}

TEST_F(RenderTest, AllLabelPicturesTogetherStayWithinTheirBudget) {
    XoSDLRenderer::Options o;
    o.width = W, o.height = H;
    // 4 MiB for all label pictures together. A picture 300 wide and up to 360 high takes up to
    // 432000 bytes, so thirty could come to about 13 million, some three times the budget.
    o.labelBudgetBytes = 4u << 20;
    renderer = std::make_unique<XoSDLRenderer>(o);
    std::string text;
    while (text.size() < 64 * 1024) text += "答对了 right ";
    scene = std::make_shared<XoScene>(W, H);
    std::vector<std::shared_ptr<XoUILabelTTF>> labels;
    for (int i = 0; i < 30; ++i) {
        auto l = std::make_shared<XoUILabelTTF>();
        l->setText(text + std::to_string(i));
        l->setWrapWidth(300);
        l->setUseAbsSize(true);
        l->setAbsContentSize(300, 100);
        scene->addChild(l);
        // The labels are also kept here so that their text can be changed between rounds.
        labels.push_back(l);
    }
    for (int round = 0; round < 3; ++round) {
        // New text makes the pictures of the last round useless, so old and new ones compete for
        // the same budget.
        for (auto& l : labels) l->setText(text + std::to_string(round));
        renderer->drawScene(scene.get());
        // The peak is compared, not the sum at the end, so that going over the budget in the
        // middle of a draw would show.
        EXPECT_LE(renderer->stats().labelBytesPeak, o.labelBudgetBytes);
    }
    // Keeping within the budget must not be reached by drawing nothing.
    EXPECT_GT(inked(0, 0, W, H), 100);
}
