// The give-and-ask pop-up: what it shows for a figure and another good, the
// currency picture, the preset friend, choosing a friend, giving (answered by
// the shop's buy reply) and asking (its own reply), and the missing friend.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/screen/TKeyOwners.h"
#include "mail/TProtocolProcessorSceneSendAndDemand.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/ui/XoUIContainer.h"
#include "social/TScenePallowFriendMini.h"
#include "tests/input/TypingSupport.h"
#include "tests/mail/MailSupport.h"

using namespace mailtest;

namespace {
constexpr int T = TProtocol::MAIN_TRATE;
using SD = TSceneSendAndDemand;

// The pop-up refuses to open without an owner but needs nothing special of it here, so a bare
// object will do. It is a member of the fixture and so outlives the pop-ups opened within a test.
struct ShopOwner : XoObject {
    ShopOwner() : XoObject("ShopOwner") {}
};

// The pop-up hands its root to the caller to place, so the fixture keeps a container in the
// running frame for it.
class SendAndDemand : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would go on to use a frame that may not be there.
        if (HasFatalFailure()) return;
        shopRoot = std::make_shared<XoUIContainer>();
        shopRoot->setName("ShopRoot");
        h.runningFrame()->addChild(shopRoot);
    }
    SD& popUp() { return SD::getInstance(); }
    // A complete request without a friend. Tests change just the fields they are about, and the
    // ids are checked again in the messages sent.
    SD::Request good(bool give) {
        SD::Request r;
        r.give = give;
        r.itemId = 3101, r.priceId = 2, r.name = "幸运草", r.icon = "ui/shop/clover.png";
        r.costType = 0, r.itemNum = 3, r.price = 30, r.showType = 1;
        return r;
    }
    void open(const SD::Request& r) {
        XoUIElementPtr root = popUp().createSceneSendAndDemand(&owner, r);
        ASSERT_NE(nullptr, root);
        // Creating the pop-up does not put it on screen; adding the root is the caller's part. The
        // check below makes sure that the pop-up's own pointer is this same element.
        shopRoot->addChild(root, 10);
        h.frame();
        ASSERT_EQ(root.get(), popUp().m_Root);
    }
    // The reply handlers are registered while the pop-up is open and removed by its exit. An empty
    // list after closing shows that no handler is left behind for a pop-up that is gone.
    bool registered() { return !TProtocolProcessorSceneSendAndDemand::getInstance().processorList.empty(); }
    ShopOwner owner;
    XoUIElementPtr shopRoot;
};
}  // namespace

TEST_F(SendAndDemand, WithoutAnOwnerNothingOpens) {
    EXPECT_EQ(nullptr, popUp().createSceneSendAndDemand(nullptr, good(true)));
    EXPECT_EQ(nullptr, popUp().m_Root);
}

