/*
 * Fills the pop-up layout with a picture chosen by task type and the target's name; the slide, the
 * stay and the closing are left to the base class.
 */
#include "progress/TMissionCompleted.h"

#include "core/SceneFunctions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TSceneMission.h"

XO_REGISTER_GLOBAL(TMissionCompleted);

TMissionCompleted::TMissionCompleted() : TCornerPopUp("TMissionCompleted") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(actionFadeTo);
    XO_BIND(autoDisapear);
    XO_BIND(MissionCompletedBtnClick);
}

void TMissionCompleted::createMissionCompleted(int, int taskType, const std::string& targetName) {
    open(kLayoutName, [&](XoUIElement* popUp) {
        // Each child is looked up on its own, so a layout lacking one still opens with the other.
        if (XoUIElement* pic = findChildElement(popUp, "taskCompletePic"))
            pic->setFile(TSceneMission::taskPicture(taskType));
        if (auto* name = findChild<XoUILabelTTF>(popUp, "taskName")) name->setText(targetName);
    });
}
