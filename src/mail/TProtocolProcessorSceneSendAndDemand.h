#pragma once
// The give-and-ask processor (MAIN_TRATE): giving a good to a friend, asking
// a friend for one, and the ask's reply. Registered while the pop-up is open.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneSendAndDemand : public XoSingleton<TProtocolProcessorSceneSendAndDemand>,
                                             public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneSendAndDemand();
    void regAll();
    void unregAll() { clearReg(); }
    // With the loading box; answered by the shop's buy reply.
    void Send_TRATE_SendItem(int itemId, int itemPriceId, int playerId, const std::string& message);
    // Without a loading box.
    void Send_TRATE_DemandItem(int itemId, const std::string& itemName, int playerId, int count, int costType,
                               int priceId, const std::string& message);
    void Parse_TRATE_DemandItemOk(const TMessage::TRATE_DemandItemOk& rec);

    // The send-and-demand pop-up that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void close() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
