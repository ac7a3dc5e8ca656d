// The daily activity screen: the bar, the tiers at their thresholds with their
// looks and rewards, the activity tasks, the claim with its reply, refusal and
// time-out, the reward overlay on the manual clock, and the return.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/XoUITableMoveElement.h"
#include "progress/TRewardList.h"
#include "progress/TSceneLiveness.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

namespace {
using P = TProtocol;

// Status 1 is a tier not reached yet, 2 one whose reward can be claimed, 3 one already claimed.
// `value` is the threshold in points and `items` may be empty.
struct Tier {
    int id;
    int value;
    int status;
    std::vector<TRewardItem> items;
};
// Status 1 is a task not done and drawn grey; 2 and 3 are drawn green. `progress` is shown as it
// stands, such as "3/3".
struct ActivityTask {
    std::string name;
    int status;
    std::string progress;
    int points;
};

// A reward has either a count or a number of days, and the other one is -1. gold(5) is shown as
// "X5", card(3) as "3天".
TRewardItem gold(int n) { return {1, "金币", "ui/item/gold.png", -1, n}; }
TRewardItem card(int days) { return {4, "月卡", "ui/item/card.png", days, -1}; }

// Builds the reply as parallel lists in two groups, tiers and tasks. Within a group one index
// describes one entry, so every pass has to push to each list of its group.
TMessage::TASK_GetActiveRewardListOk activeList(int points, const std::vector<Tier>& tiers,
                                                const std::vector<ActivityTask>& tasks = {}) {
    XoVectorInt id, value, status, itemCount, itemId, days, count;
    XoVectorString name, itemName, itemIcon;
    for (const Tier& t : tiers) {
        id.push(t.id), name.push("档" + std::to_string(t.id)), value.push(t.value), status.push(t.status);
        // The items of all tiers stand one after another in shared lists, and only itemCount tells
        // where a tier's own begin. With counts 2, 0 and 3, the third tier's items follow the
        // first two, so a tier without items must still push its 0.
        itemCount.push((int)t.items.size());
        for (const TRewardItem& r : t.items)
            itemId.push(r.itemId), itemName.push(r.itemName), itemIcon.push(r.itemIcon), days.push(r.days),
                count.push(r.count);
    }
    XoVectorInt taskId, taskType, taskStatus, targetCount, taskPoints;
    XoVectorString taskName, targetText, targetValue;
    // Id, type, target count and target text are the same for every task; the tests tell tasks
    // apart by name, status, progress and points.
    for (const ActivityTask& t : tasks)
        taskId.push(1), taskName.push(t.name), taskType.push(1), taskStatus.push(t.status), targetCount.push(1),
            targetText.push("x"), targetValue.push(t.progress), taskPoints.push(t.points);
    return TMessage::TASK_GetActiveRewardListOk{.myActiveValue = points,
                                                .activeId = id,
                                                .activeName = name,
                                                .activeValue = value,
                                                .rewardStatus = status,
                                                .itemCount = itemCount,
                                                .itemId = itemId,
                                                .itemName = itemName,
                                                .itemIcon = itemIcon,
                                                .days = days,
                                                .count = count,
                                                .taskId = taskId,
                                                .taskName = taskName,
                                                .taskType = taskType,
                                                .taskStatus = taskStatus,
                                                .targetCount = targetCount,
                                                .targetText = targetText,
                                                .targetValue = targetValue,
                                                .taskActiveValue = taskPoints};
}

// The granted items are passed separately from the claimed ones, so a test can have the server
// grant something else than the tier lists.
TMessage::TASK_ReceiveActiveRewardOk granted(int activeId, const std::vector<TRewardItem>& items) {
    return TRewardClaim::of(items).into(TMessage::TASK_ReceiveActiveRewardOk{.activeId = activeId});
}

// Each test starts on the screen with the list request taken from the server and not yet answered;
// fill() answers it.
class Liveness : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        if (HasFatalFailure()) return;
        server.ignore(P::MAIN_CHAT, P::CHAT_ChangeChannel);
        // Names the screen that the return button leads back to; the return test expects exactly
        // this one.
        saveCurScene("SceneLogin");
        replaceScene(TSceneLiveness::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TSceneLiveness::kLayoutName, logintest::running());
        auto m = server.expect(P::MAIN_TASK, P::TASK_GetActiveRewardList);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(role.playerId, read<TMessage::TASK_GetActiveRewardList>(*m).playerId);
        EXPECT_TRUE(loadingShown());
    }
    void fill(int points, const std::vector<Tier>& tiers, const std::vector<ActivityTask>& tasks = {}) {
        push(activeList(points, tiers, tasks));
    }
    TSceneLiveness& screen() { return TSceneLiveness::getInstance(); }
    XoUIElement* row(int i) { return screen().tierRow(i); }
    XoUIButton* button(int i) {
        return row(i) ? XoUIElement::castTo<XoUIButton>(row(i)->getChildElement("acquiredButton")) : nullptr;
    }
    XoUIElement* in(XoUIElement* parent, const std::string& name) {
        return parent ? findChildElement(parent, name) : nullptr;
    }
    // "(none)" marks an element that is missing or is not a label, as distinct from a label with
    // empty text.
    std::string text(XoUIElement* e) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(e);
        return l ? l->getText() : "(none)";
    }
    // Presses the tier's claim button and takes the request off the server. The answer is left to
    // the test: push(granted(...)), a refusal, or letting the time run out. A tier without a row
    // or button gives nullopt.
    std::optional<ScriptedMessage> claim(int i) {
        XoUIButton* b = button(i);
        if (!b) return std::nullopt;
        b->press();
        h.frame();
        h.frame();
        return server.expect(P::MAIN_TASK, P::TASK_ReceiveActiveReward);
    }
    XoUIProgress* bar() { return h.findAs<XoUIProgress>("myLivenessProgress"); }
    // Null once the overlay is closed, since it is looked up by name at each call.
    XoUIElement* overlay() { return h.find(TRewardOverlay::kName); }

    logintest::RoleLogin role;
};
}  // namespace

