#pragma once
// The lottery screen's processor: the prize list of a draw kind, the start of
// a draw and the report that a draw's result has been shown (MAIN_LOTTERY).
// Its replies go to the lottery screen. Registered while the screen is shown.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneLottery : public XoSingleton<TProtocolProcessorSceneLottery>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneLottery();

    // The three replies (only while connected).
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected; no loading box ----
    // kind: 0 gold, 1 member, 2 diamond, 3 event.
    void Send_LOTTERY_GetLotteryList(int kind);
    // costNum: the list's cost of one draw, sent back unchanged.
    void Send_LOTTERY_StartLottery(int kind, int costNum);
    void Send_LOTTERY_FinishLottery(int playerId);

    // ---- replies ----
    void Parse_LOTTERY_GetLotteryListOk(const TMessage::LOTTERY_GetLotteryListOk& rec);
    void Parse_LOTTERY_StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& rec);
    // Empty; nothing to do.
    void Parse_LOTTERY_FinishLotteryOk(const TMessage::LOTTERY_FinishLotteryOk& rec);

    // The lottery screen that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void GetLotteryListOk(TMessage::LOTTERY_GetLotteryListOk list) = 0;
        virtual void StartLotteryOk(const TMessage::LOTTERY_StartLotteryOk& start) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
