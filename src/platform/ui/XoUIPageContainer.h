#pragma once
// A strip of pages that slides sideways. The pages are the children of the
// container's one inner element (its first child, the strip): each page
// carries its index from 0 as its tag, is PageWidth of the container wide and
// stands side by side with the others in the order of the tags. The strip
// moves when it is dragged (a drag takes the touch from the pages, so a page
// is not pressed by it), when it is let go (it settles on the nearest page in
// 0.2 s) and when code scrolls it; whenever it comes to rest on a page the
// handler named by PageChangedFunctionName gets the container and the page's
// index. Only what lies inside the container's box is drawn.
//
// A long strip is given as a source instead (setPageSource): a count and a
// maker of one page. The container then builds only the page in view and one
// on each side (and those around a page it slides to), as the strip moves; a
// page out of reach is dropped, so a strip of any length costs what three
// pages cost.
#include <functional>
#include <map>
#include <string>

#include "platform/ui/XoUIContainer.h"

class XoUIPageContainer : public XoUIContainer {
public:
    // Points a touch must move before it counts as a drag.
    static constexpr double kDragThreshold = 10;
    // Seconds the strip takes to settle when let go.
    static constexpr double kSettleSeconds = 0.2;

    XoUIPageContainer();
    ~XoUIPageContainer() override;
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

    // Builds page `index` (from 0), or none for no page there.
    using PageMaker = std::function<XoUIElementPtr(int index)>;
    // Replaces the pages with `count` pages made by `make` as they come near the view.
    void setPageSource(int count, PageMaker make);
    bool hasPageSource() const { return (bool)m_source; }
    // Pages built on each side of the one in view.
    static constexpr int kSparePages = 1;
    // Pages the maker has been asked for since the source was set.
    long long getPagesMade() const { return m_made; }
    // Builds the pages near the view and drops the others (each frame while a source is set).
    void updateVisiblePages();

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
    void placePage(XoUIElement& page, int n) const;
    void dropSource();
    std::string hookKey() const;
    PageMaker m_source;
    int m_sourceCount = 0;
    int m_target = 0;  // the page the strip slides to
    long long m_made = 0;
    double m_pageWidth = 1;
    std::string m_sPageChanged;
    int m_iCurrent = 0;
    bool m_bTouching = false, m_bDragging = false, m_bMoveHorizontal = true;
    double m_touchStartX = 0, m_stripStartX = 0;
};
