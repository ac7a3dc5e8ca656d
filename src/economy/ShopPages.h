#pragma once
// The paged strips of the shop screens: empty pages named prefix + index
// (tagged with it) on a page container's strip, and a row of page dots in
// their own container ("ui/common/ico_page.png", the page shown
// "ui/common/ico_page_sel.png"), each 0.05 by 1 of it, centred on 0.5 with
// centres 0.04 apart.
#include <string>

class XoUIElement;
class XoUIPageContainer;

namespace ShopPages {
// Removes every page and every dot, then adds `pages` of each.
void build(XoUIPageContainer* pager, const std::string& pagePrefix, XoUIElement* dots, const std::string& dotPrefix,
           int pages);
// The page of that index, or none.
XoUIElement* page(const XoUIPageContainer* pager, const std::string& pagePrefix, int index);
// Marks the dot of that page.
void markDot(XoUIElement* dots, const std::string& dotPrefix, int page);
}  // namespace ShopPages
