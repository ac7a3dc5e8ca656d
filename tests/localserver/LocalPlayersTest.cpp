// The local server between its players and towards each client's record:
// world and current-channel lines reach every role online (at the sender's
// place), private lines their partner or, offline, his next login; the horns
// are the backpack's (horns bought in the shop among them) and a world line
// spends one from both; a change to a
// role pushes the player-info message once, a task claim the task badge.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalBackpack.h"
#include "tools/local-server/LocalChat.h"
#include "tools/local-server/LocalLoginRoad.h"
#include "tools/local-server/LocalShop.h"
#include "tools/local-server/LocalTasks.h"

namespace {
using P = TProtocol;

// The name field holds a plain label for the world and current channels, but on channel 4 it is
// the role name of the partner and decides who gets the line. Sub-channel 1 makes a world line a
// colour line, which is paid with a colour horn instead of a plain one.
TMessage::CHAT_SendMessage chatLine(int channel, const std::string& name, const std::string& text, int subChannel = 0) {
    return {.channel = channel, .subChannel = subChannel, .name = name, .text = text};
}
// The reported interface id is the player's place. It decides who hears the current channel, and
// the first report after a login also releases private lines held for the role.
void place(GameWire& wire, int interfaceId) {
    wire.send(TMessage::CHAT_ChangeChannel{.interfaceId = interfaceId, .flag = true});
}

// One logged-in player with his own connection. The wire must exist before the constructor body
// runs, because the body logs in through it and stores the role's id; the tests take a zero id as
// a failed login.
struct Player {
    Player(RunningServer& s, const std::string& device, const std::string& name) : wire(s.server), name(name) {
        id = wire.loginWithRole(device, name);
    }
    // The next received chat line, passing over horn counts.
    std::optional<XoMessageFields> line() {
        // At most four messages are read, so a stream of nothing but horn counts ends in an empty
        // result. A message that is neither a horn count nor a chat line is consumed and also
        // gives an empty result, so an unexpected push fails the calling test instead of being
        // passed over.
        for (int i = 0; i < 4; ++i) {
            auto f = wire.next();
            if (!f) return std::nullopt;
            if (f->subId == P::CHAT_GetHornNumberOk && f->mainId == P::MAIN_CHAT) continue;
            XoMessageFields m(f->mainId, f->subId);
            // The order of these conditions matters: the shape is looked up and dereferenced only
            // once both ids are known to be those of a received chat line.
            if (f->mainId != P::MAIN_CHAT || f->subId != P::CHAT_ReceiveMessage ||
                xoDecodeFields(f->body, TProtocol::shapeOf(f->mainId, f->subId)->types, m) != XoDecodeStatus::Ok)
                return std::nullopt;
            return m;
        }
        return std::nullopt;
    }
    GameWire wire;
    std::string name;
    int id = 0;
};

TEST(LocalPlayers, WorldAndCurrentLinesReachThePlayersOnlineAtTheirPlace) {
    RunningServer s;
    Player a(s, "aa:00:00:00:01:01", "说话的人"), b(s, "aa:00:00:00:01:02", "听的人"),
        c(s, "aa:00:00:00:01:03", "别处的人");
    ASSERT_TRUE(a.id && b.id && c.id);
    // Two players share place 1 and the third stands at place 5, so the current-channel line below
    // has both a listener and someone who must not hear it.
    place(a.wire, 1), place(b.wire, 1), place(c.wire, 5);
    a.wire.send(chatLine(0, "世界", "大家好"));
    // The sender is in the list too: he gets his own line back like everyone else.
    for (Player* p : {&a, &b, &c}) {
        auto l = p->line();
        ASSERT_TRUE(l) << p->name;
        EXPECT_EQ(0, l->getInt(0));
        EXPECT_EQ(a.id, l->getInt(2)) << p->name;
        EXPECT_EQ("大家好", l->getString(6));
    }
    a.wire.send(chatLine(1, "当前", "这里有人吗"));
    for (Player* p : {&a, &b}) {
        auto l = p->line();
        ASSERT_TRUE(l) << p->name;
        EXPECT_EQ(1, l->getInt(0));
        EXPECT_EQ("这里有人吗", l->getString(6));
    }
    // The third player's world line was already read above, so a current-channel line sent to him
    // would show up here.
    EXPECT_TRUE(c.wire.nothingMore()) << "another place does not hear the current channel";
}

TEST(LocalPlayers, PrivateLinesReachThePartnerOrWaitForHisNextLogin) {
    RunningServer s;
    Player a(s, "aa:00:00:00:02:01", "甲方"), b(s, "aa:00:00:00:02:02", "乙方");
    ASSERT_TRUE(a.id && b.id);
    a.wire.send(chatLine(4, "乙方", "你好乙"));
    // Both sides get the line with the same layout: integer 2 is the sender's id, integer 4 the
    // partner's.
    auto copy = a.line();
    ASSERT_TRUE(copy);
    EXPECT_EQ(b.id, copy->getInt(4)) << "the sender's copy names the partner";
    auto got = b.line();
    ASSERT_TRUE(got);
    EXPECT_EQ(a.id, got->getInt(2));
    EXPECT_EQ("你好乙", got->getString(6));
    EXPECT_TRUE(a.wire.nothingMore()) << "no notice for a partner online";

    // B leaves; A's line waits, A is told; B's next login brings it with his first place report.
    b.wire.close();
    // The server notices the closed connection only while it is pumped. Without this wait the next
    // line could still find the partner online and would not be held for him. The loop stops as
    // soon as the role has no connection, after 50 rounds at the latest.
    for (int i = 0; i < 50 && s.server.world().connectionOfRole(b.id); ++i) s.server.pump(2);
    ASSERT_FALSE(s.server.world().connectionOfRole(b.id));
    a.wire.send(chatLine(4, "乙方", "上线后看"));
    ASSERT_TRUE(a.line());
    // Two messages come back to the sender in this order: his own copy, then the notice, which
    // carries -1 in integer 8.
    auto notice = a.line();
    ASSERT_TRUE(notice);
    EXPECT_EQ(-1, notice->getInt(8)) << "a notice of the server";
    // The same device logs in on a new connection and enters the existing role by name. The steps
    // are spelled out so that the place report, which brings the held line, is sent explicitly
    // after the role login.
    GameWire again(s.server);
    again.login("aa:00:00:00:02:02");
    ASSERT_TRUE(again.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    again.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "乙方"});
    ASSERT_TRUE(again.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk));
    place(again, 1);
    auto held = again.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage);
    ASSERT_TRUE(held);
    EXPECT_EQ(a.id, held->getInt(2));
    EXPECT_EQ(b.id, held->getInt(4));
    EXPECT_EQ("上线后看", held->getString(6));
    // A second place report shows that the held line was removed on delivery; if it were kept, it
    // would arrive again here.
    place(again, 2);
    EXPECT_TRUE(again.nothingMore()) << "given once";
}

