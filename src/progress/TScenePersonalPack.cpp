/*
 * Runs the personal centre: one root that shows the player's own card, the backpack grid or the
 * skill book, with a sale window, the shop and the titles overlay above them. Backpack data
 * arrives as parallel lists through setPackTab, which rebuilds the grid; m_currentItemIdx is the
 * entry that use and sale requests, and later their replies, act on. Touch handlers and remote
 * keys meet in the same methods, while the key half keeps its position partly in flags here and
 * partly in the shared focus object. onEnter has to set the root and the reply target before a
 * page is shown, and initSTB sets the keys up last.
 */
#include "progress/TScenePersonalPack.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "economy/TShopKeys.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TPersonalSkill.h"
#include "progress/TProtocolProcessorScenePersonalPack.h"
#include "progress/TSceneAchievement.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TUITeachPanel.h"

namespace {
constexpr const char* kPackContainer = "ScenePersonalPack_PackContainer";
constexpr const char* kItemTab = "ScenePersonalPack_ItemTab";
constexpr const char* kPageName = "ScenePersonalPack_ItemTabCeil";
constexpr const char* kDots = "ScenePersonalPack_ShowItemTabPos";
constexpr const char* kSaleWindow = "ScenePersonalPack_ShowSale";
constexpr const char* kSaleSum = "ScenePersonalPack_SaleSum";
constexpr const char* kUseAndSale = "ScenePersonalPack_UseAndSale";
constexpr const char* kChoices[] = {"ScenePersonalPack_UseAndSale_Use", "ScenePersonalPack_UseAndSale_Sale"};
constexpr double kChoiceScale = 0.6;
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
using Row = TGlobal_Frame_Setting_STB::Row;
constexpr const char* kSaleDown = "ScenePersonalPack_SaleDownButton";
constexpr const char* kSaleUp = "ScenePersonalPack_SaleUpButton";
constexpr const char* kNowItemTotal = "ScenePersonalPack_NowItemTotal";
constexpr const char* kDot = "ui/common/ico_page.png";
constexpr const char* kDotSelected = "ui/common/ico_page_sel.png";
// Focus ring scale on a grid cell.
constexpr int kImageCard = 3, kConsumable = 4, kRenamePen = 2, kHeadCard = 5, kFragment = 6;

constexpr auto setVisible = setChildVisible;
constexpr auto setText = setChildText;
constexpr auto setFile = setChildFile;
// The whole text as a decimal number, or none.
std::optional<int> number(const std::string& text) {
    // from_chars stops at the first character that is no digit, so the end check is what demands
    // the whole text: "12" gives 12, "12a" gives none, and "99999999999" gives none because it
    // does not fit an int.
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}
std::optional<int> labelNumber(const XoUIElement* root, TChildName name) {
    // A missing label and a text that is no number both give none. The callers differ in what they
    // make of that: saleSumChange falls back to the whole stock, setSaleSumTip counts 0, and
    // onSureSale sends nothing.
    auto* l = findChild<XoUILabelTTF>(root, name);
    return l ? number(l->getText()) : std::nullopt;
}
TProtocolProcessorScenePersonalPack& processor() { return TProtocolProcessorScenePersonalPack::getInstance(); }
// The number is the flat index over all pages, not the place within a page, so a cell can be found
// from the root without knowing its page. The focus rows hold these same names.
std::string cellName(int i) { return std::string(TScenePersonalPack::kCellLayout) + std::to_string(i); }
}  // namespace

XO_REGISTER_GLOBAL(TScenePersonalPack);

// Open yes/no boxes do not take the arrows here: the grid behind them keeps them.
TScenePersonalPack::TScenePersonalPack() : TScreen("TScenePersonalPack", KeyRules{true, false, false}) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onChooseMenu);
    XO_BIND(onPackOrShop);
    XO_BIND(onBackButton);
    XO_BIND(onChooseItem);
    XO_BIND(onUseItem);
    XO_BIND(onSale);
    XO_BIND(onSureSale);
    XO_BIND(onCloseSale);
    XO_BIND(onStartSaleDown);
    XO_BIND(onEndSaleDown);
    XO_BIND(SaleDownTime);
    XO_BIND(onStartSaleUp);
    XO_BIND(onEndSaleUp);
    XO_BIND(SaleUpTime);
    bindHeadCards();
}

// ---- ways in ----

void TScenePersonalPack::replacePackWithPack() {
    // Both values have to stand before the scene is replaced: onEnter keeps the chosen menu only
    // when the flag is set and otherwise starts on the profile card. onExit reads the same flag,
    // so the choice also survives leaving this very screen.
    m_chooseMenuIndex = MENU_PACK;
    m_bResumeBeforeMenuIndex = true;
    replaceScene(kLayoutName);
}

void TScenePersonalPack::replacePackWithSkill() {
    m_chooseMenuIndex = MENU_SKILL;
    m_bResumeBeforeMenuIndex = true;
    replaceScene(kLayoutName);
}

// ---- entry and exit ----

void TScenePersonalPack::onEnter(XoUIElement* root) {
    m_Root = root;
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    // The controller outlives a visit, so the list and the positions of the last one are dropped
    // here. Without a held list askPackList sends a new request, and a page index of -1 makes
    // initTable start on page 0.
    m_tPackTab.reset();
    m_currentItemIdx = -1;
    m_currentPageIndex = -1;
    needRefreshPack = false;
    m_saleNum = 0;
    m_packListAsked = false;
    isShowNowItem(false);
    setVisible(m_Root, kSaleWindow, false);
    resetHeadCards();
    // The flag counts for one entry: it is read here and cleared on the next line, so a later
    // ordinary visit opens on the profile card again.
    if (!m_bResumeBeforeMenuIndex) m_chooseMenuIndex = MENU_INFO;
    m_bResumeBeforeMenuIndex = false;
    TLayerTopInfoStyle2::getInstance().createLayer(this, false, false);
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "ScenePersonalPack_MenuCheckBoxGroup"))
        group->setCheckIndex(m_chooseMenuIndex);
    TUITeachPanel::getInstance().createTeachPanel(this, TUITeachPanel::SkillA);
    showNowMenu(m_chooseMenuIndex);
    TCommon_UI_Click::getInstance().createUIClick();
    if (m_Root) m_Root->setEnableKeypad(true);
    initSTB();
}

void TScenePersonalPack::onExit(XoUIElement*) {
    m_scope.release();
    m_Root = nullptr;
    // With the flag set, the index was written by one of the two ways in for the visit to come and
    // must stay. Otherwise -1 marks that no menu is chosen.
    if (!m_bResumeBeforeMenuIndex) m_chooseMenuIndex = -1;
    exitSTB();
}

// ---- pages ----

void TScenePersonalPack::hideChooseMenu() {
    // Pages are only hidden, never removed, which is why showNowMenu can look them up by layout
    // name and reuse them. The calls also cover pages that have not been made yet.
    setVisible(m_Root, TScenePersonalInfo::kLayoutName, false);
    setVisible(m_Root, TPersonalSkill::kLayoutName, false);
    setVisible(m_Root, kPackContainer, false);
}

void TScenePersonalPack::showNowMenu(int menu) {
    hideChooseMenu();
    if (menu == MENU_INFO) {
        // The card is made on the first showing and refreshed through onTabPersonalInfo on later
        // ones. Its parent is this screen's root, so it goes on being found by name here.
        XoUIElement* info = findChild(m_Root, TScenePersonalInfo::kLayoutName);
        if (!info) {
            info = TScenePersonalInfo::getInstance().createPersonalInfo(
                TGlobal::getInstance().m_tPlayer.playerId.value_or(0), m_Root);
            if (info) info->setRelativePosition(0.5, 0.52);
        } else {
            TScenePersonalInfo::getInstance().onTabPersonalInfo();
        }
        if (info) info->setVisible(true);
    } else if (menu == MENU_PACK) {
        // This sends a request only when no list is held or the held one is marked stale, so
        // switching between the pages does not reload the backpack each time.
        askPackList(true);
        setVisible(m_Root, kPackContainer, true);
        TGlobal::getInstance().changeChatChannel(Chat_Channel_PackageBag);
    } else {
        if (XoUIElement* skill = findChild(m_Root, TPersonalSkill::kLayoutName)) {
            skill->setVisible(true);
            TPersonalSkill::getInstance().show();
        } else if (XoUIElement* made = TPersonalSkill::getInstance().createPersonalSkill(this)) {
            made->setVisible(true);
        }
        TUITeachPanel::getInstance().doNextActive();
    }
    // Set last, once the page is up. DownAreaKeyOption and SelectKeyOption choose the arrow and OK
    // handling from this index, so it has to name the page that is really shown.
    m_chooseMenuIndex = menu;
}

void TScenePersonalPack::onChooseMenu(XoUIElement* box) {
    if (!box) return;
    // The tag does double duty: it is the menu index and also the number at the end of the menu
    // picture's name. A box whose page is already shown is ignored, without sound or a new
    // request.
    const int tag = box->getTag();
    if (tag == m_chooseMenuIndex) return;
    TAudioManager::getInstance().playEffectClickOk();
    hideChooseMenu();
    bigPngToNormal(findChild(m_Root, "ScenePersonalPack_MenuPng" + std::to_string(tag)), 1.2);
    showNowMenu(tag);
}

void TScenePersonalPack::onPackOrShop(XoUIElement* box) {
    if (!box || box->getTag() != 0) return;
    TUITeachPanel::getInstance().closeTeach();
    // The shop's return comes back here, not to the screen before the centre.
    TSceneNewShop::getInstance().createNewShopContainer(
        this, [](XoObject*) { TScenePersonalPack::getInstance().shopClosed(); });
}

void TScenePersonalPack::onPageContainerCallback(int page) {
    // A repeated page is dropped here, so initTable sets m_currentPageIndex to -1 before calling;
    // its new dots would otherwise stay unmarked when the page has not changed. With no items
    // lastPage is -1 and the loop touches no dot.
    if (page == m_currentPageIndex) return;
    for (int i = 0; i <= lastPage(); ++i) setFile(m_Root, kDots + std::to_string(i), i == page ? kDotSelected : kDot);
    m_currentPageIndex = page;
}

void TScenePersonalPack::onBack() {
    TAudioManager::getInstance().playEffectClickClose();
    backScene();
}

