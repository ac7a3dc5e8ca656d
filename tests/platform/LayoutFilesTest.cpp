// Builds every layout the client ships and names the one that fails: a parse
// error, an unknown attribute or child, or a handler name that the object the
// element's handlers go to does not have.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/XoSettings.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace {
void checkHandlers(XoUIElement* e, const std::string& layout, std::vector<std::string>& problems) {
    auto names = e->getHandlerNames();
    if (!names.empty()) {
        // Templates without a bound root get their handlers from the screen that shows them.
        bool anyBound = false;
        for (XoUIElement* p = e; p; p = p->getParent()) anyBound = anyBound || p->isBound();
        if (anyBound) {
            XoObject* obj = e->findHandlerObject();
            for (auto& n : names) {
                if (!obj)
                    problems.push_back(layout + ": element " + e->getName() + ": no object for handler " + n);
                else if (!obj->hasMethod(n))
                    problems.push_back(layout + ": element " + e->getName() + ": " + obj->getObjectName() +
                                       " has no method " + n);
            }
        }
    }
    if (e->isBound() && !e->getBoundObject())
        problems.push_back(layout + ": element " + e->getName() + ": no object named " + e->getObjectName());
    for (auto& c : e->getChildren()) checkHandlers(c.get(), layout, problems);
}
}  // namespace

TEST(LayoutFiles, EveryShippedLayoutBuildsCleanly) {
    ClientHarness h;
    auto names = XoLayoutStore::getInstance().names();
    std::vector<std::string> problems;
    for (const auto& name : names) {
        XoUIBuildReport report;
        auto root = XoUIXmlBuilder::build(*XoLayoutStore::getInstance().getLayout(name), name, &report);
        for (auto& e : report.errors) problems.push_back(e);
        for (auto& w : report.warnings) problems.push_back(w);
        if (root) checkHandlers(root.get(), name, problems);
    }
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}
