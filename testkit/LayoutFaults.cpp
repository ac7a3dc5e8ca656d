#include "testkit/LayoutFaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/render/XoDrawList.h"
#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
constexpr double kW = 1280, kH = 720;
constexpr double kSafe = 0.05;
constexpr double kSlack = 1;  // points of rounding

struct Text {
    const XoUIElement* element;
    XoRect box;
    size_t order;
};

XoRect textBox(const XoDrawItem& item) {
    if (auto* a = dynamic_cast<const XoUILabelAtlasFont*>(item.element)) {
        // Digits of the character map, side by side in the middle.
        const double w = (double)a->getText().size() * a->getItemWidth(), h = a->getItemHeight();
        return XoDrawList::bounds(item.transform, {(item.size.width - w) / 2, (item.size.height - h) / 2, w, h});
    }
    auto* l = dynamic_cast<const XoUILabelTTF*>(item.element);
    XoSize t = l ? l->getLabelContentSize() : XoSize{item.size.width, item.size.height};
    int align = l ? l->getAlignment() : 1;
    double w = std::min(t.width, l && l->getWrapWidth() > 0 ? l->getWrapWidth() : t.width);
    double x = align == 0 ? 0 : align == 2 ? item.size.width - w : (item.size.width - w) / 2;
    return XoDrawList::bounds(item.transform, {x, (item.size.height - t.height) / 2, w, t.height});
}

