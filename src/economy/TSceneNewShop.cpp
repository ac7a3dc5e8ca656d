/*
 * Runs a goods shop laid over the current screen, or its buy window alone, and sends the purchase,
 * gift or request made there. A list reply is stored by goods type, drawn as pages of cells, and
 * choosing a cell fills the detail pane; pressing buy asks for that good's prices, and the price
 * reply fills and opens the buy window. The mode set on the way in decides which buttons show and
 * what closing does. The chosen good's index is shared by all these steps, and entry must come
 * before the replies, as it sets the root and registers for them. Remote control keys go to the
 * buy window while it is visible, otherwise to the grid or the controls around it.
 */
#include "economy/TSceneNewShop.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TBuyItem.h"
#include "economy/TProtocolProcessorSceneNewShop.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneNewShop);

namespace {
constexpr const char* kTabTemplate = "SceneNewShop_groupItem";
constexpr const char* kDotTemplate = "SceneNewShopDotCheckbox";
constexpr const char* kCellTemplate = "SceneNewShopTableItem";
constexpr const char* kOptionTemplate = "sceneNewShop_showBuyItem";
constexpr const char* kOptionBoxTemplate = "sceneNewShop_showBuyCheckBox";
constexpr const char* kPager = "SceneShop_ShowItemTab";
constexpr const char* kOptionGroup = "SceneShop_BuyItemInformation";
constexpr const char* kTabPicture = "ui/shop/text_option_dati.png";

constexpr auto setVisible = setChildVisible;
constexpr auto setText = setChildText;
constexpr auto setFile = setChildFile;
std::string money(long long n) { return TToolFunction::numToMoneyStyleString(n); }

// Reads a column by index and gives 0 or an empty string when the index lies outside it. Callers
// may therefore pass an index of -1, or use a column shorter than the count, without a test of
// their own.
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < (int)v.size() ? v[i] : T();
}
// The label of a head image's kind: 1 ordinary (not shown on a cell), 2 member, 3 special.
std::string headLabel(int headType) {
    switch (headType) {
        case 1: return "ui/shop/shop_label_ordinary.png";
        case 2: return "ui/shop/shop_label_vip.png";
        case 3: return "ui/shop/shop_label_boss.png";
        default: return "";
    }
}
XoUIPageContainer* pager(const XoUIElement* root) { return findChild<XoUIPageContainer>(root, kPager); }
}  // namespace

TSceneNewShop::TSceneNewShop() : TScreen("TSceneNewShop") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onMenuGroup);
    // onPageChanged has two overloads, so the cast is needed to name the one that takes the
    // element and the page; without it the address would be ambiguous.
    bind("onPageChanged", static_cast<void (TSceneNewShop::*)(XoUIElement*, int)>(&TSceneNewShop::onPageChanged));
    XO_BIND(onChooseItem);
    XO_BIND(onBuyItem);
    XO_BIND(onBuyItemSure);
    XO_BIND(onGiveGift);
    XO_BIND(onDemand);
    XO_BIND(onCloseShowBuy);
    XO_BIND(OnReturnClick);
    XO_BIND(personalClick);
}

XoUIElement* TSceneNewShop::child(const char* name) const { return findChildElement(m_Root, name); }

// The buy window is the root itself when it was opened alone, and otherwise a child of the
// overlay. Code that goes through this lookup works in both modes.
XoUIElement* TSceneNewShop::buyWindow() const {
    if (m_Root && m_Root->getName() == kBuyLayoutName) return m_Root;
    return findChildElement(m_Root, kBuyLayoutName);
}

// Null until a list of the shown type has arrived: init sets m_iShowType to -1, which matches no
// stored list. The pointer leads into m_ItemTable, so it must not be kept past onExit, which
// resets the table.
const TSceneNewShop::GoodsList* TSceneNewShop::shownList() const {
    if (!m_ItemTable) return nullptr;
    auto it = m_ItemTable->find(m_iShowType);
    return it == m_ItemTable->end() ? nullptr : &it->second;
}

// ---- the way in ----

XoUIElement* TSceneNewShop::createNewShopContainer(XoObject* sender, ChooseFunction chooseCallback,
                                                   std::optional<int> addType, ExternData externData) {
    // The sender and callback are stored before the mode is looked at, so they apply to all three
    // ways in: friend gift, lone buy window and, for any other addType or none, the plain shop.
    m_Sender = sender;
    m_ChooseFunction = std::move(chooseCallback);
    // The mode has to be set before the overlay is added, because adding it runs onEnter and init,
    // and init reads m_addType to decide whether "package" shows. The friend gift and lone buy
    // branches replace this value.
    m_addType = MODE_SHOP;
    XoUIFrame* frame = getRunningFrame();
    if (!frame) {
        xologx("the shop needs a running screen");
        return nullptr;
    }
    // The overlay with its buy window inside, added to the running frame (its enter call starts it).
    auto addOverlay = [&]() {
        // An overlay already on the frame is kept, so a second call does not stack another one on
        // it.
        if (frame->getChildElement(kLayoutName)) return;
        XoUIElementPtr root = createRootElement(kLayoutName);
        XoUIElementPtr buy = createRootElement(kBuyLayoutName);
        // Both parts are built before either is attached, so a failure leaves the running screen
        // as it was.
        if (!root || !buy) {
            xologx("the shop cannot be shown");
            return;
        }
        // Stays hidden until a price reply comes and initBuyItem has filled in the options.
        buy->setVisible(false);
        root->addChild(buy);
        // The overlay has its own top bar: the screen's bar stays under it.
        int z = root->getZOrder();
        if (XoUIElement* bar = frame->getChildElement(TLayerTopInfoStyle2::kLayout))
            z = std::max(z, bar->getZOrder() + 1);
        frame->addChild(root, z);
    };

    if (addType == MODE_FRIEND_GIFT) {
        if (!frame->getChildElement(kLayoutName)) {
            m_addType = MODE_FRIEND_GIFT;
            addOverlay();
        }
        if (auto* f = std::get_if<Friend>(&externData)) m_friend = *f;
        // Must follow addOverlay: buyWindow() searches under m_Root, which onEnter sets while the
        // overlay is being added.
        setBuyButtons(buyWindow(), false, true, false);
        return m_Root;
    }
    if (addType == MODE_LONE_BUY) {
        // With this flag and MODE_LONE_BUY, initBuyInformation takes the picture and name from
        // m_selectShopItem, since no good was chosen in a grid.
        m_isInShop = true;
        m_addType = MODE_LONE_BUY;
        XoUIElement* window = findChildElement(frame, kBuyLayoutName);
        if (!window) {
            XoUIElementPtr built = createRootElement(kBuyLayoutName);
            if (!built) {
                xologx("the buy window cannot be shown");
                return nullptr;
            }
            frame->addChild(built);
            window = built.get();
        }
        window->setVisible(true);
        // If the window was found inside an open overlay, that overlay stays the root; the window
        // becomes the root only when there is none.
        if (!m_Root) m_Root = window;
        if (auto* item = std::get_if<SelectShopItem>(&externData)) m_selectShopItem = *item;
        setBuyButtons(window, true, false, false);
        buyWindowTakesKeys(window);
        // The window is already visible here but has no fresh options yet. They come with the
        // price reply, through itemPriceOk and initBuyItem.
        if (m_selectShopItem)
            TProtocolProcessorSceneNewShop::getInstance().Send_TRATE_GetItemPrice(m_selectShopItem->shopItemId);
        return window;
    }
    addOverlay();
    return m_Root;
}

