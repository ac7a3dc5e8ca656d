#include "economy/TProtocolProcessorUINewbieGift.h"

#include "core/SceneFunctions.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneIslandNew.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUINewbieGift);

namespace {
using P = TProtocolProcessorUINewbieGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TASK_TiroStatusOk),
    XO_REPLY(P, Parse_TASK_TiroFinishOk),
};
}  // namespace

TProtocolProcessorUINewbieGift::TProtocolProcessorUINewbieGift()
    : TProtocolProcessorBase("TProtocolProcessorUINewbieGift") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUINewbieGift::regAll() { regReplies(kReplies); }

void TProtocolProcessorUINewbieGift::Send_TASK_TiroStatus(int playerId) {
    sendRecord(TMessage::TASK_TiroStatus{.playerId = playerId}, true);
}

void TProtocolProcessorUINewbieGift::Send_TASK_TiroFinish(int playerId, const TUINewbieGift::Data& d) {
    sendRecord(d.into(TMessage::TASK_TiroFinish{.playerId = playerId}), true);
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroStatusOk(const TMessage::TASK_TiroStatusOk& rec) {
    const bool claimed = rec.status;
    std::string schedule = rec.schedule;
    // One length for all five lists: the item ids'; a shorter list reads as empty texts and zeros.
    TUINewbieGift::Data d = TRewardClaim::from(rec);
    d.fitToIds();
    TUINewbieGift::getInstance().statusReply(claimed, std::move(schedule), std::move(d));
    XoUIElement* hub = TSceneIslandNew::getInstance().m_Root;
    if (!claimed && hub && !getChildElementByName(hub, std::string("KeyControlLearn")))
        TKeyControlLearn::getInstance().createKeyControlLearn(&TSceneIslandNew::getInstance());
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroFinishOk(const TMessage::TASK_TiroFinishOk& rec) {
    const int tickets = rec.tickets;
    const int gold = rec.gold;
    TUINewbieGift::getInstance().claimReply(tickets, gold);
    TMsgManager::getInstance().endLoadding();
}