TEST_F(Liveness, TiersStandAtTheirThresholdsAndTheBarFillsAtFiftyPointsASecond) {
    fill(35, {{1, 20, 2, {}}, {2, 50, 1, {}}, {3, 80, 1, {}}, {4, 100, 1, {}}});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("35", h.findAs<XoUILabelAtlasFont>("myLivenessNum")->getText());
    EXPECT_EQ(35, screen().m_myActiveValue);
    XoUIElement* numbers = h.find("progressNumber");
    ASSERT_EQ(4u, numbers->getChildrenCount());
    // A marker stands at its threshold divided by 100: 20 points at 0.2, 100 points at 1.0. The
    // numbers, the strokes and the gifts must agree, with one child per tier in tier order.
    const double x[] = {0.2, 0.5, 0.8, 1.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(x[i], numbers->getChildren()[(size_t)i]->getRelativePosition().x);
        EXPECT_DOUBLE_EQ(x[i], h.find("progressGang")->getChildren()[(size_t)i]->getRelativePosition().x);
        EXPECT_DOUBLE_EQ(x[i], h.find("childGift" + std::to_string(i))->getRelativePosition().x);
    }
    EXPECT_EQ("50", text(numbers->getChildren()[1].get()));
    EXPECT_EQ("活跃度达到50", text(in(row(1), "rightTip")));
    // Two frames have run since the list came.
    const double since = 2 * ClientHarness::kFrame;
    // The fill is linear: 35 points at 50 a second take 0.7 s, so the share reached is the time
    // passed over 0.7.
    EXPECT_NEAR(35 * since / 0.7, bar()->getPercentage(), 1e-6);
    // Brings the clock to 0.35 s in all, half of the 0.7 s, hence 17.5.
    h.advance(0.35 - since);
    EXPECT_NEAR(17.5, bar()->getPercentage(), 1e-6);
    // 0.75 s in all, a little past the end, so this also shows that the bar stops at 35 and does
    // not run over.
    h.advance(0.4);
    EXPECT_DOUBLE_EQ(35, bar()->getPercentage()) << "35 points in 0.7 s";
}

TEST_F(Liveness, NoPointsLeaveTheBarEmpty) {
    // 0 points at 50 a second make a fill of no length, a case where the bar must simply stay at
    // 0.
    fill(0, {{1, 20, 1, {}}});
    h.advance(1);
    EXPECT_EQ(0, bar()->getPercentage());
}

