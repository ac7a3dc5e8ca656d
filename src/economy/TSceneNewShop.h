#pragma once
// The in-game shop: an overlay "SceneNewShop" added over the running screen
// (top bar, one tab of props, a paged grid of goods six to a page, the chosen
// good's detail panel, return and package buttons) with its buy window
// "SceneShop_ShowBuy" embedded, which shows the price options of one good.
// The buy window is also shown alone for one given good (the lone buy window).
// Every caller opens it with createNewShopContainer:
//   mode 1, plain shop (any addType but 2 and 3): closes back to the remembered screen;
//   mode 2, friend gift: the buy window shows only the give button;
//   mode 3, lone buy window for one item: shows only the buy button.
// Modes 2 and 3 close by removing their root and calling the caller's function.
// The overlay and its buy window take the remote's keys while they are open
// (the screen under them gets none). Over the goods the arrows move one good
// left and right and a grid row up and down, turning the pages, the detail
// panel following the focused good; past the grid's edges they walk on to the
// tab, the package button, the detail's buy button, the return button and the
// top bar. OK on a good opens its buy window, elsewhere presses what the ring
// marks; back closes the buy window, else the shop. In the buy window the
// arrows walk its price options and buttons (choosing the option they reach),
// OK on an option buys with it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorSceneNewShop.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;
class XoUICheckBox;

class TSceneNewShop : public XoSingleton<TSceneNewShop>, public TScreen, public TProtocolProcessorSceneNewShop::Screen {
public:
    static constexpr const char* kLayoutName = "SceneNewShop";
    static constexpr const char* kBuyLayoutName = "SceneShop_ShowBuy";
    static constexpr int kPageCells = 6, kColumns = 3;
    // Page dots shown at most; a longer list has none.
    static constexpr int kMaxDots = 50;
    // Modes.
    static constexpr int MODE_CLOSED = 0, MODE_SHOP = 1, MODE_FRIEND_GIFT = 2, MODE_LONE_BUY = 3;
    // Goods types: 1 charm items, 2 props, 3 other items, 4 head images.
    static constexpr int TYPE_CHARM = 1, TYPE_PROPS = 2, TYPE_OTHER = 3, TYPE_HEAD = 4;
    // Tab index (1..4) to goods type; index 0 unused.
    static constexpr int m_tMenuIndex[5] = {0, TYPE_PROPS, TYPE_CHARM, TYPE_HEAD, TYPE_OTHER};

    // One goods list: m_count entries in each list (a short list reads as absent).
    // The earlier shop screen's layout carries two more description lines
    // (m_desc2, m_desc3) and neither m_rebateNum nor m_headType.
    struct GoodsList {
        int m_count = 0;
        std::vector<int> m_itemId;
        std::vector<std::string> m_name, m_icon, m_desc, m_desc2, m_desc3;
        std::vector<int> m_sex, m_floorPrice, m_payType, m_rebatePrice, m_saleStatus, m_rebateNum, m_headType;
    };
    // Price options of one good: m_count options.
    struct BuyItemInformation {
        int m_shopItemId = 0;
        std::string m_tipMsg;
        int m_shopType = 0;  // 0 by days, 1 by pieces
        int m_count = 0;
        std::vector<int> m_costType, m_priceId, m_itemNum, m_itemPrice, m_rebatePrice;
    };
    struct Friend {
        int friendId = 0;
        std::string friendName;
        int friendIcon = 0;
    };
    struct SelectShopItem {
        int shopItemId = 0;
        std::string shopItemIcon;
        std::string shopItemName;
        int shopItemType = 0;  // index of the price option to select first
    };
    using ExternData = std::variant<std::monostate, Friend, SelectShopItem>;
    // Called with the caller before a friend-gift overlay or a lone buy window goes.
    using ChooseFunction = std::function<void(XoObject* sender)>;

