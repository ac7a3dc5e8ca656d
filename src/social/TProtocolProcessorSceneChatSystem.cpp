/*
 * Carries chat traffic between the server and two chat windows, one processor for each. Outgoing
 * calls pack their arguments into a record and send it; incoming records go to the window behind
 * m_screen, if there is one. The two classes share the line-sending helper but keep separate reply
 * tables and separate m_screen pointers, so setting one does not connect the other. Replies need
 * regAll first.
 */
#include "social/TProtocolProcessorSceneChatSystem.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"

namespace {
using P = TProtocolProcessorSceneChatSystem;
// Read twice: the constructor binds these handlers and regAll registers them. A new reply handler
// has to be listed here to take part in either.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_CHAT_ReceiveMessage),
    XO_REPLY(P, Parse_CHAT_GetShortcutListOk),
    XO_REPLY(P, Parse_CHAT_GetHornNumberOk),
};
using E = TProtocolProcessorChat;
constexpr TProtocolProcessorBase::Reply<E> kEarlierReplies[] = {
    XO_REPLY(E, Parse_CHAT_ReceiveMessage),
};

void sendLine(int channel, int subChannel, const std::string& name, const std::string& text) {
    TProtocolProcessorBase::sendRecord(
        TMessage::CHAT_SendMessage{.channel = channel, .subChannel = subChannel, .name = name, .text = text});
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneChatSystem);
XO_REGISTER_GLOBAL(TProtocolProcessorChat);

TProtocolProcessorSceneChatSystem::TProtocolProcessorSceneChatSystem()
    : TProtocolProcessorBase("TProtocolProcessorSceneChatSystem") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneChatSystem::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneChatSystem::Send_CHAT_SendMessage(int channel, int subChannel, const std::string& name,
                                                              const std::string& text) {
    sendLine(channel, subChannel, name, text);
}

void TProtocolProcessorSceneChatSystem::Send_CHAT_ChangeChannel(int interfaceId, bool flag) {
    sendRecord(TMessage::CHAT_ChangeChannel{.interfaceId = interfaceId, .flag = flag});
}

void TProtocolProcessorSceneChatSystem::Send_CHAT_GetShortcutList() { sendRecord(TMessage::CHAT_GetShortcutList{}); }

void TProtocolProcessorSceneChatSystem::Parse_CHAT_ReceiveMessage(const TMessage::CHAT_ReceiveMessage& rec) {
    // With no window built the line is dropped; this processor keeps no copy for later.
    if (m_screen) m_screen->lineArrived(rec);
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetShortcutListOk(const TMessage::CHAT_GetShortcutListOk& rec) {
    // Comes before the window check, so the loading box closes even when the window has gone.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->phrasesArrived(rec);
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetHornNumberOk(const TMessage::CHAT_GetHornNumberOk& rec) {
    const int plain = rec.hornNum;
    const int colour = rec.colorHornNum;
    auto& player = TGlobal::getInstance().m_tPlayer;
    // The counts are judged separately: 5 and -1 set the plain horns to 5 and leave the colour
    // horns as they were. They are stored in the global player, so they are kept even while no
    // window is built.
    if (plain != -1) player.hornNum = plain;
    if (colour != -1) player.colorHornNum = colour;
    // Called after both counts are stored, so the labels can read the new values together.
    if (m_screen) m_screen->refershHorn();
}

TProtocolProcessorChat::TProtocolProcessorChat() : TProtocolProcessorBase("TProtocolProcessorChat") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kEarlierReplies);
}

void TProtocolProcessorChat::regAll() { regReplies(kEarlierReplies); }

// Sends the same record as the other processor's method, through the shared helper.
void TProtocolProcessorChat::Send_CHAT_SendMessage(int channel, int subChannel, const std::string& name,
                                                   const std::string& text) {
    sendLine(channel, subChannel, name, text);
}

void TProtocolProcessorChat::Parse_CHAT_ReceiveMessage(const TMessage::CHAT_ReceiveMessage& rec) {
    if (m_screen) m_screen->lineArrived(rec);
}
