/*
 * Sends a charm to one friend and reports the outcome to the reminder that asked. The registration
 * lasts for one exchange: regAll comes before the request, and the reply takes it away again.
 */
#include "social/TProtocolProcessorUIPallowFriendRemind.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorUIPallowFriendRemind;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_SendCharmOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorUIPallowFriendRemind);

TProtocolProcessorUIPallowFriendRemind::TProtocolProcessorUIPallowFriendRemind()
    : TProtocolProcessorBase("TProtocolProcessorUIPallowFriendRemind") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorUIPallowFriendRemind::regAll() { regReplies(kReplies); }

void TProtocolProcessorUIPallowFriendRemind::Send_FRIEND_SendCharm(int playerId) {
    sendRecord(TMessage::FRIEND_SendCharm{.playerId = playerId}, true);
}

void TProtocolProcessorUIPallowFriendRemind::Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& rec) {
    const bool given = rec.given;
    const std::string text = rec.text;
    TMsgManager::getInstance().showATip(text);
    TMsgManager::getInstance().endLoadding();
    // A refusal still shows its text and ends the box, but skips charmGiven. Unregistering comes
    // last, so a second charm needs regAll again.
    if (given && m_screen) m_screen->charmGiven();
    unregAll();
}
