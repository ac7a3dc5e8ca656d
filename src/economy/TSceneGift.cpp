/*
 * Shows the gift packs of three tabs as a paged strip, with a preview of a pack's contents,
 * buying, and remote-control focus. Choosing a tab draws its stored list or requests it; the
 * arriving list is stored in m_tGift and drawn by initTable. A cell's tag is its index in the
 * whole list, and previews and purchases start from that index. Purchases wait in a queue until a
 * result or a refusal takes the oldest. The methods share the current tab, page and focused
 * position, where a position of -1 means that no pack has the focus.
 */
#include "economy/TSceneGift.h"

#include <algorithm>
#include <cstdio>

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/ShopPages.h"
#include "economy/TProtocolProcessorSceneGift.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TSceneGift);

namespace {
constexpr const char* kPager = "SceneGift_GiftTab";
constexpr const char* kPagePrefix = "SceneGift_GiftContainer";
constexpr const char* kDots = "SceneGift_GiftTabPos";
constexpr const char* kPreview = "SceneGift_Preview";
constexpr const char* kPreviewBuy = "SceneGift_PreviewBuy";
// The tabs' focus names, tabs 1 to 3.
const std::vector<std::string> kTabFocus = {"zslb", "djlb", "hdlb"};

// Entry `i` of a list, the type's default past its end (the lists of one reply may be shorter than the first).
template <class T>
T at(const XoVector<T>& v, int i) {
    return i >= 0 && i < v.size() ? v.get(i) : T();
}
template <class T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : T();
}
// Entry `i` of a list set to `value` (a list shorter than that grows, with the default).
void setEntry(XoVectorBool& v, int i, bool value) {
    // The list is rebuilt because it may have to grow: with 2 entries and i = 3 the result has 4,
    // entry 2 being false by default and entry 3 holding the value. The old list is still read in
    // the loop, so it is replaced last.
    XoVectorBool out;
    for (int k = 0; k < std::max(v.size(), i + 1); ++k) out.push(k == i ? value : at(v, k));
    v = std::move(out);
}
std::string withNumber(const char* format, int n) {
    // The format must take exactly one int. A text longer than 127 bytes is cut, and it still ends
    // properly.
    char text[128];
    std::snprintf(text, sizeof text, format, n);
    return text;
}
std::string indexed(const char* name, int i) { return name + std::to_string(i); }
}  // namespace

TSceneGift::TSceneGift() : TScreen("TSceneGift") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onBack);
    // The method is overloaded, so the cast picks which version is bound under this name. The
    // bound one takes its number from the sender's tag.
    bind("onChooseMenu", static_cast<void (TSceneGift::*)(XoUIElement*)>(&TSceneGift::onChooseMenu));
    bind("onPageContainerCallback",
         static_cast<void (TSceneGift::*)(XoUIElement*, int)>(&TSceneGift::onPageContainerCallback));
    XO_BIND(OnLeftArrow);
    XO_BIND(OnRightArrow);
    bind("onShowPreview", static_cast<void (TSceneGift::*)(XoUIElement*)>(&TSceneGift::onShowPreview));
    XO_BIND(onClosePreview);
    bind("onBuyGift", static_cast<void (TSceneGift::*)(XoUIElement*)>(&TSceneGift::onBuyGift));
}

XoUIElement* TSceneGift::child(const std::string& name) const { return findChildElement(m_Root, name); }

const TSceneGift::GiftList* TSceneGift::shownList() const {
    // Null until the tab's list has been stored, so each caller tests for it before reading.
    auto it = m_tGift.find(m_curMenuIndex);
    return it == m_tGift.end() ? nullptr : &it->second;
}

int TSceneGift::packsOnPage() const {
    const GiftList* list = shownList();
    if (!list || m_currentPageIndex < 0) return 0;
    // What is left after the earlier pages, limited to one page. If kPageCells were 4, 10 packs
    // would give 10 - 8 = 2 on page 2, and page 3 would give -2, which becomes 0.
    return std::clamp(list->giftId.size() - m_currentPageIndex * kPageCells, 0, kPageCells);
}

