#pragma once
// The titles screen "SceneAchievement": the player's achievements in three
// categories with their progress, and the choice of the earned title shown
// beside the name, which may offer a Weibo share. An overlay on the running
// frame opened by createAchievement. It takes the keys while it is open; over
// the personal centre, the centre's remote handling drives its tabs, pages,
// rows and return button through the operations below.
#include <string>
#include <vector>

#include "core/TCallback.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "progress/TProtocolProcessorSceneAchievement.h"

class TSceneAchievement : public XoSingleton<TSceneAchievement>,
                          public TScreen,
                          public TProtocolProcessorSceneAchievement::Screen {
public:
    static constexpr const char* kLayoutName = "SceneAchievement";
    static constexpr const char* kRowLayout = "SceneAchieveItem";
    static constexpr int kRowsPerPage = 5;
    // Categories.
    static constexpr int COMPREHENSIVE = 1;
    static constexpr int STORY = 2;
    static constexpr int PK = 3;
    // Placement of a row's reached count.
    static constexpr double INIT_POS_X = 0.974269;
    static constexpr double ONE_NUM_WIDTH = 0.018;

    // One category's list, entries in list order.
    // A category's titles, one entry per titleId: status 1 not earned, 2 earned, 3 earned and shown.
    using TitleList = TMessage::TITLE_GetTitleListOk;

    TSceneAchievement();
    // Builds the screen on the running frame and gives its root (none without a
    // frame or layout); the callback, when given, runs with the sender at the close.
    XoUIElement* createAchievement(XoObject* sender, TCallback::Fn callback = nullptr);
    // Relative x of the reached count for a target.
    static double countX(int target);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onTabComprehensive(XoUIElement* tab);
    void onTabStory(XoUIElement* tab);
    void onTabPK(XoUIElement* tab);
    void onTableItemSelect(XoUIElement* rowBox);
    void onCheckboxItemSelect(XoUIElement* tickBox);
    void OnReturnClick(XoUIElement* button);
    void returnActionCallback(XoUIElement* element);

    // ---- the personal centre's remote handling ----
    // Shows page p (from 0) of the current category, five rows, without a request.
    void AchievementUpdetePage(int page);
    // Sets the state of a row box; state 1 makes its row the remembered one.
    void onTableItemSelectStb(XoUIElement* rowBox, int state);

    // ---- from the processor ----
    void GetTitleListOk(const TitleList& list) override;
    void SetTitleOk(const std::string& titleName) override;

    // The row box of entry index i (from 0) on screen, or none.
    XoUIElement* rowBox(int index) const;
    XoUIElement* tickBox(int index) const;
    // The stored list of a category, or none.
    const TitleList* stored(int category) const;

    XoUIElement* m_Root = nullptr;
    int m_select = 0;
    int m_selectTag = -1;
    int m_newSelectTag = -1;
    int m_clickBox = -1;
    TitleList m_AchievementInfo[4];  // by category number; [0] unused
    bool m_have[4] = {false, false, false, false};
    XoObject* m_sender = nullptr;
    TCallback::Fn m_callbackFunc;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The personal centre's titles mode, else the walk over the tabs, the
    // tick boxes and the return button; back closes the screen.
    void onKey(int key) override;
    TFocusWalk m_walk;

private:
    void reset();
    void selectCategory(int category);
    void showCategory();
    void appendRow(const TitleList& list, int k, int rowTag, bool pageView);
    void setTabsTouchable(bool touchable);
    XoUIElement* findBox(const char* name, int index) const;
};
