#include "economy/TProtocolProcessorSceneShop.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
using P = TProtocolProcessorSceneShop;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TRATE_GetShopListOk),
    XO_REPLY(P, Parse_TRATE_GetItemPriceOk),
    XO_REPLY(P, Parse_TRATE_BuyItemsResult),
};

// Straight to the socket: no loading box, no heartbeat countdown reset.
template <class R>
void sendStraight(const R& record) {
    auto s = TProtocol::getSender(R::kMainId, R::kSubId);
    if (!s) return;
    TMessage::writeFields(*s, record);
    KMutiRegSocket::getInstance().send(s);
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneShop);

TProtocolProcessorSceneShop::TProtocolProcessorSceneShop() : TProtocolProcessorBase("TProtocolProcessorSceneShop") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneShop::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneShop::Send_TRATE_GetShopList(int shopType) {
    sendStraight(TMessage::TRATE_GetShopList{.shopType = shopType});
}
void TProtocolProcessorSceneShop::Send_TRATE_GetItemPrice(int shopItemId) {
    sendStraight(TMessage::TRATE_GetItemPrice{.shopItemId = shopItemId});
}
void TProtocolProcessorSceneShop::Send_TRATE_BuyItems(int itemId, int itemPriceId) {
    sendRecord(TMessage::TRATE_BuyItems{.itemId = itemId, .itemPriceId = itemPriceId});
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk_Earlier& rec) {
    if (m_screen) m_screen->shopListOk(rec);
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& rec) {
    if (m_screen) m_screen->itemPriceOk(rec);
}

void TProtocolProcessorSceneShop::Parse_TRATE_BuyItemsResult(const TMessage::TRATE_BuyItemsResult& rec) {
    if (m_screen) m_screen->buyResult(rec.buyResult, rec.content, rec.costTicks, rec.costGold, rec.costType);
}
