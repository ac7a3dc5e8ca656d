#pragma once
// The finished-task pop-up "MissionCompleted": the task's picture and the
// finished target slide in at the top left, stay four seconds and fade out
// (TCornerPopUp). Ready for a caller that announces finished tasks.
#include <string>

#include "platform/base/XoSingleton.h"
#include "progress/TCornerPopUp.h"

class TMissionCompleted : public XoSingleton<TMissionCompleted>, public TCornerPopUp {
public:
    static constexpr const char* kLayoutName = "MissionCompleted";
    TMissionCompleted();
    // taskType 1 to 5: the task card's picture (none for another value). taskId is not shown.
    void createMissionCompleted(int taskId, int taskType, const std::string& targetName);
    void MissionCompletedBtnClick(XoUIElement* button) { closeFrom(button); }
};
