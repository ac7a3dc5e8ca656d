/*
 * Runs the shop screen: it fetches goods lists by type, shows one as a paged grid with a detail
 * panel, and opens a buy window with the price options of the chosen good. A menu press is turned
 * into a goods type; showType draws that type's list from m_ItemTable or requests it, and the
 * reply comes back through shopListOk and listArrived to initTable. Buying takes a second round
 * trip, from onBuyItem through itemPriceOk to pricesArrived, which lays out the options. The steps
 * share m_iShowType, m_currentItemIdx and m_tBuyItemInformation, so a list must be shown and a
 * good chosen before prices are requested. onEnter sets m_Root and onExit clears it, and replies
 * that arrive without a root are dropped.
 */
#include "economy/TSceneShop.h"

#include <cmath>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle1.h"
#include "economy/ShopPages.h"
#include "economy/TProtocolProcessorSceneShop.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"

XO_REGISTER_GLOBAL(TSceneShop);

namespace {
constexpr const char* kPager = "SceneShop_ShowItemTab";
constexpr const char* kDots = "SceneShop_ShowItemTabPos";
constexpr const char* kDetail = "SceneShop_NowItemContainer";
constexpr const char* kBuyButton = "SceneShop_BuyButton";
constexpr const char* kBuyWindow = "SceneShop_ShowBuy";
constexpr const char* kOptions = "SceneShop_BuyItemInformation";
// The gap between the two copies of a text that scrolls in setScrollingLine.
constexpr const char* kEightSpaces = "        ";

// Reads a column without trusting its length: an index below 0 or past the end gives an empty
// value, so a missing price reads as 0 and a missing name as an empty string.
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : T();
}
std::string money(long long n) { return TToolFunction::numToMoneyStyleString(n); }
// A good's pay type 0 means tickets, and any other value shows gold. The costType of a price
// option is numbered differently, see buyResult.
const char* currencyIcon(int payType) { return payType == 0 ? "ui/common/tickets.png" : "ui/common/gold.png"; }
// A picture stretched over its whole parent, used as one state of an option's check box.
XoUIElementPtr look(const char* file) {
    auto image = std::make_shared<XoUIImage>();
    image->setFile(file);
    image->setRelativeSize(1, 1);
    return image;
}
// The same content in a name and its twin ending in 1.
void setBoth(XoUIElement* cell, const std::string& name, const std::function<void(XoUIElement*)>& fill) {
    // For "SceneShop_ItemName" this fills "SceneShop_ItemName" and "SceneShop_ItemName1"; a name
    // the cell does not have is skipped.
    for (const std::string& n : {name, name + "1"})
        if (XoUIElement* e = findChildElement(cell, n)) fill(e);
}
}  // namespace

TSceneShop::TSceneShop() : TScreen("TSceneShop") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onFirstaryMenu);
    XO_BIND(onSecondaryMenu);
    XO_BIND(onPageContainerCallback);
    XO_BIND(onChooseItem);
    XO_BIND(onBuyItem);
    XO_BIND(onBuyItemSure);
    XO_BIND(onGiveGift);
    XO_BIND(onDemand);
    XO_BIND(onCloseShowBuy);
}

XoUIElement* TSceneShop::child(const std::string& name) const { return findChildElement(m_Root, name); }

// The pointer leads into m_ItemTable, so it is for use at once and not for keeping: a new reply
// for the same type overwrites the list, and onEnter empties the table. Null means that the type
// has not arrived yet, while a list that arrived empty is still returned.
const TSceneShop::GoodsList* TSceneShop::shownList() const {
    if (!m_ItemTable) return nullptr;
    auto it = m_ItemTable->find(m_iShowType);
    return it == m_ItemTable->end() ? nullptr : &it->second;
}

// ---- entry and exit ----

