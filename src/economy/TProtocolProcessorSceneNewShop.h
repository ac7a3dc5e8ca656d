#pragma once
// The shop's processor: the goods list of one goods type, the price options
// of one good, and buying (MAIN_TRATE). Its replies go to the shop; the buy
// result is the global push's. Registered while a shop layout is shown.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneNewShop : public XoSingleton<TProtocolProcessorSceneNewShop>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneNewShop();

    // The list and price replies (only while connected; a repeat is ignored).
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected; each with the loading box ----
    void Send_TRATE_GetShopList(int shopType);
    void Send_TRATE_GetItemPrice(int shopItemId);
    void Send_TRATE_BuyItems(int itemId, int itemPriceId);

    // ---- replies ----
    void Parse_TRATE_GetShopListOk(const TMessage::TRATE_GetShopListOk& rec);
    void Parse_TRATE_GetItemPriceOk(const TMessage::TRATE_GetItemPriceOk& rec);

    // The shop that shows the replies, while a shop layout is shown (its scope names it here).
    struct Screen {
        // A goods type's list: kept, and the shown type's goods built.
        virtual void goodsListOk(const TMessage::TRATE_GetShopListOk& list) = 0;
        // A good's price options: the buy window.
        virtual void itemPriceOk(const TMessage::TRATE_GetItemPriceOk& prices) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
