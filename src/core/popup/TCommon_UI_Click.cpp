/*
 * Lays a full-size picture over the running frame and replays one armature animation wherever it
 * is touched. createUIClick gives the frame its overlay, found again by name on a later call, and
 * onUIClick moves the animation to the touch. m_Root is a plain pointer to the overlay in use;
 * onEnter and onExit keep it in step with what is on the screen.
 */
#include "core/popup/TCommon_UI_Click.h"

#include "core/SceneFunctions.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUISystem.h"

XO_REGISTER_GLOBAL(TCommon_UI_Click);

TCommon_UI_Click::TCommon_UI_Click() : TScreen("TCommon_UI_Click") {
    XO_BIND(onUIClick);
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
}

std::string TCommon_UI_Click::overlayXml() {
    return std::string("<Element Type=\"XoUIContainer\" Name=\"") + kContainerName +
           "\" ObjectName=\"TCommon_UI_Click\" Order=\"" + std::to_string(kZOrder) +
           "\" TouchSwallow=\"False\" RelativePosition=\"0.5,0.5\" RelativeSize=\"1,1\" AnchorPoint=\"0.5,0.5\">"
           "<Element Type=\"XoUIImage\" Name=\"uiClickPic\" File=\"ui/common/bg_transparent.png\" RelativeSize=\"1,1\" "
           "RelativePosition=\"0.5,0.5\" AnchorPoint=\"0.5,0.5\" Opacity=\"80\" Order=\"100\" Visible=\"True\" "
           "TouchEnable=\"True\" TouchSwallow=\"False\" TouchBeganFunction=\"onUIClick\"/>"
           "<Element Type=\"XoArmature\" Name=\"running_ui_click\" ArmatureName=\"ui_click\" UseOriginSize=\"True\" "
           "AnchorPoint=\"0.5,0.5\" RelativePosition=\"0.5,0.5\" Visible=\"False\" TouchEnable=\"False\" "
           "TouchSwallow=\"False\" Order=\"101\"/>"
           "</Element>";
}

void TCommon_UI_Click::createUIClick() {
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return;
    if (XoUIElement* existing = getChildElementByName(frame, kContainerName)) {
        // The overlay belongs to its frame, so m_Root may still point at another frame's and is
        // turned to this one.
        m_Root = existing;
        return;
    }
    auto overlay = XoUISystem::getInstance().createUIElementFromXmlText(overlayXml());
    if (!overlay) return;
    frame->addChild(overlay, kZOrder);
    m_Root = overlay.get();
}

void TCommon_UI_Click::onUIClick(XoUIElement*, XoPoint point) {
    XoUIElement* anim = getChildElementByName(m_Root, "running_ui_click");
    if (!anim || !anim->getParent()) return;
    anim->setVisible(true);
    // The touch point has to be converted, as the position is counted in the parent's own space.
    anim->setPosition(anim->getParent()->convertToNodeSpace(point));
    // A second touch during the animation starts it over instead of adding another run.
    anim->stopAllActions();
    anim->runUIAction(XoUIArmatureAnimationById::create(0));
}

void TCommon_UI_Click::onEnter(XoUIElement* element) { m_Root = element; }

void TCommon_UI_Click::onExit(XoUIElement* element) {
    if (element) element->disableSchedule();
    // An overlay that leaves after another has entered must not clear the other's pointer.
    if (element == m_Root) m_Root = nullptr;
}

void TCommon_UI_Click::scheduleTime(XoUIElement* element, double) {
    if (element) element->disableSchedule();
}
