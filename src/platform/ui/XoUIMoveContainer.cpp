/*
 * Scrolls the first child by setting its relative position, which is the only record of the
 * offset. A touch stores its start height and offset, and each move computes the new place from
 * those, so small steps don't add up errors.
 */
#include "platform/ui/XoUIMoveContainer.h"

#include <algorithm>
#include <cmath>

XoUIMoveContainer::XoUIMoveContainer() {
    m_bTouchContainer = true;
    m_bClip = true;
}

XoUIElement* XoUIMoveContainer::getInnerContainer() const {
    return m_children.empty() ? nullptr : m_children.front().get();
}

double XoUIMoveContainer::getScrollOffset() const {
    XoUIElement* inner = getInnerContainer();
    // The content hangs by its top edge and the area's top is at 1, so y = 1.4 is an offset of
    // 0.4.
    return inner ? inner->getRelativePosition().y - 1 : 0;
}

void XoUIMoveContainer::placeInner(double offset) {
    XoUIElement* inner = getInnerContainer();
    if (!inner) return;
    // The content's top edge moves from the area's top (0) up to where its bottom edge shows.
    const double most = std::max(0.0, inner->getRelativeSize().height - 1);
    inner->setAnchorPoint(inner->getAnchorPoint().x, 1);
    inner->setRelativePosition(inner->getRelativePosition().x, 1 + std::clamp(offset, 0.0, most));
}

void XoUIMoveContainer::scrollToTop() { placeInner(0); }

void XoUIMoveContainer::onTouchBegan(XoPoint world) {
    XoUIContainer::onTouchBegan(world);
    m_bTouching = getInnerContainer() != nullptr;
    m_bDragging = false;
    m_touchStartY = world.y;
    m_startOffset = getScrollOffset();
}

bool XoUIMoveContainer::onTouchMoved(XoPoint world) {
    if (!m_bTouching || !m_bVerticalMove) return false;
    if (!m_bDragging && std::fabs(world.y - m_touchStartY) < kDragThreshold) return false;
    m_bDragging = true;
    // The touch's movement in this container's space.
    const XoPoint a = convertToNodeSpace({world.x, m_touchStartY}), b = convertToNodeSpace(world);
    const double height = getContentSize().height;
    if (height > 0) placeInner(m_startOffset + (b.y - a.y) / height);
    return true;
}

void XoUIMoveContainer::onTouchEnded(XoPoint world) {
    const bool dragged = m_bDragging;
    m_bTouching = m_bDragging = false;
    // The base class gets the end of a touch only if it never became a drag.
    if (!dragged) XoUIContainer::onTouchEnded(world);
}
