// The global push processor: the player-info fill and its pop-ups, the hub
// state, the kick, the pushes that open pop-ups of other parts, and its
// requests. Every push comes over the wire after a real role login.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/TModuleSwitchs.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/popup/TUILevelUp.h"
#include "economy/TBuyItem.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "hub/TSceneIslandNew.h"
#include "hub/TUIIslandPanel.h"
#include "hub/TUIMatch.h"
#include "mail/TSceneSendAndDemand.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/services/XoAdvertising.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TAchieveCompleted.h"
#include "progress/TScenePersonalPack.h"
#include "social/TUIPallowFriendRemind.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// Pushes server messages to a player who has logged in with a role and checks what the handlers
// leave behind: the player record, the state of other parts, message boxes and the running scene.
// SetUp ends after the role login, so the login scene keeps running until a test pushes an island
// state, which enters the hub. Other parts are singletons, and tests prepare them by writing their
// roots or flags directly. In several tables each row builds on the player values or pop-ups the
// row before left, so the order of rows matters.
TProtocolProcessorGlobal& global() { return TProtocolProcessorGlobal::getInstance(); }

class GlobalPush : public LoginFixture {
protected:
    void SetUp() override { loginToRole(role); }
    void playerInfo(const RoleLogin& r) { push(r.playerInfo()); }
    // Looks for the container on screen first, because the kind stored in the singleton does not
    // tell whether a pop-up is open. -1 stands for none.
    int levelUpKind() const { return h.find("QmContainerLevelUp") ? TUILevelUp::getInstance().m_levelUpType : -1; }
    // Lets an open level-up pop-up run out (its animation, then its run time).
    void closePopUps() {
        // Has to run between cases: while one level-up pop-up is open, a request for another is
        // ignored, so a leftover one would hide the next result.
        h.advance(TUILevelUp::kRunTime + 2);
        ASSERT_EQ(nullptr, h.find("QmContainerLevelUp"));
    }
    // costTicks and costGold carry the totals the player has left, not the price: the tests expect
    // them to appear unchanged in the player record.
    static TMessage::TRATE_BuyItemsOK buy(bool ok, const std::string& text, int tickets, int gold, int costType) {
        return {.buyResult = ok,
                .content = text,
                .costTicks = tickets,
                .costGold = gold,
                .costType = costType,
                .shopItemId = 501};
    }
    // The player as the server knows him. Tests copy or change it to build the next message, so a
    // rise is always measured against what was last sent.
    RoleLogin role;
};
}  // namespace

TEST_F(GlobalPush, RegisteredOnceAtRoleLoginAndKeptAcrossAKickAndANewLogin) {
    // The count is compared again after the second role login; a second registration would make it
    // grow.
    EXPECT_EQ(10u, global().processorList.size());
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorGlobal:Parse_SYSTEM_GetIslandStateOk", TProtocol::MAIN_SYSTEM,
                                    TProtocol::SYSTEM_GetIslandStateOk));
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorGlobal:Parse_TASK_UpdateTeachingInfoOk", TProtocol::MAIN_TASK,
                                    TProtocol::TASK_UpdateTeachingInfoOk));
    // A kick, the login screen again, and a new role login on a new connection.
    push(TMessage::ACCOUNT_RoleActorRepeat{.message = "您的账号在别处登录"});
    h.frame();
    ASSERT_EQ("您的账号在别处登录", boxText("MsgBoxConfirm"));
    h.keyOk();
    h.frame();
    EXPECT_EQ("SceneLogin", running());
    EXPECT_FALSE(net().isConnected()) << "the login screen starts without a connection";
    EXPECT_EQ(10u, global().processorList.size()) << "never unregistered";
    ASSERT_TRUE(quickStartToLogin()) << server.lastError();
    // A list that holds a role is answered with a login request at once, without a key press.
    push(roleList({role.playerName}));
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin));
    // Higher than the level of the first login, so the role login itself, and not a later
    // player-info push, has to raise the level-up pop-up.
    role.playerLevel = 9;
    push(role.roleLogin());
    EXPECT_EQ(10u, global().processorList.size());
    // The same player: the rise shows; the handlers of the first login still work on the new connection.
    EXPECT_EQ(TUILevelUp::LEVEL_UP, levelUpKind());
    push(islandState({true}));
    h.frame();
    EXPECT_EQ("SceneIsland", running());
}