void TSceneNewShop::setBuyButtons(XoUIElement* window, bool buy, bool give, bool demand) {
    setVisible(window, "ShowBuyAndBuy", buy);
    setVisible(window, "showBuyGiftButton", give);
    setVisible(window, "ShowBuyDemand", demand);
}

// ---- entry and exit ----

void TSceneNewShop::setVipTip(XoUIElement* root) {
    XoUIElement* tip = findChildElement(root, "SceneShop_ItemVipTip");
    if (!tip) return;
    // With membership open, the tip keeps the text it has and is just made visible; otherwise a
    // fixed text replaces it.
    if (TModuleSwitchs::getInstance().vipOpen)
        tip->setVisible(true);
    else
        setText(root, "SceneShop_ItemVipTip", TClientText::msg_newshop_vipTip);
}

// Runs for the overlay, for the buy window inside it and for a buy window opened alone. All three
// register for replies; the chat channel, top bar, key handling and first list request belong to
// the overlay.
void TSceneNewShop::onEnter(XoUIElement* root) {
    if (!root) return;
    // The embedded buy window enters with the overlay: the overlay stays the root.
    const bool embedded = root->getName() == kBuyLayoutName && m_Root && m_Root != root;
    if (!embedded) m_Root = root;
    m_scope.processor(TProtocolProcessorSceneNewShop::getInstance());
    m_scope.repliesTo(TProtocolProcessorSceneNewShop::getInstance().m_screen, this);
    if (root->getName() == kLayoutName) {
        TGlobal::getInstance().changeChatChannel(Chat_Channel_Shop);
        if (XoUIElementPtr bar = TLayerTopInfoStyle2::getInstance().createLayer(root, false, false)) bar->setZOrder(1);
        TCommon_UI_Click::getInstance().createUIClick();
        TUITeachPanel::getInstance().doNextActive();
        // The overlay takes the keys; the ring on its tab until the goods arrive.
        m_keyGood = -1;
        m_walk.reset();
        m_buyWalk.reset();
        // Notes what the ring marks on the screen below, so it has to come before the ring moves
        // to the tab. returnActionCallback gives that mark back on closing.
        m_walk.takeRing();
        takeKeys(root);
        init();
        // The tab is created in init, so it can be found and ringed only after that call.
        m_walk.focus(findChildElement(root, std::string(kTabTemplate) + "1"));
    }
    setVipTip(root);
}

void TSceneNewShop::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The embedded window goes with its overlay, whose own exit cleans up.
    if (!root || root != m_Root) return;
    m_scope.release();
    m_keyGood = -1;
    m_walk.reset();
    m_buyWalk.reset();
    m_ItemTable.reset();
    m_checkedItemIdx = -1;
    m_tBuyItemInformation.reset();
    // returnActionCallback and onKey test m_Root, so a closing animation or a key that comes after
    // the exit has no effect.
    m_Root = nullptr;
    m_ChooseFunction = nullptr;
    m_Sender = nullptr;
    m_friend.reset();
    m_selectShopItem.reset();
    m_addType = MODE_CLOSED;
    TGlobal::getInstance().gcOnExit();
}

void TSceneNewShop::init() {
    setVisible(m_Root, "package", m_addType == MODE_CLOSED || m_addType == MODE_SHOP);
    // Starts with an empty table, so lists from an earlier stay are not shown again.
    m_ItemTable.emplace();
    m_iShowType = -1;
    m_iFirstaryMenuIdx = -1;
    m_currentItemIdx = -1;
    m_currentPageIndex = -1;
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "MenuGroup")) {
        group->cleanCheckBox();
        XoUIElementPtr tab = createRootElement(kTabTemplate);
        if (auto box = std::dynamic_pointer_cast<XoUICheckBox>(tab)) {
            // The number at the end of the name and the tag must agree: the name is used to find
            // the tab for the ring, the tag to index m_tMenuIndex and m_tGetGoodsOk.
            box->setName(std::string(kTabTemplate) + "1");
            box->setTag(1);
            setFile(box.get(), "statePic1", kTabPicture);
            setFile(box.get(), "statePic3", kTabPicture);
            group->setCheckBox(box);
        }
    }
    // Only the props tab is shown; a head-image tab would be hidden without membership.
    if (!TModuleSwitchs::getInstance().vipOpen) setVisible(m_Root, std::string(kTabTemplate) + "3", false);
    // Marks each tab as not loaded, so its first selection after entry asks the server.
    for (int& ok : m_tGetGoodsOk) ok = 0;
    TProtocolProcessorSceneNewShop::getInstance().Send_TRATE_GetShopList(m_tMenuIndex[1]);
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "MenuGroup")) group->setCheckIndex(0);
    // goodsListOk uses this index to mark the tab as loaded, so it must be set before the first
    // reply. It also makes onMenuGroup ignore a press on the tab already open.
    m_iFirstaryMenuIdx = 1;
}

