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
           int pages) {
    XoUIElement* strip = pager ? pager->getInnerContainer() : nullptr;
    if (strip) {
        strip->stopAllActions();
        strip->removeAllChildren();
    }
    if (dots) dots->removeAllChildren();
    for (int p = 0; p < pages; ++p) {
        if (strip) {
            auto page = std::make_shared<XoUIContainer>();
            page->setName(pagePrefix + std::to_string(p));
            page->setTag(p);
            page->setRelativeSize(1, 1);
            page->setAnchorPoint(0.5, 0.5);
            page->setRelativePosition(0.5, 0.5);
            strip->addChild(page);
        }
        if (dots) {
            auto dot = std::make_shared<XoUIImage>();
            dot->setName(dotPrefix + std::to_string(p));
            dot->setFile(kDot);
            dot->setAnchorPoint(0.5, 0.5);
            dot->setRelativeSize(0.05, 1);
            dot->setRelativePosition(0.5 + 0.04 * p - 0.02 * (pages - 1), 0.5);
            dots->addChild(dot);
        }
    }
    if (pager) pager->layoutPages();
}

XoUIElement* page(const XoUIPageContainer* pager, const std::string& pagePrefix, int index) {
    XoUIElement* strip = pager ? pager->getInnerContainer() : nullptr;
    return strip ? findChildElement(strip, pagePrefix + std::to_string(index)) : nullptr;
}

void markDot(XoUIElement* dots, const std::string& dotPrefix, int page) {
    if (!dots) return;
    const std::string shown = dotPrefix + std::to_string(page);
    for (const auto& dot : dots->getChildren()) dot->setFile(dot->getName() == shown ? kDotShown : kDot);
}
}  // namespace ShopPages
