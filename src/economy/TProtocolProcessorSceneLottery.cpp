/*
 * Relays the lottery's requests to the server and its list and start replies to the screen in
 * m_screen. A draw takes two requests: one starts it, and one reports afterwards that its result
 * was shown. No draw state is kept here, so the screen must supply the kind, cost and player id
 * each time.
 */
#include "economy/TProtocolProcessorSceneLottery.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneLottery;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_LOTTERY_GetLotteryListOk),
    XO_REPLY(P, Parse_LOTTERY_StartLotteryOk),
    XO_REPLY(P, Parse_LOTTERY_FinishLotteryOk),
};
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
    sendRecord(TMessage::LOTTERY_GetLotteryList{.kind = kind});
}

void TProtocolProcessorSceneLottery::Send_LOTTERY_StartLottery(int kind, int costNum) {
    sendRecord(TMessage::LOTTERY_StartLottery{.kind = kind, .costNum = costNum});
}

void TProtocolProcessorSceneLottery::Send_LOTTERY_FinishLottery(int playerId) {
    sendRecord(TMessage::LOTTERY_FinishLottery{.playerId = playerId});
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_GetLotteryListOk(const TMessage::LOTTERY_GetLotteryListOk& rec) {
    // The list is handed over as a copy the screen may keep.
    if (m_screen) m_screen->GetLotteryListOk(rec);
}

void TProtocolProcessorSceneLottery::Parse_LOTTERY_StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& rec) {
    // Passed by reference, unlike the list: the screen must copy what it needs beyond this call.
    if (m_screen) m_screen->StartLotteryOk(rec);
}

// Kept in the reply table, so the answer has a handler although nothing follows from it.
void TProtocolProcessorSceneLottery::Parse_LOTTERY_FinishLotteryOk(const TMessage::LOTTERY_FinishLotteryOk&) {}