// ---- entry and exit ----

void TSceneGift::onEnter(XoUIElement* root) {
    if (!root) return;
    m_Root = root;
    m_walk.reset();
    TLayerTopInfoStyle2::getInstance().createLayer(this, false, false);
    if (TNetManager::getInstance().isConnected()) {
        // Without a connection, neither the processor nor the reply target nor the refusal handler
        // is set up for this visit.
        m_scope.processor(TProtocolProcessorSceneGift::getInstance());
        m_scope.repliesTo(TProtocolProcessorSceneGift::getInstance().m_screen, this);
        m_scope.onRefusal(TProtocol::MAIN_GIFT, TProtocol::GIFT_BuyGift, this, &TSceneGift::buyRefused);
    }
    m_tGift.clear();
    m_buyInFlight.clear();
    m_buyMenuIndex = m_buyGiftIndex = -1;
    // This must be reset before onChooseMenu below. If it still held 1 from an earlier visit, tab
    // 1 would count as already chosen and nothing would be drawn or requested.
    m_curMenuIndex = -1;
    m_currentPageIndex = -1;
    m_curGiftIndex = -1;
    m_tGiftPreview = GiftPreview{};
    showPreview_flag = false;
    setChildVisible(m_Root, kPreview, false);
    onChooseMenu(nullptr, 1);
    initSTB();
    TCommon_UI_Click::getInstance().createUIClick();
}

void TSceneGift::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of any root other than the current one stops here, so it can't release what the
    // current screen uses.
    if (!root || root != m_Root) return;
    m_scope.release();
    m_buyInFlight.clear();
    // Replies that still come after this find a null root and return without touching the screen.
    m_Root = nullptr;
    TGlobal_Frame_Setting_STB::getInstance().OnExitSTB();
}

void TSceneGift::onBack(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    backScene();
}

// ---- tabs ----

void TSceneGift::onChooseMenu(XoUIElement* sender) {
    if (sender) onChooseMenu(sender, sender->getTag());
}

void TSceneGift::onChooseMenu(XoUIElement* sender, int tab) {
    if (!m_Root) return;
    // A sender's tag wins over the argument; callers in the code pass a null sender together with
    // the number.
    if (sender) tab = sender->getTag();
    // Choosing the current tab again does nothing, so it neither restarts the animation nor
    // repeats the request.
    if (tab == m_curMenuIndex || tab < 1 || tab > kTabs) return;
    // Pictures count from 0 and tabs from 1, so tab 3 animates SceneGift_MenuPng2. It starts
    // transparent at 1.2 times its scale, then shrinks and fades in at the same time.
    if (XoUIElement* pic = child(indexed("SceneGift_MenuPng", tab - 1))) {
        const double own = pic->getScale();
        pic->stopAllActions();
        pic->setScale(own * 1.2);
        pic->setOpacity(0);
        pic->runUIAction(
            XoUIActionSpawn::create({XoUIActionScaleTo::create(0.1, own), XoUIActionFadeTo::create(0.1, 255)}));
    }
    TAudioManager::getInstance().playEffectClickOk();
    // Set before onShowMenu, which uses it to look up or request the list.
    m_curMenuIndex = tab;
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "SceneGift_MenuBox")) group->setCheckIndex(tab - 1);
    onShowMenu();
}

void TSceneGift::onShowMenu() {
    // A list that has come once is redrawn from memory for the rest of the visit; onEnter empties
    // the store. This also keeps the bought marks that AfterBuy writes into it.
    if (m_tGift.count(m_curMenuIndex)) {
        initTable();
        return;
    }
    TProtocolProcessorSceneGift::getInstance().Send_GIFT_GetGiftList(m_curMenuIndex);
}

void TSceneGift::listArrived(GiftList list) {
    if (!m_Root) return;
    m_tGift[m_curMenuIndex] = std::move(list);
    initTable();
    TMsgManager::getInstance().endLoadding();
}

// ---- the strip ----

