#include "economy/TProtocolProcessorUINewbieGift.h"

#include "core/SceneFunctions.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneIslandNew.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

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
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish);
    if (!s) return;
    XoVectorInt ids, days, count;
    XoVectorString icons, names;
    for (int v : d.itemId) ids.push(v);
    for (const auto& v : d.itemIcon) icons.push(v);
    for (const auto& v : d.itemName) names.push(v);
    for (int v : d.days) days.push(v);
    for (int v : d.count) count.push(v);
    s->writeInt(playerId);
    s->writeInts(ids);
    s->writeStrings(icons);
    s->writeStrings(names);
    s->writeInts(days);
    s->writeInts(count);
    sendProtocol(s, true);
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroStatusOk(const TMessage::TASK_TiroStatusOk& rec) {
    const bool claimed = rec.status;
    std::string schedule = rec.schedule;
    TUINewbieGift::Data d;
    d.itemId = rec.itemId.values();
    // One length for all five lists: the item ids'; a shorter list reads as empty texts and zeros.
    const size_t n = d.itemId.size();
    d.itemIcon = rec.itemIcon.values();
    d.itemName = rec.itemName.values();
    d.days = rec.days.values();
    d.count = rec.count.values();
    d.itemIcon.resize(n), d.itemName.resize(n), d.days.resize(n), d.count.resize(n);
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
