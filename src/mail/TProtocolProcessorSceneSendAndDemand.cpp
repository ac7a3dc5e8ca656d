/*
 * Sends the two friend requests, giving and asking, and handles the reply to the asking one. That
 * reply closes the pop-up through m_screen and also tidies the shop that may lie under it.
 */
#include "mail/TProtocolProcessorSceneSendAndDemand.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneNewShop.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneSendAndDemand;
// Only the ask's reply is listed; giving has no handler in this table.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TRATE_DemandItemOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneSendAndDemand);

TProtocolProcessorSceneSendAndDemand::TProtocolProcessorSceneSendAndDemand()
    : TProtocolProcessorBase("TProtocolProcessorSceneSendAndDemand") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneSendAndDemand::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneSendAndDemand::Send_TRATE_SendItem(int itemId, int itemPriceId, int playerId,
                                                               const std::string& message) {
    // The loading box opened here is not ended by this class, which has no reply for giving.
    sendRecord(
        TMessage::TRATE_SendItem{
            .itemId = itemId, .itemPriceId = itemPriceId, .playerId = playerId, .message = message},
        true);
}

void TProtocolProcessorSceneSendAndDemand::Send_TRATE_DemandItem(int itemId, const std::string& itemName, int playerId,
                                                                 int count, int costType, int priceId,
                                                                 const std::string& message) {
    // The false keeps the loading box away, though the reply still calls endLoadding.
    sendRecord(TMessage::TRATE_DemandItem{.itemId = itemId,
                                          .itemName = itemName,
                                          .playerId = playerId,
                                          .count = count,
                                          .costType = costType,
                                          .priceId = priceId,
                                          .message = message},
               false);
}

void TProtocolProcessorSceneSendAndDemand::Parse_TRATE_DemandItemOk(const TMessage::TRATE_DemandItemOk& rec) {
    const std::string content = rec.content;
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(content);
    // Null once the pop-up is gone; the tip has been shown by then either way.
    if (m_screen) m_screen->close();
    // The shop's root is null while the shop is not open. If it is open, its buy panel is hidden
    // too, so the player returns to the plain shop.
    if (XoUIElement* shop = TSceneNewShop::getInstance().m_Root)
        if (XoUIElement* buy = findChildElement(shop, "SceneShop_ShowBuy")) buy->setVisible(false);
}
