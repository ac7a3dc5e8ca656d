/*
 * Shows one child at a time by its index, with -1 standing for no page, and hands out pages by
 * that index.
 */
#include "platform/ui/XoUIFrameElement.h"

void XoUIFrameElement::showFrame(int index) {
    m_iCurrent = index >= 0 && index < getFrameCount() ? index : -1;
    for (int i = 0; i < getFrameCount(); ++i) m_children[(size_t)i]->setVisible(i == m_iCurrent);
}

XoUIElement* XoUIFrameElement::getFrame(int index) const {
    return index >= 0 && index < getFrameCount() ? m_children[(size_t)index].get() : nullptr;
}