void TSceneShop::onEnter(XoUIElement* root) {
    if (!root) return;
    m_Root = root;
    m_walk.reset();
    root->setEnableKeypad(true);
    m_scope.processor(TProtocolProcessorSceneShop::getInstance());
    m_scope.repliesTo(TProtocolProcessorSceneShop::getInstance().m_screen, this);
    TLayerTopInfoStyle1::getInstance().createLayer(
        this, [](XoObject*) { TSceneShop::getInstance().onBack(); }, std::nullopt);
    // A fresh table on each entry, so lists are reused only within one visit and prices are
    // fetched again on the next.
    m_ItemTable.emplace();
    m_tBuyItemInformation.reset();
    m_currentItemIdx = -1;
    m_currentPageIndex = -1;
    setChildVisible(m_Root, kDetail, false);
    setChildVisible(m_Root, kBuyButton, false);
    setChildVisible(m_Root, kBuyWindow, false);
    if (auto* first = findChild<XoUICheckBoxGroup>(m_Root, "SceneShop_FirstaryMenu")) first->setCheckIndex(1);
    // The menu and the type are set here directly to match the request below, since the reply is
    // drawn by m_iShowType.
    m_iFirstaryMenuIdx = MENU_GOODS;
    m_iShowType = TYPE_PROPS;
    TProtocolProcessorSceneShop::getInstance().Send_TRATE_GetShopList(TYPE_PROPS);
}

void TSceneShop::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // If a new root has already entered, m_Root points at it, and the exit of the old root must
    // not release the new one's registrations.
    if (!root || root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
}

void TSceneShop::onBack() {
    if (m_Root) replaceScene("SceneIsland");
}

// ---- menus ----

void TSceneShop::onFirstaryMenu(XoUIElement* box) {
    if (!box || !m_Root) return;
    const int tag = box->getTag();
    const char* second = tag == MENU_GOODS     ? "SceneShop_ItemGroup"
                         : tag == MENU_FIGURES ? "SceneShop_ImageGroup"
                                               : nullptr;
    if (!second) return;
    m_iFirstaryMenuIdx = tag;
    auto* group = findChild<XoUICheckBoxGroup>(m_Root, second);
    // The key is the main menu's tag times ten plus the checked index of its second menu: tag 1
    // with index 2 looks up 12. A missing group, or one with nothing checked (a negative index),
    // counts as index 0. A key that is not in the map leaves the shown type as it was.
    auto type = m_tSecondaryMenuIndex.find(tag * 10 + (group ? std::max(group->getCheckIndex(), 0) : 0));
    if (type != m_tSecondaryMenuIndex.end()) showType(type->second);
}

void TSceneShop::onSecondaryMenu(XoUIElement* box) {
    if (!box || !m_Root || !box->getParent()) return;
    // The same key as in onFirstaryMenu, but the tens come from the tag of the box's parent, so
    // the tags in the layout must agree with the main menu's tags.
    auto type = m_tSecondaryMenuIndex.find(box->getParent()->getTag() * 10 + box->getTag());
    if (type != m_tSecondaryMenuIndex.end()) showType(type->second);
}

// The type is set before anything is requested, because shownList and the later reply both go by
// it.
void TSceneShop::showType(int type) {
    m_iShowType = type;
    // A list already received in this visit is drawn at once without a request, even when it holds
    // no goods.
    if (shownList()) {
        initTable();
        return;
    }
    TMsgManager::getInstance().showLoadding();
    TProtocolProcessorSceneShop::getInstance().Send_TRATE_GetShopList(type);
}

// The list is stored under the type named in the reply, but the grid is drawn for m_iShowType, so
// goods of another type never appear under the current menu.
void TSceneShop::listArrived(int shopType, GoodsList list) {
    if (!m_Root) return;
    if (!m_ItemTable) m_ItemTable.emplace();
    (*m_ItemTable)[shopType] = std::move(list);
    TMsgManager::getInstance().endLoadding();
    initTable();
}

// ---- the grid ----

