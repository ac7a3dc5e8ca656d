// The local server's skill book: the list, learning, equipping, the level-up
// condition and attempts with what they spend from the backpack, and refusals.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalSkills.h"

namespace {
using P = TProtocol;

// Plays one client against a running local server and checks both what comes back on the wire and
// what changes in the server's own role. Each test starts its own server and wire and logs in with
// a new role, whose id then goes into the skill requests. The two helpers ask for the skill list
// and the backpack again after a change, so the tests compare what a client would be shown. Gold
// is read from the role in the server's world instead. A change of gold is also pushed as a record
// after the reply, and the tests take that record before they go on.
struct Book {
    std::vector<int> status, level;
    std::vector<bool> up;
};
// Keeps three columns of the list, all indexed by the skill's place in it: skill 2 is at index 1,
// skill 4 at index 3. The result is empty when no list comes, so callers assert it before they
// index.
std::optional<Book> book(GameWire& wire, int id) {
    wire.send(TMessage::SKILL_GetSkillList{.playerId = id});
    auto list = wire.expect(P::MAIN_SKILL, P::SKILL_GetSkillListOk);
    if (!list) return std::nullopt;
    Book b;
    b.status = list->getIntList(7).values();
    b.level = list->getIntList(2).values();
    b.up = list->getBoolList(9).values();
    return b;
}
// Finds the item in field 0 and returns the number at the same index of field 6. A pack without
// the item gives 0 and a missing reply gives -1, so a lost answer cannot pass for an item that is
// used up. Only the first matching row is counted.
int packCount(GameWire& wire, int itemId) {
    wire.send(TMessage::PLAYER_GetPackageList{});
    auto list = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
    if (!list) return -1;
    for (int i = 0; i < list->getIntList(0).size(); ++i)
        if (list->getIntList(0).get(i) == itemId) return list->getIntList(6).get(i);
    return 0;
}
}  // namespace

TEST(LocalSkills, TwelveSkillsInColumnOrderWithTheFirstEquipped) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::SKILL_GetSkillList{.playerId = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SKILL, P::SKILL_GetSkillList)) << "no role yet";
    const int id = wire.loginWithRole("22:33:44:55:77:01", "技能主人");
    ASSERT_GT(id, 0);
    wire.send(TMessage::SKILL_GetSkillList{.playerId = id});
    auto list = wire.expect(P::MAIN_SKILL, P::SKILL_GetSkillListOk);
    ASSERT_TRUE(list);
    for (int f : {0, 2, 6, 7, 8}) EXPECT_EQ(12, list->getIntList(f).size()) << f;
    for (int f : {1, 3, 4, 5, 10}) EXPECT_EQ(12, list->getStringList(f).size()) << f;
    EXPECT_EQ(12, list->getBoolList(9).size());
    // Three skills to a column by integer division: i = 0 to 2 give 1, 3 to 5 give 2, and 9 to 11
    // give 4.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(i / 3 + 1, list->getIntList(6).get(i)) << "column types";
    // Status 2 is equipped, 1 is learnt but not equipped, 0 is not learnt. A new role starts with
    // the first skill equipped.
    EXPECT_EQ(2, list->getIntList(7).get(0));
    for (int i = 1; i < 12; ++i) EXPECT_EQ(0, list->getIntList(7).get(i));
    EXPECT_TRUE(list->getBoolList(9).get(0));
    // Another player's book is not shown.
    wire.send(TMessage::SKILL_GetSkillList{.playerId = id + 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SKILL, P::SKILL_GetSkillList));
}

