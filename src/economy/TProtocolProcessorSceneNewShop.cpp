/*
 * Sends the shop's requests and, on a reply, updates the shop first and then closes the loading
 * box. A goods list also has effects outside the shop: it rebuilds the bottom rows used for key
 * control in the island and personal-centre screens and moves the focus state to the list.
 */
#include "economy/TProtocolProcessorSceneNewShop.h"

#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneIslandNew.h"
#include "progress/TScenePersonalPack.h"

namespace {
using P = TProtocolProcessorSceneNewShop;
// Buying has no entry: Send_TRATE_BuyItems gets its result elsewhere, through the global push.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TRATE_GetShopListOk),
    XO_REPLY(P, Parse_TRATE_GetItemPriceOk),
};

}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneNewShop);

TProtocolProcessorSceneNewShop::TProtocolProcessorSceneNewShop()
    : TProtocolProcessorBase("TProtocolProcessorSceneNewShop") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneNewShop::regAll() { regReplies(kReplies); }

// Each with the loading box.
void TProtocolProcessorSceneNewShop::Send_TRATE_GetShopList(int shopType) {
    sendRecord(TMessage::TRATE_GetShopList{.shopType = shopType}, true);
}
void TProtocolProcessorSceneNewShop::Send_TRATE_GetItemPrice(int shopItemId) {
    sendRecord(TMessage::TRATE_GetItemPrice{.shopItemId = shopItemId}, true);
}
void TProtocolProcessorSceneNewShop::Send_TRATE_BuyItems(int itemId, int itemPriceId) {
    sendRecord(TMessage::TRATE_BuyItems{.itemId = itemId, .itemPriceId = itemPriceId}, true);
}

void TProtocolProcessorSceneNewShop::Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk& rec) {
    if (m_screen) m_screen->goodsListOk(rec);
    // Outside the screen test, so the box opened by the request closes even when the shop has
    // gone.
    TMsgManager::getInstance().endLoadding();

    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // Runs after goodsListOk, so the goods of the shown type are already built when the rows are
    // set up again.
    TSceneIslandNew::getInstance().ReInitShopBottomTable();
    // The personal centre's shop rows, when its keys drive the shop.
    TScenePersonalPack::getInstance().ReInitBottomTable();
    TScenePersonalPack::getInstance().m_ScenePersonalInfo_Select_Bottom_Flag = true;
    stb.enterList();
    // Makes the third group, counted from 0, the remembered place in the bottom row.
    stb.rememberInRow(TGlobal_Frame_Setting_STB::Row::Bottom, "SceneNewShop_groupItem2");
}

void TProtocolProcessorSceneNewShop::Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk& rec) {
    if (m_screen) m_screen->itemPriceOk(rec);
    // Ends the wait after the shop has had the prices.
    TMsgManager::getInstance().endLoadding();
}
