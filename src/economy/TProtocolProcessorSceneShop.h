#pragma once
// The earlier shop screen's processor: its own layouts of the goods list and
// of the price options (TPROTOCOL_LAYOUTS), and its own purchase result. The
// list and price requests go straight to the socket; the purchase is sent as
// any request, without the loading box. Registered while the screen is shown.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;

class TProtocolProcessorSceneShop : public XoSingleton<TProtocolProcessorSceneShop>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneShop();

    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    void Send_TRATE_GetShopList(int shopType);
    void Send_TRATE_GetItemPrice(int shopItemId);
    void Send_TRATE_BuyItems(int itemId, int itemPriceId);

    // ---- replies ----
    void Parse_TRATE_GetShopListOk(const XoMessageFields& fields);
    void Parse_TRATE_GetItemPriceOk(const XoMessageFields& fields);
    void Parse_TRATE_BuyItemsResult(const TMessage::TRATE_BuyItemsResult& rec);
};
