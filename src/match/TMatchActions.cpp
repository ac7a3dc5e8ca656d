#include "match/TMatchActions.h"

#include "platform/ui/XoUILabelTTF.h"

std::shared_ptr<TMatchCallAction> TMatchCallAction::create(std::function<void()> fn) {
    return std::shared_ptr<TMatchCallAction>(new TMatchCallAction(std::move(fn)));
}

void TMatchCallAction::update(double progress) {
    if (progress < 1 || m_bCalled || !m_fn) return;
    m_bCalled = true;
    auto fn = m_fn;  // the call may remove the element that runs this action
    fn();
}

std::shared_ptr<XoUIAction> matchDelayThen(double seconds, std::function<void()> fn) {
    return XoUIActionSequence::create(
        {XoUIActionDelayTime::create(seconds > 0 ? seconds : 0), TMatchCallAction::create(std::move(fn))});
}

void setMatchLabelText(XoUIElement* label, const std::string& text) {
    if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(label)) {
        ttf->setText(text);
    } else if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(label)) {
        atlas->setText(text);
    }
}

std::string getMatchLabelText(const XoUIElement* label) {
    auto* e = const_cast<XoUIElement*>(label);
    if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(e)) return ttf->getText();
    if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return atlas->getText();
    return {};
}