// ---- tabs ----

void TSceneNewShop::onMenuGroup(XoUIElement* tab) {
    if (!tab || !m_Root) return;
    const int index = tab->getTag();
    // Tags 1 to 4 are the valid indices into the per-tab arrays. Another tag, or the tab already
    // open, is dropped before the loading sign appears, as nothing would then take it away.
    if (index == m_iFirstaryMenuIdx || index < 1 || index > 4) return;
    TAudioManager::getInstance().playEffectClickOk();
    // Taken down again in updateTable or updateGoodsTable, either at once for a list already held
    // or when the reply arrives.
    TMsgManager::getInstance().showLoadding();
    m_iFirstaryMenuIdx = index;
    if (XoUIElement* pic = findChildElement(tab, "statePic3")) {
        pic->stopAllActions();
        pic->setScale(1.2);
        pic->runUIAction(XoUIActionScaleTo::create(0.1));
    }
    const int type = m_tMenuIndex[index];
    // A tab not yet loaded leaves m_iShowType alone, so the old goods stay usable until
    // goodsListOk switches the type. A loaded tab is redrawn from m_ItemTable without a new
    // request.
    if (m_tGetGoodsOk[index] == 0) {
        TProtocolProcessorSceneNewShop::getInstance().Send_TRATE_GetShopList(type);
        return;
    }
    m_iShowType = type;
    updateTable();
}

// ---- the grid ----

void TSceneNewShop::updateTable() {
    if (XoUIPageContainer* tab = pager(m_Root)) {
        if (XoUIElement* strip = tab->getInnerContainer()) strip->stopAllActions();
        // Drops the old pages first, so that a type without a list leaves an empty grid and not
        // the goods of the previous tab.
        tab->setPageSource(0, nullptr);
    }
    if (!shownList()) {
        TMsgManager::getInstance().endLoadding();
        return;
    }
    updateGoodsTable();
}

void TSceneNewShop::updateGoodsTable() {
    // Needs a list to be present: updateTable tests shownList() before calling here.
    const GoodsList& list = *shownList();
    XoUIPageContainer* tab = pager(m_Root);
    auto* dots = findChild<XoUICheckBoxGroup>(m_Root, "dotGroup");
    TGlobal_Frame_Setting_STB::getInstance().setItemCount(list.m_count);
    // Rounds up, so a partly filled last page counts as a page: kPageCells goods give 1 page, one
    // more gives 2, and none give 0.
    const int pages = (list.m_count + kPageCells - 1) / kPageCells;
    // A dot per page while they fit; a longer list turns by the arrows and drags alone.
    const int dotCount = pages <= kMaxDots ? pages : 0;
    if (dots) {
        dots->cleanCheckBox();
        dots->removeAllChildren();
        // The strip grows with the number of dots, 0.02 for each, so that 5 dots take a width of
        // 0.1 and the dots keep the same size for any count.
        dots->setRelativeSize(0.02 * dotCount, dots->getRelativeSize().height);
    }
    for (int k = 0; dots && k < dotCount; ++k) {
        if (auto dot = std::dynamic_pointer_cast<XoUICheckBox>(createRootElement(kDotTemplate))) {
            dot->setTag(k);
            dot->setName(std::string(kDotTemplate) + std::to_string(k));
            dot->setRelativeSize(1.0 / dotCount, 1);
            // Centres each dot in its equal share of the strip: with 4 dots the positions are
            // 0.125, 0.375, 0.625 and 0.875.
            dot->setRelativePosition((k + 0.5) / dotCount, 0.5);
            dots->setCheckBox(dot);
        }
    }
    m_currentItemIdx = 0;
    // The indices are set before the pager gets its source, because makeGoodsPage reads
    // m_checkedItemIdx while building cells, and a report of page 0 must find that page already
    // current.
    m_currentPageIndex = 0;
    m_checkedItemIdx = -1;
    if (tab) {
        // Only the page in view and those beside it are built, however long the list is.
        const int type = m_iShowType;
        // The type is captured by value: pages are built later, when m_iShowType may already stand
        // for another tab.
        tab->setPageSource(pages, [this, type](int k) { return makeGoodsPage(type, k); });
        if (pages > 0) tab->showPage(0);
    }
    if (dots) dots->setCheckIndex(0);
    TMsgManager::getInstance().endLoadding();
    setVisible(m_Root, "goodsBoard", true);
    setVisible(m_Root, "singleItemShow", true);
    if (list.m_count > 0) chooseItemByIndex(0);
    // The overlay's keys start on the first good; with none, on the tab.
    if (m_Root->getName() != kLayoutName) return;
    if (list.m_count > 0) {
        m_walk.reset();
        // The focus is held either by a good, with m_keyGood at its index, or by a control in
        // m_walk. onKey looks at m_keyGood first, so it must be -1 whenever a control has the
        // ring.
        m_keyGood = 0;
        ringGood(0);
    } else {
        m_keyGood = -1;
        if (!m_walk.focused(m_Root))
            m_walk.focus(findChildElement(m_Root, std::string(kTabTemplate) + std::to_string(m_iFirstaryMenuIdx)));
    }
}

