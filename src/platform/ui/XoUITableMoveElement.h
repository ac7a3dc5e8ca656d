#pragma once
// The scrolled inner element of a table: it holds the table's rows and moves
// them together. It is as big as the table and stands on its bottom edge
// (anchor (0.5, 0)), so its relative position (0.5, 0) is its rest, where its
// top edge meets the table's top and the first rows show; a relative y raises
// (above 0) or lowers (below 0) every row by that many table heights. The rows
// hang from its top edge, one under the other, and may reach below it.
#include "platform/ui/XoUIContainer.h"

class XoUITableMoveElement : public XoUIContainer {
public:
    XoUITableMoveElement();
    const char* getTypeName() const override { return "XoUITableMoveElement"; }

    // The height of its rows together, in points.
    double getRowsHeight() const;
    // Back at rest, the first rows showing.
    void placeAtRest() { setRelativePosition(0.5, 0); }
};