TEST_F(Liveness, TierLooksFollowTheRewardStatus) {
    // The statuses run 3, 2, 1, so the cases below read claimed, claimable, not reached. Only the
    // claimable tier has a marker, the box3 background and a button that works.
    fill(60, {{1, 20, 3, {}}, {2, 50, 2, {}}, {3, 80, 1, {}}});
    struct Case {
        bool marker;
        const char* gift;
        const char* background;
        const char* picture;
        bool touchable;
    } cases[] = {
        {false, "shopitems/gold_soon.png", "ui/activity/activity_box2.png", "ui/activity/butt_receive_over.png", false},
        {true, "shopitems/gold_soon_not.png", "ui/activity/activity_box3.png", "ui/activity/butt_receive.png", true},
        {false, "shopitems/gold_soon_not.png", "ui/activity/activity_box2.png", "ui/activity/butt_receive.png", false},
    };
    const XoColor grey{192, 192, 192};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(c.marker, h.find("childAcquired" + std::to_string(i)) != nullptr);
        EXPECT_EQ(c.gift, h.find("childGift" + std::to_string(i))->getFile());
        EXPECT_EQ(c.background, in(row(i), "RightTableItemBg")->getFile());
        XoUIElement* pic = in(row(i), "buttonEnablePic");
        EXPECT_EQ(c.picture, pic->getFile());
        // A tier that arrives already claimed is grey like one not reached; only its picture
        // differs. A tier claimed while the screen is open keeps its colour instead.
        EXPECT_EQ(c.touchable, !(pic->getColor() == grey)) << "drawn grey when it cannot be pressed";
        EXPECT_EQ(c.touchable, button(i)->isEnabled());
        // Button tags count from 1, while row() and button() count from 0.
        EXPECT_EQ(i + 1, button(i)->getTag());
    }
    // The gift lies above its marker (drawn later).
    const auto& gifts = h.find("livenessGift")->getChildren();
    // Gives an element's place among the gift holder's children, which is also its drawing order.
    // A name not found gives the number of children.
    auto at = [&](const char* name) {
        return std::find_if(gifts.begin(), gifts.end(), [&](const auto& c) { return c->getName() == name; }) -
               gifts.begin();
    };
    EXPECT_LT(at("childAcquired1"), at("childGift1"));
}

TEST_F(Liveness, EachTierShowsItsOwnRewardsAndClaimsThemInTheClaimOrder) {
    // The middle tier has no items, so the counts are 2, 0 and 3. A tier that took its place in
    // the item lists from its own index would read the wrong rewards.
    fill(100, {{7, 20, 2, {gold(1234), card(30)}}, {8, 50, 2, {}}, {9, 80, 2, {gold(5), card(3), gold(6)}}});
    // Both the tier and the result count from 1: 2 + 0 items come before the third tier, so its
    // first is number 3.
    EXPECT_EQ(3, screen().getItemIndex(3)) << "the third tier's items are 3 to 5";
    XoUIElement* third = row(2);
    std::vector<XoUIElement*> subs;
    for (const auto& c : third->getChildren())
        if (c->getName() == "SceneLivenessSubItem") subs.push_back(c.get());
    ASSERT_EQ(3u, subs.size());
    // The first and the third item are 0.4 apart, which is 0.2 for each step to the right.
    EXPECT_DOUBLE_EQ(0.11, subs[0]->getRelativePosition().x);
    EXPECT_DOUBLE_EQ(0.51, subs[2]->getRelativePosition().x);
    EXPECT_DOUBLE_EQ(0.3, subs[0]->getRelativePosition().y);
    EXPECT_EQ("X5", text(subs[0]->getChildElement("SubItemValue")));
    EXPECT_EQ("3天", text(subs[1]->getChildElement("SubItemValue")));
    EXPECT_EQ("ui/item/card.png", subs[1]->getChildElement("SubItemPic")->getFile());

    auto m = claim(2);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_TRUE(loadingShown());
    const auto sent = read<TMessage::TASK_ReceiveActiveReward>(*m);
    EXPECT_EQ(role.playerId, sent.playerId);
    EXPECT_EQ(9, sent.activeId);
    // Only the tier's own 3 items go out, not all 5 of the list. Their order is kept: get(1) is
    // card(3) and get(2) is gold(6), whose count is 6.
    ASSERT_EQ(3, sent.itemId.size());
    // Pictures and names are both lists of strings, so swapping them would cause no type error;
    // only comparing the values shows it.
    EXPECT_EQ("ui/item/card.png", sent.itemIcon.get(1)) << "the picture before the name";
    EXPECT_EQ("月卡", sent.itemName.get(1));
    EXPECT_EQ(6, sent.count.get(2));
    // Answers the first claim before the next tier's button is pressed, so that only one claim is
    // open at a time.
    push(granted(9, {gold(5)}));

    // A tier without items can still be claimed: its own id is sent, with every item list empty.
    auto empty = claim(1);
    ASSERT_TRUE(empty);
    const auto none = read<TMessage::TASK_ReceiveActiveReward>(*empty);
    EXPECT_EQ(8, none.activeId);
    EXPECT_TRUE(none.itemId.empty() && none.itemIcon.empty() && none.itemName.empty() && none.days.empty() &&
                none.count.empty());
}

