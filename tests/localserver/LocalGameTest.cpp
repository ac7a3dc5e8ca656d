// The local server's game side over loopback, with the test kit's codec.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalChat.h"
#include "tools/local-server/LocalLoginRoad.h"

namespace {
using P = TProtocol;

// Follows a new account from login to the hub on one connection: role list, random name, creation,
// role login, player info and island state. Each stage uses what the one before it left on the
// server, so the requests cannot be reordered.
TEST(LocalGame, TheLoginRoadToTheHubState) {
    RunningServer s;
    GameWire wire(s.server);
    ASSERT_TRUE(wire.connected());

    wire.login("11:22:33:44:55:66");
    auto ok = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk);
    ASSERT_TRUE(ok);
    // Field 0 is empty after an account login; a Weibo login returns its id there, as WeiboLogin
    // checks.
    EXPECT_EQ(ok->getString(0), "");

    // A new account is accepted without any role: the count in field 0 is 0 and the name list in
    // field 1 is empty, which is a normal reply and not a refusal.
    wire.send(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorList);
    auto empty = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getInt(0), 0);
    EXPECT_EQ(empty->getStringList(1).size(), 0);

    wire.send(TMessage::ACCOUNT_GetRandomName{.sex = 1});
    auto random = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRandomNameOk);
    ASSERT_TRUE(random);
    std::string name = random->getString(0);
    // The suggested name varies, so it is put through the server's own name check instead of being
    // compared with a fixed text. The same name is then used for the role, which shows that a
    // suggestion can really be taken.
    EXPECT_FALSE(s.server.world().nameProblem(name)) << name;

    wire.send(TMessage::ACCOUNT_CreateRoleActor{
        .playerName = name, .playerSex = 1, .playerHeadIcon = 36, .device = "mini", .area = "test box"});
    // Creation has no success message of its own: the server answers with the role list, now
    // holding the new role.
    auto list = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getInt(0), 1);
    EXPECT_EQ(list->getStringList(1).get(0), name);

    wire.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = name});
    auto role = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->getString(0), s.server.world().serverName());
    // The id is given by the server, so only its sign is checked; the name and head icon must be
    // those sent at creation.
    int playerId = role->getInt(1);
    EXPECT_GT(playerId, 0);
    EXPECT_EQ(role->getString(2), name);
    EXPECT_EQ(role->getInt(3), 36);     // head icon
    EXPECT_EQ(role->getInt(4), 1);      // level
    EXPECT_EQ(role->getInt(5), 1);      // sex
    EXPECT_EQ(role->getInt(14), 1000);  // gold
    EXPECT_EQ(role->getInt(23), 100);   // experience for the next level

    wire.send(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo);
    auto info = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk);
    ASSERT_TRUE(info);
    // The 23 fields are the role-login record without weiBoName, hornNum and colorHornNum.
    for (int i = 0; i < 23; ++i) {
        // Field 11 of the login record, the Weibo name, is left out of the info, so later fields
        // shift by one: info field 10 is compared with login field 10, field 11 with 12, and the
        // last, 22, with 23.
        int from = i < 11 ? i : i + 1;
        EXPECT_EQ(info->typeAt(i), role->typeAt(from)) << i;
        EXPECT_EQ(info->values()[(size_t)i], role->values()[(size_t)from]) << i;
    }

    wire.send(P::MAIN_SYSTEM, P::SYSTEM_GetIslandState);
    auto island = wire.expect(P::MAIN_SYSTEM, P::SYSTEM_GetIslandStateOk);
    ASSERT_TRUE(island);
    const XoVectorBool& on = island->getBoolList(0);
    // The size has to be checked first, because the loop below runs over the list received and
    // would pass on an empty one.
    ASSERT_EQ(on.size(), LocalLoginRoad::kIslandSwitches);
    for (int i = 0; i < on.size(); ++i) EXPECT_TRUE(on.get(i)) << i;
    // Nothing the server sent along the way may be left unread, so an extra message at any stage
    // fails here.
    EXPECT_TRUE(wire.nothingMore());
}

// Neither part needs a login. The heartbeat comes back under its own ids, while the three notices
// get no reply at all, not even a refusal.
TEST(LocalGame, HeartbeatIsAnsweredAndNoticesAreTaken) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
    EXPECT_TRUE(wire.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));

    wire.send(TMessage::ACCOUNT_ToBackGround{.date = "21:30"});
    wire.send(TMessage::ACCOUNT_FromBackGround{.date = "21:30"});
    wire.send(TMessage::CHAT_ChangeChannel{.interfaceId = 1, .flag = true});
    EXPECT_TRUE(wire.nothingMore());
}

