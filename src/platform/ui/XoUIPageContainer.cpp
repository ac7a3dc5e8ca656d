/*
 * Shows pages side by side on a strip, the first child, and moves the strip so that one page is in
 * view. Pages are either the strip's own children or, with a page source, built near the view and
 * removed when far from it. A page's tag is its index in both modes. Drags move the strip
 * directly; on release scrollToPage() slides to the nearest page and settled() records it and
 * calls the page-changed handler. m_iCurrent is where the strip last rested and m_target where it
 * is heading.
 */
#include "platform/ui/XoUIPageContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIActions.h"

using namespace XoUIAttributes;

namespace {
constexpr int kSlideTag = 0x5a6e;
}

XoUIPageContainer::XoUIPageContainer() {
    m_bTouchContainer = true;
    // The pages on each side of the one in view stand beside it on the strip: only the container's box shows.
    m_bClip = true;
}

XoUIPageContainer::~XoUIPageContainer() {
    // The frame hook captures this, so it has to be gone before the object is. It is installed
    // only along with a source.
    if (m_source && XoDirector::exists()) XoDirector::getInstance().removeFrameHook(hookKey());
}

std::string XoUIPageContainer::hookKey() const {
    char key[64];
    // The address tells live containers apart, and adding and removing the hook both build the
    // same string from it.
    std::snprintf(key, sizeof key, "XoUIPageContainer@%p", static_cast<const void*>(this));
    return key;
}

XoAttr XoUIPageContainer::setAttribute(const std::string& key, const std::string& v) {
    if (key == "PageWidth") {
        auto d = parseNumber(v);
        if (!d || *d <= 0) return XoAttr::Bad;
        m_pageWidth = *d;
        return XoAttr::Applied;
    }
    if (key == "PageChangedFunctionName") return m_sPageChanged = v, XoAttr::Applied;
    return XoUIContainer::setAttribute(key, v);
}

std::vector<std::string> XoUIPageContainer::getHandlerNames() const {
    auto v = XoUIContainer::getHandlerNames();
    if (!m_sPageChanged.empty()) v.push_back(m_sPageChanged);
    return v;
}

XoUIElement* XoUIPageContainer::getInnerContainer() const {
    return m_children.empty() ? nullptr : m_children.front().get();
}

int XoUIPageContainer::getPageCount() const {
    if (m_source) return m_sourceCount;
    XoUIElement* inner = getInnerContainer();
    return inner ? (int)inner->getChildrenCount() : 0;
}

XoUIElement* XoUIPageContainer::getPage(int index) const {
    XoUIElement* inner = getInnerContainer();
    // Looked up by tag, not by child position, because source pages are added in whatever order
    // they come into view. A source page that isn't built at the moment has no child to find.
    return inner && index >= 0 ? inner->getChildByTag(index) : nullptr;
}

void XoUIPageContainer::removePage(int index) {
    if (m_source) {
        if (index < 0 || index >= m_sourceCount) return;
        --m_sourceCount;
        // The pages from there on show other entries now: the pages near the view are built again.
        if (XoUIElement* inner = getInnerContainer()) inner->removeAllChildren();
        layoutPages();
        // Keeps the view on an existing page: on page 2 of 3, a removal leaves 2 pages and min(2,
        // 1) shows page 1. With no pages left the index is 0.
        showPage(std::min(m_iCurrent, std::max(0, getPageCount() - 1)));
        return;
    }
    XoUIElement* page = getPage(index);
    if (!page) return;
    page->removeFromParentAndCleanup(true);
    if (XoUIElement* inner = getInnerContainer()) {
        // The pages after it take the indices down by one.
        for (const auto& p : inner->getChildren())
            if (p->getTag() > index) p->setTag(p->getTag() - 1);
    }
    layoutPages();
    showPage(std::min(m_iCurrent, std::max(0, getPageCount() - 1)));
}

