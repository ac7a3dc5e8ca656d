#pragma once
// The steps by which a screen under the shop overlay (the hub, the personal
// centre) drives it over the shared focus state. The overlay and its buy
// window take the keys themselves while they are open (TSceneNewShop), so
// these steps run only where such a screen gets its keys with an overlay on it
// that does not take them (an overlay the screen built itself). While the shop
// holds a screen's keys, the rows of the focus table are
//   0  the overlay's "store" and "package",
//   1  the five tab slots, the remembered one in m_Save_Bottom_Select_Index,
//   2  the goods cells (while the buy window holds the keys, its option boxes),
//      the focused one in m_Save_Select_Index_Get_From_Server.
// The lock is on while the arrows move over the goods (each goods list sets
// it); the personal centre's buy flag is on while the buy window holds them,
// its option then chosen by m_SelectIndex (from 1).
#include <optional>
#include <string>

#include "core/TElementOwner.h"

class TShopKeys {
public:
    static constexpr int kTopRow = 0, kTabRow = 1, kGoodsRow = 2;
    static constexpr int kTabSlots = 5, kGoodsPerRow = 3, kGoodsPerPage = 6;
    // The ring's scale on the shop's elements.
    static constexpr double kScale = 1;
    static constexpr const char* kOverlay = "SceneNewShop";
    static constexpr const char* kBuyWindow = "SceneShop_ShowBuy";
    static constexpr const char* kStore = "store";
    static constexpr const char* kPackage = "package";
    static constexpr const char* kTabSlot = "SceneNewShop_groupItem";
    static constexpr const char* kGoodsCell = "SceneNewShopTableItemCheckbox";
    static constexpr const char* kOptionBox = "sceneNewShop_showBuyCheckBox";

    // What an OK did.
    enum class Step { Nothing, IntoGoods, BuyWindowAsked, Bought };

    // Row 1 the five tab slots, the second remembered.
    static void setTabRow();
    // The rows after a goods list or price options: row 0 "store" and
    // "package"; with the lock off, row 2 the goods of the count
    // m_TotleItemNumber with the first focused and ringed; with the lock on and
    // the buy flag set, row 2 the buy window's option boxes. No table: nothing.
    static void rebuildRows(TElementOwner owner);
    // An arrow. Lock off: along the tab slots (LEFT and RIGHT rebuild the goods
    // row first and press the tab they reach). Buy flag set: UP and DOWN
    // through the price options, LEFT and RIGHT nothing. Lock on: over the
    // goods grid, three to a row and six to a page, the pager turning with
    // the focus and the focused good chosen.
    static void arrow(TElementOwner owner, int key);
    // OK. Lock off: into the goods, on the first. On a good: the buy flag set,
    // its price options asked for, m_SelectIndex 1. With the buy flag: buys
    // with the chosen option and clears the flag. An empty goods row asks nothing.
    static Step ok(TElementOwner owner);
    // The goods row made again from the count, the focus on good `index` (the
    // first when out of range): its page shown, chosen, ringed.
    static void goodsAgain(TElementOwner owner, int index);
    // The focus on the remembered tab slot with the lock off; a slot without a
    // tab gives way to the shop's own shown tab.
    static void focusTabSlot(TElementOwner owner);
    // The good named, by its number in the goods row; none for another name.
    static std::optional<int> goodNumber(const std::optional<std::string>& name);
    static bool buyWindowShown(const XoUIElement* root);
    // The personal centre's buy flag.
    static bool& buyFlag();

private:
    static void focusGood(TElementOwner owner, int index);
    static void stepTabs(TElementOwner owner, int key);
    static void stepOptions(TElementOwner owner, int key);
    static void stepGoods(TElementOwner owner, int key);
    // The focus on the named element, ringed when it is there.
    static void focusOn(TElementOwner owner, const std::optional<std::string>& name, int type);
    static void ring(TElementOwner owner, const std::optional<std::string>& name, int type);
};
