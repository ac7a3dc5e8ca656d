#pragma once
#include <memory>
#include <vector>

#include "platform/ui/XoUIContainer.h"

class XoUITableMoveElement;

// A list of rows (cells) laid out from the top edge downwards, one row under
// the other. Each row keeps its own relative width; its height is the table's
// cell height (CellHeight, a fraction of the table's height) when one is set,
// else the row's own relative height. Rows are counted from 0. A table built
// with a scrolled inner element (MoveElement="true") keeps its rows in it, so
// that moving the inner element moves every row.
class XoUITableContainer : public XoUIContainer {
public:
    const char* getTypeName() const override { return "XoUITableContainer"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    // Appends a row under the last one.
    void setCellElement(const XoUIElementPtr& cell);
    // Removes every row.
    void cleanTable();
    // The row at that position, or none.
    XoUIElement* getCellElement(int index) const;
    // Removes the row at that position; the rows below move up.
    void removeCellElement(int index);
    int getCellCount() const { return (int)m_cells.size(); }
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
    std::shared_ptr<XoUITableMoveElement> m_moveElement;
    std::vector<XoUIElementPtr> m_cells;
    double m_cellHeight = 0;
    double m_moveY = 0;
};
