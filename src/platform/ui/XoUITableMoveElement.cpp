/*
 * Starts as a table-sized element at rest and sums its children's heights anew on each
 * getRowsHeight call.
 */
#include "platform/ui/XoUITableMoveElement.h"

XoUITableMoveElement::XoUITableMoveElement() {
    setRelativeSize(1, 1);
    setAnchorPoint(0.5, 0);
    placeAtRest();
}

double XoUITableMoveElement::getRowsHeight() const {
    double height = 0;
    for (const auto& row : m_children) height += row->getContentSize().height;
    return height;
}