void TSceneShop::initTable() {
    auto* pager = findChild<XoUIPageContainer>(m_Root, kPager);
    const GoodsList* list = shownList();
    // Nothing to show yet: the pager is rebuilt with no pages, so the goods of the previous type
    // do not stay in view.
    if (!list) {
        ShopPages::build(pager, kPager, child(kDots), kDots, 0, nullptr);
        return;
    }
    // Rounds up, so a part-filled last page counts: with six cells to a page, 13 goods give (13 +
    // 5) / 6 = 3 pages, and an empty list gives 0.
    const int pages = (list->m_count + kPageCells - 1) / kPageCells;
    // Both are reset before the pages are built. An old choice would mark the cell of the same
    // index in the new list, and an old page index of 0 would make pageChanged(0) return without
    // marking the dot.
    m_currentItemIdx = -1;
    m_currentPageIndex = -1;
    // Only the page in view and those beside it are built, however long the list is.
    const int type = m_iShowType;
    // The type is captured by value because pages are also built later, while the user turns them,
    // and they must be filled from the list they were made for.
    ShopPages::build(pager, kPager, child(kDots), kDots, pages,
                     [this, type](XoUIElement* page, int p) { fillPage(page, type, p); });
    if (pager && pages > 0) pager->showPage(0);
    if (pages > 0) pageChanged(0);
    // The first good is chosen on opening. With an empty list, index 0 is out of range, and
    // chooseItem then hides the detail panel and the buy button.
    chooseItem(0);
}

// The list is looked up again at each call, as the table may have changed between the building of
// two pages.
void TSceneShop::fillPage(XoUIElement* page, int type, int p) {
    if (!m_ItemTable) return;
    const auto found = m_ItemTable->find(type);
    if (found == m_ItemTable->end()) return;
    const GoodsList* list = &found->second;
    const bool figures = m_iFirstaryMenuIdx == MENU_FIGURES;
    // With six cells to a page, page 2 covers goods 12 to 17; a list of 14 goods stops after 13.
    for (int i = p * kPageCells; i < list->m_count && i < (p + 1) * kPageCells; ++i) {
        XoUIElementPtr cell = createRootElement(kCellTemplate);
        if (!cell) break;
        // The index goes into both the name and the tag: chooseItem finds a built cell by its
        // name, and onChooseItem recognises the cell by that name and reads the tag. Change them
        // together.
        cell->setName(std::string(kCellTemplate) + std::to_string(i));
        cell->setTag(i);
        cell->setAnchorPoint(0.5, 0.5);
        // The place depends only on the position within the page, so with six cells good 13 takes
        // place 1.
        cell->setRelativePosition(m_tItemPosition[i % kPageCells].x, m_tItemPosition[i % kPageCells].y);
        setBoth(cell.get(), "SceneShop_ItemName", [&](XoUIElement* e) {
            if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) l->setText(at(list->m_name, i));
        });
        const std::string icon = at(list->m_icon, i);
        setBoth(cell.get(), "SceneShop_ItemPng", [&](XoUIElement* e) {
            // Without an icon the picture of the template stays.
            if (!icon.empty()) e->setFile(icon);
            if (figures) e->setScale(kFigureScale);
        });
        setBoth(cell.get(), "SceneShop_ItemPayType",
                [&](XoUIElement* e) { e->setFile(currencyIcon(at(list->m_payType, i))); });
        const int floor = at(list->m_floorPrice, i), charged = at(list->m_rebatePrice, i);
        setBoth(cell.get(), "SceneShop_ItemMoney", [&](XoUIElement* e) {
            if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) l->setText(money(floor));
        });
        // A good counts as reduced only when its floor price is above the charged one: 100 against
        // 80 shows the second price and the discount mark, while equal prices show the floor price
        // alone.
        const bool reduced = floor > charged;
        setBoth(cell.get(), "SceneShop_ItemAfterMoney", [&](XoUIElement* e) {
            if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) l->setText(money(charged));
            e->setVisible(reduced);
        });
        if (reduced) setBoth(cell.get(), "SceneShop_ItemDiscount", [](XoUIElement* e) { e->setVisible(true); });
        const int status = at(list->m_saleStatus, i);
        // A status other than 1 or 2 gives an empty name, which below also hides the label.
        const char* label = status == 1   ? "ui/shop/shop_label_5zhe.png"
                            : status == 2 ? "ui/shop/shop_label_hot.png"
                                          : "";
        setBoth(cell.get(), "SceneShop_ItemSaleStatus", [&](XoUIElement* e) {
            e->setFile(label);
            e->setVisible(*label != 0);
        });
        // The chosen good's mark, on a cell built after the choice too.
        setChildVisible(cell.get(), "SceneShop_ItemSelPng", i == m_currentItemIdx && type == m_iShowType);
        page->addChild(cell);
    }
}