void TSceneGift::initTable() {
    const GiftList* list = shownList();
    if (!m_Root || !list) return;
    auto* pager = findChild<XoUIPageContainer>(m_Root, kPager);
    // Rounds up, so a part-filled page counts: with 4 cells a page, 9 packs give (9 + 3) / 4 = 3
    // pages and an empty list gives 0.
    const int pages = (list->giftId.size() + kPageCells - 1) / kPageCells;
    // Only the page in view and those beside it are built, however long the list is.
    const int menu = m_curMenuIndex;
    ShopPages::build(pager, kPagePrefix, child(kDots), kDots, pages, [this, menu](XoUIElement* page, int p) {
        // Pages can be built later than this call, when the tab or the stored list may have
        // changed. The tab number is therefore captured by value and the list looked up anew,
        // instead of keeping the pointer from above.
        const auto found = m_tGift.find(menu);
        if (found == m_tGift.end()) return;
        const GiftList& gifts = found->second;
        for (int i = p * kPageCells; i < gifts.giftId.size() && i < (p + 1) * kPageCells; ++i) {
            XoUIElementPtr cell = createRootElement(kCellTemplate);
            if (!cell) break;
            // The index i runs over the whole list, the slot over one page. With 4 cells a page,
            // pack 6 falls on page 1 in slot 2, centred at 2.5 / 4 = 0.625 of the width.
            const int slot = i % kPageCells;
            cell->setAnchorPoint(0.5, 0.5);
            cell->setRelativeSize(1.0 / kPageCells, 1);
            cell->setRelativePosition((slot + 0.5) / kPageCells, 0.5);
            fillCell(cell.get(), gifts, i);
            page->addChild(cell);
        }
    });
    // Forgetting the old page makes the callback below treat page 0 as new, so its dot is marked
    // even if page 0 was the one in view before.
    m_currentPageIndex = -1;
    if (pager && pages > 0) pager->showPage(0);
    onPageContainerCallback(0);
    // The cells were rebuilt, so a focus on a pack has to be placed again. It comes after the page
    // index is set because the cell's name is worked out from it.
    keepFocusOnPage();
    TUITeachPanel::getInstance().createTeachPanel(this, TUITeachPanel::Gift);
}

void TSceneGift::fillCell(XoUIElement* cell, const GiftList& list, int i) {
    // The number in the name is the index in the whole list, so focusPack and AfterBuy can find
    // this one cell under the root.
    cell->setName(indexed(kCellTemplate, i));
    cell->setTag(i);
    for (const char* name : {"SceneGift_GiftBuy", "SceneGift_GiftTip", "SceneGift_GiftPreviewEffect",
                             "SceneGift_GiftButtonEffect", "SceneGift_GiftPreview"}) {
        if (XoUIElement* e = findChildElement(cell, name)) {
            // These parts get numbered names, which the lookups below and markBought use. The
            // preview element keeps its plain name and gets just the tag. The tag is what the
            // click handlers read as the pack's index.
            if (std::string(name) != "SceneGift_GiftPreview") e->setName(indexed(name, i));
            e->setTag(i);
        }
    }
    setChildText(cell, "SceneGift_GiftName", at(list.giftName, i));
    setChildText(cell, "SceneGift_GiftIntro", at(list.desc, i));
    setChildFile(cell, "SceneGift_GiftPng", at(list.icon, i));
    setChildFile(cell, "SceneGift_GiftPng1", at(list.icon, i));
    switch (at(list.buyType, i)) {
        case BUY_NO_LIMIT: setChildText(cell, "SceneGift_GiftLimit", TClientText::gift_NoLimitBuy); break;
        case BUY_ONCE_A_DAY: setChildText(cell, "SceneGift_GiftLimit", TClientText::gift_EveryDayOnce); break;
        case BUY_ONCE: setChildText(cell, "SceneGift_GiftLimit", TClientText::gift_Once); break;
        // An unknown limit leaves the template's own text in place.
        default: break;
    }
    setChildText(cell, "SceneGift_GiftPrice", std::to_string(at(list.costTickets, i)));
    setChildText(cell, "SceneGift_GiftPrice1", std::to_string(at(list.originalCost, i)));
    const int badge = at(list.showType, i);
    const char* badgeFile = badge == 1   ? "ui/shop/shop_label_new.png"
                            : badge == 2 ? "ui/shop/shop_label_groom.png"
                            : badge == 3 ? "ui/shop/shop_label_hot.png"
                                         : nullptr;
    // Any value outside 1 to 3, including the 0 read for a missing entry, hides both the label and
    // its background.
    if (badgeFile) {
        setChildFile(cell, "SceneGift_GiftZhe", badgeFile);
    } else {
        setChildVisible(cell, "SceneGift_GiftZhe", false);
        setChildVisible(cell, "SceneGift_GiftZheBg", false);
    }
    const std::string buy = indexed("SceneGift_GiftBuy", i), tip = indexed("SceneGift_GiftTip", i);
    // A level not yet known counts as 0, so a pack that asks for level 1 or more stays locked.
    const int playerLevel = TGlobal::getInstance().m_tPlayer.playerLevel.value_or(0);
    // The bought state is tested first, so it wins over a level that is too low. A canBuy list
    // shorter than the ids reads as false and shows the pack as bought. The level test is strict:
    // a level 5 player can buy a level 5 pack.
    if (!at(list.canBuy, i)) {
        markBought(cell, i);
    } else if (playerLevel < at(list.level, i)) {
        setChildVisible(cell, buy, false);
        setChildVisible(cell, tip, true);
        setChildText(cell, tip, withNumber(TClientText::gift_LevelLimit, at(list.level, i)));
        setChildVisible(cell, indexed("SceneGift_GiftButtonEffect", i), false);
    } else {
        setChildVisible(cell, buy, true);
        setChildVisible(cell, tip, false);
    }
}

