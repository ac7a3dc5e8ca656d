#pragma once
// The programme-mode hall "SceneHallZhanShen": the war-god ranking of all
// time or of this week, the quick game that joins the programme-mode queue,
// the rules and the hall tutorial. When the server forms a room from the
// queue, its processor fills the current room and opens the stage room.
// Driven by touch and the remote: rows of the period tabs, the ranking rows
// and the quick-game button; where a row leads nowhere, the arrows go on to
// what lies that way (the top bar, the rules, the island panel) and walk by
// where things lie until they come back onto a row. The arrows move over the
// tabs; OK on one shows its period, as its touch does.
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class TSceneHallZhanShen : public XoSingleton<TSceneHallZhanShen>, public TScreen {
public:
    static constexpr const char* kLayoutName = "SceneHallZhanShen";
    static constexpr int CONST_ALL = 1, CONST_WEEK = 2, CONST_GOD = 4;
    static constexpr const char* kWeekTab = "XoUICheckBox_SeeneHallZhanShen_BenZhouZhanShenBang";
    static constexpr const char* kAllTab = "XoUICheckBox_SeeneHallZhanShen_ZongPaiHang";
    static constexpr const char* kQuickGame = "XoUIButton_SceneHallZhanShen_QuickGame";
    static constexpr int kRowsPerPage = 5;

    TSceneHallZhanShen();

    XoUIElement* m_Root = nullptr;
    int m_RankingMain = CONST_ALL;
    int m_RankingSub = CONST_GOD;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onQuickGame(XoUIElement* button);
    void OnAllRankingClick();
    void OnThisWeekRankClick();
    void clickLotteryRule(XoUIElement* sender);
    void onLeave();
    void closeClick(XoUIElement* sender);
    void onClickTask(XoUIElement* button);
    // After each fill of the hall's list: the hall tutorial.
    void createTeachPanel();
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // ---- remote control ----
    void initSTB();
    void OnExitSTB();
    void UpDownKeyOption(int key);
    void LeftRightKeyOption(int key);
    // The ranking rows' buttons now under the hall, in list order.
    std::vector<std::string> rankingRow() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void askForList(int period);
    void refreshFocusTable();
    void drawFocus();
    int activeRow() const;
    // The arrow from `from` to what lies that way; onto an element of a row
    // the rows take the focus again. False when nothing lies that way.
    bool walkFrom(XoUIElement* from, int key);
    void arrow(int key);
    // The focus walk outside the rows (the top bar, the rules, the panel).
    TFocusWalk m_walk;
};
