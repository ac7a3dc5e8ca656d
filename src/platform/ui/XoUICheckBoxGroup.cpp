/*
 * Makes the check boxes among a container's children exclusive. No list or chosen index is stored:
 * boxes() gathers them from the children on each call, and the marks on the boxes themselves are
 * the state. Indices therefore shift when boxes are added, removed or reordered, and a box pointer
 * is turned into an index only at the moment it is used.
 */
#include "platform/ui/XoUICheckBoxGroup.h"

std::vector<XoUICheckBox*> XoUICheckBoxGroup::boxes() const {
    std::vector<XoUICheckBox*> out;
    // The remote's focus ring placed beside a box is a check box too, but none of the group's.
    for (const auto& c : m_children)
        if (auto* box = castTo<XoUICheckBox>(c.get()); box && box->getDrawHint() != XoDrawHint::FocusRing)
            out.push_back(box);
    return out;
}

void XoUICheckBoxGroup::setCheckIndex(int index) {
    auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i) all[i]->setCheckIndex((int)i == index ? 1 : 0);
}

int XoUICheckBoxGroup::getCheckIndex() const {
    auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->isChecked()) return (int)i;
    return -1;
}

void XoUICheckBoxGroup::setCheckBox(const std::shared_ptr<XoUICheckBox>& box) {
    if (!box) return;
    // Cleared before joining, so a box that arrives checked can't become a second choice.
    box->setCheckIndex(0);
    addChild(box, box->getZOrder());
}

void XoUICheckBoxGroup::cleanCheckBox() {
    // boxes() returns its own vector, so removing children does not disturb this loop.
    for (XoUICheckBox* box : boxes()) removeChild(box);
}

int XoUICheckBoxGroup::getCheckBoxCount() const { return (int)boxes().size(); }

XoUICheckBox* XoUICheckBoxGroup::getCheckBox(int index) const {
    auto all = boxes();
    return index >= 0 && index < (int)all.size() ? all[(size_t)index] : nullptr;
}

int XoUICheckBoxGroup::indexOf(const XoUICheckBox* box) const {
    auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == box) return (int)i;
    return -1;
}

void XoUICheckBoxGroup::select(XoUICheckBox* box) {
    int i = indexOf(box);
    // A box from elsewhere gives -1, which setCheckIndex would take as uncheck all; the test keeps
    // the current choice.
    if (i >= 0) setCheckIndex(i);
}
