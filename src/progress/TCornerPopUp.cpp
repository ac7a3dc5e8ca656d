/*
 * Runs a corner pop-up from layout to removal as a chain of finish functions: start slides it in
 * and lets it stay, the end of the stay calls actionFadeTo, and the end of the fade calls
 * autoDisapear. closeFrom cuts the chain short.
 */
#include "progress/TCornerPopUp.h"

#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"

TCornerPopUp::TCornerPopUp(std::string objectName) : TScreen(std::move(objectName)) {}

void TCornerPopUp::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // An older pop-up may leave after a newer one has become m_Root, which must then stay.
    if (root == m_Root) m_Root = nullptr;
}

XoUIElementPtr TCornerPopUp::build(const std::string& layoutName) {
    if (!getRunningFrame()) return nullptr;
    XoUIElementPtr popUp = createRootElement(layoutName);
    if (!popUp) xologx("corner pop-up: no layout %s", layoutName.c_str());
    return popUp;
}

XoUIElement* TCornerPopUp::start(const XoUIElementPtr& popUp) {
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return nullptr;
    // Placed left of the frame before it is shown, so it does not flash at the layout's position.
    // It keeps the layout's y and slides from there to 0.174.
    popUp->setRelativePosition(-0.15, popUp->getRelativePosition().y);
    popUp->setVisible(true);
    frame->addChild(popUp, kZOrder);
    auto stay = XoUIActionDelayTime::create(kStaySeconds);
    stay->setFinishFunction(this, &TCornerPopUp::actionFadeTo);
    popUp->runUIAction(XoUIActionSequence::create({XoUIActionMoveTo::create(kSlideSeconds, {0.136, 0.174}), stay}));
    return popUp.get();
}

void TCornerPopUp::actionFadeTo(XoUIElement* popUp) {
    if (!popUp) return;
    auto fade = XoUIActionContainerFadeFromTo::create(kFadeSeconds, 255, 0);
    fade->setFinishFunction(this, &TCornerPopUp::autoDisapear);
    popUp->runUIAction(fade);
}

void TCornerPopUp::autoDisapear(XoUIElement* popUp) {
    if (popUp && popUp->getParent()) popUp->removeFromParentAndCleanup(true);
}

void TCornerPopUp::closeFrom(XoUIElement* button) {
    // The button must be a direct child of the pop-up, as only its parent is removed.
    TAudioManager::getInstance().playEffectClickClose();
    // Its pending stay and fade go with it.
    if (XoUIElement* popUp = button ? button->getParent() : nullptr) autoDisapear(popUp);
}
