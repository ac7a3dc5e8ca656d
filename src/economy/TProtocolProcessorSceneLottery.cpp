#include "economy/TProtocolProcessorSceneLottery.h"

#include "core/SceneFunctions.h"
#include "economy/TSceneLottery.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorSceneLottery;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_GetLotteryListOk, XO_NAMED(P, Parse_LOTTERY_GetLotteryListOk)},
    {TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_StartLotteryOk, XO_NAMED(P, Parse_LOTTERY_StartLotteryOk)},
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

void TProtocolProcessorSceneLottery::Parse_LOTTERY_GetLotteryListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneLottery::ListData d;
    d.giftId = values(r.readIntList());
    d.giftName = values(r.readStringList());
    d.giftNum = values(r.readIntList());
    d.icon = values(r.readStringList());
    d.costNum = r.readInt();
    d.costType = r.readInt();
    d.myRecord = values(r.readStringList());
    d.playerName = values(r.readStringList());
    d.serverRecord = values(r.readStringList());
    d.isLottery = r.readBool();
    d.content = r.readString();
    d.freeNum = r.readInt();
    d.tipMessage = r.readString();
    TSceneLottery::getInstance().GetLotteryListOk(std::move(d));
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_StartLotteryOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneLottery::StartData d;
    d.result = r.readBool();
    d.startLotterycontent = r.readString();
    d.getgiftId = r.readInt();
    d.costTicks = r.readInt();
    d.costGold = r.readInt();
    d.startLotterycostType = r.readInt();
    d.giftIconok = r.readString();
    d.giftNumok = r.readInt();
    d.shareContent = r.readString();
    d.spare = r.readInt();
    TSceneLottery::getInstance().StartLotteryOk(std::move(d));
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_FinishLotteryOk(const XoMessageFields&) {}