TEST_F(GlobalPush, PlayerInfoFillsTheRecordAndShowsRises) {
    // Each row is compared with the values the row before left. Level 5 to 6 is a rise; the third
    // row keeps 6 and raises only the membership from 0 to 1; the last falls from 8 to 2 and from
    // 3 to 1, which shows nothing. A running match holds back the level-up but not the membership
    // pop-up.
    struct Case {
        const char* name;
        int level, vipLevel;
        bool inMatch;
        int popup;  // kind shown, -1 none
    } cases[] = {
        {"no change", 5, 0, false, -1},
        {"level up", 6, 0, false, TUILevelUp::LEVEL_UP},
        {"membership up", 6, 1, false, TUILevelUp::VIP_UP},
        {"both: the level-up shows, the second request is ignored", 7, 2, false, TUILevelUp::LEVEL_UP},
        {"level up during a match: not shown", 8, 2, true, -1},
        {"membership up during a match: shown", 8, 3, true, TUILevelUp::VIP_UP},
        {"a fall shows nothing", 2, 1, false, -1},
    };
    XoUIContainer matchScreen;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null root of the question scene is what counts as a running match, so an empty
        // container is enough to switch that state on.
        TSceneQuestion::getInstance().m_Root = c.inMatch ? &matchScreen : nullptr;
        RoleLogin r = role;
        r.playerLevel = c.level;
        r.playerVipLevel = c.vipLevel;
        // Ties the gold to the level, for example 107 at level 7, so the record is seen to be
        // filled in rows that show no pop-up too.
        r.playerGold = 100 + c.level;
        playerInfo(r);
        EXPECT_EQ(c.popup, levelUpKind());
        EXPECT_EQ(c.level, player().playerLevel);
        EXPECT_EQ(c.vipLevel, player().playerVipLevel);
        EXPECT_EQ(100 + c.level, player().playerGold);
        closePopUps();
    }
    // The singleton outlives this test while matchScreen is a local, so the pointer must not stay
    // behind.
    TSceneQuestion::getInstance().m_Root = nullptr;
    // The fields the message lacks stay as the role login gave them.
    EXPECT_EQ(role.weiBoName, player().weiBoName);
    EXPECT_EQ(role.hornNum, player().hornNum);
}

TEST_F(GlobalPush, AFillRightAfterAChangeOfRoleShowsNoPopUp) {
    // After this the old level and membership no longer serve for comparison: the jump to level 20
    // and membership 5 is stored without counting as a rise.
    g().cleanForLogOut();
    RoleLogin r = role;
    r.playerLevel = 20;
    r.playerVipLevel = 5;
    playerInfo(r);
    EXPECT_EQ(-1, levelUpKind());
    EXPECT_EQ(20, player().playerLevel);
}