TEST_F(SendAndDemand, TheGoodShowsItsAmountOrValidityAndItsCurrency) {
    // Type 4 is a figure, whose number is a validity: -1 reads as for ever and 7 as seven. Type 1
    // shows the number as an amount. Cost type 0 gives the diamond and 1 the gold picture, and
    // figures are drawn at half size.
    struct Case {
        const char* what;
        int showType, itemNum, costType;
        bool give;
        const char *numTitle, *num, *hint, *currency;
        double scale;
    } cases[] = {
        {"figure for ever, give", 4, -1, 0, true, "有效期:", "永久", "赠送给好友", "ui/common/diamond.png", 0.5},
        {"figure of 7 days, ask", 4, 7, 1, false, "有效期:", "7", "向好友索要", "ui/common/gold.png", 0.5},
        {"another good", 1, 3, 1, true, "数量:", "3", "选择好友", "ui/common/gold.png", 1},
    };
    // The cases share one pop-up object, so each has to close it fully before the next opens; the
    // last two checks of the loop see to that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SD::Request r = good(c.give);
        r.showType = c.showType, r.itemNum = c.itemNum, r.costType = c.costType;
        ASSERT_NO_FATAL_FAILURE(open(r));
        EXPECT_EQ(c.numTitle, label("QmLabelNum"));
        EXPECT_EQ(c.num, label("QmLabelShopItemNum"));
        EXPECT_EQ(c.hint, label("QmLabelHint"));
        EXPECT_EQ(c.currency, h.find("QmImageShopItemPriceType")->getFile());
        EXPECT_DOUBLE_EQ(c.scale, h.find("QmImageShopItem")->getScale());
        EXPECT_EQ("ui/shop/clover.png", h.find("QmImageShopItem")->getFile());
        EXPECT_EQ("幸运草", label("QmLabelShopitemName"));
        EXPECT_EQ("30", label("QmLabelShopItemPrice"));
        // The title and the confirm picture depend on giving or asking alone, not on the sort of
        // good.
        EXPECT_EQ(c.give ? "ui/shop/text_top_give.png" : "ui/shop/text_top_demand.png",
                  h.find("QmImageSendAndDemandTitle")->getFile());
        EXPECT_EQ(c.give ? "ui/shop/text_qdzs.png" : "ui/shop/text_qdsy.png", h.find("QmImageSure")->getFile());
        EXPECT_EQ(TClientText::get(c.give ? "Msg_SendMessage" : "Msg_DemandMessage"), edit("QmEditBoxMessage"));
        EXPECT_TRUE(registered());
        press("QmButtonClose");
        EXPECT_EQ(nullptr, popUp().m_Root);
        EXPECT_FALSE(registered());
    }
}

TEST_F(SendAndDemand, WithoutAFriendConfirmShowsTheTipAndSendsNothing) {
    for (bool give : {true, false}) {
        SCOPED_TRACE(give ? "give" : "ask");
        ASSERT_NO_FATAL_FAILURE(open(good(give)));
        press("QmButtonSure");
        EXPECT_EQ(TClientText::get(give ? "Msg_SendWithoutChooseFriend" : "Msg_DemandWithoutChooseFriend"), tip());
        EXPECT_TRUE(server.expectNothing());
        // A confirm without a friend is not a cancel: the pop-up stays, so the player can still
        // choose one.
        EXPECT_TRUE(popUp().m_Root);
        press("QmButtonClose");
        // Three seconds pass so that the second round reads its own tip and not the one from the
        // first.
        h.advance(3);
    }
}

TEST_F(SendAndDemand, APresetFriendShowsAtOnceAndAGiveSendsTheStartTextWithTheBox) {
    SD::Request r = good(true);
    // The shop can name the friend in the request, and then confirming needs no visit to the
    // chooser.
    r.friendId = 2002, r.friendName = "月光女神", r.friendIcon = 36;
    ASSERT_NO_FATAL_FAILURE(open(r));
    EXPECT_EQ("月光女神", label("QmLabelFriendName"));
    // The friend is shown by two sets of controls, the plain ones and those ending in _sel, and
    // both must be filled.
    EXPECT_EQ("月光女神", label("QmLabelFriendName_sel"));
    EXPECT_EQ("headIcon/headIcon36.png", h.find("QmImageFriendhead")->getFile());
    EXPECT_DOUBLE_EQ(0.35, h.find("QmImageFriendhead_sel")->getScale());
    press("QmButtonSure");
    auto m = server.expect(T, TProtocol::TRATE_SendItem);
    ASSERT_TRUE(m) << server.lastError();
    // A give carries the item id, the price id, the friend and the message, in this order. An ask
    // has another layout, so the two must not be mixed up.
    EXPECT_EQ(3101, m->fields.getInt(0));
    EXPECT_EQ(2, m->fields.getInt(1));
    EXPECT_EQ(2002, m->fields.getInt(2));
    EXPECT_EQ(TClientText::get("Msg_SendMessage"), m->fields.getString(3));
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(popUp().m_Root) << "open until the answer";

    // The shop's buy reply answers a give: totals, tip, the pop-up closed.
    push(TMessage::TRATE_BuyItemsOK{.buyResult = true,
                                    .content = "赠送成功",
                                    .costTicks = 20,
                                    .costGold = 0,
                                    .costType = 1,
                                    .shopItemId = 3101,
                                    .spare1 = 0,
                                    .spare2 = 0});
    // The answer must end the loading box as well as close the pop-up, because the box was put up
    // when the give was sent.
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("赠送成功", tip());
    // The reply's costTicks goes to the player's tickets as it stands, as the new total and not as
    // an amount to take off.
    EXPECT_EQ(20, player().playerTickets);
    EXPECT_EQ(nullptr, popUp().m_Root);
    EXPECT_EQ(nullptr, h.find(SD::kLayoutName));
    EXPECT_FALSE(registered()) << "closed through its exit";
}

