#include "economy/TProtocolProcessorUINewbieGift.h"

#include "core/SceneFunctions.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TUINewbieGift.h"
#include "hub/TSceneIslandNew.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUINewbieGift);

namespace {
using P = TProtocolProcessorUINewbieGift;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatusOk, XO_NAMED(P, Parse_TASK_TiroStatusOk)},
};
}  // namespace

TProtocolProcessorUINewbieGift::TProtocolProcessorUINewbieGift()
    : TProtocolProcessorBase("TProtocolProcessorUINewbieGift") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUINewbieGift::regAll() { regReplies(kReplies); }

void TProtocolProcessorUINewbieGift::Send_TASK_TiroStatus(int playerId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s, true);
}

void TProtocolProcessorUINewbieGift::Parse_TASK_TiroStatusOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool claimed = r.readBool();
    TUINewbieGift::getInstance().m_bFinish = claimed;
    XoUIElement* hub = TSceneIslandNew::getInstance().m_Root;
    if (!claimed && hub && !getChildElementByName(hub, std::string("KeyControlLearn")))
        TKeyControlLearn::getInstance().createKeyControlLearn(&TSceneIslandNew::getInstance());
    TMsgManager::getInstance().endLoadding();
}
