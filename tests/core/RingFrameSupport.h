#pragma once
// What the focus ring's drawn frame lies over inside the element it marks: a
// ring around a card must frame it, not hide its title or its buttons. The
// frame is the ring picture's opaque pixels as the running scene draws them
// (stretched to the ring's size); a text counts where its lines are drawn, a
// button by its whole box, each as far as no clip cuts it away.
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/DrawnContrast.h"

namespace ringframe {
inline bool within(const XoUIElement* e, const XoUIElement* ancestor) {
    for (; e; e = e->getParent())
        if (e == ancestor) return true;
    return false;
}

// The ring picture's opaque points in window points, or none when the ring is not drawn.
inline std::vector<XoPoint> framePoints(const std::vector<XoDrawItem>& items, const XoUIElement* ring) {
    std::vector<XoPoint> points;
    auto picture = std::find_if(items.begin(), items.end(), [&](const XoDrawItem& i) {
        return i.kind == XoDrawKind::Picture && within(i.element, ring);
    });
    if (picture == items.end()) return points;
    const std::string full = XoFileUtil::getInstance().fullPathForFilename(picture->element->getFile());
    SDL_Surface* loaded = full.empty() ? nullptr : IMG_Load(full.c_str());
    if (!loaded) return points;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return points;
    const double sx = picture->size.width / s->w, sy = picture->size.height / s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // The ring pictures are symmetric, so which way up rows count does not matter.
            if (px[3] >= 128) points.push_back(picture->transform.apply({(x + 0.5) * sx, (y + 0.5) * sy}));
        }
    SDL_FreeSurface(s);
    return points;
}
}  // namespace ringframe

// The names of the texts and buttons under `e` that the ring's frame lies
// over; "no ring" or "the ring is not drawn" when there is nothing to look at.
inline std::vector<std::string> ringFrameHides(const XoUIElement* e) {
    const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
    const XoScene* scene = XoDirector::getInstance().getRunningScene();
    if (!ring || !e || !scene) return {"no ring"};
    const std::vector<XoDrawItem> items = XoDrawList::build(scene);
    const std::vector<XoPoint> frame = ringframe::framePoints(items, ring);
    if (frame.empty()) return {"the ring is not drawn"};
    std::vector<std::string> hidden;
    auto look = [&](const XoUIElement* shown, XoRect box, const std::optional<XoRect>& clip) {
        const std::string name = shown->getName();
        if (clip) box = box.intersect(*clip);  // what a clip cuts away is not seen
        if (box.empty() || std::find(hidden.begin(), hidden.end(), name) != hidden.end()) return;
        for (const XoPoint& p : frame)
            if (p.x > box.x && p.x < box.x + box.w && p.y > box.y && p.y < box.y + box.h) {
                hidden.push_back(name);
                return;
            }
    };
    for (const XoDrawItem& item : items) {
        if (!ringframe::within(item.element, e) || ringframe::within(item.element, ring)) continue;
        const XoUIElement* button = nullptr;
        for (const XoUIElement* p = item.element; p && p != e->getParent(); p = p->getParent())
            if (dynamic_cast<const XoUIButton*>(p)) button = p;
        if (button) {
            look(button, DrawnContrast::boxOf(button), item.clip);
        } else if (item.kind == XoDrawKind::Label) {
            auto* label = dynamic_cast<const XoUILabelTTF*>(item.element);
            if (label && !label->getText().empty()) look(label, DrawnContrast::boxOf(label), item.clip);
        }
    }
    return hidden;
}