// Builds page k when the pager asks for it. The list is looked up anew by type at each call, and
// null is returned if the table has been reset or has no such type.
XoUIElementPtr TSceneNewShop::makeGoodsPage(int type, int k) {
    if (!m_ItemTable) return nullptr;
    const auto found = m_ItemTable->find(type);
    if (found == m_ItemTable->end()) return nullptr;
    const GoodsList& list = found->second;
    auto page = std::make_shared<XoUIContainer>();
    page->setName("tabPage" + std::to_string(k));
    page->setTag(k);
    page->setRelativeSize(1, 1);
    page->setAnchorPoint(0.5, 0.5);
    page->setRelativePosition(0.5, 0.5);
    // Page k covers the goods from k * kPageCells up to the next page's first one; the test
    // against m_count ends the last page early.
    for (int i = k * kPageCells; i < list.m_count && i < (k + 1) * kPageCells; ++i) {
        XoUIElementPtr cell = createRootElement(kCellTemplate);
        if (!cell) break;
        const int position = i % kPageCells;
        cell->setName("TableItem" + std::to_string(i));
        // The cell's tag is its place on the page, while the tag of the box inside it is the index
        // in the whole list. onChooseItem and walkFrom rely on the box's tag.
        cell->setTag(position);
        cell->setAnchorPoint(0.5, 0.5);
        cell->setRelativeSize(1.0 / kColumns, 0.5);
        // The page has two rows of kColumns cells. Position 0 sits at x 0.5 / kColumns and y 0.75;
        // position kColumns begins the second row at the same x and y 0.25.
        cell->setRelativePosition((position % kColumns + 0.5) / kColumns, position < kColumns ? 0.75 : 0.25);
        if (XoUIElement* box = findChildElement(cell.get(), "tableItemCheckbox")) {
            // Several pages can exist at once with cells from one template, so the box gets a name
            // with its list index. goodsBox finds it by that name.
            box->setName(goodsBoxName(i));
            box->setTag(i);
            if (auto* b = XoUIElement::castTo<XoUICheckBox>(box)) b->setCheckIndex(i == m_checkedItemIdx ? 1 : 0);
        }
        if (XoUIElement* pic = findChildElement(cell.get(), "itemPic")) {
            pic->setFile(at(list.m_icon, i));
            pic->setScale(type == TYPE_HEAD ? 0.6 : 1);
        }
        const int status = at(list.m_saleStatus, i);
        std::string label;
        // A rebate number of 8 gives "ui/shop/shop_label_8zhe.png". A status other than 1 or 2
        // leaves the label empty, which hides both the label and its background.
        if (status == 1) label = "ui/shop/shop_label_" + std::to_string(at(list.m_rebateNum, i)) + "zhe.png";
        if (status == 2) label = "ui/shop/shop_label_hot.png";
        setFile(cell.get(), "discount", label);
        setVisible(cell.get(), "discount", !label.empty());
        setVisible(cell.get(), "discountBg", !label.empty());
        UpdateItem(cell.get(), list, type, i);
        page->addChild(cell);
    }
    return page;
}

std::string TSceneNewShop::goodsBoxName(int index) { return "SceneNewShopTableItemCheckbox" + std::to_string(index); }

XoUICheckBox* TSceneNewShop::goodsBox(int index) const {
    return index >= 0 ? findChild<XoUICheckBox>(m_Root, goodsBoxName(index)) : nullptr;
}

// Fills the price part of a grid cell and of the detail pane alike, as both have children with the
// same names.
void TSceneNewShop::UpdateItem(XoUIElement* element, const GoodsList& goods, int type, int index) {
    const GoodsList* list = &goods;
    if (!element) return;
    const int payType = at(list->m_payType, index);
    setFile(element, "typePic", payType == 0 ? "ui/common/tickets.png" : "ui/common/gold.png");
    setText(element, "priceNum", money(at(list->m_rebatePrice, index)));
    const bool discount = at(list->m_saleStatus, index) == 1;
    const int floor = at(list->m_floorPrice, index);
    setText(element, "exPrice", money(floor));
    setVisible(element, "exPrice", discount);
    if (XoUIElement* line = findChildElement(element, "priceLine")) {
        line->setVisible(discount);
        // The line through the old price follows the length of the number: 999 gives a scale of
        // 0.35, 1000 gives 0.5.
        if (discount) line->setScaleX(floor < 1000 ? 0.35 : 0.5);
    }
    const bool head = type == TYPE_HEAD;
    const int headType = at(list->m_headType, index);
    setFile(element, "figure", head ? headLabel(headType) : "");
    setVisible(element, "figure", head && (headType == 2 || headType == 3));
}

