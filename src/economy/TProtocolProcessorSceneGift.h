#pragma once
// The gift-pack shop's processor (MAIN_GIFT): the list, a pack's content and
// the purchase, each reply handed to the gift-pack shop.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

// The gift-pack shop's messages (MAIN_GIFT), registered while the screen is shown.
class TProtocolProcessorSceneGift : public XoSingleton<TProtocolProcessorSceneGift>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneGift();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    // With the loading box.
    void Send_GIFT_GetGiftList(int tab);
    void Send_GIFT_GetGiftContent(int giftId);
    // Without the loading box; true when it went out.
    bool Send_GIFT_BuyGift(int giftId);

    void Parse_GIFT_GetGiftListOk(const TMessage::GIFT_GetGiftListOk& m);
    void Parse_GIFT_GetGiftContentOk(const TMessage::GIFT_GetGiftContentOk& m);
    void Parse_GIFT_BuyGiftOk(const TMessage::GIFT_BuyGiftOk& m);

    // The gift-pack shop that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void listArrived(TMessage::GIFT_GetGiftListOk list) = 0;
        virtual void contentArrived(TMessage::GIFT_GetGiftContentOk preview) = 0;
        virtual void buyResult(bool ok, const std::string& content, int tickets) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
