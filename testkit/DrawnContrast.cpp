/*
 * Measures contrast from drawn pixels: boxOf() finds where an element lies on the screen, and in()
 * compares light and dark pixels inside that box. The picture must have one pixel per screen
 * point.
 */
#include "testkit/DrawnContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/XoUILabelTTF.h"

namespace DrawnContrast {
XoRect boxOf(const XoUIElement* e) {
    const XoSize s = e->getContentSize();
    XoRect local{0, 0, s.width, s.height};
    if (auto* l = dynamic_cast<const XoUILabelTTF*>(e)) {
        // Only where the text is drawn: its lines, placed by the alignment.
        const XoSize t = l->getLabelContentSize();
        const double w = std::min(t.width, l->getWrapWidth() > 0 ? l->getWrapWidth() : t.width);
        const int align = l->getAlignment();
        // Alignment 0 is left, 2 is right and the rest centre: an 80-wide text in a 200-wide
        // element starts at 0, 120 or 60.
        local = {align == 0 ? 0 : align == 2 ? s.width - w : (s.width - w) / 2, (s.height - t.height) / 2, w, t.height};
    }
    const XoPoint a = e->convertToWorldSpace({local.x, local.y});
    const XoPoint b = e->convertToWorldSpace({local.x + local.w, local.y + local.h});
    return XoRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

double in(SDL_Surface* picture, const XoRect& box) {
    std::vector<double> lum;
    // Rows count down from the top while the box counts up: in a 720-high picture, y 100 and
    // height 50 give rows 570 to 619.
    const int top = std::max(0, (int)(picture->h - box.y - box.h)),
              bottom = std::min(picture->h, (int)(picture->h - box.y));
    const int left = std::max(0, (int)box.x), right = std::min(picture->w, (int)(box.x + box.w));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            Uint8 cr, cg, cb;
            // Reads four bytes per pixel, so the surface must have a 32-bit format.
            SDL_GetRGB(((Uint32*)((Uint8*)picture->pixels + y * picture->pitch))[x], picture->format, &cr, &cg, &cb);
            auto lin = [](Uint8 c) { return std::pow(c / 255.0, 2.2); };
            lum.push_back(0.2126 * lin(cr) + 0.7152 * lin(cg) + 0.0722 * lin(cb));
        }
    if (lum.empty()) return 0.0;
    std::sort(lum.begin(), lum.end());
    // Of 100 sorted pixels this compares number 90 with number 10, so a few stray pixels don't
    // decide. Text filling under a tenth of the box would go unseen.
    return (lum[lum.size() * 9 / 10] + 0.05) / (lum[lum.size() / 10] + 0.05);
}
}  // namespace DrawnContrast
