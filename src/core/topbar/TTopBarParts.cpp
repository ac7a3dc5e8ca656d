/*
 * Null-tolerant helpers for looking up, measuring and updating elements of a bar.
 */
#include "core/topbar/TTopBarParts.h"

#include "core/TToolFunction.h"
#include "platform/ui/XoUILabelTTF.h"

namespace TTopBarParts {
XoUIElement* find(const XoUIElement* bar, const std::string& name) {
    return bar ? bar->getChildElement(name) : nullptr;
}

double atlasWidth(const XoUILabelAtlasFont* label) {
    if (!label) return 0;
    // Counts bytes, which fits text with one byte per character: 5 digits in 20-point cells at
    // scale 0.5 give 50.
    return (double)label->getText().size() * label->getItemWidth() * label->getScaleX();
}

void setClock(XoUIElement* bar) {
    if (auto* time = XoUIElement::castTo<XoUILabelTTF>(find(bar, "llabelTime")))
        time->setText(TToolFunction::localTimeText());
}
}  // namespace TTopBarParts
