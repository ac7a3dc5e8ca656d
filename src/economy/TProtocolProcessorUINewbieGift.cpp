#include "economy/TProtocolProcessorUINewbieGift.h"

#include "core/SceneFunctions.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneIslandNew.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUINewbieGift);

namespace {
using P = TProtocolProcessorUINewbieGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatusOk, XO_NAMED(P, Parse_TASK_TiroStatusOk)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinishOk, XO_NAMED(P, Parse_TASK_TiroFinishOk)},
};
}  // namespace

TProtocolProcessorUINewbieGift::TProtocolProcessorUINewbieGift()
    : TProtocolProcessorBase("TProtocolProcessorUINewbieGift") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUINewbieGift::regAll() { regReplies(kReplies); }

void TProtocolProcessorUINewbieGift::Send_TASK_TiroStatus(int playerId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s, true);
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

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroStatusOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool claimed = r.readBool();
    std::string schedule = r.readString();
    TUINewbieGift::Data d;
    d.itemId = r.readIntList().values();
    // One length for all five lists: the item ids'; a shorter list reads as empty texts and zeros.
    const size_t n = d.itemId.size();
    d.itemIcon = r.readStringList().values();
    d.itemName = r.readStringList().values();
    d.days = r.readIntList().values();
    d.count = r.readIntList().values();
    d.itemIcon.resize(n), d.itemName.resize(n), d.days.resize(n), d.count.resize(n);
    TUINewbieGift::getInstance().statusReply(claimed, std::move(schedule), std::move(d));
    XoUIElement* hub = TSceneIslandNew::getInstance().m_Root;
    if (!claimed && hub && !getChildElementByName(hub, std::string("KeyControlLearn")))
        TKeyControlLearn::getInstance().createKeyControlLearn(&TSceneIslandNew::getInstance());
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroFinishOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int tickets = r.readInt();
    const int gold = r.readInt();
    TUINewbieGift::getInstance().claimReply(tickets, gold);
    TMsgManager::getInstance().endLoadding();
}
