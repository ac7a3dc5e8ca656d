/*
 * Turns arrow and OK keys into steps on the shop overlay. The class keeps no state of its own: it
 * works on the shared focus rows, the remembered names, the lock and the buy flag. Lock off means
 * the tab slots, lock on the goods grid, and lock on with the buy flag the price options; arrow
 * and ok branch on these. A move over the goods ends in focusGood, which keeps page, chosen good
 * and ring together. Rows have to be set by setTabRow and rebuildRows before a name can be found
 * in them.
 */
#include "economy/TShopKeys.h"

#include <vector>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TSceneNewShop.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalPack.h"

namespace {
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
using Row = TGlobal_Frame_Setting_STB::Row;
TSceneNewShop& shop() { return TSceneNewShop::getInstance(); }
constexpr const char* kGoodsPager = "SceneShop_ShowItemTab";
constexpr const char* kOptionGroup = "SceneShop_BuyItemInformation";

// A row that does not exist reads as empty, so callers need no size check first. The result refers
// into the live table: copy it, as rebuildRows does, before replacing that row.
const std::vector<std::string>& row(int r) {
    static const std::vector<std::string> kNone;
    const auto& table = stb().m_FocusTable;
    return (int)table.size() > r ? table[(size_t)r] : kNone;
}
// Gives the first match or -1; an unset name equals no string and so gives -1 too.
int indexIn(const std::vector<std::string>& names, const std::optional<std::string>& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return (int)i;
    return -1;
}
// The names come from the count alone, so a cell can be named here before its element is built. A
// count of 0 gives an empty row.
std::vector<std::string> goodsCells() {
    std::vector<std::string> cells;
    for (int i = 0; i < stb().m_TotleItemNumber; ++i) cells.push_back(TShopKeys::kGoodsCell + std::to_string(i));
    return cells;
}
}  // namespace

// Returns a reference to the personal centre's own field, so assigning to the result changes it
// there.
bool& TShopKeys::buyFlag() { return TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag; }

bool TShopKeys::buyWindowShown(const XoUIElement* root) {
    XoUIElement* buy = getChildElementByName(root, kBuyWindow);
    return buy && buy->isVisible();
}

std::optional<int> TShopKeys::goodNumber(const std::optional<std::string>& name) {
    const std::string prefix = kGoodsCell;
    if (!name || name->rfind(prefix, 0) != 0) return std::nullopt;
    // The number after the prefix, when the goods row holds that name there.
    const std::string digits = name->substr(prefix.size());
    // At most nine digits keep the number within int, so std::stoi cannot throw here.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int i = std::stoi(digits);
    const auto& goods = row(kGoodsRow);
    // Comparing the whole name rejects other spellings of a number: a suffix 007 reads as 7, but
    // entry 7 of the row ends in a plain 7. A good's name also fails while the row holds option
    // boxes.
    if (i >= (int)goods.size() || goods[(size_t)i] != *name) return std::nullopt;
    return i;
}

void TShopKeys::ring(TElementOwner owner, const std::optional<std::string>& name, int type) {
    if (name && getChildElementByName(owner.root, *name)) stb().CreateFocusCheckBox(owner, name, kScale, nullptr, type);
}

void TShopKeys::focusOn(TElementOwner owner, const std::optional<std::string>& name, int type) {
    // An element that is not there keeps the name without a ring.
    if (name && getChildElementByName(owner.root, *name))
        stb().focusElement(owner, *name, kScale, type);
    else
        stb().focusName(name);
}

void TShopKeys::setTabRow() {
    std::vector<std::string> tabs;
    for (int i = 1; i <= kTabSlots; ++i) tabs.push_back(kTabSlot + std::to_string(i));
    // Has to come before the std::move below, which gives the names away.
    stb().rememberInRow(Row::Bottom, tabs[1]);
    stb().setFocusRow(kTabRow, std::move(tabs));
}

