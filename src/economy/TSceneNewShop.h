#pragma once
// Stand-in of the in-game shop: the purchase-origin flag, the closing of its
// buy window and the opening of the overlay, recorded. The shop comes with the
// economy.
#include <functional>
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneNewShop : public XoSingleton<TSceneNewShop>, public XoObject {
public:
    TSceneNewShop() : XoObject("TSceneNewShop") {}
    // The shop's root while it is open (never, for the stand-in).
    XoUIElement* m_Root = nullptr;
    // 1 from the start; the shop's buy button sets it to 1 before each purchase.
    int m_buyItemType = 1;
    // The object that opened the overlay last.
    XoObject* m_pSender = nullptr;
    // Hides the buy window (sender or none).
    void onCloseShowBuy(XoObject* sender) {
        m_calls.record("onCloseShowBuy", sender ? sender->getObjectName() : "none");
    }
    // Opens the shop overlay over the running frame (recorded; the overlay
    // itself comes with the shop).
    void createNewShopContainer(XoObject* sender) {
        m_pSender = sender;
        m_calls.record("createNewShopContainer", sender ? sender->getObjectName() : "none");
    }
    // The friend a gift shop is opened for.
    struct FriendExtra {
        int friendId = 0;
        std::string friendName;
        int friendIcon = 0;
    };
    // Opens the shop of a kind (2: a gift for the friend of `extra`), recorded.
    void createNewShopContainer(XoObject* sender, std::function<void()> chooseCallback, int kind,
                                const FriendExtra& extra) {
        m_pSender = sender;
        m_calls.record("createNewShopContainer", sender ? sender->getObjectName() : "none",
                       chooseCallback ? "callback" : "none", kind, extra.friendId, extra.friendName, extra.friendIcon);
    }
    TStandInCalls m_calls;
};