void TSceneGift::markBought(XoUIElement* cell, int i) {
    // The numbered names need the index from the whole list, and fillCell must have renamed the
    // parts before this runs.
    setChildVisible(cell, indexed("SceneGift_GiftBuy", i), false);
    setChildVisible(cell, indexed("SceneGift_GiftButtonEffect", i), false);
    setChildVisible(cell, indexed("SceneGift_GiftPreviewEffect", i), false);
    const std::string tip = indexed("SceneGift_GiftTip", i);
    setChildVisible(cell, tip, true);
    setChildText(cell, tip, TClientText::gift_BuyAlready);
    changeGray(cell);
}

void TSceneGift::changeGray(XoUIElement* element) {
    // The focus ring on a pack keeps its own colour.
    if (!element || element->getDrawHint() == XoDrawHint::FocusRing) return;
    // Stroked text is tested first and gets a darker gray, 100 instead of 128. An element coloured
    // here ends the descent; other elements are just passed through to their children.
    if (XoUIElement::castTo<XoUIStrokeTTF>(element)) {
        element->setColor({100, 100, 100});
    } else if (XoUIElement::castTo<XoUILabelTTF>(element) || XoUIElement::castTo<XoUIImage>(element)) {
        element->setColor({128, 128, 128});
    } else {
        for (const auto& c : element->getChildren()) changeGray(c.get());
    }
}

// ---- pages ----

void TSceneGift::onPageContainerCallback(XoUIElement*, int page) {
    // The pager's callback also moves the focus. The version without a sender leaves that to its
    // caller, which lets onKey choose the pack itself after turning a page.
    onPageContainerCallback(page);
    keepFocusOnPage();
}