TEST(LocalSkills, LearningCostsGoldAndEquipsAndItsRefusals) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:77:02", "学生");
    ASSERT_GT(id, 0);
    // Points into the server's world, so later reads see what the requests changed, and the write
    // further down sets the server's own gold.
    LocalRole* role = s.server.world().role(id);
    const int gold = role->playerGold;
    struct Case {
        int skillId;
        bool ok;
    };
    // Skill 2 (limit 1) learnt; again: already learnt; 6 needs level 4; 99 does not exist.
    for (const Case& c : {Case{2, true}, Case{2, false}, Case{6, false}, Case{99, false}}) {
        SCOPED_TRACE(c.skillId);
        wire.send(TMessage::SKILL_StudySkill{.playerId = id, .skillId = c.skillId});
        // A study that fails its conditions still comes back as SKILL_StudySkillOk, with false in
        // field 0. The refusal is for a request in another player's name.
        auto reply = wire.expect(P::MAIN_SKILL, P::SKILL_StudySkillOk);
        ASSERT_TRUE(reply);
        EXPECT_EQ(c.ok, reply->getBool(0));
        if (c.ok) {
            ASSERT_TRUE(wire.expectRecord()) << "the gold pushed";
        }
    }
    // One price for four attempts: the three failed ones cost nothing.
    EXPECT_EQ(gold - LocalSkills::kStudyPrice, role->playerGold);
    auto b = book(wire, id);
    ASSERT_TRUE(b);
    // Skill 1 was equipped at the start. Learning skill 2 equips it in the same column, and skill
    // 1 drops from 2 to 1 but stays learnt.
    EXPECT_EQ(1, b->status[0]) << "the column's other skill";
    EXPECT_EQ(2, b->status[1]);

    // A new role can learn skill 4, as the equipping test shows, so the low gold is what makes
    // this attempt fail.
    role->playerGold = 10;
    wire.send(TMessage::SKILL_StudySkill{.playerId = id, .skillId = 4});
    auto poor = wire.expect(P::MAIN_SKILL, P::SKILL_StudySkillOk);
    ASSERT_TRUE(poor);
    EXPECT_FALSE(poor->getBool(0));
    EXPECT_EQ(10, role->playerGold);
    ASSERT_TRUE(wire.expectRecord()) << "the gold set here is pushed like any change";
    wire.send(TMessage::SKILL_StudySkill{.playerId = id + 1, .skillId = 4});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SKILL, P::SKILL_StudySkill)) << "in another player's name";
}

TEST(LocalSkills, EquippingALearntSkillOnlyAndOnlyInItsColumn) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:77:03", "装备");
    ASSERT_GT(id, 0);
    // Skill 2 takes the first column over from skill 1, and skill 4 fills the empty second column.
    for (int skill : {2, 4}) {
        wire.send(TMessage::SKILL_StudySkill{.playerId = id, .skillId = skill});
        ASSERT_TRUE(wire.expect(P::MAIN_SKILL, P::SKILL_StudySkillOk));
        ASSERT_TRUE(wire.expectRecord());
    }
    // Learnt but displaced by skill 2, so equipping it has a visible effect.
    wire.send(TMessage::SKILL_EquipSkill{.playerId = id, .skillId = 1});
    EXPECT_TRUE(wire.expect(P::MAIN_SKILL, P::SKILL_EquipSkillOk));
    wire.send(TMessage::SKILL_EquipSkill{.playerId = id, .skillId = 3});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SKILL, P::SKILL_EquipSkill)) << "not learnt";
    auto b = book(wire, id);
    ASSERT_TRUE(b);
    // Skills 1 and 2 have changed places, while skill 4 in the next column is still equipped. The
    // refused skill 3 stays at 0.
    EXPECT_EQ((std::vector<int>{2, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}), b->status);
}