TEST_F(GlobalPush, APurchaseResultWritesTheTotalsShowsTheTextAndClosesTheShopWindow) {
    // A total other than 0 is written whichever of the two currencies paid. A 0 is written only
    // for the currency named by costType, 1 for diamonds and 2 for gold. In the fourth row gold
    // paid, so the 0 diamonds are passed over and the 25 from the third row remain, while gold
    // becomes 650.
    struct Case {
        const char* name;
        int tickets, gold, costType;
        int wantTickets, wantGold;
    } cases[] = {
        {"bought with diamonds", 30, 800, 1, 30, 800},
        {"the last diamonds spent: 0 is written", 0, 700, 1, 0, 700},
        {"the last gold spent: 0 is written", 25, 0, 2, 25, 0},
        {"0 diamonds from a gold purchase leaves the diamonds", 0, 650, 2, 25, 650},
        {"0 gold from a diamond purchase leaves the gold", 20, 0, 1, 20, 650},
        {"another cost kind: 0 leaves either", 0, 0, 9, 20, 650},
    };
    // The test holds its own shared pointer, so the element survives its removal by the handler
    // and can be added again in the next row.
    XoUIElementPtr giveOrAsk = std::make_shared<XoUIContainer>();
    // The shop overlay is open with its buy window shown.
    server.ignore(TProtocol::MAIN_TRATE, TProtocol::TRATE_GetShopList);
    TSceneNewShop::getInstance().createNewShopContainer(nullptr);
    h.frame();
    XoUIElement* buyWindow = h.find(TSceneNewShop::kBuyLayoutName);
    ASSERT_NE(nullptr, buyWindow);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before closed the window; showing it again makes each row prove its own closing.
        buyWindow->setVisible(true);
        h.runningFrame()->addChild(giveOrAsk);
        // Adding the element to the frame does not tell the singleton about it, so the root is set
        // by hand. The handler has to undo both, the parent and this pointer.
        TSceneSendAndDemand::getInstance().m_Root = giveOrAsk.get();
        // Raised here so that the check below can see the purchase result end it.
        TMsgManager::getInstance().showLoadding();
        h.frame();
        // Only the row with cost type 9 reports buyResult as false, and it still expects the
        // windows to close. What leaves the windows alone further down is m_buyItemType, not the
        // failure.
        push(buy(c.costType != 9, "购买成功", c.tickets, c.gold, c.costType));
        h.frame();
        EXPECT_EQ(c.wantTickets, player().playerTickets);
        EXPECT_EQ(c.wantGold, player().playerGold);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ("购买成功", boxText("MsgBoxAutoDisappear"));
        EXPECT_FALSE(TScenePersonalPack::getInstance().needRefreshPack) << "the personal centre is closed";
        EXPECT_FALSE(buyWindow->isVisible()) << "the buy window is closed";
        EXPECT_EQ(nullptr, giveOrAsk->getParent()) << "the give-or-ask pop-up is removed";
        EXPECT_EQ(nullptr, TSceneSendAndDemand::getInstance().m_Root);
        // The text is the same in each row, so the old tip has to vanish before the next row can
        // prove its own.
        h.advance(2);
    }
    // A purchase that did not start in the shop leaves its windows alone; a failure still shows its text.
    TBuyItem::getInstance().m_buyItemType = 2;
    buyWindow->setVisible(true);
    push(buy(false, "余额不足", 0, 0, 1));
    h.frame();
    EXPECT_EQ("余额不足", boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(buyWindow->isVisible());
    // With cost type 1 a successful purchase would write the 0, as in the second row of the table;
    // buyResult being false is what keeps the 20.
    EXPECT_EQ(20, player().playerTickets) << "a failure spent nothing: its 0 leaves the diamonds";
    EXPECT_EQ(650, player().playerGold);
}

TEST_F(GlobalPush, TaskBadgeAndTitlePopUpGetTheirFields) {
    // The badge sits on the hub's panel, so the hub has to be entered before the task push.
    push(islandState({true}));
    h.frame();
    ASSERT_NE(nullptr, TUIIslandPanel::getInstance().m_Root);
    // Of any task type: the panel's own handler leaves type 2 alone, this one sets the badge.
    push(TMessage::TASK_StatusChanged{.taskId = 7, .taskType = 2, .targetName = "答对10题", .count = 3});
    auto* badge = h.findAs<XoUILabelAtlasFont>("QmLabelAtlasTask");
    ASSERT_NE(nullptr, badge);
    EXPECT_EQ("3", badge->getText());
    push(TMessage::TITLE_GetTitleTip{.titleId = 12, .titleName = "答题达人", .titleIcon = "title/12.png"});
    XoUIElement* tip = h.find(TAchieveCompleted::kLayoutName);
    ASSERT_NE(nullptr, tip) << "the title pop-up on the running frame";
    EXPECT_EQ("答题达人", label("AchieveName"));
    EXPECT_EQ("title/12.png", h.find("AchieveCompletePic")->getFile());
}