void TSceneNewShop::chooseItemByIndex(int index) {
    const GoodsList* list = shownList();
    // An index outside the list is ignored and the former choice stays in force.
    if (!list || index < 0 || index >= list->m_count || !m_Root) return;
    // The choice is the good's index: its cell shows it while it is built (a cell built later shows it too).
    if (m_checkedItemIdx != index)
        if (XoUICheckBox* old = goodsBox(m_checkedItemIdx)) old->setCheckIndex(0);
    m_currentItemIdx = index;
    m_checkedItemIdx = index;
    if (XoUICheckBox* box = goodsBox(index)) box->setCheckIndex(1);

    const bool head = m_iShowType == TYPE_HEAD;
    // A head image is shown from a file named after its item id, so id 12 gives
    // "headIcon/head12.png"; other goods use the icon sent with the list.
    const std::string file =
        head ? "headIcon/head" + std::to_string(at(list->m_itemId, index)) + ".png" : at(list->m_icon, index);
    if (XoUIElement* pic = child("SceneShop_NowItemPng")) {
        // Goods can be changed faster than the 0.1 s animation runs, so the old actions are
        // stopped before opacity and scale are set to their starting values.
        pic->stopAllActions();
        pic->setOpacity(0);
        pic->setFile(file);
        pic->setScale(head ? 0.7 : 1.2);
        pic->runUIAction(XoUIActionSpawn::create(
            {XoUIActionScaleTo::create(0.1, head ? 0.6 : 1), XoUIActionFadeTo::create(0.1, 255)}));
    }
    // The buy window gets its picture and name already here. The later price reply sets them
    // itself only in the lone buy mode.
    setFile(buyWindow(), "SceneShop_BuyItemPng", file);
    if (XoUIElement* shine = child("shining")) {
        shine->stopAllActions();
        shine->setScale(0);
        shine->runUIAction(
            XoUIActionSpawn::create({XoUIActionScaleTo::create(0.2, 0.4), XoUIActionRotateBy::create(0.2, 720)}));
    }
    setText(m_Root, "SceneShop_NowItemName", at(list->m_name, index));
    setText(buyWindow(), "SceneShop_BuyItemName", at(list->m_name, index));
    setText(m_Root, "ItemDescripe", at(list->m_desc, index));
    UpdateItem(child("singleItemShow"), *list, m_iShowType, index);
    if (XoUIElement* fig = findChildElement(buyWindow(), "SceneShop_BuyItemFigure")) {
        const bool head = m_iShowType == TYPE_HEAD;
        // Unlike a cell, the buy window also shows the label of an ordinary head image, kind 1.
        if (head) fig->setFile(headLabel(at(list->m_headType, index)));
        fig->setVisible(head);
    }
}

void TSceneNewShop::onChooseItem(XoUIElement* box) {
    if (!box || !m_Root) return;
    chooseGood(box->getTag());
}

void TSceneNewShop::chooseGood(int index) {
    const GoodsList* list = shownList();
    if (!m_Root || !list || index < 0 || index >= list->m_count) return;
    chooseItemByIndex(index);
    // The cell's box serves as a push control: chosen, it does not stay checked.
    if (XoUICheckBox* box = goodsBox(index)) box->setCheckIndex(0);
    // Only the check mark is forgotten. m_currentItemIdx still holds the good, and buying, giving
    // and asking read that.
    m_checkedItemIdx = -1;
}

void TSceneNewShop::onPageChanged(XoUIElement*, int page) { onPageChanged(page); }

void TSceneNewShop::onPageChanged(int page) {
    if (!m_Root) return;
    // focusGood turns the page and calls this itself, so a further report of the same page must
    // not choose the page's first good over the focused one.
    if (page != m_currentPageIndex) {
        m_currentPageIndex = page;
        chooseItemByIndex(page * kPageCells);
    }
    if (auto* dots = findChild<XoUICheckBoxGroup>(m_Root, "dotGroup")) dots->setCheckIndex(page);
}

// ---- closing ----

void TSceneNewShop::OnReturnClick(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* pic = child("returnPic");
    XoUIElement* pic2 = child("returnPic2");
    // Without the picture there is no animation to wait for, so the shop closes at once.
    if (!pic) return returnActionCallback();
    auto act = XoUIActionScaleTo::create(0.2);
    // Closing waits for the 0.2 s animation to finish. If the overlay has gone by then,
    // returnActionCallback finds no root and does nothing.
    act->setFinishFunction(this, &TSceneNewShop::onReturnActionFinish);
    pic->stopAllActions();
    pic->runUIAction(act);
    if (pic2) {
        pic2->setScale(1.5);
        pic2->runUIAction(XoUIActionScaleTo::create(0.2));
    }
}

void TSceneNewShop::onReturnActionFinish(XoUIElement*) { returnActionCallback(); }

void TSceneNewShop::returnActionCallback() {
    if (!m_Root) return;
    // A plain overlay leaves the screen it lies on, unless its caller asked
    // to be told instead: then the overlay closes and that screen stays.
    if (m_addType == MODE_CLOSED || (m_addType == MODE_SHOP && !m_ChooseFunction)) {
        backScene();
        return;
    }
    // The caller's function may open something new: the state is taken first.
    ChooseFunction fn = m_ChooseFunction;
    XoObject* sender = m_Sender;
    // Kept in a local because removing the root runs onExit, which clears m_Root, and the caller's
    // function may change it too.
    XoUIElement* root = m_Root;
    // The screen under it has its ring back (its caller may put it elsewhere).
    m_walk.giveRingBack();
    if (fn) fn(sender);
    root->removeFromParentAndCleanup(true);
    if (!getRunningFrame()) backScene();
}

void TSceneNewShop::personalClick(XoUIElement*) { TScenePersonalPack::getInstance().replacePackWithPack(); }

// ---- the buy window ----

void TSceneNewShop::onBuyItem(XoUIElement*) {
    TUITeachPanel::getInstance().doNextActive();
    // Keeps initBuyInformation from overwriting the picture and name that chooseItemByIndex has
    // already put in the buy window.
    m_isInShop = false;
    const GoodsList* list = shownList();
    if (!list || m_currentItemIdx < 0 || m_currentItemIdx >= list->m_count) return;
    // Nothing opens here: the window appears when the price reply reaches initBuyItem.
    TProtocolProcessorSceneNewShop::getInstance().Send_TRATE_GetItemPrice(at(list->m_itemId, m_currentItemIdx));
}