TEST(LocalPlayers, HornsAreTheBackpacksAndAWorldLineSpendsOneFromBoth) {
    RunningServer s;
    GameWire wire(s.server);
    // The login is done step by step because the role login's answer is needed: its integers 24
    // and 25 are the horn counts compared with the backpack.
    wire.login("aa:00:00:00:03:01");
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    wire.send(TMessage::ACCOUNT_CreateRoleActor{
        .playerName = "吹喇叭", .playerSex = 0, .playerHeadIcon = 35, .device = "m", .area = "a"});
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    wire.send(TMessage::ACCOUNT_RoleActorLogin{.playerName = "吹喇叭"});
    auto role = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk);
    ASSERT_TRUE(role);
    // Asks for the backpack afresh on each call and reads two parallel lists: item ids in list 0
    // and their counts at the same index in list 6. An item that is not listed counts as 0, while
    // a missing answer gives -1, so a lost reply cannot pass for an empty stack.
    auto packCount = [&](int itemId) {
        wire.send(P::MAIN_PLAYER, P::PLAYER_GetPackageList);
        auto pack = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
        if (!pack) return -1;
        for (int i = 0; i < pack->getIntList(0).size(); ++i)
            if (pack->getIntList(0).get(i) == itemId) return pack->getIntList(6).get(i);
        return 0;
    };
    EXPECT_EQ(packCount(LocalBackpack::kHorn), role->getInt(24)) << "plain horns";
    EXPECT_EQ(packCount(LocalBackpack::kColourHorn), role->getInt(25)) << "colour horns";
    const int horns = role->getInt(24);
    ASSERT_GT(horns, 0);

    wire.send(chatLine(0, "世界", "喇叭一响"));
    auto count = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(count);
    // The count is taken from the number reported at login. With 5 horns at login, for example,
    // the line leaves 4 here and in the backpack, and the horn used below leaves 3.
    EXPECT_EQ(horns - 1, count->getInt(0));
    ASSERT_TRUE(wire.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage));
    EXPECT_EQ(horns - 1, packCount(LocalBackpack::kHorn));
    // A horn used from the backpack: the new count is pushed.
    wire.send(TMessage::PLAYER_UsePackageItem{.itemId = LocalBackpack::kHorn, .useType = 1});
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk));
    auto used = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(used);
    EXPECT_EQ(horns - 2, used->getInt(0));
    // No colour horn: the line is refused and goes nowhere.
    wire.send(chatLine(0, "世界", "彩色", 1));
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_CHAT, P::CHAT_SendMessage));
    // Nothing may follow the refusal: neither a horn count, as nothing was spent, nor the line
    // itself, which would otherwise come back to its sender.
    EXPECT_TRUE(wire.nothingMore());
    // Five colour horns bought in the shop: into the backpack, the counts pushed; one spent on a line.
    wire.send(TMessage::TRATE_BuyItems{.itemId = LocalShop::kColourHornGood, .itemPriceId = 3061});
    auto bought = wire.expect(P::MAIN_TRATE, P::TRATE_BuyItemsOK);
    ASSERT_TRUE(bought);
    EXPECT_TRUE(bought->getBool(0));
    auto colour = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(colour);
    // The role had no colour horn before, so the total equals the five just bought.
    EXPECT_EQ(5, colour->getInt(1));
    ASSERT_TRUE(wire.expectRecord()) << "the diamonds paid";
    EXPECT_EQ(5, packCount(LocalBackpack::kColourHorn));
    wire.send(chatLine(0, "世界", "彩色", 1));
    auto spent = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(spent);
    // A colour line reports -1 in the plain slot rather than the plain count, and 5 - 1 = 4 in the
    // colour slot.
    EXPECT_EQ(-1, spent->getInt(0));
    EXPECT_EQ(4, spent->getInt(1));
    auto line = wire.expect(P::MAIN_CHAT, P::CHAT_ReceiveMessage);
    ASSERT_TRUE(line);
    EXPECT_EQ(1, line->getInt(1)) << "the colour sub-channel";
    EXPECT_TRUE(wire.nothingMore());
}

