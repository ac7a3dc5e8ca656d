/*
 * Serves a shop screen with goods lists, price options and buy results, all forwarded through
 * m_screen. Unlike TProtocolProcessorSceneNewShop, it handles the buy result itself and touches
 * neither the loading box nor focus state.
 */
#include "economy/TProtocolProcessorSceneShop.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneShop;
// The handler names match those of TProtocolProcessorSceneNewShop, but the list and price handlers
// here take the _Earlier record types, so the two tables are not interchangeable.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TRATE_GetShopListOk),
    XO_REPLY(P, Parse_TRATE_GetItemPriceOk),
    XO_REPLY(P, Parse_TRATE_BuyItemsResult),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneShop);

TProtocolProcessorSceneShop::TProtocolProcessorSceneShop() : TProtocolProcessorBase("TProtocolProcessorSceneShop") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneShop::regAll() { regReplies(kReplies); }

// The list and the price options straight to the socket: no loading box, no heartbeat countdown reset.
void TProtocolProcessorSceneShop::Send_TRATE_GetShopList(int shopType) {
    queueRecord(TMessage::TRATE_GetShopList{.shopType = shopType});
}
void TProtocolProcessorSceneShop::Send_TRATE_GetItemPrice(int shopItemId) {
    queueRecord(TMessage::TRATE_GetItemPrice{.shopItemId = shopItemId});
}
void TProtocolProcessorSceneShop::Send_TRATE_BuyItems(int itemId, int itemPriceId) {
    // Buying goes through sendRecord, not queueRecord like the two queries above, and also asks
    // for no loading box.
    sendRecord(TMessage::TRATE_BuyItems{.itemId = itemId, .itemPriceId = itemPriceId});
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk_Earlier& rec) {
    if (m_screen) m_screen->shopListOk(rec);
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& rec) {
    if (m_screen) m_screen->itemPriceOk(rec);
}

void TProtocolProcessorSceneShop::Parse_TRATE_BuyItemsResult(const TMessage::TRATE_BuyItemsResult& rec) {
    // The record is unpacked, so the screen sees the outcome, text and costs but not the message
    // type.
    if (m_screen) m_screen->buyResult(rec.buyResult, rec.content, rec.costTicks, rec.costGold, rec.costType);
}