TEST_F(GlobalPush, APromotionIsStoredAndShownByItsKindWhilePromotionsMayShow) {
    // Only the kind varies. The three ids 11, 12 and 13 differ from one another, so a mix-up
    // between these fields would show in the checks below.
    auto promotion = [](int tipType) {
        return TMessage::PURCHASE_SendTipMessage{.tipType = tipType,
                                                 .message = "限时礼包",
                                                 .icon = "pay/icon.png",
                                                 .interfaceId = Chat_Channel_Shop,
                                                 .billId = 11,
                                                 .priceId = 12,
                                                 .shopItemId = 13,
                                                 .shopItemName = "金币包",
                                                 .shopItemIcon = "shop/13.png",
                                                 .adCode = "AD7"};
    };
    // Kinds 1 to 3 open the pay container, 4 asks for an advert, and 0 and 5 show nothing. With
    // the flag off nothing shows either, but the promotion is still stored.
    struct Case {
        int tipType;
        bool flag;
        const char* call;  // nullptr: nothing shows
    } cases[] = {
        {1, true, "CreatePayContainer"},
        {2, true, "CreatePayContainer"},
        {3, true, "CreatePayContainer"},
        {4, true, "JumpScoreWall"},
        {5, true, nullptr},
        {0, true, nullptr},
        {1, false, nullptr},
        {4, false, nullptr},
    };
    TPayContainer& pay = TPayContainer::getInstance();
    EXPECT_FALSE(pay.m_tTableInfo);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tipType << " " << c.flag);
        pay.m_bFlag = c.flag;
        // Closes the container a former row may have opened; otherwise the look-up of payCont
        // below would find the old one.
        pay.onCloseBtnClick();
        // The counter keeps its value across rows, so only a rise since this point tells that the
        // current promotion asked for an advert.
        const int adverts = XoAdvertising::getInstance().interstitialsAsked();
        push(promotion(c.tipType));
        ASSERT_TRUE(pay.m_tTableInfo);
        const auto& t = *pay.m_tTableInfo;
        // The former row's promotion was stored in the same place, so the changing kind proves the
        // new one was written even when nothing shows: 1 with the flag off follows 0, and 4
        // follows 1.
        EXPECT_EQ(c.tipType, t.m_nTipType);
        EXPECT_EQ("限时礼包", t.m_sMessage);
        EXPECT_EQ("pay/icon.png", t.m_sIcon);
        EXPECT_EQ(Chat_Channel_Shop, t.m_nInterfaceId);
        EXPECT_EQ(11, t.m_nBillId);
        EXPECT_EQ(12, t.m_nPriceId);
        EXPECT_EQ(13, t.m_nShopItemId);
        EXPECT_EQ("金币包", t.m_sShopItemName);
        EXPECT_EQ("shop/13.png", t.m_sShopItemIcon);
        EXPECT_EQ("AD7", t.m_sAdCode);
        // Turns what can be observed into the name used in the table. An empty text means nothing
        // happened and matches the rows whose call is nullptr.
        const std::string call = h.find("payCont")                                             ? "CreatePayContainer"
                                 : XoAdvertising::getInstance().interstitialsAsked() > adverts ? "JumpScoreWall"
                                                                                               : "";
        EXPECT_EQ(c.call ? c.call : "", call);
    }
}

TEST_F(GlobalPush, AFriendOnlineNoticeIsDroppedForOneself) {
    auto remind = [](int playerId) {
        return TMessage::ACCOUNT_LoginRemind{.content = "好友上线了",
                                             .playerId = playerId,
                                             .playerName = "老朋友",
                                             .playerHeadIcon = 36,
                                             .playerLevel = 9,
                                             .playerSex = 1,
                                             .isVip = true};
    };
    auto& reminders = TUIPallowFriendRemind::getInstance();
    push(remind(role.playerId));
    // The push carries the player's own id, so no reminder may be counted. The same message with
    // 3003 is counted below.
    EXPECT_EQ(0, reminders.m_index);
    push(remind(3003));
    // Fatal on purpose of what follows: the next line reads m_Root[0], which needs a reminder to
    // exist.
    ASSERT_EQ(1, reminders.m_index);
    EXPECT_EQ(h.runningFrame(), reminders.m_Root[0]->getParent());
    // The lists run in parallel: position 0 in each of them describes the same friend.
    EXPECT_EQ((std::vector<int>{3003}), reminders.playerId);
    EXPECT_EQ((std::vector<std::string>{"老朋友"}), reminders.playerName);
    EXPECT_EQ((std::vector<int>{36}), reminders.playerHeadIcon);
    EXPECT_EQ((std::vector<int>{9}), reminders.playerLevel);
    EXPECT_EQ((std::vector<int>{1}), reminders.playerSex);
    EXPECT_EQ((std::vector<bool>{true}), reminders.playerIsVip);
}

