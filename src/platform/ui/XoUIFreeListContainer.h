#pragma once
#include <vector>

#include "platform/ui/XoUIContainer.h"

// A list of rows of any height, appended at the bottom and drawn inside the
// list's area. Each row keeps its own relative width and height (fractions of
// the list); update() lays the rows out from the top edge downwards, and when
// they are taller than the list it moves them up so that the newest row ends
// at the bottom edge. Rows are counted from 0, oldest first.
class XoUIFreeListContainer : public XoUIContainer {
public:
    XoUIFreeListContainer() { m_bClip = true; }
    const char* getTypeName() const override { return "XoUIFreeListContainer"; }

    // Appends a row under the last one (laid out at the next update()).
    void pushBackElement(const XoUIElementPtr& row);
    // Removes the row at that position; nothing for a position outside the rows.
    void removeElementAtIndex(int index);
    void removeAllElements();
    int getElementCount() const { return (int)m_rows.size(); }
    XoUIElement* getElement(int index) const;
    // Lays the rows out again.
    void update();
    // Lays the rows out from the top edge downwards, so the first row shows
    // at the top however tall they are together.
    void scrollToTop();
    // The rows' total height as a fraction of the list's height.
    double getTotalHeight() const;

private:
    void forgetDeparted();
    // Rows one under the other, the first with its top edge at that height.
    void layFrom(double top);
    std::vector<XoUIElementPtr> m_rows;
};