void TSceneNewShop::initBuyItem() {
    XoUIElement* window = buyWindow();
    if (!window) return;
    // The options must exist before the window takes the keys, because the ring starts on the
    // selected option.
    initBuyInformation();
    // The personal centre's rows follow the window (the hub's own shop rows do not change here).
    TScenePersonalPack::getInstance().ReInitBottomTable();
    if (window != m_Root) {
        window->setVisible(true);
    } else if (m_addType == MODE_LONE_BUY) {
        // Selects the option the caller asked for. It has to come after initBuyInformation, which
        // selects option 0.
        if (auto* group = findChild<XoUICheckBoxGroup>(window, kOptionGroup))
            if (m_selectShopItem) group->setCheckIndex(m_selectShopItem->shopItemType);
        window->setVisible(true);
    }
    // Comes last, since a window that is still hidden is not given the keys.
    buyWindowTakesKeys(window);
}

void TSceneNewShop::initBuyInformation() {
    XoUIElement* window = buyWindow();
    if (!window) return;
    if (m_addType == MODE_LONE_BUY && m_isInShop && m_selectShopItem) {
        setFile(window, "SceneShop_BuyItemPng", m_selectShopItem->shopItemIcon);
        setVisible(window, "SceneShop_BuyItemFigure", false);
        setText(window, "SceneShop_BuyItemName", m_selectShopItem->shopItemName);
    }
    auto* group = findChild<XoUICheckBoxGroup>(window, kOptionGroup);
    XoUIElement* rows = findChildElement(window, "showBuyContainer");
    if (group) {
        // Each price reply fills the window anew, so the former options and rows are removed
        // first.
        group->cleanCheckBox();
        group->removeAllChildren();
    }
    if (rows) rows->removeAllChildren();
    // With no options the window stays empty and selectedOption() gives -1, which makes buying,
    // giving and asking do nothing.
    if (!m_tBuyItemInformation || m_tBuyItemInformation->m_count == 0) return;
    const BuyItemInformation& b = *m_tBuyItemInformation;
    setText(window, "SceneShop_ItemVipTip", b.m_tipMsg);
    // Runs after the server's tip is set and replaces it when membership is not open, so the order
    // decides which text is seen.
    setVipTip(window);
    for (int k = 0; k < b.m_count; ++k) {
        // With 4 options y is 0.875, 0.625, 0.375 and 0.125. A row and its check box have
        // different parents but share this value, which keeps them in line.
        const double y = 1 - (k + 0.5) / b.m_count;
        if (XoUIElementPtr row = createRootElement(kOptionTemplate)) {
            row->setTag(k);
            row->setName(std::string(kOptionTemplate) + std::to_string(k));
            row->setRelativeSize(1, 1.0 / b.m_count);
            row->setRelativePosition(0.5, y);
            const int num = at(b.m_itemNum, k);
            std::string count;
            // -1 stands for an unlimited good and is tested before the shop type, so it never gets
            // a unit. A count of 30 becomes "30" plus the day text for type 0 and plus the count
            // text for type 1.
            if (num == -1)
                count = TClientText::txt_newShop_forever;
            else if (b.m_shopType == 0)
                count = money(num) + TClientText::txt_liveness_day;
            else if (b.m_shopType == 1)
                count = money(num) + TClientText::txt_liveness_count;
            else
                count = money(num);
            setText(row.get(), "itemCount", count);
            setText(row.get(), "CountTime",
                    b.m_shopType == 0   ? TClientText::txt_nesShop_time
                    : b.m_shopType == 1 ? TClientText::txt_newShop_count
                                        : "");
            const int price = at(b.m_itemPrice, k), charged = at(b.m_rebatePrice, k);
            setText(row.get(), "exPrice", money(price));
            setText(row.get(), "rebatePrice", money(charged));
            setText(row.get(), "priceName",
                    at(b.m_costType, k) == 0 ? TClientText::txt_newShop_zuan : TClientText::txt_newShop_coin);
            // At equal prices a single price is enough: 100 and 100 leave only exPrice, while 100
            // and 80 show both prices and the line.
            if (price == charged)
                for (const char* n : {"rebatePrice", "rebatePriceTxt", "goldFloor", "priceLine"})
                    setVisible(row.get(), n, false);
            if (rows) rows->addChild(row);
        }
        if (auto box = std::dynamic_pointer_cast<XoUICheckBox>(createRootElement(kOptionBoxTemplate))) {
            box->setName(std::string(kOptionBoxTemplate) + std::to_string(k));
            // The tag is the option's index into the price columns; buyWindowKey reads it back
            // when the ring moves onto the box.
            box->setTag(k);
            box->setRelativeSize(1, 1.0 / b.m_count);
            box->setRelativePosition(0.5, y);
            if (group) group->setCheckBox(box);
        }
    }
    if (group) group->setCheckIndex(0);
}

// Gives the option's index, or -1 when there is no group, no price reply or no valid selection. A
// result of 0 or more therefore also means that m_tBuyItemInformation is set.
int TSceneNewShop::selectedOption() const {
    auto* group = findChild<XoUICheckBoxGroup>(buyWindow(), kOptionGroup);
    if (!group || !m_tBuyItemInformation) return -1;
    const int k = group->getCheckIndex();
    return k >= 0 && k < m_tBuyItemInformation->m_count ? k : -1;
}

std::optional<int> TSceneNewShop::getIPriceId() const {
    const int k = selectedOption();
    if (k < 0) return std::nullopt;
    return at(m_tBuyItemInformation->m_priceId, k);
}

void TSceneNewShop::onBuyItemSure(XoUIElement*) {
    TUITeachPanel::getInstance().doNextActive();
    if (selectedOption() < 0) return;
    const GoodsList* list = shownList();
    // A head image made for the other sex needs a yes first. The lone buy window skips the
    // question, as its item was not picked from a goods list and has no row to compare.
    if (m_addType != MODE_LONE_BUY && m_iShowType == TYPE_HEAD && list &&
        at(list->m_sex, m_currentItemIdx) != TGlobal::getInstance().m_tPlayer.playerSex) {
        TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::txt_newShop_buyFigureTips, this,
                                                         [this](XoObject*, int result) { sureBuyFigure(result); });
        return;
    }
    buyNow();
}

