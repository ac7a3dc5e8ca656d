#pragma once
// A strip of pages that slides sideways. The pages are the children of the
// container's one inner element (its first child, the strip): each page
// carries its index from 0 as its tag, is PageWidth of the container wide and
// stands side by side with the others in the order of the tags. The strip
// moves when it is dragged (a drag takes the touch from the pages, so a page
// is not pressed by it), when it is let go (it settles on the nearest page in
// 0.2 s) and when code scrolls it; whenever it comes to rest on a page the
// handler named by PageChangedFunctionName gets the container and the page's
// index.
#include <string>

#include "platform/ui/XoUIContainer.h"

class XoUIPageContainer : public XoUIContainer {
public:
    // Points a touch must move before it counts as a drag.
    static constexpr double kDragThreshold = 10;
    // Seconds the strip takes to settle when let go.
    static constexpr double kSettleSeconds = 0.2;

    XoUIPageContainer();
    const char* getTypeName() const override { return "XoUIPageContainer"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    std::vector<std::string> getHandlerNames() const override;

    // The strip (the first child), or none.
    XoUIElement* getInnerContainer() const;
    int getPageCount() const;
    // The page whose tag is that index, or none.
    XoUIElement* getPage(int index) const;
    // Removes the page with that tag; the pages after it close up.
    void removePage(int index);
    // Lays the pages out again (after the layout has been built or pages change).
    void layoutPages();

    // Puts the strip at once where that page is in the centre.
    void showPage(int index);
    // Slides the strip to that page in the given seconds, then reports it.
    void scrollToPage(int index, double seconds);
    // The page the strip last came to rest on.
    int getCurrentPage() const { return m_iCurrent; }
    // The strip's relative x that puts that page in the centre.
    double stripXForPage(int index) const;
    // The page nearest to the centre where the strip stands now.
    int nearestPage() const;

    double getPageWidth() const { return m_pageWidth; }
    // Whether a drag slides the strip (on at the start).
    void setEnableMoveHorizontal(bool enabled) { m_bMoveHorizontal = enabled; }
    bool isMoveHorizontalEnabled() const { return m_bMoveHorizontal; }

    void onTouchBegan(XoPoint world) override;
    bool onTouchMoved(XoPoint world) override;
    void onTouchEnded(XoPoint world) override;

private:
    void settled(int index);
    double m_pageWidth = 1;
    std::string m_sPageChanged;
    int m_iCurrent = 0;
    bool m_bTouching = false, m_bDragging = false, m_bMoveHorizontal = true;
    double m_touchStartX = 0, m_stripStartX = 0;
};
