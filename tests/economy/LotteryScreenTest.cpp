// The lottery screen against the scripted server: entry, the list on the
// wheel, the tabs, the start by tab, the draw on the manual clock up to the
// result overlay, the stop press, the refusals while a draw runs, the keys
// and the exit.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/LotteryHelper.h"
#include "economy/TSceneLottery.h"
#include "hub/TUIIslandPanel.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUITableContainer.h"
#include "settings/TCommonRegluation.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/core/RingFrameSupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
constexpr int kMain = TProtocol::MAIN_LOTTERY;

// A list reply, field by field.
struct List {
    // The vectors are filled apart from each other, so a test can send fewer numbers or icons than
    // ids. By default each id occurs once and number i stands at sector i.
    std::vector<int> ids = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    std::vector<int> nums = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    int icons = 12;
    // startSent() expects this same 100 back in the start request, so a test that changes the cost
    // cannot use that helper as it is.
    int costNum = 100;
    int costType = 0;
    std::vector<std::string> mine = {"金币x500", "喇叭x5"};
    // Three names but two wins: the table of other winners is expected to show min(3, 2) = 2 rows.
    std::vector<std::string> names = {"甲", "乙", "丙"};
    std::vector<std::string> wins = {"钻石x10", "头像卡x1"};
    bool isLottery = true;
    std::string content = "确定抽奖吗？";
    int freeNum = 0;
    std::string tip = "每次必得";

    TMessage::LOTTERY_GetLotteryListOk record() const {
        TMessage::LOTTERY_GetLotteryListOk l{.costNum = costNum,
                                             .costType = costType,
                                             .isLottery = isLottery,
                                             .content = content,
                                             .freeNum = freeNum,
                                             .tipMessage = tip};
        // The comma keeps both pushes in the loop body, so ids and names stay equally long; id 15
        // is named 奖品15.
        for (int v : ids) l.giftId.push(v), l.giftName.push("奖品" + std::to_string(v));
        for (int v : nums) l.giftNum.push(v);
        for (int k = 1; k <= icons; ++k) l.icon.push("shopitems/i" + std::to_string(k) + ".png");
        for (const auto& s : mine) l.myRecord.push(s);
        for (const auto& s : names) l.playerName.push(s);
        for (const auto& s : wins) l.serverRecord.push(s);
        return l;
    }
};

// tickets and gold are the player's totals after the draw, not the price: an accepted reply with
// 1100 leaves playerGold at 1100. giftId picks the stop sector, while giftIcon and content end up
// in the overlay.
TMessage::LOTTERY_StartLotteryOk startReply(bool result, const std::string& content, int giftId, int tickets = 40,
                                            int gold = 1100) {
    return TMessage::LOTTERY_StartLotteryOk{.result = result,
                                            .content = content,
                                            .giftId = giftId,
                                            .costTicks = tickets,
                                            .costGold = gold,
                                            .giftIcon = "shopitems/won.png",
                                            .giftNum = 1,
                                            .shareContent = "我抽中了"};
}