void TSceneShop::onPageContainerCallback(XoUIElement*, int page) { pageChanged(page); }

void TSceneShop::pageChanged(int page) {
    // A repeated report of the same page is dropped, so initTable can call this itself even if the
    // pager reports page 0 too.
    if (!m_Root || page == m_currentPageIndex) return;
    m_currentPageIndex = page;
    ShopPages::markDot(child(kDots), kDots, page);
}

// ---- the chosen good ----

void TSceneShop::onChooseItem(XoUIElement* cell) {
    // The cell's button, or the cell itself, carries the good's index.
    for (XoUIElement* e = cell; e; e = e->getParent())
        if (e->getName().rfind(kCellTemplate, 0) == 0 && e->getName() != kCellTemplate) return chooseItem(e->getTag());
    // Reached when neither the pressed element nor any parent is named as a cell with an index
    // after the template's name; the element's own tag is then taken as the index.
    if (cell) chooseItem(cell->getTag());
}

void TSceneShop::chooseItem(int index) {
    if (!m_Root) return;
    // The old mark goes first, while m_currentItemIdx still names the old cell.
    if (m_currentItemIdx >= 0)
        setChildVisible(child(std::string(kCellTemplate) + std::to_string(m_currentItemIdx)), "SceneShop_ItemSelPng",
                        false);
    // The choice is the good's index: its cell shows it while it is built.
    XoUIElement* cell = child(std::string(kCellTemplate) + std::to_string(index));
    const GoodsList* list = shownList();
    // Without a list or with an index outside it, the choice is cleared and the detail hidden, so
    // onBuyItem then has nothing to request.
    if (!list || index < 0 || index >= list->m_count) {
        m_currentItemIdx = -1;
        setChildVisible(m_Root, kDetail, false);
        setChildVisible(m_Root, kBuyButton, false);
        return;
    }
    setChildVisible(m_Root, kDetail, true);
    setChildVisible(m_Root, kBuyButton, true);
    m_currentItemIdx = index;
    setChildVisible(cell, "SceneShop_ItemSelPng", true);
    if (XoUIElement* pic = child("SceneShop_NowItemPng")) {
        pic->setFile(at(list->m_icon, index));
        // The same picture element serves both menus, so the scale has to be put back to 1 after a
        // figure was shown.
        pic->setScale(m_iFirstaryMenuIdx == MENU_FIGURES ? kFigureScale : 1);
    }
    setChildFile(m_Root, "SceneShop_NowItemPayType", currencyIcon(at(list->m_payType, index)));
    setChildText(m_Root, "SceneShop_NowItemName", at(list->m_name, index));
    setChildText(m_Root, "SceneShop_NowItemPrice", money(at(list->m_rebatePrice, index)));
    const std::string lines[3] = {at(list->m_desc, index), at(list->m_desc2, index), at(list->m_desc3, index)};
    for (int k = 0; k < 3; ++k)
        setScrollingLine(findChild<XoUILabelTTF>(m_Root, "SceneShop_NowItemIntroduce" + std::to_string(k + 1)),
                         lines[k]);
}

