/*
 * Fills the pop-up's picture and name from the title; opening, timing and closing come from
 * TCornerPopUp.
 */
#include "progress/TAchieveCompleted.h"

#include "core/SceneFunctions.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUILabelTTF.h"

XO_REGISTER_GLOBAL(TAchieveCompleted);

TAchieveCompleted::TAchieveCompleted() : TCornerPopUp("TAchieveCompleted") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(actionFadeTo);
    XO_BIND(autoDisapear);
    XO_BIND(AchieveCompleteBtnClick);
}

void TAchieveCompleted::createAchieveCompleted(int, const std::string& titleName, const std::string& titleIcon) {
    xolog("new title: %s %s", titleName.c_str(), titleIcon.c_str());
    // The callback holds the title strings by reference, so it must run before this call returns.
    // A layout lacking either element just goes without it.
    open(kLayoutName, [&](XoUIElement* popUp) {
        if (XoUIElement* pic = findChildElement(popUp, "AchieveCompletePic")) pic->setFile(titleIcon);
        if (auto* name = findChild<XoUILabelTTF>(popUp, "AchieveName")) name->setText(titleName);
    });
}
