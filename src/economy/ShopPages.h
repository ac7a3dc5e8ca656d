#pragma once
// The paged strips of the shop screens: pages named prefix + index (tagged
// with it) on a page container's strip, built only while they are near the
// view (the container's page source: the page in view and one on each side),
// and a row of page dots in their own container ("ui/common/ico_page.png",
// the page shown "ui/common/ico_page_sel.png"), each 0.05 by 1 of it,
// centred on 0.5 with centres 0.04 apart; a strip of more than kMaxDots pages
// has no dots (it turns by drags and arrows).
#include <functional>
#include <string>

class XoUIElement;
class XoUIPageContainer;

namespace ShopPages {
constexpr int kMaxDots = 20;
// Fills the empty page of that index as it is built.
using PageFiller = std::function<void(XoUIElement* page, int index)>;
// Removes every page and every dot, then gives the strip `pages` pages made
// by `fill` as they come near the view, and their dots.
void build(XoUIPageContainer* pager, const std::string& pagePrefix, XoUIElement* dots, const std::string& dotPrefix,
           int pages, PageFiller fill);
// Marks the dot of that page.
void markDot(XoUIElement* dots, const std::string& dotPrefix, int page);
}  // namespace ShopPages
