// The local server's friends: the four lists of a logged-in role, adding,
// deleting and blacklisting with the lists following, search by id and by
// name, one charm per player and the mutual-friend check.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalFriends.h"

namespace {
using P = TProtocol;
constexpr int F = P::MAIN_FRIEND;

// Field 1 of a friend list reply holds the player ids. They are copied out in the order received,
// so comparisons against the result check the order of a list as well as its members.
std::vector<int> ids(const XoMessageFields& list) {
    std::vector<int> v;
    const XoVectorInt& l = list.getIntList(1);
    for (int i = 0; i < l.size(); ++i) v.push_back(l.get(i));
    return v;
}

// Walks one role through its four lists, then changes them step by step and asks for them again
// after each change. The expected ids start from the sample players that a new role gets.
TEST(LocalFriends, ListsFollowAddDeleteAndBlacklist) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(F, P::FRIEND_GetFriendList);
    EXPECT_TRUE(wire.expectRefusal(F, P::FRIEND_GetFriendList)) << "no role yet";
    const int me = wire.loginWithRole("22:33:44:55:66:91", "交朋友");
    ASSERT_GT(me, 0);

    // The four list requests share one reply id, so field 10 is what tells them apart: 0 friends,
    // 1 blacklist, 2 opponents, 3 online. A missing reply is reported and gives an empty list,
    // since a fatal assertion cannot be used in a lambda that returns a value.
    auto list = [&](int sub, int type) {
        wire.send(F, sub);
        auto m = wire.expect(F, P::FRIEND_GetFriendListOk);
        EXPECT_TRUE(m);
        if (!m) return std::vector<int>{};
        EXPECT_EQ(type, m->getInt(10));
        return ids(*m);
    };
    EXPECT_EQ((std::vector<int>{2001, 2002, 2003}), list(P::FRIEND_GetFriendList, 0));
    EXPECT_EQ((std::vector<int>{2004}), list(P::FRIEND_GetBlackList, 1));
    // The lists may overlap: 2001 is a friend and an opponent at once.
    EXPECT_EQ((std::vector<int>{2005, 2006, 2001}), list(P::FRIEND_GetOpponentList, 2));
    // The second role has to be logged in before the online list is asked for, or the list would
    // end with a sample player.
    GameWire otherWire(s.server);
    const int other = otherWire.loginWithRole("22:33:44:55:66:92", "另一个人");
    ASSERT_GT(other, 0);
    std::vector<int> online = list(P::FRIEND_GetOnlineList, 3);
    EXPECT_EQ(online.end(), std::find(online.begin(), online.end(), me)) << "the player is not among them";
    EXPECT_EQ(other, online.back()) << "another role logged in is, after the sample players";
    wire.send(P::MAIN_PLAYER, P::PLAYER_GetOnlinePlayer);
    auto players = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetOnlinePlayerOk);
    ASSERT_TRUE(players);
    // Only the number of players is compared here. This reply has one list per field, so index 1
    // in list 8 is the second player's value.
    EXPECT_EQ((int)online.size(), players->getIntList(0).size()) << "the earlier form lists the same players";
    EXPECT_EQ(3, players->getIntList(8).get(1)) << "a sample player in a match";

    // The steps build on each other, so their order matters. Adding 2005 appends it to the
    // friends; blacklisting 2002 moves it from the friends to the end of the blacklist; deleting
    // 2004 takes it off the blacklist although it was never a friend; adding 2002 again clears it
    // from the blacklist and puts it last among the friends.
    struct Step {
        int request, reply, id;
        std::vector<int> friends, blacklist;
    } steps[] = {
        {P::FRIEND_AddFriend, P::FRIEND_AddFriendOk, 2005, {2001, 2002, 2003, 2005}, {2004}},
        {P::FRIEND_SetBlackList, P::FRIEND_SetBlackListOk, 2002, {2001, 2003, 2005}, {2004, 2002}},
        {P::FRIEND_DeleteFriend, P::FRIEND_DeleteFriendOk, 2004, {2001, 2003, 2005}, {2002}},
        {P::FRIEND_AddFriend, P::FRIEND_AddFriendOk, 2002, {2001, 2003, 2005, 2002}, {}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.id);
        if (st.request == P::FRIEND_AddFriend)
            wire.send(TMessage::FRIEND_AddFriend{.playerId = st.id});
        else if (st.request == P::FRIEND_SetBlackList)
            wire.send(TMessage::FRIEND_SetBlackList{.playerId = st.id});
        else
            wire.send(TMessage::FRIEND_DeleteFriend{.playerId = st.id});
        auto m = wire.expect(F, st.reply);
        ASSERT_TRUE(m);
        EXPECT_EQ(st.id, m->getInt(0));
        EXPECT_EQ(st.friends, list(P::FRIEND_GetFriendList, 0));
        EXPECT_EQ(st.blacklist, list(P::FRIEND_GetBlackList, 1));
    }
    // Neither the role itself nor an id that no player has can be added.
    for (int bad : {me, 999999}) {
        wire.send(TMessage::FRIEND_AddFriend{.playerId = bad});
        EXPECT_TRUE(wire.expectRefusal(F, P::FRIEND_AddFriend)) << bad;
    }
}