void TScenePersonalPack::focusCell(int index) {
    // The index is flat and starts at 0, while the shared focus index starts at 1, so cell 0 is
    // stored as 1. The page is turned before the cell is chosen, and m_pageWalk is reset so that
    // the next arrow moves in the grid and not among the buttons beside it.
    const int page = index / kPageCells;
    if (page != shownPage()) {
        showPage(page);
        onPageContainerCallback(page);
    }
    chooseItemByIndex(index);
    m_pageWalk.reset();
    stb().focusIndex(cellName(index), index + 1);
    ringOn(index);
}

// ---- the grid ----

bool TScenePersonalPack::hasItem(int index) const {
    // This is the guard before the parallel lists are read. It is needed even with a cell
    // selected, because the grid is filled up with empty cells and m_currentItemIdx may name one
    // of them, or be -1.
    return m_tPackTab && index >= 0 && index < m_tPackTab->name.size();
}

int TScenePersonalPack::lastPage() const {
    // Subtracting one keeps a full page from opening an empty one: kPageCells items give page 0,
    // one more gives page 1. No items give -1, which callers have to clamp before using it as a
    // page.
    const int n = m_tPackTab ? m_tPackTab->name.size() : 0;
    return n <= 0 ? -1 : (n - 1) / kPageCells;
}

void TScenePersonalPack::ringOn(int index, double scale) {
    // The ring goes inside the cell, above its background and its selection
    // marks, so that it is no larger than the cell and covers nothing of the
    // screen around the grid.
    if (XoUIElement* c = cell(index); c && c->getParent())
        TGlobal_Frame_Setting_STB::getInstance().CreateFocusCheckBox(this, cellName(index), scale, c->getParent(),
                                                                     FOUCE_TYPE5);
}

XoUIElement* TScenePersonalPack::cell(int index) const { return findChild(m_Root, cellName(index)); }

int TScenePersonalPack::shownPage() const {
    // The visible page container is the source of truth here, found through the tag initTable gave
    // it. Without a container or a visible page the result is -1, and the callers raise that to 0.
    XoUIElement* tab = findChild(m_Root, kItemTab);
    if (!tab) return -1;
    for (const auto& page : tab->getChildren())
        if (page->isVisible()) return page->getTag();
    return -1;
}

void TScenePersonalPack::showPage(int page) {
    XoUIElement* tab = findChild(m_Root, kItemTab);
    if (!tab) return;
    for (const auto& p : tab->getChildren()) p->setVisible(p->getTag() == page);
}

void TScenePersonalPack::askPackList(bool loading) {
    // Nothing is sent while a fresh list is held or a request is still unanswered. m_packListAsked
    // is cleared only by setPackTab or a new entry, so repeated calls from ReInitBottomTable,
    // which runs on many key presses, lead to one request.
    if ((m_tPackTab && !needRefreshPack) || m_packListAsked) return;
    if (loading) TMsgManager::getInstance().showLoadding();
    processor().Send_PLAYER_GetPackageList();
    needRefreshPack = false;
    m_packListAsked = true;
}

void TScenePersonalPack::setPackTab(PackTab tab) {
    // The request mark goes first, so that a later refresh can ask again. An empty list is still a
    // held list: it draws empty cells and is not requested again until it is marked stale.
    m_packListAsked = false;
    m_tPackTab = std::move(tab);
    initTable();
}

void TScenePersonalPack::initTable() {
    if (!m_Root) return;
    XoUIElement* tab = findChild(m_Root, kItemTab);
    XoUIElement* dots = findChild(m_Root, kDots);
    if (!tab || !dots) return;
    // The empty list lets the same drawing code serve the time before a reply. Both arms of the
    // choice below name existing objects, so the reference binds to one of them without copying
    // the lists.
    static const PackTab kEmpty;
    const PackTab& t = m_tPackTab ? static_cast<const PackTab&>(*m_tPackTab) : kEmpty;

    tab->removeAllChildren();
    const int last = lastPage();
    // At least one page is built, so an empty backpack shows a page of blank cells. The dots run
    // to last instead, so an empty backpack has no dot.
    const int pages = std::max(last, 0) + 1;
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_shared<XoUIContainer>();
        page->setName(kPageName + std::to_string(i));
        page->setTag(i);
        page->setRelativeSize(1, 1);
        page->setRelativePosition(0.5, 0.5);
        page->setAnchorPoint(0.5, 0.5);
        tab->addChild(page);
    }

    dots->removeAllChildren();
    for (int i = 0; i <= last; ++i) {
        auto dot = std::make_shared<XoUIImage>();
        dot->setName(kDots + std::to_string(i));
        dot->setFile(kDot);
        dot->setRelativeSize(0.05, 1);
        dot->setAnchorPoint(0.5, 0.5);
        // Centres the row of dots on 0.5 with a step of 0.04. For three pages last is 2, which
        // puts them at 0.46, 0.50 and 0.54; a single page has its dot at 0.50.
        dot->setRelativePosition(0.5 - 0.02 * last + 0.04 * i, 0.5);
        dots->addChild(dot);
    }

    // The last cell index, counted in whole pages, so the places behind the last item are filled
    // with blank cells. As pages is at least 1, the second value is never below the first.
    const int cells = std::max(kPageCells - 1, kPageCells * pages - 1);
    for (int i = 0; i <= cells; ++i) {
        XoUIElementPtr c = createRootElement(kCellLayout);
        if (!c) return;
        c->setName(cellName(i));
        c->setTag(i);
        c->setVisible(true);
        // The column repeats over the whole index, while the row is counted within the page, so
        // every page starts again at the top. The three rows lie at about 0.83, 0.50 and 0.17 of
        // the height, because the row is subtracted from 1.
        const int column = i % kColumns, row = (i % kPageCells) / kColumns;
        c->setAnchorPoint(0.5, 0.5);
        c->setRelativeSize(1.0 / kColumns, 1.0 / 3);
        c->setRelativePosition((column + 0.5) / kColumns, 1 - (row + 0.5) / 3);
        XoUIElement* bg = findChild(c.get(), "ScenePersonalPack_ItemBg");
        // onChooseItem receives the background, not the cell, and reads the index from its tag, so
        // both carry the same number.
        if (bg) bg->setTag(i);
        setVisible(c.get(), "ScenePersonalPack_ItemSel", false);
        setVisible(c.get(), "ScenePersonalPack_ItemBgSel", false);
        XoUIElement* png = findChild(c.get(), "ScenePersonalPack_ItemPng");
        if (i < t.name.size()) {
            if (png) {
                png->setFile(t.icon[i]);
                if (t.useType[i] == kImageCard) {
                    png->setScale(180.0 / 250);
                    png->setRelativePosition(png->getRelativePosition().x, 0.45);
                }
            }
            // With showType 0 the amount goes through the hour formatter instead of being shown as
            // a plain count.
            setText(
                c.get(), "ScenePersonalPack_ItemCount",
                t.showType[i] == 0 ? TToolFunction::ItemHourToTimeString(t.itemNum[i]) : std::to_string(t.itemNum[i]));
        } else {
            // A blank cell takes no touch, so onChooseItem is not reached from it. It can still be
            // selected by initTable, which is why choosing a cell checks for an item as well.
            if (bg) bg->setTouchEnable(false);
            if (png) png->setVisible(false);
            setVisible(c.get(), "ScenePersonalPack_ItemCount", false);
        }
        if (XoUIElement* page = tab->getChildElement(kPageName + std::to_string(i / kPageCells))) page->addChild(c);
    }

    // A redraw stays on the page in view if it still exists. When the last item of page 2 is spent
    // and last becomes 1, page 1 is shown; with no items last is -1 and the outer max gives page
    // 0.
    const int page = m_currentPageIndex == -1 ? 0 : std::max(0, std::min(m_currentPageIndex, last));
    m_currentPageIndex = -1;
    // Set ahead of the choice below so that chooseItemByIndex finds old and new index equal and
    // does not look for marks to clear. The former cells went with their pages.
    m_currentItemIdx = page * kPageCells;
    showPage(page);
    onPageContainerCallback(page);
    chooseItemByIndex(page * kPageCells);

    // A redraw puts the focus back on the first cell.
    m_pageWalk.reset();
    stb().focusIndex(cellName(0), 1);
    ringOn(0);
}

void TScenePersonalPack::chooseItemByIndex(int index) {
    // Only one cell may carry the selection marks, so the former one loses them first. The cell
    // may be gone after a redraw, hence the lookup.
    if (m_currentItemIdx != -1 && m_currentItemIdx != index) {
        if (XoUIElement* old = cell(m_currentItemIdx)) {
            setVisible(old, "ScenePersonalPack_ItemSel", false);
            setVisible(old, "ScenePersonalPack_ItemBgSel", false);
        }
    }
    XoUIElement* c = cell(index);
    if (!c) return isShowNowItem(false);
    // The index has to be stored before the panel is shown, because isShowNowItemButton takes the
    // item for its buttons from it. It moves even onto a blank cell, where only the frame is shown
    // and the panel is hidden.
    m_currentItemIdx = index;
    if (XoUIElement* sel = findChild(c, "ScenePersonalPack_ItemSel")) {
        sel->setVisible(true);
        bigPngToNormal(sel, 1.2, 1.02);
    }
    if (!hasItem(index) || m_tPackTab->itemNum[index] == 0) return isShowNowItem(false);
    const PackTab& t = *m_tPackTab;
    setVisible(c, "ScenePersonalPack_ItemBgSel", true);
    isShowNowItem(true);
    setText(m_Root, "ScenePersonalPack_NowItemName", t.name[index]);
    if (XoUIElement* png = findChild(m_Root, "ScenePersonalPack_NowItemPng")) {
        // An image card shows a picture looked up by its item id, at a scale of 1.3 * 180 / 364,
        // about 0.64. The other kinds reuse the grid's icon at 1.1.
        if (t.useType[index] == kImageCard) {
            png->setFile(TToolFunction::getIcon(1, t.itemId[index]).value_or(""));
            png->setScale(1.3 * 180 / 364);
        } else {
            png->setFile(t.icon[index]);
            png->setScale(1.1);
        }
    }
    setText(m_Root, kNowItemTotal, std::to_string(t.itemNum[index]));
    setVisible(m_Root, kNowItemTotal, false);
    setText(m_Root, "ScenePersonalPack_NowItemIntroduce", t.desc[index]);
    if (XoUIElement* shine = findChild(m_Root, "ScenePersonalPack_Shining")) {
        shine->stopAllActions();
        shine->setScale(0);
    }
}