void XoUIPageContainer::layoutPages() {
    XoUIElement* inner = getInnerContainer();
    if (!inner) return;
    const int n = getPageCount();
    inner->setAnchorPoint(0.5, 0.5);
    // Three pages of width 0.8 make a strip 2.4 containers wide. An empty strip keeps the width of
    // one page.
    inner->setRelativeSize(std::max(1, n) * m_pageWidth, 1);
    for (const auto& p : inner->getChildren()) placePage(*p, n);
    updateVisiblePages();
}

void XoUIPageContainer::placePage(XoUIElement& p, int n) const {
    const int i = p.getTag();
    p.setAnchorPoint(0.5, 0.5);
    p.setRelativeSize(n > 0 ? 1.0 / n : 1, 1);
    // Sizes and positions are fractions of the strip: with 4 pages, page 1 is 0.25 wide and
    // centred at 0.375. They depend on n, so a changed page count means placing the pages again.
    p.setRelativePosition(n > 0 ? (i + 0.5) / n : 0.5, 0.5);
}

// ---- pages made as they come near the view ----

void XoUIPageContainer::setPageSource(int count, PageMaker make) {
    // The old source goes first, along with its hook and count. An empty make then leaves the
    // container without a source, and its pages are again whatever children the strip is given.
    dropSource();
    if (XoUIElement* inner = getInnerContainer()) inner->removeAllChildren();
    m_made = 0;
    m_iCurrent = m_target = 0;
    if (make) {
        m_source = std::move(make);
        m_sourceCount = std::max(0, count);
        // The strip moves by actions and drags: what is near the view is checked every frame.
        if (XoDirector::exists())
            XoDirector::getInstance().addFrameHook(hookKey(), [this](double) { updateVisiblePages(); });
    }
    // The strip starts on the first page, so that only the pages there are built.
    if (XoUIElement* inner = getInnerContainer()) {
        inner->stopActionByTag(kSlideTag);
        inner->setRelativePosition(stripXForPage(0), 0.5);
    }
    layoutPages();
}

void XoUIPageContainer::dropSource() {
    if (!m_source) return;
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(hookKey());
    m_source = nullptr;
    m_sourceCount = 0;
}

void XoUIPageContainer::updateVisiblePages() {
    XoUIElement* inner = getInnerContainer();
    if (!m_source || !inner) return;
    const int n = m_sourceCount;
    // The pages near where the strip stands, where it last rested and where it slides to.
    std::set<int> wanted;
    // If kSparePages were 1, a strip resting on 2 and sliding to 7 would want pages 1 to 3 and 6
    // to 8; those between join as nearestPage() passes them. The set merges overlaps, so no page
    // is asked for twice in one pass.
    for (int c : {nearestPage(), m_iCurrent, m_target})
        for (int i = c - kSparePages; i <= c + kSparePages; ++i)
            if (i >= 0 && i < n) wanted.insert(i);
    // Pages to drop are collected first, since removing one inside the loop would change the list
    // being walked. A second child with the same tag is dropped as well.
    std::vector<XoUIElementPtr> out;
    std::set<int> built;
    for (const auto& p : inner->getChildren()) {
        if (wanted.count(p->getTag()) && !built.count(p->getTag()))
            built.insert(p->getTag());
        else
            out.push_back(p);
    }
    for (auto& p : out) p->removeFromParentAndCleanup(true);
    for (int i : wanted) {
        if (built.count(i)) continue;
        ++m_made;
        XoUIElementPtr page = m_source(i);
        // An empty result leaves a gap at that index, and the page is asked for again at the next
        // check; m_made counts such calls too.
        if (!page) continue;
        if (page->getParent()) page->removeFromParentAndCleanup(false);
        inner->addChild(page, 0, i);
        page->setTag(i);
        placePage(*page, n);
    }
}

double XoUIPageContainer::stripXForPage(int index) const {
    const int n = std::max(1, getPageCount());
    // The strip is placed by its centre. With 3 pages of width 1, pages 0, 1 and 2 need x = 1.5,
    // 0.5 and -0.5, so a higher index moves the strip left.
    return 0.5 + n * m_pageWidth / 2 - (index + 0.5) * m_pageWidth;
}

