#pragma once
// The give-and-ask pop-up "QmContainerSendAndDemand", opened from the shop's
// buy window: give the selected good to a friend (paying for it) or ask a
// friend to buy it. A give is answered by the shop's buy reply (handled by the
// global push processor), an ask by its own reply. The friend is preset by a
// shop opened for a friend, or picked in the friend chooser.
#include <optional>
#include <string>

#include "core/screen/TScreen.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorSceneSendAndDemand.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneSendAndDemand : public XoSingleton<TSceneSendAndDemand>,
                            public TScreen,
                            public TProtocolProcessorSceneSendAndDemand::Screen {
public:
    static constexpr const char* kLayoutName = "QmContainerSendAndDemand";
    static constexpr int kFigureList = 4;  // the shop list of figures
    static constexpr int kCostGold = 1;    // the shop's price-list code for gold

    // What the shop hands over: give (true) or ask, the good and its chosen
    // option, the shown goods list, and the preset friend (id 0: none).
    struct Request {
        bool give = true;
        int itemId = 0, priceId = 0;
        std::string name, icon;
        int sex = 0, costType = 0, itemNum = 0, price = 0, showType = 0;
        int friendId = 0;
        std::string friendName;
        int friendIcon = 0;
    };
    // The good as the pop-up keeps it.
    struct ShopItemData {
        int shopItemId = 0, iPriceId = 0;
        std::string shopItemName, shopItemPng;
        int costType = 0;     // 0 diamonds, 1 gold
        int shopItemNum = 0;  // amount, or a figure's validity (-1 for ever)
        int shopItemPrice = 0;
        int showType = 0;
        std::string playerName;
        int playerHeadIcon = 0;
        int personalSex = 0;
    };

    TSceneSendAndDemand();

    // Makes the pop-up, hidden, fills it and shows it; the owner (the shop)
    // adds the root under its own root (at z order 10). None without an owner.
    XoUIElementPtr createSceneSendAndDemand(XoObject* owner, const Request& r);
    XoUIElementPtr createSceneSendAndDemand(XoObject* sender, bool isSend, int shopItemId, int iPriceId,
                                            const std::string& shopItemName, const std::string& shopItemPng,
                                            int personalSex, int costType, int shopItemNum, int shopItemPrice,
                                            int showType, std::optional<int> playerID, const std::string& playerName,
                                            int playerHeadIcon);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void onCloseSendAndDemand(XoUIElement* button);
    void onSureSendOrDemand(XoUIElement* button);
    void onChooseFriend(XoUIElement* button);
    // The friend chooser's pick (and the preset friend).
    void chooseFriendCallback(int playerId, const std::string& playerName, int playerHeadIcon);

    // Fills the pop-up under root.
    void init(XoUIElement* root);
    // Removes the open pop-up.
    void close() override;

    XoUIElement* m_Root = nullptr;
    bool m_isSend = true;  // give (true) or ask (false)
    std::optional<int> m_friendId;
    ShopItemData m_shopItemData;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override {
        m_keys.onKey(m_Root, key, [this] { onCloseSendAndDemand(nullptr); });
    }

private:
    TMailPopUpKeys m_keys;
};