void TScenePersonalPack::onChooseItem(XoUIElement* cellBg) {
    if (!cellBg) return;
    TAudioManager::getInstance().playEffectClickOk();
    chooseItemByIndex(cellBg->getTag());
}

void TScenePersonalPack::isShowNowItem(bool show) {
    setVisible(m_Root, "ScenePersonalPack_NowItemContainer", show);
    isShowNowItemButton(show);
}

void TScenePersonalPack::isShowNowItemButton(bool show) {
    // All buttons are hidden before the checks, so an early return, for a blank cell or a hidden
    // panel, cannot leave the buttons of the item selected before.
    setVisible(m_Root, "ScenePersonalPack_UseButton", false);
    setVisible(m_Root, "ScenePersonalPack_SaleButton", false);
    setVisible(m_Root, "ScenePersonalPack_UseAndSale", false);
    if (!show || !hasItem(m_currentItemIdx)) return;
    const PackTab& t = *m_tPackTab;
    const int i = m_currentItemIdx;
    // autoUse 0 marks an item the player uses by hand. The label then depends on the kind first: a
    // fragment gets the combine picture even if it were marked in use, and others get stop or use
    // by isInused.
    const bool usable = t.autoUse[i] == 0;
    if (usable) {
        const char* label = t.useType[i] == kFragment ? "ui/player/text_butt_hecheng.png"
                            : t.isInused[i]           ? "ui/player/text_butt_stop.png"
                                                      : "ui/player/text_butt_use.png";
        for (const char* name : {"ScenePersonalPack_UseButtonPng", "ScenePersonalPack_UseButtonPng1",
                                 "ScenePersonalPack_UseButtonPng2", "ScenePersonalPack_UseButtonPng3"})
            setFile(m_Root, name, label);
    }
    // Only an item both usable by hand and sellable shows a button (the pair).
    if (usable && t.hasSale[i]) setVisible(m_Root, "ScenePersonalPack_UseAndSale", true);
}

void TScenePersonalPack::bigPngToNormal(XoUIElement* image, double factor, std::optional<double> base) {
    if (!image) return;
    // Without a base the image returns to the scale it has at this moment. An image that may still
    // be shrinking from an earlier call needs a base, or that passing scale would become its new
    // rest size. With factor 1.2 and base 1.02 it starts at 1.224 and settles at 1.02 in 0.1
    // seconds, fading in meanwhile.
    const double target = base ? *base : image->getScale();
    image->stopAllActions();
    image->setScale(factor * target);
    image->setOpacity(0);
    image->runUIAction(
        XoUIActionSpawn::create({XoUIActionScaleTo::create(0.1, target), XoUIActionFadeTo::create(0.1, 255)}));
}

// ---- use ----

void TScenePersonalPack::onUseItem(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!hasItem(m_currentItemIdx)) return;
    const PackTab& t = *m_tPackTab;
    const int i = m_currentItemIdx;
    // The request tells starting from stopping: 2 for an item in use, 1 for one that is not. This
    // goes with the stop and use pictures on the button and matters only in the default branch.
    const int kind = t.isInused[i] ? 2 : 1;
    switch (t.useType[i]) {
        case kRenamePen: TSceneModifyPen::getInstance().createModifyPen(this); break;
        case kHeadCard:
            // Kept apart from the selection, which can move to another item before the reply
            // comes. The fragment branch does the same.
            m_windowItemId = t.itemId[i];
            processor().Send_PLAYER_GetHeadIconList(t.itemId[i]);
            break;
        case kFragment:
            m_windowItemId = t.itemId[i];
            processor().Send_PLAYER_GetSplinterInfo(t.itemId[i]);
            break;
        default: TMsgManager::getInstance().showLoadding(); processor().Send_PLAYER_UsePackageItem(t.itemId[i], kind);
    }
}

void TScenePersonalPack::updateAfterUse() {
    // Applies a use to the local list without asking for it again, on the item selected now. An
    // image card becomes the player's head icon, a consumable loses one, and the remaining kinds
    // switch between in use and not, which also needs the button's label redrawn.
    if (!hasItem(m_currentItemIdx)) return;
    PackTab& t = *m_tPackTab;
    const int i = m_currentItemIdx;
    if (t.useType[i] == kImageCard) {
        TGlobal::getInstance().m_tPlayer.playerHeadIcon = t.itemId[i];
    } else if (t.useType[i] == kConsumable) {
        costNowItem(1);
    } else {
        t.isInused[i] = !t.isInused[i];
        isShowNowItemButton(true);
    }
}

// ---- sale ----

void TScenePersonalPack::onSale(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // The window is shown and filled before it takes the keys. From then on they go to saleKey
    // until onCloseSale gives them back, and the walk starts on the confirm button, so that OK
    // alone sells the amount shown.
    setVisible(m_Root, kSaleWindow, true);
    initShowSale();
    if (XoUIElement* window = findChild(m_Root, kSaleWindow)) {
        TKeyOwners::open(window, [this](int key) { return saleKey(key); });
        m_popUpWalk.focus(findChild(window, "ScenePersonalPack_SaleSure"));
    }
}

bool TScenePersonalPack::saleKey(int key) {
    XoUIElement* window = findChild(m_Root, kSaleWindow);
    XoUIElement* on = m_popUpWalk.focused(window);
    switch (key) {
        case KEY_OK:
            // OK with nothing marked counts as confirm. The two amount buttons are stepped
            // directly, because their touch handlers come as a pair, one starting a repeat timer
            // at the press and one stopping it at the release.
            if (!on || on->getName() == "ScenePersonalPack_SaleSure")
                onSureSale(nullptr);
            else if (on->getName() == kSaleDown)
                saleSumChange(-1);
            else if (on->getName() == kSaleUp)
                saleSumChange(1);
            else
                TFocusWalk::press(on);
            break;
        // Passing the close button is what makes onCloseSale play its sound. The silent callers,
        // back in backSteps and a finished sale, pass null.
        case KEY_EXIT: onCloseSale(findChild(m_Root, "ScenePersonalPack_SaleClose")); break;
        default: m_popUpWalk.onKey(window, key); break;
    }
    // True for every key, also for those with no effect, so the open window keeps them all.
    // choiceKey follows the same rule.
    return true;
}

// ---- the use and sale pair by the keys ----

void TScenePersonalPack::openChoices() {
    XoUIElement* pair = findChild(m_Root, kUseAndSale);
    // The pair is visible only for an item that can be both used by hand and sold, so for other
    // items OK on the cell does nothing here.
    if (!pair || !pair->isVisible() || !hasItem(m_currentItemIdx)) return;
    TKeyOwners::open(pair, [this](int key) { return choiceKey(key); });
    focusChoice(0);
}

void TScenePersonalPack::focusChoice(int index) {
    m_iChoiceFocus = index;
    stb().focusElement(this, kChoices[index], kChoiceScale, FOUCE_TYPE5);
}

bool TScenePersonalPack::choiceKey(int key) {
    XoUIElement* pair = findChild(m_Root, kUseAndSale);
    switch (key) {
        case KEY_LEFT: focusChoice(0); break;
        case KEY_RIGHT: focusChoice(1); break;
        case KEY_OK:
            // The pair gives the keys back first: what it opens takes them next.
            TKeyOwners::close(pair);
            // 0 is use and 1 is sale, in the order of kChoices. Use puts the ring back on the cell
            // at once; sale does not, because onCloseSale does it when the window ends.
            if (m_iChoiceFocus == 0) {
                ringOn(m_currentItemIdx);
                onUseItem(nullptr);
            } else {
                onSale(nullptr);
            }
            break;
        case KEY_EXIT:
            TKeyOwners::close(pair);
            ringOn(m_currentItemIdx);
            break;
        default: break;
    }
    return true;
}

void TScenePersonalPack::initShowSale() {
    // The amount starts at the whole stock, not at one. The closing step of 0 changes nothing in
    // the amount but runs it through the limits and writes the price line.
    if (!hasItem(m_currentItemIdx)) return;
    const PackTab& t = *m_tPackTab;
    const int i = m_currentItemIdx;
    setFile(m_Root, "ScenePersonalPack_SaleItemPng", t.icon[i]);
    setText(m_Root, "ScenePersonalPack_SaleItemName", t.name[i]);
    setText(m_Root, "ScenePersonalPack_SaleItemTotal", std::to_string(t.itemNum[i]));
    setText(m_Root, kSaleSum, std::to_string(t.itemNum[i]));
    saleSumChange(0);
}

void TScenePersonalPack::saleSumChange(int step) {
    if (!hasItem(m_currentItemIdx)) return;
    // The label holds the running amount and there is no separate counter. Each step is held
    // between 1 and the stock: with 5 owned, 5 plus 1 stays 5 and 1 minus 1 stays 1. The sum is
    // taken in long long, so a step cannot overflow, and an unreadable label falls back to the
    // stock.
    const int owned = m_tPackTab->itemNum[m_currentItemIdx];
    int count = owned;
    if (auto shown = labelNumber(m_Root, kSaleSum)) {
        const long long v = (long long)*shown + step;
        count = v <= 1 ? 1 : v >= owned ? owned : (int)v;
    }
    setText(m_Root, kSaleSum, std::to_string(count));
    setSaleSumTip();
}

void TScenePersonalPack::setSaleSumTip() {
    if (!hasItem(m_currentItemIdx)) return;
    // The product is taken in long long because count and price are both int: 100000 pieces at
    // 50000 make 5000000000, more than a 32-bit int holds. snprintf cuts a longer tip to the
    // buffer, so it stays terminated.
    const int count = labelNumber(m_Root, kSaleSum).value_or(0);
    const long long gold = (long long)count * m_tPackTab->recyclePrice[m_currentItemIdx];
    char text[256];
    std::snprintf(text, sizeof text, TClientText::personalPack_SaleSumTip, count,
                  TToolFunction::numToMoneyStyleString(gold).c_str());
    setText(m_Root, "ScenePersonalPack_SaleSumTip", text);
}

void TScenePersonalPack::onStartSaleDown(XoUIElement*) {
    // Holding the button repeats the step through the timer. The release handler stops the timer
    // and adds one step of its own, so a press released before the first tick still changes the
    // amount by one.
    if (XoUIElement* b = findChild(m_Root, kSaleDown))
        b->enableSchedule(this, &TScenePersonalPack::SaleDownTime, kSaleRepeat);
}

