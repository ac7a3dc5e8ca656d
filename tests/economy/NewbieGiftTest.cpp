// The newbie gift's window over the hub: opened hidden once the panel has slid
// open, filled and shown by an unclaimed status, its rows' count texts, the
// claim with the items in claim order, its reply, and a refused claim.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/screen/TKeyOwners.h"
#include "economy/TUINewbieGift.h"
#include "net/TProtocolProcessorError.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/hub/HubTestSupport.h"

using namespace hubtest;

namespace {
// One gift row as the tests write it. A days or count of -1 means the row has no such value: a
// count is shown before days, and a row with neither gets the eternal text.
struct Item {
    int id;
    const char* icon;
    const char* name;
    int days, count;
};
// One row for each outcome of countText: count 5 gives "5", 7 days without a count gives "7天", and
// -1 for both gives "永久".
const std::vector<Item> kItems = {{101, "gift/exp.png", "双倍经验卡", -1, 5},
                                  {102, "gift/vip.png", "会员体验", 7, -1},
                                  {103, "gift/head.png", "头像", -1, -1}};

// Turns the rows into the message's five parallel lists. Index i in each list belongs to the same
// item, so all five grow together in one pass; an empty vector gives five empty lists, which still
// make a valid status.
TMessage::TASK_TiroStatusOk status(bool claimed, const std::vector<Item>& items = kItems) {
    XoVectorInt ids, days, count;
    XoVectorString icons, names;
    for (const Item& i : items)
        ids.push(i.id), icons.push(i.icon), names.push(i.name), days.push(i.days), count.push(i.count);
    return TMessage::TASK_TiroStatusOk{.status = claimed,
                                       .schedule = "2/5",
                                       .itemId = ids,
                                       .itemIcon = icons,
                                       .itemName = names,
                                       .days = days,
                                       .count = count};
}

// Both accessors return the singletons that the pushed messages act on, so a test can push a
// status and then read the window and the record directly.
class NewbieGift : public HubFixture {
protected:
    TUINewbieGift& gift() { return TUINewbieGift::getInstance(); }
    TProtocolProcessorUINewbieGift& record() { return TProtocolProcessorUINewbieGift::getInstance(); }
    // The hub entered with the gift unanswered; the panel slides open and offers the window.
    void enterWithWindow() {
        // The window is made during the hub's panel opening, hence the 0.3 seconds of advance
        // before it is looked up. An ASSERT failing here returns from this method alone, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        enterHub(allOn(), false);
        h.advance(0.3);
        ASSERT_NE(nullptr, h.find(TUINewbieGift::kLayoutName));
        // The window asks again.
        auto again = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus);
        // Taking this request here leaves the server with nothing pending, so a later
        // expectNothing() speaks about the claim and not about the status request.
        ASSERT_TRUE(again) << server.lastError();
        EXPECT_EQ(role.playerId, read<TMessage::TASK_TiroStatus>(*again).playerId);
    }
    // Gives -1 when the table is not on screen, which keeps a missing table apart from a table
    // with 0 rows, the result the empty gift expects.
    int rows() const {
        auto* t = h.findAs<XoUITableContainer>("QmTableContainerShopItem");
        return t ? t->getCellCount() : -1;
    }
    logintest::RoleLogin role;
};
}  // namespace

TEST(NewbieGiftText, CountTexts) {
    EXPECT_EQ("5", TUINewbieGift::countText(-1, 5));
    // With both values set the count wins: 3 days and a count of 5 still read "5".
    EXPECT_EQ("5", TUINewbieGift::countText(3, 5));
    EXPECT_EQ(std::string("7") + TClientText::Msg_ShopItemDay, TUINewbieGift::countText(7, -1));
    EXPECT_EQ(TClientText::Msg_ShopItemEternal, TUINewbieGift::countText(-1, -1));
}

TEST_F(NewbieGift, TwoUnclaimedStatusesFillTheWindowOnceAndItShows) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    EXPECT_FALSE(visible(TUINewbieGift::kLayoutName)) << "hidden until the status fills it";
    push(status(false));
    // The same status twice must not append its rows again: the table has to hold 3 rows
    // afterwards, not 6.
    push(status(false));
    EXPECT_TRUE(visible(TUINewbieGift::kLayoutName));
    EXPECT_EQ("2/5", record().m_schedule);
    ASSERT_EQ(3, rows());
    auto* t = h.findAs<XoUITableContainer>("QmTableContainerShopItem");
    const char* texts[] = {"5", "7天", "永久"};
    for (int i = 0; i < 3; ++i) {
        XoUIElement* row = t->getCellElement(i);
        // Each row carries its own index as tag, so row, kItems entry and expected text all share
        // i.
        EXPECT_EQ(i, row->getTag());
        EXPECT_EQ(kItems[i].icon, findChildElement(row, "QmImageShopItem")->getFile());
        EXPECT_EQ(texts[i],
                  XoUIElement::castTo<XoUILabelTTF>(findChildElement(row, "QmLabelShopItemCount"))->getText());
    }
    EXPECT_NE(nullptr, h.find("KeyControlLearn"));
}