TEST_F(GlobalPush, AChallengeInvitationByWhatIsOpen) {
    auto& error = TProtocolProcessorError::getInstance();
    TUIMatch& match = TUIMatch::getInstance();
    XoUIContainer loadingScreen;
    enum Open { None, Loading, Queue, MyChallenge };
    // The rows follow an order of precedence. An open loading screen drops the invitation, even
    // the player's own; an open pairing pop-up keeps its kind and gets no meeting id. Otherwise
    // the inviter decides: the player's own id, 1001, only confirms a requester pop-up that is
    // already open, and another id opens the replier pop-up. An empty optional means no such
    // pop-up or no id.
    struct Case {
        const char* name;
        Open open;
        int inviter;
        std::optional<int> kindAfter;  // the open pop-up's kind afterwards
        std::optional<int> meetIdAfter;
    } cases[] = {
        {"loading screen: dropped", Loading, 3003, std::nullopt, std::nullopt},
        {"loading screen, my own invitation: dropped", Loading, 1001, std::nullopt, std::nullopt},
        {"pairing: dropped", Queue, 3003, TUIMatch::TYPE_MAKE_PAIR, std::nullopt},
        {"my own invitation confirmed", MyChallenge, 1001, TUIMatch::TYPE_REQUESTER, 77},
        {"my own confirmation without my pop-up", None, 1001, std::nullopt, std::nullopt},
        {"I am invited", None, 3003, TUIMatch::TYPE_REPLIER, 77},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the kind and the meeting id of the row before; the 77 set by a confirmed
        // invitation would otherwise still be there in the next row.
        match.closeMessageBox();
        if (c.open == Queue) match.createMatchMessageBox(TUIMatch::TYPE_MAKE_PAIR);
        // Opened with an opponent but without a meeting id; the confirmation pushed below has to
        // supply the 77.
        if (c.open == MyChallenge) match.createMatchMessageBox(TUIMatch::TYPE_REQUESTER, 3003, "对手", 40);
        // Registered anew in each row, so its removal is proved for the dropped invitations as
        // well as for the accepted ones.
        error.regErrorCallBack(
            TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle, [](XoObject*) {}, nullptr);
        TSceneLoading::getInstance().m_Root = c.open == Loading ? &loadingScreen : nullptr;
        push(invitation(77, c.inviter, true, 2));
        EXPECT_FALSE(error.hasErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle))
            << "forgotten always";
        EXPECT_EQ(c.kindAfter, match.m_MsgType);
        EXPECT_EQ(c.meetIdAfter, match.m_meetId);
        // An empty kindAfter never equals a kind, so rows without a pop-up skip the look into
        // match.m_Root.
        if (c.kindAfter == TUIMatch::TYPE_REPLIER) {
            auto* who = XoUIElement::castTo<XoUILabelTTF>(match.m_Root->getChildElement("QmLabelPlayerNameAndLevel"));
            ASSERT_NE(nullptr, who);
            EXPECT_EQ("挑战者 lv12", who->getText());
        }
    }
    // loadingScreen is a local of this test, so the singleton must let go of it before the test
    // ends.
    TSceneLoading::getInstance().m_Root = nullptr;
}

TEST_F(GlobalPush, TheTutorialAnswerIsHandledAndDoesNothing) {
    push(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfoOk);
    // An answer that changes nothing looks the same as one nobody handles. The missing log entry
    // is what tells them apart.
    EXPECT_EQ(0, h.logCount("no handler"));
    EXPECT_EQ("SceneLogin", running());
    EXPECT_TRUE(net().isConnected());
}

