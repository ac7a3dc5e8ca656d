#pragma once
// The earlier shop screen's processor: its own layouts of the goods list and
// of the price options (QUIZ_LAYOUT rows), and its own purchase result. The
// list and price requests go straight to the socket; the purchase is sent as
// any request, without the loading box. Registered while the screen is shown.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneShop : public XoSingleton<TProtocolProcessorSceneShop>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneShop();

    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    void Send_TRATE_GetShopList(int shopType);
    void Send_TRATE_GetItemPrice(int shopItemId);
    void Send_TRATE_BuyItems(int itemId, int itemPriceId);

    // ---- replies (this screen's layouts of the list and the price options) ----
    void Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk_Earlier& rec);
    void Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& rec);
    void Parse_TRATE_BuyItemsResult(const TMessage::TRATE_BuyItemsResult& rec);

    // The earlier shop that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void shopListOk(const TMessage::TRATE_GetShopListOk_Earlier& list) = 0;
        virtual void itemPriceOk(const TMessage::TRATE_GetItemPriceOk_Earlier& prices) = 0;
        virtual void buyResult(bool ok, const std::string& content, int tickets, int gold, int costType) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