TEST_F(Liveness, ActivityTasksAreGreyUntilDoneAndShowTheirOwnProgress) {
    fill(30, {}, {{"每日登录", 3, "1/1", 10}, {"完成3场对战", 2, "3/3", 20}, {"买一次道具", 1, "0/1", 15}});
    auto* table = h.findAs<XoUITableContainer>("leftTable");
    ASSERT_EQ(3, table->getCellCount());
    const XoColor green{0, 250, 40}, grey{192, 192, 192};
    // Statuses 3 and 2 share the green and only 1 is grey. All three labels of a row must take the
    // same colour.
    const XoColor colours[] = {green, green, grey};
    const char* progress[] = {"1/1", "3/3", "0/1"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        XoUIElement* r = table->getCellElement(i);
        EXPECT_EQ(i, r->getTag());
        EXPECT_EQ(progress[i], text(r->getChildElement("leftTaskProgress")));
        for (const char* name : {"leftTaskName", "leftTaskProgress", "leftLivenessValue"})
            EXPECT_EQ(colours[i], XoUIElement::castTo<XoUILabelTTF>(r->getChildElement(name))->getFontColor()) << name;
    }
    EXPECT_EQ("+ 20", text(table->getCellElement(1)->getChildElement("leftLivenessValue")));
    // The two tables are filled independently: tasks without any tier leave the right one empty.
    EXPECT_EQ(0, h.findAs<XoUITableContainer>("rightTable")->getCellCount());
}

TEST_F(Liveness, TheTaskListSlidesInFromAsFarAsItsRowsOverflowTheTable) {
    // Rows are 0.12 of the table's height; the inner element starts at rest.
    struct Case {
        int tasks;
        // Worked out as rows times 0.12 minus 1: 5 rows give -0.4, 12 rows give 0.44 and no rows
        // give -1.
        double start;  // relative y of the inner element when the slide starts
    } cases[] = {
        {5, 5 * 0.12 - 1},    // the rows fill part of the table: they come up from below
        {12, 12 * 0.12 - 1},  // they overflow it: they come down from above
        {0, -1},              // no rows: the empty list moves all the same
    };
    // The first pass uses the request that SetUp took. Later passes load the scene anew, which
    // restarts the slide and sends a request of its own.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tasks);
        if (!first) {
            replaceScene(TSceneLiveness::kLayoutName, false);
            h.frame();
            h.frame();
            ASSERT_TRUE(server.expect(P::MAIN_TASK, P::TASK_GetActiveRewardList)) << server.lastError();
        }
        first = false;
        std::vector<ActivityTask> tasks;
        for (int k = 0; k < c.tasks; ++k) tasks.push_back({"任务" + std::to_string(k), 2, "1/1", 5});
        fill(30, {}, tasks);
        auto* table = h.findAs<XoUITableContainer>("leftTable");
        XoUITableMoveElement* inner = table ? table->getMoveElement() : nullptr;
        ASSERT_NE(nullptr, inner);
        ASSERT_EQ((size_t)c.tasks, inner->getChildrenCount()) << "the rows are in the inner element";
        const double height = table->getContentSize().height;
        // The rows' height is in the table's own units: 5 rows in a table 500 high make 300.
        EXPECT_NEAR(c.tasks * 0.12 * height, inner->getRowsHeight(), 1e-6);
        const double end = TSceneLiveness::kSlideEndY;
        // The expected path is a straight line from the start to kSlideEndY. It holds only up to
        // kSlideSeconds; past that the element must rest at the end, which is checked separately.
        auto at = [&](double t) { return c.start + (end - c.start) * t / TSceneLiveness::kSlideSeconds; };
        // Two frames have run since the list came.
        const double since = 2 * ClientHarness::kFrame;
        EXPECT_NEAR(at(since), inner->getRelativePosition().y, 1e-9);
        // The frames already run are taken off, so the clock stands at 0.25 s after the list came
        // and not later.
        h.advance(0.25 - since);
        EXPECT_NEAR(at(0.25), inner->getRelativePosition().y, 1e-9);
        EXPECT_DOUBLE_EQ(0.5, inner->getRelativePosition().x);
        // 0.55 s in all, so the move must be over and no action may be left running on the
        // element.
        h.advance(0.3);
        EXPECT_DOUBLE_EQ(end, inner->getRelativePosition().y) << "in place after 0.5 s";
        EXPECT_EQ(0u, inner->getNumberOfRunningActions());
        // An empty list has no first row to measure.
        if (c.tasks > 0) {
            // The first row's top rests 0.08 of the table below the table's top.
            XoUIElement* r = table->getCellElement(0);
            // Both points are top edges converted to world coordinates, since the row and the
            // table have different parents and cannot be compared by their relative positions.
            EXPECT_NEAR(table->convertToWorldSpace({0, height}).y - 0.08 * height,
                        r->convertToWorldSpace({0, r->getContentSize().height}).y, 1e-6);
        }
    }
}