TEST(LocalPlayers, AChangeToARolePushesThePlayerInfoOnceAndAClaimTheTaskBadge) {
    RunningServer s;
    GameWire wire(s.server);
    const int me = wire.loginWithRole("aa:00:00:00:04:01", "记账的人");
    ASSERT_GT(me, 0);
    // A sale: its answer, then the record with the new gold.
    wire.send(TMessage::PLAYER_SaleItem{.itemId = 101, .saleNum = 1});
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk));
    auto info = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk);
    ASSERT_TRUE(info);
    // The pushed gold must match the live role in the server's world, and the next check wants it
    // above the 1000 a new role starts with, so a push that carries the old amount fails.
    EXPECT_EQ(s.server.world().role(me)->playerGold, info->getInt(13));
    EXPECT_GT(info->getInt(13), 1000);
    // Nothing changed: nothing pushed.
    wire.send(P::MAIN_PLAYER, P::PLAYER_GetPackageList);
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk));
    // Reading the backpack changes no role, so its answer must come without a player-info message.
    EXPECT_TRUE(wire.nothingMore());

    // A claim: its answer, the badge's new count, the record.
    wire.send(TMessage::TASK_CommitTask{
        .playerId = me, .taskId = 101, .itemId = {}, .itemIcon = {}, .itemName = {}, .days = {}, .count = {}});
    ASSERT_TRUE(wire.expect(P::MAIN_TASK, P::TASK_CommitTaskOk));
    auto badge = wire.expect(P::MAIN_TASK, P::TASK_StatusChanged);
    ASSERT_TRUE(badge);
    // The badge is held against the server's own count and against a fixed 2. The first alone
    // would still pass if that count were wrong, since the badge could be wrong in the same way.
    EXPECT_EQ(LocalTasks::unclaimed(*s.server.world().role(me)), badge->getInt(3));
    EXPECT_EQ(2, badge->getInt(3));
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfoOk));
    wire.send(TMessage::TASK_GetTaskStatus{.playerId = me, .taskType = 0});
    auto status = wire.expect(P::MAIN_TASK, P::TASK_GetTaskStatusOk);
    ASSERT_TRUE(status);
    EXPECT_EQ(2, status->getInt(0)) << "the hub asks again and sees the same";
    EXPECT_TRUE(wire.nothingMore());
}
}  // namespace
