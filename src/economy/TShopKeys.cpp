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
TSceneNewShop& shop() { return TSceneNewShop::getInstance(); }
constexpr const char* kGoodsPager = "SceneShop_ShowItemTab";
constexpr const char* kOptionGroup = "SceneShop_BuyItemInformation";

const std::vector<std::string>& row(int r) {
    static const std::vector<std::string> kNone;
    const auto& table = stb().m_FocusTable;
    return (int)table.size() > r ? table[(size_t)r] : kNone;
}
int indexIn(const std::vector<std::string>& names, const std::optional<std::string>& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return (int)i;
    return -1;
}
std::vector<std::string> goodsCells() {
    std::vector<std::string> cells;
    for (int i = 0; i < stb().m_TotleItemNumber; ++i) cells.push_back(TShopKeys::kGoodsCell + std::to_string(i));
    return cells;
}
}  // namespace

bool& TShopKeys::buyFlag() { return TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag; }

bool TShopKeys::buyWindowShown(const XoUIElement* root) {
    XoUIElement* buy = getChildElementByName(root, kBuyWindow);
    return buy && buy->isVisible();
}

std::optional<int> TShopKeys::goodNumber(const std::optional<std::string>& name) {
    const int i = indexIn(row(kGoodsRow), name);
    if (i < 0 || name->rfind(kGoodsCell, 0) != 0) return std::nullopt;
    return i;
}

void TShopKeys::ring(TElementOwner owner, const std::optional<std::string>& name, int type) {
    if (name && getChildElementByName(owner.root, *name)) stb().CreateFocusCheckBox(owner, name, kScale, nullptr, type);
}

void TShopKeys::setTabRow() {
    auto& f = stb();
    if (f.m_FocusTable.size() <= kTabRow) f.m_FocusTable.resize(kTabRow + 1);
    auto& tabs = f.m_FocusTable[kTabRow];
    tabs.clear();
    for (int i = 1; i <= kTabSlots; ++i) tabs.push_back(kTabSlot + std::to_string(i));
    f.m_Save_Bottom_Select_Index = tabs[1];
}

void TShopKeys::rebuildRows(TElementOwner owner) {
    if (!owner.root) return;
    auto& f = stb();
    if (f.m_FocusTable.size() <= kGoodsRow) f.m_FocusTable.resize(kGoodsRow + 1);
    f.m_FocusTable[kTopRow] = {kStore, kPackage};
    f.m_Save_Top_Select_Index = kStore;
    auto& bottom = f.m_FocusTable[kGoodsRow];
    if (!f.m_LockSelectState) {
        bottom = goodsCells();
        if (bottom.empty()) {
            f.m_Save_Select_Index_Get_From_Server.reset();
            return;
        }
        f.m_Save_Select_Index_Get_From_Server = bottom[0];
        ring(owner, bottom[0], FOUCE_TYPE5);
    } else if (buyFlag()) {
        bottom.clear();
        for (int i = 0; getChildElementByName(owner.root, kOptionBox + std::to_string(i)); ++i)
            bottom.push_back(kOptionBox + std::to_string(i));
        if (!bottom.empty()) f.m_Save_Select_Index_Get_From_Server = bottom[0];
    }
}

void TShopKeys::arrow(TElementOwner owner, int key) {
    auto& f = stb();
    if (f.m_LockSelectState) return buyFlag() ? stepOptions(owner, key) : stepGoods(owner, key);
    const bool sideways = key == KEY_LEFT || key == KEY_RIGHT;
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
    int to = at;
    if (at >= 0 && key == KEY_LEFT && at > 0) to = at - 1;
    if (at >= 0 && key == KEY_RIGHT && at + 1 < (int)tabs.size()) to = at + 1;
    // A slot without a tab is passed over: the focus stays.
    auto* next = to != at ? findChild<XoUICheckBox>(owner.root, tabs[(size_t)to]) : nullptr;
    if (next) {
        next->setCheckIndex(1);
        if (auto* old = findChild<XoUICheckBox>(owner.root, tabs[(size_t)at])) old->setCheckIndex(0);
        f.m_Save_Bottom_Select_Index = tabs[(size_t)to];
    }
    f.m_ElementFlag = f.m_Save_Bottom_Select_Index;
    ring(owner, f.m_Save_Bottom_Select_Index, FOUCE_TYPE1);
}