void TScenePersonalPack::onEndSaleDown(XoUIElement*) {
    if (XoUIElement* b = findChild(m_Root, kSaleDown)) b->disableSchedule();
    saleSumChange(-1);
}

void TScenePersonalPack::SaleDownTime(XoUIElement*, double) { saleSumChange(-1); }

void TScenePersonalPack::onStartSaleUp(XoUIElement*) {
    if (XoUIElement* b = findChild(m_Root, kSaleUp))
        b->enableSchedule(this, &TScenePersonalPack::SaleUpTime, kSaleRepeat);
}

void TScenePersonalPack::onEndSaleUp(XoUIElement*) {
    if (XoUIElement* b = findChild(m_Root, kSaleUp)) b->disableSchedule();
    saleSumChange(1);
}

void TScenePersonalPack::SaleUpTime(XoUIElement*, double) { saleSumChange(1); }

void TScenePersonalPack::onSureSale(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    // The window stays open until the reply. The count is stored because updateAfterSale is given
    // only the gold earned and has to know how many pieces to take off the local list.
    if (!hasItem(m_currentItemIdx)) return;
    auto count = labelNumber(m_Root, kSaleSum);
    if (!count) return;
    TMsgManager::getInstance().showLoadding();
    m_saleNum = *count;
    processor().Send_PLAYER_SaleItem(m_tPackTab->itemId[m_currentItemIdx], *count);
}

void TScenePersonalPack::onCloseSale(XoUIElement* button) {
    if (button) TAudioManager::getInstance().playEffectClickClose();
    XoUIElement* window = findChild(m_Root, kSaleWindow);
    // Read before hiding, because this method also runs when no window is open. Only a window that
    // was really shown resets the page walk and returns the ring to the grid.
    const bool wasShown = window && window->isVisible();
    setVisible(m_Root, kSaleWindow, false);
    m_popUpWalk.reset();
    if (wasShown) m_pageWalk.reset();
    if (window) TKeyOwners::close(window);
    if (wasShown && hasItem(m_currentItemIdx)) ringOn(m_currentItemIdx);  // the backpack's ring again
}

void TScenePersonalPack::updateAfterSale(int obtainGold) {
    // The stock is reduced before the window closes. If the last piece went, costNowItem has
    // redrawn the grid and chosen another cell by then, and onCloseSale puts the ring on that one.
    costNowItem(m_saleNum);
    int& gold = TGlobal::getInstance().m_tPlayer.playerGold;
    // An amount earned, added to the total (held within the int's range).
    gold = (int)std::clamp((long long)gold + obtainGold, (long long)INT_MIN, (long long)INT_MAX);
    onCloseSale(nullptr);
}

// ---- spending and reload ----

void TScenePersonalPack::costNowItem(int n) {
    if (!hasItem(m_currentItemIdx)) return;
    const int i = m_currentItemIdx;
    int& num = m_tPackTab->itemNum[i];
    // Subtracted in long long and held at 0, so 3 owned less 5 gives 0. While pieces remain, only
    // the two labels change and the grid keeps its cells.
    num = (int)std::max(0LL, (long long)num - n);
    XoUIElement* c = cell(i);
    if (num > 0) {
        setText(m_Root, kNowItemTotal, std::to_string(num));
        setText(c, "ScenePersonalPack_ItemCount", std::to_string(num));
        return;
    }
    isShowNowItem(false);
    setVisible(c, "ScenePersonalPack_ItemCount", false);
    setVisible(c, "ScenePersonalPack_ItemPng", false);
    setVisible(c, "ScenePersonalPack_ItemBgSel", false);
    // Removing an entry moves all later ones up by one, so the names and tags of the old cells no
    // longer fit and the whole grid is drawn again. num refers into the list and must not be used
    // from here on.
    delOneItem(i);
    m_currentItemIdx = -1;
    initTable();
}

void TScenePersonalPack::delOneItem(int index) {
    if (!hasItem(index)) return;
    PackTab& t = *m_tPackTab;
    // The lists are read by one common index, so name, icon, count and the rest have to lose the
    // same position together.
    TMessage::eraseEntry(t, index);
}

void TScenePersonalPack::refreshPack() {
    XoUIElement* pack = findChild(m_Root, kPackContainer);
    if (!pack) return;
    // A visible backpack is asked for at once, even if a request is under way. A hidden one is
    // only marked stale, and askPackList sends the request the next time it is called, from
    // showing the page or rebuilding the focus rows.
    if (pack->isVisible()) {
        TMsgManager::getInstance().showLoadding();
        processor().Send_PLAYER_GetPackageList();
        m_packListAsked = true;
    } else {
        needRefreshPack = true;
    }
}

// ---- remote control ----

namespace {
constexpr const char* kTabShop = "XoUICheckBox_ScenePersonalPack_Shop";
constexpr const char* kTabPersonal = "XoUICheckBox_ScenePersonalPack_Personal";
constexpr const char* kMenuEntries[] = {"XoUICheckBox_ScenePersonalPack_MyInfomation",
                                        "XoUICheckBox_ScenePersonalPack_Package",
                                        "XoUICheckBox_ScenePersonalPack_Skill"};
constexpr const char* kTitlesButton = "XoUIButton_ScenePersonalInfo_Achievement";
constexpr const char* kBackButton = "ScenePersonalPack_BackButton";
constexpr const char* kSkillCell = "skillItem";
constexpr const char* kSkillGrid = "skillComtainer";
// Skill numbers run down the columns, three to a column: 0, 1 and 2 form the first, 3, 4 and 5 the
// second. That is why a step sideways is 3 and a step up or down is 1.
constexpr int kSkills = 12, kSkillRows = 3;
// The titles overlay's three tabs, by tab number 1 to 3.
const std::vector<std::string> Achievement_Table = {"XoUICheckBox_SceneAchievement_ZongHeChengJiu",
                                                    "XoUICheckBox_SceneAchievement_ShiJiChengJiu",
                                                    "XoUICheckBox_SceneAchievement_PKChengJiu"};
constexpr const char* kTitlesOverlay = "SceneAchievement";
constexpr const char* kTitlesReturn = "XoUIButton_SceneAshievement_ReturnButton";
constexpr double kTitlesReturnScale = 1.0;
constexpr const char* kShopOverlay = TShopKeys::kOverlay;
constexpr const char* kTitlePicture = "goodsBgPic";
constexpr double kTitleRingScale = 1.0;
constexpr double kMenuScale = 0.7, kSkillScale = 0.7, kTabScale = 0.58, kTabBackScale = 0.5, kFirstCellScale = 0.58;
// Places in the focus table: row 0 holds the tabs, row 1 the menu entries and row 2 the content of
// the page. Methods that replace the content row first check that the table has all three.
constexpr int kMenuRowList = 1, kContentList = 2;

std::string skillName(int k) { return kSkillCell + std::to_string(k); }
// The skill number of a skill cell's name, or none.
std::optional<int> skillNumber(const std::optional<std::string>& name) {
    // The name comes from the shared focus state, which can also hold a backpack cell or a shop
    // entry, so both prefix and range are checked: "skillItem7" gives 7, while "skillItem12" and
    // "skillItem" give none.
    const std::string prefix = kSkillCell;
    if (!name || name->rfind(prefix, 0) != 0) return std::nullopt;
    auto k = number(name->substr(prefix.size()));
    if (!k || *k < 0 || *k >= kSkills) return std::nullopt;
    return k;
}
// Presses a button of the open box of that name through the box's controller.
bool pressBox(XoUIElement* root, const char* box, const char* method) {
    XoUIElement* e = findChild(root, box);
    XoObject* object = e ? e->getBoundObject() : nullptr;
    if (!object) return false;
    // The called method may close the box and so remove the element. Holding a shared pointer
    // keeps it alive until the call has returned. The false above tells callers that no such box
    // is open and that they should try their next step.
    XoUIElementPtr keep = e->getSharedPtr();
    XoCall call;
    call.element = e;
    object->callMethod(method, call);
    return true;
}
}  // namespace

void TScenePersonalPack::initSTB() {
    if (m_Root) m_Root->setEnableKeypad(true);
    auto& f = stb();
    // These marks survive a visit because the controller does, so each entry starts from none of
    // them. The content row below starts empty and is filled by ReInitBottomTable once the
    // remembered entry is known.
    m_ScenePersonalInfo_Select_Top_Flag = false;
    m_ScenePersonalInfo_Select_Bottom_Flag = false;
    m_ScenePersonalInfo_Select_Achievement_Flag = false;
    m_ScenePersonalPack_Select_Shop_Flag = false;
    m_ScenePersonalPack_Select_Shop_To_Pack_Flag = false;
    m_ScenePersonalPack_Select_Shop_Buy_Flag = false;
    m_Package_ItemsTab_Select_Flag = false;
    f.setFocusTable({{kTabShop, kTabPersonal}, {kMenuEntries[0], kMenuEntries[1], kMenuEntries[2]}, {}});
    if (XoUIFrame* frame = getRunningFrame()) f.setSceneName(frame->getName());
    // The keys start inside the content under the menu row.
    if (f.m_Direct_Enter_Skill_Page) {
        // The skill book puts the ring on its first skill once it has drawn its list.
        f.rememberInRow(Row::Top, kTabPersonal);
        f.rememberInRow(Row::Bottom, kMenuEntries[MENU_SKILL]);
        f.focusListCell(skillName(0), std::nullopt, Row::Bottom);
    } else {
        // The backpack puts the ring on its first cell each time it draws its grid.
        f.rememberInRow(Row::Bottom, kMenuEntries[MENU_PACK]);
        // The start state points at the backpack even when the profile card is shown. The page
        // index decides in that case: DownAreaKeyOption sends the arrows to the card as long as
        // MENU_INFO is up.
        m_Package_ItemsTab_Select_Flag = true;
        f.enterRow(Row::Bottom, 1);
        f.enterList();
    }
}

void TScenePersonalPack::exitSTB() {
    auto& f = stb();
    f.OnExitSTB();
    m_ScenePersonalInfo_Select_Top_Flag = false;
    m_ScenePersonalInfo_Select_Bottom_Flag = false;
    m_ScenePersonalInfo_Select_Achievement_Flag = false;
    m_ScenePersonalInfo_Achievement_Select = m_ScenePersonalInfo_Achievement_Item_Select = 0;
    m_ScenePersonalInfo_Select_Achievement_Page = m_ScenePersonalInfo_Select_Achievement_PrePage = 0;
    f.endSkillPageDirectly();
}

