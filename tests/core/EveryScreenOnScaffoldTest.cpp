// Every object that a shipped layout binds an element to (a screen, a pop-up,
// an overlay, a bar or a row) is written on the screen scaffold, so that its
// keys and what it registers at entry go one way for all of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/screen/TScreen.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace {
void collectOffScaffold(XoUIElement* e, const std::string& layout, std::set<std::string>& off) {
    if (e->isBound())
        if (XoObject* obj = e->getBoundObject(); obj && !dynamic_cast<TScreen*>(obj))
            off.insert(layout + ": " + obj->getObjectName());
    for (auto& c : e->getChildren()) collectOffScaffold(c.get(), layout, off);
}
}  // namespace

TEST(EveryScreenOnScaffold, EveryObjectALayoutBindsDerivesFromTheScreenScaffold) {
    ClientHarness h;
    std::set<std::string> off;
    size_t bound = 0;
    for (const auto& name : XoLayoutStore::getInstance().names()) {
        auto root = XoUIXmlBuilder::build(*XoLayoutStore::getInstance().getLayout(name), name, nullptr);
        if (!root) continue;
        if (root->isBound()) ++bound;
        collectOffScaffold(root.get(), name, off);
    }
    EXPECT_GT(bound, 40u) << "the layouts were found and built";
    std::string all;
    for (const auto& o : off) all += o + "\n";
    EXPECT_TRUE(off.empty()) << "not on the scaffold:\n" << all;
}