TEST_F(SendAndDemand, AGiftsMessageTypedLongerThanAnyLimitGoesWhole) {
    SD::Request r = good(true);
    r.friendId = 2002, r.friendName = "月光女神", r.friendIcon = 36;
    ASSERT_NO_FATAL_FAILURE(open(r));
    // No limit is set for this message: the box takes a long one as typed.
    std::string words;
    // Six characters 30 times over make 180 characters, or 540 bytes in UTF-8.
    for (int i = 0; i < 30; ++i) words += "送你一份礼物";
    typing::typeInto(h, h.findAs<XoUIEditBox>("QmEditBoxMessage"), "!" + words, typing::Way::HostText);
    press("QmButtonSure");
    auto m = server.expect(T, TProtocol::TRATE_SendItem);
    ASSERT_TRUE(m) << server.lastError();
    // The typed words follow the start text, since typing adds to what the box holds. Comparing
    // the whole string would show a cut at either end.
    EXPECT_EQ(TClientText::get("Msg_SendMessage") + "!" + words, m->fields.getString(3));
}

TEST_F(SendAndDemand, AnAskChecksTheFriendSendsWithoutABoxAndItsReplyCloses) {
    ASSERT_NO_FATAL_FAILURE(open(good(false)));
    press("QmButtonChooseFriend");
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    auto* t = h.findAs<XoUITableContainer>("UITablePallowFriend");
    ASSERT_NE(nullptr, t);
    // The handler is called by its name on the button inside the first row, so a renamed handler
    // fails here and not silently.
    ASSERT_TRUE(t->getCellElement(0)->getChildElement("UIButtonItemSelect")->callHandler("onButtonPlayerSelect"));
    h.frame();
    auto check = server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_CheckIsMutualFriend);
    ASSERT_TRUE(check) << "an ask checks that the two are friends of each other";
    EXPECT_EQ(5001, check->fields.getInt(0));
    EXPECT_EQ("玩家1", label("QmLabelFriendName"));
    EXPECT_EQ(5001, popUp().m_friendId.value_or(0));
    // A negative answer only informs: the tip is shown, and the friend chosen before the answer
    // came is kept.
    push(TMessage::FRIEND_CheckIsMutualFriendOk{.mutual = false, .text = "对方不是你的好友"});
    EXPECT_EQ("对方不是你的好友", tip());
    EXPECT_EQ(nullptr, TScenePallowFriendMini::getInstance().m_Root);
    EXPECT_EQ(5001, popUp().m_friendId.value_or(0)) << "not a friend in return: still chosen, the server decides";
    // Lets the tip go, so that the later tip check reads the reply's text.
    h.advance(3);

    // This helper replaces the start text, so the message sent below holds the typed words alone.
    type("QmEditBoxMessage", "帮我买一个");
    // The underscore keeps the counter from hiding the press() helper, which is called inside the
    // loop.
    for (int press_ = 0; press_ < 2; ++press_) {
        press("QmButtonSure");
        auto m = server.expect(T, TProtocol::TRATE_DemandItem);
        ASSERT_TRUE(m) << "no loading box: a second press sends a second ask";
        // An ask sends the item id, the name, the friend, the amount, the cost type, the price id
        // and the message. Amount 3, cost type 0 and price id 2 differ from each other, so swapped
        // fields would be noticed.
        EXPECT_EQ(3101, m->fields.getInt(0));
        EXPECT_EQ("幸运草", m->fields.getString(1));
        EXPECT_EQ(5001, m->fields.getInt(2));
        EXPECT_EQ(3, m->fields.getInt(3));
        EXPECT_EQ(0, m->fields.getInt(4));
        EXPECT_EQ(2, m->fields.getInt(5));
        EXPECT_EQ("帮我买一个", m->fields.getString(6));
        EXPECT_FALSE(loadingShown());
    }
    // A single reply closes the pop-up, although two asks were sent.
    push(TMessage::TRATE_DemandItemOk{.content = "索要请求已发送"});
    EXPECT_EQ("索要请求已发送", tip());
    EXPECT_EQ(nullptr, popUp().m_Root);
    EXPECT_FALSE(registered());
}

