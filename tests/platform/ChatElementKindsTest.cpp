// The element kinds of the chat window and banners: the rich-text box and its
// markup, the free list, the page holder, the nine-slice picture and the
// clipping container, built from element XML and counted as changes.
#include <gtest/gtest.h>

#include "platform/render/XoDrawList.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUIFrameElement.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUIScissorContainer.h"
#include "platform/ui/XoUIXmlBuilder.h"

namespace {
// Any error or warning in the build report fails the test, but the function goes on, because
// ASSERT can't be used where a value is returned. The result is null when nothing was built or the
// root is of another kind than T, so callers assert it before use.
template <class T>
std::shared_ptr<T> build(const std::string& xml) {
    XoUIBuildReport report;
    auto e = XoUIXmlBuilder::build(xml, "test", &report);
    EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors[0]);
    EXPECT_TRUE(report.warnings.empty()) << (report.warnings.empty() ? "" : report.warnings[0]);
    return std::dynamic_pointer_cast<T>(e);
}
}  // namespace

TEST(ChatElementKinds, EscapedTextComesBackAsWrittenWithEveryMarkupCharacter) {
    // The second text looks escaped already: it must come back with its entities as they stand,
    // not decoded once too often. The fourth would close and open a run if its brackets were left
    // as they are.
    const std::string cases[] = {"<T C=\"1,2,3\" S=\"9\">x</T>",
                                 "&amp;&lt;&gt;&quot;&apos;",
                                 "a < b > c & \"d\" 'e'",
                                 "</T><T>",
                                 "",
                                 "普通的话"};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        std::string markup = XoUIFreeTextBox::run(text, {0, 0, 0}, 24);
        // Colour and size given to parse are defaults, chosen to differ from those of the run, so
        // black and 24 below can only come from the markup.
        auto runs = XoUIFreeTextBox::parse(markup, {255, 255, 255}, 20);
        ASSERT_EQ(1u, runs.size());
        EXPECT_EQ(text, runs[0].text);
        EXPECT_EQ((XoColor{0, 0, 0}), runs[0].color);
        EXPECT_EQ(24, runs[0].size);
        EXPECT_EQ("1", runs[0].p);
        // The ampersand is left out of this check because the escapes themselves begin with it.
        for (char c : XoUIFreeTextBox::escape(text)) EXPECT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'');
    }
}

TEST(ChatElementKinds, MarkupRunsAndPlainTextAndMalformedTagsShowAsWritten) {
    auto runs = XoUIFreeTextBox::parse("前<T C=\"255,0,0\" S=\"30\">红</T>后<T 坏", {1, 1, 1}, 20);
    // Text outside a tag takes the defaults passed to parse. The unfinished tag at the end doesn't
    // become a run of its own but stays part of the plain text before it, which makes three runs
    // and not four.
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("前", runs[0].text);
    EXPECT_EQ((XoColor{1, 1, 1}), runs[0].color);
    EXPECT_EQ("红", runs[1].text);
    EXPECT_EQ((XoColor{255, 0, 0}), runs[1].color);
    EXPECT_EQ(30, runs[1].size);
    EXPECT_EQ("后<T 坏", runs[2].text);
}

TEST(ChatElementKinds, PicturesAndLineBreaksBetweenRunsAndAnUnclosedPictureAsWritten) {
    const std::string markup = XoUIFreeTextBox::run("费用：", {255, 255, 0}, 22) +
                               XoUIFreeTextBox::picture("ui/common/gold.png", 0.5) + "100" +
                               XoUIFreeTextBox::lineBreak() + "<I F=\"x.png\"";
    auto runs = XoUIFreeTextBox::parse(markup, {1, 1, 1}, 20);
    // A picture is a run with a path and no text, and a line break is a run that holds just a
    // newline. The unclosed picture tag at the end is kept as text, so nothing the writer typed is
    // lost.
    ASSERT_EQ(5u, runs.size());
    EXPECT_EQ("费用：", runs[0].text);
    EXPECT_EQ("", runs[1].text);
    EXPECT_EQ("ui/common/gold.png", runs[1].picture);
    EXPECT_EQ(0.5, runs[1].zoom);
    EXPECT_EQ("1", runs[1].p);
    EXPECT_EQ("100", runs[2].text);
    EXPECT_EQ("\n", runs[3].text);
    EXPECT_EQ("<I F=\"x.png\"", runs[4].text);
}

TEST(ChatElementKinds, ATextBoxKnowsItsSizeAsSoonAsItsTextIsSetAndWraps) {
    XoUIFreeTextBox box;
    // The wrap width is set first, because setFreeText lays the text out at once: the sizes below
    // are read without an update in between.
    box.setWrapWidth(100);
    uint64_t before = XoUIElement::changeCount();
    box.setFreeText(XoUIFreeTextBox::run(std::string(40, 'x'), {0, 0, 0}, 24));
    EXPECT_GT(XoUIElement::changeCount(), before);
    // The forty letters have no space between them, so the box has to break inside a word to stay
    // within 100.
    EXPECT_LE(box.getTextWidth(), 100);
    EXPECT_GT(box.getTextHeight(), 24) << "more than one line";
    EXPECT_EQ(box.getTextWidth(), box.getContentSize().width);
    EXPECT_EQ(std::string(40, 'x'), box.getText()) << "drawn as the runs' plain text";
    before = XoUIElement::changeCount();
    // The count is shared by all elements, so it is read again just before the call that must
    // leave it alone.
    box.setFreeText(box.getFreeText());
    EXPECT_EQ(before, XoUIElement::changeCount()) << "the same text changes nothing";
}

