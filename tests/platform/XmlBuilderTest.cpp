/*
 * Builds elements from XML text and checks the resulting tree, or the messages that wrong input
 * leaves. An error makes the whole build give none, while a warning still lets the element be
 * built. Most tests go through XoUISystem, with the XML text or the name of a stored layout, and
 * the failing ones read the harness's log. The warning test calls XoUIXmlBuilder directly and
 * reads its report instead.
 */
#include <gtest/gtest.h>

#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

TEST(XmlBuilder, BuildsAttributesLooksAndChildren) {
    ClientHarness h;
    auto e = XoUISystem::getInstance().createUIElementFromXmlText(
        R"(<Element Type="XoUIFrame" Name="F" ObjectName="TSomething" RelativePosition="0.25,0.75"
                    RelativeSize="0.5,0.4" AnchorPoint="0,1" Visible="False" Opacity="128" Order="3" Tag="7">
             <Element Type="XoUILabelTTF" Name="L" Text="确认要退出游戏吗？" FontSize="30" Color="255,0,92"/>
             <Element Type="XoUIButton" Name="B" PushFunctionName="onB" TouchSwallow="False">
               <NormalElement Type="XoUIImage" File="ui/common/n.png"/>
               <SelectElement Type="XoUIImage" File="ui/common/n.png" Scale="1.1"/>
             </Element>
           </Element>)");
    ASSERT_TRUE(e);
    EXPECT_EQ("F", e->getName());
    EXPECT_EQ("TSomething", e->getObjectName());
    EXPECT_EQ((XoPoint{0.25, 0.75}), e->getRelativePosition());
    EXPECT_EQ((XoSize{0.5, 0.4}), e->getRelativeSize());
    EXPECT_EQ((XoPoint{0, 1}), e->getAnchorPoint());
    EXPECT_FALSE(e->isVisible());
    // Opacity is a whole number up to 255; the bad input cases below have 256 refused.
    EXPECT_EQ(128, e->getOpacity());
    EXPECT_EQ(3, e->getZOrder());
    EXPECT_EQ(7, e->getTag());
    // Children are found by their Name attribute and come back as the base type, so they are cast
    // before label or button methods can be used.
    auto* label = XoUIElement::castTo<XoUILabelTTF>(e->getChildElement("L"));
    ASSERT_TRUE(label);
    EXPECT_EQ("确认要退出游戏吗？", label->getText());
    EXPECT_EQ(30, label->getFontSize());
    EXPECT_EQ((XoColor{255, 0, 92}), label->getFontColor());
    auto* b = XoUIElement::castTo<XoUIButton>(e->getChildElement("B"));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isTouchSwallow());
    // NormalElement becomes look 0 and SelectElement look 1. Just one of them is visible at a
    // time, chosen by the button's status, so setting STATUS_SELECTED below must hide the first
    // and show the second.
    ASSERT_TRUE(b->getLook(0) && b->getLook(1));
    EXPECT_TRUE(b->getLook(0)->isVisible());
    EXPECT_FALSE(b->getLook(1)->isVisible());
    b->setButtonStatus(XoUIButton::STATUS_SELECTED);
    EXPECT_FALSE(b->getLook(0)->isVisible());
    EXPECT_TRUE(b->getLook(1)->isVisible());
    EXPECT_DOUBLE_EQ(1.1, b->getLook(1)->getScale());
}

// Bad element XML gives none and one error line naming the layout and the element.
TEST(XmlBuilder, BadInputGivesNoneWithOneErrorLine) {
    // Each case pairs a text with a fragment its error line must contain. Several values lie just
    // outside what is allowed: Opacity 256 is one above the limit, a colour part of 300 exceeds
    // 255, and Order 99999999999 does not fit a 32-bit integer, whose largest value is 2147483647.
    // A bad child, such as the one with the unknown Type, fails its parent too.
    struct Case {
        const char* xml;
        const char* mention;
    } cases[] = {
        {"<Element Type=\"XoUIFrame\"", "not well formed"},
        {"<Element Type=\"XoUIFrame\"><Element Type=\"XoUIImage\" Name=\"a\"></Element>", "not well formed"},
        {"", "not well formed"},
        {"<Frame Type=\"XoUIFrame\"/>", "not <Element>"},
        {"<Element Type=\"XoUIFrame\"><Element Type=\"XoUIRocket\" Name=\"r\"/></Element>",
         "<Element Type=\"XoUIRocket\" Name=\"r\">: unknown Type"},
        {"<Element Name=\"t\"/>", "no Type"},
        {"<Element Type=\"XoUIFrame\"><Element Type=\"XoUILabelTTF\" Name=\"n\" FontSize=\"big\"/></Element>",
         "Name=\"n\">: bad value \"big\" for FontSize"},
        {"<Element Type=\"XoUIImage\" Name=\"p\" RelativePosition=\"0.5;0.5\"/>", "for RelativePosition"},
        {"<Element Type=\"XoUIImage\" Name=\"p\" RelativeSize=\"1,nan\"/>", "for RelativeSize"},
        {"<Element Type=\"XoUIImage\" Name=\"p\" Opacity=\"256\"/>", "for Opacity"},
        {"<Element Type=\"XoUIImage\" Name=\"p\" Order=\"99999999999\"/>", "for Order"},
        {"<Element Type=\"XoUIImage\" Name=\"p\" Visible=\"yes\"/>", "for Visible"},
        {"<Element Type=\"XoUILabelTTF\" Name=\"p\" Color=\"1,2,300\"/>", "for Color"},
    };
    for (const auto& c : cases) {
        // Made inside the loop, because the count below needs a log that holds the lines of this
        // case only.
        ClientHarness h;
        XoLayoutStore::getInstance().addLayout("Broken", c.xml);
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(nullptr, XoUISystem::getInstance().createElement("Broken"));
        int errors = 0;
        for (auto& l : h.logLines())
            if (l.find("layout Broken") != std::string::npos) {
                // Lines are picked by the layout's name alone, so a second message about the same
                // layout also counts and breaks the total of one, even if its wording fits.
                ++errors;
                EXPECT_NE(std::string::npos, l.find(c.mention)) << l;
            }
        EXPECT_EQ(1, errors);
    }
}

TEST(XmlBuilder, UnknownAttributesAndChildTagsAreReportedButBuild) {
    ClientHarness h;
    XoUIBuildReport report;
    auto e = XoUIXmlBuilder::build(R"(<Element Type="XoUIImage" Name="p" Colour="1,2,3"><Bogus/></Element>)", "Typo",
                                   &report);
    ASSERT_TRUE(e);
    // The order matters to the checks by index: the element's own attribute is reported first,
    // then its child tag. Colour is not taken for Color, but is reported and left out.
    ASSERT_EQ(2u, report.warnings.size());
    EXPECT_NE(std::string::npos, report.warnings[0].find("unknown attribute Colour"));
    EXPECT_NE(std::string::npos, report.warnings[1].find("unknown child <Bogus>"));
}

TEST(XmlBuilder, MissingLayoutGivesNone) {
    ClientHarness h;
    // A name that was never stored gives null and a log line, so a caller has to check the result
    // before using it.
    EXPECT_EQ(nullptr, XoUISystem::getInstance().createElement("NoSuchLayout"));
    EXPECT_TRUE(h.logContains("no layout NoSuchLayout"));
}
