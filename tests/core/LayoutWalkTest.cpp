// The remote-control walk of the set-top box's screens and pop-ups: each
// layout of the table is opened as a player would open it, with the data it
// needs, and walked with the arrows alone. Every enabled button it shows must
// be reached by the arrows with the focus ring seen on it (in the drawn
// picture), a pop-up must take every key while it is open (the screen under
// it gets none), and back must close the pop-up or leave the screen. Each
// button must also be seen and touched where it is: a touch in its middle
// reaches it, no two buttons lie over each other, and no text, button or tick
// box of a screen lies where its top bar is (a pop-up may, drawn above it).
//
// Every screen shows the top bar's membership and sound buttons: its walk
// reaches them too.
//
// A layout that cannot pass yet is listed with what it lacks: the walk still
// runs it and fails when it passes, so the table says what is true. No layout
// of this client is shown only on iOS or the desktop: every one opens on the
// set-top box too, so the table holds them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/TClientText.h"
#include "core/screen/TKeyOwners.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneGift.h"
#include "economy/TSceneLottery.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneShop.h"
#include "hub/TUIMatch.h"
#include "mail/TSceneSendAndDemand.h"
#include "match/TLayerRewardPanel.h"
#include "match/TSceneQuestion.h"
#include "modes/TSceneRoom.h"
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TPersonalSkill.h"
#include "progress/TRewardList.h"
#include "settings/TCommonRegluation.h"
#include "settings/TSceneCompleteInfo.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TSceneQuestionUpload.h"
#include "settings/TSceneSetting.h"
#include "social/TSceneChat.h"
#include "social/TSceneChatSystem.h"
#include "tests/hub/DuelModeTestSupport.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/mail/MailSupport.h"
#include "tests/match/MatchTestSupport.h"
#include "tests/modes/ModesTestSupport.h"
#include "tests/modes/PointTestSupport.h"
#include "tests/progress/PersonalPackTestSupport.h"

using namespace hubtest;

