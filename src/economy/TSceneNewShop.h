#pragma once
// Stand-in of the in-game shop: the purchase-origin flag and the closing of
// its buy window, recorded. The shop comes with the economy.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneNewShop : public XoSingleton<TSceneNewShop>, public XoObject {
public:
    TSceneNewShop() : XoObject("TSceneNewShop") {}
    // 1 from the start; the shop's buy button sets it to 1 before each purchase.
    int m_buyItemType = 1;
    // Hides the buy window (sender or none).
    void onCloseShowBuy(XoObject* sender) {
        m_calls.record("onCloseShowBuy", sender ? sender->getObjectName() : "none");
    }
    TStandInCalls m_calls;
};
