#include "platform/ui/XoUITableContainer.h"

#include <algorithm>

#include "platform/ui/XoUITableMoveElement.h"

XoAttr XoUITableContainer::setAttribute(const std::string& key, const std::string& value) {
    if (key == "CellHeight") {
        auto n = XoUIAttributes::parseNumber(value);
        if (!n) return XoAttr::Bad;
        setCellElementHeight(*n);
        return XoAttr::Applied;
    }
    if (key == "MoveElement") {
        auto b = XoUIAttributes::parseBool(value);
        if (!b) return XoAttr::Bad;
        setMoveElementEnable(*b);
        return XoAttr::Applied;
    }
    return XoUIContainer::setAttribute(key, value);
}

void XoUITableContainer::setCellElement(const XoUIElementPtr& cell) {
    if (!cell) return;
    m_cells.push_back(cell);
    rowsParent()->addChild(cell);
    layoutCells();
}

void XoUITableContainer::cleanTable() {
    auto cells = std::move(m_cells);
    m_cells.clear();
    m_moveY = 0;
    if (m_moveElement) m_moveElement->placeAtRest();
    XoUIElement* parent = rowsParent();
    for (auto& c : cells)
        if (c->getParent() == parent) c->removeFromParentAndCleanup(true);
}

XoUIElement* XoUITableContainer::getCellElement(int index) const {
    if (index < 0 || index >= (int)m_cells.size()) return nullptr;
    return m_cells[index].get();
}

void XoUITableContainer::removeCellElement(int index) {
    if (index < 0 || index >= (int)m_cells.size()) return;
    XoUIElementPtr cell = m_cells[index];
    m_cells.erase(m_cells.begin() + index);
    if (cell->getParent() == rowsParent()) cell->removeFromParentAndCleanup(true);
    layoutCells();
}

void XoUITableContainer::setCellElementHeight(double fraction) {
    m_cellHeight = fraction > 0 ? fraction : 0;
    layoutCells();
}

void XoUITableContainer::setMovePositionY(double y) {
    m_moveY = y;
    if (m_moveElement) {
        const double height = getContentSize().height;
        m_moveElement->setRelativePosition(0.5, height > 0 ? y / height : 0);
    }
    layoutCells();
}

double XoUITableContainer::getMovePositionY() const {
    if (!m_moveElement) return m_moveY;
    // The inner element may have been moved by an action since.
    return m_moveElement->getRelativePosition().y * getContentSize().height;
}

void XoUITableContainer::setMoveElementEnable(bool enabled) {
    if (enabled == (m_moveElement != nullptr)) return;
    XoUIElement* from = rowsParent();
    std::shared_ptr<XoUITableMoveElement> inner;
    if (enabled) {
        inner = std::make_shared<XoUITableMoveElement>();
        addChild(inner);
    } else {
        inner = std::move(m_moveElement);
        m_moveElement.reset();
    }
    XoUIElement* to = enabled ? static_cast<XoUIElement*>(inner.get()) : this;
    for (auto& c : m_cells)
        if (c->getParent() == from) {
            c->removeFromParentAndCleanup(false);
            to->addChild(c);
        }
    if (enabled)
        m_moveElement = std::move(inner);
    else
        inner->removeFromParentAndCleanup(true);
    setMovePositionY(m_moveY);
}

XoUIElement* XoUITableContainer::rowsParent() {
    return m_moveElement ? static_cast<XoUIElement*>(m_moveElement.get()) : this;
}

void XoUITableContainer::layoutCells() {
    // Rows that left the table some other way are forgotten.
    XoUIElement* parent = rowsParent();
    std::erase_if(m_cells, [parent](const XoUIElementPtr& c) { return c->getParent() != parent; });
    // With an inner element the rows hang from its top and the inner element moves.
    const double height = getContentSize().height;
    double top = 1 + (!m_moveElement && height > 0 ? m_moveY / height : 0);
    for (auto& c : m_cells) {
        XoSize rel = c->getRelativeSize();
        double h = m_cellHeight > 0 ? m_cellHeight : rel.height;
        c->setRelativeSize(rel.width, h);
        c->setAnchorPoint(0.5, 1);
        c->setRelativePosition(0.5, top);
        top -= h;
    }
}