void TSceneGift::onPageContainerCallback(int page) {
    if (!m_Root) return;
    // The dot changes with the page alone, but the arrows below are worked out on each call, since
    // the number of pages may differ for the same page number.
    if (page != m_currentPageIndex) {
        ShopPages::markDot(child(kDots), kDots, page);
        m_currentPageIndex = page;
    }
    const GiftList* list = shownList();
    const int pages = list ? (list->giftId.size() + kPageCells - 1) / kPageCells : 0;
    // With 3 pages, page 0 shows SceneGift_PageUpPng, page 1 shows both and page 2 shows
    // SceneGift_PageDownPng. With one page or none, both stay hidden.
    const bool down = pages > 1 && page != 0, up = pages > 1 && page != pages - 1;
    for (auto [name, shown] : {std::pair{"SceneGift_PageDownPng", down}, std::pair{"SceneGift_PageUpPng", up}}) {
        XoUIElement* arrow = child(name);
        if (!arrow) continue;
        // The earlier blink runs forever, so it is stopped before another starts. It may have
        // stopped half faded, which is why the opacity is set back to 255 below.
        arrow->stopAllActions();
        arrow->setVisible(shown);
        if (!shown) continue;
        arrow->setOpacity(255);
        arrow->runUIAction(XoUIActionRepeatForever::create(XoUIActionSequence::create(
            {XoUIActionFadeTo::create(kBlinkSeconds, 0), XoUIActionFadeTo::create(kBlinkSeconds, 255)})));
    }
}

void TSceneGift::OnLeftArrow(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    ArrowChanged(-1);
}

void TSceneGift::OnRightArrow(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    ArrowChanged(+1);
}

void TSceneGift::ArrowChanged(int delta) {
    const GiftList* list = shownList();
    const int pages = list ? (list->giftId.size() + kPageCells - 1) / kPageCells : 0;
    const int target = m_currentPageIndex + delta;
    // There is no wrapping: a step before the first page or past the last one is ignored, as is
    // any step while no list is stored.
    if (target < 0 || target >= pages) return;
    if (auto* pager = findChild<XoUIPageContainer>(m_Root, kPager)) pager->scrollToPage(target, kSlideSeconds);
    // Called at once, without waiting for the slide to end, so m_currentPageIndex is already the
    // new page when onKey counts its packs right afterwards.
    onPageContainerCallback(target);
}

// ---- preview ----

void TSceneGift::onShowPreview(XoUIElement* sender) {
    if (sender) onShowPreview(sender, sender->getTag());
}

void TSceneGift::onShowPreview(XoUIElement* sender, int index) {
    const GiftList* list = shownList();
    if (sender) index = sender->getTag();
    if (!m_Root || !list || index < 0 || index >= list->giftId.size()) return;
    TAudioManager::getInstance().playEffectClickOk();
    if (XoUIElement* buy = child(kPreviewBuy)) {
        // The buy button carries the pack's index from here on, and a press on it later reads that
        // tag.
        buy->setTag(index);
        // The same two conditions under which fillCell offers the buy button. pressPreviewBuy
        // relies on this visibility, so a pack that can't be bought has no key press that buys it.
        buy->setVisible(at(list->canBuy, index) &&
                        TGlobal::getInstance().m_tPlayer.playerLevel.value_or(0) >= at(list->level, index));
    }
    // The preview isn't opened yet; contentArrived does that when it has the items.
    TProtocolProcessorSceneGift::getInstance().Send_GIFT_GetGiftContent(at(list->giftId, index));
}

void TSceneGift::contentArrived(GiftPreview preview) {
    if (!m_Root) return;
    m_tGiftPreview = std::move(preview);
    showPreview();
    TMsgManager::getInstance().endLoadding();
}

void TSceneGift::showPreview() {
    if (XoUIElement* rows = child("SceneGift_PreviewTab")) {
        // Rows of the pack previewed before would otherwise stay among the new ones.
        rows->removeAllChildren();
        const int n = m_tGiftPreview.itemName.size();
        for (int k = 0; k < n; ++k) {
            XoUIElementPtr row = createRootElement(kPreviewTemplate);
            if (!row) break;
            row->setTag(k);
            row->setName(indexed(kPreviewTemplate, k));
            row->setAnchorPoint(0.5, 0.5);
            // Rows are sized for at least 4 items, so short lists don't stretch. With 2 items each
            // row is 0.25 high, centred at 0.875 and 0.625; with 6 items each is one sixth.
            row->setRelativeSize(1, 1.0 / std::max(n, 4));
            row->setRelativePosition(0.5, 1 - (k + 0.5) / std::max(n, 4));
            setChildFile(row.get(), "SceneGift_PreviewPng", at(m_tGiftPreview.itemIcon, k));
            setChildText(row.get(), "SceneGift_PreviewNum",
                         withNumber(TClientText::gift_ItemCount, at(m_tGiftPreview.itemNum, k)));
            setChildText(row.get(), "SceneGift_PreviewName", at(m_tGiftPreview.itemName, k));
            rows->addChild(row);
        }
    }
    setChildVisible(m_Root, kPreview, true);
    showPreview_flag = true;
    previewTakesKeys();
}