bool inside(const XoRect& inner, const XoRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

double area(const XoRect& r) { return r.empty() ? 0 : r.w * r.h; }

bool isAncestor(const XoUIElement* a, const XoUIElement* e) {
    for (const XoUIElement* p = e ? e->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}
bool within(const XoUIElement* part, const XoUIElement* e) { return e == part || isAncestor(part, e); }

// Whether the element shows a text of its own or has a place for one.
bool hasText(const XoUIElement* e) {
    if (dynamic_cast<const XoUILabelTTF*>(e) || dynamic_cast<const XoUILabelAtlasFont*>(e)) return true;
    for (const auto& c : e->getChildren())
        if (hasText(c.get())) return true;
    return false;
}

bool hasPicture(const XoUIElement* e) {
    if (!e->getFile().empty()) return true;
    for (const auto& c : e->getChildren())
        if (hasPicture(c.get())) return true;
    return false;
}

void visitButtons(const XoUIElement* e, std::vector<const XoUIButton*>& out) {
    if (!e->isVisible()) return;
    if (auto* b = dynamic_cast<const XoUIButton*>(e)) out.push_back(b);
    for (const auto& c : e->getChildren()) visitButtons(c.get(), out);
}

// An element's name, or its nearest named holder's (a button's picture has none).
std::string nameOf(const XoUIElement* e) {
    for (; e; e = e->getParent())
        if (!e->getName().empty()) return e->getName();
    return "";
}

// A picture centred on a button and not much larger than it is the button's
// face or label (a state picture that pulses over it), not a cover.
bool isLabelOf(const XoRect& picture, const XoRect& button) {
    const double cx = picture.x + picture.w / 2, cy = picture.y + picture.h / 2;
    return std::abs(cx - (button.x + button.w / 2)) <= button.w / 4 &&
           std::abs(cy - (button.y + button.h / 2)) <= button.h / 4 && area(picture) <= 1.6 * area(button);
}

std::string where(const XoRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}
}  // namespace

std::vector<std::string> LayoutFaults::of(const XoUIElement* drawn, const XoUIElement* part, bool screen,
                                          bool safeArea) {
    std::vector<std::string> faults;
    if (!drawn || !part) return {"nothing to look at"};
    const XoRect window{0, 0, kW, kH};
    const XoRect safe{kW * kSafe, kH * kSafe, kW * (1 - 2 * kSafe), kH * (1 - 2 * kSafe)};
    auto items = XoDrawList::build(drawn);
    std::vector<Text> texts;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const bool text = it.kind == XoDrawKind::Label || it.kind == XoDrawKind::Atlas;
        if (!text || it.clip || !within(part, it.element)) continue;  // a clipped list shows what fits
        texts.push_back({it.element, textBox(it), i});
    }
    // A picture whose file is not there shows as a placeholder with its name.
    for (const auto& it : items) {
        const std::string& file = it.element->getFile();
        if (it.kind != XoDrawKind::Picture || it.inFocusRing || file.empty() || !within(part, it.element)) continue;
        std::error_code ec;
        const std::string full = XoFileUtil::getInstance().fullPathForFilename(file);
        if (full.empty() || !std::filesystem::is_regular_file(full, ec))
            faults.push_back("picture \"" + nameOf(it.element) + "\" names " + file + ", which is not there");
    }
    for (const auto& t : texts) {
        const std::string what = "text \"" + t.element->getName() + "\" " + where(t.box);
        if (screen && !inside(t.box, window)) faults.push_back(what + " runs outside the screen");
        if (screen && safeArea && !inside(t.box, safe)) faults.push_back(what + " lies outside the safe area");
        // The picture it sits on: the nearest ancestor drawn as a picture.
        for (const XoUIElement* p = t.element->getParent(); p; p = p->getParent()) {
            auto panel = std::find_if(items.begin(), items.end(), [&](const XoDrawItem& d) {
                return d.element == p && d.kind == XoDrawKind::Picture;
            });
            if (panel == items.end()) continue;
            XoRect box = XoDrawList::bounds(panel->transform, {0, 0, panel->size.width, panel->size.height});
            if (!inside(t.box, box)) faults.push_back(what + " runs outside its picture \"" + p->getName() + "\"");
            break;
        }
        // Covered by a picture drawn after it (not one it sits in).
        for (size_t j = t.order + 1; j < items.size(); ++j) {
            const auto& d = items[j];
            if (d.kind != XoDrawKind::Picture || d.opacity < 0.99 || d.inFocusRing || isAncestor(d.element, t.element))
                continue;
            XoRect box = XoDrawList::bounds(d.transform, {0, 0, d.size.width, d.size.height});
            if (d.clip) box = box.intersect(*d.clip);
            if (area(t.box.intersect(box)) > 0.25 * area(t.box))
                faults.push_back(what + " is covered by \"" + nameOf(d.element) + "\"");
        }
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            XoRect both = texts[a].box.intersect(texts[b].box);
            if (both.w > 2 && both.h > 2)
                faults.push_back("texts \"" + texts[a].element->getName() + "\" and \"" + texts[b].element->getName() +
                                 "\" overlap " + where(both));
        }
    std::vector<const XoUIButton*> buttons;
    visitButtons(part, buttons);
    for (const XoUIButton* b : buttons) {
        if (!hasPicture(b) && !hasText(b))
            faults.push_back("button \"" + b->getName() + "\" has no picture and no text");
        // Covered by a picture drawn after all it draws: not one it lies in, nor
        // a mark or label drawn on it; a clipped pager or list places its rows
        // itself.
        size_t last = items.size();
        XoRect shown{};
        std::optional<XoRect> clip;
        for (size_t i = 0; i < items.size(); ++i)
            if (within(b, items[i].element) && !items[i].inFocusRing) {
                if (items[i].clip) clip = items[i].clip;
                last = i;
                XoRect box = XoDrawList::bounds(items[i].transform, {0, 0, items[i].size.width, items[i].size.height});
                shown = shown.empty() ? box : shown.unite(box);
            }
        for (size_t j = last + 1; j < items.size() && !shown.empty() && !clip; ++j) {
            const auto& d = items[j];
            if (d.kind != XoDrawKind::Picture || d.opacity < 0.99 || d.inFocusRing || isAncestor(d.element, b))
                continue;
            XoRect box = XoDrawList::bounds(d.transform, {0, 0, d.size.width, d.size.height});
            if (d.clip) box = box.intersect(*d.clip);
            if (inside(box, shown) || isLabelOf(box, shown)) continue;
            if (area(shown.intersect(box)) > 0.25 * area(shown)) {
                faults.push_back("button \"" + nameOf(b) + "\" " + where(shown) + " is covered by \"" +
                                 nameOf(d.element) + "\"");
                break;
            }
        }
        if (!screen || !safeArea) continue;
        XoSize s = b->getContentSize();
        XoPoint lo = b->convertToWorldSpace({0, 0}), hi = b->convertToWorldSpace({s.width, s.height});
        XoRect box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
        // In a scrolled list or a pager only the part in view is seen; a row
        // scrolled out comes into view inside the list's box.
        if (clip) box = box.intersect(*clip);
        if (!box.empty() && !inside(box, safe))
            faults.push_back("button \"" + b->getName() + "\" " + where(box) + " lies outside the safe area");
    }
    return faults;
}

std::string LayoutFaults::lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "  " + f + "\n";
    return out;
}