// SetUp only logs in; each test calls enter() itself, because huoDong and the saved scene have to
// be set before the screen opens. An ASSERT inside one of these helpers leaves only the helper,
// not the test that called it.
class LotteryScreen : public LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        // The button panel's own questions.
        server.ignore(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
        server.ignore(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail);
        server.ignore(kMain, TProtocol::LOTTERY_CheckActiveLottery);
        // The wheel's draws: a, b, r, k.
        XoRandom::getInstance().setSource([](int lo, int hi) { return (lo + hi) / 2; });
    }
    // Enters the screen: the gold list is asked for.
    void enter() {
        replaceScene(TSceneLottery::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TSceneLottery::kLayoutName, running());
        // The entry request has to be taken here; left waiting, it would answer the test's first
        // listSent().
        auto m = server.expect(kMain, TProtocol::LOTTERY_GetLotteryList);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(0, read<TMessage::LOTTERY_GetLotteryList>(*m).kind);
    }
    void list(const List& l = List()) { push(l.record()); }
    // The start request's kind, or none.
    std::optional<int> startSent() {
        // Sent or not sent is told by the optional itself, so the gold tab's kind 0 still passes
        // ASSERT_TRUE(startSent()).
        auto m = server.expect(kMain, TProtocol::LOTTERY_StartLottery);
        if (!m) return std::nullopt;
        const auto startLottery = read<TMessage::LOTTERY_StartLottery>(*m);
        EXPECT_EQ(100, startLottery.costNum);
        return startLottery.kind;
    }
    std::optional<int> listSent() {
        auto m = server.expect(kMain, TProtocol::LOTTERY_GetLotteryList);
        if (!m) return std::nullopt;
        return read<TMessage::LOTTERY_GetLotteryList>(*m).kind;
    }
    // An accepted draw of that prize id.
    void drawAccepted(int giftId = 15) {
        // The first OK either sends the start at once or opens the confirm box, depending on the
        // tab and the free draws. The box is therefore looked for first: an unconditional second
        // OK would land on the screen itself where nothing is asked.
        h.keyOk();
        h.frame();
        if (boxText("MsgBoxConfirmCancel")) {
            h.keyOk();
            h.frame();
        }
        ASSERT_TRUE(startSent());
        // The draw starts with this reply, and the tests count their seconds from here. The id
        // should stand in the list sent before, otherwise m_stopIndex keeps its old value.
        push(startReply(true, "奖品15x5", giftId));
    }
    void tab(const std::string& box) {
        auto* b = h.find(box);
        ASSERT_NE(nullptr, b);
        screen().Lottery_SelectView(b);
        h.frame();
    }
    TSceneLottery& screen() { return TSceneLottery::getInstance(); }
    bool touchable(const std::string& name) const {
        XoUIElement* e = h.find(name);
        return e && e->isTouchEnabled();
    }
    std::string file(const std::string& name) const {
        XoUIElement* e = h.find(name);
        return e ? e->getFile() : "(none)";
    }
    int rows(const std::string& table) const {
        auto* t = h.findAs<XoUITableContainer>(table);
        // -1 for a missing table keeps it apart from an empty one, which has 0 rows.
        return t ? t->getCellCount() : -1;
    }
    RoleLogin role;
};
}  // namespace

// The screen is a singleton and the event tab is decided on entry, so huoDong is set before
// enter() both times. The second visit starts with a filled record, which makes the reset on
// leaving visible.
TEST_F(LotteryScreen, EntryAsksForTheGoldListAndShowsTheEventTabOnlyWithAnEventDraw) {
    screen().huoDong.hasHuoDong = false;
    enter();
    EXPECT_FALSE(visible("huodonglottery"));
    EXPECT_TRUE(screen().m_IsClickBtn);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // 3 is the focus index of the gold tab; diamond is 4 and member 5.
    EXPECT_EQ(3, stb.m_SelectIndex);
    EXPECT_EQ("gold_lottery", stb.m_ElementFlag);
    replaceScene("SceneSample", false);
    h.frame();
    screen().huoDong = {true, std::string("活动券"), 3};
    enter();
    EXPECT_TRUE(visible("huodonglottery"));
    replaceScene("SceneSample", false);
    h.frame();
    // Leaving empties the event-draw record.
    EXPECT_FALSE(screen().huoDong.hasHuoDong);
    EXPECT_EQ(std::nullopt, screen().huoDong.lotteryItem);
    EXPECT_EQ(0, screen().huoDong.lotteryItemNum);
    EXPECT_EQ(-1, screen().m_isContinueSend);
}

TEST_F(LotteryScreen, TheListFillsTheWheelTheCostTheTipAndTheRecords) {
    enter();
    list();
    EXPECT_EQ("ui/lottery/text_start_lottery.png", file("inBtnImg"));
    EXPECT_EQ("所需金币100", label("Lottert_goldtxt"));
    EXPECT_TRUE(visible("Lottert_goldtxt"));
    EXPECT_EQ("每次必得", label("freeLotteryTxt"));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ("shopitems/i" + std::to_string(i) + ".png", file("Lottery_Goods" + std::to_string(i)));
        EXPECT_EQ("+" + std::to_string(i), label("Lottery_goodNum" + std::to_string(i)));
        EXPECT_TRUE(visible("Lottery_Goods" + std::to_string(i)));
    }
    // Own wins, and other winners as far as both names and wins go.
    EXPECT_EQ(2, rows("Lottery_recordList"));
    EXPECT_EQ(2, rows("Lottery_reportList"));
    EXPECT_EQ("金币x500", label("Lottery_cellrecordGift"));
}

// Each part of a sector ends with its own vector. With 5 ids, 4 icons and 3 numbers, sector 4
// shows its picture without a number and sector 5 shows neither.
TEST_F(LotteryScreen, AShortListShowsItsSectorsAsFarAsTheyGoAndAnEmptyOneChangesNothing) {
    enter();
    List shortList;
    shortList.ids = {1, 2, 3, 4, 5};
    shortList.nums = {7, 7, 7};
    shortList.icons = 4;
    list(shortList);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i <= 4, visible("Lottery_Goods" + std::to_string(i)));
        EXPECT_EQ(i <= 3, visible("Lottery_goodNum" + std::to_string(i)));
    }
    List empty;
    // Only the ids are emptied; the reply still carries 12 icons, 12 numbers and a new tip. An
    // empty giftId drops the reply as a whole, so the old tip and the 5 old ids stay.
    empty.ids.clear();
    empty.tip = "不该出现";
    list(empty);
    EXPECT_EQ("每次必得", label("freeLotteryTxt"));
    EXPECT_EQ(5u, screen().m_list.giftId.size());
}

