/*
 * Shows one short armature animation in a container of its own and removes the container when the
 * time is over. createLevelUp builds it and starts playAnimation, whose finish function,
 * levelUpCallback, takes it off the frame. m_Root, set in onEnter and cleared in onExit, marks the
 * pop-up as open.
 */
#include "core/popup/TUILevelUp.h"

#include "core/SceneFunctions.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"

XO_REGISTER_GLOBAL(TUILevelUp);

TUILevelUp::TUILevelUp() : TScreen("TUILevelUp") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(levelUpCallback);
}

std::optional<std::string> TUILevelUp::armatureOf(int kind) {
    switch (kind) {
        case LEVEL_UP: return "text_lvup";
        case VIP_UP: return "text_vipup";
        case SKILL_UP: return "text_skillup";
        default: return std::nullopt;
    }
}

XoUIElementPtr TUILevelUp::createLevelUp(int kind) {
    // createLevelUp does not set m_Root itself; the test works only because onEnter does.
    if (m_Root) return nullptr;
    auto armature = armatureOf(kind);
    if (!armature) {
        // Opened without an animation it would never close, and hold back every later one.
        xologx("TUILevelUp: no animation for kind %d", kind);
        return nullptr;
    }
    auto container = createRootElement("QmContainerLevelUp");
    XoUIFrame* frame = getRunningFrame();
    if (!container || !frame) return nullptr;
    m_levelUpType = kind;
    frame->addChild(container);
    playAnimation(container.get(), armature, kRunTime, std::string("levelUpCallback"));
    return container;
}

void TUILevelUp::playAnimation(XoUIElement* container, const std::optional<std::string>& armatureName, double runTime,
                               const std::optional<std::string>& finishFunction) {
    // A run time of 0 is allowed; a negative one stops the animation too, not only the wait.
    if (!container || !armatureName || runTime < 0) return;
    auto armature = XoArmature::create(*armatureName);
    armature->setAnchorPoint(0.5, 0.5);
    armature->setRelativePosition(0.5, 0.5);
    armature->setUseOriginSize(true);
    container->addChild(armature);
    XoUIActionPtr action = XoUIArmatureAnimationById::create(0);
    if (finishFunction) {
        auto seq = XoUIActionSequence::create({action, XoUIActionDelayTime::create(runTime)});
        // Set on the sequence and not on the animation, so the call comes after the delay. Without
        // a finish function no delay is added.
        seq->setFinishFunction(*finishFunction);
        action = seq;
    }
    armature->runUIAction(action);
}

void TUILevelUp::onEnter(XoUIElement* element) { m_Root = element; }

void TUILevelUp::onExit(XoUIElement* element) {
    if (element) element->disableSchedule();
    if (element == m_Root) m_Root = nullptr;
}

void TUILevelUp::scheduleTime(XoUIElement* element, double) {
    if (element) element->disableSchedule();
}

void TUILevelUp::levelUpCallback(XoUIElement*) {
    // m_Root is left for onExit to clear.
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
