#pragma once
// The tasks screen "SceneMission": the player's tasks as cards, five to a
// page, and the claim of a finished task's reward, which the reward overlay
// celebrates. Entered by its layout name; driven by touch and the remote.
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "progress/TProtocolProcessorSceneMission.h"
#include "progress/TRewardList.h"

class TSceneMission : public XoSingleton<TSceneMission>, public TScreen, public TProtocolProcessorSceneMission::Screen {
public:
    static constexpr const char* kLayoutName = "SceneMission";
    static constexpr int kCardsPerPage = 5;
    // Dots shown at most (each is 0.02 of the screen wide).
    static constexpr int kMaxDots = 50;

    // The task-list reply, lists in list order (the ignored fields left out).
    // The task list: taskStatus 1 under way, 2 finished and claimable;
    // taskIconType 1 to 5; targetText and targetValue flat, task by task; the
    // rewards (TRewardList::of).
    using TaskList = TMessage::TASK_GetTaskListOk;
    // What the last claim keeps of its task.
    struct SelectItemInfo {
        bool isShare = false;
        std::string content;
        bool isPrompt = false;
        std::string shareContent;
    };

    TSceneMission();
    // The picture of a task kind 1 to 5; empty for another value.
    static std::string taskPicture(int iconType);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void OnReturnClick(XoUIElement* button);
    void returnActionCallback(XoUIElement* element);
    // The claim button of a card (tag: the card's index from 0).
    void onTaskButtonClk(XoUIElement* button);
    // The page shown (from 0): the dot marker follows.
    void OnPageChanged(int page);
    // The reward overlay's handlers.
    void goodsAcquirdBtn(XoUIElement* button);
    void displaySureBtn(XoUIElement* button);
    // The reward overlay's keys; whether the ring is on its share button.
    bool overlayKey(int key);
    void ringOnOverlay();
    bool m_overlayShare = false;
    void displayShareBtn(XoUIElement* button);
    // The overlay's share button: the claimed task's share text with a picture of the screen.
    void goodsAcquirdShareBtnClick(XoUIElement* button);

    // ---- from the processor ----
    void taskListOK(const TaskList& list) override;
    void CommitTaskBack(int taskId, const std::vector<TRewardItem>& granted) override;

    // Claims card i (from 0), as its button or the OK key does.
    void claim(int index);
    // Position from 1 of task n's (from 1) first reward item.
    int getItemIndex(int task) const { return m_rewards.getItemIndex(task); }
    int taskCount() const { return (int)m_tTaskId.size(); }
    // Whether card i's reward was granted during this visit.
    bool claimed(int index) const;

    XoUIElement* m_Root = nullptr;
    std::vector<int> m_tTaskId;
    std::vector<std::string> m_tTaskName;
    std::vector<int> m_tTaskStatus;
    std::vector<bool> m_isPrompt;
    std::vector<std::string> m_content;
    std::vector<bool> m_isShare;
    std::vector<std::string> m_shareContent;
    std::vector<bool> m_tClaimed;
    TRewardList m_rewards;  // m_tItemCount and the five flat lists
    int m_pageCount = 0;
    int m_selectItemTag = -1;
    int m_currentPage = 0;
    std::optional<SelectItemInfo> m_selectItemInfo;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void clearLists();
    XoUIElement* card(int index) const;
    XoUIElementPtr makeCard(const TaskList& list, int i, int& target);
    // Shows that page (from 0); it and the pages beside it are built, the others dropped.
    void showPage(int page);
    void buildPage(XoUIElement& pages, int page);
    // The list shown, and where in its flat target lists each card's targets start:
    // pages of cards are built from them as they come near the view.
    TaskList m_list;
    std::vector<int> m_targetAt;
    void markClaimed(int index);
    // The cards of the page shown; the ring on card i (from 0), its page shown.
    std::vector<XoUIElement*> pageCards() const;
    void focusCard(int index);
    // The return button and the top bar's buttons.
    TFocusWalk m_walk;
};
