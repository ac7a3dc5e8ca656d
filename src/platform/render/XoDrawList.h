#pragma once
// What one frame draws: the element tree of a scene flattened into drawing
// items in painting order, each with the element's full transform (window
// points, y up), its size, its opacity multiplied down the tree and the clip
// rectangle of its clipping ancestors. Both drawing back ends work from it.
#include <optional>
#include <vector>

#include "platform/base/XoTypes.h"

class XoUIElement;

// x' = a*x + b*y + tx, y' = c*x + d*y + ty
struct XoAffine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    XoPoint apply(XoPoint p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This transform applied after `inner`.
    XoAffine operator*(const XoAffine& inner) const;
    double determinant() const { return a * d - b * c; }
    bool operator==(const XoAffine&) const = default;
};

// An axis-aligned rectangle in window points: (x, y) is its bottom-left corner.
struct XoRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    XoRect intersect(const XoRect& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    XoRect unite(const XoRect& o) const;
    bool operator==(const XoRect&) const = default;
};

enum class XoDrawKind {
    Picture,    // the element's File
    Label,      // XoUILabelTTF and XoUIStrokeTTF
    Atlas,      // XoUILabelAtlasFont: digits cut from its character map
    Progress,   // XoUIProgress: its picture cut at the percentage
    EditBox,    // XoUIEditBox: its text, or its place holder
    Particles,  // XoParticleSystemQuad: its living particles, each a copy of its File
};

struct XoDrawItem {
    XoDrawKind kind = XoDrawKind::Picture;
    const XoUIElement* element = nullptr;
    XoAffine transform;  // element points (origin bottom-left) to window points
    XoSize size;         // the element's content size in its own points
    double opacity = 1;  // 0..1
    std::optional<XoRect> clip;
    bool inFocusRing = false;  // part of the focus ring (drawn as a ring when its picture is missing)
};

namespace XoDrawList {
// The transform from an element's points to its parent's points.
XoAffine localTransform(const XoUIElement& e);
// The corners' bounding box of a rectangle of element points, in window points.
XoRect bounds(const XoAffine& m, const XoRect& local);
// Painting order: an element's children with a negative order first, then the
// element, then the rest of its children; hidden and fully transparent
// subtrees are left out. A focus ring inside an element that clips is drawn
// right after that element and all it holds, cut only by the clips around it:
// the ring shows above what stands beside the element it marks and where it
// reaches past the clipping box (a pager's, a list's).
std::vector<XoDrawItem> build(const XoUIElement* root);
void build(const XoUIElement* root, std::vector<XoDrawItem>& out);
}  // namespace XoDrawList