TEST_F(SendAndDemand, AGiftToAChosenFriendIsGivenByKeysAndBackClosesTheChooserThenThePopUp) {
    ASSERT_NO_FATAL_FAILURE(open(good(true)));
    EXPECT_EQ(popUp().m_Root, TKeyOwners::top()) << "open, the pop-up takes the keys";
    // Moves the focus to the control by the arrows and presses OK, as a remote would. Its fatal
    // check leaves only the lambda, so after a failed walk OK is not pressed but the test goes on.
    auto pressByKeys = [&](XoUIElement* control) {
        ASSERT_TRUE(arrowTo(h, control)) << (control ? control->getName() : "(none)");
        pressKeys(h, "O", false);
        h.frame();
    };
    pressByKeys(h.find("QmButtonChooseFriend"));
    auto& chooser = TScenePallowFriendMini::getInstance();
    ASSERT_TRUE(chooser.m_Root);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    // The chooser lies above the pop-up and must take back for itself. If the key reached both,
    // the gift being written would be lost.
    pressKeys(h, "B", false);
    EXPECT_FALSE(chooser.m_Root) << "back closes the chooser";
    ASSERT_TRUE(popUp().m_Root) << "and only it";
    pressByKeys(h.find("QmButtonChooseFriend"));
    // Opening the chooser again asks for the friend list again, so the reply has to be pushed a
    // second time.
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    auto* list = h.findAs<XoUITableContainer>("UITablePallowFriend");
    ASSERT_TRUE(list && list->getCellElement(0));
    pressByKeys(list->getCellElement(0)->getChildElement("UIButtonItemSelect"));
    EXPECT_EQ("玩家1", label("QmLabelFriendName"));
    // The message field: OK opens the keyboard.
    ASSERT_TRUE(arrowTo(h, h.find("QmEditBoxMessage")));
    pressKeys(h, "O", false);
    ASSERT_TRUE(typing::keyboard().isOpen());
    typing::spell(h, typing::Keys::Remote, "hi");
    typing::done(h, typing::Keys::Remote);
    // The keyboard is closed by then, and the frame lets the focus return to the pop-up before the
    // walk to the confirm button.
    h.frame();
    pressByKeys(h.find("QmButtonSure"));
    auto m = server.expect(T, TProtocol::TRATE_SendItem);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(5001, m->fields.getInt(2));
    EXPECT_EQ(TClientText::get("Msg_SendMessage") + "hi", m->fields.getString(3)) << "typed after the start text";
    // No reply is pushed to this give, so the pop-up is still open. Back is tried once the loading
    // box no longer stands over it.
    h.advance(11);  // the loading box gives up
    pressKeys(h, "B", false);
    EXPECT_EQ(nullptr, popUp().m_Root) << "back closes the pop-up";
}
