#pragma once
// Walking the focus ring to a control by the arrows alone, as a player does
// who sees where it is: each key toward it, across when the way along is shut.
#include <cmath>
#include <string>

#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "tests/core/RemoteKeySupport.h"

// The element the ring marks now, or none.
inline const XoUIElement* ringMarks() {
    const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
    return ring ? ring->getParent() : nullptr;
}

inline XoPoint centreOf(const XoUIElement* e) {
    const XoSize s = e->getContentSize();
    return e->convertToWorldSpace({s.width / 2, s.height / 2});
}

// True once the ring marks the target (at most 40 keys).
inline bool arrowTo(ClientHarness& h, const XoUIElement* target, bool desktop = false) {
    if (!target) return false;
    auto there = [&] {
        const XoUIElement* m = ringMarks();
        return m == target || (m == target->getParent() &&
                               TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag == target->getName());
    };
    if (!ringMarks()) pressKeys(h, "D", desktop);
    for (int i = 0; i < 40 && !there(); ++i) {
        const XoUIElement* from = ringMarks();
        if (!from) return false;
        const XoPoint a = centreOf(from), b = centreOf(target);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const bool across = std::abs(dx) > std::abs(dy);
        const std::string along = across ? (dx > 0 ? "R" : "L") : (dy > 0 ? "U" : "D");
        const std::string other = across ? (dy > 0 ? "U" : "D") : (dx > 0 ? "R" : "L");
        pressKeys(h, along, desktop);
        if (ringMarks() == from) pressKeys(h, other, desktop);
    }
    return there();
}
