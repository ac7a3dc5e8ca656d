#pragma once
// Small pieces the two top bars share.
#include <string>

class XoUIElement;
class XoUILabelAtlasFont;

namespace TTopBarParts {
// The element of that name under the bar, or none (also for no bar).
XoUIElement* find(const XoUIElement* bar, const std::string& name);
// The width in points of a digits label: its characters times the cell width, scaled.
double atlasWidth(const XoUILabelAtlasFont* label);
// "llabelTime" under the bar shows the clock.
void setClock(XoUIElement* bar);
}  // namespace TTopBarParts
