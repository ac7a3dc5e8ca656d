#pragma once
// A remote key, or on the desktop build the key that stands for it, to the
// running frame: for key tables that run in both key modes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "testkit/ClientHarness.h"

// Remote keys and desktop keys by what they stand for.
enum class RemoteKey { L, R, U, D, OK, BACK };

inline void pressRemoteKey(ClientHarness& h, RemoteKey k, bool desktop) {
    using K = RemoteKey;
    if (desktop) {
        static const std::map<K, int> kCodes = {{K::L, KEYType::key_left}, {K::R, KEYType::key_right},
                                                {K::U, KEYType::key_up},   {K::D, KEYType::key_down},
                                                {K::OK, KEYType::key_a},   {K::BACK, KEYType::key_s}};
        h.keyboard(WMType::WM_KEYDOWN, kCodes.at(k));
    } else if (k == K::OK) {
        h.keyOk();
    } else if (k == K::BACK) {
        h.keyBack();
    } else {
        h.keyArrow(k == K::L ? KEY_LEFT : k == K::R ? KEY_RIGHT : k == K::U ? KEY_UP : KEY_DOWN);
    }
}

// Keys by letter (L R U D the arrows, O OK, B back), a frame after each, on
// the remote or as the desktop keys that stand for them.
inline void pressKeys(ClientHarness& h, const std::string& seq, bool desktop) {
    using K = RemoteKey;
    for (char c : seq) {
        const K k = c == 'L' ? K::L : c == 'R' ? K::R : c == 'U' ? K::U : c == 'D' ? K::D : c == 'O' ? K::OK : K::BACK;
        pressRemoteKey(h, k, desktop);
        h.frame();
    }
}

// Where an element lies in the window: its transform from its own points to window points.
inline XoAffine worldTransformOf(const XoUIElement* e) {
    XoAffine m;
    for (; e; e = e->getParent()) m = XoDrawList::localTransform(*e) * m;
    return m;
}

inline bool isWithin(const XoUIElement* e, const XoUIElement* ancestor) {
    for (; e; e = e->getParent())
        if (e == ancestor) return true;
    return false;
}

// What keeps the focus ring from being seen on the element, in what the
// running scene draws (none: it is seen): the ring must mark that element; its
// picture is painted after the element and all it holds, centred on the
// element's box, at the scale (when given) times the element's own
// drawn scale, and drawn no smaller than the element nor well past it; no clip
// cuts it away, no opaque picture painted after it covers it whole and (with
// aboveNeighbours) none of what stands beside the element lies over any of it.
inline std::vector<std::string> ringProblems(const XoUIElement* e, std::optional<double> scale,
                                             bool aboveNeighbours = false) {
    const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
    if (!ring) return {"no ring"};
    if (!e) return {"no element"};
    if (ring->getParent() != e && ring->getParent() != e->getParent()) return {"the ring marks another"};
    const XoScene* scene = XoDirector::getInstance().getRunningScene();
    if (!scene) return {"no scene"};
    const std::vector<XoDrawItem> items = XoDrawList::build(scene);
    int lastOfElement = -1, firstOfRing = -1, lastOfRing = -1;
    for (int i = 0; i < (int)items.size(); ++i) {
        if (isWithin(items[i].element, ring)) {
            if (firstOfRing < 0) firstOfRing = i;
            lastOfRing = i;
        } else if (isWithin(items[i].element, e)) {
            lastOfElement = i;
        }
    }
    if (firstOfRing < 0) return {"the ring is not drawn"};
    std::vector<std::string> problems;
    auto at = [](const XoRect& r) {
        std::ostringstream o;
        o << r.x << "," << r.y << " " << r.w << "x" << r.h;
        return o.str();
    };
    if (firstOfRing < lastOfElement) problems.push_back("the ring is drawn under the element");
    const XoDrawItem& picture = items[(size_t)firstOfRing];
    const XoRect box = XoDrawList::bounds(picture.transform, {0, 0, picture.size.width, picture.size.height});
    if (box.empty()) return {"the ring has no size on screen (the element is scaled to nothing)"};
    const XoAffine world = worldTransformOf(e);
    const XoSize size = e->getContentSize();
    const XoPoint centre = world.apply({size.width / 2, size.height / 2});
    if (std::abs(centre.x - (box.x + box.w / 2)) > 1.0 || std::abs(centre.y - (box.y + box.h / 2)) > 1.0)
        problems.push_back("the ring is off the element (at " + at(box) + ")");
    const XoRect marked = XoDrawList::bounds(world, {0, 0, size.width, size.height});
    if (box.w + 1 < marked.w || box.h + 1 < marked.h)
        problems.push_back("the ring (" + at(box) + ") is smaller than the element (" + at(marked) + ")");
    // Well past the element, it lies over what stands beside it.
    constexpr double kPast = 1.5;
    if (box.w > marked.w * kPast + 1 || box.h > marked.h * kPast + 1)
        problems.push_back("the ring (" + at(box) + ") runs past the element (" + at(marked) + ")");
    if (scale && std::abs(*scale * std::sqrt(std::abs(world.determinant())) -
                          std::sqrt(std::abs(picture.transform.determinant()))) > 1e-6)
        problems.push_back("the ring does not follow the element's scale");
    if (picture.clip && picture.clip->intersect(box).empty()) problems.push_back("the ring is clipped away");
    // What stands beside the element (the cells of its row and theirs) may not
    // lie over any of the ring; nothing else may cover it whole.
    const XoUIElement* row = e->getParent() && e->getParent()->getParent() ? e->getParent()->getParent() : e;
    for (size_t j = (size_t)lastOfRing + 1; j < items.size(); ++j) {
        const XoDrawItem& over = items[j];
        if (over.kind != XoDrawKind::Picture || over.opacity < 0.99) continue;
        const XoRect cover = XoDrawList::bounds(over.transform, {0, 0, over.size.width, over.size.height});
        const XoRect hidden = cover.intersect(box);
        if (hidden == box || (aboveNeighbours && !hidden.empty() && isWithin(over.element, row)))
            problems.push_back("the ring is under " + over.element->getName() + " (" + over.element->getFile() +
                               ") at " + at(cover) + "; the ring at " + at(box));
    }
    return problems;
}

inline void expectRingOnElement(const XoUIElement* e, double scale, const std::string& name) {
    for (const std::string& problem : ringProblems(e, scale)) ADD_FAILURE() << name << ": " << problem;
}

inline void expectRingOn(ClientHarness& h, const std::string& name, double scale) {
    expectRingOnElement(h.find(name), scale, name);
}

// The ring on that element, and nothing of the cells beside it over it.
inline void expectRingAboveNeighbours(ClientHarness& h, const std::string& name, double scale) {
    for (const std::string& problem : ringProblems(h.find(name), scale, true)) ADD_FAILURE() << name << ": " << problem;
}
