#pragma once
// The earlier full-screen shop "SceneShop", kept beside the shop overlay: a
// two-level menu over six goods types, a grid of six goods a page (three
// across, two rows), the chosen good's detail panel with three description
// lines that scroll when wider than their box, a buy window with the
// server's price options, buying, and the give/ask pop-up. It reads its own
// layouts of the goods list and price replies and has the older top bar, whose close button goes to the island hub.
// Remote keys: the arrows walk what it shows, OK presses, back leaves for the
// hub; the buy window takes the keys while it is shown.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorSceneShop.h"
#include "economy/TSceneNewShop.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class XoUILabelTTF;

class TSceneShop : public XoSingleton<TSceneShop>, public TScreen, public TProtocolProcessorSceneShop::Screen {
public:
    static constexpr const char* kLayoutName = "SceneShop";
    static constexpr const char* kCellTemplate = "SceneShop_ItemButton";
    static constexpr int kPageCells = 6;
    // Goods types of this screen.
    static constexpr int TYPE_CHARM = 1, TYPE_PROPS = 2, TYPE_OTHER = 3, TYPE_FIGURE = 4, TYPE_VIP_FIGURE = 5,
                         TYPE_BOSS_FIGURE = 6;
    // First menu: 1 goods, 2 figures.
    static constexpr int MENU_GOODS = 1, MENU_FIGURES = 2;
    // Width of a description line's box, and the scroll's speed (per second) and first wait.
    static constexpr double kLineWidth = 333, kScrollSpeed = 40, kScrollWait = 3;
    // Pictures of the figures menu are drawn at this scale.
    static constexpr double kFigureScale = 180.0 / 384.0;

    using GoodsList = TSceneNewShop::GoodsList;
    // Price options of the buy window: m_count options.
    struct BuyItemInformation {
        int m_count = 0;
        int m_shopItemId = 0;
        std::string m_vipTipMsg;
        std::vector<int> m_priceId;
        std::vector<std::string> m_costUseMsg, m_rebateMsg;
        std::vector<int> m_costType, m_itemNum, m_itemPrice;  // m_costType: 0 diamonds, 1 gold
    };
    // Where one to four price options stand in their group: the first one's
    // height, then the cost line to the discount line, then the discount line
    // to the next option (relative to the group's height).
    struct OptionPlaces {
        double first, costToDiscount, discountToNext;
    };

    TSceneShop();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    std::optional<std::map<int, GoodsList>> m_ItemTable;
    int m_iShowType = -1;
    int m_iFirstaryMenuIdx = -1;
    int m_currentPageIndex = -1;
    int m_currentItemIdx = -1;
    std::optional<BuyItemInformation> m_tBuyItemInformation;
    // First-menu tag x 10 + second-menu index -> goods type.
    const std::map<int, int> m_tSecondaryMenuIndex = {{10, TYPE_PROPS},  {11, TYPE_CHARM},      {12, TYPE_OTHER},
                                                      {20, TYPE_FIGURE}, {21, TYPE_VIP_FIGURE}, {22, TYPE_BOSS_FIGURE}};
    const XoPoint m_tItemPosition[kPageCells] = {{0.167, 0.75}, {0.5, 0.75}, {0.833, 0.75},
                                                 {0.167, 0.25}, {0.5, 0.25}, {0.833, 0.25}};
    const OptionPlaces m_tBuyItemInformationPos[4] = {
        {0.54, 0.16, 0.18}, {0.74, 0.16, 0.2}, {0.88, 0.16, 0.18}, {0.925, 0.115, 0.135}};

    // ---- host calls and layout handlers ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onFirstaryMenu(XoUIElement* box);
    void onSecondaryMenu(XoUIElement* box);
    void onPageContainerCallback(XoUIElement* pager, int page);
    void onChooseItem(XoUIElement* cell);
    void onBuyItem(XoUIElement* sender);
    void onBuyItemSure(XoUIElement* sender);
    void onGiveGift(XoUIElement* sender);
    void onDemand(XoUIElement* sender);
    void onCloseShowBuy(XoUIElement* sender);
    // The top bar's close: to the island hub.
    void onBack();

    // ---- the processor's replies ----
    void listArrived(int shopType, GoodsList list);
    void pricesArrived(BuyItemInformation prices);
    void buyResult(bool ok, const std::string& content, int tickets, int gold, int costType) override;
    // The replies in this screen's layouts, each list cut or padded to the id list.
    void shopListOk(const TMessage::TRATE_GetShopListOk_Earlier& list) override;
    void itemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& prices) override;

    // ---- steps ----
    void initTable();
    void chooseItem(int index);
    void pageChanged(int page);
    // The shown list, or none.
    const GoodsList* shownList() const;
    // The selected price option, or -1.
    int selectedOption() const;
    // Puts a description line's text in its box; a text wider than the box
    // waits, then scrolls leftwards round and round.
    void setScrollingLine(XoUILabelTTF* label, const std::string& text);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void showType(int type);
    void fillPage(XoUIElement* page, int type, int index);
    void layoutOptions();
    void giveOrAsk(bool give);
    XoUIElement* child(const std::string& name) const;
    // The screen's controls, and the buy window's while it is shown.
    TFocusWalk m_walk, m_buyWalk;
};