namespace {
// A part: a menu of an open pop-up that holds the pop-up's keys while it is
// open (the chat window's type chooser); the arrows stay inside it.
enum class Kind { Screen, PopUp, Part };

struct Layout {
    const char* name;  // the layout, found by name on the running scene
    Kind kind;
    // How a player opens it from the hub, with the data it needs.
    std::function<void(class Walk&)> open;
    // Empty: it must pass. Otherwise what it lacks (the remote issues fill these).
    const char* gap;
    // The test's name where two layouts share a name (else the layout's).
    const char* title = nullptr;
};

class Walk : public HubFixture {
public:
    void SetUp() override {
        enterHub();
        h.advance(0.3);
    }
    void drain() {
        h.advance(0.5);
        while (server.next()) {
        }
    }
    void pressPanel(int tag) {
        ASSERT_TRUE(press(button(tag))) << tag;
        drain();
    }
    void keysThenDrain(const std::string& keys) {
        pressKeys(h, keys, false);
        drain();
    }
    void pressNamed(const std::string& name) {
        auto* b = XoUIElement::castTo<XoUIButton>(h.find(name));
        ASSERT_TRUE(b) << name;
        b->press();
        drain();
    }
    // The friends screen with two friends on its list.
    void friends() {
        pressPanel(22);
        push(friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    // The mailbox with two mails in its inbox, the first with an attachment.
    void mailbox() {
        pressPanel(23);
        mailtest::MailRow a, b;
        a.id = 11, a.type = 0, a.attached = true;
        b.id = 12;
        push(mailtest::inboxList({a, b}));
        drain();
    }
    // The first mail open in the reader, its attachment shown.
    void reader() {
        ASSERT_NO_FATAL_FAILURE(mailbox());
        auto* table = XoUIElement::castTo<XoUITableContainer>(h.find("MsgtableContainer"));
        ASSERT_TRUE(table && table->getCellElement(0));
        auto* row = XoUIElement::castTo<XoUIButton>(table->getCellElement(0)->getChildElement("ButtonItem"));
        ASSERT_TRUE(row);
        row->press();
        drain();
        mailtest::MailContent c;
        c.itemId = {1}, c.icon = {"ui/common/gold.png"}, c.itemNum = {200}, c.type = 4;
        push(c.record());
        drain();
    }
    // The compose pop-up over the mailbox; with the chooser: its friend chooser open over it with two friends.
    void compose(bool chooser) {
        ASSERT_NO_FATAL_FAILURE(mailbox());
        ASSERT_NO_FATAL_FAILURE(pressNamed("ButtonWrite"));
        if (!chooser) return;
        ASSERT_NO_FATAL_FAILURE(pressNamed("ButtonFriendsList"));
        push(friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    void rankings() {
        pressPanel(24);
        push(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecordOk, modestest::topRecord(5));
        drain();
    }
    // Presses a button of the running screen by name.
    void tap(const std::string& name) {
        ASSERT_TRUE(press(h.find(name))) << name;
        drain();
    }
    // The profile card in the personal centre, then one of its buttons.
    void fromProfileCard(const std::string& name) {
        pressPanel(16);
        tap(name);
    }
    void questionUpload() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_Upload");
        XoVectorInt ids;
        XoVectorString names;
        for (int i = 0; i < 3; ++i) ids.push(11 * (i + 1)), names.push("类别" + std::to_string(i));
        push(TMessage::SUBJECT_GetSubjectTypeOk{.typeIds = ids, .typeNames = names, .tipMsg = "提示"});
        drain();
    }
    // The duel mode's rules (over the screen's own buttons and under its top
    // bar, as they once lay), with their text.
    void rules() {
        keysThenDrain("LO");
        push(duel::Menu(4).record());
        drain();
        tap("SceneActivityMode_Rule");
        push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "规则", .genre = TCommonRegluation::getInstance().m_iGenre});
        drain();
    }
    // The duel mode with five rooms: two pages, the page arrows live.
    void duelMode() {
        keysThenDrain("LO");
        push(duel::Menu(5).record());
        drain();
    }
    // The stage mode with its current stage 11, ten records and the full ranking.
    void stageMode() {
        keysThenDrain("O");
        push(pointtest::current(pointtest::stage(11)));
        push(pointtest::records(1, 10));
        push(pointtest::allRank(8));
        drain();
    }
    // The programme-mode hall by its button on the hub, its ranking of five.
    void hall() {
        tap("QmButtonMode2");
        push(modestest::topList(5));
        drain();
    }
    // The stage room the server formed from the hall's queue: three seated players, the player the owner.
    void stageRoom() {
        ASSERT_NO_FATAL_FAILURE(hall());
        push(modestest::RoomEntered().record());
        drain();
    }
    // A duel paired from the duel mode, then the match screen.
    void match() {
        ASSERT_NO_FATAL_FAILURE(duelMode());
        push(matchtest::PairResult().record());
        drain();
        replaceScene(TSceneQuestion::kLayoutName, false);
        drain();
    }
    // The match over as it ends: OK picks the focused answer on the player's
    // turn, the server's verdict ends the match and its result follows; the
    // server answers the quit after it.
    void settlement() {
        ASSERT_NO_FATAL_FAILURE(match());
        server.answer(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_QuitBattle,
                      [](ScriptedServer& s, const ScriptedMessage&) { s.push(TMessage::BATTLE_QuitBattleOk{}); });
        push(TMessage::BATTLE_StartNewTimerOk{});
        drain();
        keysThenDrain("O");
        matchtest::AnswerReply verdict;
        verdict.selectedIndex = 0, verdict.isGameOver = true, verdict.next.nextAnswerPlayer = matchtest::kMe;
        push(verdict.record());
        push(matchtest::GameOverPush().record());
        h.advance(3);
        drain();
    }
    void profileForm() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_Information");
        push(TMessage::ACCOUNT_GetInfoOk{.email = "a@b.c"});
        drain();
    }
    void earlierSettings() {
        replaceScene(TSceneSetting::kLayoutName);
        drain();
    }
    // The chat window on its private page with two partners.
    void privateChat() {
        pressPanel(TUIIslandPanel::kTalkTag);
        tap("SceneChatSystem_ChatMenu2");
        TSceneChatSystem::getInstance().addPrivateBack(5005, "丙", 12, 0, false);
        TSceneChatSystem::getInstance().addPrivateBack(5006, "丁", 12, 0, false);
        drain();
    }
    // The chat window's quick phrases, with three.
    void quickPhrases() {
        pressPanel(TUIIslandPanel::kTalkTag);
        pressNamed("SceneChatSystem_QuickNote");
        XoVectorString three;
        for (const char* p : {"你好", "再见", "加油"}) three.push(p);
        push(TMessage::CHAT_GetShortcutListOk{.phrases = three});
        drain();
    }
    // The settings pop-up on one of its tabs.
    void settingsTab(int tab) {
        pressPanel(25);
        pressNamed("settingTab" + std::to_string(tab));
    }
    // Another player's profile card, opened from a friend's head on the friends screen.
    void friendsCard() {
        friends();
        pressNamed("UIButtonHead");
        TMessage::FRIEND_CheckFriendInfoOk m{.isFriend = 1, .isOnline = true, .isBattle = false};
        m.serverName = "一区", m.playerId = 5001, m.playerName = "玩家1", m.playerHeadIcon = 12, m.playerLevel = 7;
        server.push(m);
        h.advance(1);  // the ring buttons settle
        drain();
    }
    // The give pop-up over the hub as the shop's buy window opens it, for a good of the shop.
    void giveAndAsk(bool give) {
        TSceneSendAndDemand::Request r;
        r.give = give, r.itemId = 3101, r.priceId = 2, r.name = "幸运草", r.icon = "ui/shop/clover.png";
        r.costType = 0, r.itemNum = 3, r.price = 30, r.showType = 1;
        XoUIElementPtr popUp =
            TSceneSendAndDemand::getInstance().createSceneSendAndDemand(&TSceneNewShop::getInstance(), r);
        ASSERT_TRUE(popUp);
        h.runningFrame()->addChild(popUp, 10);
        drain();
    }
    // The share pop-up from the profile card's share button, with the server's text.
    void share() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_WeiboShare");
        push(TMessage::BULLETINT_GetWeiboInfoOk{.shareText = "分享"});
        drain();
    }
    // The activity bulletin from the hub's panel, its page loaded.
    void bulletin() {
        auto web = std::make_shared<XoScriptedWebViewBackend>();
        XoWebViewSystem::getInstance().setBackend(web);
        pressPanel(14);
        push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "http://127.0.0.1/notice", .genre = 4});
        h.frame();
        ASSERT_FALSE(web->loads().empty());
        web->loaded(0);
        drain();
    }
    void TearDown() override {
        XoWebViewSystem::getInstance().setBackend(std::make_shared<XoWebViewFailingBackend>());
        HubFixture::TearDown();
    }
    // A friend comes online: his reminder slides in over the hub.
    void friendOnline() {
        push(TMessage::ACCOUNT_LoginRemind{.content = "上线了",
                                           .playerId = 3003,
                                           .playerName = "老朋友",
                                           .playerHeadIcon = 36,
                                           .playerLevel = 9,
                                           .playerSex = 1,
                                           .isVip = false});
        drain();
    }
    void invited() {
        push(invitation(77, 2002));
        h.frame();
    }

    // ---- the profile card and the earlier friends screen ----
    // Another player's card over the friends screen (its first friend's head),
    // a friend who is online and free, so every ring button takes touches.
    void profileCard() {
        ASSERT_NO_FATAL_FAILURE(friends());
        tap("UIButtonHead");
        TMessage::FRIEND_CheckFriendInfoOk m;
        m.serverName = "一区", m.playerId = 5001, m.playerName = "玩家1", m.playerLevel = 12, m.playerTitle = "博学者";
        m.playerGold = 12000, m.playCount = 120, m.winCount = 72, m.winnIng = 60, m.fleeIng = 2;
        m.ringAnswerCount = 480, m.exp = 84, m.upgraDeexp = 120, m.isFriend = 1, m.isOnline = true;
        server.push(m);
        drain();
        h.advance(1);  // the ring buttons settle
    }
    void earlierFriends() {
        replaceScene("SceneFriend");
        drain();
        push(friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    // ---- end of the block ----

    // ---- progress and economy ----
    // Six tasks (two pages of cards), the first two finished, each paying 100 gold.
    void tasks() {
        pressPanel(21);
        TMessage::TASK_GetTaskListOk l;
        l.taskCount = 6;
        for (int i = 0; i < 6; ++i) {
            l.taskId.push(100 + i), l.taskName.push("任务" + std::to_string(i)), l.taskType.push(1);
            l.taskStatus.push(i < 2 ? 2 : 1), l.taskIconType.push(1), l.taskIsNew.push(false);
            l.targetCount.push(1), l.targetText.push("目标"), l.targetValue.push("1/2");
            l.itemCount.push(1), l.itemId.push(1), l.itemName.push("金币"), l.itemIcon.push("ui/common/gold.png");
            l.days.push(0), l.count.push(100);
            l.isOptional.push(false), l.isPrompt.push(false), l.content.push(""), l.isShare.push(false);
            l.shareContent.push("");
        }
        push(l);
        drain();
    }
    // The first task claimed by the keys: its reward overlay with its confirm button.
    void taskReward() {
        ASSERT_NO_FATAL_FAILURE(tasks());
        keysThenDrain("RO");
        granted(TMessage::TASK_CommitTaskOk{.taskId = 100});
    }
    // A claim's reply granting 100 gold: its reward overlay, with its confirm button after a while.
    template <class Reply>
    void granted(Reply reply) {
        reply.itemId = {1}, reply.itemIcon = {"ui/common/gold.png"}, reply.itemName = {"金币"};
        reply.days = {0}, reply.count = {100};
        push(reply);
        h.advance(3);
    }
    // Six gift packs (two pages) on the first tab, after each tab's list came
    // once (a tab's list is asked once a visit).
    void giftPacks() {
        pressPanel(11);
        auto packs = [](int n) {
            TMessage::GIFT_GetGiftListOk l;
            for (int i = 1; i <= n; ++i) {
                l.giftId.push(i), l.giftName.push("礼包" + std::to_string(i)), l.icon.push("gift/1.png");
                l.originalCost.push(20), l.costTickets.push(10), l.spare1.push(0), l.costType.push(0);
                l.desc.push("说明"), l.level.push(1), l.showType.push(0), l.canBuy.push(true);
                l.buyType.push(TSceneGift::BUY_NO_LIMIT), l.spare2.push(0);
            }
            return l;
        };
        push(packs(6));
        drain();
        for (int n : {3, 2}) {
            keysThenDrain("R");
            push(packs(n));
            drain();
        }
        keysThenDrain("LL");
    }
    // The first pack's preview by the keys, with its two items.
    void giftPreview() {
        ASSERT_NO_FATAL_FAILURE(giftPacks());
        keysThenDrain("DO");
        push(TMessage::GIFT_GetGiftContentOk{
            .itemName = {"金币", "换题卡"}, .itemIcon = {"ui/common/gold.png", "i/card.png"}, .itemNum = {100, 3}});
        drain();
    }
    // The gold draw's twelve prizes, records of both kinds.
    void lottery() {
        pressPanel(12);
        TMessage::LOTTERY_GetLotteryListOk l;
        for (int i = 1; i <= TSceneLottery::kSectors; ++i)
            l.giftId.push(i), l.giftName.push("奖品"), l.giftNum.push(i), l.icon.push("shopitems/everyday.png");
        l.costNum = 100, l.costType = 0, l.isLottery = true, l.freeNum = 1, l.tipMessage = "今日免费一次";
        l.myRecord = {"金币x5"}, l.playerName = {"甲", "乙"}, l.serverRecord = {"钻石x1", "金币x9"};
        push(l);
        drain();
    }
    // A free draw by OK, the wheel run to its end: the prize's overlay with its confirm button.
    void lotteryPrize() {
        ASSERT_NO_FATAL_FAILURE(lottery());
        keysThenDrain("O");
        push(TMessage::LOTTERY_StartLotteryOk{.result = true,
                                              .content = "奖品5",
                                              .giftId = 5,
                                              .costTicks = 40,
                                              .costGold = 900,
                                              .giftIcon = "shopitems/everyday.png",
                                              .giftNum = 1});
        for (int i = 0; i < 20; ++i) h.advance(1), drain();
    }

    // The server's promotion that jumps to an interface, and its action button pressed.
    void promotion(int interfaceId) {
        push(TMessage::PURCHASE_SendTipMessage{.tipType = TPayContainer::TIP_JUMP,
                                               .message = "去看看",
                                               .icon = "ui/common/gold.png",
                                               .interfaceId = interfaceId});
        drain();
    }
    void jumpTo(int interfaceId) {
        ASSERT_NO_FATAL_FAILURE(promotion(interfaceId));
        tap("actionButton");
    }
    // Daily activity by the promotion's jump: 60 points, two tiers (the first
    // claimable), two activity tasks.
    void liveness() {
        ASSERT_NO_FATAL_FAILURE(jumpTo(Chat_Channel_Active));
        TMessage::TASK_GetActiveRewardListOk l;
        l.myActiveValue = 60;
        for (int i = 0; i < 2; ++i) {
            l.activeId.push(i + 1), l.activeName.push("档" + std::to_string(i + 1)), l.activeValue.push(50 * (i + 1));
            l.rewardStatus.push(i == 0 ? 2 : 1), l.itemCount.push(1), l.itemId.push(1), l.itemName.push("金币");
            l.itemIcon.push("ui/common/gold.png"), l.days.push(0), l.count.push(100);
            l.taskId.push(i + 1), l.taskName.push("活动" + std::to_string(i)), l.taskType.push(1);
            l.taskStatus.push(i), l.targetCount.push(1), l.targetText.push("x"), l.targetValue.push("1/2");
            l.taskActiveValue.push(10);
        }
        push(l);
        drain();
    }
    // The first tier claimed by OK: its reward overlay with its confirm button.
    void livenessReward() {
        ASSERT_NO_FATAL_FAILURE(liveness());
        keysThenDrain("O");
        granted(TMessage::TASK_ReceiveActiveRewardOk{.activeId = 1});
    }
    // The shop overlay over the hub with four goods of its first tab.
    void shop() {
        pressPanel(10);
        push(packtest::shopGoods(TSceneNewShop::TYPE_PROPS, 4));
        drain();
    }
    // Its buy window for the first good, with two price options.
    void buyWindow() {
        ASSERT_NO_FATAL_FAILURE(shop());
        TSceneNewShop::getInstance().onBuyItem(nullptr);
        drain();
        push(packtest::priceOptions(2));
        drain();
    }
    // The earlier shop (its keys script's way in) with five goods.
    void earlierShop() {
        replaceScene("SceneShop");
        drain();
        XoVectorInt ids, ints;
        XoVectorString texts;
        for (int i = 0; i < 5; ++i) ids.push(500 + i), ints.push(1), texts.push("商品");
        server.pushLayout(TMessage::TRATE_GetShopListOk_Earlier{.shopType = TSceneShop::TYPE_PROPS,
                                                                .itemId = ids,
                                                                .name = texts,
                                                                .icon = texts,
                                                                .desc = texts,
                                                                .desc2 = texts,
                                                                .desc3 = texts,
                                                                .sex = ints,
                                                                .floorPrice = ints,
                                                                .payType = ints,
                                                                .rebatePrice = ints,
                                                                .saleStatus = ints});
        drain();
    }
    // The earlier shop's buy window for its first good, with two price options.
    void earlierBuyWindow() {
        ASSERT_NO_FATAL_FAILURE(earlierShop());
        TSceneShop& shop = TSceneShop::getInstance();
        shop.onChooseItem(findChildElement(h.find("SceneShop_ItemButton0"), "SceneShop_ItemBg"));
        drain();
        tap("SceneShop_BuyButton");
        server.pushLayout(TMessage::TRATE_GetItemPriceOk_Earlier{.shopItemId = 500,
                                                                 .priceId = {71, 72},
                                                                 .costUseMsg = {"花费10钻石", "花费20钻石"},
                                                                 .rebateMsg = {"会员九折", "会员九折"},
                                                                 .vipTipMsg = "会员购买九折",
                                                                 .costType = {0, 0},
                                                                 .itemNum = {1, 2},
                                                                 .itemPrice = {10, 20}});
        drain();
    }
    // The backpack from the panel: seven items, a head card (105) second and a fragment (106) third.
    void backpack() {
        pressPanel(15);
        auto list = packtest::items(7);
        list[1].itemId = 105, list[1].useType = 5;
        list[2].itemId = 106, list[2].useType = 6;
        push(packtest::packList(list));
        drain();
    }
    // The first item's sale window: OK opens its use and sale choice, RIGHT and OK the sale.
    void saleWindow() {
        ASSERT_NO_FATAL_FAILURE(backpack());
        keysThenDrain("ORO");
    }
    // The head card's head chooser with three heads.
    void headChooser() {
        ASSERT_NO_FATAL_FAILURE(backpack());
        keysThenDrain("ROO");
        XoVectorInt ids;
        XoVectorString names, icons;
        for (int i = 1; i <= 3; ++i) ids.push(i), names.push("头像"), icons.push("headIcon/head1.png");
        push(TMessage::PLAYER_GetHeadIconListOk{.shopItemId = ids, .shopItemName = names, .shopItemIcon = icons});
        drain();
    }
    // The fragment's compose window.
    void fragmentWindow() {
        ASSERT_NO_FATAL_FAILURE(backpack());
        keysThenDrain("RROO");
        push(TMessage::PLAYER_GetSplinterInfoOk{
            .itemName = "银色卡片", .costNum = 50, .costType = 1, .composeBase = 4, .itemIcon = "ui/item/silver.png"});
        drain();
    }
    // The skill book from the panel with twelve skills, the first four learnt.
    void skillBook() {
        pressPanel(20);
        TMessage::SKILL_GetSkillListOk l;
        for (int k = 0; k < 12; ++k) {
            l.skillId.push(31 + k), l.skillName.push("技能" + std::to_string(k)), l.skillLevel.push(1);
            l.skillIcon.push("ui/skill/s.png"), l.skillNameIcon.push("ui/skill/s.png"), l.skillDesc.push("说明");
            l.skillType.push(k / 3 + 1),
                l.skillStatus.push(k < 4 ? TPersonalSkill::LEARNT : TPersonalSkill::NOT_LEARNT);
            l.levelLimit.push(1), l.isUpgrade.push(false), l.studyTip.push("学习吗？");
        }
        push(l);
        drain();
    }
    // The titles from the profile entry of the menu row, with three earned titles.
    void titles() {
        pressPanel(16);
        keysThenDrain("UO");
        TMessage::TITLE_GetTitleListOk l;
        for (int i = 0; i < 3; ++i) {
            l.titleId.push(100 + i), l.titleName.push("称号" + std::to_string(i)), l.titleIcon.push("ui/title/a.png");
            l.titleDesc.push("说明"), l.status.push(2), l.target.push(10), l.targetNum.push(3);
            l.isReward.push(false), l.isShare.push(false), l.shareContent.push("");
        }
        push(l);
        drain();
    }
    // Membership by the promotion's jump, with its offer; each tab the
    // arrows show asks again, and the server answers each time.
    void membership() {
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPrivilege, [](ScriptedServer& s, const auto&) {
            s.push(TMessage::VIP_GetVipPrivilegeOk{.name = {"折扣"},
                                                   .desc = {"购物八折"},
                                                   .icon = {"vip/vip_ico_zk.png"},
                                                   .shopItemId = 902,
                                                   .shopItemIcon = "vip/right.png",
                                                   .shopItemName = "特权卡"});
        });
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipInfo, [](ScriptedServer& s, const auto&) {
            TMessage::VIP_GetVipInfoOk l;
            l.name = {"金色身份"};
            l.goldenIdentity = {"N", "Y", "Y", "Y", "Y", "Y", "Y", "Y", "Y", "Y"};
            s.push(l);
        });
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipGroupInfo, [](ScriptedServer& s, const auto&) {
            s.push(TMessage::VIP_GetVipGroupInfoOk{
                .currentLevel = 1, .currentExp = 50, .allLevelExp = {0, 150}, .shopItemId = 951});
        });
        ASSERT_NO_FATAL_FAILURE(jumpTo(Chat_Channel_VIP));
        push(TMessage::VIP_GetVipPreferentialOK{
            .shopItemId = 301, .shopItemIcon = "ui/common/gold.png", .shopItemName = "会员礼包"});
        drain();
    }
    // The newbie gift: the hub entered again with the gift unclaimed.
    void newbieGift() {
        drain();
        replaceScene("SceneIsland");
        ASSERT_NO_FATAL_FAILURE(takeEntryRequests());
        answerGift(false);
        h.advance(0.5);
        push(TMessage::TASK_TiroStatusOk{.status = false,
                                         .schedule = "",
                                         .itemId = {1},
                                         .itemIcon = {"ui/common/gold.png"},
                                         .itemName = {"金币"},
                                         .days = {-1},
                                         .count = {500}});
        drain();
        // The key lesson over it, stepped through as it asks: an arrow, OK, back, OK.
        keysThenDrain("ROBO");
    }

    static XoRect boxOf(const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The enabled buttons the layout shows: visible all the way up, taking
    // touches, with a size on screen, and not part of the focus ring.
    // What a clip (an element that clips what it holds) cuts away wholly is not shown.
    static void shownButtons(const XoUIElement* e, std::vector<const XoUIElement*>& out,
                             std::optional<XoRect> clip = std::nullopt) {
        if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
        if (clip && clip->intersect(boxOf(e)).empty()) return;
        if (XoUIElement::castTo<XoUIButton>(const_cast<XoUIElement*>(e)) && e->isTouchEnabled()) {
            const XoSize s = e->getContentSize();
            if (s.width > 0 && s.height > 0) out.push_back(e);
            return;  // a button's looks are not buttons of their own
        }
        if (e->isClippingEnabled()) clip = clip ? clip->intersect(boxOf(e)) : boxOf(e);
        for (const auto& c : e->getChildren()) shownButtons(c.get(), out, clip);
    }

    // The texts and tick boxes shown.
    static void shownTexts(const XoUIElement* e, std::vector<const XoUIElement*>& out) {
        if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(const_cast<XoUIElement*>(e)); l && !l->getText().empty())
            out.push_back(e);
        if (XoUIElement::castTo<XoUICheckBox>(const_cast<XoUIElement*>(e))) out.push_back(e);
        for (const auto& c : e->getChildren()) shownTexts(c.get(), out);
    }
    // Whether everything of e is drawn after everything of under.
    static bool drawnAbove(const XoUIElement* e, const XoUIElement* under) {
        const std::vector<XoDrawItem> items = XoDrawList::build(XoDirector::getInstance().getRunningScene());
        int lastUnder = -1, firstOver = -1;
        for (int i = 0; i < (int)items.size(); ++i) {
            if (isWithin(items[i].element, under)) lastUnder = i;
            if (firstOver < 0 && isWithin(items[i].element, e)) firstOver = i;
        }
        return firstOver > lastUnder;
    }

    // The names from the root down to the element.
    static std::string pathOf(const XoUIElement* e, const XoUIElement* root) {
        std::string path;
        for (; e && e != root; e = e->getParent()) path = "/" + e->getName() + path;
        return path;
    }

    // Walks the open layout; what keeps it from passing.
    std::vector<std::string> walk(const Layout& l) {
        std::vector<std::string> problems;
        XoUIElement* root = h.find(l.name);
        if (!root || !root->isVisible()) return {"it did not open"};
        XoUIElementPtr keep = root->getSharedPtr();
        const std::string screen = running();
        if (l.kind == Kind::PopUp && TKeyOwners::top() != root) problems.push_back("it does not take the keys");
        if (l.kind == Kind::Part && !(TKeyOwners::top() && isWithin(root, TKeyOwners::top())))
            problems.push_back("the pop-up it is part of does not take the keys");
        // What the ring marked is held: the sweep may drop it (a list's far pages).
        std::vector<XoUIElementPtr> held;
        // What the ring marked, also by the names from the root down to it:
        // a list the sweep built again (another tab and back) has new
        // elements of the same names.
        std::set<const XoUIElement*> marked;
        std::set<std::string> markedPaths;
        bool keyed = false;  // a key was pressed: a part's ring must stay inside it
        auto note = [&] {
            const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
            if (!ring || !ring->getParent() || !marked.insert(ring->getParent()).second) return;
            if (keyed && l.kind == Kind::Part && !isWithin(ring->getParent(), root))
                problems.push_back("the arrows leave it for " + ring->getParent()->getName());
            held.push_back(ring->getParent()->getSharedPtr());
            markedPaths.insert(pathOf(ring->getParent(), root));
            for (const std::string& p : ringProblems(ring->getParent(), std::nullopt))
                problems.push_back(ring->getParent()->getName() + ": " + p);
        };
        // A sweep: to the top row and along it, then each row from its left end
        // to its right end, a row down each time (rows of up to a dozen, and
        // rows of a right-hand column that each step down walks, as the hub's
        // panel column into its bottom row); then down the left-hand column (a
        // column of tabs); then the rows again from their right ends; then the
        // columns.
        auto sweep = [&](char first, char second) {
            for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
            for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, second), false), note();
            for (int row = 0; row < 10; ++row) {
                for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, first), false), note();
                for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, second), false), note();
                pressKeys(h, "D", false), note();
            }
        };
        note();
        keyed = true;
        sweep('L', 'R');
        for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
        sweep('R', 'L');
        // Then the right-hand columns: from the bottom row's right end up to
        // the top and down again, then a step left; once more peeking right
        // and back at each step down (a column at the right-hand side that no row ends
        // on, a list whose rows each hold a button row beside them); a
        // screen's only, a pop-up being small (and one that gives up after a
        // while, as the challenge invitation, would not outlast the walk).
        for (int i = 0; i < 12 && l.kind == Kind::Screen; ++i) pressKeys(h, "R", false), note();
        for (int column = 0; column < 3 && l.kind == Kind::Screen; ++column) {
            for (int i = 0; i < 10; ++i) pressKeys(h, "U", false), note();
            for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
            pressKeys(h, "L", false), note();
        }
        for (int i = 0; i < 12 && l.kind == Kind::Screen; ++i) pressKeys(h, "R", false), note();
        for (int column = 0; column < 6 && l.kind == Kind::Screen; ++column) {
            for (int i = 0; i < 10; ++i) pressKeys(h, "U", false), note();
            for (int i = 0; i < 10; ++i) {
                pressKeys(h, "D", false), note();
                pressKeys(h, "R", false), note();
                pressKeys(h, "L", false), note();
            }
            pressKeys(h, "L", false), note();
        }
        // Last, down to the bottom row and along it, each way from there; not
        // on the challenge invitation, whose countdown would not outlast it.
        for (const char* way : {"R", "L"}) {
            if (std::string(l.name) == TUIMatch::kLayoutName) break;
            for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
            for (int i = 0; i < 12; ++i) pressKeys(h, way, false), note();
        }
        if (running() != screen) return {"the arrows left it for " + running()};
        if (l.kind == Kind::Screen) h.advance(1);  // what the keys set sliding (a page turned) comes to rest
        // The buttons it shows now, at the walk's end.
        std::vector<const XoUIElement*> buttons;
        shownButtons(root, buttons);
        std::map<const XoUIElement*, std::string> paths;
        for (const XoUIElement* b : buttons) paths[b] = pathOf(b, root);
        // Nothing of the layout lies under or over the top bar of the screen
        // (a pop-up may lie over it, drawn above it).
        const XoUIElement* bar = nullptr;
        for (const char* name : {"LayerTopInfoStyle2", "LayerTopInfoStyle1"})
            if (const XoUIElement* b = h.find(name); b && b->isVisible()) bar = b;
        if (bar && l.kind != Kind::Screen && drawnAbove(root, bar)) bar = nullptr;
        std::vector<const XoUIElement*> still;
        for (const XoUIElement* b : buttons)
            if (isWithin(b, root)) still.push_back(b);
        std::vector<const XoUIElement*> seen;
        shownTexts(root, seen);
        seen.insert(seen.end(), still.begin(), still.end());
        for (const XoUIElement* e : seen) {
            if (!bar || isWithin(e, bar)) continue;
            const XoRect both = boxOf(e).intersect(boxOf(bar));
            if (both.w > 2 && both.h > 2) problems.push_back(e->getName() + " lies where the top bar is");
        }
        for (size_t i = 0; i < still.size(); ++i)
            for (size_t j = i + 1; j < still.size(); ++j) {
                const XoRect both = boxOf(still[i]).intersect(boxOf(still[j]));
                if (both.w > 2 && both.h > 2)
                    problems.push_back(still[i]->getName() + " and " + still[j]->getName() + " lie over each other");
            }
        // What the walk left shown is touched where it lies; what it turned
        // away (another record's button, a far page) only has to be reached.
        std::vector<const XoUIElement*> shownAtEnd;
        shownButtons(root, shownAtEnd);
        const std::set<const XoUIElement*> shownNow(shownAtEnd.begin(), shownAtEnd.end());
        for (const XoUIElement* b : buttons) {
            // A touch in its middle presses it: nothing drawn over it takes the touch.
            const XoSize size = b->getContentSize();
            const auto targets = shownNow.count(b) ? XoUISystem::getInstance().touchTargetsAt(
                                                         b->convertToWorldSpace({size.width / 2, size.height / 2}))
                                                   : std::vector<XoUIElement*>{const_cast<XoUIElement*>(b)};
            if (std::none_of(targets.begin(), targets.end(), [&](const XoUIElement* t) { return isWithin(t, b); }))
                problems.push_back(b->getName() + " is covered where it is touched" +
                                   (targets.empty() ? std::string() : " by " + targets.back()->getName()));
            bool reached = false;
            for (const XoUIElement* m : marked) reached = reached || isWithin(m, b) || isWithin(b, m);
            const std::string path = paths[b];
            for (const std::string& m : markedPaths)
                reached = reached || m == path || m.rfind(path + "/", 0) == 0 || path.rfind(m + "/", 0) == 0;
            if (!reached) problems.push_back(b->getName() + " is not reached by the arrows");
        }
        pressKeys(h, "B", false);
        h.advance(0.5);
        const bool closed = !keep->getParent() || !keep->isVisible() || !h.find(l.name);
        // The hub's quit question, or a screen's own leave question (the match's).
        const auto asked = boxText("MsgBoxConfirmCancel");
        const bool quitAsked =
            asked == std::string(TClientText::Msg_ExitSysterm) ||
            (l.kind == Kind::Screen && (asked == std::string(TClientText::Msg_SureToLeave) ||
                                        asked == std::string(TClientText::Msg_SureToLeaveLostMoney)));
        if (!closed && running() == screen && !quitAsked) problems.push_back("back neither closes nor leaves it");
        return problems;
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += "\n  " + p;
    return s;
}