void TSceneGift::onClosePreview(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    // A successful purchase calls this method even if no preview is open. The ring is given back
    // just when the preview had taken it.
    const bool wasShown = showPreview_flag;
    setChildVisible(m_Root, kPreview, false);
    showPreview_flag = false;
    if (wasShown) m_previewWalk.giveRingBack();
}

// ---- buying ----

void TSceneGift::onBuyGift(XoUIElement* sender) {
    if (sender) onBuyGift(sender, sender->getTag());
}

void TSceneGift::onBuyGift(XoUIElement* sender, int index) {
    const GiftList* list = shownList();
    if (sender) index = sender->getTag();
    if (!m_Root || !list || index < 0 || index >= list->giftId.size()) return;
    TAudioManager::getInstance().playEffectClickOk();
    m_buyMenuIndex = m_curMenuIndex;
    // The index is kept with the tab it belongs to, because the player may change tabs before the
    // result comes.
    m_buyGiftIndex = index;
    const int giftId = at(list->giftId, index);
    // Queued just when the request was sent. An entry for an unsent request would get no answer
    // and would take the result of the next purchase.
    if (TProtocolProcessorSceneGift::getInstance().Send_GIFT_BuyGift(giftId))
        m_buyInFlight.push_back(Purchase{m_curMenuIndex, index, giftId});
}

void TSceneGift::buyResult(bool ok, const std::string& content, int tickets) {
    if (!m_Root) return;
    // The oldest purchase still unanswered is the one this result belongs to.
    std::optional<Purchase> purchase;
    // Matching by age holds while answers come in the order of the requests. With an empty queue
    // the message and the new total still take effect, but no pack is marked.
    if (!m_buyInFlight.empty()) {
        purchase = m_buyInFlight.front();
        m_buyInFlight.pop_front();
    }
    TMsgManager::getInstance().showATip(content);
    if (ok) {
        TGlobal::getInstance().m_tPlayer.playerTickets = tickets;
        onClosePreview();
        if (purchase) AfterBuy(*purchase);
    }
    TMsgManager::getInstance().endLoadding();
}

void TSceneGift::buyRefused() {
    // A refusal answers a purchase in place of a result, so it uses up the oldest entry too. Left
    // in the queue, that entry would be matched with the next purchase's result.
    if (!m_buyInFlight.empty()) m_buyInFlight.pop_front();
}

void TSceneGift::AfterBuy(const Purchase& purchase) {
    auto it = m_tGift.find(purchase.menu);
    if (it == m_tGift.end()) return;
    GiftList& list = it->second;
    // The pack is found by its id: a list that came again meanwhile may hold it elsewhere.
    int i = purchase.index;
    // If pack 12 was bought at index 1 and the list is now 12, 11, 13, index 1 holds 11, so the
    // search finds 12 at index 0. An id no longer in the list ends the method with nothing marked.
    if (at(list.giftId, i) != purchase.giftId) {
        const std::vector<int>& ids = list.giftId.values();
        auto found = std::find(ids.begin(), ids.end(), purchase.giftId);
        if (found == ids.end()) return;
        i = (int)(found - ids.begin());
    }
    const int limit = at(list.buyType, i);
    // Packs without a purchase limit stay on offer, so nothing about them changes.
    if (limit != BUY_ONCE_A_DAY && limit != BUY_ONCE) return;
    // The stored list is changed even when another tab is in view. A cell built later reads it in
    // fillCell and shows the pack as bought.
    setEntry(list.canBuy, i, false);
    // Cell names hold no tab number, so without this test the same index in another tab's strip
    // would be marked.
    if (purchase.menu == m_curMenuIndex) markBought(child(indexed(kCellTemplate, i)), i);
}