TEST(ChatElementKinds, AFreeListStacksRowsFromTheTopAndKeepsTheNewestAtTheBottom) {
    auto list =
        build<XoUIFreeListContainer>("<Element Type=\"XoUIFreeListContainer\" Name=\"L\" AbsSize=\"400,100\"/>");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isClippingEnabled());
    auto row = [](double h) {
        auto r = std::make_shared<XoUIContainer>();
        // Row heights are fractions of the list's height, so two rows of 0.4 fit and a third of
        // 0.5 makes 1.3, more than the list can show.
        r->setRelativeSize(1, h);
        return r;
    };
    auto a = row(0.4), b = row(0.4);
    list->pushBackElement(a);
    list->pushBackElement(b);
    // Positions are read after update, which places the rows.
    list->update();
    // y is the top edge of a row and is measured from the bottom of the list: the first row starts
    // at 1.0 and the second at 1.0 - 0.4 = 0.6.
    EXPECT_DOUBLE_EQ(1.0, a->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.6, b->getRelativePosition().y);
    auto c = row(0.5);
    list->pushBackElement(c);
    list->update();
    // The rows now take 0.4 + 0.4 + 0.5 = 1.3. The first goes up to 1.3, out of the clipped area,
    // and the newest has its top at 0.5 and its lower edge at 0.
    EXPECT_DOUBLE_EQ(1.3, a->getRelativePosition().y) << "moved up so the newest ends at the bottom";
    EXPECT_NEAR(0.5, c->getRelativePosition().y, 1e-12);
    list->removeElementAtIndex(0);
    // An index past the end is ignored, so two of the three rows are left.
    list->removeElementAtIndex(7);
    list->update();
    EXPECT_EQ(2, list->getElementCount());
    EXPECT_EQ(b.get(), list->getElement(0));
    // A removed row loses its parent but lives on as long as someone holds it, as a does here.
    EXPECT_EQ(nullptr, a->getParent());
    list->removeAllElements();
    EXPECT_EQ(0, list->getElementCount());
    EXPECT_EQ(0u, list->getChildrenCount());
}

TEST(ChatElementKinds, AFrameElementShowsOnePage) {
    auto pages = build<XoUIFrameElement>(
        "<Element Type=\"XoUIFrameElement\" Name=\"P\"><Element Type=\"XoUIContainer\" Name=\"a\"/>"
        "<Element Type=\"XoUIContainer\" Name=\"b\"/><Element Type=\"XoUIContainer\" Name=\"c\"/></Element>");
    ASSERT_TRUE(pages);
    // The child elements of the XML become the pages, in the order in which they are written.
    ASSERT_EQ(3, pages->getFrameCount());
    uint64_t before = XoUIElement::changeCount();
    pages->showFrame(1);
    EXPECT_GT(XoUIElement::changeCount(), before);
    EXPECT_EQ(1, pages->getCurrentFrame());
    EXPECT_FALSE(pages->getFrame(0)->isVisible());
    EXPECT_TRUE(pages->getFrame(1)->isVisible());
    EXPECT_FALSE(pages->getFrame(2)->isVisible());
    pages->showFrame(9);
    // An index without a page is no error: it hides all pages and gives -1 as the current one.
    EXPECT_EQ(-1, pages->getCurrentFrame());
    EXPECT_FALSE(pages->getFrame(1)->isVisible());
}

TEST(ChatElementKinds, NineSliceInsetsReadFromXmlAndCountAsAChange) {
    auto img = build<XoUI9Image>("<Element Type=\"XoUI9Image\" File=\"a.png\" CapInsets=\"20,40,56,5\"/>");
    ASSERT_TRUE(img);
    EXPECT_EQ((XoUI9Image::Insets{20, 40, 56, 5}), img->getCapInsets());
    uint64_t before = XoUIElement::changeCount();
    img->setCapInsets({1, 2, 3, 4});
    // Exactly one change for a new value, and none when the same insets are set again.
    EXPECT_EQ(before + 1, XoUIElement::changeCount());
    img->setCapInsets({1, 2, 3, 4});
    EXPECT_EQ(before + 1, XoUIElement::changeCount());
    img->setPreferredSize(120, 60);
    EXPECT_EQ((XoSize{120, 60}), img->getContentSize());
    // Four numbers are needed, none of them negative; too few, too many or letters are refused as
    // well.
    for (const char* bad : {"1,2,3", "1,2,3,-4", "a,b,c,d", "1,2,3,4,5"}) {
        XoUI9Image probe;
        EXPECT_EQ(XoAttr::Bad, probe.setAttribute("CapInsets", bad)) << bad;
    }
}

TEST(ChatElementKinds, AScissorContainerClipsItsChildrenToItsArea) {
    auto root = build<XoUIElement>(
        "<Element Type=\"XoUIContainer\" AbsSize=\"200,200\" RelativePosition=\"0,0\" AnchorPoint=\"0,0\">"
        "<Element Type=\"XoUIScissorContainer\" Name=\"S\" RelativePosition=\"0,0\" RelativeSize=\"0.5,0.5\" "
        "AnchorPoint=\"0,0\"><Element Type=\"XoUIImage\" File=\"x.png\" AbsSize=\"300,300\"/></Element></Element>");
    ASSERT_TRUE(root);
    auto items = XoDrawList::build(root.get());
    // Only the picture gives a draw item; the two containers add none of their own.
    ASSERT_EQ(1u, items.size());
    ASSERT_TRUE(items[0].clip);
    // Half of 200 by 200 is 100 by 100. The picture is 300 by 300 and reaches past the container,
    // so the clip has to be the container's area and not that of the picture or the root.
    EXPECT_EQ((XoRect{0, 0, 100, 100}), *items[0].clip);
}
