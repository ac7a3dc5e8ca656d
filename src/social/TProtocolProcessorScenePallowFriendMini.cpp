/*
 * Asks the server for the friend list and for the mutual-friend check, and passes the answers to
 * the open chooser through m_screen. regAll must have run before a reply can reach its Parse
 * method; both requests go out through sendRecord and both replies end the loading box, whether or
 * not a chooser is there.
 */
#include "social/TProtocolProcessorScenePallowFriendMini.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "social/TFriendPlayerData.h"

namespace {
using P = TProtocolProcessorScenePallowFriendMini;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_GetFriendListOk),
    XO_REPLY(P, Parse_FRIEND_CheckIsMutualFriendOk),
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
    sendRecord(TMessage::FRIEND_GetFriendList{}, true);
}

void TProtocolProcessorScenePallowFriendMini::Send_FRIEND_CheckIsMutualFriend(int playerId) {
    sendRecord(TMessage::FRIEND_CheckIsMutualFriend{.playerId = playerId}, true);
}

void TProtocolProcessorScenePallowFriendMini::Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m) {
    if (m_screen) m_screen->addFriendToList(TFriendPlayerData::from(m, false));
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePallowFriendMini::Parse_FRIEND_CheckIsMutualFriendOk(
    const TMessage::FRIEND_CheckIsMutualFriendOk& m) {
    const bool mutual = m.mutual;
    const std::string text = m.text;
    // With no chooser open the result is dropped without a tip. The tip is raised before close(),
    // and m_screen is not used after it, so closing may clear that pointer.
    if (m_screen) {
        if (!mutual) TMsgManager::getInstance().showATip(text);
        m_screen->close();
    }
    TMsgManager::getInstance().endLoadding();
}