TEST_F(GlobalPush, TheHubStateSetsTheSwitchesByPositionAndEntersTheHubEachTime) {
    // The values alternate, so a list read one place too early or too late would give each switch
    // the wrong value.
    std::vector<bool> flags = {false, true, false, true, false, true, false, true,
                               false, true, false, true, false, true, false};
    push(islandState(flags));
    h.frame();
    auto& s = TModuleSwitchs::getInstance();
    // Positions count from 1 and the list from 0: position 2 takes flags[1], which is true.
    for (int n = 1; n <= TModuleSwitchs::kSwitchCount; ++n) EXPECT_EQ(flags[(size_t)n - 1], *s.byPosition(n)) << n;
    EXPECT_EQ("SceneIsland", running());
    EXPECT_NE(nullptr, TSceneIslandNew::getInstance().m_Root);
    EXPECT_TRUE(global().processorList.size() == 10u) << "the pushes stay on the hub";

    // Again, with a short list: the switches it lacks keep their values, and the hub is entered again.
    while (server.next()) {
    }
    // The old requests were drained first, so the gift status request checked at the end can only
    // come from this second entry. Two values reach only positions 1 and 2, and position 1 turns
    // from false to true; perfectInfOpen and loadingTipsOpen still hold what the long list gave
    // them.
    push(islandState({true, true}));
    h.frame();
    EXPECT_TRUE(s.newActivityOpen);
    EXPECT_TRUE(s.upLoadQuestionOpen);
    EXPECT_FALSE(s.perfectInfOpen);
    EXPECT_TRUE(s.loadingTipsOpen);
    EXPECT_EQ("SceneIsland", running());
    // The new entry asks for the newbie gift's status again.
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus)) << server.lastError();
}

TEST_F(GlobalPush, AKickShowsTheServerTextAndItsConfirmReturnsToTheLoginScreen) {
    enterHubAnswered();
    ASSERT_EQ("SceneIsland", running());
    push(TMessage::ACCOUNT_RoleActorRepeat{.message = "账号已在其他设备登录"});
    h.frame();
    EXPECT_EQ("账号已在其他设备登录", boxText("MsgBoxConfirm"));
    // The kick itself leaves the scene and the connection alone; both change only when the box is
    // confirmed.
    EXPECT_EQ("SceneIsland", running()) << "nothing else happens until confirmed";
    EXPECT_TRUE(net().isConnected());
    XoUIElement* box = h.find("MsgBoxConfirm");
    ASSERT_NE(nullptr, box);
    XoCall call;
    call.element = box;
    // Calls the confirm handler by name on the object bound to the box, without a key. The next
    // test reaches the same end through the remote.
    box->getBoundObject()->callMethod("onBtnConfirmClick", call);
    h.frame();
    EXPECT_EQ("SceneLogin", running());
    EXPECT_FALSE(net().isConnected());
}

TEST_F(GlobalPush, TheKickAlertOverTheHubClosesWithTheRemote) {
    // The open box takes OK and back before the hub.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "back");
        if (!ok) {
            // Requests left over from the first hub would otherwise stand before those of the new
            // login.
            while (server.next()) {  // what the first round's hub asked
            }
            loginToRole(role);  // again, from the login screen the first round ended on
        }
        enterHubAnswered();
        ASSERT_EQ("SceneIsland", running());
        push(TMessage::ACCOUNT_RoleActorRepeat{.message = "账号已在其他设备登录"});
        h.frame();
        ASSERT_EQ("账号已在其他设备登录", boxText("MsgBoxConfirm"));
        // A true result means the key was taken. OK and back have the same effect on this box: it
        // closes and the login screen returns.
        EXPECT_TRUE(ok ? h.keyOk() : h.keyBack());
        h.frame();
        EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
        EXPECT_EQ("SceneLogin", running());
    }
}

