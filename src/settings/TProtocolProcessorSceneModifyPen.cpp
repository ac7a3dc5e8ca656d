/*
 * Sends a new player name under the loading box and, once the reply comes, stores the name it
 * carries and tells the rename pen.
 */
#include "settings/TProtocolProcessorSceneModifyPen.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using M = TProtocolProcessorSceneModifyPen;
constexpr TProtocolProcessorBase::Reply<M> kReplies[] = {
    XO_REPLY(M, Parse_PLAYER_ChangeAvatarOk),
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
    sendRecord(TMessage::PLAYER_ChangeAvatar{.newName = name}, true);
}

void TProtocolProcessorSceneModifyPen::Parse_PLAYER_ChangeAvatarOk(const TMessage::PLAYER_ChangeAvatarOk& rec) {
    // The name comes from the reply, not from the text that was sent. It is stored before
    // SureBtnBack, so the pen can already read it there, and also when the pen has closed.
    TGlobal::getInstance().m_tPlayer.playerName = rec.playerName;
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->SureBtnBack();
}
