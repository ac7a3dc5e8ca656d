#pragma once
// The personal centre "ScenePersonalPack": a Shop tab that opens the shop
// overlay, and a menu of three pages: the own profile card, the backpack and
// the skill book. Opened by its layout name (profile card), by
// replacePackWithPack (backpack) or by replacePackWithSkill (skill book).
//
// The backpack is a grid of the player's items, fifteen to a page (five
// columns, three rows), with page dots, a detail panel for the selected
// item, a use button and a sale window whose count buttons repeat while held.
// The item list is fetched at the backpack's first showing in a visit and
// whenever refreshPack marked it stale; a successful use or sale changes the
// local copy without asking again.
//
// Remote keys: the focus starts locked in the backpack grid (or, sent
// straight to the skills, in the skill book's grid). On the backpack the
// arrows move the selection over the grid's items, turning the page with it
// when the next item is on another page; on the skill book they move over the
// twelve skills and OK asks to learn the focused one. OK on an item opens its
// use and sale; RIGHT past the last item reaches them too, and from them the
// return button and the top bar; LEFT from the skill book's first column
// reaches the selected skill's learn, equip and level-up. On the profile card
// they walk the card's buttons (titles, share, upload, information, the
// rename pen and Weibo), the return button and the top bar's, and OK presses
// them. UP from the grids' top rows and LEFT where the card has nothing that
// way take the focus to the menu row, whose OK opens the entry's page
// (the profile entry: the titles overlay, which takes the keys, hands them
// here and closes at the first back) and whose DOWN goes into the page shown; UP again
// reaches the Shop and Personal tabs. LEFT there
// marks shop mode and OK opens the shop overlay, whose tabs, goods and buy
// window the keys then drive (back steps out of the buy window, then out of
// the goods, then closes the shop). Open boxes and the promotion pop-up take
// OK and back first; back closes what is open, else leaves the screen.
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "progress/TProtocolProcessorScenePersonalPack.h"

class XoUIElement;

