// The table container: rows appended under one another from the top, removed
// one by one or all at once, and kept in a scrolled inner element that moves
// them together.
#include <gtest/gtest.h>

#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/XoUITableMoveElement.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace {
// Builds a row that has no parent yet. Its width of 0.8 is what the stacking test later expects to
// find unchanged; its height is a share of the table's height, 0.25 unless given.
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
    // A null row is ignored and takes no place, so the count stays at 2 and index 2 is already
    // past the end.
    table.setCellElement(nullptr);
    ASSERT_EQ(2, table.getCellCount());
    EXPECT_EQ("a", table.getCellElement(0)->getName());
    EXPECT_EQ(nullptr, table.getCellElement(2));
    EXPECT_EQ(nullptr, table.getCellElement(-1));
    // A row's position is that of its top edge, counted from 1.0 at the table's top downwards. Row
    // "a" is 0.2 high, so "b" starts at 1.0 - 0.2 = 0.8.
    EXPECT_DOUBLE_EQ(1.0, table.getCellElement(0)->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.8, table.getCellElement(1)->getRelativePosition().y);
    EXPECT_DOUBLE_EQ(0.8, table.getCellElement(1)->getRelativeSize().width) << "each row keeps its width";

    // The common height also applies to rows already in the table and places them anew: "b" drops
    // its own 0.3 and starts at 1.0 - 0.1 = 0.9.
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
    // An index past the end changes nothing, so only "a" has gone and two of the three rows
    // remain.
    table.removeCellElement(7);
    ASSERT_EQ(2, table.getCellCount());
    EXPECT_EQ("b", table.getCellElement(0)->getName());
    EXPECT_DOUBLE_EQ(1.0, table.getCellElement(0)->getRelativePosition().y);
    // A removed row must leave the table's children as well as its list of rows, or it would still
    // belong to the tree.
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
    // An unknown attribute would give only a warning, so the value read back, not the empty error
    // list, is what shows that CellHeight took effect.
    EXPECT_DOUBLE_EQ(0.2, table->getCellElementHeight());
    EXPECT_TRUE(report.errors.empty());
}

TEST(TableContainer, RowsInTheScrolledInnerElementMoveWithIt) {
    ClientHarness h;
    XoUIBuildReport report;
    // The table is 400 points high with its lower left corner at the world's origin, so world
    // heights equal heights within the table. A row is 0.25 * 400 = 100 points high.
    auto e = XoUIXmlBuilder::build(
        "<Element Type=\"XoUITableContainer\" Name=\"t\" CellHeight=\"0.25\" MoveElement=\"true\" AbsSize=\"200,400\" "
        "AnchorPoint=\"0,0\" RelativePosition=\"0,0\"><Element Type=\"XoUIImage\" Name=\"frame\"/></Element>",
        "t", &report);
    EXPECT_TRUE(report.errors.empty());
    auto* table = XoUIElement::castTo<XoUITableContainer>(e.get());
    ASSERT_NE(nullptr, table);
    XoUITableMoveElement* inner = table->getMoveElement();
    ASSERT_NE(nullptr, inner);
    // The inner element comes first among the children, ahead of the "frame" image that the XML
    // declares.
    EXPECT_EQ(inner, table->getChildren().front().get()) << "under the table's own children";
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) table->setCellElement(row(n));
    EXPECT_EQ(6u, inner->getChildrenCount());
    EXPECT_EQ(inner, table->getCellElement(5)->getParent());
    EXPECT_DOUBLE_EQ(600, inner->getRowsHeight()) << "six rows of 100 points";
    // At rest the first row's top meets the table's top.
    EXPECT_DOUBLE_EQ(400, table->getCellElement(0)->convertToWorldSpace({0, 100}).y);
    // Moving the inner element moves every row; the table reads where it is.
    inner->setRelativePosition(0.5, 0.5);
    // A relative y of 0.5 lifts the inner element by 0.5 * 400 = 200 points, so the first row's
    // top goes from 400 to 600.
    EXPECT_DOUBLE_EQ(600, table->getCellElement(0)->convertToWorldSpace({0, 100}).y);
    // The sixth row's lower edge lies 6 * 100 points below the first row's top: 600 - 600 = 0.
    EXPECT_DOUBLE_EQ(0, table->getCellElement(5)->convertToWorldSpace({0, 0}).y)
        << "the last row reaches below the inner";
    EXPECT_DOUBLE_EQ(200, table->getMovePositionY());
    // The table takes and returns the move in points, while the inner element holds it as a share
    // of the table's height: -40 / 400 = -0.1.
    table->setMovePositionY(-40);
    EXPECT_DOUBLE_EQ(-0.1, inner->getRelativePosition().y);
    table->removeCellElement(0);
    // The former second row is now the first. Its top is at 400 - 40 = 360, because the inner
    // element keeps its offset of -40.
    EXPECT_DOUBLE_EQ(360, table->getCellElement(0)->convertToWorldSpace({0, 100}).y)
        << "the rows move up, not the inner";
    table->cleanTable();
    EXPECT_EQ(0u, inner->getChildrenCount());
    EXPECT_EQ(2u, table->getChildrenCount()) << "the inner element and the table's own child stay";
    EXPECT_DOUBLE_EQ(0, inner->getRelativePosition().y) << "back at rest";
    EXPECT_DOUBLE_EQ(0, inner->getRowsHeight());
}