    TSceneNewShop();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    int m_addType = MODE_CLOSED;
    XoObject* m_Sender = nullptr;
    ChooseFunction m_ChooseFunction;
    std::optional<Friend> m_friend;
    std::optional<SelectShopItem> m_selectShopItem;
    bool m_isInShop = false;
    std::optional<std::map<int, GoodsList>> m_ItemTable;
    int m_iShowType = -1;
    int m_iFirstaryMenuIdx = -1;
    int m_tGetGoodsOk[5] = {0, 0, 0, 0, 0};
    int m_currentItemIdx = -1;
    int m_currentPageIndex = -1;
    // The good whose cell shows as chosen (checked), or -1: an index, as cells
    // are built only while their page is near the view.
    int m_checkedItemIdx = -1;
    std::optional<BuyItemInformation> m_tBuyItemInformation;

    // ---- the way in ----
    XoUIElement* createNewShopContainer(XoObject* sender, ChooseFunction chooseCallback = nullptr,
                                        std::optional<int> addType = std::nullopt, ExternData externData = {});

    // ---- host calls (both layouts) ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- layout handlers and the hosts' key calls ----
    void onMenuGroup(XoUIElement* tab);
    void onPageChanged(XoUIElement* pager, int page);
    void onPageChanged(int page);
    void onChooseItem(XoUIElement* box);
    void onBuyItem(XoUIElement* sender);
    void onBuyItemSure(XoUIElement* sender);
    void onGiveGift(XoUIElement* sender);
    void onDemand(XoUIElement* sender);
    void onCloseShowBuy(XoUIElement* sender);
    void OnReturnClick(XoUIElement* button);
    void personalClick(XoUIElement* sender);

    // ---- the processor's replies ----
    // Shows the list of the shown type again.
    void updateTable();
    // The price options arrived: fill and show the buy window.
    void initBuyItem();
    void goodsListOk(const TMessage::TRATE_GetShopListOk& list) override;
    void itemPriceOk(const TMessage::TRATE_GetItemPriceOk& prices) override;

    // ---- steps ----
    void chooseItemByIndex(int index);
    // The good of that index chosen as a press on its cell chooses it (the
    // keys' way): its cell need not be built.
    void chooseGood(int index);
    // The name of the box of the good of that index.
    static std::string goodsBoxName(int index);
    void initBuyInformation();
    // Answer of the figure question.
    void sureBuyFigure(int result);
    // The price id of the selected option, or none.
    std::optional<int> getIPriceId() const;
    // The chosen option's index, or -1.
    int selectedOption() const;
    // The close of a plain overlay (backScene) or of the other modes.
    void returnActionCallback();
    // The shown list, or none.
    const GoodsList* shownList() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    // ---- keys ----
    // The good the ring marks, or -1 (then the walk's control has it, if any).
    int m_keyGood = -1;
    TFocusWalk m_walk, m_buyWalk;
    void goodsKey(int key);
    // An arrow from `from` past the goods' own moves: onto a cell of the page
    // shown or another control. False when nothing lies that way.
    bool walkFrom(const XoUIElement* from, int key);
    // The focus and the ring on the good: its page shown, it chosen.
    void focusGood(int index);
    void ringGood(int index);
    // The shown buy window takes the keys, its ring on the chosen option.
    void buyWindowTakesKeys(XoUIElement* window);
    void buyWindowKey(XoUIElement* window, int key);

    void init();
    void updateGoodsTable();
    XoUIElementPtr makeGoodsPage(int type, int page);
    XoUICheckBox* goodsBox(int index) const;
    void UpdateItem(XoUIElement* element, const GoodsList& list, int type, int index);
    void setBuyButtons(XoUIElement* buyWindow, bool buy, bool give, bool demand);
    void setVipTip(XoUIElement* root);
    void buyNow();
    void giveOrAsk(bool give);
    void onReturnActionFinish(XoUIElement* element);
    XoUIElement* buyWindow() const;
    XoUIElement* child(const char* name) const;
};