TEST_F(Liveness, AGrantedClaimMarksTheTierClaimedInColourAndShowsTheOverlay) {
    // Three situations side by side: tier 0 stays claimable, tier 1 is claimed during the test,
    // tier 2 was claimed before the list came.
    fill(60, {{1, 20, 2, {gold(200)}}, {2, 50, 2, {gold(500)}}, {3, 80, 3, {}}});
    ASSERT_TRUE(claim(1));
    // Between press and answer the tier already looks unavailable: the button is off and the
    // background has gone from box3 to box2. This keeps a second press from sending a second
    // claim.
    EXPECT_FALSE(button(1)->isEnabled()) << "off at once";
    EXPECT_EQ("ui/activity/activity_box2.png", in(row(1), "RightTableItemBg")->getFile());
    // The grant holds a card that the tier did not list, and the overlay has a rewardItem1 for it,
    // so the overlay follows the reply and not the tier.
    push(granted(2, {gold(500), card(30)}));
    EXPECT_FALSE(loadingShown());
    XoUIElement* pic = in(row(1), "buttonEnablePic");
    EXPECT_EQ("ui/activity/butt_receive_over.png", pic->getFile());
    EXPECT_EQ((XoColor{255, 255, 255}), pic->getColor()) << "claimed now: in colour";
    EXPECT_EQ((XoColor{192, 192, 192}), in(row(2), "buttonEnablePic")->getColor()) << "claimed before: grey";
    EXPECT_EQ("", text(in(row(1), "buttonTips")));
    EXPECT_EQ("领取奖励", text(in(row(0), "buttonTips")));
    EXPECT_EQ("shopitems/gold_soon.png", h.find("childGift1")->getFile());
    // The marker is only hidden and can still be found by name, while a tier that was never
    // claimable in the list has no marker at all.
    EXPECT_FALSE(h.find("childAcquired1")->isVisible());
    EXPECT_TRUE(h.find("childAcquired0")->isVisible());
    EXPECT_TRUE(button(0)->isEnabled()) << "the other tiers do not change";

    ASSERT_NE(nullptr, overlay());
    EXPECT_EQ(screen().m_Root, overlay()->getParent());
    auto* stars = XoUIElement::castTo<XoParticleSystemQuad>(findChildElement(overlay(), "particleAction"));
    ASSERT_NE(nullptr, stars);
    EXPECT_TRUE(stars->isEmitting()) << "the star burst starts with the overlay";
    // The whole configuration is compared, so each value not set here must still have its default
    // in the screen's burst as well.
    XoParticleConfig want;
    want.duration = 2, want.totalParticles = 150, want.emissionRate = 150;
    want.gravity = {0, -500}, want.speed = 500, want.angleVar = 180;
    want.life = 2, want.lifeVar = 1, want.startSize = 10, want.endSize = 35;
    want.startSpinVar = 360, want.endSpinVar = 360, want.endColor = {1, 1, 1, 1};
    EXPECT_TRUE(want == stars->config()) << "white and opaque at birth: the system's own start colour";
    // 0.35 s is just past the 0.3 s move, so the second reward is in place while the confirm
    // button is still hidden. The button shows by 1.05 s.
    h.advance(0.35);
    EXPECT_NEAR(0.4, overlay()->getChildElement("rewardItem1")->getRelativePosition().x, 1e-9) << "moved in 0.3 s";
    XoUIElement* sure = overlay()->getChildElement("sureDisplayBtn");
    EXPECT_FALSE(sure->isVisible());
    h.advance(0.7);
    EXPECT_TRUE(sure->isVisible());
    // 5.05 s in all. Emission lasts 2 s and a star lives at most 2 + 1 = 3 s, so the last one is
    // gone by 5 s.
    h.advance(4);
    EXPECT_FALSE(stars->isActive()) << "2 s of emission and lives of at most 3 s";
    EXPECT_NE(nullptr, overlay()) << "nothing closes the overlay by itself";
    // Pressing the confirm button is what closes the overlay; it is looked for after one more
    // frame.
    XoUIElement::castTo<XoUIButton>(sure)->press();
    h.frame();
    EXPECT_EQ(nullptr, overlay());
}

