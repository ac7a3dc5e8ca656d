#include "social/TProtocolProcessorScenePallowFriendMini.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "social/TFriendPlayerData.h"
#include "social/TProtocolProcessorScenePallowFriend.h"

namespace {
using P = TProtocolProcessorScenePallowFriendMini;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk, XO_NAMED(P, Parse_FRIEND_GetFriendListOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_CheckIsMutualFriendOk, XO_NAMED(P, Parse_FRIEND_CheckIsMutualFriendOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorScenePallowFriendMini);

TProtocolProcessorScenePallowFriendMini::TProtocolProcessorScenePallowFriendMini()
    : TProtocolProcessorBase("TProtocolProcessorScenePallowFriendMini") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorScenePallowFriendMini::regAll() { regReplies(kReplies); }

void TProtocolProcessorScenePallowFriendMini::Send_FRIEND_GetFriendList() {
    sendFriendRequest(TProtocol::FRIEND_GetFriendList, true);
}

void TProtocolProcessorScenePallowFriendMini::Send_FRIEND_CheckIsMutualFriend(int playerId) {
    sendFriendRequest(TProtocol::FRIEND_CheckIsMutualFriend, playerId, true);
}

void TProtocolProcessorScenePallowFriendMini::Parse_FRIEND_GetFriendListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    if (m_screen) m_screen->addFriendToList(TFriendPlayerData::read(r, false));
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePallowFriendMini::Parse_FRIEND_CheckIsMutualFriendOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool mutual = r.readBool();
    const std::string text = r.readString();
    if (m_screen) {
        if (!mutual) TMsgManager::getInstance().showATip(text);
        m_screen->close();
    }
    TMsgManager::getInstance().endLoadding();
}
