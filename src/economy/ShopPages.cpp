/*
 * Fills a shop screen's pager with pages built on demand and lays out the matching row of dots.
 * build leaves each dot plain, so a caller uses markDot afterwards to show the current one. The
 * two agree through names alone: both must get the same dotPrefix.
 */
#include "economy/ShopPages.h"

#include "core/SceneFunctions.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUIPageContainer.h"

namespace ShopPages {
namespace {
constexpr const char* kDot = "ui/common/ico_page.png";
constexpr const char* kDotShown = "ui/common/ico_page_sel.png";
}  // namespace

void build(XoUIPageContainer* pager, const std::string& pagePrefix, XoUIElement* dots, const std::string& dotPrefix,
           int pages, PageFiller fill) {
    if (dots) dots->removeAllChildren();
    // Above kMaxDots the count falls to 0: 20 pages give 20 dots, 21 give none. The old dots are
    // gone by then either way.
    const int dotCount = pages <= kMaxDots ? pages : 0;
    for (int p = 0; dots && p < dotCount; ++p) {
        auto dot = std::make_shared<XoUIImage>();
        dot->setName(dotPrefix + std::to_string(p));
        dot->setFile(kDot);
        dot->setAnchorPoint(0.5, 0.5);
        dot->setRelativeSize(0.05, 1);
        // With 5 dots the centres run from 0.5 - 0.08 = 0.42 to 0.5 + 0.16 - 0.08 = 0.58.
        dot->setRelativePosition(0.5 + 0.04 * p - 0.02 * (dotCount - 1), 0.5);
        dots->addChild(dot);
    }
    if (!pager) return;
    if (XoUIElement* strip = pager->getInnerContainer()) strip->stopAllActions();
    // The prefix and filler are held by value because pages are made after build has returned.
    pager->setPageSource(pages, [pagePrefix, fill = std::move(fill)](int p) -> XoUIElementPtr {
        auto page = std::make_shared<XoUIContainer>();
        page->setName(pagePrefix + std::to_string(p));
        page->setTag(p);
        page->setRelativeSize(1, 1);
        page->setAnchorPoint(0.5, 0.5);
        page->setRelativePosition(0.5, 0.5);
        if (fill) fill(page.get(), p);
        return page;
    });
}

void markDot(XoUIElement* dots, const std::string& dotPrefix, int page) {
    if (!dots) return;
    const std::string shown = dotPrefix + std::to_string(page);
    // Repaints the whole row, so the previous mark needs no tracking; a page without a dot leaves
    // all plain.
    for (const auto& dot : dots->getChildren()) dot->setFile(dot->getName() == shown ? kDotShown : kDot);
}
}  // namespace ShopPages
