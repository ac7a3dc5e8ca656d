#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/XoUIContainer.h"

class XoUITableMoveElement;

// A list of rows (cells) laid out from the top edge downwards, one row under
// the other. Each row keeps its own relative width; its height is the table's
// cell height (CellHeight, a fraction of the table's height) when one is set,
// else the row's own relative height. Rows are counted from 0. A table built
// with a scrolled inner element (MoveElement="true") keeps its rows in it, so
// that moving the inner element moves every row.
//
// A long list is given as a source instead (setCellSource): a count and a
// maker of one row. The table then builds only the rows in view and a few on
// each side, as the rows are scrolled; a row scrolled out of view is handed
// back to the maker to be filled again, so a list of any length costs what a
// screenful costs. All its rows have one height (CellHeight, else the first
// row's own).
class XoUITableContainer : public XoUIContainer {
public:
    ~XoUITableContainer() override;
    const char* getTypeName() const override { return "XoUITableContainer"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    // Appends a row under the last one (a table with a source is emptied first).
    void setCellElement(const XoUIElementPtr& cell);
    // Removes every row (and the source).
    void cleanTable();
    // The row at that position, or none (with a source: none for a row not built).
    XoUIElement* getCellElement(int index) const;
    // Removes the row at that position; the rows below move up.
    void removeCellElement(int index);
    int getCellCount() const { return m_source ? m_sourceCount : (int)m_cells.size(); }

    // Builds row `index` (from 0). `reuse` is a row scrolled out of view to be
    // filled again, or none; the maker gives the row (`reuse` or a new one), or
    // none for no row there.
    using CellMaker = std::function<XoUIElementPtr(int index, const XoUIElementPtr& reuse)>;
    // Replaces the rows with `count` rows made by `make` as they come into view.
    void setCellSource(int count, CellMaker make);
    bool hasCellSource() const { return (bool)m_source; }
    // The source's rows become `count` (rows added or taken at the end), the
    // maker and where the list is scrolled kept.
    void setCellSourceCount(int count);
    // Scrolls the least that brings the row into view and gives it (built), or none.
    XoUIElement* showCellElement(int index);
    // Rows before the first in view and after the last that are built too.
    static constexpr int kSpareRows = 3;
    // Rows the maker has been asked for since the source was set (new or reused).
    long long getCellsMade() const { return m_made; }
    // Checks what is in view and builds or hands back rows (each frame while a source is set).
    void updateVisibleCells();
    // Height of every row as a fraction of the table's height; 0 or less: each row's own.
    void setCellElementHeight(double fraction);
    double getCellElementHeight() const { return m_cellHeight; }
    // How far the rows are moved up from their start, in points (0 at the
    // start and after cleanTable).
    void setMovePositionY(double y);
    double getMovePositionY() const;
    // The scrolled inner element that holds the rows, or none (the rows are then
    // the table's own children). Switching it on moves the rows into it.
    XoUITableMoveElement* getMoveElement() const { return m_moveElement.get(); }
    void setMoveElementEnable(bool enabled);

private:
    XoUIElement* rowsParent();
    void layoutCells();
    void placeCell(XoUIElement& cell, double top, double height);
    // The source's row height as a fraction of the table's height, 0 before one is known.
    double sourceRowHeight() const;
    void dropSourceRows();
    std::string hookKey() const;
    std::shared_ptr<XoUITableMoveElement> m_moveElement;
    std::vector<XoUIElementPtr> m_cells;
    double m_cellHeight = 0;
    double m_moveY = 0;
    // With a source: the built rows by index, rows kept for reuse, the window built.
    CellMaker m_source;
    int m_sourceCount = 0;
    double m_sourceRowHeight = 0;
    std::map<int, XoUIElementPtr> m_built;
    std::vector<XoUIElementPtr> m_reuse;
    int m_first = 0, m_last = 0;  // rows [m_first, m_last) are built
    long long m_made = 0;
};