void TShopKeys::rebuildRows(TElementOwner owner) {
    if (!owner.root) return;
    auto& f = stb();
    f.setFocusRow(kTopRow, {kStore, kPackage});
    f.rememberInRow(Row::Top, kStore);
    // With the lock on and the buy flag off neither branch below applies, and this copy goes back
    // unchanged.
    std::vector<std::string> bottom = row(kGoodsRow);
    if (!f.m_LockSelectState) {
        bottom = goodsCells();
        f.rememberListCell(bottom.empty() ? std::nullopt : std::optional<std::string>(bottom[0]));
        if (!bottom.empty()) ring(owner, bottom[0], FOUCE_TYPE5);
    } else if (buyFlag()) {
        bottom.clear();
        // Probes the boxes from 0 to the first missing name, so their numbers must run without a
        // gap. If none is found the row becomes empty and the remembered cell stays as it was.
        for (int i = 0; getChildElementByName(owner.root, kOptionBox + std::to_string(i)); ++i)
            bottom.push_back(kOptionBox + std::to_string(i));
        if (!bottom.empty()) f.rememberListCell(bottom[0]);
    }
    f.setFocusRow(kGoodsRow, std::move(bottom));
}

void TShopKeys::arrow(TElementOwner owner, int key) {
    auto& f = stb();
    if (f.m_LockSelectState) return buyFlag() ? stepOptions(owner, key) : stepGoods(owner, key);
    const bool sideways = key == KEY_LEFT || key == KEY_RIGHT;
    // The rebuild rings the first good, so it has to run before stepTabs, which puts the focus
    // back on a tab slot.
    if (sideways) rebuildRows(owner);
    stepTabs(owner, key);
    // The tab reached is pressed: its goods are shown (asked for the first time).
    if (XoUIElement* box =
            sideways ? getChildElementByName(owner.root, f.m_Save_Bottom_Select_Index.value_or("")) : nullptr)
        shop().onMenuGroup(box);
}

void TShopKeys::stepTabs(TElementOwner owner, int key) {
    auto& f = stb();
    const auto& tabs = row(kTabRow);
    const int at = indexIn(tabs, f.m_Save_Bottom_Select_Index);
    // If the remembered name is not in the row, `at` is -1, no step is taken and the focus is just
    // set again.
    int to = at;
    if (at >= 0 && key == KEY_LEFT && at > 0) to = at - 1;
    if (at >= 0 && key == KEY_RIGHT && at + 1 < (int)tabs.size()) to = at + 1;
    // A slot without a tab is passed over: the focus stays.
    auto* next = to != at ? findChild<XoUICheckBox>(owner.root, tabs[(size_t)to]) : nullptr;
    if (next) {
        next->setCheckIndex(1);
        if (auto* old = findChild<XoUICheckBox>(owner.root, tabs[(size_t)at])) old->setCheckIndex(0);
        f.rememberInRow(Row::Bottom, tabs[(size_t)to]);
    }
    focusOn(owner, f.m_Save_Bottom_Select_Index, FOUCE_TYPE1);
}

void TShopKeys::stepOptions(TElementOwner owner, int key) {
    if (key == KEY_LEFT || key == KEY_RIGHT) return;
    auto& f = stb();
    const auto& options = shop().m_tBuyItemInformation;
    // No options count as 0, so DOWN cannot move past the first.
    const int count = options ? options->m_count : 0;
    int index = f.m_SelectIndex.value_or(1);
    if (key == KEY_UP && index > 1) --index;
    if (key == KEY_DOWN && index < count) ++index;
    f.focusIndex(index);
    // The remembered index counts from 1, the group and the box names from 0. With three options,
    // DOWN from 2 gives index 3, group index 2 and the box name ending in 2.
    if (auto* group = findChild<XoUICheckBoxGroup>(owner.root, kOptionGroup)) group->setCheckIndex(index - 1);
    // With the options in the row the ring marks the chosen one; else it stays on the good.
    std::optional<std::string> focus = f.m_Save_Select_Index_Get_From_Server;
    if (focus && focus->rfind(kOptionBox, 0) == 0) focus = kOptionBox + std::to_string(index - 1);
    ring(owner, focus, FOUCE_TYPE5);
}