// Shows a text that fits as it is, and lets a longer one run round without end. The label itself
// is used for measuring, so its text is set several times before the final one stands.
void TSceneShop::setScrollingLine(XoUILabelTTF* label, const std::string& text) {
    if (!label) return;
    // The scroll of the previous good must stop first, or it would go on moving the new text. It
    // may have left the label shifted to the left, so x goes back to 0 while y is kept.
    label->stopAllActions();
    const XoPoint rest{0, label->getRelativePosition().y};
    label->setRelativePosition(rest.x, rest.y);
    label->setText(text);
    const double w = label->getLabelContentSize().width;
    if (w <= kLineWidth) return;
    label->setText(kEightSpaces);
    const double g = label->getLabelContentSize().width;
    // The second copy makes the loop seamless: after moving by one text and one gap it stands
    // exactly where the first copy began, so the jump back to the start is not seen.
    label->setText(text + kEightSpaces + text);
    const double run = w + g;
    // Positions are relative, so the distance is divided by the line's width: with a line of 400,
    // a text of 600 and a gap of 40, the label moves to -640 / 400 = -1.6. The time grows with the
    // distance, which keeps the speed the same for every text.
    auto round = XoUIActionSequence::create(
        {XoUIActionMoveTo::create(run / kScrollSpeed, {-run / kLineWidth, rest.y}), XoUIActionMoveTo::create(0, rest)});
    // Ten thousand rounds of at least eight seconds each: as long as any visit lasts.
    label->runUIAction(
        XoUIActionSequence::create({XoUIActionDelayTime::create(kScrollWait), XoUIActionRepeatForever::create(round)}));
}

// ---- the buy window ----

void TSceneShop::onBuyItem(XoUIElement*) {
    const GoodsList* list = shownList();
    // Prices are requested only for a good that is chosen in the list now shown.
    if (!list || m_currentItemIdx < 0 || m_currentItemIdx >= list->m_count) return;
    TMsgManager::getInstance().showLoadding();
    TProtocolProcessorSceneShop::getInstance().Send_TRATE_GetItemPrice(at(list->m_itemId, m_currentItemIdx));
}

// Fills the window completely before showing it. The picture, name and price at the top come from
// the chosen good's list entry; the reply supplies the options and the tip.
void TSceneShop::pricesArrived(BuyItemInformation prices) {
    if (!m_Root) return;
    m_tBuyItemInformation = std::move(prices);
    XoUIElement* window = child(kBuyWindow);
    if (const GoodsList* list = shownList(); list && window) {
        const int i = m_currentItemIdx;
        setChildFile(window, "SceneShop_BuyItemPng", at(list->m_icon, i));
        setChildFile(window, "SceneShop_BuyItemPayType", currencyIcon(at(list->m_payType, i)));
        setChildText(window, "SceneShop_BuyItemName", at(list->m_name, i));
        setChildText(window, "SceneShop_BuyItemPrice", std::to_string(at(list->m_rebatePrice, i)));
    }
    setChildText(window, "SceneShop_ItemVipTip", m_tBuyItemInformation->m_vipTipMsg);
    layoutOptions();
    TMsgManager::getInstance().endLoadding();
    if (!window) return;
    window->setVisible(true);
    // The buy window takes the keys while it is shown: the arrows walk its
    // options and buttons (the ring starts on the buy button), OK presses,
    // back closes it; the ring then goes back to what it marked.
    m_buyWalk.takeRing();
    m_buyWalk.focus(findChildElement(window, "SceneShop_BuyItemSure"));
    TKeyOwners::open(window, [this](int key) {
        // The window is looked up again for each key instead of being captured, so the handler
        // holds no pointer to an element that may be gone.
        XoUIElement* shown = child(kBuyWindow);
        if (key == KEY_EXIT) {
            onCloseShowBuy(nullptr);
        } else if (shown) {
            m_buyWalk.onKey(shown, key);
            // OK may have pressed a button that hides the window, so its visibility is checked
            // after the key has been handled.
            if (key == KEY_OK && !shown->isVisible()) m_buyWalk.giveRingBack();
        }
        return true;
    });
}

