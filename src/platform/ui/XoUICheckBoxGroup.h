#pragma once
// A group of check boxes of which at most one is checked. Its boxes are the
// check boxes among its own children (a focus ring placed among them is not
// one), numbered from 0 in child order; a touch
// on one of them checks it and unchecks the others (a checked box stays checked).
// Element XML: the boxes' own CheckIndex gives the choice when built.
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"

class XoUICheckBoxGroup : public XoUIContainer {
public:
    const char* getTypeName() const override { return "XoUICheckBoxGroup"; }

    // Checks box `index` and unchecks the others; an index outside the boxes unchecks all.
    void setCheckIndex(int index);
    // The first checked box, or -1 when none is.
    int getCheckIndex() const;
    // Adds a box built in code as the last one.
    void setCheckBox(const std::shared_ptr<XoUICheckBox>& box);
    // Removes every box.
    void cleanCheckBox();
    int getCheckBoxCount() const;
    XoUICheckBox* getCheckBox(int index) const;
    // Position of a box of this group, or -1.
    int indexOf(const XoUICheckBox* box) const;
    // A box of the group was touched: it becomes the checked one.
    void select(XoUICheckBox* box);

private:
    std::vector<XoUICheckBox*> boxes() const;
};