TEST(LocalSkills, LevellingUpSpendsGoldPagesAndCharmsFromTheBackpack) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:77:04", "升级");
    ASSERT_GT(id, 0);
    LocalRole* role = s.server.world().role(id);
    const int gold = role->playerGold;
    wire.send(TMessage::SKILL_GetUpSkillCondition{.playerId = id, .skillId = 1});
    auto cond = wire.expect(P::MAIN_SKILL, P::SKILL_GetUpSkillConditionOk);
    ASSERT_TRUE(cond);
    EXPECT_EQ(1, cond->getInt(4));
    EXPECT_EQ(2, cond->getInt(6));
    EXPECT_EQ(100, cond->getInt(9)) << "level 1 always goes up";
    // Fields 14 and 15 run in parallel, what is needed and what is held: index 0 is gold, index 1
    // is pages.
    EXPECT_EQ(2, cond->getIntList(14).size());
    EXPECT_EQ(LocalSkills::upGold(1), cond->getIntList(14).get(0));
    EXPECT_EQ(gold, cond->getIntList(15).get(0));
    EXPECT_EQ(3, cond->getIntList(15).get(1)) << "pages in the sample pack";
    EXPECT_EQ(4, cond->getInt(20)) << "charms in the sample pack";
    EXPECT_EQ(LocalSkills::kRatePoints, cond->getInt(21));

    // More charms than held: status 0, nothing spent.
    wire.send(TMessage::SKILL_UpSkill{
        .playerId = id, .skillId = 1, .shopItemId = LocalBackpack::kLuckCharm, .shopItemCount = 5});
    auto refused = wire.expect(P::MAIN_SKILL, P::SKILL_UpSkillOk);
    ASSERT_TRUE(refused);
    EXPECT_EQ(0, refused->getInt(0));
    EXPECT_EQ(gold, role->playerGold);

    // One page and one charm go: 3 - 1 = 2 pages and 4 - 1 = 3 charms are left. The charm is spent
    // although the rate is 100 without it.
    wire.send(TMessage::SKILL_UpSkill{
        .playerId = id, .skillId = 1, .shopItemId = LocalBackpack::kLuckCharm, .shopItemCount = 1});
    auto up = wire.expect(P::MAIN_SKILL, P::SKILL_UpSkillOk);
    ASSERT_TRUE(up);
    // Status 2 is success. It can be asserted outright only because level 1 cannot fail.
    EXPECT_EQ(2, up->getInt(0));
    EXPECT_EQ(2, up->getInt(3));
    EXPECT_TRUE(up->getBool(4));
    EXPECT_EQ(gold - LocalSkills::upGold(1), role->playerGold);
    ASSERT_TRUE(wire.expectRecord()) << "the gold pushed";
    EXPECT_EQ(2, packCount(wire, LocalBackpack::kSkillPage));
    EXPECT_EQ(3, packCount(wire, LocalBackpack::kLuckCharm));

    // Level 2 takes both pages left and three charms: 60 + 30 = 90, a roll either way.
    wire.send(TMessage::SKILL_UpSkill{
        .playerId = id, .skillId = 1, .shopItemId = LocalBackpack::kLuckCharm, .shopItemCount = 3});
    auto second = wire.expect(P::MAIN_SKILL, P::SKILL_UpSkillOk);
    ASSERT_TRUE(second);
    // Only 0 means that no attempt was made. Success and failure both spend the materials, so the
    // counts below hold whatever the roll gives.
    EXPECT_NE(0, second->getInt(0));
    ASSERT_TRUE(wire.expectRecord());
    EXPECT_EQ(0, packCount(wire, LocalBackpack::kSkillPage)) << "spent, gone from the pack";
    EXPECT_EQ(0, packCount(wire, LocalBackpack::kLuckCharm));
    // No pages left: not met.
    wire.send(TMessage::SKILL_UpSkill{.playerId = id, .skillId = 1, .shopItemId = 0, .shopItemCount = 0});
    // The skill is at level 2 or 3 here, depending on the roll, and the attempt is turned down at
    // either level.
    auto short_ = wire.expect(P::MAIN_SKILL, P::SKILL_UpSkillOk);
    ASSERT_TRUE(short_);
    EXPECT_EQ(0, short_->getInt(0));
    // An unlearnt skill has no condition.
    wire.send(TMessage::SKILL_GetUpSkillCondition{.playerId = id, .skillId = 5});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SKILL, P::SKILL_GetUpSkillCondition));
}