// The tab chooses the request kind, title, wheel and rule tag, while the label's text follows
// costType in the reply. Gold comes last because it is already selected on entry, and selecting
// the current tab sends no request. The kinds do not follow the order of the tabs: diamond is 2
// and member 1. The rule tag is the kind plus 1 in each row.
TEST_F(LotteryScreen, CostLabelByCostKindAndTab) {
    screen().huoDong = {true, std::string("活动券"), 3};
    enter();
    struct Case {
        const char* box;
        int kind;
        int costType;
        const char* text;
        const char* title;
        const char* wheel;
        int ruleTag;
    } cases[] = {
        {"diamond_lottery", 2, 1, "所需钻石100", "ui/lottery/tickets_lottery.png", "ui/lottery/lottery_vip_bg.png", 3},
        {"vip_lottery", 1, 2, "免费", "ui/lottery/vip_lottery.png", "ui/lottery/lottery_tickets_bg.png", 2},
        {"huodonglottery", 3, 5, "活动券\nx3", "ui/lottery/huodong_lottery.png", "ui/lottery/lottery_vip_bg.png", 4},
        {"gold_lottery", 0, 0, "所需金币100", "ui/lottery/gold_lottery.png", "ui/lottery/lottery_gold_bg.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        tab(c.box);
        EXPECT_EQ(c.kind, listSent());
        EXPECT_EQ(c.title, file("Lottery_typeTitleImg"));
        EXPECT_EQ(c.wheel, file("Lottery_rotaryImg"));
        EXPECT_EQ(c.ruleTag, h.find("ruleBtn")->getTag());
        // From the second case on, the previous list had filled two rows; they must go at the
        // switch, before the new reply comes.
        EXPECT_EQ(0, rows("Lottery_recordList"));
        List l;
        l.costType = c.costType;
        list(l);
        // Types 0 and 1 build the text from costNum and type 2 ignores it. Type 5 takes name and
        // count from huoDong, so it shows x3 although costNum is still 100.
        EXPECT_EQ(c.text, label("Lottert_goldtxt"));
    }
    // The tab already selected: nothing.
    tab("gold_lottery");
    EXPECT_EQ(std::nullopt, listSent());
}

// Gold and diamond ask before a draw; the member tab does not, nor does gold with 2 free draws. No
// reply to the start is pushed, so no draw runs and the next case can still change tabs.
TEST_F(LotteryScreen, StartByTab) {
    enter();
    struct Case {
        const char* box;  // none: the gold tab as entered
        int freeNum;
        bool asks;
        int kind;
    } cases[] = {{nullptr, 0, true, 0},
                 {"diamond_lottery", 0, true, 2},
                 {"vip_lottery", 0, false, 1},
                 {"gold_lottery", 2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box ? c.box : "entry");
        if (c.box) {
            tab(c.box);
            ASSERT_TRUE(listSent());
        }
        List l;
        l.freeNum = c.freeNum;
        list(l);
        h.keyOk();
        h.frame();
        if (c.asks) {
            EXPECT_EQ("确定抽奖吗？", boxText("MsgBoxConfirmCancel"));
            EXPECT_EQ(std::nullopt, startSent());
            // No: nothing is sent. Then yes.
            h.keyBack();
            h.frame();
            EXPECT_EQ(std::nullopt, startSent());
            h.keyOk();
            h.frame();
            h.keyOk();
            h.frame();
        }
        EXPECT_EQ(c.kind, startSent());
    }
}

TEST_F(LotteryScreen, AListThatRefusesADrawShowsItsTextAndSendsNothing) {
    enter();
    List l;
    l.isLottery = false;
    l.content = "余额不足！";
    list(l);
    // content also holds the question of an allowed draw; with isLottery false the same field
    // comes up in the self-closing box instead.
    h.keyOk();
    h.frame();
    EXPECT_EQ("余额不足！", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(std::nullopt, startSent());
}

TEST_F(LotteryScreen, ARefusedStartShowsItsTextAndLeavesTheTotals) {
    enter();
    list();
    h.keyOk();
    h.frame();
    h.keyOk();
    h.frame();
    ASSERT_TRUE(startSent());
    // 1 ticket and 2 gold are totals that must not be taken over: with result false the player
    // keeps the values from role.
    push(startReply(false, "金币不足！", 0, 1, 2));
    EXPECT_EQ("金币不足！", boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(screen().m_IsClickBtn);
    EXPECT_EQ(role.playerGold, player().playerGold);
    EXPECT_EQ(role.playerTickets, player().playerTickets);
    EXPECT_TRUE(visible("Lottert_goldtxt"));
    EXPECT_TRUE(touchable("Lottery_checkboxGroup"));
}

// The pulse ends at 3 s, the wheel stops near 10.39 s, the finish report and the overlay come near
// 11.39 s and the confirm button near 12.39 s. The advances land just before or just after these
// moments, so a changed duration or random source moves the later checks.
TEST_F(LotteryScreen, TheDrawOnTheClock) {
    enter();
    list();
    // Both flags are read before the draw, because the test checks that the draw flips them and
    // that closing the overlay brings back whatever they were.
    const bool barTouch = TLayerTopInfoStyle2::getInstance().m_touchEnable;
    const bool panelTouch = TUIIslandPanel::getInstance().m_touchEnable;
    drawAccepted(15);
    // 0 s: cost hidden, tabs locked, totals written, caption pulses, wheel turns.
    EXPECT_FALSE(screen().m_IsClickBtn);
    EXPECT_FALSE(visible("Lottert_goldtxt"));
    EXPECT_FALSE(touchable("Lottery_checkboxGroup"));
    EXPECT_EQ(1100, player().playerGold);
    EXPECT_EQ(40, player().playerTickets);
    EXPECT_NE(barTouch, TLayerTopInfoStyle2::getInstance().m_touchEnable);
    EXPECT_NE(panelTouch, TUIIslandPanel::getInstance().m_touchEnable);
    EXPECT_EQ("ui/lottery/text_push_lottery.png", file("inBtnImg"));
    // Id 15 is the fifth of 11 to 22, and the index counts from 1.
    EXPECT_EQ(5, screen().m_stopIndex);
    EXPECT_TRUE(touchable("LotteryBtn"));
    // 3 s: the pulse is over.
    h.advance(3.05);
    EXPECT_FALSE(touchable("LotteryBtn"));
    EXPECT_EQ("ui/lottery/text_goodluck_lottery.png", file("inBtnImg"));
    // About 10.39 s: the wheel stops; a second later the finish report and the overlay.
    h.advance(10.3 - 3.05);
    EXPECT_TRUE(LotteryHelper::getInstance().m_bSpinning);
    h.advance(0.2);
    EXPECT_FALSE(LotteryHelper::getInstance().m_bSpinning);
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    // At 10.5 s the wheel stands but its extra second is not over, so a report here would come too
    // early.
    EXPECT_EQ(std::nullopt, server.expect(kMain, TProtocol::LOTTERY_FinishLottery));
    h.advance(1.0);
    auto finish = server.expect(kMain, TProtocol::LOTTERY_FinishLottery);
    ASSERT_TRUE(finish);
    EXPECT_EQ(role.playerId, read<TMessage::LOTTERY_FinishLottery>(*finish).playerId);
    ASSERT_NE(nullptr, h.find("particleActionContainer"));
    EXPECT_EQ("shopitems/won.png", file("getgoodsIcon"));
    EXPECT_EQ("奖品15x5\n已放进背包", label("getgoodsDes"));
    EXPECT_FALSE(visible("sureDisplayBtn"));
    // The pointer shows the won sector.
    double rel = std::fmod(h.find("rotaryInImg")->getRotation() - h.find("rotaryContainer")->getRotation() - 120, 360);
    // fmod keeps the sign, so rel lies between -360 and 360 and is brought into -180 to 180: 350
    // becomes -10. Twelve sectors take 30 degrees each, so less than 15 degrees off the middle is
    // still inside the won one. The 120 goes with stop index 5; another prize needs another
    // offset.
    if (rel < -180) rel += 360;
    if (rel > 180) rel -= 360;
    EXPECT_LT(std::fabs(rel), 15);
    // A second later the confirm button; no share button on the set-top box.
    h.advance(1.05);
    EXPECT_TRUE(visible("sureDisplayBtn"));
    EXPECT_FALSE(visible("shareDisplayBtn"));
    EXPECT_FALSE(screen().m_IsClickBtn);
    // OK closes the overlay: idle again, the same kind's list asked for, the caption keeps good luck.
    push(TMessage::LOTTERY_FinishLotteryOk{});
    h.keyOk();
    h.frame();
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    EXPECT_TRUE(screen().m_IsClickBtn);
    EXPECT_TRUE(touchable("Lottery_checkboxGroup"));
    EXPECT_TRUE(touchable("LotteryBtn"));
    EXPECT_EQ(barTouch, TLayerTopInfoStyle2::getInstance().m_touchEnable);
    EXPECT_EQ(panelTouch, TUIIslandPanel::getInstance().m_touchEnable);
    EXPECT_EQ(0, listSent());
    EXPECT_EQ("ui/lottery/text_goodluck_lottery.png", file("inBtnImg"));
    // Only a fresh list puts the start caption back; closing the overlay does not.
    list();
    EXPECT_EQ("ui/lottery/text_start_lottery.png", file("inBtnImg"));
}

// The overlay opens near 11.39 s, so at 11.45 s it is about 0.06 s old and the title and the burst
// are still running. The next steps reach an age of about 1.36, 2.16 and 5.16 s, each just past a
// limit: 30 / 24 = 1.25 s for the title, 2 s of emission, and 2 + 3 s for the last particle.
TEST_F(LotteryScreen, TheOverlayPlaysItsTitleOnceAndItsStarBurstEndsWithinFiveSeconds) {
    enter();
    list();
    drawAccepted(15);
    h.advance(11.45);
    XoUIElement* layer = h.find("particleActionContainer");
    ASSERT_NE(nullptr, layer);
    // From the back to the front.
    std::vector<std::string> order;
    for (const auto& c : layer->getChildren()) order.push_back(c->getName());
    // The comparison is exact: an extra child or a swapped pair fails, and a swap would put one
    // part over another.
    EXPECT_EQ((std::vector<std::string>{"particleActionGray", "text_hdjp", "getgoodsCon", "particleAction",
                                        "particleActionBtnCon"}),
              order);
    auto* title = XoUIElement::castTo<XoArmature>(h.find("text_hdjp"));
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(title->isKnown());
    EXPECT_EQ(0, title->getCurrentAnimationId());
    EXPECT_TRUE(title->isPlaying());
    auto* stars = XoUIElement::castTo<XoParticleSystemQuad>(h.find("particleAction"));
    ASSERT_NE(nullptr, stars);
    EXPECT_EQ("ui/lottery/star.png", stars->getFile());
    XoParticleConfig want;
    want.duration = 2, want.totalParticles = 150, want.emissionRate = 150;
    want.gravity = {0, -500}, want.speed = 500, want.angleVar = 180;
    want.life = 2, want.lifeVar = 1, want.startSize = 20, want.endSize = 45;
    want.startSpinVar = 360, want.endSpinVar = 360;
    want.startColor = {255, 0, 0, 255}, want.startColorVar = {50, 200, 100, 200}, want.endColor = {1, 1, 1, 1};
    want.blend = XoParticleBlend::Normal;
    // The whole config is compared at once, so the fields not set above must keep the defaults of
    // XoParticleConfig.
    EXPECT_TRUE(want == stars->config());
    EXPECT_TRUE(stars->isEmitting()) << "the burst starts with the overlay";
    EXPECT_GT(stars->getParticleCount(), 0u);

    // The title plays once (30 frames at 24 a second); the burst emits for 2 s
    // and its last particles live at most 3 s more; the overlay stays.
    h.advance(1.3);
    EXPECT_TRUE(title->isAnimationDone());
    EXPECT_EQ(0, title->getCurrentAnimationId());
    h.advance(0.8);
    EXPECT_FALSE(stars->isEmitting());
    // Not emitting is not the same as finished: particles born at the end of the 2 s live up to
    // life + lifeVar = 3 s, and the burst stays active until the last one is gone.
    EXPECT_TRUE(stars->isActive());
    h.advance(3);
    EXPECT_FALSE(stars->isActive());
    EXPECT_EQ(0u, stars->getParticleCount());
    EXPECT_EQ(layer, h.find("particleActionContainer"));

    // Closed while the stars still fly, the burst goes with the overlay.
    ASSERT_TRUE(server.expect(kMain, TProtocol::LOTTERY_FinishLottery));
    h.keyOk();
    h.frame();
    ASSERT_TRUE(listSent());
    list();
    drawAccepted(15);
    h.advance(11.45);
    ASSERT_TRUE(server.expect(kMain, TProtocol::LOTTERY_FinishLottery));
    ASSERT_NE(nullptr, h.find("particleAction"));
    // Only a weak pointer is held; a shared one would itself keep the burst alive, and the expiry
    // check could not pass.
    std::weak_ptr<XoUIElement> gone = h.find("particleAction")->weak_from_this();
    // The overlay is about 0.06 s old and its confirm button is not due for almost a second, yet
    // OK must close it already.
    h.keyOk();
    h.frame();
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    EXPECT_TRUE(gone.expired()) << "nothing keeps the burst once the overlay went";
}

// Id 7 stands at sectors 1, 4 and 7, so the index becomes 7. Id 99 matches none: the index keeps
// the 7 of the first draw and the log names the id.
TEST_F(LotteryScreen, TheStopIndexIsTheHighestSectorOfTheWonIdAndAnUnknownIdKeepsTheOldOne) {
    enter();
    List l;
    l.ids = {7, 8, 9, 7, 10, 11, 7, 12, 13, 14, 15, 16};
    list(l);
    drawAccepted(7);
    EXPECT_EQ(7, screen().m_stopIndex);
    h.advance(12.5);
    ASSERT_TRUE(server.expect(kMain, TProtocol::LOTTERY_FinishLottery));
    h.keyOk();
    h.frame();
    ASSERT_TRUE(listSent());
    list(l);
    // The log is emptied so that the message found below can only come from the second draw.
    h.clearLog();
    drawAccepted(99);
    EXPECT_EQ(7, screen().m_stopIndex);
    EXPECT_TRUE(h.logContains("won prize 99 stands on no sector"));
}

TEST_F(LotteryScreen, ThePressStopsThePointerOnlyWithinTheFirstThreeSeconds) {
    enter();
    list();
    drawAccepted();
    h.advance(1.0);
    h.keyOk();
    h.frame();
    EXPECT_TRUE(LotteryHelper::getInstance().m_isPointerStop);
    EXPECT_FALSE(touchable("LotteryBtn"));
    EXPECT_EQ("ui/lottery/text_goodluck_lottery.png", file("inBtnImg"));
    double q = h.find("rotaryInImg")->getRotation();
    h.advance(2.0);
    // The stopped pointer holds the very angle it had a frame after the press, so the comparison
    // needs no tolerance. The draw itself goes on to its overlay.
    EXPECT_EQ(q, h.find("rotaryInImg")->getRotation());
    h.advance(10);
    ASSERT_NE(nullptr, h.find("particleActionContainer"));
    ASSERT_TRUE(server.expect(kMain, TProtocol::LOTTERY_FinishLottery));
    h.keyBack();
    h.frame();
    ASSERT_TRUE(listSent());
    list();
    // A second draw: OK after 3 s does nothing.
    drawAccepted();
    h.advance(3.1);
    h.keyOk();
    h.frame();
    // The first draw's press had set this flag, so false here also shows that the new draw cleared
    // it.
    EXPECT_FALSE(LotteryHelper::getInstance().m_isPointerStop);
}

// Back and the rules button bring up the same box, while the down arrow simply has no effect. The
// refusal ends when the overlay is closed, not when the wheel stops.
TEST_F(LotteryScreen, LeavingRulesAndTabsAreRefusedWhileADrawRuns) {
    enter();
    list();
    drawAccepted();
    h.keyBack();
    // Leaving takes more than a frame to check: the tests that do leave also wait 0.3 s, so an
    // exit wrongly begun here would show by then.
    h.advance(0.3);
    EXPECT_EQ(TSceneLottery::kLayoutName, running());
    EXPECT_EQ(TClientText::tip_noOutLottery, boxText("MsgBoxConfirm"));
    h.keyOk();
    h.frame();
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    screen().clickLotteryRule(h.find("ruleBtn"));
    h.frame();
    EXPECT_EQ(TClientText::tip_noOutLottery, boxText("MsgBoxConfirm"));
    h.keyBack();
    h.frame();
    EXPECT_EQ(nullptr, TCommonRegluation::getInstance().m_Root);
    EXPECT_TRUE(server.expectNothing()) << "no rules are asked for";
    h.keyArrow(KEY_DOWN);
    h.frame();
    EXPECT_EQ(std::nullopt, listSent());
    EXPECT_EQ(3, TGlobal_Frame_Setting_STB::getInstance().m_SelectIndex);
    // Still refused while the overlay waits for its buttons; the overlay's back closes it.
    h.advance(11.6);
    ASSERT_NE(nullptr, h.find("particleActionContainer"));
    h.keyBack();
    h.frame();
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    EXPECT_EQ(TSceneLottery::kLayoutName, running());
}

// The genre follows the order of the tabs (gold 5, diamond 6, member 7), not the request kind,
// where member is 1 and diamond 2. Computing it as kind + 5 would swap the last two.
TEST_F(LotteryScreen, RulesWhileIdleOpenTheTabsGenre) {
    enter();
    list();
    struct Case {
        const char* tab;  // none: the first tab
        int genre;
    } cases[] = {{nullptr, 5}, {"vip_lottery", 7}, {"diamond_lottery", 6}};
    for (const auto& c : cases) {
        if (c.tab) {
            tab(c.tab);
            ASSERT_TRUE(listSent());
            list();
        }
        screen().clickLotteryRule(h.find("ruleBtn"));
        h.frame();
        auto m = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.genre, read<TMessage::BULLETINT_GetBulletin>(*m).genre);
        ASSERT_NE(nullptr, TCommonRegluation::getInstance().m_Root);
        // The rules hang below the lottery's root instead of replacing the scene, so closing them
        // uncovers the same screen.
        EXPECT_EQ(screen().m_Root, TCommonRegluation::getInstance().m_Root->getParent()) << "under the lottery";
        push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "规则", .genre = c.genre});
        ASSERT_NE(nullptr, h.find("regulationLabel"));
        // Back closes the rules and stays on the lottery.
        h.keyBack();
        h.frame();
        EXPECT_EQ(nullptr, TCommonRegluation::getInstance().m_Root) << c.genre;
        EXPECT_EQ(TSceneLottery::kLayoutName, running());
    }
}