TEST(TableContainer, SwitchingTheInnerElementOnAndOffMovesTheRowsInAndOut) {
    ClientHarness h;
    XoUITableContainer table;
    table.setCellElementHeight(0.25);
    for (const char* n : {"a", "b"}) table.setCellElement(row(n));
    EXPECT_EQ(nullptr, table.getMoveElement()) << "a table has none unless asked";
    // The rows already there change parent: the table is left with the inner element as its one
    // child, and that holds both rows. Their relative positions stay the same, so "b" is still at
    // 1 - 0.25 = 0.75.
    table.setMoveElementEnable(true);
    ASSERT_NE(nullptr, table.getMoveElement());
    EXPECT_EQ(1u, table.getChildrenCount());
    EXPECT_EQ(table.getMoveElement(), table.getCellElement(1)->getParent());
    EXPECT_DOUBLE_EQ(0.75, table.getCellElement(1)->getRelativePosition().y);
    // Switching off must hand the rows back to the table before the inner element goes, or they
    // would be lost with it.
    table.setMoveElementEnable(false);
    EXPECT_EQ(nullptr, table.getMoveElement());
    ASSERT_EQ(2, table.getCellCount());
    EXPECT_EQ(&table, table.getCellElement(0)->getParent());
    EXPECT_EQ(2u, table.getChildrenCount());
}

namespace {
// A table of 400 points showing rows of a quarter of it, on the harness's frames.
struct SourcedTable {
    // The flag chooses whether the rows sit in an inner element or directly in the table, so one
    // test can run through both arrangements.
    explicit SourcedTable(bool inner) {
        auto e =
            XoUIXmlBuilder::build(std::string("<Element Type=\"XoUITableContainer\" Name=\"t\" CellHeight=\"0.25\" "
                                              "AbsSize=\"200,400\" MoveElement=\"") +
                                      (inner ? "true" : "false") + "\"/>",
                                  "t", nullptr);
        root = e;
        table = XoUIElement::castTo<XoUITableContainer>(e.get());
    }
    void fill(int count) {
        // The source is called with a row's index and, when one is free, an earlier row to use
        // again. Name and tag are set in both cases, since a reused row still carries those of its
        // old index. The lambda holds this, so the struct must stay in place while the table has
        // the source.
        table->setCellSource(count, [this](int index, const XoUIElementPtr& reuse) {
            // The height of 0.5 is overridden: a test expects each row to get the table's cell
            // height of 0.25.
            XoUIElementPtr r = reuse ? reuse : row("", 0.5);
            if (!reuse) ++fresh;
            r->setName("row" + std::to_string(index));
            r->setTag(index);
            return r;
        });
    }
    // Counts the rows that exist as elements; getCellElement gives null for an index whose row is
    // not built. The loop runs over the full row count, a million steps for the longest table
    // here.
    int built() const {
        int n = 0;
        for (int i = 0; i < table->getCellCount(); ++i) n += table->getCellElement(i) != nullptr;
        return n;
    }
    // Keeps the table alive; the table pointer below refers to the same element and is valid only
    // as long as this one is held.
    XoUIElementPtr root;
    XoUITableContainer* table = nullptr;
    int fresh = 0;
};
}  // namespace