// One request that must be refused on a fresh connection. The name becomes part of the test's
// name, so it has to be unique in the list and made of letters, digits or underscores.
struct Refused {
    const char* name;
    int mainId, subId;
};

class RefusedBeforeLogin : public ::testing::TestWithParam<Refused> {};

// Requests the server does not serve, and those that need a login first, are
// refused with the error message naming them; the connection stays.
TEST_P(RefusedBeforeLogin, WithTheErrorMessage) {
    RunningServer s;
    GameWire wire(s.server);
    const Refused& c = GetParam();
    // Malformed for most of them: a role creation's fields under each of these ids,
    // enough fields for every one (extra fields are ignored).
    wire.sendWire(c.mainId, c.subId,
                  malformedBody(TMessage::ACCOUNT_CreateRoleActor{
                      .playerName = "x", .playerSex = 0, .playerHeadIcon = 35, .device = "mini", .area = "box"}));
    // The refusal must name the same two ids as the request, and its text must be present and not
    // empty.
    auto text = wire.expectRefusal(c.mainId, c.subId);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
    // A heartbeat answered after the refusal shows that the connection is still open and being
    // served.
    wire.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
    EXPECT_TRUE(wire.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
}

// The list mixes requests that are served once the account or role is logged in, such as the role
// list and the player info, with ids like 99/99 that have no service. Both kinds must be refused
// in the same way.
INSTANTIATE_TEST_SUITE_P(Requests, RefusedBeforeLogin,
                         ::testing::Values(Refused{"QuickRegister", P::MAIN_ACCOUNT, P::ACCOUNT_QuickRegister},
                                           Refused{"ChannelLogin", P::MAIN_ACCOUNT, P::ACCOUNT_ChannelLogin},
                                           Refused{"MenuList", P::MAIN_ROOM, P::ROOM_GetMenuList},
                                           Refused{"UnknownIds", 99, 99},
                                           Refused{"RoleList", P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorList},
                                           Refused{"RandomName", P::MAIN_ACCOUNT, P::ACCOUNT_GetRandomName},
                                           Refused{"CreateRole", P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor},
                                           Refused{"RoleLogin", P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin},
                                           Refused{"PlayerInfo", P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo},
                                           Refused{"IslandState", P::MAIN_SYSTEM, P::SYSTEM_GetIslandState}),
                         [](const auto& info) { return std::string(info.param.name); });

// The error message names the refused request in fields 2 and 3. A main id of 300 does not fit
// there and comes back as -1, while the sub id 5 is kept.
TEST(LocalGame, IdsBeyondTheErrorMessagesFieldsAreRefusedAsMinusOne) {
    RunningServer s;
    GameWire wire(s.server);
    wire.sendWire(300, 5);
    auto f = wire.expect(P::MAIN_ERROR, P::ERROR_ProtocolError);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getInt(2), -1);
    EXPECT_EQ(f->getInt(3), 5);
}

// All tries share one connection, so each one after the first also shows that a refused login
// leaves the connection usable.
TEST(LocalGame, LoginRefusals) {
    RunningServer s;
    GameWire wire(s.server);
    // Malformed: the account and password in the clear, not sealed to this server's key.
    wire.sendWire(P::MAIN_ACCOUNT, P::ACCOUNT_Login,
                  malformedBody(TMessage::ACCOUNT_Login{.accountName = "11:22:33:44:55:66",
                                                        .passWord = "11:22:33:44:55:66",
                                                        .version = "3.0.1",
                                                        .model = "mini",
                                                        .channel = 8001}));
    EXPECT_EQ(wire.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_Login), "登录信息有误");
    // Malformed: a body too short for the request's fields, the sealed account alone.
    wire.sendWire(P::MAIN_ACCOUNT, P::ACCOUNT_Login, malformedBody().writeString(wire.seal("a")));
    // Only the presence of a refusal is checked here, as the body ends after its first field.
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_Login));
    // Another password for a known account.
    wire.login("acct", "right");
    EXPECT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    wire.login("acct", "wrong");
    EXPECT_EQ(wire.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_Login), "账号或密码错误");
}