TEST_F(GlobalPush, AKickWhoseConnectionHasGoneEndsOnTheStartScene) {
    push(TMessage::ACCOUNT_RoleActorRepeat{.message = "账号已在其他设备登录"});
    // Dropped before the box is answered, so the confirm finds no connection. That changes the end
    // of the road from the login screen to the start scene.
    server.drop();
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    h.frame();
    // The kick's box first, then the lost connection's alert once; its confirm leads to the start scene.
    std::vector<std::string> seen;
    // Confirms whatever box is up, round by round. The limit of 12 ends the loop if the start
    // scene never comes; the checks after it then fail.
    for (int i = 0; i < 12 && running() != "SceneSelectIpd"; ++i) {
        if (auto t = boxText("MsgBoxConfirm")) {
            seen.push_back(*t);
            h.keyOk();
        }
        h.advance(0.1);
    }
    // A box that came up twice would be recorded twice, so the comparison checks the order and
    // also that each was shown once.
    EXPECT_EQ((std::vector<std::string>{"账号已在其他设备登录", TClientText::Msg_ShowTipNoConnection}), seen);
    EXPECT_EQ("SceneSelectIpd", running());
    // No second alert of the lost connection, shown or waiting.
    h.advance(0.5);
    auto& msgs = TMsgManager::getInstance();
    // The lost connection's alert is recognised by its sender, TGlobal. This looks through the
    // waiting messages, and the loop below through the boxes already open.
    for (const TMsg& m : msgs.m_tMsgList) EXPECT_NE(&TGlobal::getInstance(), m.m_tSender);
    // Slots count from 1 up to and including PRI_COUNT; an empty one gives null and is skipped.
    for (int slot = 1; slot <= PRI_COUNT; ++slot) {
        if (TMsgBoxBase* box = msgs.getMsgBox(slot)) {
            EXPECT_NE(&TGlobal::getInstance(), box->getSender());
        }
    }
}

TEST_F(GlobalPush, RequestsWriteTheirFieldsWithoutTheLoadingBox) {
    // Clears a loading box the login may have left, so the checks below speak only for the five
    // requests.
    TMsgManager::getInstance().endLoadding();
    h.frame();
    global().Send_PLAYER_GetPlayerInfo();
    global().Send_ACCOUNT_ToBackGround("21:05");
    global().Send_ACCOUNT_FromBackGround("21:09");
    global().Send_TASK_UpdateTeachingInfo(1001, "11110000", false);
    global().Send_SYSTEM_GetIslandState();
    EXPECT_FALSE(loadingShown());
    // A box may be waiting without being shown yet, so the queue is checked as well as the screen.
    EXPECT_EQ(0, TMsgManager::getInstance().countQueued(MSG_TYPE_LOADING));
    // The requests go out with this frame and are then read in the order in which they were sent.
    h.frame();
    auto info = server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo);
    ASSERT_TRUE(info);
    // A request without parameters has an empty body, not a body of empty fields.
    EXPECT_TRUE(info->body.empty());
    auto bg = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_ToBackGround);
    ASSERT_TRUE(bg);
    EXPECT_EQ("21:05", bg->fields.getString(0));
    auto fg = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_FromBackGround);
    ASSERT_TRUE(fg);
    EXPECT_EQ("21:09", fg->fields.getString(0));
    auto teach = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfo);
    ASSERT_TRUE(teach);
    EXPECT_EQ(1001, teach->fields.getInt(0));
    EXPECT_EQ("11110000", teach->fields.getString(1));
    EXPECT_FALSE(teach->fields.getBool(2));
    auto state = server.expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->body.empty());

    // The same senders must also cope with a closed connection: they return, and nothing reaches
    // the server after the next frame.
    net().closeConnect();
    global().Send_PLAYER_GetPlayerInfo();
    global().Send_TASK_UpdateTeachingInfo(1, "", true);
    global().Send_SYSTEM_GetIslandState();
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(GlobalPush, ServerTextInTheLogIsEscaped) {
    // The name holds a line break, a made-up log prefix and an escape character. The hex escape
    // ends after 1b, because the bracket that follows is not a hex digit.
    push(TMessage::TITLE_GetTitleTip{.titleId = 12, .titleName = "达人\n[X] forged\x1b[2J", .titleIcon = "t.png"});
    EXPECT_EQ("达人\n[X] forged\x1b[2J", label("AchieveName")) << "the text itself is kept";
    // In the log the line break becomes a backslash and n, and the escape character becomes the
    // four characters \x1b, so the whole name stays on one line with the icon after it.
    EXPECT_TRUE(h.logContains("达人\\n[X] forged\\x1b[2J t.png"));
    EXPECT_FALSE(h.logContains("\x1b"));
    // A raw line break anywhere in the recorded log would mean that a text got through unescaped.
    EXPECT_FALSE(h.logContains("\n"));
}
