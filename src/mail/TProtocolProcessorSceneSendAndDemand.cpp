#include "mail/TProtocolProcessorSceneSendAndDemand.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TSceneNewShop.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneSendAndDemand;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TRATE, TProtocol::TRATE_DemandItemOk, XO_NAMED(P, Parse_TRATE_DemandItemOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_TRATE, TProtocol::TRATE_SendItem);
    if (!s) return;
    s->writeInt(itemId);
    s->writeInt(itemPriceId);
    s->writeInt(playerId);
    s->writeString(message);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneSendAndDemand::Send_TRATE_DemandItem(int itemId, const std::string& itemName, int playerId,
                                                                 int count, int costType, int priceId,
                                                                 const std::string& message) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TRATE, TProtocol::TRATE_DemandItem);
    if (!s) return;
    s->writeInt(itemId);
    s->writeString(itemName);
    s->writeInt(playerId);
    s->writeInt(count);
    s->writeInt(costType);
    s->writeInt(priceId);
    s->writeString(message);
    sendProtocol(s, false);
}

void TProtocolProcessorSceneSendAndDemand::Parse_TRATE_DemandItemOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const std::string content = r.readString();
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(content);
    if (m_screen) m_screen->close();
    if (XoUIElement* shop = TSceneNewShop::getInstance().m_Root)
        if (XoUIElement* buy = findChildElement(shop, "SceneShop_ShowBuy")) buy->setVisible(false);
}
