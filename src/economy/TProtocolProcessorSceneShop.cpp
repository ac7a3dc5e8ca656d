#include "economy/TProtocolProcessorSceneShop.h"

#include "core/SceneFunctions.h"
#include "economy/TSceneShop.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorSceneShop;
// This screen's layouts of the two replies (the server's shapes are the shop overlay's).
constexpr const char* kListLayout = "ivivsvsvsvsvsvivivivivi";
constexpr const char* kPriceLayout = "ivivsvssvivivi";
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TRATE, TProtocol::TRATE_GetShopListOk, XO_NAMED(P, Parse_TRATE_GetShopListOk), kListLayout},
    {TProtocol::MAIN_TRATE, TProtocol::TRATE_GetItemPriceOk, XO_NAMED(P, Parse_TRATE_GetItemPriceOk), kPriceLayout},
    XO_REPLY(P, Parse_TRATE_BuyItemsResult),
};

// Straight to the socket: no loading box, no heartbeat countdown reset.
void sendStraight(int subId, int value) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TRATE, subId);
    if (!s) return;
    s->writeInt(value);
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
    sendStraight(TProtocol::TRATE_GetShopList, shopType);
}
void TProtocolProcessorSceneShop::Send_TRATE_GetItemPrice(int shopItemId) {
    sendStraight(TProtocol::TRATE_GetItemPrice, shopItemId);
}
void TProtocolProcessorSceneShop::Send_TRATE_BuyItems(int itemId, int itemPriceId) {
    sendRecord(TMessage::TRATE_BuyItems{.itemId = itemId, .itemPriceId = itemPriceId});
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetShopListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int type = r.readInt();
    const XoVectorInt& ids = r.readIntList();
    TSceneNewShop::GoodsList l;
    l.m_count = ids.size();
    l.m_itemId = ids.values();
    l.m_name = r.readStrings(l.m_count);
    l.m_icon = r.readStrings(l.m_count);
    l.m_desc = r.readStrings(l.m_count);
    l.m_desc2 = r.readStrings(l.m_count);
    l.m_desc3 = r.readStrings(l.m_count);
    l.m_sex = r.readInts(l.m_count);
    l.m_floorPrice = r.readInts(l.m_count);
    l.m_payType = r.readInts(l.m_count);
    l.m_rebatePrice = r.readInts(l.m_count);
    l.m_saleStatus = r.readInts(l.m_count);
    TSceneShop::getInstance().listArrived(type, std::move(l));
}

void TProtocolProcessorSceneShop::Parse_TRATE_GetItemPriceOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneShop::BuyItemInformation b;
    b.m_shopItemId = r.readInt();
    const XoVectorInt& priceIds = r.readIntList();
    b.m_count = priceIds.size();
    b.m_priceId = priceIds.values();
    b.m_costUseMsg = r.readStrings(b.m_count);
    b.m_rebateMsg = r.readStrings(b.m_count);
    b.m_vipTipMsg = r.readString();
    b.m_costType = r.readInts(b.m_count);
    b.m_itemNum = r.readInts(b.m_count);
    b.m_itemPrice = r.readInts(b.m_count);
    TSceneShop::getInstance().pricesArrived(std::move(b));
}

void TProtocolProcessorSceneShop::Parse_TRATE_BuyItemsResult(const TMessage::TRATE_BuyItemsResult& rec) {
    const bool ok = rec.buyResult;
    const std::string content = rec.content;
    const int tickets = rec.costTicks, gold = rec.costGold, costType = rec.costType;
    TSceneShop::getInstance().buyResult(ok, content, tickets, gold, costType);
}
