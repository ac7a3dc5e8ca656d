#include "platform/ui/XoUITableContainer.h"

#include <algorithm>

XoAttr XoUITableContainer::setAttribute(const std::string& key, const std::string& value) {
    if (key == "CellHeight") {
        auto n = XoUIAttributes::parseNumber(value);
        if (!n) return XoAttr::Bad;
        setCellElementHeight(*n);
        return XoAttr::Applied;
    }
    return XoUIContainer::setAttribute(key, value);
}

void XoUITableContainer::setCellElement(const XoUIElementPtr& cell) {
    if (!cell) return;
    m_cells.push_back(cell);
    addChild(cell);
    layoutCells();
}

void XoUITableContainer::cleanTable() {
    auto cells = std::move(m_cells);
    m_cells.clear();
    m_moveY = 0;
    for (auto& c : cells)
        if (c->getParent() == this) c->removeFromParentAndCleanup(true);
}

XoUIElement* XoUITableContainer::getCellElement(int index) const {
    if (index < 0 || index >= (int)m_cells.size()) return nullptr;
    return m_cells[index].get();
}

void XoUITableContainer::removeCellElement(int index) {
    if (index < 0 || index >= (int)m_cells.size()) return;
    XoUIElementPtr cell = m_cells[index];
    m_cells.erase(m_cells.begin() + index);
    if (cell->getParent() == this) cell->removeFromParentAndCleanup(true);
    layoutCells();
}

void XoUITableContainer::setCellElementHeight(double fraction) {
    m_cellHeight = fraction > 0 ? fraction : 0;
    layoutCells();
}

void XoUITableContainer::setMovePositionY(double y) {
    m_moveY = y;
    layoutCells();
}

void XoUITableContainer::layoutCells() {
    // Rows that left the table some other way are forgotten.
    std::erase_if(m_cells, [this](const XoUIElementPtr& c) { return c->getParent() != this; });
    const double height = getContentSize().height;
    double top = 1 + (height > 0 ? m_moveY / height : 0);
    for (auto& c : m_cells) {
        XoSize rel = c->getRelativeSize();
        double h = m_cellHeight > 0 ? m_cellHeight : rel.height;
        c->setRelativeSize(rel.width, h);
        c->setAnchorPoint(0.5, 1);
        c->setRelativePosition(0.5, top);
        top -= h;
    }
}
