#pragma once
// An area whose content moves up and down when it is dragged. The content is
// the container's first child (the inner element), anchored at its top edge
// and as tall as it likes (relative height above 1 is taller than the area);
// a drag moves it between showing its top and showing its bottom, and code
// can put it back at its top. Children are drawn only inside the area.
#include "platform/ui/XoUIContainer.h"

class XoUIMoveContainer : public XoUIContainer {
public:
    // Points a touch must move before it counts as a drag.
    static constexpr double kDragThreshold = 10;

    XoUIMoveContainer();
    const char* getTypeName() const override { return "XoUIMoveContainer"; }

    // The content (the first child), or none.
    XoUIElement* getInnerContainer() const;
    // Whether dragging moves the content up and down (on at the start).
    void setVerticalMoveEnable(bool enabled) { m_bVerticalMove = enabled; }
    bool isVerticalMoveEnabled() const { return m_bVerticalMove; }
    // Puts the content at once with its top edge at the area's top.
    void scrollToTop();
    // Moves the content at once so that it is moved up by that fraction of the
    // area's height from its top (kept between showing its top and its bottom).
    void scrollTo(double offset) { placeInner(offset); }
    // How far the content is moved up from its top, as a fraction of the area's height.
    double getScrollOffset() const;

    void onTouchBegan(XoPoint world) override;
    bool onTouchMoved(XoPoint world) override;
    void onTouchEnded(XoPoint world) override;

private:
    void placeInner(double offset);
    bool m_bVerticalMove = true, m_bTouching = false, m_bDragging = false;
    double m_touchStartY = 0, m_startOffset = 0;
};
