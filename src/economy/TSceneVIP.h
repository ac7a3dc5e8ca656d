#pragma once
#include <optional>
// The membership overlay "SceneVIP" over the running screen, with four tabs:
// offers (the membership card and its term), privileges (a picture and text
// per privilege), the level table (what each membership level grants) and
// growth (level, growth value and the bar towards the next level). Each buy
// button opens the shop's lone buy window for the goods its tab's reply names.
// Opened by the top bar's membership button (members) and by a promotion.
//
// The growth bar guards its divisions: equal start and end values (or fewer
// than two of them) fill the bar when the growth value has reached the end,
// else leave it empty; level 9 with no growth value animates nothing.
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorVIP.h"
#include "economy/TSceneNewShop.h"
#include "platform/base/XoSingleton.h"

class TSceneVIP : public XoSingleton<TSceneVIP>, public TScreen, public TProtocolProcessorVIP::Screen {
public:
    static constexpr const char* kLayoutName = "SceneVIP";
    static constexpr const char* kRowLayout = "cellContainer";
    static constexpr int kTopLevel = 9;
    // The marker's relative x at a full bar.
    static constexpr double kMarkerEnd = 0.793;
    // Tab keys of the focus list, tabs 0 to 3.
    static constexpr const char* kTabKeys[4] = {"lxyh", "viptq", "djtq", "hycz"};

    TSceneVIP();

    XoUIElement* m_Root = nullptr;
    int m_isContinueSend = -1;
    int m_dayType = 0;
    TSceneNewShop::SelectShopItem vip_tab;
    // Offers.
    int shopItemId_first = 0;
    std::string shopItemIcon_first, shopItemName_first;
    // Privileges.
    std::vector<std::string> name_third, desc_third, icon_third;
    int shopItemId_third = 0;
    std::string shopItemIcon_third, shopItemName_third;
    // Level table.
    std::vector<std::string> name;
    std::vector<std::vector<std::string>> levelRows;  // the eight privilege rows, one text per level
    int curVipLevel = 0;
    // Growth.
    int currentLevel = 0, rank = 0, currentExp = 0, todayGrowth = 0;
    std::string deadline, currentGrowthMsg, vipRemark;
    std::vector<int> allLevelExp;
    int gshopItemId = 0;
    std::string gicon, gshopItemName;

    // ---- host calls and handlers ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void selectTitle(XoUIElement* sender, int index);
    void selectTitle(XoUIElement* sender);
    void clickChangeDay(XoUIElement* button);
    void clickUpgrade(XoUIElement* sender);
    void selectChangeRight(XoUIElement* box);
    void clickRightUpgrade(XoUIElement* sender);
    void clickGorwUpgrade(XoUIElement* sender);
    void onClick_Close(XoUIElement* sender);
    void KeyboardHandler(XoUIElement* frame, int message, int wparam, int lparam);

    // ---- replies ----
    void preferentialOk(int id, std::string icon, std::string itemName) override;
    void privilegeOk(std::vector<std::string> names, std::vector<std::string> descs, std::vector<std::string> icons,
                     int id, std::string icon, std::string itemName) override;
    void vipInfoOk(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows, int level) override;
    // The growth reply into the growth fields, then the growth page laid out.
    void groupInfoOk(const TMessage::VIP_GetVipGroupInfoOk& m) override;

    // The growth bar's fill (percent), the marker's x and the animation's seconds.
    struct Growth {
        double percent = 0, markerX = 0, seconds = 0;
    };
    static Growth growth(int level, int exp, const std::vector<int>& allLevelExp);
    // The highlight's relative x over a level's column.
    static double levelColumnX(int level);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    // The focus the screen under the overlay had: given back when it closes.
    struct FocusBefore {
        std::vector<std::vector<std::string>> table;
        std::optional<std::string> element;
        std::optional<int> index;
    };
    std::optional<FocusBefore> m_focusBefore;
    void focusTab(int index);
    // The shown tab's controls (its terms, privileges, buy button) and the
    // close button; or the top bar's (membership and sound).
    std::vector<XoUIElement*> contentControls(bool topBar) const;
    // The ring into the shown tab's content: by OK on its buy button (else its
    // first control), by RIGHT on the nearest control right of the tab.
    void enterContent(int key);
    // The ring in the content: the arrows walk over it, LEFT past its left edge
    // goes back to the tab, OK presses what the ring marks.
    void contentKey(int key);
    TFocusWalk m_walk;
    bool m_inContent = false;
    void resetData();
    void pulse(XoUIElement* e);
    void markPress(XoUIElement* mark, double seconds = 0.1);
    void openBuyWindow(int id, const std::string& icon, const std::string& itemName, int option, bool askGrowthAgain);
    void groupUpOK(XoObject*);
    void FinishClose(XoUIElement*);
    void layOutGrowth();
    XoUIElement* child(const std::string& name) const;
};
