#include "social/TProtocolProcessorSceneChatSystem.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "social/TSceneChat.h"
#include "social/TSceneChatSystem.h"

namespace {
using P = TProtocolProcessorSceneChatSystem;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_CHAT, TProtocol::CHAT_ReceiveMessage, XO_NAMED(P, Parse_CHAT_ReceiveMessage)},
    {TProtocol::MAIN_CHAT, TProtocol::CHAT_GetShortcutListOk, XO_NAMED(P, Parse_CHAT_GetShortcutListOk)},
    {TProtocol::MAIN_CHAT, TProtocol::CHAT_GetHornNumberOk, XO_NAMED(P, Parse_CHAT_GetHornNumberOk)},
};
using E = TProtocolProcessorChat;
constexpr TProtocolProcessorBase::Reply<E> kEarlierReplies[] = {
    {TProtocol::MAIN_CHAT, TProtocol::CHAT_ReceiveMessage, XO_NAMED(E, Parse_CHAT_ReceiveMessage)},
};

void sendLine(int channel, int subChannel, const std::string& name, const std::string& text) {
    auto s = TProtocol::getSender(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    if (!s) return;
    s->writeInt(channel);
    s->writeInt(subChannel);
    s->writeString(name);
    s->writeString(text);
    sendProtocol(s);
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
    auto s = TProtocol::getSender(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
    if (!s) return;
    s->writeInt(interfaceId);
    s->writeBoolean(flag);
    sendProtocol(s);
}

void TProtocolProcessorSceneChatSystem::Send_CHAT_GetShortcutList() {
    auto s = TProtocol::getSender(TProtocol::MAIN_CHAT, TProtocol::CHAT_GetShortcutList);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_ReceiveMessage(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneChatSystem::Line l;
    l.channel = r.readInt();
    l.subChannel = r.readInt();
    l.senderId = r.readInt();
    l.senderName = r.readString();
    l.receiverId = r.readInt();
    l.receiverName = r.readString();
    l.text = r.readString();
    l.time = r.readString();
    l.headId = r.readInt();
    l.sex = r.readInt();
    l.isVip = r.readBool();
    TSceneChatSystem::getInstance().addMessage(l);
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetShortcutListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const XoVectorString& list = r.readStringList();
    auto& note = TSceneChatSystem::getInstance().m_tQuickNote;
    note.tString.clear();
    for (int i = 0; i < list.size(); ++i) note.tString.push_back(list.get(i));
    note.count = (int)note.tString.size();
    TMsgManager::getInstance().endLoadding();
    TSceneChatSystem::getInstance().initQuickNote();
}

void TProtocolProcessorSceneChatSystem::Parse_CHAT_GetHornNumberOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int plain = r.readInt();
    const int colour = r.readInt();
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

void TProtocolProcessorChat::Parse_CHAT_ReceiveMessage(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int channel = r.readInt(), subChannel = r.readInt(), sendId = r.readInt();
    const std::string sendName = r.readString();
    const int recvId = r.readInt();
    const std::string recvName = r.readString(), text = r.readString(), time = r.readString();
    TSceneChat::getInstance().addMessage(channel, subChannel, sendId, sendName, recvId, recvName, text, time);
}