TEST_F(Liveness, ARefusedOrUnansweredClaimLeavesTheButtonOffAndShowsNoOverlay) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        // The second pass pushes the list again, which builds the tier as claimable anew after the
        // failed claim has left its button off.
        fill(60, {{1, 20, 2, {gold(200)}}});
        ASSERT_TRUE(claim(0));
        if (refused) {
            server.refuse(P::MAIN_TASK, P::TASK_ReceiveActiveReward, "奖励已经领取过了");
            h.frame();
            h.frame();
            EXPECT_EQ("奖励已经领取过了", boxText("MsgBoxAutoDisappear"));
        } else {
            // Long enough for the claim to time out with no answer, which must end in the same
            // state as the refusal.
            h.advance(10.5);
        }
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(nullptr, overlay());
        EXPECT_FALSE(button(0)->isEnabled());
        EXPECT_EQ("ui/activity/activity_box2.png", in(row(0), "RightTableItemBg")->getFile());
        // The marker stays because the tier was not claimed; hiding it is part of a granted claim
        // only.
        EXPECT_TRUE(h.find("childAcquired0")->isVisible());
        // Gives the tip time to go before the next pass.
        h.advance(3);
    }
}

TEST_F(Liveness, ReturnGoesBackToTheRememberedScreenWhenTheButtonHasShrunk) {
    fill(10, {{1, 20, 1, {}}});
    ASSERT_TRUE(h.touch("XoUIButton_SceneLiveness_returnButton"));
    // At 0.1 s the button is still shrinking and the screen must be in place; by 0.3 s the
    // remembered one has taken over.
    h.advance(0.1);
    EXPECT_EQ(TSceneLiveness::kLayoutName, logintest::running());
    h.advance(0.2);
    EXPECT_EQ("SceneLogin", logintest::running());
    // The screen object is a singleton, so leaving has to clear both its root and its lists for
    // the next visit.
    EXPECT_EQ(nullptr, screen().m_Root);
    EXPECT_TRUE(screen().m_activeId.empty());
}

TEST_F(Liveness, TheKeysMoveOverTheTiersClaimTheMarkedOneAndCloseItsOverlay) {
    fill(60, {{1, 20, 2, {gold(200)}}, {2, 50, 2, {gold(500)}}, {3, 80, 1, {}}});
    h.advance(0.5);
    ASSERT_NE(nullptr, row(0));
    // Checks that exactly one ring is drawn and that it lies on this tier's claim button.
    auto ringOnTier = [&](int i) { expectRingOnElement(button(i), 1, "tier " + std::to_string(i)); };
    ringOnTier(0);
    // Up on the first tier, and later down on the last, must leave the ring where it is: the
    // marking does not wrap round.
    h.keyArrow(KEY_UP);
    ringOnTier(0);
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    // The third tier is not reached and its button is off, yet the keys can mark it.
    ringOnTier(2);
    h.keyArrow(KEY_DOWN);
    ringOnTier(2);
    // A tier not reached takes no claim.
    h.keyOk();
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    // One step up goes from the third tier to the second, so the claim must carry id 2.
    h.keyArrow(KEY_UP);
    h.keyOk();
    h.frame();
    auto m = server.expect(P::MAIN_TASK, P::TASK_ReceiveActiveReward);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(2, read<TMessage::TASK_ReceiveActiveReward>(*m).activeId) << "the marked tier";
    push(granted(2, {gold(500)}));
    ASSERT_NE(nullptr, overlay());
    // The overlay has the keys: the arrows leave the tiers alone, OK closes it.
    h.keyArrow(KEY_UP);
    h.keyOk();
    h.frame();
    EXPECT_EQ(nullptr, overlay());
    EXPECT_TRUE(server.expectNothing());
    // The ring is still on the tier marked before the overlay opened, so the arrow pressed
    // meanwhile did not reach the tiers.
    ringOnTier(1);
    EXPECT_EQ(TSceneLiveness::kLayoutName, logintest::running());
    // Back leaves the screen.
    h.keyBack();
    h.advance(0.5);
    EXPECT_NE(TSceneLiveness::kLayoutName, logintest::running());
}
