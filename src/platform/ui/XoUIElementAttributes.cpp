/*
 * Turns one key and its text value from element XML into a field of the element. Small helpers
 * parse the value and store it only when parsing succeeds, so a Bad result leaves the field as it
 * was.
 */
#include "platform/ui/XoUIElement.h"

using namespace XoUIAttributes;

XoAttr XoUIElement::setAttribute(const std::string& key, const std::string& v) {
    // Counted up front because most branches write fields directly, without change(); a rejected
    // key or value counts too.
    noteChange();
    auto setPair = [&](auto fn) {
        auto p = parsePair(v);
        if (!p) return XoAttr::Bad;
        fn(*p);
        return XoAttr::Applied;
    };
    auto setBool = [&](bool& field) {
        auto b = parseBool(v);
        if (!b) return XoAttr::Bad;
        field = *b;
        return XoAttr::Applied;
    };
    auto setNum = [&](auto fn) {
        auto n = parseNumber(v);
        if (!n) return XoAttr::Bad;
        fn(*n);
        return XoAttr::Applied;
    };
    // Goes through setName so that name indexes of the ancestors become outdated.
    if (key == "Name") return setName(v), XoAttr::Applied;
    if (key == "ObjectName") return m_sObjectName = v, XoAttr::Applied;
    if (key == "File") return setFile(v), XoAttr::Applied;
    if (key == "TouchBeganFunction") return m_sTouchBegan = v, XoAttr::Applied;
    if (key == "TouchEndedFunction") return m_sTouchEnded = v, XoAttr::Applied;
    if (key == "Order") {
        auto i = parseInt(v);
        if (!i) return XoAttr::Bad;
        // Only stored: siblings are not sorted again as setZOrder does. addChild without an order
        // reads it when the element is attached.
        m_iZOrder = *i;
        return XoAttr::Applied;
    }
    if (key == "Tag") {
        auto i = parseInt(v);
        if (!i) return XoAttr::Bad;
        m_iTag = *i;
        return XoAttr::Applied;
    }
    if (key == "Opacity") {
        auto i = parseInt(v);
        // Out of range is refused here, whereas setOpacity clamps: 300 gives Bad, but
        // setOpacity(300) stores 255.
        if (!i || *i < 0 || *i > 255) return XoAttr::Bad;
        m_iOpacity = *i;
        return XoAttr::Applied;
    }
    if (key == "RelativePosition") return setPair([&](XoPoint p) { m_relPos = p; });
    if (key == "RelativeSize") return setPair([&](XoPoint p) { m_relSize = {p.x, p.y}; });
    if (key == "AnchorPoint") return setPair([&](XoPoint p) { m_anchor = p; });
    // Also switches the absolute size on, which then wins over UseOriginSize and RelativeSize in
    // getContentSize.
    if (key == "AbsSize") return setPair([&](XoPoint p) { m_absSize = {p.x, p.y}, m_bUseAbsSize = true; });
    if (key == "Visible") return setBool(m_bVisible);
    if (key == "DrawHint") {
        if (v == "None") return m_drawHint = XoDrawHint::None, XoAttr::Applied;
        if (v == "FocusRing") return m_drawHint = XoDrawHint::FocusRing, XoAttr::Applied;
        return XoAttr::Bad;
    }
    if (key == "TouchEnable") return setBool(m_bTouchEnable);
    if (key == "TouchSwallow") return setBool(m_bTouchSwallow);
    if (key == "TouchContainerEnable") return setBool(m_bTouchContainer);
    if (key == "UseOriginSize") return setBool(m_bUseOriginSize);
    if (key == "Clip") return setBool(m_bClip);
    if (key == "Scale") return setNum([&](double s) { m_scaleX = m_scaleY = s; });
    if (key == "ScaleX") return setNum([&](double s) { m_scaleX = s; });
    if (key == "ScaleY") return setNum([&](double s) { m_scaleY = s; });
    if (key == "Rotation") return setNum([&](double r) { m_rotation = r; });
    if (key == "Color") {
        auto c = parseColor(v);
        if (!c) return XoAttr::Bad;
        m_color = *c;
        return XoAttr::Applied;
    }
    // Kept apart from Bad, so a caller can tell a key not handled here from a value that did not
    // parse.
    return XoAttr::Unknown;
}