const Layout kLayouts[] = {
    {"SceneIsland", Kind::Screen, [](Walk&) {}, ""},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.pressPanel(25); }, ""},
    {"ChatSystemFrame", Kind::PopUp, [](Walk& w) { w.pressPanel(TUIIslandPanel::kTalkTag); }, ""},
    {TUIMatch::kLayoutName, Kind::PopUp, [](Walk& w) { w.invited(); }, ""},
    {"ScenePersonalPack", Kind::Screen, [](Walk& w) { w.pressPanel(16); }, ""},
    {"ScenePallowFriend", Kind::Screen, [](Walk& w) { w.friends(); }, ""},
    {"SceneEmail", Kind::Screen, [](Walk& w) { w.mailbox(); }, ""},
    {"SceneSendContent", Kind::PopUp, [](Walk& w) { w.reader(); }, ""},
    {"SceneSendEmail", Kind::PopUp, [](Walk& w) { w.compose(false); }, ""},
    {"UIContainerFriendMini", Kind::PopUp, [](Walk& w) { w.compose(true); }, ""},
    {"ChatSystemFrame", Kind::PopUp, [](Walk& w) { w.privateChat(); }, "", "ChatSystemFrame_Private"},
    {"SceneChatSystem_ChooseTypeContainer", Kind::Part,
     [](Walk& w) {
         w.pressPanel(TUIIslandPanel::kTalkTag);
         w.pressNamed("SceneChatSystem_ChatType");
     },
     ""},
    {"SceneChatSystem_QuickNoteContainer", Kind::Part, [](Walk& w) { w.quickPhrases(); }, ""},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(1); }, "", "SceneSystemSetting_Tab1"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(2); }, "", "SceneSystemSetting_Tab2"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(3); }, "", "SceneSystemSetting_Tab3"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(4); }, "", "SceneSystemSetting_Tab4"},
    {"ScenePersonalInfo", Kind::PopUp, [](Walk& w) { w.friendsCard(); }, "", "ScenePersonalInfo_OfAFriend"},
    {TSceneSendAndDemand::kLayoutName, Kind::PopUp, [](Walk& w) { w.giveAndAsk(true); }, "", "SendAndDemand_Give"},
    {TSceneSendAndDemand::kLayoutName, Kind::PopUp, [](Walk& w) { w.giveAndAsk(false); }, "", "SendAndDemand_Ask"},
    {"LayerShareWeibo", Kind::PopUp, [](Walk& w) { w.share(); }, ""},
    {"UIWebView", Kind::PopUp, [](Walk& w) { w.bulletin(); }, "", "UIWebView_Bulletin"},
    {"QmContainerPallowFriendRemind", Kind::PopUp, [](Walk& w) { w.friendOnline(); },
     "a passing notice, not a pop-up: it shows for under four seconds and leaves the keys to the screen under "
     "it; its charm, chat and challenge buttons are touch shortcuts to what the friends screen and the player "
     "card give by keys"},
    {"ChatMain", Kind::PopUp, [](Walk& w) { TSceneChat::getInstance().showChatWindow(), w.drain(); },
     "the earlier chat window, which no live screen opens (the live one is ChatSystemFrame): it takes no keys"},
    {"SceneRanking", Kind::Screen, [](Walk& w) { w.rankings(); }, ""},
    {"SceneActivityMode", Kind::Screen, [](Walk& w) { w.duelMode(); }, ""},
    {"ScenePointAnswer", Kind::Screen, [](Walk& w) { w.stageMode(); }, ""},
    {TCommonRegluation::kLayoutName, Kind::PopUp, [](Walk& w) { w.rules(); }, ""},
    {TSceneModifyPen::kLayoutName, Kind::PopUp, [](Walk& w) { w.fromProfileCard("UIButtonSignbroadPen"); }, ""},
    {TSceneQuestionUpload::kLayoutName, Kind::PopUp, [](Walk& w) { w.questionUpload(); }, ""},
    {TSceneCompleteInfo::kLayoutName, Kind::PopUp, [](Walk& w) { w.profileForm(); }, ""},
    {TSceneSetting::kLayoutName, Kind::Screen, [](Walk& w) { w.earlierSettings(); }, ""},
    // ---- progress and economy ----
    {"SceneMission", Kind::Screen, [](Walk& w) { w.tasks(); }, ""},
    {TRewardOverlay::kName, Kind::PopUp, [](Walk& w) { w.taskReward(); }, "", "TaskReward"},
    {"SceneGift", Kind::Screen, [](Walk& w) { w.giftPacks(); }, ""},
    {"SceneGift_Preview", Kind::PopUp, [](Walk& w) { w.giftPreview(); }, ""},
    {"SceneLottery", Kind::Screen, [](Walk& w) { w.lottery(); }, ""},
    {"particleActionContainer", Kind::PopUp, [](Walk& w) { w.lotteryPrize(); }, "", "LotteryPrize"},
    {TPayContainer::kLayoutName, Kind::PopUp, [](Walk& w) { w.promotion(Chat_Channel_Active); }, ""},
    {"SceneLiveness", Kind::Screen, [](Walk& w) { w.liveness(); }, ""},
    {TRewardOverlay::kName, Kind::PopUp, [](Walk& w) { w.livenessReward(); }, "", "LivenessReward"},
    {"SceneNewShop", Kind::PopUp, [](Walk& w) { w.shop(); }, ""},
    {"SceneShop_ShowBuy", Kind::PopUp, [](Walk& w) { w.buyWindow(); }, ""},
    {"SceneShop", Kind::Screen, [](Walk& w) { w.earlierShop(); }, ""},
    {"SceneShop_ShowBuy", Kind::PopUp, [](Walk& w) { w.earlierBuyWindow(); }, "", "EarlierBuyWindow"},
    {"ScenePersonalPack_PackContainer", Kind::Screen, [](Walk& w) { w.backpack(); }, ""},
    {"ScenePersonalPack_ShowSale", Kind::PopUp, [](Walk& w) { w.saleWindow(); }, ""},
    {"ScenePersonalPack_ShowHead", Kind::PopUp, [](Walk& w) { w.headChooser(); }, ""},
    {"ScenePersonalPack_ShowFragment", Kind::PopUp, [](Walk& w) { w.fragmentWindow(); }, ""},
    {"PersonalSkill", Kind::Screen, [](Walk& w) { w.skillBook(); }, ""},
    {"SceneAchievement", Kind::PopUp, [](Walk& w) { w.titles(); }, ""},
    {"SceneVIP", Kind::PopUp, [](Walk& w) { w.membership(); }, ""},
    {"UINewbieGift", Kind::PopUp, [](Walk& w) { w.newbieGift(); }, ""},
    // ---- end of progress and economy ----
    {"SceneFree", Kind::Screen, [](Walk& w) { w.pressPanel(17); }, ""},
    {"SceneHallZhanShen", Kind::Screen, [](Walk& w) { w.hall(); }, ""},
    {"SceneRoom", Kind::Screen, [](Walk& w) { w.stageRoom(); }, ""},
    {TSceneQuestion::kLayoutName, Kind::Screen, [](Walk& w) { w.match(); }, ""},
    {TLayerRewardPanel::kLayoutName, Kind::PopUp, [](Walk& w) { w.settlement(); }, ""},
    // The profile card and the earlier friends screen.
    {"ScenePersonalInfo", Kind::PopUp, [](Walk& w) { w.profileCard(); }, ""},
    {"SceneFriend", Kind::Screen, [](Walk& w) { w.earlierFriends(); }, ""},
};

class LayoutWalk : public Walk, public ::testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(SetTopBox, LayoutWalk, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    return std::string(info.param.title ? info.param.title : info.param.name);
});
}  // namespace

TEST_P(LayoutWalk, EveryButtonIsReachedWithItsRingSeenAndBackClosesOrLeaves) {
    const Layout& l = GetParam();
    ASSERT_NO_FATAL_FAILURE(l.open(*this));
    const std::vector<std::string> problems = walk(l);
    if (*l.gap == 0) {
        EXPECT_TRUE(problems.empty()) << l.name << ":" << joined(problems);
    } else {
        EXPECT_FALSE(problems.empty()) << l.name << " passes now: take it off the gaps (" << l.gap << ")";
        std::cerr << "[ gap ] " << l.name << ": " << l.gap << joined(problems) << "\n";
    }
}
