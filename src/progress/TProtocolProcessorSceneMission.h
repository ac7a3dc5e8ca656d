#pragma once
// The tasks screen's processor: the task list and the claim of a task's
// reward (MAIN_TASK). Registered while the tasks screen is shown.
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "progress/TRewardList.h"

class TProtocolProcessorSceneMission : public XoSingleton<TProtocolProcessorSceneMission>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneMission();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests, with the loading box; nothing while not connected ----
    void Send_TASK_GetTaskList(int playerId);
    // The task's rewards in the claim order.
    void Send_TASK_CommitTask(int playerId, int taskId, const TRewardClaim& rewards);

    // ---- replies ----
    // The whole list: the screen fills its cards.
    void Parse_TASK_GetTaskListOk(const TMessage::TASK_GetTaskListOk& m);
    // The task id and the granted rewards: the reward overlay.
    void Parse_TASK_CommitTaskOk(const TMessage::TASK_CommitTaskOk& m);

    // The tasks screen that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void taskListOK(const TMessage::TASK_GetTaskListOk& list) = 0;
        virtual void CommitTaskBack(int taskId, const std::vector<TRewardItem>& granted) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