// ---- remote control ----

namespace {
using Row = TGlobal_Frame_Setting_STB::Row;
}  // namespace

void TSceneGift::initSTB() {
    if (!m_Root) return;
    m_Root->setEnableKeypad(true);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    stb.setFocusTable({kTabFocus});
    // Focus rows count tabs from 1, while kTabFocus counts from 0.
    stb.focusRow(Row::Top, kTabFocus[0], 1);
}

void TSceneGift::focusTabRow() {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    stb.removeCheckBox();
    // This value is how onKey and keepFocusOnPage know that the focus has left the packs.
    m_curGiftIndex = -1;
    stb.focusRow(Row::Top, at(kTabFocus, m_curMenuIndex - 1), m_curMenuIndex);
}

void TSceneGift::focusPack(int position) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    m_curGiftIndex = position;
    // The position counts within the page, the cell's name within the whole list: with 4 cells a
    // page, position 1 on page 2 is cell 9.
    const std::string cell = indexed(kCellTemplate, position + kPageCells * m_currentPageIndex);
    stb.focusRow(Row::Middle, cell);
    stb.focusElement(this, cell, kRingScale);
}

// The ring never outlives its cell: after a rebuild or a swipe the focused
// position stays within the packs of the page on screen, or the focus goes
// back to the tab row when the page has none.
void TSceneGift::keepFocusOnPage() {
    if (m_curGiftIndex < 0 || !m_Root) return;
    const int n = packsOnPage();
    if (n == 0) return focusTabRow();
    // If the focus was at position 3 and the page now has 2 packs, it moves to position 1, the
    // last one there.
    focusPack(std::min(m_curGiftIndex, n - 1));
}

void TSceneGift::pressPreviewBuy() {
    XoUIElement* buy = child(kPreviewBuy);
    // The tag was set by onShowPreview, so this buys the previewed pack whichever pack has the
    // focus.
    if (showPreview_flag && buy && buy->isVisible()) onBuyGift(nullptr, buy->getTag());
}

// The preview takes the keys while it is shown: the arrows walk its buy and
// close buttons (the ring starts on buy when the pack may be bought), OK
// presses, back closes it; the pack behind keeps its ring for afterwards.
void TSceneGift::previewTakesKeys() {
    XoUIElement* preview = child(kPreview);
    if (!preview) return;
    m_previewWalk.takeRing();
    XoUIElement* buy = child(kPreviewBuy);
    m_previewWalk.focus(buy && buy->isVisible() ? buy : child("SceneGift_PreviewClose"));
    TKeyOwners::open(preview, [this](int key) {
        if (key == KEY_EXIT) {
            onClosePreview();
        } else {
            XoUIElement* preview = child(kPreview);
            // If the ring is on nothing within the preview, it goes to the close button first, so
            // the key has a place to start from.
            if (!m_previewWalk.focused(preview)) m_previewWalk.focus(child("SceneGift_PreviewClose"));
            m_previewWalk.onKey(preview, key);
        }
        return true;
    });
}

std::vector<XoUIElement*> TSceneGift::ownItems() const {
    std::vector<XoUIElement*> items;
    // The focus names are also the names of the tab elements, which is why child can find them.
    // The tabs must come first, since walkFrom tells tabs from packs by their place in this list.
    for (const std::string& tab : kTabFocus) items.push_back(child(tab));
    for (int i = 0; i < packsOnPage(); ++i)
        items.push_back(child(indexed(kCellTemplate, i + kPageCells * m_currentPageIndex)));
    return items;
}