// The arrows walk the menus, the goods, the detail's buy button and the top
// bar's sound and close buttons; OK presses; back leaves for the hub.
void TSceneShop::onKey(int key) {
    if (!m_Root) return;
    if (key == KEY_EXIT) return onBack();
    m_walk.onKey(m_Root, key);
}

void TSceneShop::layoutOptions() {
    auto* group = findChild<XoUICheckBoxGroup>(m_Root, kOptions);
    if (!group) return;
    // The boxes of the previous good go first, so that the check index counts from 0 again and
    // matches the option index.
    group->cleanCheckBox();
    group->removeAllChildren();
    // This return also protects the table lookup below, where a count of 0 would give index -1.
    if (!m_tBuyItemInformation || m_tBuyItemInformation->m_count == 0) return;
    const BuyItemInformation& b = *m_tBuyItemInformation;
    // The spacing is chosen by the number of options: one option uses entry 0, two use entry 1,
    // and four or more share entry 3.
    const OptionPlaces& at4 = m_tBuyItemInformationPos[std::min(b.m_count, 4) - 1];
    double y = at4.first;
    for (int k = 0; k < b.m_count; ++k) {
        auto box = std::make_shared<XoUICheckBox>();
        box->setName(std::string(kOptions) + std::to_string(k));
        box->setTag(k);
        box->setLook("NormalElement", look("ui/shop/radiocheck_nor.png"));
        box->setLook("SelectElement", look("ui/shop/radiocheck_sel.png"));
        box->setAnchorPoint(0.5, 0.5);
        box->setRelativeSize(0.1, 0.1);
        box->setRelativePosition(0.1, y);
        group->setCheckBox(box);
        // Adds one text line to the right of the box; k is appended to its name, so each option's
        // lines have names of their own.
        auto line = [&](const std::string& name, const std::string& text, XoColor colour, double lineY) {
            auto l = std::make_shared<XoUILabelTTF>();
            l->setName(name + std::to_string(k));
            l->setText(text);
            l->setFontSize(30);
            l->setFontColor(colour);
            l->setAnchorPoint(0, 0.5);
            l->setRelativeSize(0.8, 0.1);
            l->setRelativePosition(0.2, lineY);
            group->addChild(l);
        };
        line("SceneShop_BuyItemCost", at(b.m_costUseMsg, k), {255, 255, 255}, y);
        // y runs down through the options: starting at 0.9 with steps of 0.08 and 0.12, the first
        // discount line stands at 0.82 and the second option at 0.7.
        y -= at4.costToDiscount;
        line("SceneShop_BuyItemRebate", at(b.m_rebateMsg, k), {255, 255, 0}, y);
        y -= at4.discountToNext;
    }
    // The first option is chosen from the start, so the buy, give and ask buttons have an option
    // to work with.
    group->setCheckIndex(0);
}

// Any result of 0 or more also means that m_tBuyItemInformation is set, and callers rely on this
// when they read it without a check of their own.
int TSceneShop::selectedOption() const {
    auto* group = findChild<XoUICheckBoxGroup>(m_Root, kOptions);
    if (!group || !m_tBuyItemInformation) return -1;
    const int k = group->getCheckIndex();
    return k >= 0 && k < m_tBuyItemInformation->m_count ? k : -1;
}

void TSceneShop::onCloseShowBuy(XoUIElement*) {
    XoUIElement* window = child(kBuyWindow);
    // Read before the window is hidden: the ring is given back only if the window was really open,
    // as this can also be called while it is closed.
    const bool shown = window && window->isVisible();
    setChildVisible(m_Root, kBuyWindow, false);
    if (shown) m_buyWalk.giveRingBack();
}

void TSceneShop::onBuyItemSure(XoUIElement*) {
    const int k = selectedOption();
    // With no option there is no request, and the loading sign must not be shown, since it is
    // buyResult that ends it.
    if (k < 0) return;
    TMsgManager::getInstance().showLoadding();
    TProtocolProcessorSceneShop::getInstance().Send_TRATE_BuyItems(m_tBuyItemInformation->m_shopItemId,
                                                                   at(m_tBuyItemInformation->m_priceId, k));
}