TEST(LocalGame, CreationRefusalsKeepTheConnectionForAnotherTry) {
    RunningServer s;
    // Two accounts are needed: the first one owns the role name that the second then tries to
    // take, which shows that names are unique across the whole server and not just within an
    // account.
    GameWire first(s.server), second(s.server);
    ASSERT_GT(loginWithNewRole(first, "first", "张三"), 0);
    second.login("second");
    ASSERT_TRUE(second.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    // Only sends the request, with the name and sex as the varying parts; the caller must read the
    // reply before the next try.
    auto create = [&](const std::string& name, int sex) {
        second.send(TMessage::ACCOUNT_CreateRoleActor{
            .playerName = name, .playerSex = sex, .playerHeadIcon = 35, .device = "mini", .area = "box"});
    };
    create("张三", 0);
    EXPECT_EQ(second.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor), "该角色名已被使用");
    create("", 0);
    EXPECT_TRUE(second.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor));
    // Thirteen characters, one more than the longest name accepted below. The limit counts
    // characters and not bytes, as twelve of these already take 36 bytes in UTF-8.
    create("一二三四五六七八九十一二三", 0);
    EXPECT_EQ(second.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor), "输入字数或格式有误！");
    // The name is a valid one, so the refusal can only come from the sex; 0 and 1 are the values
    // that other tests create roles with.
    create("李四", 5);
    EXPECT_TRUE(second.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor));
    // Twelve characters is just within the limit. That it succeeds after four refusals shows that
    // none of them used up the connection's chance to create a role.
    create("一二三四五六七八九十一二", 0);
    EXPECT_TRUE(second.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    // A role of another account cannot be logged in.
    second.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "张三"});
    // The role exists, since the first connection created it, so this refusal is about who owns it
    // and not about an unknown name.
    EXPECT_TRUE(second.expectRefusal(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin));
}

// An account is held by one connection at a time. A later login takes it over, and the earlier
// connection is told instead of being cut off.
TEST(LocalGame, ASecondLoginOfTheAccountTellsTheFirstConnection) {
    RunningServer s;
    GameWire first(s.server);
    int playerId = loginWithNewRole(first, "box", "王五");
    ASSERT_GT(playerId, 0);

    GameWire second(s.server);
    second.login("box");
    // The second login is confirmed before the first connection is looked at, so the takeover has
    // been handled by then.
    ASSERT_TRUE(second.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    auto kick = first.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorRepeat);
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->getString(0), LocalLoginRoad::kLoggedInElsewhere);
    // The first connection no longer acts for the account; the second has its role.
    first.send(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo);
    // The first connection is still open and gets an answer, but its request is refused as it
    // would be before a login.
    EXPECT_TRUE(first.expectRefusal(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    second.send(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorList);
    auto list = second.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk);
    ASSERT_TRUE(list);
    // Roles belong to the account and not to the connection that created them, so the second
    // connection finds the role without creating it.
    EXPECT_EQ(list->getStringList(1).get(0), "王五");
}

// A Weibo login leads to the same role list and role login as an account login, but carries its
// own id, name and picture address, which must turn up later in the role's record.
TEST(LocalGame, WeiboLogin) {
    RunningServer s;
    GameWire wire(s.server);
    auto weibo = [&](const std::string& id) {
        wire.send(TMessage::ACCOUNT_WeiBoLogin{.weiBoId = id,
                                               .weiBoName = "微博名",
                                               .weiBoUrl = "http://pic/1.png",
                                               .version = "3.0.1",
                                               .model = "mini",
                                               .channel = 8001});
    };
    // The text NULL in place of an id counts as no id. It is answered with this login's own
    // failure message, not the general error, and the same connection may try again.
    weibo("NULL");
    auto fail = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_WeiBoLoginFail);
    ASSERT_TRUE(fail);
    EXPECT_FALSE(fail->getString(0).empty());

    weibo("sinaweibo_1234");
    auto ok = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getString(0), "sinaweibo_1234");
    wire.send(TMessage::ACCOUNT_CreateRoleActor{
        .playerName = "赵六", .playerSex = 0, .playerHeadIcon = 35, .device = "mini", .area = "box"});
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    wire.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "赵六"});
    auto role = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk);
    ASSERT_TRUE(role);
    // Fields 10 to 12 of the role record hold the Weibo id, name and picture address exactly as
    // the login gave them, although the creation request did not repeat them.
    EXPECT_EQ(role->getString(10), "sinaweibo_1234");
    EXPECT_EQ(role->getString(11), "微博名");
    EXPECT_EQ(role->getString(12), "http://pic/1.png");
}