void TScenePersonalPack::onKey(int key) {
    // The study question only counts while its box is open.
    if (!isOpen(m_Root, "MsgBoxConfirmCancel")) stb().setPackBoxOpen(false);
    // A titles overlay closed by a touch ends titles mode.
    if (m_ScenePersonalInfo_Select_Achievement_Flag && !isOpen(m_Root, kTitlesOverlay)) leaveTitles();
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT: LeftRightKeyOption(key); return;
        case KEY_UP:
        case KEY_DOWN: UpDownKeyOption(key); return;
        case KEY_OK: enterSteps(true); return;
        case KEY_EXIT: backSteps(true); return;
        default: return;
    }
}

void TScenePersonalPack::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    const int key = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam);
    // Keys without a remote counterpart come out as 0 and end here, and an open box may take the
    // key before the screen does. OK and back do not go through onKey, because they need the other
    // argument below, so its two clean-up checks are repeated for them.
    if (!key || boxTakesKey(key)) return;
    if (key != KEY_OK && key != KEY_EXIT) return onKey(key);
    if (!isOpen(m_Root, "MsgBoxConfirmCancel")) stb().setPackBoxOpen(false);
    if (m_ScenePersonalInfo_Select_Achievement_Flag && !isOpen(m_Root, kTitlesOverlay)) leaveTitles();
    if (key == KEY_OK)
        enterSteps(false);
    else
        backSteps(false);
}

void TScenePersonalPack::enterSteps(bool promotion) {
    auto& f = stb();
    // The order goes from the topmost layer down, and the first one that is open takes OK:
    // payment, a plain message, the study question, the titles, then the row with the focus. Only
    // the remote key route enters the payment step.
    if (promotion && isOpen(m_Root, "payCont"))
        return TPayContainer::getInstance().onActionBtnClick(findChild(m_Root, TPayContainer::kLayoutName));
    if (pressBox(m_Root, "MsgBoxConfirm", "onBtnConfirmClick")) return;
    // The name alone is not enough, since other questions use the same box. m_bPopUpMsgBox is set
    // by skillOk and tells that this one is the study question.
    if (f.m_bPopUpMsgBox && pressBox(m_Root, "MsgBoxConfirmCancel", "onBtnConfirmClick")) {
        f.setPackBoxOpen(false);
        return;
    }
    if (m_ScenePersonalInfo_Select_Achievement_Flag) return chooseTitle();
    if (f.m_Save_Top_Select_flag) {
        if (shopRows()) {
            if (f.m_Save_Top_Select_Index == TShopKeys::kPackage)
                TSceneNewShop::getInstance().personalClick(findChild(m_Root, TShopKeys::kPackage));
        } else if (f.m_Save_Top_Select_Index == kTabShop) {
            openShop();
        }
        return;
    }
    if (f.m_Save_Bottom_Select_flag) SelectKeyOption();
}

void TScenePersonalPack::backSteps(bool promotion) {
    auto& f = stb();
    auto& pay = TPayContainer::getInstance();
    if (promotion && isOpen(m_Root, "payCont"))
        return pay.onCloseBtnClick(findChild(m_Root, TPayContainer::kLayoutName));
    if (f.m_bPopUpMsgBox && pressBox(m_Root, "MsgBoxConfirmCancel", "onBtnCancelClick")) {
        f.setPackBoxOpen(false);
        return;
    }
    // Brings the content row in line with the remembered entry before the later steps read the
    // focus state. For the shop this also rebuilds its rows.
    if (f.m_Save_Bottom_Select_flag) ReInitBottomTable();
    if (isOpen(m_Root, "btnCancel") && pressBox(m_Root, "MsgBoxConfirmCancel", "onBtnCancelClick")) return;
    if (isOpen(m_Root, "payCont")) return pay.onCloseBtnClick(findChild(m_Root, TPayContainer::kLayoutName));
    // Back needs two presses from inside the list: the first returns the ring to the tabs, the
    // second closes the overlay.
    if (m_ScenePersonalInfo_Select_Achievement_Flag) {
        if (f.m_LockSelectState) return titlesToTabs();
        return closeTitles();
    }
    XoUIElement* sale = findChild(m_Root, kSaleWindow);
    if (sale && sale->isVisible()) return onCloseSale(nullptr);
    // Closing the buying window leaves the shop open behind it, so the keys return to the goods.
    // Further presses go from the goods to the shop's tabs, then close the shop, and only then
    // leave the screen.
    if (TShopKeys::buyWindowShown(m_Root)) {
        TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
        if (shopRows()) shopGoodsAgain();
        return;
    }
    // Back from the goods to the shop's tabs.
    if (shopRows() && f.m_Save_Bottom_Select_flag && f.m_LockSelectState) return TShopKeys::focusTabSlot(this);
    if (XoUIElement* shop = findChild(m_Root, kShopOverlay)) return TSceneNewShop::getInstance().OnReturnClick(shop);
    ExitKeyOption();
}

void TScenePersonalPack::ExitKeyOption() {
    stb().removeCheckBox();
    onBack();
}

void TScenePersonalPack::LeftRightKeyOption(int key) {
    auto& f = stb();
    // The checks run from the most special mode to the plain page: the titles take the arrows
    // first, then the upper row, then shop mode. ReInitBottomTable runs before the page's own step
    // so that the content row matches the menu entry.
    if (m_ScenePersonalInfo_Select_Achievement_Flag) return titlesKey(key);
    if (f.m_Save_Top_Select_flag) return tabRowKey(key);
    if (!f.m_Save_Bottom_Select_flag) return;
    if (m_ScenePersonalPack_Select_Shop_Flag) return shopKey(key);
    ReInitBottomTable();
    DownAreaKeyOption(key);
}

void TScenePersonalPack::UpDownKeyOption(int key) {
    if (m_ScenePersonalInfo_Select_Achievement_Flag) return titlesKey(key);
    // The lock holds UP and DOWN in the content of the remembered entry.
    LeftRightKeyOption(key);
}

void TScenePersonalPack::DownAreaKeyOption(int key) {
    auto& f = stb();
    // Without the lock the focus is on the menu row; with it the focus is inside the page.
    if (!f.m_LockSelectState) return menuRowKey(key);
    // The page shown decides which grid takes the arrows: the shop overlay
    // writes its own tab into the remembered entry while it is open.
    const bool packGrid =
        m_Package_ItemsTab_Select_Flag && m_chooseMenuIndex == MENU_PACK && m_tPackTab && m_tPackTab->name.size() > 0;
    const bool skillGrid = !m_Package_ItemsTab_Select_Flag && m_chooseMenuIndex == MENU_SKILL;
    // Tested before the grids, because stepping out of a grid leaves the focus index on its cell.
    // The marked button is the only sign that the ring now stands beside the grid.
    if ((packGrid || skillGrid) && m_pageWalk.focused(m_Root)) return pageButtonKey(key);
    if (packGrid) return backpackGridKey(key);
    if (skillGrid) return skillGridKey(key);
    if (m_chooseMenuIndex == MENU_INFO) return cardKey(key);
    // Nothing to move in on this page: UP takes the focus to the menu row.
    if (key == KEY_UP && m_chooseMenuIndex >= MENU_INFO && m_chooseMenuIndex <= MENU_SKILL)
        focusMenuRow(m_chooseMenuIndex);
}

void TScenePersonalPack::backpackGridKey(int key) {
    if (m_ScenePersonalPack_Select_Shop_Buy_Flag && (key == KEY_LEFT || key == KEY_RIGHT)) return;
    // The sale window is for the selected item: the selection stays while it is open.
    XoUIElement* sale = findChild(m_Root, kSaleWindow);
    if (sale && sale->isVisible()) return;
    const int n = m_tPackTab ? m_tPackTab->name.size() : 0;
    // A pop-up over the screen may have set its own index: a position outside the grid reads as the first.
    int at = stb().m_SelectIndex.value_or(1);
    if (at < 1 || at > n) at = 1;
    int to = at;
    switch (key) {
        // Positions are counted from 1 here, and LEFT stays put on the first item. Elsewhere LEFT
        // and RIGHT run on over row and page ends, as focusCell turns the page when the target
        // lies on another one.
        case KEY_LEFT: to = at > 1 ? at - 1 : at; break;
        case KEY_RIGHT:
            // Past the last item: the buttons of the item's panel.
            if (at >= n) {
                stepOutOfGrid(cell(at - 1), key);
                return;
            }
            to = at + 1;
            break;
        case KEY_UP:
            // From the first row UP reaches the menu row, on the backpack's entry.
            if (at - kColumns <= 0) return focusMenuRow(MENU_PACK);
            to = at - kColumns;
            break;
        // DOWN moves only when there is an item straight below. Above a shorter last row, a column
        // without an item there keeps the focus where it is instead of jumping to the last item.
        case KEY_DOWN: to = at + kColumns <= n ? at + kColumns : at; break;
        default: return;
    }
    // focusCell takes an index from 0, hence the subtraction. An unchanged position is skipped, so
    // a key against the edge does not replay the selection effect.
    if (to != at) focusCell(to - 1);
}

void TScenePersonalPack::skillGridKey(int key) {
    auto& f = stb();
    if (m_ScenePersonalPack_Select_Shop_Buy_Flag && (key == KEY_LEFT || key == KEY_RIGHT)) return;
    // A remembered name that is no skill counts as skill 0. From skill 4, LEFT gives 1 and RIGHT
    // gives 7, while UP and DOWN give 3 and 5; DOWN from 2 goes on to 3, the top of the next
    // column.
    int k = skillNumber(f.m_Save_Select_Index_Get_From_Server).value_or(0);
    switch (key) {
        case KEY_LEFT:
            // From the first column: the selected skill's buttons on the left, else the menu row.
            if (k < kSkillRows) {
                if (!stepOutOfGrid(findChild(m_Root, skillName(k)), key)) focusMenuRow(MENU_SKILL);
                return;
            }
            k -= kSkillRows;
            break;
        case KEY_RIGHT:
            if (k + kSkillRows < kSkills) k += kSkillRows;
            break;
        case KEY_UP:
            // From the first skill UP reaches the menu row, on the skill book's entry.
            if (k == 0) return focusMenuRow(MENU_SKILL);
            --k;
            break;
        case KEY_DOWN:
            // OK on the menu row opens the book without a ring. This first DOWN is used up by
            // showing the ring on the current skill, and the next one moves.
            if (m_ScenePersonalInfo_Select_Bottom_Flag)
                m_ScenePersonalInfo_Select_Bottom_Flag = false;
            else if (k + 1 < kSkills)
                ++k;
            break;
        default: return;
    }
    f.focusListCell(skillName(k), std::nullopt, Row::Bottom);
    ringOnElement(skillName(k), kSkillScale);
}

