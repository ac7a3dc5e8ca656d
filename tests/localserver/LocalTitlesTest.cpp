// The local server's titles: a category's list of the logged-in role and the
// choice of the shown title, refused for titles not earned or not showable.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalTitles.h"

namespace {
using P = TProtocol;

// Reads the title lists by category and then chooses a title, with the refusals tried first. Every
// list is compared with the server's own title table, and none may mark a title as shown before
// the choice. The choice is then looked for in the reply, in the role, in the pushed record and in
// the list asked again.
TEST(LocalTitles, ListsByCategoryAndTheChosenTitleIsShownFromThenOn) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::TITLE_GetTitleList{.category = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TITLE, P::TITLE_GetTitleList)) << "no role yet";

    const int playerId = wire.loginWithRole("22:33:44:55:66:99", "称号控");
    ASSERT_GT(playerId, 0);
    for (int category : {1, 2, 3}) {
        wire.send(TMessage::TITLE_GetTitleList{.category = category});
        auto list = wire.expect(P::MAIN_TITLE, P::TITLE_GetTitleListOk);
        ASSERT_TRUE(list);
        // Counted from the table itself, so titles can be added to a category without changing
        // this test.
        const auto n = std::count_if(LocalTitles::titles().begin(), LocalTitles::titles().end(),
                                     [&](const LocalTitles::Title& t) { return t.category == category; });
        EXPECT_EQ(n, list->getIntList(0).size());
        // State 3 marks the shown title, and a new role has none.
        for (int i = 0; i < list->getIntList(4).size(); ++i) EXPECT_NE(3, list->getIntList(4).get(i));
    }
    wire.send(TMessage::TITLE_GetTitleList{.category = 4});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TITLE, P::TITLE_GetTitleList)) << "no such category";

    // These come before the good choice, while the role still shows no title.
    for (int refused : {1003 /* not earned */, 1004 /* cannot be shown */, 9999 /* none */}) {
        wire.send(TMessage::TITLE_SetTitle{.titleId = refused});
        EXPECT_TRUE(wire.expectRefusal(P::MAIN_TITLE, P::TITLE_SetTitle)) << refused;
    }
    wire.send(TMessage::TITLE_SetTitle{.titleId = 1002});
    auto chosen = wire.expect(P::MAIN_TITLE, P::TITLE_SetTitleOk);
    ASSERT_TRUE(chosen);
    EXPECT_EQ("小有名气", chosen->getString(0));
    EXPECT_EQ("小有名气", s.server.world().role(playerId)->playerTitle);
    auto record = wire.expectRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ("小有名气", record->getString(7)) << "the title pushed";

    wire.send(TMessage::TITLE_GetTitleList{.category = 1});
    auto list = wire.expect(P::MAIN_TITLE, P::TITLE_GetTitleListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(1002, list->getIntList(0).get(1));
    EXPECT_EQ(3, list->getIntList(4).get(1)) << "the chosen title comes as the shown one";
    // The other title stays at 2, so the choice marks only its own row.
    EXPECT_EQ(2, list->getIntList(4).get(0));
}
}  // namespace
