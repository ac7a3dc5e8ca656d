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
#include "tests/hub/DuelModeTestSupport.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/mail/MailSupport.h"
#include "tests/modes/ModesTestSupport.h"
#include "tests/progress/PersonalPackTestSupport.h"

using namespace hubtest;

namespace {
enum class Kind { Screen, PopUp };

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
        push(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectTypeOk,
             XoFieldWriter().writeInts(ids).writeStrings(names).writeString("提示"));
        drain();
    }
    // The duel mode's rules (over the screen's own buttons and under its top
    // bar, as they once lay), with their text.
    void rules() {
        keysThenDrain("LO");
        push(duel::Menu(4).record());
        drain();
        tap("SceneActivityMode_Rule");
        push(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk,
             XoFieldWriter().writeString("规则").writeInt(TCommonRegluation::getInstance().m_iGenre));
        drain();
    }
    void profileForm() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_Information");
        XoFieldWriter texts;
        for (int i = 0; i < 8; ++i) texts.writeString(i == 0 ? "a@b.c" : "");
        push(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetInfoOk, texts);
        drain();
    }
    void earlierSettings() {
        replaceScene(TSceneSetting::kLayoutName);
        drain();
    }
    void invited() {
        push(invitation(77, 2002));
        h.frame();
    }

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
    // Membership by the promotion's jump, with its offer.
    void membership() {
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
        push(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatusOk,
             XoFieldWriter()
                 .writeBoolean(false)
                 .writeString("")
                 .writeInts({1})
                 .writeStrings({"ui/common/gold.png"})
                 .writeStrings({"金币"})
                 .writeInts({-1})
                 .writeInts({500}));
        drain();
    }

    // The enabled buttons the layout shows: visible all the way up, taking
    // touches, with a size on screen, and not part of the focus ring.
    static void shownButtons(const XoUIElement* e, std::vector<const XoUIElement*>& out) {
        if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
        if (XoUIElement::castTo<XoUIButton>(const_cast<XoUIElement*>(e)) && e->isTouchEnabled()) {
            const XoSize s = e->getContentSize();
            if (s.width > 0 && s.height > 0) out.push_back(e);
            return;  // a button's looks are not buttons of their own
        }
        for (const auto& c : e->getChildren()) shownButtons(c.get(), out);
    }

    // The texts and tick boxes shown.
    static void shownTexts(const XoUIElement* e, std::vector<const XoUIElement*>& out) {
        if (!e->isVisible() || e->getScale() == 0) return;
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
    static XoRect boxOf(const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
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
        std::vector<const XoUIElement*> buttons;
        shownButtons(root, buttons);
        // The sweep may drop what it turned out of view (a list's far pages):
        // those are held, and checked where they lie only while they are there.
        std::vector<XoUIElementPtr> held;
        std::map<const XoUIElement*, std::string> paths;
        for (const XoUIElement* b : buttons) {
            held.push_back(const_cast<XoUIElement*>(b)->getSharedPtr());
            paths[b] = pathOf(b, root);
        }
        // What the ring marked, also by the names from the root down to it:
        // a list the sweep built again (another tab and back) has new
        // elements of the same names.
        std::set<const XoUIElement*> marked;
        std::set<std::string> markedPaths;
        auto note = [&] {
            const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
            if (!ring || !ring->getParent() || !marked.insert(ring->getParent()).second) return;
            held.push_back(ring->getParent()->getSharedPtr());
            markedPaths.insert(pathOf(ring->getParent(), root));
            for (const std::string& p : ringProblems(ring->getParent(), std::nullopt))
                problems.push_back(ring->getParent()->getName() + ": " + p);
        };
        // A sweep: to the top row and along it, then each row from its left end
        // to its right end, a row down each time (rows of up to a dozen, and
        // rows of a right-hand column that each step down walks, as the hub's
        // panel column into its bottom row); then down the left-hand column (a
        // column of tabs); then the rows again from their right ends.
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
        sweep('L', 'R');
        for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
        sweep('R', 'L');
        if (running() != screen) return {"the arrows left it for " + running()};
        // Nothing of the layout lies under or over the top bar of the screen
        // (a pop-up may lie over it, drawn above it).
        const XoUIElement* bar = nullptr;
        for (const char* name : {"LayerTopInfoStyle2", "LayerTopInfoStyle1"})
            if (const XoUIElement* b = h.find(name); b && b->isVisible()) bar = b;
        if (bar && l.kind == Kind::PopUp && drawnAbove(root, bar)) bar = nullptr;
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
        for (const XoUIElement* b : buttons) {
            // A touch in its middle presses it: nothing drawn over it takes the touch.
            const XoSize size = b->getContentSize();
            const auto targets = isWithin(b, root) ? XoUISystem::getInstance().touchTargetsAt(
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
        const bool quitAsked = boxText("MsgBoxConfirmCancel") == std::string(TClientText::Msg_ExitSysterm);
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
    {TUIMatch::kLayoutName, Kind::PopUp, [](Walk& w) { w.invited(); },
     "OK agrees and back refuses, but no ring shows which of its two buttons OK presses"},
    {"ScenePersonalPack", Kind::Screen, [](Walk& w) { w.pressPanel(16); },
     "the profile card's pen, Weibo, titles, share, upload and information buttons and the return button have no "
     "key path"},
    {"ScenePallowFriend", Kind::Screen, [](Walk& w) { w.friends(); }, "its charm button lies where the top bar is"},
    {"SceneEmail", Kind::Screen, [](Walk& w) { w.mailbox(); }, "its close button lies where the top bar is"},
    {"SceneSendContent", Kind::PopUp, [](Walk& w) { w.reader(); }, ""},
    {"SceneSendEmail", Kind::PopUp, [](Walk& w) { w.compose(false); }, ""},
    {"UIContainerFriendMini", Kind::PopUp, [](Walk& w) { w.compose(true); }, ""},
    {"SceneRanking", Kind::Screen, [](Walk& w) { w.rankings(); }, ""},
    {"SceneActivityMode", Kind::Screen, [](Walk& w) { w.keysThenDrain("LO"); },
     "only the room cards and quick start are in its focus list: the island panel, the rules, the return and the "
     "page arrows have no key path"},
    {"ScenePointAnswer", Kind::Screen, [](Walk& w) { w.keysThenDrain("O"); },
     "its record arrows, jump, start, rankings, rules and close buttons have no key path"},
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
    {TPayContainer::kLayoutName, Kind::PopUp, [](Walk& w) { w.promotion(Chat_Channel_Active); },
     "the screen under it takes its keys: OK and back reach it through the hub, no ring marks its action and close "
     "buttons, the hub's ring stays under it, and closing empties it but leaves its container in the scene"},
    {"SceneLiveness", Kind::Screen, [](Walk& w) { w.liveness(); }, ""},
    {TRewardOverlay::kName, Kind::PopUp, [](Walk& w) { w.livenessReward(); }, "", "LivenessReward"},
    {"SceneNewShop", Kind::PopUp, [](Walk& w) { w.shop(); },
     "the screen under it drives it (its keys are the hub's): its buy and return buttons and its top bar have no key "
     "path"},
    {"SceneShop_ShowBuy", Kind::PopUp, [](Walk& w) { w.buyWindow(); },
     "the screen under it drives it: its buy, give and close buttons have no key path, and the arrows move the "
     "shop's goods behind it, the ring under its picture"},
    {"SceneShop", Kind::Screen, [](Walk& w) { w.earlierShop(); }, ""},
    {"SceneShop_ShowBuy", Kind::PopUp, [](Walk& w) { w.earlierBuyWindow(); }, "", "EarlierBuyWindow"},
    {"ScenePersonalPack_PackContainer", Kind::Screen, [](Walk& w) { w.backpack(); },
     "its use and sale buttons are reached by OK on an item, not by the arrows"},
    {"ScenePersonalPack_ShowSale", Kind::PopUp, [](Walk& w) { w.saleWindow(); },
     "the arrows change the count and OK sells, so no ring marks its count buttons and its close button"},
    {"ScenePersonalPack_ShowHead", Kind::PopUp, [](Walk& w) { w.headChooser(); },
     "the arrows keep to its heads: its close button has no key path"},
    {"ScenePersonalPack_ShowFragment", Kind::PopUp, [](Walk& w) { w.fragmentWindow(); },
     "no ring marks its compose and back buttons: the backpack's ring stays on the item under it"},
    {"PersonalSkill", Kind::Screen, [](Walk& w) { w.skillBook(); }, "its equip button has no key path"},
    {"SceneAchievement", Kind::PopUp, [](Walk& w) { w.titles(); },
     "the personal centre under it drives it: its return button has no key path and back does not close it"},
    {"SceneVIP", Kind::PopUp, [](Walk& w) { w.membership(); },
     "every arrow changes the tab, so its day, upgrade and close buttons and the top bar have no key path; each tab "
     "asks the server again, its loading box over the screen"},
    {"UINewbieGift", Kind::PopUp, [](Walk& w) { w.newbieGift(); },
     "the key lesson over it takes the touches and the hub under it its keys: no ring marks its claim button and "
     "back does not close it"},
    // ---- end of progress and economy ----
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