// The message is shown for success and failure alike, but the player's balance changes only on
// success.
void TSceneShop::buyResult(bool ok, const std::string& content, int tickets, int gold, int costType) {
    if (!m_Root) return;
    if (ok) {
        auto& player = TGlobal::getInstance().m_tPlayer;
        // Only the balance of the currency that was spent is taken over: costType 1 is tickets and
        // 2 is gold, and another value changes neither.
        if (costType == 1) player.playerTickets = tickets;
        if (costType == 2) player.playerGold = gold;
    }
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(content);
}

void TSceneShop::onGiveGift(XoUIElement*) { giveOrAsk(true); }
void TSceneShop::onDemand(XoUIElement*) { giveOrAsk(false); }

// Giving and asking build the same request and differ only in its give flag. The name and icon
// come from the shown list; the price, number and cost type come from the chosen option.
void TSceneShop::giveOrAsk(bool give) {
    const int k = selectedOption();
    const GoodsList* list = shownList();
    if (k < 0 || !list) return;
    const BuyItemInformation& b = *m_tBuyItemInformation;
    TSceneSendAndDemand::Request r;
    r.give = give;
    r.itemId = b.m_shopItemId;
    r.priceId = at(b.m_priceId, k);
    r.name = at(list->m_name, m_currentItemIdx);
    r.icon = at(list->m_icon, m_currentItemIdx);
    r.costType = at(b.m_costType, k);
    r.itemNum = at(b.m_itemNum, k);
    r.price = at(b.m_itemPrice, k);
    XoUIElementPtr popUp = TSceneSendAndDemand::getInstance().createSceneSendAndDemand(this, r);
    // The pop-up is attached to the shop's root, so it is added only if one was created and the
    // screen is still open.
    if (popUp && m_Root) m_Root->addChild(popUp, 10);
}

// ---- the replies ----

void TSceneShop::shopListOk(const TMessage::TRATE_GetShopListOk_Earlier& rec) {
    GoodsList l;
    // The id column decides how many goods there are. The other columns are fitted to that count,
    // so one index reads the same good in each of them.
    l.m_count = rec.itemId.size();
    l.m_itemId = rec.itemId.values();
    l.m_name = TMessage::padded(rec.name, l.m_count);
    l.m_icon = TMessage::padded(rec.icon, l.m_count);
    l.m_desc = TMessage::padded(rec.desc, l.m_count);
    l.m_desc2 = TMessage::padded(rec.desc2, l.m_count);
    l.m_desc3 = TMessage::padded(rec.desc3, l.m_count);
    l.m_sex = TMessage::padded(rec.sex, l.m_count);
    l.m_floorPrice = TMessage::padded(rec.floorPrice, l.m_count);
    l.m_payType = TMessage::padded(rec.payType, l.m_count);
    l.m_rebatePrice = TMessage::padded(rec.rebatePrice, l.m_count);
    l.m_saleStatus = TMessage::padded(rec.saleStatus, l.m_count);
    listArrived(rec.shopType, std::move(l));
}

void TSceneShop::itemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& rec) {
    BuyItemInformation b;
    b.m_shopItemId = rec.shopItemId;
    // Here the price ids set the count, as an option can be bought only by its price id.
    b.m_count = rec.priceId.size();
    b.m_priceId = rec.priceId.values();
    b.m_costUseMsg = TMessage::padded(rec.costUseMsg, b.m_count);
    b.m_rebateMsg = TMessage::padded(rec.rebateMsg, b.m_count);
    b.m_vipTipMsg = rec.vipTipMsg;
    b.m_costType = TMessage::padded(rec.costType, b.m_count);
    b.m_itemNum = TMessage::padded(rec.itemNum, b.m_count);
    b.m_itemPrice = TMessage::padded(rec.itemPrice, b.m_count);
    // The local record is handed over by move and must not be read after this call.
    pricesArrived(std::move(b));
}