TEST(LocalFriends, SearchCharmAndTheMutualCheck) {
    RunningServer s;
    GameWire wire(s.server);
    const int me = wire.loginWithRole("22:33:44:55:66:92", "找朋友");
    ASSERT_GT(me, 0);
    // A search by id leaves the name empty, and a search by name passes id 0. The role's own name
    // can be found too, while an unknown name or id is refused rather than answered with an empty
    // result.
    struct Search {
        int id;
        const char* name;
        int found;  // 0: refused
    } searches[] = {{2003, "", 2003}, {0, "月光女神", 2002}, {0, "找朋友", me}, {0, "没这个人", 0}, {424242, "", 0}};
    for (const Search& q : searches) {
        SCOPED_TRACE(q.name);
        wire.send(TMessage::FRIEND_SearchFriend{.playerId = q.id, .playerName = q.name});
        if (!q.found) {
            EXPECT_TRUE(wire.expectRefusal(F, P::FRIEND_SearchFriend));
            continue;
        }
        auto m = wire.expect(F, P::FRIEND_SearchFriendOk);
        ASSERT_TRUE(m);
        EXPECT_EQ(q.found, m->getInt(0));
    }
    // The second charm for the same player still gets the normal reply, with false in field 0, and
    // not a refusal.
    for (bool given : {true, false}) {
        wire.send(TMessage::FRIEND_SendCharm{.playerId = 2001});
        auto m = wire.expect(F, P::FRIEND_SendCharmOk);
        ASSERT_TRUE(m);
        EXPECT_EQ(given, m->getBool(0)) << "once per player";
    }
    for (auto [id, mutual] : {std::pair{2001, true}, {2005, false}}) {
        wire.send(TMessage::FRIEND_CheckIsMutualFriend{.playerId = id});
        auto m = wire.expect(F, P::FRIEND_CheckIsMutualFriendOk);
        ASSERT_TRUE(m);
        EXPECT_EQ(mutual, m->getBool(0)) << id;
    }
}
}  // namespace

namespace {
// Covers the three outcomes of a private line: it comes back alone, it comes back followed by a
// notice, or only a notice arrives.
TEST(LocalFriends, APrivateLineComesBackWithItsPartnersId) {
    RunningServer s;
    GameWire wire(s.server);
    const int me = wire.loginWithRole("22:33:44:55:66:93", "私聊的人");
    ASSERT_GT(me, 0);
    struct Case {
        const char* partner;
        int partnerId;  // 0: not known, only a notice
        bool notice;
    } cases[] = {{"答题小能手", 2001, false}, {"百科全书", 2003, true}, {"没这个人", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        wire.send(TMessage::CHAT_SendMessage{.channel = 4, .subChannel = 0, .name = c.partner, .text = "你好"});
        if (c.partnerId) {
            auto back = wire.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage);
            ASSERT_TRUE(back);
            EXPECT_EQ(me, back->getInt(2));
            EXPECT_EQ(c.partnerId, back->getInt(4));
            EXPECT_EQ(c.partner, back->getString(5));
        }
        if (c.notice) {
            // The notice uses the same message id as a chat line, so it must be read after the
            // line; the -1 in field 8 is what marks it.
            auto notice = wire.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage);
            ASSERT_TRUE(notice);
            EXPECT_EQ(-1, notice->getInt(8)) << "a notice of the server";
        }
    }
    // Catches a surplus message after the last case. One left over from an earlier case would
    // already have been read as the next case's first message and failed its checks.
    EXPECT_TRUE(wire.nothingMore());
}
}  // namespace