// The arrows select at once: each step moves the focus, checks the box and sends the new tab's
// request, with no OK in between.
TEST_F(LotteryScreen, UpAndDownMoveAmongGoldDiamondAndMemberAndPastThemLeaveTheTabs) {
    enter();
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    struct Step {
        int key;
        int index;
        std::optional<int> kindSent;
        const char* focused;
    } steps[] = {
        {KEY_DOWN, 4, 2, "diamond_lottery"}, {KEY_DOWN, 5, 1, "vip_lottery"},     {KEY_UP, 4, 2, "diamond_lottery"},
        {KEY_UP, 3, 0, "gold_lottery"},      {KEY_DOWN, 4, 2, "diamond_lottery"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.focused);
        h.keyArrow(s.key);
        h.frame();
        EXPECT_EQ(s.index, stb.m_SelectIndex);
        EXPECT_EQ(s.focused, stb.m_ElementFlag);
        EXPECT_EQ(s.focused, stb.m_Save_Middle_Select_Index);
        EXPECT_EQ(s.kindSent, listSent());
        // The check box group counts from 0 where the focus index starts at 3, so diamond is 4 - 3
        // = 1.
        EXPECT_EQ(s.index - 3, h.findAs<XoUICheckBoxGroup>("Lottery_checkboxGroup")->getCheckIndex());
    }
    // Right leaves the tabs for the wheel's button; left comes back to the chosen tab.
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ("LotteryBtn", stb.m_ElementFlag);
    expectRingOn(h, "LotteryBtn", 1);
    EXPECT_EQ(std::nullopt, listSent());
    // Left returns to the chosen tab, index 4, and as that tab is still selected no new list is
    // asked for.
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ("diamond_lottery", stb.m_ElementFlag);
    EXPECT_EQ(4, stb.m_SelectIndex);
    EXPECT_EQ(std::nullopt, listSent());
    // Up past the first tab reaches the top bar; down comes back to the tabs.
    h.keyArrow(KEY_UP);
    EXPECT_EQ("gold_lottery", stb.m_ElementFlag);
    h.keyArrow(KEY_UP);
    const std::string bar = stb.m_ElementFlag.value_or("");
    // Either of two buttons may take the focus up there; the ring check then uses whichever it
    // was.
    EXPECT_TRUE(bar == TLayerTopInfoStyle2::kVipButton || bar == "QmButtonSound") << bar;
    expectRingOn(h, bar, 1);
}

