#pragma once
// The friend lists a server sends, row by row, and a client logged in with
// a role on a scripted server (from the chat tests' fixture).
#include <string>
#include <vector>

#include "social/TFriendPlayerData.h"
#include "social/TScenePallowFriend.h"
#include "tests/social/ChatTestSupport.h"

namespace friendtest {
using namespace chattest;

// One player of FRIEND_GetFriendListOk.
struct FriendRow {
    int id = 3003;
    std::string name = "老朋友";
    int relation = TFriendPlayerData::FRIEND;
    bool online = true;
    bool inMatch = false;
    int sex = 0;
    bool vip = false;
    int vipLevel = 0;
    int head = 12;
    int level = 7;
    std::string title = "";
    std::string server = "三区";
};

// The thirteen fields of a friend-list reply of list type `type`.
inline TMessage::FRIEND_GetFriendListOk friendList(const std::vector<FriendRow>& rows, int type) {
    XoVectorString server, name, title;
    XoVectorInt id, head, level, sex, relation, vipLevel;
    XoVectorBool online, inMatch, vip;
    for (const FriendRow& r : rows) {
        server.push(r.server), id.push(r.id), name.push(r.name), head.push(r.head), level.push(r.level);
        sex.push(r.sex), title.push(r.title), online.push(r.online), inMatch.push(r.inMatch);
        relation.push(r.relation), vip.push(r.vip), vipLevel.push(r.vipLevel);
    }
    return TMessage::FRIEND_GetFriendListOk{.serverName = server,
                                            .playerId = id,
                                            .playerName = name,
                                            .playerHeadIcon = head,
                                            .playerLevel = level,
                                            .playerSex = sex,
                                            .playerTitle = title,
                                            .onlineStatus = online,
                                            .battleStatus = inMatch,
                                            .isFirend = relation,
                                            .friendType = type,
                                            .isVip = vip,
                                            .vipLevel = vipLevel};
}

// Rows numbered from `firstId`, each with the relation given.
inline std::vector<FriendRow> numberedRows(int count, int relation = TFriendPlayerData::FRIEND, int firstId = 5001) {
    std::vector<FriendRow> rows;
    for (int i = 0; i < count; ++i) {
        FriendRow r;
        r.id = firstId + i;
        r.name = "玩家" + std::to_string(i + 1);
        r.relation = relation;
        r.vipLevel = i + 1;
        r.vip = true;
        rows.push_back(r);
    }
    return rows;
}
// The friends screen on show (entered from a sample screen), its friends list asked for.
class FriendsScreenFixture : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        if (HasFatalFailure()) return;
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        saveCurScene("SceneSample");
        replaceScene(TScenePallowFriend::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TScenePallowFriend::kLayoutName, running());
        ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList)) << server.lastError();
    }
    // A list reply of that list type.
    void reply(const std::vector<FriendRow>& rows, int type) { push(friendList(rows, type)); }
};
}  // namespace friendtest