// The first four bytes of a frame are its length, highest byte first: 00 00 00 02 is 2, and 00 10
// 00 01 is 1048577. Each string is built with an explicit size because it holds zero bytes, at the
// first of which a plain C string would end.
TEST(LocalGame, ABadFrameLengthClosesOnlyThatConnection) {
    RunningServer s;
    GameWire under(s.server), over(s.server), good(s.server);
    under.sendRaw(std::string("\x00\x00\x00\x02\x00\x01", 6));         // under 4
    over.sendRaw(std::string("\x00\x10\x00\x01\x00\x01\x00\x01", 8));  // 1 MiB and one byte
    EXPECT_TRUE(under.closedByServer());
    // Only four bytes follow the length here, so the close shows that the server decides from the
    // length alone and does not wait for the announced megabyte.
    EXPECT_TRUE(over.closedByServer());
    // The third connection was open while the other two were dropped, and must still be served.
    good.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
    EXPECT_TRUE(good.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
    EXPECT_TRUE(s.logHas("bad frame length"));
}

TEST(LocalGame, ListensOnlyOnTheLoopbackAddress) {
    RunningServer s;
    GameWire other(s.server, "127.0.0.2");  // still this machine, but not the bound address
    EXPECT_FALSE(other.connected());
    EXPECT_EQ(other.connectErrno(), ECONNREFUSED);
}

TEST(LocalGame, VerboseLogShowsMessagesButNoSecret) {
    RunningServer s(true);
    GameWire wire(s.server);
    loginWithNewRole(wire, "de:ad:be:ef:00:01", "孙七");
    // The login line still shows the message's name and ids, but its body is replaced by a hidden
    // mark. Other bodies are written out, as the quoted role name below shows.
    EXPECT_TRUE(s.logHas("<- #1 ACCOUNT_Login 10/9 [hidden"));
    EXPECT_TRUE(s.logHas("-> #1 ACCOUNT_RoleActorLoginOk 10/16"));
    EXPECT_TRUE(s.logHas("\"孙七\""));
    // Every line is searched, not just the login's, because the account name could also leak
    // through a later message. Part of it is enough to search for, so a shortened form is found as
    // well.
    for (auto& line : s.log) EXPECT_EQ(line.find("de:ad:be:ef"), std::string::npos) << line;
}
}  // namespace

// Chat needs a role and not just a connection, so the same line is sent twice: refused before the
// login, then accepted after the role has logged in.
TEST(LocalGame, ChatLinesComeBackAndThePhrasesAreServed) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::CHAT_SendMessage{.channel = 0, .subChannel = 0, .name = "世界", .text = "大家好"});
    EXPECT_TRUE(wire.expect(P::MAIN_ERROR, P::ERROR_ProtocolError)) << "no role yet";

    wire.login("11:22:33:44:55:77");
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    wire.send(TMessage::ACCOUNT_CreateRoleActor{
        .playerName = "聊天的人", .playerSex = 0, .playerHeadIcon = 35, .device = "mini", .area = "test box"});
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    wire.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "聊天的人"});
    auto role = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk);
    ASSERT_TRUE(role);

    wire.send(TMessage::CHAT_SendMessage{.channel = 0, .subChannel = 0, .name = "世界", .text = "大家好"});
    // One chat line is answered by two messages, read here in the order they come: the horn count,
    // then the line itself.
    auto horns = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(horns);
    EXPECT_EQ(-1, horns->getInt(1));
    auto back = wire.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage);
    ASSERT_TRUE(back);
    EXPECT_EQ(0, back->getInt(0));
    EXPECT_EQ(role->getInt(1), back->getInt(2)) << "the player is the sender";
    EXPECT_EQ("聊天的人", back->getString(3));
    EXPECT_EQ("大家好", back->getString(6));
    // Only the length of the time text is checked, so the test does not depend on the clock: five
    // characters for the date, a space and five for the time make 11, which also requires leading
    // zeros.
    EXPECT_EQ(11u, back->getString(7).size()) << "MM-dd HH:mm";

    wire.send(P::MAIN_CHAT, P::CHAT_GetShortcutList);
    auto phrases = wire.expect(P::MAIN_CHAT, P::CHAT_GetShortcutListOk);
    ASSERT_TRUE(phrases);
    // The count is compared with the server's own table, so phrases can be added or removed
    // without changing this test.
    EXPECT_EQ((int)LocalChat::phrases().size(), phrases->getStringList(0).size());
    EXPECT_TRUE(wire.nothingMore());
}