void TScenePersonalPack::ringOnElement(const std::string& name, double scale) {
    if (findChild(m_Root, name)) stb().CreateFocusCheckBox(this, name, scale, nullptr, FOUCE_TYPE5);
}

// ---- the page's buttons beside its grid ----

std::vector<const XoUIElement*> TScenePersonalPack::pageAreas() const {
    // The grids, the menu row and the tabs have steps of their own.
    return {findChild(m_Root, kItemTab), findChild(m_Root, kSkillGrid),
            findChild(m_Root, "ScenePersonalPack_MenuCheckBoxGroup"),
            findChild(m_Root, "ScenePersonalPack_TabCheckBoxGroup")};
}

std::vector<XoUIElement*> TScenePersonalPack::gridItems() const {
    // The order matters: the position in this list is the number that pageButtonKey hands to
    // backToGrid. For the backpack it therefore holds only the items of the visible page, counted
    // from that page's first cell.
    std::vector<XoUIElement*> out;
    if (m_chooseMenuIndex == MENU_SKILL) {
        for (int k = 0; k < kSkills; ++k) out.push_back(findChild(m_Root, skillName(k)));
        return out;
    }
    const int n = m_tPackTab ? m_tPackTab->name.size() : 0;
    const int first = std::max(0, shownPage()) * kPageCells;
    for (int i = first; i < n && i < first + kPageCells; ++i) out.push_back(cell(i));
    return out;
}

void TScenePersonalPack::backToGrid(size_t item) {
    // Turns a place on the visible page back into a flat index: item 2 on page 1 becomes
    // kPageCells + 2. The skill grid has one page, so there the place is the skill number itself.
    if (m_chooseMenuIndex != MENU_SKILL) return focusCell(std::max(0, shownPage()) * kPageCells + (int)item);
    stb().focusListCell(skillName((int)item), std::nullopt, Row::Bottom);
    ringOnElement(skillName((int)item), kSkillScale);
}

bool TScenePersonalPack::stepOutOfGrid(const XoUIElement* from, int key) {
    // Out of the grid onto its page's own buttons first (the panel beside it);
    // the return button and the top bar lie a step further.
    const bool skill = m_chooseMenuIndex == MENU_SKILL;
    // The search covers only the current page's container and leaves out its grid, and no grid
    // items are offered as targets. False tells the caller that nothing lies that way, on which
    // the skill grid goes to the menu row.
    XoUIElement* page = findChild(m_Root, skill ? TPersonalSkill::kLayoutName : kPackContainer);
    return from && page &&
           m_pageWalk.stepAround(page, {findChild(m_Root, skill ? kSkillGrid : kItemTab)}, {}, from, key,
                                 [](size_t) {});
}

void TScenePersonalPack::pageButtonKey(int key) {
    // Unlike the step out of the grid, this one looks over the whole screen and offers the grid
    // items too, so the ring can return to a cell. LEFT with no target leads to the menu row;
    // another key marks the same button again.
    XoUIElement* on = m_pageWalk.focused(m_Root);
    if (m_pageWalk.stepAround(m_Root, pageAreas(), gridItems(), on, key, [this](size_t i) { backToGrid(i); })) return;
    if (key == KEY_LEFT) {
        m_pageWalk.reset();
        return focusMenuRow(m_chooseMenuIndex);
    }
    m_pageWalk.focus(on);
}

// ---- the profile card ----

std::vector<XoUIElement*> TScenePersonalPack::cardControls() const {
    std::vector<XoUIElement*> out;
    const XoUIElement* card = findChild(m_Root, TScenePersonalInfo::kLayoutName);
    const XoUIElement* bar = findChild(m_Root, "LayerTopInfoStyle2");
    const XoUIElement* back = findChild(m_Root, kBackButton);
    // A control is kept when its chain of parents reaches the card, the top bar or the return
    // button. The break adds it once at most, and an area that was not found matches nothing
    // because e is never null inside the loop.
    for (XoUIElement* c : TFocusWalk::controls(m_Root))
        for (const XoUIElement* e = c; e; e = e->getParent())
            if (e == card || e == bar || e == back) {
                out.push_back(c);
                break;
            }
    return out;
}

void TScenePersonalPack::enterCard() {
    auto& f = stb();
    const std::vector<XoUIElement*> all = cardControls();
    if (all.empty()) return;
    m_ScenePersonalInfo_Select_Top_Flag = false;
    f.enterList();
    XoUIElement* titles = findChild(m_Root, kTitlesButton);
    // The titles button is preferred, but only if it is among the controls that can be reached
    // now; otherwise the first one gets the ring.
    m_cardWalk.focus(std::find(all.begin(), all.end(), titles) != all.end() ? titles : all.front());
}

void TScenePersonalPack::cardKey(int key) {
    // Collected anew at each key because the card's buttons can appear and disappear. A marked
    // control that is no longer in the list counts as no mark, so the walk never starts from a
    // hidden one.
    const std::vector<XoUIElement*> all = cardControls();
    XoUIElement* now = m_cardWalk.focused(m_Root);
    if (std::find(all.begin(), all.end(), now) == all.end()) now = nullptr;
    // Nothing marked yet: UP is the menu row's, as on the other pages; another arrow starts on the titles.
    if (!now) return key == KEY_UP ? focusMenuRow(MENU_INFO) : enterCard();
    // LEFT and RIGHT stay on the bar or off it; UP and DOWN go between the two.
    const XoUIElement* bar = findChild(m_Root, "LayerTopInfoStyle2");
    auto onBar = [bar](const XoUIElement* e) {
        for (; e; e = e->getParent())
            if (e == bar) return true;
        return false;
    };
    // Sideways keys see only controls on the same side: from the top bar just those on the bar,
    // from the card just those off it. With UP and DOWN all of them are candidates.
    std::vector<XoUIElement*> way;
    for (XoUIElement* c : all)
        if (key == KEY_UP || key == KEY_DOWN || onBar(c) == onBar(now)) way.push_back(c);
    if (XoUIElement* to = TFocusWalk::next(way, now, key)) return m_cardWalk.focus(to);
    if (key == KEY_LEFT) {
        m_cardWalk.reset();
        return focusMenuRow(MENU_INFO);
    }
    m_cardWalk.focus(now);
}

void TScenePersonalPack::cardOk() {
    XoUIElement* now = m_cardWalk.focused(m_Root);
    if (!now) return;
    TFocusWalk::press(now);
    // The titles overlay opened from the card is driven by the keys as from the menu row.
    if (now->getName() == kTitlesButton && isOpen(m_Root, kTitlesOverlay)) enterTitles();
}

// ---- the menu row ----

void TScenePersonalPack::focusMenuRow(int menu) {
    auto& f = stb();
    // The row above opens to the keys from here.
    m_ScenePersonalInfo_Select_Top_Flag = true;
    // Page buttons lose their mark, as DownAreaKeyOption would otherwise hand them the arrows
    // after the next way into the page. The menu number indexes kMenuEntries directly, so it has
    // to lie between MENU_INFO and MENU_SKILL.
    m_pageWalk.reset();
    f.leaveList();
    f.focusRow(Row::Bottom, kMenuEntries[menu]);
    ringOnElement(kMenuEntries[menu], kMenuScale);
}

void TScenePersonalPack::enterPage() {
    auto& f = stb();
    if (m_chooseMenuIndex == MENU_INFO) return enterCard();
    if (m_chooseMenuIndex == MENU_PACK) {
        const int n = m_tPackTab ? m_tPackTab->name.size() : 0;
        // An empty backpack, or one whose list has not arrived, gives the focus nowhere to stand,
        // so it stays on the menu row. The skill page does the same below while its first cell is
        // missing.
        if (n <= 0) return;
        m_Package_ItemsTab_Select_Flag = true;
        m_ScenePersonalInfo_Select_Top_Flag = false;
        f.enterList();
        // The remembered position counts from 1 and may be stale after a sale: 9 with 4 items left
        // becomes 4, which is cell 3.
        return focusCell(std::clamp(f.m_SelectIndex.value_or(1), 1, n) - 1);
    }
    if (!findChild(m_Root, skillName(0))) return;
    m_Package_ItemsTab_Select_Flag = false;
    m_ScenePersonalInfo_Select_Top_Flag = false;
    m_ScenePersonalInfo_Select_Bottom_Flag = false;
    ReInitBottomTable();
    const int k = skillNumber(f.m_Save_Select_Index_Get_From_Server).value_or(0);
    f.focusListCell(skillName(k), std::nullopt, Row::Bottom);
    ringOnElement(skillName(k), kSkillScale);
}

void TScenePersonalPack::menuRowKey(int key) {
    if (key == KEY_UP && m_ScenePersonalInfo_Select_Top_Flag) return focusTabRow();
    // DOWN goes into the page shown, its entry marked again.
    if (key == KEY_DOWN && m_chooseMenuIndex >= MENU_INFO && m_chooseMenuIndex <= MENU_SKILL) {
        if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "ScenePersonalPack_MenuCheckBoxGroup"))
            group->setCheckIndex(m_chooseMenuIndex);
        stb().rememberInRow(Row::Bottom, kMenuEntries[m_chooseMenuIndex]);
        return enterPage();
    }
    if (key != KEY_LEFT && key != KEY_RIGHT) return;
    auto& f = stb();
    // The place is found by the remembered name, and a name outside the menu ends the step. The
    // row does not wrap: LEFT on the first entry and RIGHT on the last one do nothing.
    int at = -1;
    for (int i = 0; i <= MENU_SKILL; ++i)
        if (f.m_Save_Bottom_Select_Index == kMenuEntries[i]) at = i;
    if (at < 0) return;
    const int to = key == KEY_LEFT ? at - 1 : at + 1;
    if (to < MENU_INFO || to > MENU_SKILL) return;
    // The boxes show the entry; its page shows at OK.
    if (auto* old = findChild<XoUICheckBox>(m_Root, kMenuEntries[at])) old->setCheckIndex(0);
    if (auto* now = findChild<XoUICheckBox>(m_Root, kMenuEntries[to])) now->setCheckIndex(1);
    f.focusRow(Row::Bottom, kMenuEntries[to]);
    ringOnElement(kMenuEntries[to], kMenuScale);
}