void TShopKeys::stepGoods(TElementOwner owner, int key) {
    auto& f = stb();
    // Steps stop at the ends of the list, not of a row. With 8 goods, DOWN from 4 reaches 7, DOWN
    // from 5 stays since 8 is out of range, and LEFT from 3 goes to 2 in the row above.
    const int count = (int)row(kGoodsRow).size();
    const std::optional<int> at = goodNumber(f.m_Save_Select_Index_Get_From_Server);
    int to = at.value_or(-1);
    if (at) {
        if (key == KEY_LEFT && *at > 0) to = *at - 1;
        if (key == KEY_RIGHT && *at + 1 < count) to = *at + 1;
        if (key == KEY_UP && *at >= kGoodsPerRow) to = *at - kGoodsPerRow;
        if (key == KEY_DOWN && *at + kGoodsPerRow < count) to = *at + kGoodsPerRow;
    }
    if (at && to != *at) return focusGood(owner, to);
    ring(owner, f.m_Save_Select_Index_Get_From_Server, FOUCE_TYPE5);
}

void TShopKeys::focusGood(TElementOwner owner, int index) {
    auto& f = stb();
    const std::string name = kGoodsCell + std::to_string(index);
    // Goods 0 to 5 are on page 0, so index 7 gives page 1. The index is not checked here; callers
    // pass one that lies in the goods row.
    const int page = index / kGoodsPerPage;
    auto* pager = findChild<XoUIPageContainer>(owner.root, kGoodsPager);
    const int shown = pager ? pager->getCurrentPage() : shop().m_currentPageIndex;
    if (page != shown) {
        // The page turns before the focus is set below, because focusOn draws a ring just for an
        // element it can find.
        if (pager) pager->showPage(page);
        shop().onPageChanged(page);
    }
    // The good is chosen by its number: its cell is built only while its page is near the view.
    shop().chooseGood(index);
    f.rememberListCell(name);
    focusOn(owner, name, FOUCE_TYPE5);
}

TShopKeys::Step TShopKeys::ok(TElementOwner owner) {
    auto& f = stb();
    if (!f.m_LockSelectState) {
        // Fills the goods row from the count only while the lock is off, so it has to run before
        // enterList.
        rebuildRows(owner);
        f.enterList();
        if (auto first = goodNumber(f.m_Save_Select_Index_Get_From_Server)) focusGood(owner, *first);
        return Step::IntoGoods;
    }
    if (!buyFlag()) {
        if (!goodNumber(f.m_Save_Select_Index_Get_From_Server)) return Step::Nothing;
        // Set before the options are asked for: rebuildRows puts the option boxes in the row only
        // when this flag is on.
        buyFlag() = true;
        shop().onBuyItem(nullptr);
        f.focusIndex(1);
        return Step::BuyWindowAsked;
    }
    // The step returned afterwards says that the purchase was handed to the shop, not that it
    // succeeded.
    shop().onBuyItemSure(nullptr);
    buyFlag() = false;
    return Step::Bought;
}

void TShopKeys::goodsAgain(TElementOwner owner, int index) {
    auto& f = stb();
    // Without a third row the table is not laid out for the shop, and it is left alone.
    if (f.m_FocusTable.size() <= kGoodsRow) return;
    f.setFocusRow(kGoodsRow, goodsCells());
    if (f.m_TotleItemNumber <= 0) {
        f.rememberListCell(std::nullopt);
        return;
    }
    // With 7 goods, index 6 is kept, while 7 or -1 falls back to 0.
    focusGood(owner, index >= 0 && index < f.m_TotleItemNumber ? index : 0);
}

void TShopKeys::focusTabSlot(TElementOwner owner) {
    auto& f = stb();
    f.leaveList();
    const std::string shown = kTabSlot + std::to_string(shop().m_iFirstaryMenuIdx);
    // The shop's own tab replaces the remembered slot only if that slot has no element and the new
    // one is both in the row and on screen.
    if (!getChildElementByName(owner.root, f.m_Save_Bottom_Select_Index.value_or("")) &&
        indexIn(row(kTabRow), shown) >= 0 && getChildElementByName(owner.root, shown))
        f.rememberInRow(Row::Bottom, shown);
    focusOn(owner, f.m_Save_Bottom_Select_Index, FOUCE_TYPE1);
}
