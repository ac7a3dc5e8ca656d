#include "core/focus/TFocusWalk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIMoveContainer.h"
#include "platform/ui/XoUITableContainer.h"

namespace {
struct Box {
    double left, bottom, right, top;
    double cx() const { return (left + right) / 2; }
    double cy() const { return (bottom + top) / 2; }
};

Box worldBox(const XoUIElement* e) {
    const XoSize s = e->getContentSize();
    const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool isControl(XoUIElement* e) {
    if (auto* b = XoUIElement::castTo<XoUIButton>(e)) return b->isEnabled();
    if (auto* c = XoUIElement::castTo<XoUICheckBox>(e)) return c->isEnabled();
    if (XoUIElement::castTo<XoUIEditBox>(e)) return true;
    // A cell that acts on a touch (a list's row); not a background that
    // closes what lies on it.
    return !e->getTouchEndedFunction().empty() && !endsWith(e->getName(), "Bg") && !endsWith(e->getName(), "Mask");
}

void collect(XoUIElement* e, const Box* clip, std::vector<XoUIElement*>& out) {
    if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
    if (isControl(e)) {
        const XoSize s = e->getContentSize();
        if (!e->isTouchEnabled() || s.width <= 0 || s.height <= 0) return;
        const Box b = worldBox(e);
        if (clip && (b.cx() < clip->left || b.cx() > clip->right || b.cy() < clip->bottom || b.cy() > clip->top))
            return;
        out.push_back(e);
        return;  // a control's looks are not controls of their own
    }
    Box own;
    if (XoUIElement::castTo<XoUIMoveContainer>(e)) {
        // A scrolling area: what its scrolling hides counts too (focusing it
        // scrolls it into view), within the area's width.
        const Box area = worldBox(e);
        own = {std::max(area.left, clip ? clip->left : area.left), -std::numeric_limits<double>::max(),
               std::min(area.right, clip ? clip->right : area.right), std::numeric_limits<double>::max()};
        clip = &own;
    } else if (e->isClippingEnabled()) {
        own = worldBox(e);
        if (clip)
            own = {std::max(own.left, clip->left), std::max(own.bottom, clip->bottom), std::min(own.right, clip->right),
                   std::min(own.top, clip->top)};
        clip = &own;
    }
    for (const auto& c : e->getChildren()) collect(c.get(), clip, out);
}

bool under(const XoUIElement* e, const XoUIElement* root) {
    for (; e; e = e->getParent())
        if (e == root) return true;
    return false;
}

bool shownUnder(const XoUIElement* e, const XoUIElement* root) {
    for (; e; e = e->getParent()) {
        if (!e->isVisible()) return false;
        if (e == root) return true;
    }
    return false;
}
}  // namespace

std::vector<XoUIElement*> TFocusWalk::controls(XoUIElement* root) {
    std::vector<XoUIElement*> out;
    if (!root) return out;
    // Nothing outside the root counts (a list's pages beside the one in view).
    const Box all = worldBox(root);
    collect(root, &all, out);
    std::stable_sort(out.begin(), out.end(), [](const XoUIElement* a, const XoUIElement* b) {
        const Box x = worldBox(a), y = worldBox(b);
        if (std::abs(x.cy() - y.cy()) > 8) return x.cy() > y.cy();
        return x.cx() < y.cx();
    });
    return out;
}

std::vector<XoUIElement*> TFocusWalk::controlsAround(XoUIElement* root, const std::vector<const XoUIElement*>& areas,
                                                     const std::vector<XoUIElement*>& items) {
    std::vector<XoUIElement*> out = controls(root);
    auto inArea = [&](const XoUIElement* c) {
        for (const XoUIElement* e = c; e; e = e->getParent())
            if (std::find(areas.begin(), areas.end(), e) != areas.end()) return true;
        return false;
    };
    out.erase(std::remove_if(out.begin(), out.end(), inArea), out.end());
    for (XoUIElement* i : items)
        if (i && shownUnder(i, root)) out.push_back(i);
    return out;
}

XoUIElement* TFocusWalk::next(const std::vector<XoUIElement*>& controls, const XoUIElement* from, int arrow) {
    if (!from) return nullptr;
    const Box f = worldBox(from);
    const bool across = arrow == KEY_LEFT || arrow == KEY_RIGHT;
    const double sign = (arrow == KEY_RIGHT || arrow == KEY_UP) ? 1 : -1;
    XoUIElement* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (XoUIElement* c : controls) {
        if (c == from) continue;
        const Box b = worldBox(c);
        const double along = sign * (across ? b.cx() - f.cx() : b.cy() - f.cy());
        if (along <= 1) continue;
        // The distance across the arrow counts from the edges: a control in
        // line with the focused one (overlapping across) has none.
        const double gap = across ? std::max({0.0, b.bottom - f.top, f.bottom - b.top})
                                  : std::max({0.0, b.left - f.right, f.left - b.right});
        // Those in line come first: a column of tabs is walked down to its end
        // before the walk leaves it.
        const double score = along + 3 * gap + (gap > 0 ? 1e6 : 0);
        if (score < bestScore) bestScore = score, best = c;
    }
    return best;
}

XoUIElement* TFocusWalk::nextAlong(const std::vector<XoUIElement*>& controls, const XoUIElement* from, int arrow) {
    XoUIElement* to = next(controls, from, arrow);
    if (to && (arrow == KEY_LEFT || arrow == KEY_RIGHT) && !sideBySide(from, to)) return nullptr;
    return to;
}

bool TFocusWalk::sideBySide(const XoUIElement* a, const XoUIElement* b) {
    if (!a || !b) return false;
    const Box x = worldBox(a), y = worldBox(b);
    return x.bottom < y.top && y.bottom < x.top;
}

void TFocusWalk::press(XoUIElement* control) {
    if (!control) return;
    XoUIElementPtr keep = control->getSharedPtr();
    if (auto* b = XoUIElement::castTo<XoUIButton>(control)) return b->press();
    if (XoUIElement::castTo<XoUIEditBox>(control)) return;  // OK opens it by the focus
    const Box box = worldBox(control);
    control->onTouchEnded({box.cx(), box.cy()});
}

XoUIElement* TFocusWalk::focused(XoUIElement* root) const {
    XoUIElement* e = m_focus.lock().get();
    return e && shownUnder(e, root) ? e : nullptr;
}

// Scrolls the scrolling areas that hold the control until all of it shows.
static void scrollIntoView(XoUIElement* control) {
    for (XoUIElement* p = control->getParent(); p; p = p->getParent()) {
        auto* area = XoUIElement::castTo<XoUIMoveContainer>(p);
        if (!area) continue;
        const Box a = worldBox(area), c = worldBox(control);
        const double height = a.top - a.bottom;
        if (height <= 0) continue;
        // Up is positive: the content moves up to show what lies below the area.
        const double by = c.bottom < a.bottom ? a.bottom - c.bottom : c.top > a.top ? a.top - c.top : 0;
        if (by != 0) area->scrollTo(area->getScrollOffset() + by / height);
    }
}

bool TFocusWalk::stepAround(XoUIElement* root, const std::vector<const XoUIElement*>& areas,
                            const std::vector<XoUIElement*>& items, const XoUIElement* from, int arrow,
                            const std::function<void(size_t)>& onItem) {
    const std::vector<XoUIElement*> all = controlsAround(root, areas, items);
    XoUIElement* to = from ? next(all, from, arrow) : all.empty() ? nullptr : all.front();
    if (!to) return false;
    if (const auto item = std::find(items.begin(), items.end(), to); item != items.end()) {
        reset();
        onItem((size_t)(item - items.begin()));
    } else {
        focus(to);
    }
    return true;
}

void TFocusWalk::focus(XoUIElement* control) {
    if (!control || !control->getParent()) return;
    scrollIntoView(control);
    m_focus = control->getSharedPtr();
    TGlobal_Frame_Setting_STB::getInstance().focusElement(control->getParent(), control->getName(), 1.0, std::nullopt,
                                                          control->getParent());
}

bool TFocusWalk::onKey(XoUIElement* root, int key) {
    if (!root) return false;
    const bool arrow = key == KEY_LEFT || key == KEY_RIGHT || key == KEY_UP || key == KEY_DOWN;
    if (!arrow && key != KEY_OK) return false;
    XoUIElement* now = focused(root);
    if (key == KEY_OK) {
        if (!now) return false;
        press(now);
        return true;
    }
    const std::vector<XoUIElement*> all = controls(root);
    if (all.empty()) return true;
    XoUIElement* to = now ? next(all, now, key) : nullptr;
    if (!now) {
        // A control hidden under the ring (an add button gone once its player is added): the walk goes on
        // from where it was, else from the first control.
        if (XoUIElement* gone = m_focus.lock().get(); gone && under(gone, root)) to = next(all, gone, key);
        if (!to) to = all.front();
    }
    if (to)
        focus(to);
    else if (now)
        focus(now);  // the ring stays where it was (redrawn if its control was rebuilt)
    return true;
}

bool TFocusWalk::onListKey(XoUIElement* root, XoUITableContainer* list, int key) {
    if (!list || (key != KEY_UP && key != KEY_DOWN)) return false;
    XoUIElement* now = focused(root);
    if (!now || !shownUnder(now, list)) return false;
    XoUIElement* to = next(controls(root), now, key);
    if (to && shownUnder(to, list)) return false;  // the next row is in view: the walk goes there
    // The row that holds the focused control, and its place in the list.
    int index = -1;
    for (int i = 0; i < list->getCellCount() && index < 0; ++i)
        if (XoUIElement* row = list->getCellElement(i); row && shownUnder(now, row)) index = i;
    const int target = index + (key == KEY_DOWN ? 1 : -1);
    if (index < 0 || target < 0 || target >= list->getCellCount()) return false;
    XoUIElement* row = list->showCellElement(target);
    XoUIElement* control = row ? findChildElement(row, now->getName()) : nullptr;
    if (!control) return false;
    focus(control);
    return true;
}

void TFocusWalk::takeRing() {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    m_before.reset();
    XoUIElement* ring = stb.getCheckBox();
    if (!ring || !ring->getParent() || !stb.m_ElementFlag) return;
    // The ring is the marked element's child, or beside it in its parent (an element that clips).
    XoUIElement* marked = ring->getParent();
    if (marked->getName() != *stb.m_ElementFlag) marked = marked->getChildElement(*stb.m_ElementFlag);
    if (!marked || !marked->getParent()) return;
    m_before = marked->getSharedPtr();
    m_beforeName = *stb.m_ElementFlag;
    m_beforeScale = ring->getScale() / (marked->isClippingEnabled() ? std::max(marked->getScale(), 1e-6) : 1.0);
}

void TFocusWalk::giveRingBack() {
    m_focus.reset();
    XoUIElementPtr before = m_before.lock();
    m_before.reset();
    if (!before || !before->getParent() || !before->isVisible()) return;
    TGlobal_Frame_Setting_STB::getInstance().focusElement(before->getParent(), m_beforeName, m_beforeScale,
                                                          std::nullopt, before->getParent());
}