bool TSceneGift::walkFrom(const XoUIElement* from, int key) {
    if (!from) return false;
    // The own items: the tabs, then the packs of the page.
    const std::vector<XoUIElement*> items = ownItems();
    const bool moved =
        m_walk.stepAround(m_Root, {child("SceneGift_MenuBox"), child(kPager)}, items, from, key, [&](size_t i) {
            // Item 1 is the second tab, hence i + 1. Landing on a tab also chooses it, before
            // focusTabRow reads the current tab to place the focus.
            if (i < kTabFocus.size()) {
                onChooseMenu(nullptr, (int)i + 1);
                focusTabRow();
            } else {
                // The tag counts through the whole list, so the packs of earlier pages are taken
                // off: with 4 cells a page, tag 9 on page 2 becomes position 1.
                focusPack(items[i]->getTag() - kPageCells * m_currentPageIndex);
            }
        });
    if (moved && m_walk.focused(m_Root)) m_curGiftIndex = -1;  // off the packs
    return moved;
}

// The tab row and the pack row are the screen's own; past the row's ends the
// arrows reach the page arrows, below the packs (or an empty tab) the return
// button, above the tabs the top bar; their arrows come back to the nearest
// tab or pack.
void TSceneGift::onKey(int key) {
    if (!m_Root) return;
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // While the walk holds the ring on another element, it gets the keys first. The rows below
    // would otherwise act on a tab or pack that is no longer focused.
    if (XoUIElement* now = m_walk.focused(m_Root)) {
        if (key == KEY_EXIT) return onBack();
        if (key == KEY_OK) return TFocusWalk::press(now);
        walkFrom(now, key);
        return;
    }
    const bool packRow = m_curGiftIndex >= 0;
    if (!packRow) {
        const int index = stb.m_SelectIndex.value_or(1);
        XoUIElement* tab = child(at(kTabFocus, index - 1));
        switch (key) {
            case KEY_LEFT:
            case KEY_RIGHT: {
                const int next = index + (key == KEY_LEFT ? -1 : 1);
                // The tab row doesn't wrap: left on the first tab and right on the last do
                // nothing.
                if (next < 1 || next > kTabs) return;
                stb.focusRow(Row::Top, kTabFocus[(size_t)next - 1], next);
                // Moving along the tabs chooses them at once, so OK isn't needed to open a tab.
                onChooseMenu(nullptr, next);
                return;
            }
            case KEY_DOWN:
                // Over an empty tab the walk goes on down (the page arrow, the return button).
                if (packsOnPage() > 0)
                    focusPack(0);
                else
                    walkFrom(tab, key);
                return;
            case KEY_UP: walkFrom(tab, key); return;
            case KEY_OK: pressPreviewBuy(); return;
            case KEY_EXIT: onBack(); return;
            default: return;
        }
    }
    const GiftList* list = shownList();
    const int pages = list ? (list->giftId.size() + kPageCells - 1) / kPageCells : 0;
    XoUIElement* cell = child(indexed(kCellTemplate, m_curGiftIndex + kPageCells * m_currentPageIndex));
    switch (key) {
        case KEY_LEFT:
            if (m_curGiftIndex > 0) {
                focusPack(m_curGiftIndex - 1);
            } else if (m_currentPageIndex > 0) {
                OnLeftArrow(nullptr);
                // OnLeftArrow has already changed the page index, so the count is for the page
                // just reached. The focus lands on its last pack, next to the one it came from.
                focusPack(std::min(kPageCells, packsOnPage()) - 1);
            } else {
                walkFrom(cell, key);
            }
            return;
        case KEY_RIGHT:
            if (m_curGiftIndex + 1 < packsOnPage()) {
                focusPack(m_curGiftIndex + 1);
            } else if (m_currentPageIndex + 1 < pages) {
                OnRightArrow(nullptr);
                // Turning forward enters the new page at its first pack.
                focusPack(0);
            } else {
                walkFrom(cell, key);
            }
            return;
        case KEY_UP: focusTabRow(); return;
        // Below the packs: the return button.
        case KEY_DOWN: walkFrom(cell, key); return;
        case KEY_OK:
            if (showPreview_flag)
                pressPreviewBuy();
            else
                onShowPreview(nullptr, m_curGiftIndex + kPageCells * m_currentPageIndex);
            return;
        case KEY_EXIT:
            if (showPreview_flag)
                onClosePreview();
            else
                onBack();
            return;
        default: return;
    }
}
