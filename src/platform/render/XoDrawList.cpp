/*
 * Flattens an element tree into a list of drawing items by one recursive walk. build starts
 * Walker::visit at the root; each visit multiplies its own transform and opacity onto the
 * parent's, narrows the clip, and appends its item between its lower and upper children. Focus
 * rings met below a clipping element are set aside in that element's Lift and visited last. The
 * items point into the tree, so the list is usable only while the tree lives.
 */
#include "platform/render/XoDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The special types come before the plain File test, and an empty one gives no item instead of
// falling through to Picture. An edit box gives an item even without text.
std::optional<XoDrawKind> kindOf(const XoUIElement* e) {
    if (auto* p = dynamic_cast<const XoParticleSystemQuad*>(e))
        return p->getParticleCount() ? std::optional(XoDrawKind::Particles) : std::nullopt;
    if (auto* l = dynamic_cast<const XoUILabelTTF*>(e))
        return l->getText().empty() ? std::nullopt : std::optional(XoDrawKind::Label);
    if (auto* a = dynamic_cast<const XoUILabelAtlasFont*>(e))
        return a->getText().empty() ? std::nullopt : std::optional(XoDrawKind::Atlas);
    if (dynamic_cast<const XoUIProgress*>(e))
        return e->getFile().empty() ? std::nullopt : std::optional(XoDrawKind::Progress);
    if (dynamic_cast<const XoUIEditBox*>(e)) return XoDrawKind::EditBox;
    if (!e->getFile().empty()) return XoDrawKind::Picture;
    return std::nullopt;
}

// A focus ring met inside an element that clips, kept to be drawn after it.
struct Lifted {
    // The parent's transform and opacity are kept because the ring is visited after the walk has
    // left that parent.
    const XoUIElement* ring;
    XoAffine parent;
    double opacity;
};
struct Lift {
    std::vector<Lifted> rings;
    std::optional<XoRect> clip;  // the clip around the element that clips
};

struct Walker {
    std::vector<XoDrawItem>& out;

    void visit(const XoUIElement* e, const XoAffine& parent, double parentOpacity, std::optional<XoRect> clip,
               bool ring, Lift* lift) {
        if (!e->isVisible()) return;
        double opacity = parentOpacity * e->getOpacity() / 255.0;
        if (opacity <= 0) return;
        XoAffine m = parent * XoDrawList::localTransform(*e);
        XoSize size = e->getContentSize();
        ring = ring || e->getDrawHint() == XoDrawHint::FocusRing;
        Lift own;
        if (e->isClippingEnabled()) {
            // Saved before the clip is narrowed below, since the rings are drawn with this outer
            // clip. From here on rings go to this element, not to a clipping one further up.
            own.clip = clip;
            lift = &own;
            XoRect box = XoDrawList::bounds(m, {0, 0, size.width, size.height});
            clip = clip ? clip->intersect(box) : box;
        }
        if (clip && clip->empty()) return;  // nothing of the subtree can show
        auto child = [&](const XoUIElement* c) {
            if (!ring && lift && c->getDrawHint() == XoDrawHint::FocusRing)
                lift->rings.push_back({c, m, opacity});
            else
                visit(c, m, opacity, clip, ring, lift);
        };
        const auto& children = e->getChildren();
        // Splits correctly only if the children are sorted by order: of -2, -1, 0, 3 the first two
        // are painted below the element.
        auto firstAbove =
            std::find_if(children.begin(), children.end(), [](const auto& c) { return c->getZOrder() >= 0; });
        for (auto it = children.begin(); it != firstAbove; ++it) child(it->get());
        if (auto kind = kindOf(e)) {
            XoDrawItem item;
            item.kind = *kind;
            item.element = e;
            item.transform = m;
            item.size = size;
            item.opacity = opacity;
            item.clip = clip;
            item.inFocusRing = ring;
            out.push_back(item);
        }
        for (auto it = firstAbove; it != children.end(); ++it) child(it->get());
        // The ring of something inside: above all this element holds, and not cut by its clip.
        for (const Lifted& r : own.rings) visit(r.ring, r.parent, r.opacity, own.clip, true, nullptr);
    }
};
}  // namespace

// With a move by 10 times a scale by 2, x = 3 becomes 6 and then 16; the other order would give
// 26.
XoAffine XoAffine::operator*(const XoAffine& i) const {
    return {a * i.a + b * i.c, a * i.b + b * i.d,        c * i.a + d * i.c,
            c * i.b + d * i.d, a * i.tx + b * i.ty + tx, c * i.tx + d * i.ty + ty};
}

// Rectangles that do not meet give size 0, not a negative one: 0..10 and 15..20 give width max(0,
// -5) = 0.
XoRect XoRect::intersect(const XoRect& o) const {
    double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    double x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

XoRect XoRect::unite(const XoRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    double x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace XoDrawList {
XoAffine localTransform(const XoUIElement& e) {
    // Same geometry as XoUIElement::convertToWorldSpace: anchor, scale, then a
    // clockwise rotation, then the position in the parent.
    XoSize s = e.getContentSize();
    XoPoint anchor = e.getAnchorPoint();
    // Negated because a positive angle turns counter-clockwise with y up, while the element's
    // rotation is clockwise.
    double r = -e.getRotation() * kPi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    XoAffine m;
    m.a = cs * e.getScaleX();
    m.b = -sn * e.getScaleY();
    m.c = sn * e.getScaleX();
    m.d = cs * e.getScaleY();
    XoPoint pos = e.getPosition();
    XoPoint off = {anchor.x * s.width, anchor.y * s.height};
    // Puts the anchor on the position: size 100x40, anchor (0.5, 0.5), scale 2 and position (300,
    // 200) give (200, 160).
    m.tx = pos.x - (m.a * off.x + m.b * off.y);
    m.ty = pos.y - (m.c * off.x + m.d * off.y);
    return m;
}

// All four corners are needed, since under rotation or a negative scale any of them can be the
// outermost.
XoRect bounds(const XoAffine& m, const XoRect& r) {
    XoPoint p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                    m.apply({r.x + r.w, r.y + r.h})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Replaces what `out` held; a null root leaves it empty.
void build(const XoUIElement* root, std::vector<XoDrawItem>& out) {
    out.clear();
    if (!root) return;
    Walker w{out};
    w.visit(root, XoAffine{}, 1.0, std::nullopt, false, nullptr);
}

std::vector<XoDrawItem> build(const XoUIElement* root) {
    std::vector<XoDrawItem> v;
    build(root, v);
    return v;
}
}  // namespace XoDrawList
