/*
 * Checks how an element tree, written as XML, becomes the flat list of items a renderer paints:
 * their order, place, opacity, clip and focus-ring mark. A test calls show() to put a tree into a
 * scene, then reads the list through names() or item(), which build it afresh from that scene, so
 * no renderer is installed until the last test. There the list goes the whole way, from the
 * director's scene through a frame to a null renderer that keeps it. Coordinates are scene points
 * with the origin at the bottom left and y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "platform/render/XoRenderer.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"

namespace {
// Holds one scene and the list last built from it. The harness is the first member, so it is set
// up before the scene and outlives it.
struct DrawListTest : ::testing::Test {
    // A scene of 1280x720 holding the element XML's tree.
    XoUIElementPtr show(const std::string& xml) {
        auto root = XoUISystem::getInstance().createUIElementFromXmlText(xml);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // parse the scene stays empty and the caller gets a null root.
        EXPECT_TRUE(root) << xml;
        scene = std::make_shared<XoScene>(1280, 720);
        if (root) scene->addChild(root);
        return root;
    }
    // The vector follows painting order, so the first name lies at the bottom and the last on top.
    std::vector<std::string> names() {
        std::vector<std::string> v;
        for (auto& item : XoDrawList::build(scene.get())) v.push_back(item.element->getName());
        return v;
    }
    // Rebuilds the list on each call and keeps it in items, so a returned pointer lasts until the
    // next item() call replaces the list. Null means that nothing of that name is painted; if a
    // name occurs twice, the one painted first is returned.
    const XoDrawItem* item(const std::string& name) {
        items = XoDrawList::build(scene.get());
        for (auto& i : items)
            if (i.element->getName() == name) return &i;
        return nullptr;
    }
    ClientHarness h;
    std::shared_ptr<XoScene> scene;
    std::vector<XoDrawItem> items;
};

// Compares with a small tolerance because rotations go through sine and cosine, which leave tiny
// remainders: the cosine of 90 degrees comes out near 6e-17, not 0.
void expectRect(const XoRect& want, const XoRect& got) {
    EXPECT_NEAR(want.x, got.x, 1e-6);
    EXPECT_NEAR(want.y, got.y, 1e-6);
    EXPECT_NEAR(want.w, got.w, 1e-6);
    EXPECT_NEAR(want.h, got.h, 1e-6);
}
// An item's own rectangle starts at (0, 0) in its local space and the transform carries it into
// the scene. The result is the upright box around it, so a 100x40 picture turned by 90 degrees
// gives 40x100.
XoRect boundsOf(const XoDrawItem& i) { return XoDrawList::bounds(i.transform, {0, 0, i.size.width, i.size.height}); }
}  // namespace

TEST_F(DrawListTest, PaintsInZOrderWithNegativeOrdersBeneathTheirParent) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIImage" Name="top" File="a.png" Order="5"/>
      <Element Type="XoUIImage" Name="parent" File="b.png" Order="1">
        <Element Type="XoUIImage" Name="behindParent" File="c.png" Order="-1"/>
        <Element Type="XoUIImage" Name="child" File="d.png" Order="0"/>
      </Element>
      <Element Type="XoUIImage" Name="bottom" File="e.png" Order="0"/>
      <Element Type="XoUIImage" Name="sameAsBottom" File="f.png" Order="0"/>
    </Element>)");
    // Order counts among siblings: behindParent has -1 and still paints over bottom with 0,
    // because it goes along with parent, whose Order is 1. Equal orders keep their order in the
    // XML. The root frame paints nothing itself and is not listed.
    EXPECT_EQ((std::vector<std::string>{"bottom", "sameAsBottom", "behindParent", "parent", "child", "top"}), names());
}

TEST_F(DrawListTest, LeavesOutWhatShowsNothing) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIContainer" Name="hidden" Visible="False">
        <Element Type="XoUIImage" Name="underHidden" File="a.png"/>
      </Element>
      <Element Type="XoUIContainer" Name="clear" Opacity="0">
        <Element Type="XoUIImage" Name="underClear" File="a.png"/>
      </Element>
      <Element Type="XoUIImage" Name="noFile"/>
      <Element Type="XoUILabelTTF" Name="emptyLabel" Text=""/>
      <Element Type="XoUILabelTTF" Name="label" Text="好"/>
      <Element Type="XoUILabelAtlasFont" Name="emptyDigits" File="num.png" Text=""/>
      <Element Type="XoUIProgress" Name="barWithoutPicture"/>
      <Element Type="XoUIEditBox" Name="edit"/>
    </Element>)");
    // A container that is invisible or has opacity 0 takes its whole subtree out. An edit box is
    // listed even with no text, unlike a label.
    EXPECT_EQ((std::vector<std::string>{"label", "edit"}), names());
}

TEST_F(DrawListTest, PlacesElementsByRelativePositionSizeAndAnchor) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIContainer" Name="half" RelativePosition="0,0" AnchorPoint="0,0" RelativeSize="0.5,0.5">
        <Element Type="XoUIImage" Name="pic" File="a.png" RelativePosition="1,1" AnchorPoint="1,1" RelativeSize="0.5,0.25"/>
      </Element>
      <Element Type="XoUIImage" Name="abs" File="a.png" AbsSize="100,40" RelativePosition="0.5,0.5"/>
    </Element>)");
    // "half" covers 0..640 x 0..360; "pic" is 320x90 with its top-right corner at (640, 360).
    expectRect({320, 270, 320, 90}, boundsOf(*item("pic")));
    // With no AnchorPoint given the centre is the anchor: 640 - 100/2 = 590 and 360 - 40/2 = 340.
    expectRect({590, 340, 100, 40}, boundsOf(*item("abs")));
}

TEST_F(DrawListTest, ScalesAndRotatesAroundTheAnchor) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIImage" Name="scaled" File="a.png" AbsSize="100,40" RelativePosition="0.5,0.5" Scale="2"/>
      <Element Type="XoUIImage" Name="turned" File="a.png" AbsSize="100,40" RelativePosition="0.5,0.5" Rotation="90"/>
      <Element Type="XoUIImage" Name="corner" File="a.png" AbsSize="100,40" RelativePosition="0,0" AnchorPoint="0,0"
               Rotation="90"/>
    </Element>)");
    // The centre stays at (640, 360) while the size doubles to 200x80, so the box starts at 640 -
    // 100 and 360 - 40.
    expectRect({540, 320, 200, 80}, boundsOf(*item("scaled")));
    // The sides swap about the same centre: 640 - 20 = 620 and 360 - 50 = 310. These bounds would
    // be the same for a turn either way; the corner case below settles the direction.
    expectRect({620, 310, 40, 100}, boundsOf(*item("turned")));
    // Clockwise about the bottom-left corner: the picture now hangs below the origin.
    expectRect({0, -100, 40, 100}, boundsOf(*item("corner")));
    // The pointer is good as long as no other item() call comes in between. The bounds alone would
    // also fit a mirrored picture, so the far end of the bottom edge, (100, 0), is followed to (0,
    // -100).
    const XoDrawItem* c = item("corner");
    XoPoint right = c->transform.apply({100, 0});
    EXPECT_NEAR(0, right.x, 1e-9);
    EXPECT_NEAR(-100, right.y, 1e-9);
}

TEST_F(DrawListTest, TransformsComposeDownTheTree) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIContainer" Name="box" AbsSize="200,100" RelativePosition="0.5,0.5" Scale="0.5" Rotation="180">
        <Element Type="XoUIImage" Name="pic" File="a.png" RelativePosition="1,1" AnchorPoint="1,1" RelativeSize="0.5,0.5"/>
      </Element>
    </Element>)");
    // "box" shrinks to 100x50 about the window's centre and turns over; the
    // picture in its top-right quarter ends up at the bottom-left quarter.
    expectRect({590, 335, 50, 25}, boundsOf(*item("pic")));
    // The element tree's own conversion agrees.
    XoUIElement* pic = scene->getChildElement("pic");
    // Three points that are not on one line fix an affine transform, so agreeing on these means
    // agreeing over the whole picture.
    for (XoPoint p : {XoPoint{0, 0}, XoPoint{50, 0}, XoPoint{50, 50}}) {
        XoPoint want = pic->convertToWorldSpace(p), got = item("pic")->transform.apply(p);
        EXPECT_NEAR(want.x, got.x, 1e-9);
        EXPECT_NEAR(want.y, got.y, 1e-9);
    }
}

TEST_F(DrawListTest, OpacityMultipliesDownTheTree) {
    show(R"(<Element Type="XoUIFrame" Name="root" Opacity="128">
      <Element Type="XoUIContainer" Name="box" Opacity="128">
        <Element Type="XoUIImage" Name="pic" File="a.png"/>
      </Element>
      <Element Type="XoUIImage" Name="plain" File="a.png"/>
    </Element>)");
    // One level of 128 gives about 0.502, two levels about 0.252. The pictures state no opacity of
    // their own and count as fully opaque.
    EXPECT_NEAR(128.0 / 255 * 128.0 / 255, item("pic")->opacity, 1e-9);
    EXPECT_NEAR(128.0 / 255, item("plain")->opacity, 1e-9);
}

TEST_F(DrawListTest, ClippingAncestorsIntersect) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIImage" Name="outside" File="a.png"/>
      <Element Type="XoUIContainer" Name="outer" Clip="True" RelativePosition="0,0" AnchorPoint="0,0" RelativeSize="0.5,0.5">
        <Element Type="XoUIImage" Name="inOuter" File="a.png" RelativeSize="2,2"/>
        <Element Type="XoUIContainer" Name="inner" Clip="True" RelativePosition="1,1" RelativeSize="1,1">
          <Element Type="XoUIImage" Name="inBoth" File="a.png"/>
        </Element>
      </Element>
      <Element Type="XoUIContainer" Name="zero" Clip="True" AbsSize="0,0">
        <Element Type="XoUIImage" Name="inZero" File="a.png" AbsSize="50,50"/>
      </Element>
    </Element>)");
    // Without a clipping ancestor the clip is unset, rather than set to the size of the window.
    EXPECT_FALSE(item("outside")->clip);
    ASSERT_TRUE(item("inOuter")->clip);
    expectRect({0, 0, 640, 360}, *item("inOuter")->clip);
    ASSERT_TRUE(item("inBoth")->clip);
    // "inner" is 640x360 centred on the corner (640, 360) of "outer", so it spans 320..960 x
    // 180..540. Its common part with 0..640 x 0..360 is 320..640 x 180..360.
    expectRect({320, 180, 320, 180}, *item("inBoth")->clip);
    EXPECT_EQ(nullptr, item("inZero")) << "nothing shows through a clip of no size";
}

TEST_F(DrawListTest, MarksThePartsOfTheFocusRing) {
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUICheckBox" Name="focusRing" DrawHint="FocusRing">
        <NormalElement Type="XoUIContainer" Name="look0">
          <Element Type="XoUIImage" Name="ring" File="ui/common/sel1.png"/>
        </NormalElement>
      </Element>
      <Element Type="XoUICheckBox" Name="otherBox">
        <NormalElement Type="XoUIContainer" Name="look1">
          <Element Type="XoUIImage" Name="tick" File="ui/common/tick.png"/>
        </NormalElement>
      </Element>
    </Element>)");
    // The hint stands on the check box, and the mark has to reach the picture two levels below it.
    EXPECT_TRUE(item("ring")->inFocusRing);
    EXPECT_FALSE(item("tick")->inFocusRing);
}

TEST_F(DrawListTest, ARingInsideAClipIsDrawnAfterItAndOnlyCutByTheClipsAroundIt) {
    // Two cells side by side in a clipping list, itself in a clipping panel;
    // the ring on the first cell reaches past the cell and past the list.
    show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIContainer" Name="panel" Clip="True" RelativePosition="0,0" AnchorPoint="0,0" RelativeSize="1,1">
        <Element Type="XoUIContainer" Name="list" Clip="True" RelativePosition="0.5,0.5" RelativeSize="0.5,0.5">
          <Element Type="XoUIImage" Name="cell0" File="a.png" RelativePosition="0.25,0.5" RelativeSize="0.5,1">
            <Element Type="XoUIImage" Name="cellPicture" File="b.png" Order="1"/>
            <Element Type="XoUICheckBox" Name="ring" DrawHint="FocusRing" RelativePosition="0.5,0.5" AnchorPoint="0.5,0.5" RelativeSize="1.2,1.2" Order="9">
              <NormalElement Type="XoUIContainer" Name="ringLook" RelativeSize="1,1">
                <Element Type="XoUIImage" Name="ringPicture" File="ui/common/sel1.png" RelativeSize="1,1"/>
              </NormalElement>
            </Element>
          </Element>
          <Element Type="XoUIImage" Name="cell1" File="a.png" RelativePosition="0.75,0.5" RelativeSize="0.5,1"/>
        </Element>
        <Element Type="XoUIImage" Name="besideList" File="c.png" Order="5"/>
      </Element>
    </Element>)");
    // The ring belongs to cell0 but is held back until the contents of the list are painted, so
    // cell1 comes before it. "besideList" has a higher Order than the list in the panel and so
    // still follows the ring.
    EXPECT_EQ((std::vector<std::string>{"cell0", "cellPicture", "cell1", "ringPicture", "besideList"}), names())
        << "the ring above the next cell, under what stands above the list";
    ASSERT_TRUE(item("ringPicture")->clip);
    // The clip of the list falls away for the ring, while the clip of the panel, here the whole
    // window, stays.
    expectRect({0, 0, 1280, 720}, *item("ringPicture")->clip);
    expectRect({320, 180, 640, 360}, *item("cell1")->clip);
    // cell0 is 320x360 around (480, 360), and 1.2 times that is 384x432. The ring starts at 480 -
    // 192 = 288, left of the list's edge at 320.
    expectRect({288, 144, 384, 432}, boundsOf(*item("ringPicture")));
}

TEST_F(DrawListTest, APageContainerShowsOnlyThePageInView) {
    XoUIElementPtr root = show(R"(<Element Type="XoUIFrame" Name="root">
      <Element Type="XoUIPageContainer" Name="pager" PageWidth="1" RelativePosition="0.5,0.5" RelativeSize="0.5,0.5">
        <Element Type="XoUIContainer" Name="strip" RelativeSize="1,1">
          <Element Type="XoUIImage" Name="page0" File="a.png" Tag="0"/>
          <Element Type="XoUIImage" Name="page1" File="a.png" Tag="1"/>
        </Element>
      </Element>
    </Element>)");
    auto* pager = XoUIElement::castTo<XoUIPageContainer>(root->getChildElement("pager"));
    ASSERT_TRUE(pager);
    // No frame runs in this test, so the pages are laid out and page 0 is chosen by direct calls
    // before the list is built.
    pager->layoutPages();
    pager->showPage(0);
    const XoRect box{320, 180, 640, 360};
    for (const char* page : {"page0", "page1"}) {
        SCOPED_TRACE(page);
        // Both pages are in the list with the pager's box as their clip; it is this clip that
        // keeps the other page out of sight.
        ASSERT_TRUE(item(page) && item(page)->clip);
        expectRect(box, *item(page)->clip);
    }
    EXPECT_TRUE(boundsOf(*item("page1")).intersect(box).empty()) << "the page beside lies wholly outside the box";
}

TEST_F(DrawListTest, TheNullRendererKeepsTheLastFrame) {
    show(R"(<Element Type="XoUIFrame" Name="root"><Element Type="XoUIImage" Name="pic" File="a.png"/></Element>)");
    // The renderer is a local whose address is installed, so install(nullptr) has to come before
    // the test returns.
    XoNullRenderer r;
    XoRender::install(&r);
    XoDirector::getInstance().replaceScene(scene);
    h.frame();
    h.frame();
    EXPECT_EQ(2, r.frames());
    // One item after two frames: a new frame replaces the kept list and does not add to it.
    ASSERT_EQ(1u, r.lastFrame().size());
    EXPECT_EQ("pic", r.lastFrame()[0].element->getName());
    EXPECT_TRUE(XoUISystem::getInstance().screenShot("a.png", 0.5));
    ASSERT_EQ(1u, r.shots().size());
    EXPECT_EQ((h.writableDir() / "writable" / "a.png").string(), r.shots()[0].path)
        << "a relative screenshot file lands in the writable folder";
    XoRender::install(nullptr);
    // With no renderer installed the call reports failure.
    EXPECT_FALSE(XoUISystem::getInstance().screenShot("a.png", 1));
}