TEST(TableContainer, ASourcedTableBuildsTheRowsInViewAndAFewAroundWhateverItsLength) {
    ClientHarness h;
    for (bool inner : {false, true}) {
        SCOPED_TRACE(inner ? "with the inner element" : "rows of the table itself");
        SourcedTable s(inner);
        ASSERT_NE(nullptr, s.table);
        s.fill(1000000);
        EXPECT_EQ(1000000, s.table->getCellCount());
        // Four rows fit; three spares below, none above the first.
        EXPECT_EQ(4 + XoUITableContainer::kSpareRows, s.built());
        EXPECT_EQ(s.built(), s.fresh);
        ASSERT_NE(nullptr, s.table->getCellElement(3));
        // Rows 0 to 3 are in view and 4 to 6 are the spares, so 7 is the first one not built.
        EXPECT_EQ(nullptr, s.table->getCellElement(7));
        EXPECT_DOUBLE_EQ(0.25, s.table->getCellElement(1)->getRelativeSize().height) << "the table's cell height";
        EXPECT_DOUBLE_EQ(0.75, s.table->getCellElement(1)->getRelativePosition().y);
        EXPECT_EQ(s.table->getCellElement(2), s.root->getChildElement("row2"));

        // Scrolled far down: the rows there are built from the ones left behind.
        XoUIElement* row = s.table->showCellElement(500000);
        // The row is there as soon as showCellElement returns, without a frame in between.
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(500000, row->getTag());
        EXPECT_EQ(nullptr, s.table->getCellElement(0));
        // In the middle of the table there are spares on both sides, so the limit is 4 + 2 * 3 + 1
        // = 11 rows.
        EXPECT_LE(s.built(), 4 + 2 * XoUITableContainer::kSpareRows + 1);
        EXPECT_LE(s.fresh, 4 + 2 * XoUITableContainer::kSpareRows + 1) << "rows are reused, not made anew";
        EXPECT_EQ(row, s.root->getChildElement("row500000"));
        const long long made = s.table->getCellsMade();
        h.frame();
        EXPECT_EQ(made, s.table->getCellsMade()) << "a frame without a scroll builds nothing";

        // A removal shifts the rows after it; cleaning drops every row and the source.
        s.table->removeCellElement(0);
        // Row 0 is not built at this point, yet its removal still lowers the count by one.
        EXPECT_EQ(999999, s.table->getCellCount());
        s.table->cleanTable();
        EXPECT_EQ(0, s.table->getCellCount());
        EXPECT_FALSE(s.table->hasCellSource());
        EXPECT_EQ(nullptr, s.root->getChildElement("row500000"));
    }
}

TEST(TableContainer, ASourcedTableFollowsItsInnerElementMovedByAnAction) {
    ClientHarness h;
    SourcedTable s(true);
    s.fill(100);
    // Moved up by two table heights: rows 8 to 11 show.
    s.table->getMoveElement()->setRelativePosition(0.5, 2);
    // The inner element was moved directly, not through the table, so a frame is run before the
    // rows are read. Two table heights are 800 points, or eight rows of 100.
    h.frame();
    EXPECT_NE(nullptr, s.table->getCellElement(8));
    EXPECT_NE(nullptr, s.table->getCellElement(11));
    EXPECT_EQ(nullptr, s.table->getCellElement(0));
    // The row's top edge meets the table's top.
    EXPECT_DOUBLE_EQ(400, s.table->getCellElement(8)->convertToWorldSpace({0, 100}).y);
}

TEST(TableContainer, AppendingARowPlacesItWithoutMovingTheOthers) {
    ClientHarness h;
    XoUITableContainer table;
    for (int i = 0; i < 3000; ++i) table.setCellElement(row("r" + std::to_string(i), 0.001));
    // 2999 rows of 0.001 lie above the last one, which puts it at 1 - 2.999 = -1.999. The
    // tolerance allows for rounding over that many additions.
    EXPECT_NEAR(1 - 2999 * 0.001, table.getCellElement(2999)->getRelativePosition().y, 1e-9);
    EXPECT_EQ(table.getCellElement(1500), table.getChildElement("r1500"));
}
