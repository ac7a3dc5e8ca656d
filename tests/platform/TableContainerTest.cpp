// The table container: rows appended under one another from the top, removed
// one by one or all at once.
#include <gtest/gtest.h>

#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace {
XoUIElementPtr row(const std::string& name, double relHeight = 0.25) {
    auto r = std::make_shared<XoUIContainer>();
    r->setName(name);
    r->setRelativeSize(0.8, relHeight);
    return r;
}
}  // namespace

TEST(TableContainer, RowsAreStackedFromTheTopInTheOrderAppended) {
    ClientHarness h;
    XoUITableContainer table;
    table.setCellElement(row("a", 0.2));
    table.setCellElement(row("b", 0.3));
    table.setCellElement(nullptr);
    ASSERT_EQ(2, table.getCellCount());
    EXPECT_EQ("a", table.getCellElement(0)->getName());
    EXPECT_EQ(nullptr, table.getCellElement(2));
    EXPECT_EQ(nullptr, table.getCellElement(-1));
    EXPECT_DOUBLE_EQ(1.0, table.getCellElement(0)->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.8, table.getCellElement(1)->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.8, table.getCellElement(1)->getRelativeSize().width) << "each row keeps its width";

    table.setCellElementHeight(0.1);
    EXPECT_DOUBLE_EQ(0.9, table.getCellElement(1)->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.1, table.getCellElement(1)->getRelativeSize().height);
}

TEST(TableContainer, RemovingARowMovesTheOthersUpAndCleaningEmptiesTheTable) {
    ClientHarness h;
    XoUITableContainer table;
    table.setCellElementHeight(0.25);
    for (const char* n : {"a", "b", "c"}) table.setCellElement(row(n));
    table.removeCellElement(0);
    table.removeCellElement(7);
    ASSERT_EQ(2, table.getCellCount());
    EXPECT_EQ("b", table.getCellElement(0)->getName());
    EXPECT_DOUBLE_EQ(1.0, table.getCellElement(0)->getRelativePosition().y);
    EXPECT_EQ(2u, table.getChildrenCount());
    table.cleanTable();
    EXPECT_EQ(0, table.getCellCount());
    EXPECT_EQ(0u, table.getChildrenCount());
}

TEST(TableContainer, ElementXmlSetsTheCellHeight) {
    ClientHarness h;
    XoUIBuildReport report;
    auto e =
        XoUIXmlBuilder::build("<Element Type=\"XoUITableContainer\" Name=\"t\" CellHeight=\"0.2\"/>", "t", &report);
    auto* table = XoUIElement::castTo<XoUITableContainer>(e.get());
    ASSERT_NE(nullptr, table);
    EXPECT_DOUBLE_EQ(0.2, table->getCellElementHeight());
    EXPECT_TRUE(report.errors.empty());
}
