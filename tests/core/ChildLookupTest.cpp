// The one child lookup: by name anywhere below a root, of the kind asked for.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"

TEST(ChildLookup, FindsByNameAndKind) {
    ClientHarness h;
    auto root = XoUISystem::getInstance().createUIElementFromXmlText(R"(<Element Type="XoUIContainer" Name="root">
      <Element Type="XoUIContainer" Name="box"><Element Type="XoUILabelTTF" Name="title" Text="t"/></Element>
    </Element>)");
    ASSERT_TRUE(root);
    XoUIElement* title = root->getChildElement("title");
    ASSERT_TRUE(title);
    std::string name = "title";
    std::optional<std::string> maybe = name;
    EXPECT_EQ(title, findChild(root.get(), "title")) << "a text literal, without wrapping";
    EXPECT_EQ(title, findChild<XoUILabelTTF>(root.get(), name));
    EXPECT_EQ(title, findChild<XoUILabelTTF>(root.get(), maybe));
    EXPECT_EQ(title, getChildLabelTTFByName(root.get(), "title"));
    EXPECT_EQ(nullptr, findChild<XoUIButton>(root.get(), "title")) << "another kind";
    EXPECT_EQ(nullptr, getChildButtonByName(root.get(), "title"));
    EXPECT_EQ(nullptr, findChild(root.get(), "none"));
    EXPECT_EQ(nullptr, findChild(root.get(), std::nullopt));
    EXPECT_EQ(nullptr, findChild(root.get(), static_cast<const char*>(nullptr)));
    EXPECT_EQ(nullptr, findChild(nullptr, "title"));
}
