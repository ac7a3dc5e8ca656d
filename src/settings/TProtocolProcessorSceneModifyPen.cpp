#include "settings/TProtocolProcessorSceneModifyPen.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using M = TProtocolProcessorSceneModifyPen;
constexpr TProtocolProcessorBase::Reply<M> kReplies[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_ChangeAvatarOk, XO_NAMED(M, Parse_PLAYER_ChangeAvatarOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneModifyPen);

TProtocolProcessorSceneModifyPen::TProtocolProcessorSceneModifyPen()
    : TProtocolProcessorBase("TProtocolProcessorSceneModifyPen") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneModifyPen::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneModifyPen::Send_PLAYER_ChangeAvatar(const std::string& name) {
    auto s = TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_ChangeAvatar);
    if (!s) return;
    s->writeString(name);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneModifyPen::Parse_PLAYER_ChangeAvatarOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TGlobal::getInstance().m_tPlayer.playerName = r.readString();
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->SureBtnBack();
}
