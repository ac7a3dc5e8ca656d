/*
 * Wraps a call in a delay action and gives match code one way to read and write label text, trying
 * the two label classes in turn.
 */
#include "match/TMatchActions.h"

#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"

std::shared_ptr<XoUIAction> matchDelayThen(double seconds, std::function<void()> fn) {
    // A negative time is raised to 0: -0.5 becomes 0.
    auto delay = XoUIActionDelayTime::create(seconds > 0 ? seconds : 0);
    delay->setFinishCall([fn = std::move(fn)](const XoCall&) {
        // An empty function is accepted; the delay then just runs out.
        if (fn) fn();
    });
    return delay;
}

void setMatchLabelText(XoUIElement* label, const std::string& text) {
    if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(label)) {
        ttf->setText(text);
    } else if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(label)) {
        atlas->setText(text);
    }
}

std::string getMatchLabelText(const XoUIElement* label) {
    // Const is dropped for castTo; the element is only read.
    auto* e = const_cast<XoUIElement*>(label);
    if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(e)) return ttf->getText();
    if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return atlas->getText();
    return {};
}
