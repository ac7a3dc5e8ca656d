// The local server's settings requests: renaming a role, the question upload.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

TMessage::PLAYER_ChangeAvatar name(const std::string& n) { return {.newName = n}; }

// The first role exists only to occupy a name, so it must be created before the second one tries
// to take it.
TEST(LocalSettings, ARenameTakesAFreeAllowedNameOnly) {
    RunningServer s;
    GameWire other(s.server);
    ASSERT_GT(other.loginWithRole("11:22:33:44:55:01", "占用者"), 0);
    GameWire wire(s.server);
    int playerId = wire.loginWithRole("11:22:33:44:55:02", "旧名字");
    ASSERT_GT(playerId, 0);
    // Three reasons to refuse: an empty name, the name held by the other role, and one that is too
    // long at 13 characters.
    for (const char* refused : {"", "占用者", "一二三四五六七八九十百千万"}) {
        wire.send(name(refused));
        EXPECT_TRUE(wire.expectRefusal(P::MAIN_PLAYER, P::PLAYER_ChangeAvatar)) << refused;
    }
    // The world can be read directly because the server runs on the test's own thread and moves
    // only while the wire pumps it. None of the refusals may have touched the stored name.
    EXPECT_EQ("旧名字", s.server.world().role(playerId)->playerName);
    wire.send(name("新名字"));
    auto ok = wire.expect(P::MAIN_PLAYER, P::PLAYER_ChangeAvatarOk);
    ASSERT_TRUE(ok);
    EXPECT_EQ("新名字", ok->getString(0));
    EXPECT_EQ("新名字", s.server.world().role(playerId)->playerName);
    // The old name is free again, the new one taken.
    EXPECT_FALSE(s.server.world().nameProblem("旧名字"));
    EXPECT_TRUE(s.server.world().nameProblem("新名字"));
}

TEST(LocalSettings, TheUploadListsCategoriesAndStoresOnlyCompleteQuestionsOfAKnownCategory) {
    RunningServer s;
    GameWire wire(s.server);
    int playerId = wire.loginWithRole("11:22:33:44:55:03", "出题人");
    ASSERT_GT(playerId, 0);
    wire.send(P::MAIN_SUBJECT, P::SUBJECT_GetSubjectType);
    auto types = wire.expect(P::MAIN_SUBJECT, P::SUBJECT_GetSubjectTypeOk);
    ASSERT_TRUE(types);
    // Ids and names are parallel lists matched by index, so their lengths must agree.
    ASSERT_EQ(types->getIntList(0).size(), types->getStringList(1).size());
    // Taking an id from the reply keeps the test independent of the category numbers.
    const int known = types->getIntList(0).get(0);
    auto question = [](int type, const char* a) {
        return TMessage::SUBJECT_SaveSubjectInfo{
            .subject = "题目", .typeId = type, .answerA = a, .answerB = "b", .answerC = "c", .answerD = "d"};
    };
    wire.send(question(999, "a"));
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfo)) << "unknown category";
    wire.send(question(known, "  "));
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfo)) << "a blank answer";
    wire.send(question(known, "a"));
    EXPECT_TRUE(wire.expect(P::MAIN_SUBJECT, P::SUBJECT_SaveSubjectInfoOk));
    // Of the three uploads sent, only the last counts; a refused one must not raise the counter.
    EXPECT_EQ(1, s.server.world().role(playerId)->questionUploads);
}
}  // namespace