int XoUIPageContainer::nearestPage() const {
    XoUIElement* inner = getInnerContainer();
    const int n = getPageCount();
    if (!inner || n == 0) return 0;
    const double x = inner->getRelativePosition().x;
    // Solves stripXForPage() for the index and rounds: with 3 pages of width 1, x = 0.9 gives 0.6,
    // so page 1. The clamp covers a strip dragged past either end.
    const int k = (int)std::lround((0.5 + n * m_pageWidth / 2 - x) / m_pageWidth - 0.5);
    return std::clamp(k, 0, n - 1);
}

// Jumps without a slide and without calling the page-changed handler. The index is not checked
// here; removePage() limits it before the call.
void XoUIPageContainer::showPage(int index) {
    XoUIElement* inner = getInnerContainer();
    if (!inner) return;
    inner->stopActionByTag(kSlideTag);
    inner->setRelativePosition(stripXForPage(index), 0.5);
    m_iCurrent = m_target = index;
    updateVisiblePages();
}

void XoUIPageContainer::scrollToPage(int index, double seconds) {
    XoUIElement* inner = getInnerContainer();
    if (!inner || index < 0 || index >= getPageCount()) return;
    inner->stopActionByTag(kSlideTag);
    // Set before the update so that the pages around the target exist when the slide starts.
    // m_iCurrent stays until settled(), which keeps the pages being left in place during the
    // slide.
    m_target = index;
    updateVisiblePages();
    auto move = XoUIActionMoveTo::create(std::max(0.0, seconds), {stripXForPage(index), 0.5});
    move->setTag(kSlideTag);
    // The action runs on the strip and may finish after the container is gone; the weak pointer
    // then yields nothing and the call is skipped.
    std::weak_ptr<XoUIElement> self = weak_from_this();
    move->setFinishCall([self, index](const XoCall&) {
        if (auto e = self.lock()) static_cast<XoUIPageContainer*>(e.get())->settled(index);
    });
    inner->runUIAction(move);
}

void XoUIPageContainer::settled(int index) {
    // The state is updated before the handler runs, so a handler that asks for the current page
    // gets the new one. It also runs when a drag falls back to the page it started from.
    m_iCurrent = m_target = index;
    updateVisiblePages();
    if (m_sPageChanged.empty()) return;
    XoCall c;
    c.element = this;
    c.key = index;
    callHandler(m_sPageChanged, c);
}

void XoUIPageContainer::onTouchBegan(XoPoint world) {
    XoUIContainer::onTouchBegan(world);
    XoUIElement* inner = getInnerContainer();
    if (!inner) return;
    m_bTouching = true;
    m_bDragging = false;
    m_touchStartX = world.x;
    m_stripStartX = inner->getRelativePosition().x;
}

bool XoUIPageContainer::onTouchMoved(XoPoint world) {
    XoUIElement* inner = getInnerContainer();
    if (!m_bTouching || !inner || !m_bMoveHorizontal) return false;
    const double dx = world.x - m_touchStartX;
    if (!m_bDragging && std::fabs(dx) < kDragThreshold) return false;
    // A running slide is stopped once, when the touch becomes a drag; otherwise both would set the
    // strip's position. A touch below the threshold leaves the slide running.
    if (!m_bDragging) inner->stopActionByTag(kSlideTag);
    m_bDragging = true;
    // The touch's movement in this container's space.
    const XoPoint a = convertToNodeSpace({m_touchStartX, world.y}), b = convertToNodeSpace(world);
    const double width = getContentSize().width;
    // Relative to the start of the touch: 50 points in a container 200 wide moves the strip by
    // 0.25.
    if (width > 0) inner->setRelativePosition(m_stripStartX + (b.x - a.x) / width, inner->getRelativePosition().y);
    return true;
}

void XoUIPageContainer::onTouchEnded(XoPoint world) {
    XoUIContainer::onTouchEnded(world);
    // Copied before the flags are cleared, because it decides whether the strip has to settle on a
    // page.
    const bool dragged = m_bDragging;
    m_bTouching = m_bDragging = false;
    if (dragged) scrollToPage(nearestPage(), kSettleSeconds);
}