class TScenePersonalPack : public XoSingleton<TScenePersonalPack>,
                           public TScreen,
                           public TProtocolProcessorScenePersonalPack::Screen {
public:
    static constexpr const char* kLayoutName = "ScenePersonalPack";
    static constexpr const char* kCellLayout = "ScenePersonalPack_ItemContainer";
    static constexpr int MENU_INFO = 0, MENU_PACK = 1, MENU_SKILL = 2;
    static constexpr int kPageCells = 15, kColumns = 5;
    // Seconds between two steps of a held count button.
    static constexpr double kSaleRepeat = 0.1;

    // The backpack list, every list as long as `name`: itemNum a count, or hours
    // left (-1 permanent) for a time item; useType 1 use/stop, 2 rename pen, 3
    // image card, 4 consumable, 5 head card, 6 fragment; showType 0 time item,
    // 1 counted item; autoUse 0 by hand, 1 automatically, 2 never.
    using PackTab = TMessage::PLAYER_GetPackageListOk;

    TScenePersonalPack();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    int m_chooseMenuIndex = -1;
    bool m_bResumeBeforeMenuIndex = false;
    std::optional<PackTab> m_tPackTab;
    bool needRefreshPack = false;
    int m_currentItemIdx = -1;
    int m_currentPageIndex = -1;
    int m_saleNum = 0;
    // ---- remote-control focus ----
    // Grid mode: the arrows move over the backpack grid by the focus state's m_SelectIndex.
    bool m_Package_ItemsTab_Select_Flag = false;
    // The shop's buy window holds the keys (set by the OK that opens it,
    // cleared by the OK that buys and when the window closes); no LEFT or RIGHT
    // acts in this screen's grids meanwhile.
    bool m_ScenePersonalPack_Select_Shop_Buy_Flag = false;
    // Set by each shop goods list: the next DOWN in the skill grid stays on the skill and clears it.
    bool m_ScenePersonalInfo_Select_Bottom_Flag = false;
    // Shop mode, the shop-to-personal step and the tab-row gate: cleared at each entry.
    bool m_ScenePersonalPack_Select_Shop_Flag = false;
    bool m_ScenePersonalPack_Select_Shop_To_Pack_Flag = false;
    bool m_ScenePersonalInfo_Select_Top_Flag = false;
    // Titles mode: the keys drive the titles overlay opened from the menu row.
    bool m_ScenePersonalInfo_Select_Achievement_Flag = false;
    int m_ScenePersonalInfo_Achievement_Select = 0;       // tab, 1 to 3
    int m_ScenePersonalInfo_Achievement_Item_Select = 0;  // row of the whole list
    int m_ScenePersonalInfo_Select_Achievement_Page = 0;
    int m_ScenePersonalInfo_Select_Achievement_PrePage = 0;

    // ---- ways in ----
    void replacePackWithPack();
    void replacePackWithSkill();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // The remote-control focus state set up at entry and torn down at exit.
    void initSTB();
    void exitSTB();
    // Desktop key-downs: the arrows as the remote's; A and S as OK and back
    // without the promotion pop-up's action (back still closes it).
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // ---- the remote's steps ----
    void LeftRightKeyOption(int key);
    void UpDownKeyOption(int key);
    // The content of the remembered menu entry (or the menu row with the lock off).
    void DownAreaKeyOption(int key);
    // OK on the focus.
    void SelectKeyOption();
    // Leaves the screen.
    void ExitKeyOption();
    // Rebuilds the content row for the remembered menu entry; the shop calls it
    // when a good's price options arrive. Only while this screen runs.
    void ReInitBottomTable();
    // Highlights row `row` of the titles list and makes the row the arrow came
    // from plain (the one above after DOWN, below after UP).
    void AchievementUpDownKeyOption(int key, int row);
    // Titles mode: the ring on the row's tick box; OK chooses that row's title.
    void ringOnTitle(int row);
    void chooseTitle();
    // The titles overlay takes the keys while it is open and hands them here
    // while this screen drives it (titles mode): false otherwise. UP from the
    // tabs (or RIGHT from the last) reaches its return button, DOWN or LEFT
    // comes back; OK on it closes the overlay; back closes it from anywhere.
    bool titlesOverlayKey(int key);
    bool m_bTitlesOnReturn = false;

    // ---- the screen's pages ----
    void onChooseMenu(XoUIElement* box);
    void onPackOrShop(XoUIElement* box);
    // The shop opened from the tab row has closed: the keys are back on the tab row.
    void shopClosed();
    void showNowMenu(int menu);
    void hideChooseMenu();
    void onPageContainerCallback(int page);
    void onBack();
    void onBackButton(XoUIElement*) { onBack(); }

    // ---- the backpack ----
    // The list reply: the record replaced as a whole and the grid rebuilt.
    void setPackTab(PackTab tab) override;
    void initTable();
    void chooseItemByIndex(int index);
    void onChooseItem(XoUIElement* cellBg);
    void isShowNowItem(bool show);
    void isShowNowItemButton(bool show);
    void bigPngToNormal(XoUIElement* image, double factor, std::optional<double> base = std::nullopt);
    void onUseItem(XoUIElement* button);
    void updateAfterUse() override;
    void onSale(XoUIElement* button);
    // OK on an item opens its use and sale pair to the keys: LEFT and RIGHT
    // choose, OK presses, back returns to the grid. The sale window takes the
    // keys while it is shown: the arrows walk its minus, plus, confirm and
    // close buttons (the ring starts on confirm), OK presses the marked one
    // (minus and plus step the count by one), back closes it.
    void openChoices();
    bool choiceKey(int key);
    void focusChoice(int index);
    bool saleKey(int key);
    int m_iChoiceFocus = 0;
    void initShowSale();
    void saleSumChange(int step);
    void setSaleSumTip();
    void onSureSale(XoUIElement* button);
    void onCloseSale(XoUIElement* button);
    void updateAfterSale(int obtainGold) override;
    void onStartSaleDown(XoUIElement* button);
    void onEndSaleDown(XoUIElement* button);
    void SaleDownTime(XoUIElement* element, double dt);
    void onStartSaleUp(XoUIElement* button);
    void onEndSaleUp(XoUIElement* button);
    void SaleUpTime(XoUIElement* element, double dt);
    void costNowItem(int n);
    void delOneItem(int index);
    void refreshPack();

    // ---- head cards and fragment compose ----
    // A head card lets the player pick one head of a server list (ten a page,
    // five columns, two rows); a fragment composes into another item. A
    // successful compose is marked by a celebration over the screen, after
    // which the backpack reloads and the fragment window closes.
    static constexpr const char* kHeadCellLayout = "ScenePersonalPack_ShowHeadCell";
    static constexpr int kHeadPageCells = 10;
    static constexpr double kCelebrationSeconds = 3.4;
    // The heads of a head card, every list as long as shopItemId.
    using HeadTab = TMessage::PLAYER_GetHeadIconListOk;
    struct Fragment {
        std::string itemIcon, itemName;
    };
    std::optional<HeadTab> m_tHeadTab;
    int m_iHeadIdx = -1;
    // The item whose head chooser or fragment window was asked for: its
    // requests name it, wherever the backpack's selection is since.
    std::optional<int> m_windowItemId;
    // The head the remote's ring marks in the open chooser.
    int m_iHeadFocus = 0;
    // The backpack's index of m_windowItemId, or -1.
    int windowItem() const;
    // While the head chooser or the fragment window is shown, it takes the keys:
    // the arrows move over the heads, OK chooses or composes, back closes it.
    bool headChooserKey(int key);
    bool fragmentKey(int key);
    void focusHead(int index);
    // The heads of the chooser's shown page, in order.
    std::vector<XoUIElement*> shownHeads() const;
    // The ring over an open window's own buttons (the chooser's close, the
    // fragment window's compose and back, the sale window's count buttons,
    // its confirm and its close).
    TFocusWalk m_popUpWalk;
    Fragment m_tFragment;
    // A compose sent and not answered yet: the confirm button sends no other.
    bool m_bComposeInFlight = false;
    // The celebration's element XML with four parameters, in order: its
    // duration in seconds, the armature, the icon's picture and the icon's
    // visibility ("True" or "False").
    static std::string xmlParAction(double seconds, const std::string& armature, const std::string& icon,
                                    bool iconVisible);
    void setHeadTab(HeadTab tab) override;
    void onShowHeadCard();
    void pageCallback(int page);
    void onHeadPageChanged(XoUIElement* container, int page) { pageCallback(page); }
    void onConfirmShowHead(XoUIElement* cell);
    void onChooseHeadCallback(int code);
    void selectHeadBack(bool isSuccess, const std::string& message) override;
    void onCloseShowHead(XoUIElement* button = nullptr);
    void ShowFragment(const std::string& itemName, int costNum, int costType, int composeBase,
                      const std::string& itemIcon) override;
    void onFragmentSure(XoUIElement* button = nullptr);
    void composeBack(bool composeResult, const std::string& content, int costTicks, int costGold) override;
    void afterFragment(bool composeResult);
    void endParAction(XoUIElement* element = nullptr);
    void onFragmentBack(XoUIElement* button = nullptr);
    void imageOpacityAction(XoUIElement* image);

    // The page shown in the grid (the visible page of ScenePersonalPack_ItemTab), -1 for none.
    int shownPage() const;
    // The index of the last page for the list held (-1 for an empty list).
    int lastPage() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void bindHeadCards();
    // Both windows closed and no compose in flight (at entry).
    void resetHeadCards();
    // The OK and back steps; the desktop's start at the boxes, past the promotion pop-up's action.
    void enterSteps(bool promotion);
    void backSteps(bool promotion);
    // The menu row: LEFT and RIGHT along its entries, OK opens the entry's page.
    void menuRowKey(int key);
    void menuRowOk();
    // OK in the skill grid: the focused skill selected and its study question asked.
    void skillOk();
    // Takes the focus to the menu row on the entry of the page shown.
    void focusMenuRow(int menu);
    // From the menu row into the page shown: the card's buttons, the
    // backpack's grid at its position, the skill book's grid at its skill.
    void enterPage();
    // The tab row above it (Shop, Personal): LEFT and RIGHT between the two,
    // OK on Shop opens the shop overlay, DOWN back to the menu row.
    void tabRowKey(int key);
    void focusTabRow();
    // Shop mode: LEFT on the tab row marks it, RIGHT clears it. Once OK on the
    // Shop tab opened the shop overlay the keys drive the shop: the row above
    // holds its "store" and "package" (OK on "package" goes to the backpack),
    // the menu row its tabs, the content row its goods and then its buy
    // window's options. After a purchase or the buy window's close the focus
    // returns to the first good on the first page.
    bool shopRows() const;
    void markShopMode(bool on);
    void openShop();
    void shopTabRowKey(int key);
    void shopKey(int key);
    void shopOk();
    void shopGoodsAgain();
    std::optional<std::string> m_menuEntryBeforeShop;
    void openMenu(int menu);
    void backpackGridKey(int key);
    void skillGridKey(int key);
    // The buttons of the backpack's and the skill book's pages beside their
    // grids (use and sale; learn, equip and level-up), the screen's return
    // button and the top bar's: reached where the grid's own move finds
    // nothing that way (RIGHT past the backpack's last item, LEFT from the
    // skill book's first column), walked by the arrows, pressed by OK; a step
    // onto the grid goes back into it, LEFT where nothing lies to the menu row.
    TFocusWalk m_pageWalk;
    std::vector<const XoUIElement*> pageAreas() const;
    std::vector<XoUIElement*> gridItems() const;
    void backToGrid(size_t item);
    bool stepOutOfGrid(const XoUIElement* from, int key);
    void pageButtonKey(int key);
    // The profile page: the arrows walk the card's buttons, the screen's
    // return button and the top bar's (reached by UP; LEFT and RIGHT stay on
    // the bar or off it); OK presses the one the ring is on. Where nothing lies
    // to the left, LEFT goes back to the menu row, whose DOWN (on the profile
    // entry while the card shows) comes in again.
    TFocusWalk m_cardWalk;
    std::vector<XoUIElement*> cardControls() const;
    void cardKey(int key);
    void enterCard();
    void cardOk();
    // Titles mode: the overlay's tabs and, locked, its rows.
    void titlesKey(int key);
    void enterTitles();
    void titlesToTabs();
    void leaveTitles();
    void closeTitles();
    // Asks for the backpack list when none is held or it is stale, unless a request is out.
    void askPackList(bool loading);
    bool m_packListAsked = false;

    bool hasItem(int index) const;
    // Shows page p of the grid and hides the others.
    void showPage(int page);
    // Moves the selection (and the focus ring) to the cell, turning the page with it.
    void focusCell(int index);
    void ringOnElement(const std::string& name, double scale);
    XoUIElement* cell(int index) const;
    // The focus ring on the cell.
    static constexpr double kRingScale = 0.56;
    void ringOn(int index, double scale = kRingScale);
};