void TSceneNewShop::sureBuyFigure(int result) {
    // Any other answer sends nothing and leaves the buy window open.
    if (result == RET_CONFIRM) buyNow();
}

void TSceneNewShop::buyNow() {
    const std::optional<int> priceId = getIPriceId();
    // Checked again because the yes/no answer may come after onExit has dropped the price data.
    if (!priceId || !m_tBuyItemInformation) return;
    TMsgManager::getInstance().showLoadding();
    TBuyItem::getInstance().m_buyItemType = 1;
    // The item id comes from the price reply and not from the grid, so it belongs to the options
    // on view and is also there in the lone buy mode.
    TProtocolProcessorSceneNewShop::getInstance().Send_TRATE_BuyItems(m_tBuyItemInformation->m_shopItemId, *priceId);
}

void TSceneNewShop::onGiveGift(XoUIElement*) { giveOrAsk(true); }
void TSceneNewShop::onDemand(XoUIElement*) { giveOrAsk(false); }

void TSceneNewShop::giveOrAsk(bool give) {
    const int k = selectedOption();
    if (k < 0) return;
    // Valid without a test, since selectedOption() gives 0 or more only while the price data
    // exists.
    const BuyItemInformation& b = *m_tBuyItemInformation;
    const GoodsList* list = shownList();
    const int i = m_currentItemIdx;
    TSceneSendAndDemand::Request r;
    r.give = give;
    r.itemId = b.m_shopItemId;
    r.priceId = at(b.m_priceId, k);
    r.name = list ? at(list->m_name, i) : "";
    r.icon = list ? at(list->m_icon, i) : "";
    r.sex = list ? at(list->m_sex, i) : 0;
    r.costType = at(b.m_costType, k);
    r.itemNum = at(b.m_itemNum, k);
    // Passes on the price after rebate, not the one shown as exPrice.
    r.price = at(b.m_rebatePrice, k);
    r.showType = m_iShowType;
    if (m_friend) {
        r.friendId = m_friend->friendId;
        r.friendName = m_friend->friendName;
        r.friendIcon = m_friend->friendIcon;
    }
    XoUIElementPtr popUp = TSceneSendAndDemand::getInstance().createSceneSendAndDemand(this, r);
    if (popUp && m_Root) m_Root->addChild(popUp, 10);
}

void TSceneNewShop::onCloseShowBuy(XoUIElement*) {
    if (!m_Root) return;
    // The ring goes back to what it marked before the window took it.
    if (XoUIElement* window = buyWindow(); window && m_buyWalk.focused(window)) m_buyWalk.giveRingBack();
    // A window opened alone is closed with everything that came with it; inside the shop it is
    // only hidden, and the grid stays in use.
    if (m_addType == MODE_LONE_BUY) {
        returnActionCallback();
        return;
    }
    setVisible(m_Root, kBuyLayoutName, false);
    TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag = false;
}

// ---- the replies ----

void TSceneNewShop::goodsListOk(const TMessage::TRATE_GetShopListOk& rec) {
    const int type = rec.shopType;
    GoodsList l;
    // The number of item ids is the number of goods. The other columns are fitted to that count,
    // so one index serves them all.
    l.m_count = rec.itemId.size();
    l.m_itemId = rec.itemId.values();
    l.m_name = TMessage::padded(rec.name, l.m_count);
    l.m_icon = TMessage::padded(rec.icon, l.m_count);
    l.m_desc = TMessage::padded(rec.desc, l.m_count);
    l.m_sex = TMessage::padded(rec.sex, l.m_count);
    l.m_floorPrice = TMessage::padded(rec.floorPrice, l.m_count);
    l.m_payType = TMessage::padded(rec.payType, l.m_count);
    l.m_rebatePrice = TMessage::padded(rec.rebatePrice, l.m_count);
    l.m_saleStatus = TMessage::padded(rec.saleStatus, l.m_count);
    l.m_rebateNum = TMessage::padded(rec.rebateNum, l.m_count);
    l.m_headType = TMessage::padded(rec.headType, l.m_count);
    // init, which creates the table, runs only for the overlay, so a list may arrive while there
    // is none.
    if (!m_ItemTable) m_ItemTable.emplace();
    (*m_ItemTable)[type] = std::move(l);
    m_iShowType = type;
    if (m_iFirstaryMenuIdx >= 1 && m_iFirstaryMenuIdx <= 4) m_tGetGoodsOk[m_iFirstaryMenuIdx] = 1;
    updateTable();
}

void TSceneNewShop::itemPriceOk(const TMessage::TRATE_GetItemPriceOk& rec) {
    BuyItemInformation b;
    b.m_shopItemId = rec.shopItemId;
    b.m_tipMsg = rec.tipMsg;
    b.m_shopType = rec.shopType;
    // The price ids set the number of options, and the other columns are matched to them.
    b.m_count = rec.priceId.size();
    b.m_costType = TMessage::padded(rec.costType, b.m_count);
    b.m_priceId = rec.priceId.values();
    b.m_itemNum = TMessage::padded(rec.itemNum, b.m_count);
    b.m_itemPrice = TMessage::padded(rec.itemPrice, b.m_count);
    b.m_rebatePrice = TMessage::padded(rec.rebatePrice, b.m_count);
    m_tBuyItemInformation = std::move(b);
    initBuyItem();
}

// ---- keys ----