void TShopKeys::stepOptions(TElementOwner owner, int key) {
    if (key == KEY_LEFT || key == KEY_RIGHT) return;
    auto& f = stb();
    const auto& options = shop().m_tBuyItemInformation;
    const int count = options ? options->m_count : 0;
    int index = f.m_SelectIndex.value_or(1);
    if (key == KEY_UP && index > 1) --index;
    if (key == KEY_DOWN && index < count) ++index;
    f.m_SelectIndex = index;
    if (auto* group = findChild<XoUICheckBoxGroup>(owner.root, kOptionGroup)) group->setCheckIndex(index - 1);
    // With the options in the row the ring marks the chosen one; else it stays on the good.
    std::optional<std::string> focus = f.m_Save_Select_Index_Get_From_Server;
    if (focus && focus->rfind(kOptionBox, 0) == 0) focus = kOptionBox + std::to_string(index - 1);
    ring(owner, focus, FOUCE_TYPE5);
}

void TShopKeys::stepGoods(TElementOwner owner, int key) {
    auto& f = stb();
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
    const int page = index / kGoodsPerPage;
    auto* pager = findChild<XoUIPageContainer>(owner.root, kGoodsPager);
    const int shown = pager ? pager->getCurrentPage() : shop().m_currentPageIndex;
    if (page != shown) {
        if (pager) pager->showPage(page);
        shop().onPageChanged(page);
    }
    if (XoUIElement* cell = getChildElementByName(owner.root, name)) shop().onChooseItem(cell);
    f.m_Save_Select_Index_Get_From_Server = f.m_ElementFlag = name;
    ring(owner, name, FOUCE_TYPE5);
}

TShopKeys::Step TShopKeys::ok(TElementOwner owner) {
    auto& f = stb();
    if (!f.m_LockSelectState) {
        rebuildRows(owner);
        f.m_LockSelectState = true;
        if (auto first = goodNumber(f.m_Save_Select_Index_Get_From_Server)) focusGood(owner, *first);
        return Step::IntoGoods;
    }
    if (!buyFlag()) {
        if (!goodNumber(f.m_Save_Select_Index_Get_From_Server)) return Step::Nothing;
        buyFlag() = true;
        shop().onBuyItem(nullptr);
        f.m_SelectIndex = 1;
        return Step::BuyWindowAsked;
    }
    shop().onBuyItemSure(nullptr);
    buyFlag() = false;
    return Step::Bought;
}

void TShopKeys::goodsAgain(TElementOwner owner, int index) {
    auto& f = stb();
    if (f.m_FocusTable.size() <= kGoodsRow) return;
    f.m_FocusTable[kGoodsRow] = goodsCells();
    if (f.m_TotleItemNumber <= 0) {
        f.m_Save_Select_Index_Get_From_Server.reset();
        return;
    }
    focusGood(owner, index >= 0 && index < f.m_TotleItemNumber ? index : 0);
}

void TShopKeys::focusTabSlot(TElementOwner owner) {
    auto& f = stb();
    f.m_LockSelectState = false;
    const std::string shown = kTabSlot + std::to_string(shop().m_iFirstaryMenuIdx);
    if (!getChildElementByName(owner.root, f.m_Save_Bottom_Select_Index.value_or("")) &&
        indexIn(row(kTabRow), shown) >= 0 && getChildElementByName(owner.root, shown))
        f.m_Save_Bottom_Select_Index = shown;
    f.m_ElementFlag = f.m_Save_Bottom_Select_Index;
    ring(owner, f.m_ElementFlag, FOUCE_TYPE1);
}
