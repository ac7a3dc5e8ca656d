#pragma once
// The new-title pop-up "AchieveCompleted": the title's icon and name slide in
// at the top left, stay four seconds and fade out (TCornerPopUp). The global
// push of a new title opens it.
#include <string>

#include "platform/base/XoSingleton.h"
#include "progress/TCornerPopUp.h"

class TAchieveCompleted : public XoSingleton<TAchieveCompleted>, public TCornerPopUp {
public:
    static constexpr const char* kLayoutName = "AchieveCompleted";
    TAchieveCompleted();
    // Shows a new pop-up on the running frame (nothing without one). titleId is not shown.
    void createAchieveCompleted(int titleId, const std::string& titleName, const std::string& titleIcon);
    void AchieveCompleteBtnClick(XoUIElement* button) { closeFrom(button); }
};
