// Accounts, roles and the name rules of the local server.
#include <gtest/gtest.h>

#include "tools/local-server/LocalWorld.h"

namespace {
// Calls LocalWorld directly, without a server or a wire, to check names, accounts, roles and Weibo
// logins. The name rules run from a table, one test for each row, with the row's name as the
// test's name. The other tests build up state in order: an account comes first, then a role on it,
// and later calls are judged against what the earlier ones left. Most refusals show as an empty
// result, and some also put a text for the player into the error string.
struct NameCase {
    const char* name;
    std::string text;
    bool accepted;
};

class NameRules : public ::testing::TestWithParam<NameCase> {};

// nameProblem returns the reason for a refusal and nothing for a good name, hence the negation.
// The reason is printed when a row fails.
TEST_P(NameRules, FollowTheCreateRoleBox) {
    LocalWorld world("test", 1);
    auto problem = world.nameProblem(GetParam().text);
    EXPECT_EQ(!problem.has_value(), GetParam().accepted) << (problem ? *problem : "accepted");
}

// The limit is 12 characters whatever their size in bytes: twelve Chinese characters are 36 bytes
// and pass, while thirteen letters are 13 bytes and fail. The last three rows are malformed UTF-8:
// a three-byte character cut after two bytes, a slash spelt in two bytes, and an encoded
// surrogate. Their lengths are given explicitly, so the strings hold exactly those bytes.
INSTANTIATE_TEST_SUITE_P(Names, NameRules,
                         ::testing::Values(NameCase{"TwelveChineseCharacters", "一二三四五六七八九十一二", true},
                                           NameCase{"ThirteenChineseCharacters", "一二三四五六七八九十一二三", false},
                                           NameCase{"TwelveLetters", "abcdefghijkl", true},
                                           NameCase{"ThirteenLetters", "abcdefghijklm", false},
                                           NameCase{"Mixed", "李Ab12", true}, NameCase{"Empty", "", false},
                                           NameCase{"OnlySpaces", "   ", false},
                                           NameCase{"ControlCharacter", "ab\ncd", false},
                                           NameCase{"CutCharacter", std::string("\xE4\xB8", 2), false},
                                           NameCase{"OverlongSlash", std::string("\xC0\xAF", 2), false},
                                           NameCase{"Surrogate", std::string("\xED\xA0\x80", 3), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalWorld, CharacterCountIsCodePoints) {
    EXPECT_EQ(LocalWorld::characterCount("abc"), 3);
    EXPECT_EQ(LocalWorld::characterCount("本地"), 2);
    // Four bytes, one code point.
    EXPECT_EQ(LocalWorld::characterCount("\xF0\x9F\x98\x80"), 1);
    // 0xFF cannot occur in UTF-8. The answer is no value, which keeps bad text apart from a count
    // of 0.
    EXPECT_FALSE(LocalWorld::characterCount("\xFF"));
}

TEST(LocalWorld, AccountPasswordIsCheckedFromTheSecondLogin) {
    LocalWorld world("test", 1);
    std::string error;
    // A name not seen before makes the account and fixes its password. The same pair then gives
    // the same id, and another password is refused.
    auto first = world.loginAccount("aa:bb", "aa:bb", error);
    ASSERT_TRUE(first);
    EXPECT_EQ(world.loginAccount("aa:bb", "aa:bb", error), first);
    EXPECT_FALSE(world.loginAccount("aa:bb", "other", error));
    EXPECT_EQ(error, "账号或密码错误");
    EXPECT_FALSE(world.loginAccount("", "x", error));
    // Only a keyed hash is kept.
    EXPECT_EQ(world.account(*first)->passwordHash.find("aa:bb"), std::string::npos);
}

TEST(LocalWorld, RoleCreationRules) {
    LocalWorld world("test", 1);
    std::string error;
    int a = *world.loginAccount("one", "one", error);
    int b = *world.loginAccount("two", "two", error);
    // 0 and 1 are accepted as the sex further down; 2 is not.
    EXPECT_FALSE(world.createRole(a, "张三", 2, 35, "mini", "box", error));
    EXPECT_EQ(error, "请先选择人物性别!");
    // No account has this id.
    EXPECT_FALSE(world.createRole(999, "张三", 0, 35, "mini", "box", error));
    auto id = world.createRole(a, "张三", 0, 35, "mini", "box", error);
    ASSERT_TRUE(id);
    EXPECT_EQ(world.roleNames(a), std::vector<std::string>{"张三"});
    EXPECT_EQ(world.role(*id)->playerHeadIcon, 35);
    // One role per account, and a name is one role's only.
    EXPECT_FALSE(world.createRole(a, "李四", 0, 35, "mini", "box", error));
    // Account b has no role yet, so the taken name is the only thing in the way.
    EXPECT_FALSE(world.createRole(b, "张三", 1, 36, "mini", "box", error));
    EXPECT_EQ(error, "该角色名已被使用");
    EXPECT_EQ(world.roleByName(b, "张三"), nullptr);  // another account's role
    EXPECT_NE(world.roleByName(a, "张三"), nullptr);
}

TEST(LocalWorld, RandomNamesAreFreeAndValidEvenWhenThePicksRunOut) {
    LocalWorld world("test", 7);
    std::string error;
    // More roles of one sex than there are surname and given-name pairs.
    for (int i = 0; i < 110; ++i) {
        // A new account for each role, because an account can hold only one.
        int account = *world.loginAccount("acct" + std::to_string(i), "p", error);
        std::string name = world.randomName(0);
        ASSERT_FALSE(world.nameProblem(name)) << name;
        // Creating the role takes the name, so the next pick has to avoid it. A repeated name
        // would fail here.
        ASSERT_TRUE(world.createRole(account, name, 0, 35, "mini", "box", error)) << error;
    }
}

TEST(LocalWorld, WeiboLoginMakesOneAccountPerId) {
    LocalWorld world("test", 1);
    // The text "NULL" stands for a missing value, so as an id it is refused just like an empty
    // one.
    EXPECT_FALSE(world.loginWeibo("NULL", "NULL", "NULL"));
    EXPECT_FALSE(world.loginWeibo("", "", ""));
    auto a = world.loginWeibo("sinaweibo_42", "微博名", "http://pic");
    ASSERT_TRUE(a);
    // The id alone finds the account again; the name and picture need not be sent.
    EXPECT_EQ(world.loginWeibo("sinaweibo_42", "NULL", "NULL"), a);
    EXPECT_EQ(world.account(*a)->weiBoName, "微博名");  // "NULL" keeps what is known
    EXPECT_EQ(world.account(*a)->weiBoId, "sinaweibo_42");
}
}  // namespace
