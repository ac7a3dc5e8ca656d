#include "social/TProtocolProcessorSceneChatSystem.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "social/TSceneChat.h"
#include "social/TSceneChatSystem.h"

namespace {
using P = TProtocolProcessorSceneChatSystem;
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
    TSceneChatSystem::Line l;
    l.channel = rec.channel;
    l.subChannel = rec.subChannel;
    l.senderId = rec.senderId;
    l.senderName = rec.senderName;
    l.receiverId = rec.receiverId;
    l.receiverName = rec.receiverName;
    l.text = rec.text;
    l.time = rec.time;
    l.headId = rec.senderHeadId;
    l.sex = rec.senderSex;
    l.isVip = rec.senderIsVip;
    TSceneChatSystem::getInstance().addMessage(l);
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetShortcutListOk(const TMessage::CHAT_GetShortcutListOk& rec) {
    const XoVectorString& list = rec.phrases;
    auto& note = TSceneChatSystem::getInstance().m_tQuickNote;
    note.tString.clear();
    for (int i = 0; i < list.size(); ++i) note.tString.push_back(list.get(i));
    note.count = (int)note.tString.size();
    TMsgManager::getInstance().endLoadding();
    TSceneChatSystem::getInstance().initQuickNote();
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetHornNumberOk(const TMessage::CHAT_GetHornNumberOk& rec) {
    const int plain = rec.hornNum;
    const int colour = rec.colorHornNum;
    auto& player = TGlobal::getInstance().m_tPlayer;
    if (plain != -1) player.hornNum = plain;
    if (colour != -1) player.colorHornNum = colour;
    TSceneChatSystem::getInstance().refershHorn();
}

TProtocolProcessorChat::TProtocolProcessorChat() : TProtocolProcessorBase("TProtocolProcessorChat") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kEarlierReplies);
}

void TProtocolProcessorChat::regAll() { regReplies(kEarlierReplies); }

void TProtocolProcessorChat::Send_CHAT_SendMessage(int channel, int subChannel, const std::string& name,
                                                   const std::string& text) {
    sendLine(channel, subChannel, name, text);
}

void TProtocolProcessorChat::Parse_CHAT_ReceiveMessage(const TMessage::CHAT_ReceiveMessage& rec) {
    const int channel = rec.channel, subChannel = rec.subChannel, sendId = rec.senderId;
    const std::string sendName = rec.senderName;
    const int recvId = rec.receiverId;
    const std::string recvName = rec.receiverName, text = rec.text, time = rec.time;
    TSceneChat::getInstance().addMessage(channel, subChannel, sendId, sendName, recvId, recvName, text, time);
}