void TSceneNewShop::onKey(int key) {
    if (!m_Root) return;
    // A visible buy window gets all keys, so the grid behind it does not move while an option is
    // being chosen.
    if (XoUIElement* window = buyWindow(); window && window->isVisible()) return buyWindowKey(window, key);
    if (m_Root->getName() != kLayoutName) return;
    if (key == KEY_EXIT) return OnReturnClick(nullptr);
    if (m_keyGood >= 0) return goodsKey(key);
    XoUIElement* now = m_walk.focused(m_Root);
    if (key == KEY_OK) {
        if (now) TFocusWalk::press(now);
        return;
    }
    if (now || !shownList() || shownList()->m_count == 0) {
        walkFrom(now, key);
        return;
    }
    // Nothing holds the focus although there are goods: an arrow then goes to the good last
    // chosen, or to the first if there was none.
    focusGood(std::max(m_currentItemIdx, 0));
}

void TSceneNewShop::goodsKey(int key) {
    if (key == KEY_OK) return onBuyItem(nullptr);
    const GoodsList* list = shownList();
    const int n = list ? list->m_count : 0, at = m_keyGood;
    // The local named at hides the helper function at() within this method.
    int to = at;
    // LEFT and RIGHT run through the whole list and so cross from one page to the next; UP and
    // DOWN move by kColumns. DOWN with no good at that index leaves the position unchanged, and
    // the key then leads out of the grid.
    if (key == KEY_LEFT && at > 0) to = at - 1;
    if (key == KEY_RIGHT && at + 1 < n) to = at + 1;
    if (key == KEY_UP && at >= kColumns) to = at - kColumns;
    if (key == KEY_DOWN && at + kColumns < n) to = at + kColumns;
    if (to != at) return focusGood(to);
    // Past the grid's edge: on to what lies that way.
    if (!walkFrom(goodsBox(at), key)) ringGood(at);
}

bool TSceneNewShop::walkFrom(const XoUIElement* from, int key) {
    std::vector<XoUIElement*> cells;
    const GoodsList* list = shownList();
    const int page = std::max(m_currentPageIndex, 0);
    // Only the current page's cells that are built take part, so an arrow from a control cannot
    // land on a good that is out of view.
    for (int i = page * kPageCells; list && i < list->m_count && i < (page + 1) * kPageCells; ++i)
        if (XoUICheckBox* box = goodsBox(i)) cells.push_back(box);
    const bool moved = m_walk.stepAround(m_Root, {child(kPager), child("dotGroup")}, cells, from, key,
                                         [&](size_t k) { focusGood(cells[k]->getTag()); });
    // A step onto a cell has already gone through focusGood, which set m_keyGood. It is cleared
    // only when a control outside the grid now has the ring.
    if (moved && m_walk.focused(m_Root)) m_keyGood = -1;
    return moved;
}

void TSceneNewShop::focusGood(int index) {
    const int page = index / kPageCells;
    XoUIPageContainer* tab = pager(m_Root);
    // The page is turned first so that the good's cell can be found. onPageChanged also chooses
    // the new page's first good, so chooseGood(index) has to come after it.
    if (page != (tab ? tab->getCurrentPage() : m_currentPageIndex)) {
        if (tab) tab->showPage(page);
        onPageChanged(page);
    }
    chooseGood(index);
    m_walk.reset();
    m_keyGood = index;
    ringGood(index);
}

void TSceneNewShop::ringGood(int index) {
    if (goodsBox(index))
        TGlobal_Frame_Setting_STB::getInstance().focusElement(this, goodsBoxName(index), 1.0, FOUCE_TYPE5);
}

void TSceneNewShop::buyWindowTakesKeys(XoUIElement* window) {
    if (!window || !window->isVisible()) return;
    // What the ring marked before the window opened (not the window's own ring on a refill).
    if (!m_buyWalk.focused(window)) m_buyWalk.takeRing();
    takeKeys(window);
    XoUIElement* start = nullptr;
    // The ring starts on the selected option, so OK can buy it at once; without one it goes to the
    // first visible button in the list below.
    if (const int k = selectedOption(); k >= 0)
        start = findChildElement(window, kOptionBoxTemplate + std::to_string(k));
    for (const char* name : {"ShowBuyAndBuy", "showBuyGiftButton", "ShowBuyClose"})
        if (XoUIElement* b = findChildElement(window, name); !start && b && b->isVisible()) start = b;
    m_buyWalk.focus(start);
}

void TSceneNewShop::buyWindowKey(XoUIElement* window, int key) {
    if (key == KEY_EXIT) return onCloseShowBuy(nullptr);
    XoUIElement* now = m_buyWalk.focused(window);
    // Tells option boxes from buttons by the start of the name: "sceneNewShop_showBuyCheckBox2"
    // gives its tag 2, and a button gives -1.
    auto optionOf = [](const XoUIElement* e) {
        const std::string prefix = kOptionBoxTemplate;
        return e && e->getName().rfind(prefix, 0) == 0 ? e->getTag() : -1;
    };
    if (key == KEY_OK) {
        if (now && optionOf(now) < 0) return TFocusWalk::press(now);
        // On an option: its purchase (or its gift, where the window only gives).
        if (XoUIElement* buy = findChildElement(window, "ShowBuyAndBuy"); buy && buy->isVisible())
            return onBuyItemSure(nullptr);
        if (XoUIElement* give = findChildElement(window, "showBuyGiftButton"); give && give->isVisible())
            return onGiveGift(nullptr);
        return;
    }
    const std::vector<XoUIElement*> all = TFocusWalk::controls(window);
    // With no ring in the window, an arrow puts it on the first control instead of moving it.
    XoUIElement* to = now ? TFocusWalk::next(all, now, key) : all.empty() ? nullptr : all.front();
    if (!to) return;
    m_buyWalk.focus(to);
    if (const int k = optionOf(to); k >= 0) {
        // Moving the ring onto an option also selects it, so that OK, which buys the selected
        // option, acts on the one marked.
        if (auto* group = findChild<XoUICheckBoxGroup>(window, kOptionGroup)) group->setCheckIndex(k);
        TGlobal_Frame_Setting_STB::getInstance().focusIndex(k + 1);
    }
}