// Follows one claim from the button to the reply. The request repeats the lists of the status, so
// the order 101, 102, 103 and the -1 placeholders must come back unchanged; the loading sign stays
// up until the reply arrives.
TEST_F(NewbieGift, TheClaimSendsTheItemsInClaimOrderAndItsReplyClosesTheWindow) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    push(status(false));
    gift().onButtonMakeSure();
    h.frame();
    auto claim = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish);
    ASSERT_TRUE(claim) << server.lastError();
    const auto tiroFinish = read<TMessage::TASK_TiroFinish>(*claim);
    EXPECT_EQ(role.playerId, tiroFinish.playerId);
    EXPECT_EQ((std::vector<int>{101, 102, 103}), tiroFinish.itemId.values());
    EXPECT_EQ((std::vector<std::string>{"gift/exp.png", "gift/vip.png", "gift/head.png"}),
              tiroFinish.itemIcon.values());
    EXPECT_EQ("双倍经验卡", tiroFinish.itemName.values()[0]);
    EXPECT_EQ((std::vector<int>{-1, 7, -1}), tiroFinish.days.values());
    EXPECT_EQ((std::vector<int>{5, -1, -1}), tiroFinish.count.values());
    EXPECT_TRUE(loadingShown());
    push(TMessage::TASK_TiroFinishOk{.tickets = 88, .gold = 2345});
    h.frame();
    EXPECT_TRUE(record().m_bFinish);
    // The player's tickets and gold must end at exactly the 88 and 2345 carried by the reply.
    EXPECT_EQ(88, player().playerTickets);
    EXPECT_EQ(2345, player().playerGold);
    EXPECT_EQ(nullptr, h.find(TUINewbieGift::kLayoutName));
    // The element leaving the tree is not enough: the singleton outlives it, so its root pointer
    // has to be cleared too.
    EXPECT_EQ(nullptr, gift().m_Root);
    EXPECT_FALSE(loadingShown());
    // Claimed: the next window is not made.
    EXPECT_EQ(nullptr, gift().createWindow());
}

TEST_F(NewbieGift, AClaimedStatusClosesTheWindowAndAClaimBeforeTheItemsSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    // No status has been pushed yet, so the window holds no items and the button must not send a
    // claim.
    gift().onButtonMakeSure();
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    // A status that says claimed has the same effect as a successful claim: the window goes and
    // m_bFinish is set, although kItems came with it.
    push(status(true));
    h.frame();
    EXPECT_EQ(nullptr, h.find(TUINewbieGift::kLayoutName));
    EXPECT_TRUE(record().m_bFinish);
}

// A status without items differs from no status at all: the window is shown with 0 rows, and the
// button does send a claim, with empty lists.
TEST_F(NewbieGift, AnEmptyGiftShowsAnEmptyWindowAndClaimsFiveEmptyLists) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    // The explicit {} is needed, since leaving the argument out would send the three rows of
    // kItems.
    push(status(false, {}));
    EXPECT_TRUE(visible(TUINewbieGift::kLayoutName));
    EXPECT_EQ(0, rows());
    gift().onButtonMakeSure();
    h.frame();
    auto claim = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish);
    ASSERT_TRUE(claim);
    const auto sent = read<TMessage::TASK_TiroFinish>(*claim);
    EXPECT_TRUE(sent.itemId.empty() && sent.days.empty() && sent.count.empty());
}

// After a refusal m_bFinish must stay false and the window visible. The second press proves that
// the first claim leaves nothing behind that blocks another one.
TEST_F(NewbieGift, ARefusedClaimLeavesTheWindowOpenToClaimAgain) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    push(status(false));
    gift().onButtonMakeSure();
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish));
    server.refuse(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish, "领取失败");
    h.frame();
    h.frame();
    EXPECT_FALSE(record().m_bFinish);
    EXPECT_TRUE(visible(TUINewbieGift::kLayoutName));
    gift().onButtonMakeSure();
    h.frame();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish));
}

// Shown, the window takes the keys: the key lesson over it steps first (OK
// there is the lesson's, not the claim), then the ring is on the confirm
// button and OK claims; back closes the window without claiming.
TEST_F(NewbieGift, TheKeyLessonStepsFirstThenOkClaimsAndBackCloses) {
    ASSERT_NO_FATAL_FAILURE(enterWithWindow());
    push(status(false));
    XoUIElement* root = h.find(TUINewbieGift::kLayoutName);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, TKeyOwners::top());
    ASSERT_NE(nullptr, h.find("KeyControlLearn"));
    // While the lesson is up, the keys pass to it first, so this OK must not reach the confirm
    // button underneath.
    pressKeys(h, "RO", false);
    EXPECT_TRUE(server.expectNothing()) << "OK was the lesson's";
    pressKeys(h, "BO", false);
    EXPECT_EQ(nullptr, h.find("KeyControlLearn")) << "the lesson is done";
    // Finishing the lesson sends a request of its own. It is taken here, before the claim, so that
    // the expectNothing() at the end is not disturbed by it.
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfo)) << server.lastError();
    expectRingOn(h, "QmButtonNewbieGiftSure", 1);
    pressKeys(h, "O", false);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish)) << server.lastError();
    EXPECT_EQ("SceneIsland", running()) << "the hub under it took no key";
    // A refused claim leaves it open: back closes it, claiming nothing.
    server.refuse(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish, "领取失败");
    h.frame();
    h.frame();
    ASSERT_NE(nullptr, h.find(TUINewbieGift::kLayoutName));
    h.advance(3);
    // Back is pressed on a window that still holds unclaimed items, so the empty server afterwards
    // shows that closing does not claim.
    pressKeys(h, "B", false);
    h.frame();
    EXPECT_EQ(nullptr, h.find(TUINewbieGift::kLayoutName));
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ("SceneIsland", running());
}
