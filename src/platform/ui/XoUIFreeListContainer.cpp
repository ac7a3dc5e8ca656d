/*
 * Keeps its own ordered list of rows beside the children it inherits, so row indices don't depend
 * on other children. A row may be taken off its parent from elsewhere; forgetDeparted() drops such
 * rows before positions are counted or laid out.
 */
#include "platform/ui/XoUIFreeListContainer.h"

#include <algorithm>

void XoUIFreeListContainer::pushBackElement(const XoUIElementPtr& row) {
    if (!row) return;
    m_rows.push_back(row);
    addChild(row, row->getZOrder());
}

void XoUIFreeListContainer::removeElementAtIndex(int index) {
    forgetDeparted();
    if (index < 0 || index >= (int)m_rows.size()) return;
    // This copy keeps the row alive after the erase, for the parent check and the removal.
    XoUIElementPtr row = m_rows[(size_t)index];
    m_rows.erase(m_rows.begin() + index);
    if (row->getParent() == this) row->removeFromParentAndCleanup(true);
}

void XoUIFreeListContainer::removeAllElements() {
    auto rows = std::move(m_rows);
    m_rows.clear();
    for (auto& r : rows)
        if (r->getParent() == this) r->removeFromParentAndCleanup(true);
}

XoUIElement* XoUIFreeListContainer::getElement(int index) const {
    return index >= 0 && index < (int)m_rows.size() ? m_rows[(size_t)index].get() : nullptr;
}

void XoUIFreeListContainer::forgetDeparted() {
    std::erase_if(m_rows, [this](const XoUIElementPtr& r) { return r->getParent() != this; });
}

double XoUIFreeListContainer::getTotalHeight() const {
    double total = 0;
    for (auto& r : m_rows)
        if (r->getParent() == this) total += r->getRelativeSize().height;
    return total;
}

void XoUIFreeListContainer::update() {
    forgetDeparted();
    const double total = getTotalHeight();
    // Heights 0.7 and 0.8 total 1.5, so the first top is 1.5, the second 0.8, and the last row
    // ends at 0, the bottom edge.
    layFrom(total > 1 ? total : 1);
}

void XoUIFreeListContainer::scrollToTop() {
    forgetDeparted();
    layFrom(1);
}

void XoUIFreeListContainer::layFrom(double top) {
    for (auto& r : m_rows) {
        r->setAnchorPoint(0, 1);
        r->setRelativePosition(0, top);
        top -= r->getRelativeSize().height;
    }
}