TEST_F(LotteryScreen, TheRulesAndCloseButtonsAreReachedByTheArrowsAndOkPressesThem) {
    // Closing leads back to the saved scene, so it has to be saved before the lottery opens.
    saveCurScene("SceneSample");
    enter();
    list();
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    h.keyArrow(KEY_RIGHT);
    ASSERT_EQ("ruleBtn", stb.m_ElementFlag) << "the rules stand in line with the first tab";
    expectRingOn(h, "ruleBtn", 1);
    h.keyOk();
    h.frame();
    auto m = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    ASSERT_TRUE(m) << "OK on the rules button opens the gold draw's rules: " << server.lastError();
    EXPECT_EQ(5, read<TMessage::BULLETINT_GetBulletin>(*m).genre);
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "规则", .genre = 5});
    h.keyBack();
    h.frame();
    EXPECT_EQ(nullptr, TCommonRegluation::getInstance().m_Root);
    // The stops between the rules and the close button are not pinned down. Three presses are the
    // limit, so a close button out of reach ends in the ASSERT below and not in an endless loop.
    for (int i = 0; i < 3 && stb.m_ElementFlag != "Lottery_close"; ++i) h.keyArrow(KEY_RIGHT);
    ASSERT_EQ("Lottery_close", stb.m_ElementFlag);
    h.keyOk();
    h.advance(0.3);
    EXPECT_EQ("SceneSample", running());
}