void TScenePersonalPack::focusTabRow() {
    auto& f = stb();
    // Any remembered name other than the shop's tab, including none, leads to the personal tab.
    const std::string tab = f.m_Save_Top_Select_Index == kTabShop ? kTabShop : kTabPersonal;
    f.focusRow(Row::Top, tab);
    ringOnElement(tab, kMenuScale);
}

void TScenePersonalPack::tabRowKey(int key) {
    auto& f = stb();
    if (shopRows()) return shopTabRowKey(key);
    if (key == KEY_DOWN) {
        // Before the shop opens, DOWN leaves shop mode for the entry the menu row had.
        if (m_ScenePersonalPack_Select_Shop_Flag) {
            // Copied first because leaving shop mode remembers a default menu entry of its own.
            // The copy is put back after that call, so DOWN lands on the entry the player came
            // from.
            const auto before = m_menuEntryBeforeShop;
            markShopMode(false);
            f.rememberInRow(Row::Bottom, before);
        }
        // Back to the menu row, on its remembered entry.
        int menu = m_chooseMenuIndex;
        for (int i = MENU_INFO; i <= MENU_SKILL; ++i)
            if (f.m_Save_Bottom_Select_Index == kMenuEntries[i]) menu = i;
        return focusMenuRow(std::clamp(menu, (int)MENU_INFO, (int)MENU_SKILL));
    }
    if (key != KEY_LEFT && key != KEY_RIGHT) return;
    const std::string tab = key == KEY_LEFT ? kTabShop : kTabPersonal;
    f.focusRow(Row::Top, tab);
    // Reaching the shop's tab only marks the mode and swaps the row beneath it. The shop itself
    // opens with OK, through openShop.
    markShopMode(key == KEY_LEFT);
    ringOnElement(tab, kMenuScale);
}

// ---- shop mode ----

bool TScenePersonalPack::shopRows() const {
    // Both are needed: the mode is already on while the ring merely stands on the shop's tab, and
    // the overlay can be opened by touch without the mode.
    return m_ScenePersonalPack_Select_Shop_Flag && isOpen(m_Root, kShopOverlay);
}

void TScenePersonalPack::markShopMode(bool on) {
    auto& f = stb();
    // Returning when nothing changes protects the saved menu entry. openShop asks for shop mode
    // again after tabRowKey has set it, and a second save would store the entry of the shop's row
    // in place of the player's.
    if (on == m_ScenePersonalPack_Select_Shop_Flag || f.m_FocusTable.size() <= kMenuRowList) return;
    m_ScenePersonalPack_Select_Shop_Flag = on;
    if (on) {
        m_menuEntryBeforeShop = f.m_Save_Bottom_Select_Index;
        return TShopKeys::setTabRow();
    }
    // The menu entries again, the first remembered (the skill entry on a visit sent straight to the skills).
    f.setFocusRow(kMenuRowList, {kMenuEntries[0], kMenuEntries[1], kMenuEntries[2]});
    f.rememberInRow(Row::Bottom, kMenuEntries[f.m_Direct_Enter_Skill_Page ? MENU_SKILL : MENU_INFO]);
}

void TScenePersonalPack::openShop() {
    auto& f = stb();
    onPackOrShop(findChild(m_Root, kTabShop));
    // If no overlay came up, the focus rows stay as they were and the ring remains on the tab.
    if (!isOpen(m_Root, kShopOverlay)) return;
    markShopMode(true);
    if (f.m_FocusTable.size() <= kContentList) return;
    // The row above holds the overlay's own tabs now; the focus waits on the
    // shop's tabs until its goods list arrives, which puts it on the first good.
    f.setFocusRow(0, {TShopKeys::kStore, TShopKeys::kPackage});
    f.rememberInRow(Row::Top, TShopKeys::kStore);
    f.enterRow(Row::Bottom);
    TShopKeys::focusTabSlot(this);
}

void TScenePersonalPack::shopClosed() {
    auto& f = stb();
    if (!m_Root || f.m_FocusTable.size() <= kContentList) return;
    // The keys as they were before OK opened the shop: the tab row on the
    // shop's tab, shop mode marked, the menu row's entry kept for DOWN.
    // A shop a touch opened leaves the keys where they were.
    m_ScenePersonalPack_Select_Shop_Buy_Flag = false;
    if (!m_ScenePersonalPack_Select_Shop_Flag) return;
    const auto before = m_menuEntryBeforeShop;
    f.setFocusRow(0, {kTabShop, kTabPersonal});
    f.setFocusRow(kContentList, {});
    // Cleared by hand so that the markShopMode call below is not dropped as a repeat. With the
    // menu row and its entry restored in between, that call saves the right entry again and marks
    // the mode as it was before OK.
    m_ScenePersonalPack_Select_Shop_Flag = false;
    f.setFocusRow(kMenuRowList, {kMenuEntries[0], kMenuEntries[1], kMenuEntries[2]});
    f.rememberInRow(Row::Bottom, before);
    markShopMode(true);
    f.leaveList();
    f.rememberInRow(Row::Top, kTabShop);
    focusTabRow();
}

void TScenePersonalPack::shopTabRowKey(int key) {
    auto& f = stb();
    if (key == KEY_DOWN) {
        f.enterRow(Row::Bottom);
        return TShopKeys::focusTabSlot(this);
    }
    // A key other than LEFT or RIGHT keeps the remembered tab and only draws its ring again. This
    // is the path taken by UP coming from the shop's own tabs.
    std::optional<std::string> tab = f.m_Save_Top_Select_Index;
    if (key == KEY_LEFT || key == KEY_RIGHT) tab = key == KEY_LEFT ? TShopKeys::kStore : TShopKeys::kPackage;
    f.focusRow(Row::Top, tab);
    if (findChild(m_Root, f.m_ElementFlag.value_or("")))
        f.CreateFocusCheckBox(this, f.m_ElementFlag, TShopKeys::kScale, nullptr, FOUCE_TYPE1);
}

void TScenePersonalPack::shopKey(int key) {
    auto& f = stb();
    if (!shopRows()) return;
    // UP from the shop's tabs reaches "store" and "package".
    if (key == KEY_UP && !f.m_LockSelectState) return shopTabRowKey(key);
    TShopKeys::arrow(this, key);
}

void TScenePersonalPack::shopOk() {
    // Only a finished purchase moves the focus back to the first good; the other outcomes of OK
    // leave it where TShopKeys put it.
    if (shopRows() && TShopKeys::ok(this) == TShopKeys::Step::Bought) shopGoodsAgain();
}

void TScenePersonalPack::shopGoodsAgain() {
    // The first good on the first page.
    TShopKeys::goodsAgain(this, 0);
}

void TScenePersonalPack::openMenu(int menu) {
    if (auto* group = findChild<XoUICheckBoxGroup>(m_Root, "ScenePersonalPack_MenuCheckBoxGroup"))
        group->setCheckIndex(menu);
    // An already visible page is not shown again, so OK on its entry neither refreshes it nor
    // hides it for a moment.
    if (menu != m_chooseMenuIndex) showNowMenu(menu);
}

void TScenePersonalPack::SelectKeyOption() {
    auto& f = stb();
    if (m_ScenePersonalPack_Select_Shop_Flag) return shopOk();
    ReInitBottomTable();
    // Without the lock OK belongs to the menu row. Inside a page, a marked button beside the grid
    // comes before the grid itself, for the same reason as with the arrows.
    if (!f.m_LockSelectState) return menuRowOk();
    if (m_chooseMenuIndex == MENU_INFO) return cardOk();
    if (XoUIElement* on = m_pageWalk.focused(m_Root)) return TFocusWalk::press(on);
    if (m_Package_ItemsTab_Select_Flag && m_chooseMenuIndex == MENU_PACK) return openChoices();
    if (m_Package_ItemsTab_Select_Flag || m_chooseMenuIndex != MENU_SKILL) return;
    skillOk();
}

void TScenePersonalPack::skillOk() {
    auto& f = stb();
    TPersonalSkill& book = TPersonalSkill::getInstance();
    XoUIElement* skill = findChild(book.m_Root, f.m_ElementFlag.value_or(""));
    XoUIElement* box = skill ? findChild(skill, "itemClickBtn") : nullptr;
    if (!box) return;
    book.onSkillItemSelected(box);
    // The study question: OK confirms it, back cancels it.
    book.onLearnBtnClick();
    // Set without checking whether the question really appeared. onKey and onKeyboardClicked clear
    // it at the next key when no such box is open, so a skill that raised no question does not
    // block later keys.
    f.setPackBoxOpen(true);
}

void TScenePersonalPack::menuRowOk() {
    auto& f = stb();
    if (f.m_Save_Bottom_Select_Index == kMenuEntries[MENU_INFO]) {
        // On this entry OK goes one step further than on the others: it opens the titles overlay
        // as a press of the card's button would. Titles mode starts only if the overlay is really
        // there.
        openMenu(MENU_INFO);
        TScenePersonalInfo::getInstance().onButtonAchievement(findChild(m_Root, kTitlesButton));
        if (isOpen(m_Root, kTitlesOverlay)) enterTitles();
    } else if (f.m_Save_Bottom_Select_Index == kMenuEntries[MENU_PACK]) {
        openMenu(MENU_PACK);
        m_Package_ItemsTab_Select_Flag = true;
        f.focusIndex(1);
        f.enterList();
        // Right after the page opens the list may still be on its way and no cell exists. The ring
        // is then set by initTable when the list is drawn.
        if (cell(0)) {
            f.focusName(cellName(0));
            ringOn(0, kFirstCellScale);
        }
    } else if (f.m_Save_Bottom_Select_Index == kMenuEntries[MENU_SKILL]) {
        // The first DOWN only shows the ring on the first skill.
        m_ScenePersonalInfo_Select_Bottom_Flag = true;
        m_Package_ItemsTab_Select_Flag = false;
        f.enterList();
        f.removeCheckBox();
        openMenu(MENU_SKILL);
    }
}

