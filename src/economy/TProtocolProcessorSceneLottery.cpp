#include "economy/TProtocolProcessorSceneLottery.h"

#include "core/SceneFunctions.h"
#include "economy/TSceneLottery.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorSceneLottery;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_LOTTERY_GetLotteryListOk),
    XO_REPLY(P, Parse_LOTTERY_StartLotteryOk),
    {TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_FinishLotteryOk, XO_NAMED(P, Parse_LOTTERY_FinishLotteryOk)},
};

KProtocolSenderPtr sender(int subId) { return TProtocol::getSender(TProtocol::MAIN_LOTTERY, subId); }

template <class T>
std::vector<T> values(const XoVector<T>& v) {
    return v.values();
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneLottery);

TProtocolProcessorSceneLottery::TProtocolProcessorSceneLottery()
    : TProtocolProcessorBase("TProtocolProcessorSceneLottery") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneLottery::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneLottery::Send_LOTTERY_GetLotteryList(int kind) {
    auto s = sender(TProtocol::LOTTERY_GetLotteryList);
    if (!s) return;
    s->writeInt(kind);
    sendProtocol(s);
}

void TProtocolProcessorSceneLottery::Send_LOTTERY_StartLottery(int kind, int costNum) {
    auto s = sender(TProtocol::LOTTERY_StartLottery);
    if (!s) return;
    s->writeInt(kind);
    s->writeInt(costNum);
    sendProtocol(s);
}

void TProtocolProcessorSceneLottery::Send_LOTTERY_FinishLottery(int playerId) {
    auto s = sender(TProtocol::LOTTERY_FinishLottery);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s);
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_GetLotteryListOk(const TMessage::LOTTERY_GetLotteryListOk& rec) {
    TSceneLottery::ListData d;
    d.giftId = values(rec.giftId);
    d.giftName = values(rec.giftName);
    d.giftNum = values(rec.giftNum);
    d.icon = values(rec.icon);
    d.costNum = rec.costNum;
    d.costType = rec.costType;
    d.myRecord = values(rec.myRecord);
    d.playerName = values(rec.playerName);
    d.serverRecord = values(rec.serverRecord);
    d.isLottery = rec.isLottery;
    d.content = rec.content;
    d.freeNum = rec.freeNum;
    d.tipMessage = rec.tipMessage;
    TSceneLottery::getInstance().GetLotteryListOk(std::move(d));
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& rec) {
    TSceneLottery::StartData d;
    d.result = rec.result;
    d.startLotterycontent = rec.content;
    d.getgiftId = rec.giftId;
    d.costTicks = rec.costTicks;
    d.costGold = rec.costGold;
    d.startLotterycostType = rec.costType;
    d.giftIconok = rec.giftIcon;
    d.giftNumok = rec.giftNum;
    d.shareContent = rec.shareContent;
    d.spare = rec.spare;
    TSceneLottery::getInstance().StartLotteryOk(std::move(d));
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_FinishLotteryOk(const XoMessageFields&) {}
