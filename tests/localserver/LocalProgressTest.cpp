// The local server's profile-card requests: another player's record with the
// relation as it changes, and the share text.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

// The steps build on each other: player 2005 starts as a stranger (0), becomes a friend (1) and is
// then blacklisted (2), so the requests cannot be reordered.
TEST(LocalProgress, AnotherPlayersCardFollowsTheRelationAsItChanges) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::FRIEND_CheckFriendInfo{.playerId = 2001});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo)) << "no role yet";
    const int me = wire.loginWithRole("22:33:44:55:66:90", "看名片");
    ASSERT_GT(me, 0);

    // Asks for a card and returns its relation, field 23, after checking in field 1 that the card
    // is the requested player's. A missing reply gives -1, which matches none of the expected
    // values, so the caller's comparison fails as well.
    auto relation = [&](int who) {
        wire.send(TMessage::FRIEND_CheckFriendInfo{.playerId = who});
        auto m = wire.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfoOk);
        EXPECT_TRUE(m);
        if (!m) return -1;
        EXPECT_EQ(who, m->getInt(1));
        return m->getInt(23);
    };
    EXPECT_EQ(1, relation(2001)) << "a sample friend";
    EXPECT_EQ(2, relation(2004)) << "the sample blacklisted player";
    EXPECT_EQ(0, relation(2005));
    wire.send(TMessage::FRIEND_AddFriend{.playerId = 2005});
    ASSERT_TRUE(wire.expect(P::MAIN_FRIEND, P::FRIEND_AddFriendOk));
    EXPECT_EQ(1, relation(2005));
    // Player 2005 is still a friend at this point. Blacklisting needs no removal first, and the
    // card then shows 2 in place of 1.
    wire.send(TMessage::FRIEND_SetBlackList{.playerId = 2005});
    ASSERT_TRUE(wire.expect(P::MAIN_FRIEND, P::FRIEND_SetBlackListOk));
    EXPECT_EQ(2, relation(2005));

    wire.send(TMessage::FRIEND_CheckFriendInfo{.playerId = me});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo)) << "oneself";
    wire.send(TMessage::FRIEND_CheckFriendInfo{.playerId = 123456});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo)) << "nobody";
}

TEST(LocalProgress, TheShareTextCarriesNoApplicationData) {
    RunningServer s;
    GameWire wire(s.server);
    ASSERT_GT(wire.loginWithRole("22:33:44:55:66:91", "分享"), 0);
    wire.send(TMessage::BULLETINT_GetWeiboInfo{});
    auto info = wire.expect(P::MAIN_BULLETINT, P::BULLETINT_GetWeiboInfoOk);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->getString(0).empty());
    // Field 0 holds the text itself; fields 2 to 5 must be present in the reply but empty.
    for (int i = 2; i < 6; ++i) EXPECT_EQ("", info->getString(i));
}
}  // namespace
