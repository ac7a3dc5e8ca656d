#pragma once
// The island hub "SceneIsland": the screen every player lands on after login
// and every way back ends on. It shows the top bar, the island button panel
// and a strip of mode pages (duel, stage, programme mode); the page in the
// centre is shown large and bright, its neighbours smaller and greyer, and a
// page opens its mode's screen. Back with nothing open asks whether to quit.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "economy/TShopKeys.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;
class XoUIPageContainer;
class XoArmature;

class TSceneIslandNew : public XoSingleton<TSceneIslandNew>,
                        public TScreen,
                        public TProtocolProcessorUINewbieGift::Hub {
public:
    // The grading of a page by its distance from the current page.
    struct Grade {
        double scale;
        double greyFactor;
        int zOrder;
        // 255 x factor, the fraction dropped.
        int grey() const { return (int)(255 * greyFactor); }
    };
    static constexpr Grade kGrades[] = {{1, 1, 0}, {0.81, 0.5, -1}, {0.765, 0.2, -2}, {0.7, 0.1, -3}};
    // Armature animations of the mode pages.
    static constexpr int ANI_NORMAL = 0, ANI_CURRENT = 1, ANI_TOUCHED = 2;
    // Seconds between two page-tracking ticks.
    static constexpr double kTrackInterval = 1.0 / 30;
    // Seconds a graded page takes to reach its scale.
    static constexpr double kScaleSeconds = 0.1;
    // The wait after a touched page's animation, before its mode opens.
    static constexpr double kTouchWait = 0.5;
    // The floor leans by this much per point the strip moved.
    static constexpr double kSkewPerPoint = 0.05;

    TSceneIslandNew();

    // The hub's root while it is shown.
    XoUIElement* m_Root = nullptr;
    bool m_Setting_VIP_Selected = false;
    // The strip of pages that slides, and its x at the last tracking tick.
    XoUIElement* m_PageElement = nullptr;
    double m_LastPageElementPosX = 0;
    int m_LastPageIndex = 1;
    int m_LastPageIndexAnimation = 1;
    XoUIElement* m_ImageFloor = nullptr;
    // 3, or 2 while programme mode is switched off.
    int m_PageCount = 3;
    // What a gotoPage slide calls at its end.
    using PageFn = std::function<void(XoObject* sender)>;
    XoObject* m_Sender = nullptr;
    PageFn m_CallbackFunction;
    // Remote-control fields.
    std::optional<int> m_BottomItemCount;
    std::optional<int> m_save_selectIndex;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // The newbie gift is not claimed yet: the remote-control help opens (once).
    void giftUnclaimed() override;
    // The page tracking, every 1/30 s.
    void scheduleTime(XoUIElement* element, double delta);

    // ---- pages ----
    // Grades every page by its distance from the index (0..3).
    void changePage(int index);
    // The strip came to rest on a page: the current-page animation moves there.
    void onCurrentIndexCallback(XoUIElement* container, int index);
    void onCurrentIndexCallback(int index);
    // Plays an armature animation; with a finish method and data, a 0.5 s wait
    // follows and the method gets (the action's element, the data).
    void playAnimation(XoArmature* armature, int index, void (TSceneIslandNew::*finish)(XoUIElement*, void*) = nullptr,
                       std::optional<int> data = std::nullopt);
    // A touch on a mode page: its animation, then the mode.
    void onButtonArmature(XoUIElement* page);
    void finishAnimationCallback(XoUIElement* action, void* data);
    // A page's button: the mode at once.
    void onButtonSetting(XoUIElement* button);
    // Opens the mode of a page (0 duel, 1 stage, 2 programme mode).
    void clickIsland(int index);
    // Slides the strip to a page in the given seconds, then calls function(sender).
    void gotoPage(int index, double seconds, XoObject* sender, PageFn function);
    void onEndGotoPage(XoUIElement* element);

    // Answer of "确认要退出游戏吗？": RET_CONFIRM ends the application at once
    // through the director; nothing is saved or sent. Any other code does nothing.
    void ExitSysterm(int code);

    // ---- remote control ----
    // The rows of the focus table: the top bar's two buttons, the duel, stage
    // and programme pages' entries, the panel's bottom row; the panel's right
    // column lies right of the mode entries.
    static constexpr const char* kDuelEntry = "QmButtonModeSceneIslandNewDanTiaoMoShi";
    static constexpr const char* kStageEntry = "QmButtonModeChuangGuanMoShi";
    static constexpr const char* kProgrammeEntry = "QmButtonMode2";
    static constexpr const char* kTopEntries[] = {"XoUIButton_LayerTopInfoStyle2_PlayerHerd",
                                                  "XoUIButton_LayerTopInfoStyle2_VipUp"};
    // The top bar's sound button ends the top row where the bar shows it; the
    // panel's toggle ends the bottom row, below the right column's foot.
    static constexpr const char* kSoundButton = "QmButtonSound";
    static constexpr const char* kPanelToggle = "QmButtonShowPanel";
    static constexpr const char* kBottomEntries[] = {
        "XoUIButton_UIIslandPanel_Bottom2", "XoUIButton_UIIslandPanel_Bottom1", "XoUIButton_UIIslandPanel_Bottom0"};
    static constexpr double kMiddleScale = 0.7, kBottomScale = 0.3, kShopScale = TShopKeys::kScale;
    // Twenty ones: every tutorial done.
    static constexpr const char* kAllTutorials = "11111111111111111111";

    // Sets the focus up on the middle row with the stage entry focused; in
    // shop mode (only while the shop overlay is there) the shop's rows take
    // the top and middle rows.
    void initSTB();
    void OnExitSTB();
    void LeftRightKeyOption(int key);
    void UpDownKeyOption(int key);
    void MiddleAreaKeyOption(int key);
    void DownAreaKeyOption(int key);
    void TopAreaKeyOption(int key);
    void RightColumnKeyOption(int key);
    void SelectKeyOption();
    // The mode entries shown (the programme mode's when its page is there),
    // and the panel's bottom row as shown (the chat button first).
    std::vector<std::string> middleRow() const;
    std::vector<std::string> topRow() const;
    std::vector<std::string> bottomRow() const;
    // The focus is in the panel's right column (entered by right past the last mode entry).
    bool m_RightColumn = false;
    std::optional<std::string> m_Save_Right_Select_Index;
    // ---- shop mode ----
    // The shop's goods list arrived (m_TotleItemNumber set): the bottom row
    // becomes the goods cells (or, with the buy window asked for, its options).
    void ReInitShopBottomTable();
    void ShopPageSelectKeyOption();
    // The panel's shop button set shop mode and the overlay is there.
    bool shopMode() const;

    XoUIPageContainer* pageContainer() const;
    XoUIElement* page(int index) const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Back with nothing open asks whether to quit.
    void onKey(int key) override;

private:
    // The help pop-up's step keys; true when the pop-up is open (it holds every other key).
    bool helpArrow();
    bool helpOk(bool storeProgress);
    bool helpBack();
    // The help pop-up's step, an open yes/no box or another box or the promotion hold a left or right.
    bool arrowHeld(int key);
    // The focus frame on the named element, by the row it is in.
    void focusMiddle();
    void focusBottom();
    void focusTop();
    void enterRightColumn();
    void setLook(const std::optional<std::string>& button, int status);
    void closeBuyWindow();
    // After the buy window: the goods cells back in the bottom row, the focus on the good it was opened for.
    void restoreGoodsRow();
    std::optional<int> m_saveGoodsFocus;
    void init();
    // The exit question is open or waiting in the box queue: a second back
    // does not queue another behind it.
    bool m_bExitAsked = false;
    void gradePage(XoUIElement* page, int distance, bool animate);
    void askExit();
};
