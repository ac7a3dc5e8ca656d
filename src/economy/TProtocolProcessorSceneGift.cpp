#include "economy/TProtocolProcessorSceneGift.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneGift.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftListOk, XO_NAMED(P, Parse_GIFT_GetGiftListOk)},
    {TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftContentOk, XO_NAMED(P, Parse_GIFT_GetGiftContentOk)},
    {TProtocol::MAIN_GIFT, TProtocol::GIFT_BuyGiftOk, XO_NAMED(P, Parse_GIFT_BuyGiftOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneGift);

TProtocolProcessorSceneGift::TProtocolProcessorSceneGift() : TProtocolProcessorBase("TProtocolProcessorSceneGift") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneGift::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneGift::Send_GIFT_GetGiftList(int tab) {
    auto s = TProtocol::getSender(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);
    if (!s) return;
    s->writeInt(tab);
    s->writeInt(1);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneGift::Send_GIFT_GetGiftContent(int giftId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftContent);
    if (!s) return;
    s->writeInt(giftId);
    sendProtocol(s, true);
}

bool TProtocolProcessorSceneGift::Send_GIFT_BuyGift(int giftId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_GIFT, TProtocol::GIFT_BuyGift);
    if (!s) return false;
    s->writeInt(giftId);
    sendProtocol(s);
    return true;
}

void TProtocolProcessorSceneGift::Parse_GIFT_GetGiftListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneGift::GiftList l;
    const XoVectorInt& ids = r.readIntList();
    l.count = ids.size();
    l.giftId = ids.values();
    l.giftName = r.readStrings(l.count);
    l.icon = r.readStrings(l.count);
    l.originalCost = r.readInts(l.count);
    l.costTickets = r.readInts(l.count);
    r.skip();
    l.costType = r.readInts(l.count);
    l.desc = r.readStrings(l.count);
    l.level = r.readInts(l.count);
    l.showType = r.readInts(l.count);
    l.canBuy = r.readBools(l.count);
    l.buyType = r.readInts(l.count);
    TSceneGift::getInstance().listArrived(std::move(l));
}

void TProtocolProcessorSceneGift::Parse_GIFT_GetGiftContentOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneGift::GiftPreview p;
    const XoVectorString& names = r.readStringList();
    p.count = names.size();
    p.itemName = names.values();
    p.itemIcon = r.readStrings(p.count);
    p.itemNum = r.readInts(p.count);
    TSceneGift::getInstance().contentArrived(std::move(p));
}

void TProtocolProcessorSceneGift::Parse_GIFT_BuyGiftOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool ok = r.readBool();
    const std::string content = r.readString();
    const int tickets = r.readInt();
    TSceneGift::getInstance().buyResult(ok, content, tickets);
}