void TScenePersonalPack::ReInitBottomTable() {
    auto& f = stb();
    // The shop calls this whichever screen runs; only this screen's rows are rebuilt.
    if (!m_Root || f.m_FocusTable.size() <= kContentList) return;
    if (m_ScenePersonalPack_Select_Shop_Flag) {
        // Shop mode without an open overlay means that the ring is only on the shop's tab, so
        // there are no goods to build rows from.
        if (!shopRows()) return;
        // A goods list arriving while the focus waits above the goods takes it to the first good.
        const bool intoGoods = !f.m_LockSelectState;
        TShopKeys::rebuildRows(this);
        if (intoGoods && f.m_Save_Select_Index_Get_From_Server) {
            f.enterRow(Row::Bottom);
            f.focusName(f.m_Save_Select_Index_Get_From_Server);
        }
        return;
    }
    const auto& menu = f.m_FocusTable[kMenuRowList];
    // The position in the row serves as the menu index, which holds because the row is always
    // filled in the order of kMenuEntries.
    int at = -1;
    for (size_t i = 0; i < menu.size(); ++i)
        if (f.m_Save_Bottom_Select_Index == menu[i]) at = (int)i;
    std::vector<std::string> content;
    if (at == MENU_INFO) {
        f.setFocusRow(kContentList, {kTitlesButton});
    } else if (at == MENU_PACK) {
        // While the focus is inside the content, the row is left alone. Outside it, the list is
        // requested without a loading box if needed, and only cells with an item are entered, so
        // the focus row holds no blank ones.
        if (f.m_LockSelectState) return;
        askPackList(false);
        for (int i = 0; m_tPackTab && i < (int)m_tPackTab->name.size(); ++i) content.push_back(cellName(i));
        f.setFocusRow(kContentList, std::move(content));
    } else if (at == MENU_SKILL) {
        for (int k = 0; k < kSkills; ++k) content.push_back(skillName(k));
        f.setFocusRow(kContentList, std::move(content));
        if (!f.m_LockSelectState) f.rememberListCell(skillName(0));
    }
}

// ---- titles mode ----

void TScenePersonalPack::enterTitles() {
    m_ScenePersonalInfo_Select_Achievement_Flag = true;
    m_bTitlesOnReturn = false;
    // Tabs are numbered from 1 to 3 while the name table starts at 0, so tab 1 goes with entry 0.
    // A value of 0 means that titles mode is off.
    m_ScenePersonalInfo_Achievement_Select = TSceneAchievement::COMPREHENSIVE;
    m_ScenePersonalInfo_Achievement_Item_Select = 0;
    m_ScenePersonalInfo_Select_Achievement_Page = m_ScenePersonalInfo_Select_Achievement_PrePage = 0;
    stb().leaveList();
    stb().focusName(Achievement_Table[0]);
    ringOnElement(Achievement_Table[0], kTabScale);
}

void TScenePersonalPack::titlesToTabs() {
    auto& f = stb();
    f.leaveList();
    // The clamp covers the 0 left by leaveTitles, which would otherwise lead to index -1. Tab 2
    // gives entry 1.
    const int tab = std::clamp(m_ScenePersonalInfo_Achievement_Select, 1, 3);
    f.focusName(Achievement_Table[(size_t)tab - 1]);
    ringOnElement(Achievement_Table[(size_t)tab - 1], kTabBackScale);
}

void TScenePersonalPack::leaveTitles() {
    // Ends only the key state and does not close the overlay. closeTitles closes it first and then
    // calls this, while onKey comes here when a touch has already closed it.
    m_ScenePersonalInfo_Select_Achievement_Flag = false;
    m_bTitlesOnReturn = false;
    m_ScenePersonalInfo_Achievement_Select = m_ScenePersonalInfo_Achievement_Item_Select = 0;
    m_ScenePersonalInfo_Select_Achievement_Page = m_ScenePersonalInfo_Select_Achievement_PrePage = 0;
    focusMenuRow(MENU_INFO);
}

bool TScenePersonalPack::titlesOverlayKey(int key) {
    // False leaves the key to the caller. In titles mode the answer is true for every key, so
    // nothing behind the overlay reacts.
    if (!m_ScenePersonalInfo_Select_Achievement_Flag || !m_Root) return false;
    switch (key) {
        case KEY_EXIT: closeTitles(); break;
        case KEY_OK:
            if (m_bTitlesOnReturn)
                closeTitles();
            else
                chooseTitle();
            break;
        default: titlesKey(key); break;
    }
    return true;
}

void TScenePersonalPack::closeTitles() {
    if (XoUIElement* back = findChild(m_Root, kTitlesReturn)) TSceneAchievement::getInstance().OnReturnClick(back);
    leaveTitles();
}

void TScenePersonalPack::titlesKey(int key) {
    auto& f = stb();
    TSceneAchievement& titles = TSceneAchievement::getInstance();
    // References to the members, so the assignments below change the kept state that closing,
    // choosing and the next key read.
    int& tab = m_ScenePersonalInfo_Achievement_Select;
    int& row = m_ScenePersonalInfo_Achievement_Item_Select;
    int& page = m_ScenePersonalInfo_Select_Achievement_Page;
    if (m_bTitlesOnReturn) {
        if (key != KEY_DOWN && key != KEY_LEFT) return;
        m_bTitlesOnReturn = false;
        return titlesToTabs();
    }
    if (!f.m_LockSelectState && (key == KEY_UP || (key == KEY_RIGHT && tab >= 3))) {
        // The overlay's return button, above and right of the tabs.
        m_bTitlesOnReturn = true;
        f.focusName(kTitlesReturn);
        return ringOnElement(kTitlesReturn, kTitlesReturnScale);
    }
    if (!f.m_LockSelectState) {
        if (key == KEY_DOWN) {
            // With an empty list DOWN has no row to go to and the focus stays on the tabs.
            if (f.m_TotleItemNumber <= 0) return;
            f.enterList();
            f.removeCheckBox();
            // Into the list on its first row, on the first page.
            if (page != 0) titles.AchievementUpdetePage(0);
            m_ScenePersonalInfo_Select_Achievement_PrePage = page;
            row = page = 0;
            AchievementUpDownKeyOption(KEY_DOWN, 0);
            ringOnTitle(0);
            return;
        }
        if (key != KEY_LEFT && key != KEY_RIGHT) return;
        const int to = tab + (key == KEY_LEFT ? -1 : 1);
        if (to < 1 || to > 3) return;
        if (auto* old = findChild<XoUICheckBox>(m_Root, Achievement_Table[(size_t)tab - 1])) old->setCheckIndex(0);
        XoUIElement* box = findChild(m_Root, Achievement_Table[(size_t)to - 1]);
        if (auto* now = XoUIElement::castTo<XoUICheckBox>(box)) now->setCheckIndex(1);
        // The state is reset before the tab's handler runs, so the new list starts from its first
        // row and page whatever was marked in the old one.
        tab = to;
        row = page = m_ScenePersonalInfo_Select_Achievement_PrePage = 0;
        if (to == TSceneAchievement::COMPREHENSIVE)
            titles.onTabComprehensive(box);
        else if (to == TSceneAchievement::STORY)
            titles.onTabStory(box);
        else
            titles.onTabPK(box);
        f.focusName(Achievement_Table[(size_t)to - 1]);
        ringOnElement(Achievement_Table[(size_t)to - 1], kTabScale);
        return;
    }
    if (key == KEY_UP && row == 0) return titlesToTabs();
    int to = row;
    if (key == KEY_UP) to = row - 1;
    if (key == KEY_DOWN && row + 1 < f.m_TotleItemNumber) to = row + 1;
    if (to == row) return;
    row = to;
    m_ScenePersonalInfo_Select_Achievement_PrePage = page;
    // The row counts over the whole list and is split into page and place: row kRowsPerPage is
    // place 0 of page 1. The page is turned before the marking below, because the cells to be
    // marked are those of the new page.
    page = row / TSceneAchievement::kRowsPerPage;
    if (page != m_ScenePersonalInfo_Select_Achievement_PrePage) titles.AchievementUpdetePage(page);
    AchievementUpDownKeyOption(key, row % TSceneAchievement::kRowsPerPage);
    ringOnTitle(row);
}

void TScenePersonalPack::ringOnTitle(int row) {
    // Besides the row's own highlight, the ring marks the row's title picture:
    // the small square ring, which the list's clip leaves whole.
    XoUIElement* box = TSceneAchievement::getInstance().rowBox(row);
    if (box && box->getParent())
        stb().CreateFocusCheckBox(this, kTitlePicture, kTitleRingScale, box->getParent(), FOUCE_TYPE7);
}

void TScenePersonalPack::chooseTitle() {
    // OK in the list chooses the title of the marked row, as a press of its
    // tick box would: only where the row shows one that takes a press.
    TSceneAchievement& titles = TSceneAchievement::getInstance();
    // On the tabs or the return button there is no marked row, so OK must not choose the first
    // title by accident.
    if (!stb().m_LockSelectState) return;
    XoUIElement* tick = titles.tickBox(m_ScenePersonalInfo_Achievement_Item_Select);
    if (tick && tick->isVisible() && tick->isTouchEnabled()) titles.onCheckboxItemSelect(tick);
}

void TScenePersonalPack::AchievementUpDownKeyOption(int key, int row) {
    TSceneAchievement& titles = TSceneAchievement::getInstance();
    // The rows are the table's cells in order, each with its background box.
    auto* table = XoUIElement::castTo<XoUITableContainer>(findChild(titles.m_Root, "achieveInfoTable"));
    // Gives null when the table, the cell or its background box is missing. The row number here is
    // the place on the visible page, not the row in the whole list.
    auto box = [table](int r) {
        XoUIElement* c = table ? table->getCellElement(r) : nullptr;
        return c ? c->getChildElement("achieveItemBg") : nullptr;
    };
    if (key != KEY_DOWN && key != KEY_UP) return;
    titles.onTableItemSelectStb(box(row), 1);
    // The row just left is the one above after DOWN and the one below after UP. On place 0 DOWN
    // has come from the tabs or the page before, so there is no row above to clear.
    if (key == KEY_DOWN && row > 0) titles.onTableItemSelectStb(box(row - 1), 0);
    if (key == KEY_UP) titles.onTableItemSelectStb(box(row + 1), 0);
}
