/*
 * Sends the gift shop's three requests and forwards each reply to the screen in m_screen. The
 * processor keeps no lists or packs itself, so a reply that arrives with no screen set is lost.
 */
#include "economy/TProtocolProcessorSceneGift.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_GIFT_GetGiftListOk),
    XO_REPLY(P, Parse_GIFT_GetGiftContentOk),
    XO_REPLY(P, Parse_GIFT_BuyGiftOk),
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
    // The page is fixed at 1; only the tab varies.
    sendRecord(TMessage::GIFT_GetGiftList{.giftType = tab, .page = 1}, true);
}

void TProtocolProcessorSceneGift::Send_GIFT_GetGiftContent(int giftId) {
    sendRecord(TMessage::GIFT_GetGiftContent{.giftId = giftId}, true);
}

bool TProtocolProcessorSceneGift::Send_GIFT_BuyGift(int giftId) {
    // The result tells the caller whether a reply can be expected at all, not whether the purchase
    // succeeded; that comes with buyResult.
    return sendRecord(TMessage::GIFT_BuyGift{.giftId = giftId});
}

void TProtocolProcessorSceneGift::Parse_GIFT_GetGiftListOk(const TMessage::GIFT_GetGiftListOk& m) {
    // listArrived takes its record by value, so the screen gets a copy it may keep after this
    // call.
    if (m_screen) m_screen->listArrived(m);
}

void TProtocolProcessorSceneGift::Parse_GIFT_GetGiftContentOk(const TMessage::GIFT_GetGiftContentOk& m) {
    if (m_screen) m_screen->contentArrived(m);
}

void TProtocolProcessorSceneGift::Parse_GIFT_BuyGiftOk(const TMessage::GIFT_BuyGiftOk& m) {
    if (m_screen) m_screen->buyResult(m.buyResult, m.content, m.costTicks);
}
