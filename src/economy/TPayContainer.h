#pragma once
// Stand-in of the promotion pop-up: the stored promotion, the flag that lets
// pushed promotions show, and its two calls, recorded. The pop-up comes with
// the shop.
#include <optional>
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TPayContainer : public XoSingleton<TPayContainer>, public XoObject {
public:
    // The last pushed promotion, in the order of the push.
    struct TableInfo {
        int m_nTipType = 0;
        std::string m_sMessage;
        std::string m_sIcon;
        int m_nInterfaceId = 0;
        int m_nBillId = 0;
        int m_nPriceId = 0;
        int m_nShopItemId = 0;
        std::string m_sShopItemName;
        std::string m_sShopItemIcon;
        std::string m_sAdCode;
    };

    TPayContainer() : XoObject("TPayContainer") {}

    // None until the first promotion.
    std::optional<TableInfo> m_tTableInfo;
    // Pushed promotions may show (true from the start; the tutorial clears it).
    bool m_bFlag = true;

    // The interstitial advert.
    void JumpScoreWall() { m_calls.record("JumpScoreWall"); }
    // The promotion pop-up for what m_tTableInfo holds.
    void CreatePayContainer() { m_calls.record("CreatePayContainer"); }
    // The open pop-up's action button and close button (the remote's OK and back).
    void onActionBtnClick(XoUIElement* element) {
        m_calls.record("onActionBtnClick", element ? element->getName() : "none");
    }
    void onCloseBtnClick(XoUIElement* element) {
        m_calls.record("onCloseBtnClick", element ? element->getName() : "none");
    }

    TStandInCalls m_calls;
};