// Nothing of the wheel lies below its button: DOWN there stays. RIGHT from it
// reaches the other players' wins, DOWN from those the player's own, whose
// rows DOWN scrolls one by one; the ring frames each list without hiding a row.
TEST_F(LotteryScreen, TheArrowsReachTheListsOfWinsBesideTheWheelAndScrollThem) {
    enter();
    List l;
    l.mine.clear();
    // Twelve own wins against eight rows in view leave 12 - 8 = 4 rows to scroll. The other
    // winners' table keeps its two rows, so DOWN passes straight through it.
    for (int i = 0; i < 12; ++i) l.mine.push_back("金币x" + std::to_string(i));
    list(l);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    h.keyArrow(KEY_DOWN);
    h.frame();
    EXPECT_EQ(2, listSent()) << "the diamond draw's list";
    list(l);
    h.frame();
    h.keyArrow(KEY_RIGHT);
    ASSERT_EQ("LotteryBtn", stb.m_ElementFlag) << "the wheel's button beside the diamond tab";
    h.keyArrow(KEY_DOWN);
    h.frame();
    EXPECT_EQ("LotteryBtn", stb.m_ElementFlag) << "nothing below the wheel's button";
    EXPECT_EQ(4, stb.m_SelectIndex) << "the tabs stay as they were";
    EXPECT_EQ(std::nullopt, listSent());
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ("Lottery_reportArea", stb.m_ElementFlag);
    expectRingOn(h, "Lottery_reportArea", 2.5);
    EXPECT_EQ(std::vector<std::string>{}, ringFrameHides(h.find("Lottery_reportArea")));
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ("Lottery_recordArea", stb.m_ElementFlag) << "two wins fit: nothing to scroll, so on down";
    expectRingOn(h, "Lottery_recordArea", 2.5);
    EXPECT_EQ(std::vector<std::string>{}, ringFrameHides(h.find("Lottery_recordArea")));
    auto* table = h.findAs<XoUITableContainer>("Lottery_recordList");
    ASSERT_NE(nullptr, table);
    // The cell height is a share of the table's height, so the product is one row, the distance a
    // single press scrolls.
    const double rowHeight = table->getContentSize().height * table->getCellElementHeight();
    for (int i = 1; i <= 4; ++i) {
        h.keyArrow(KEY_DOWN);
        EXPECT_EQ("Lottery_recordArea", stb.m_ElementFlag);
        EXPECT_NEAR(std::min(i, 4) * rowHeight, table->getMovePositionY(), 1e-6) << "twelve rows, eight in view";
    }
    h.keyArrow(KEY_DOWN);
    EXPECT_NEAR(4 * rowHeight, table->getMovePositionY(), 1e-6) << "the last row is in view";
    EXPECT_EQ("Lottery_recordArea", stb.m_ElementFlag) << "nothing below the list in its column";
    // Four presses only undo the scrolling and the focus stays in the list; it takes one more UP
    // at offset 0 to leave it.
    for (int i = 0; i < 4; ++i) h.keyArrow(KEY_UP);
    EXPECT_NEAR(0, table->getMovePositionY(), 1e-6);
    EXPECT_EQ("Lottery_recordArea", stb.m_ElementFlag);
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ("LotteryBtn", stb.m_ElementFlag) << "left of the lists the wheel, not a tab across it";
    h.keyArrow(KEY_RIGHT);
    // RIGHT enters the upper list and DOWN the lower one, which stands at its first row again, so
    // the next UP leaves it at once.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_UP);
    EXPECT_EQ("Lottery_reportArea", stb.m_ElementFlag) << "up past the first row";
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ("LotteryBtn", stb.m_ElementFlag);
    h.keyOk();
    h.frame();
    EXPECT_TRUE(boxText("MsgBoxConfirmCancel")) << "OK on the wheel's button asks to draw";
}

TEST_F(LotteryScreen, BackWhileIdleGoesBackAndTheDesktopKeysAreTheRemotes) {
    saveCurScene("SceneSample");
    enter();
    list();
    // The s key acts as the remote's back key, so an idle screen goes to the saved scene without a
    // question.
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_s);
    h.advance(0.3);
    EXPECT_EQ("SceneSample", running());
}
