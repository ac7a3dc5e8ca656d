// The tasks screen: the list filling its cards and pages, targets and reward
// rows, the claim with its reply and refusal, the reward overlay on the
// manual clock, the remote keys and the rating question.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/TDefaultServerData.h"
#include "core/TModuleSwitchs.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "mail/TLayerShareWeibo.h"
#include "net/TIpdData.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TRewardList.h"
#include "progress/TSceneMission.h"
#include "testkit/DrawnContrast.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/core/RingFrameSupport.h"
#include "tests/net/LoginTestSupport.h"

namespace {
using Targets = std::vector<std::pair<std::string, std::string>>;
// One task as a test describes it, with its own targets and rewards nested inside. taskList()
// flattens a vector of these into the parallel lists of the reply. The constructor lets a test
// leave out the prompt and its content, and share stays false unless a test sets it afterwards.
struct Task {
    Task(int id, std::string name, int status, int icon, Targets targets, std::vector<TRewardItem> items,
         bool prompt = false, std::string content = "")
        : id(id),
          name(std::move(name)),
          status(status),
          icon(icon),
          targets(std::move(targets)),
          items(std::move(items)),
          prompt(prompt),
          content(std::move(content)) {}
    int id;
    std::string name;
    int status;
    int icon;
    Targets targets;
    std::vector<TRewardItem> items;
    bool prompt;
    std::string content;
    bool share = false;
};

// A count of n with days at -1, while card() does the reverse: -1 marks the part a reward doesn't
// have, and the labels turn on it. gold(1234) reads "X1234" on a card, card(30) reads "30天".
TRewardItem gold(int n) { return {1, "金币", "ui/item/gold.png", -1, n}; }
TRewardItem card(int days) { return {4, "月卡", "ui/item/card.png", days, -1}; }

// `counts`, when given, stands for every task's target and item count (a hostile server's).
TMessage::TASK_GetTaskListOk taskList(const std::vector<Task>& tasks, std::optional<int> counts = std::nullopt) {
    // The reply has no nesting. The first group of lists holds one entry per task, or one per
    // target or item across all tasks in task order. Only targetCount and itemCount tell where one
    // task's entries end, so item counts 2, 0 and 3 go with five entries in itemId.
    XoVectorInt id, type, status, icon, targetCount, itemCount, itemId, days, count;
    XoVectorString name, targetText, targetValue, itemName, itemIcon, content, shareContent;
    XoVectorBool isNew, optional, prompt, share;
    for (const Task& t : tasks) {
        id.push(t.id), name.push(t.name), type.push(1), status.push(t.status), icon.push(t.icon), isNew.push(false);
        // An override changes the stated count alone. The loops below still push the real targets
        // and items, so the reply can promise more entries than it carries.
        targetCount.push(counts.value_or((int)t.targets.size()));
        for (const auto& [text, value] : t.targets) targetText.push(text), targetValue.push(value);
        itemCount.push(counts.value_or((int)t.items.size()));
        for (const TRewardItem& r : t.items)
            itemId.push(r.itemId), itemName.push(r.itemName), itemIcon.push(r.itemIcon), days.push(r.days),
                count.push(r.count);
        optional.push(false), prompt.push(t.prompt), content.push(t.content), share.push(t.share);
        shareContent.push("分享" + t.name);
    }
    // Designated initializers have to follow the order in which the message declares its fields,
    // so a new field goes in at its declared place.
    return TMessage::TASK_GetTaskListOk{.taskCount = (int)tasks.size(),
                                        .taskId = id,
                                        .taskName = name,
                                        .taskType = type,
                                        .taskStatus = status,
                                        .taskIconType = icon,
                                        .taskIsNew = isNew,
                                        .targetCount = targetCount,
                                        .targetText = targetText,
                                        .targetValue = targetValue,
                                        .itemCount = itemCount,
                                        .itemId = itemId,
                                        .itemName = itemName,
                                        .itemIcon = itemIcon,
                                        .days = days,
                                        .count = count,
                                        .isOptional = optional,
                                        .isPrompt = prompt,
                                        .content = content,
                                        .isShare = share,
                                        .shareContent = shareContent};
}

// The rewards in the reply are given apart from those on the card, so a test can tell which of the
// two the overlay shows: a card listing 10 gold may be answered with 1234.
TMessage::TASK_CommitTaskOk granted(int taskId, const std::vector<TRewardItem>& items) {
    return TRewardClaim::of(items).into(TMessage::TASK_CommitTaskOk{.taskId = taskId});
}

// Card i is task 100 + i with a reward of 10 * (i + 1) gold, so card 12 is task 112 with 130 gold.
// The default status 2 is the one whose button can be pressed; status 1 leaves it disabled.
std::vector<Task> numbered(int n, int status = 2) {
    std::vector<Task> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Task(100 + i, "任务" + std::to_string(i), status, 1, {}, {gold(10 * (i + 1))}));
    return out;
}

// Fixture that logs in, opens the tasks screen and takes its list request off the server without
// answering it. Each test begins with the loading box up and no cards, and decides the reply
// itself, mostly through fill().
class Mission : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        // A fatal assertion inside loginToRole() returns from that helper only, so SetUp has to
        // stop by itself before it uses a role that was never logged in.
        if (HasFatalFailure()) return;
        // Channel changes are set aside so that the later checks on what the server received are
        // about task messages.
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        // The scene remembered here is where the back key and the return button lead, which is why
        // the tests that leave the screen expect SceneLogin.
        saveCurScene("SceneLogin");
        replaceScene(TSceneMission::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TSceneMission::kLayoutName, logintest::running());
        // The list request is consumed here. Left in place, it would stand ahead of the claims
        // that the tests look for.
        auto m = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskList);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(role.playerId, read<TMessage::TASK_GetTaskList>(*m).playerId);
        EXPECT_TRUE(loadingShown());
    }
    // Answers the list request, then runs the clock 0.3 s so the pages have finished sliding in
    // before positions are read. It may be called again in a test: the new list replaces the old
    // one.
    void fill(const std::vector<Task>& tasks, std::optional<int> counts = std::nullopt) {
        push(taskList(tasks, counts));
        h.advance(0.3);
    }
    TSceneMission& screen() { return TSceneMission::getInstance(); }
    // Null when card i isn't built, which is normal in a long list, where pages far from the shown
    // one don't exist. Callers that dereference the result rely on the card being on the shown
    // page or next to it.
    XoUIButton* claimButton(int i) {
        XoUIElement* c = h.find("item" + std::to_string(i));
        return c ? XoUIElement::castTo<XoUIButton>(c->getChildElement("taskClickBtn")) : nullptr;
    }
    // A missing card or label gives "(none)", so it can't be mistaken for a label that is there
    // with empty text, which some tests expect.
    std::string cardLabel(int i, const char* name) {
        XoUIElement* c = h.find("item" + std::to_string(i));
        auto* l = c ? XoUIElement::castTo<XoUILabelTTF>(c->getChildElement(name)) : nullptr;
        return l ? l->getText() : "(none)";
    }
    XoUIElement* pageOf(int i) {
        XoUIElement* c = h.find("item" + std::to_string(i));
        return c ? c->getParent() : nullptr;
    }
    // Position relative to the parent, as a fraction of its width for cards and dots. A missing
    // element gives -1, which none of the expected positions equals.
    double x(const std::string& name) {
        XoUIElement* e = h.find(name);
        return e ? e->getRelativePosition().x : -1;
    }
    // Presses the card's button and runs two frames for the claim to reach the server. The result
    // is empty both when the card isn't built and when no claim was sent. The claim is consumed,
    // but the reply is left to the caller.
    std::optional<ScriptedMessage> claimByTouch(int i) {
        XoUIButton* b = claimButton(i);
        if (!b) return std::nullopt;
        b->press();
        h.frame();
        h.frame();
        return server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask);
    }
    XoUIElement* overlay() { return h.find(TRewardOverlay::kName); }
    // Slots are numbered from 1, unlike cards, which start at 0. An unused slot gives an empty
    // text, a slot that doesn't exist gives "(none)".
    std::string slotText(int k) {
        XoUIElement* slot = overlay() ? overlay()->getChildElement("rewardItem" + std::to_string(k)) : nullptr;
        auto* l = slot ? XoUIElement::castTo<XoUILabelTTF>(slot->getChildElement("getgoodsDes")) : nullptr;
        return l ? l->getText() : "(none)";
    }
    double slotX(int k) {
        XoUIElement* slot = overlay() ? overlay()->getChildElement("rewardItem" + std::to_string(k)) : nullptr;
        return slot ? slot->getRelativePosition().x : -1;
    }
    // A lookup by name yields a single element, so stacked overlays are counted among the root's
    // direct children, where each one is attached.
    int overlays() {
        int n = 0;
        for (const auto& c : screen().m_Root->getChildren()) n += c->getName() == TRewardOverlay::kName;
        return n;
    }

    // The first card claimed by OK (the ring is on it from the start), granted 500 gold: its overlay shows.
    void claimFirstByKeys() {
        // The reply names task 100, so the list has to come from numbered(). The assertions here
        // end this helper alone; callers wrap it in ASSERT_NO_FATAL_FAILURE so that a failed claim
        // ends their test too.
        h.keyOk();
        h.frame();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask)) << server.lastError();
        push(granted(100, {gold(500)}));
        ASSERT_NE(nullptr, overlay());
    }

    // Filled by the login in SetUp. Its playerId is what the list request and the claims must
    // carry.
    logintest::RoleLogin role;
};
}  // namespace

// The texts of a card as the player sees them in the drawn picture: the task,
// its target and value and a reward row each stand out from the card.
TEST_F(Mission, TheCardTextsStandOutFromTheCardInTheDrawnPicture) {
    fill({Task(1, "答对十道题", 0, 1, {{"答题进度", "3/10"}}, {gold(500)})});
    XoSDLRenderer renderer{XoSDLRenderer::Options{}};
    // Contrast is measured on the drawn pixels, so the scene is drawn first. No frame runs between
    // the drawing and the measuring, which keeps each text's box in line with the picture.
    renderer.drawScene(XoDirector::getInstance().getRunningScene());
    XoUIElement* card = h.find("item0");
    ASSERT_NE(nullptr, card);
    for (const char* name : {"SceneMissionRequirement", "progressText", "progressValue", "rewardCount"}) {
        SCOPED_TRACE(name);
        XoUIElement* text = card->getChildElement(name);
        ASSERT_NE(nullptr, text);
        auto* label = XoUIElement::castTo<XoUILabelTTF>(text);
        ASSERT_TRUE(label && !label->getText().empty());
        EXPECT_GE(DrawnContrast::in(renderer.surface(), DrawnContrast::boxOf(text)), 4.5)
            << label->getText() << " is hard to read over its card";
    }
}

// Each card's state (under way, to claim) is drawn over its button, so the
// player sees what OK on the card does.
TEST_F(Mission, TheStateOfEachCardShowsOverItsButton) {
    fill({Task(1, "任务一", 1, 1, {}, {gold(10)}), Task(2, "任务二", 2, 2, {}, {gold(20)})});
    // The list is in drawing order, so an element with a higher index is painted over one with a
    // lower index where they overlap.
    const auto items = XoDrawList::build(XoDirector::getInstance().getRunningScene());
    for (const char* name : {"item0", "item1"}) {
        SCOPED_TRACE(name);
        XoUIElement* card = h.find(name);
        ASSERT_NE(nullptr, card);
        const XoUIElement* state = card->getChildElement("completed");
        auto* button = XoUIElement::castTo<XoUIButton>(card->getChildElement("taskClickBtn"));
        ASSERT_TRUE(state && button);
        EXPECT_FALSE(state->getFile().empty());
        int stateAt = -1, lookAt = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].element == state) stateAt = (int)i;
            // The button's picture may belong to a child of the button, so each item's parents are
            // walked up. lookAt ends as the last item drawn for the button or anything inside it,
            // and the state must come after that.
            for (const XoUIElement* p = items[i].element; p; p = p->getParent())
                if (p == button) lookAt = (int)i;
        }
        ASSERT_GE(lookAt, 0);
        EXPECT_GT(stateAt, lookAt) << "the state is drawn after the button's picture";
    }
}

TEST_F(Mission, SixTasksMakeTwoPagesWithTheSixthCardFirstOnTheSecond) {
    fill(numbered(6));
    EXPECT_FALSE(loadingShown());
    // Five cards fit a page, so the sixth opens a second one: (6 + 4) / 5 = 2.
    EXPECT_EQ(2, screen().m_pageCount);
    XoUIElement* pages = h.find("taskPage");
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ(2u, pages->getChildrenCount());
    EXPECT_EQ(0, pageOf(4)->getTag());
    EXPECT_EQ(1, pageOf(5)->getTag());
    // Places start again on each page. Card 5 is in the first place of page 1 at 0.1, card 4 in
    // the fifth place of page 0 at 0.9.
    EXPECT_DOUBLE_EQ(0.1, x("item5"));
    EXPECT_DOUBLE_EQ(0.9, x("item4"));
    EXPECT_TRUE(pageOf(0)->isVisible());
    // The next page is already built but hidden, so finding a card by name doesn't mean that the
    // player sees it.
    EXPECT_FALSE(pageOf(5)->isVisible());
    EXPECT_DOUBLE_EQ(0, pages->getRelativePosition().x) << "slid back to its place";
    XoUIElement* dots = h.find("DotCheckGroup");
    EXPECT_EQ(3u, dots->getChildrenCount()) << "the marker and two dots";
    // With two pages the marker stands at the middle of its half: (0 + 0.5) / 2 = 0.25 for the
    // first page, 0.75 for the second.
    EXPECT_DOUBLE_EQ(0.25, x("DotSelecter"));
    EXPECT_EQ("任务5", cardLabel(5, "SceneMissionRequirement"));
}

TEST_F(Mission, FiveTasksMakeOnePageAndNoTaskNoPageNoDotAndKeysDoNothing) {
    fill(numbered(5));
    EXPECT_EQ(1, screen().m_pageCount);
    EXPECT_EQ(1u, h.find("taskPage")->getChildrenCount());
    // A second, empty reply has to clear what the first one built. Cards or dots left over would
    // still be found by the checks below.
    fill({});
    EXPECT_EQ(0, screen().m_pageCount);
    EXPECT_EQ(0u, h.find("taskPage")->getChildrenCount());
    EXPECT_EQ(0u, h.find("DotCheckGroup")->getChildrenCount());
    EXPECT_EQ(nullptr, h.find("item0"));
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_LEFT);
    h.keyOk();
    h.frame();
    // -1 means that no card is selected. Arrows must leave it so on an empty list, and OK must not
    // claim with it.
    EXPECT_EQ(-1, screen().m_selectItemTag);
    EXPECT_FALSE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask));
}

TEST_F(Mission, ACardShowsItsLastTargetAndTheNextTasksTargetsFollowBoth) {
    // The target list is flat: entries 0 and 1 belong to the first task and entry 2 to the second.
    // The first card shows its last entry, 1. The second must skip both of them; taking its own
    // index, 1, would show the first task's target again.
    fill({{1, "建房比赛", 1, 4, {{"创建房间", "1/1"}, {"完成比赛", "0/1"}}, {}},
          {2, "对战", 2, 2, {{"对战场数", "3/3"}}, {}}});
    EXPECT_EQ("完成比赛", cardLabel(0, "progressText"));
    EXPECT_EQ("0/1", cardLabel(0, "progressValue"));
    EXPECT_EQ("对战场数", cardLabel(1, "progressText"));
    EXPECT_EQ("3/3", cardLabel(1, "progressValue"));
    // Icon type 4 selects the picture of the card, while statuses 1 and 2 select the pictures for
    // under way and finished.
    EXPECT_EQ("ui/task/task_create.png", h.find("item0")->getChildElement("missionTypePic")->getFile());
    EXPECT_EQ("ui/task/task_underway.png", h.find("item0")->getChildElement("completed")->getFile());
    EXPECT_EQ("ui/task/task_finish.png", h.find("item1")->getChildElement("completed")->getFile());
}

TEST_F(Mission, RewardRowsAreLabelledByTheTaskCardRule) {
    // This reward has both days and a count. On a task card the count wins, so the row reads "X2"
    // and the 7 days aren't shown.
    TRewardItem both{7, "体验卡", "ui/item/x.png", 7, 2};
    fill({{1, "奖励", 2, 1, {}, {gold(1234), card(30), both}}});
    XoUIElement* table = h.find("item0")->getChildElement("tableList");
    ASSERT_EQ(3u, table->getChildrenCount());
    const char* want[] = {"X1234", "30天", "X2"};
    // Row centres for three rows, from the top down with y growing upwards: (2.5 - j) / 3 gives
    // 5/6, 1/2 and 1/6.
    const double ys[] = {5.0 / 6, 0.5, 1.0 / 6};
    for (int j = 0; j < 3; ++j) {
        XoUIElement* row = table->getChildren()[(size_t)j].get();
        EXPECT_EQ(want[j], XoUIElement::castTo<XoUILabelTTF>(row->getChildElement("rewardCount"))->getText());
        EXPECT_NEAR(ys[j], row->getRelativePosition().y, 1e-9);
    }
}

TEST_F(Mission, AClaimSendsTheTasksOwnRewardsInTheClaimOrder) {
    // Counts 2, 0 and 3: the third task's rewards are items 3 to 5.
    std::vector<TRewardItem> five = {gold(1), gold(2), card(3), gold(4), card(5)};
    fill({{11, "a", 2, 1, {}, {five[0], five[1]}},
          {12, "b", 2, 1, {}, {}},
          {13, "c", 2, 1, {}, {five[2], five[3], five[4]}}});
    // getItemIndex() takes a task number from 1 and returns a position from 1: 1 + 2 = 3 for the
    // second task, and 3 + 0 = 3 for the third, since the second owns nothing. claimByTouch(2)
    // below counts cards from 0 and so means that same third task.
    EXPECT_EQ(1, screen().getItemIndex(1));
    EXPECT_EQ(3, screen().getItemIndex(2));
    EXPECT_EQ(3, screen().getItemIndex(3));
    auto m = claimByTouch(2);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_TRUE(loadingShown());
    const auto sent = read<TMessage::TASK_CommitTask>(*m);
    EXPECT_EQ(role.playerId, sent.playerId);
    EXPECT_EQ(13, sent.taskId);
    const XoVectorInt& ids = sent.itemId;
    ASSERT_EQ(3, ids.size());
    EXPECT_EQ("ui/item/card.png", sent.itemIcon.get(0)) << "the picture before the name";
    EXPECT_EQ("月卡", sent.itemName.get(0));
    EXPECT_EQ(3, sent.days.get(0));
    // The claim carries card(3), gold(4) and card(5), so its days are 3, -1, 5 and its counts -1,
    // 4, -1. The -1 entries must be sent too, or the lists would no longer line up by index.
    EXPECT_EQ(-1, sent.count.get(0));
    EXPECT_EQ(4, sent.count.get(1));
    EXPECT_EQ(5, sent.days.get(2));
    EXPECT_EQ(2, screen().m_selectItemTag);

    // The task with no reward sends five empty lists.
    push(granted(13, {}));
    auto empty = claimByTouch(1);
    ASSERT_TRUE(empty);
    const auto none = read<TMessage::TASK_CommitTask>(*empty);
    // A task without rewards can still be claimed; the task id alone identifies it.
    EXPECT_EQ(12, none.taskId);
    EXPECT_TRUE(none.itemId.empty() && none.itemIcon.empty() && none.itemName.empty() && none.days.empty() &&
                none.count.empty());
}

TEST_F(Mission, AGrantedClaimShowsTheOverlayOnTheClockAndMarksItsCardClaimed) {
    fill(numbered(2));
    ASSERT_TRUE(claimByTouch(0));
    push(granted(100, {gold(1234), card(30)}));
    EXPECT_FALSE(loadingShown());
    ASSERT_NE(nullptr, overlay());
    EXPECT_EQ(overlay()->getParent(), screen().m_Root) << "over everything on the screen";
    // The overlay puts the name first and groups the thousands. A card's row shows the same amount
    // as plain "X1234".
    EXPECT_EQ("金币 X1,234", slotText(1));
    EXPECT_EQ("月卡 30天", slotText(2));
    // All three slots exist even for two rewards; the unused one is left blank.
    EXPECT_EQ("", slotText(3));
    EXPECT_TRUE(screen().claimed(0));
    EXPECT_FALSE(claimButton(0)->isEnabled()) << "a granted claim marks its card";
    EXPECT_TRUE(claimButton(1)->isEnabled());

    XoUIElement* sure = overlay()->getChildElement("sureDisplayBtn");
    ASSERT_NE(nullptr, sure);
    EXPECT_DOUBLE_EQ(0.5, sure->getRelativePosition().x);
    // The clock is read on both sides of the one second mark: 0.9 s, then 1.1 s. The second slot
    // is then still on its way from 0.5 to 0.6, and is at rest by 1.4 s.
    h.advance(0.9);
    EXPECT_FALSE(sure->isVisible());
    EXPECT_GT(slotX(2), 0.5);
    EXPECT_LT(slotX(2), 0.6) << "still moving at 0.9 s";
    h.advance(0.2);
    EXPECT_TRUE(sure->isVisible()) << "shown after 1 s";
    h.advance(0.3);
    // Two rewards rest at 0.4 and 0.6, evenly about the middle.
    EXPECT_NEAR(0.4, slotX(1), 1e-9);
    EXPECT_NEAR(0.6, slotX(2), 1e-9);
    EXPECT_NEAR(0.5, slotX(3), 1e-9) << "an empty slot stays at its start";
    EXPECT_NEAR(10, overlay()->getChildElement("rewardItem1")->getScale(), 1e-9);
    // At rest each reward shows on the screen: its picture above its name and
    // count, both above the confirm button.
    const XoRect window{0, 0, 1280, 720}, button = DrawnContrast::boxOf(sure);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        XoUIElement* slot = overlay()->getChildElement("rewardItem" + std::to_string(k));
        const XoRect icon = DrawnContrast::boxOf(slot->getChildElement("getgoodsIcon"));
        const XoRect text = DrawnContrast::boxOf(slot->getChildElement("getgoodsDes"));
        // A box equals its intersection with the window only if it lies wholly inside; a part cut
        // off at any edge makes them differ.
        EXPECT_EQ(icon, icon.intersect(window)) << "the picture off the screen";
        EXPECT_EQ(text, text.intersect(window)) << "the name and count off the screen";
        // y grows upwards here and a box starts at its lower edge, so y + h is the top of the
        // text.
        EXPECT_GE(icon.y, text.y + text.h) << "the picture above its text";
        EXPECT_GE(text.y, button.y + button.h) << "the text above the confirm button";
    }
    h.advance(30);
    ASSERT_NE(nullptr, overlay()) << "nothing closes it by itself";

    XoUIElement* root = screen().m_Root;
    const size_t children = root->getChildrenCount();
    XoUIElement::castTo<XoUIButton>(sure)->press();
    h.frame();
    EXPECT_EQ(nullptr, overlay());
    // Exactly one child goes: the overlay takes its slots and button with it and leaves the rest
    // of the screen alone.
    EXPECT_EQ(children - 1, root->getChildrenCount());
    EXPECT_EQ(nullptr, h.find("MsgBoxConfirmCancel")) << "no rating question off iOS";
}

TEST_F(Mission, MoreThanThreeGrantedItemsFillTheThreeSlotsAndEachClaimAddsAnOverlay) {
    fill(numbered(2));
    ASSERT_TRUE(claimByTouch(0));
    // Four rewards for three slots: the first three are shown in order and the fourth is dropped.
    // Three spread with the first in the middle, the second at 0.3 and the third at 0.7.
    push(granted(100, {gold(1), gold(2), gold(3), gold(4)}));
    h.advance(1.5);
    EXPECT_EQ("金币 X1", slotText(1));
    EXPECT_EQ("金币 X3", slotText(3));
    EXPECT_NEAR(0.3, slotX(2), 1e-9);
    EXPECT_NEAR(0.7, slotX(3), 1e-9);
    EXPECT_EQ(nullptr, overlay()->getChildElement("rewardItem4"));
    ASSERT_TRUE(claimByTouch(1));
    push(granted(101, {}));
    // A further grant neither reuses nor closes the overlay already open. It adds a second one,
    // even when it grants nothing.
    EXPECT_EQ(2, overlays());
}

TEST_F(Mission, ARefusedClaimShowsTheServersTextAndMayBeTriedAgain) {
    fill(numbered(1));
    ASSERT_TRUE(claimByTouch(0));
    server.refuse(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask, "任务还没有完成");
    h.frame();
    h.frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("任务还没有完成", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(nullptr, overlay());
    // A card is marked only when a grant arrives, not when the claim is sent. Marking it earlier
    // would block the second try below.
    EXPECT_FALSE(screen().claimed(0));
    EXPECT_TRUE(claimButton(0)->isEnabled());
    EXPECT_TRUE(claimByTouch(0));
}

TEST_F(Mission, AClaimThatIsNotAnsweredEndsWithTheLoadingBoxTimeOut) {
    fill(numbered(1));
    ASSERT_TRUE(claimByTouch(0));
    // Long enough for the loading box to run out with no reply. The card must come out unclaimed,
    // since nothing confirmed the claim.
    h.advance(10.5);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(nullptr, overlay());
    EXPECT_FALSE(screen().claimed(0));
}

TEST_F(Mission, AnUnfinishedCardIsNotTouchableButOkClaimsItAllTheSame) {
    fill(numbered(2, 1));
    EXPECT_FALSE(claimButton(0)->isEnabled());
    // The handler is called directly, past the disabled button, to show that it sends nothing for
    // an unfinished card by itself.
    screen().onTaskButtonClk(claimButton(0));
    h.frame();
    EXPECT_FALSE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask));
    // OK takes another path, which doesn't look at the status: the claim goes out and the reply
    // decides.
    h.keyOk();
    h.frame();
    auto m = server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(100, read<TMessage::TASK_CommitTask>(*m).taskId);
}

TEST_F(Mission, RightAndLeftWalkTheCardsAndTurnThePages) {
    EXPECT_EQ(nullptr, TGlobal_Frame_Setting_STB::getInstance().getCheckBox()) << "no card yet";
    fill(numbered(7));
    // The ring is on the first card as the cards show, framing it without hiding its texts or button.
    EXPECT_EQ(0, screen().m_selectItemTag);
    EXPECT_EQ("item0", TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag);
    expectRingAboveNeighbours(h, "item0", 2);
    EXPECT_EQ(std::vector<std::string>{}, ringFrameHides(h.find("item0")));
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(0, screen().m_selectItemTag) << "no card before the first";
    // Four steps lead from card 0 to card 4, the last on the first page, so the page must not turn
    // yet. The next step does turn it.
    for (int i = 0; i < 4; ++i) {
        h.keyArrow(KEY_RIGHT);
        EXPECT_EQ(std::vector<std::string>{}, ringFrameHides(h.find("item" + std::to_string(i + 1))));
    }
    EXPECT_EQ(4, screen().m_selectItemTag);
    EXPECT_TRUE(pageOf(4)->isVisible());
    EXPECT_DOUBLE_EQ(0.25, x("DotSelecter"));
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(5, screen().m_selectItemTag);
    EXPECT_TRUE(pageOf(5)->isVisible());
    EXPECT_FALSE(pageOf(4)->isVisible());
    EXPECT_DOUBLE_EQ(0.75, x("DotSelecter"));
    // Of seven cards the last is 6. The first press reaches it and the second has nowhere to go,
    // so the selection neither wraps nor runs past the end.
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(6, screen().m_selectItemTag) << "the last card stays";
    // Nine presses for six steps: the three left over must stop at card 0, with the page turned
    // back on the way.
    for (int i = 0; i < 9; ++i) h.keyArrow(KEY_LEFT);
    EXPECT_EQ(0, screen().m_selectItemTag);
    EXPECT_TRUE(pageOf(0)->isVisible());
    // The desktop's arrows and A act the same.
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_right);
    EXPECT_EQ(1, screen().m_selectItemTag);
}

TEST_F(Mission, ALongListBuildsOnlyThePagesNearTheOneShownAndAClaimOutlivesItsPage) {
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    push(taskList(numbered(10000)));
    // A reply of this size may take several frames to come in, so the loop waits for the list, but
    // for 50 frames at most so that a lost reply fails the next check instead of hanging.
    for (int i = 0; i < 50 && screen().taskCount() == 0; ++i) h.frame();
    h.advance(0.3);
    const int cut = (int)XoWire::kMaxListRows;
    ASSERT_EQ(cut, screen().taskCount());
    // Rounds up, so a last page that is only partly filled still counts.
    EXPECT_EQ((cut + 4) / 5, screen().m_pageCount);
    XoUIElement* pages = h.find("taskPage");
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ(2u, pages->getChildrenCount()) << "the first page and the next";
    EXPECT_EQ(0u, h.find("DotCheckGroup")->getChildrenCount()) << "more pages than dots fit";
    // Card 12 is on page 12 / 5 = 2. Pages 1 to 3 are then held, and page 0 with item0 is gone.
    for (int i = 0; i < 12; ++i) h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(12, screen().m_selectItemTag);
    EXPECT_EQ("item12", TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag);
    ASSERT_NE(nullptr, TGlobal_Frame_Setting_STB::getInstance().getCheckBox());
    EXPECT_TRUE(pageOf(12)->isVisible());
    EXPECT_EQ(3u, pages->getChildrenCount()) << "the page shown and one on each side";
    EXPECT_EQ(nullptr, h.find("item0")) << "the first page is dropped";
    EXPECT_EQ("任务12", cardLabel(12, "SceneMissionRequirement"));
    h.keyOk();
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask));
    push(granted(112, {gold(130)}));
    EXPECT_FALSE(claimButton(12)->isEnabled());
    h.advance(1.1);
    h.keyOk();  // the reward overlay has the keys: OK closes it
    h.frame();
    ASSERT_EQ(nullptr, overlay());
    // Away and back: the card is built again, claimed.
    for (int i = 0; i < 12; ++i) h.keyArrow(KEY_LEFT);
    // Back at card 0 only pages 0 and 1 are held, so card 12 and its disabled button no longer
    // exist. Its claimed state has to come from the screen's own record when the page is built
    // again.
    EXPECT_EQ(nullptr, h.find("item12"));
    for (int i = 0; i < 12; ++i) h.keyArrow(KEY_RIGHT);
    ASSERT_NE(nullptr, claimButton(12));
    EXPECT_FALSE(claimButton(12)->isEnabled()) << "a claimed card stays claimed";
    EXPECT_EQ("ui/task/task_received.png", h.find("item12")->getChildElement("completed")->getFile());
    // The neighbour shows that the mark belongs to one task and not to the rebuilt page.
    EXPECT_TRUE(claimButton(13)->isEnabled());
}

TEST_F(Mission, OnIosAPromptingTaskAsksToRateAfterTheOverlay) {
    // Set before the claim, because the rating question depends on the device. On another device
    // the same closing of the overlay asks nothing.
    TDefaultServerData::getInstance().device = "iOS";
    fill({{1, "评分", 2, 1, {}, {gold(5)}, true, "去评个分吧"}});
    ASSERT_TRUE(claimByTouch(0));
    push(granted(1, {gold(5)}));
    // The confirm button appears after one second, and the question comes only once it has closed
    // the overlay.
    h.advance(1.1);
    XoUIElement::castTo<XoUIButton>(overlay()->getChildElement("sureDisplayBtn"))->press();
    h.frame();
    EXPECT_EQ("去评个分吧", boxText("MsgBoxConfirmCancel"));
}

TEST_F(Mission, BackReturnsToTheRememberedScreenWhenTheButtonHasShrunk) {
    fill(numbered(1));
    h.keyBack();
    h.frame();
    // Leaving waits for the button's shrinking, so one frame after the key the screen is still
    // running; 0.3 s is enough for it to end.
    EXPECT_EQ(TSceneMission::kLayoutName, logintest::running());
    h.advance(0.3);
    EXPECT_EQ("SceneLogin", logintest::running());
    // The screen object is a single instance that outlives its scene. Its root pointer and task
    // list must be cleared, or the next visit would begin with a dead root and old tasks.
    EXPECT_EQ(nullptr, screen().m_Root);
    EXPECT_EQ(0, screen().taskCount());
}

TEST_F(Mission, FromACardDownReachesTheReturnButtonUpTheTopBarAndOkPressesWhatTheRingMarks) {
    fill(numbered(6));
    // The return button lies below the cards, over none of them.
    const XoRect back = DrawnContrast::boxOf(h.find("XoUICheckBox_SceneMission_returnButton"));
    for (int i = 0; i < TSceneMission::kCardsPerPage; ++i)
        EXPECT_TRUE(back.intersect(DrawnContrast::boxOf(h.find("item" + std::to_string(i)))).empty()) << i;
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ("XoUICheckBox_SceneMission_returnButton", stb.m_ElementFlag.value_or(""));
    expectRingOn(h, "XoUICheckBox_SceneMission_returnButton", 1);
    // Up comes back to the nearest card; up again reaches the top bar.
    h.keyArrow(KEY_UP);
    // Down was pressed on card 1, yet Up leads to card 0: the ring goes to the card nearest the
    // return button, not to the one it came from. The selection has to follow the ring, or OK
    // would claim another card than the marked one.
    EXPECT_EQ("item0", stb.m_ElementFlag.value_or(""));
    EXPECT_EQ(0, screen().m_selectItemTag);
    h.keyArrow(KEY_UP);
    // Either of two top bar elements is accepted, as the test only needs the ring to have left the
    // cards upwards.
    const std::string bar = stb.m_ElementFlag.value_or("");
    EXPECT_TRUE(bar == TLayerTopInfoStyle2::kVipButton || bar == "QmButtonSound") << bar;
    // The first Down comes back to the cards, the second goes on to the return button.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    ASSERT_EQ("XoUICheckBox_SceneMission_returnButton", stb.m_ElementFlag.value_or(""));
    h.keyOk();
    EXPECT_TRUE(server.expectNothing()) << "OK on the return button claims nothing";
    h.advance(0.3);
    EXPECT_EQ("SceneLogin", logintest::running());
}

TEST(RewardLabels, TheThreeRulesAndTheSpread) {
    // The three label rules differ when a reward has both days and a count, as with 7 and 2: the
    // task row takes the count ("X2"), the tier row and the overlay take the days ("7天"). Only the
    // overlay adds the name and the thousands commas.
    struct Case {
        TRewardItem item;
        const char* task;
        const char* tier;
        const char* overlay;
    } cases[] = {
        {{1, "金币", "", -1, 1234}, "X1234", "X1234", "金币 X1,234"},
        {{2, "月卡", "", 30, -1}, "30天", "30天", "月卡 30天"},
        {{3, "体验卡", "", 7, 2}, "X2", "7天", "体验卡 7天"},
        {{4, "金币", "", -1, 1234567}, "X1234567", "X1234567", "金币 X1,234,567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(c.task, TRewardLabels::taskRow(c.item));
        EXPECT_EQ(c.tier, TRewardLabels::tierRow(c.item));
        EXPECT_EQ(c.overlay, TRewardLabels::overlay(c.item));
    }
    // The arguments are the number of rewards and the slot, counted from 1. Three don't run left
    // to right: slot 1 is in the middle, slot 2 on the left and slot 3 on the right.
    EXPECT_EQ(0.5, TRewardOverlay::spreadX(1, 1));
    EXPECT_EQ(0.4, TRewardOverlay::spreadX(2, 1));
    EXPECT_EQ(0.6, TRewardOverlay::spreadX(2, 2));
    EXPECT_EQ(0.5, TRewardOverlay::spreadX(3, 1));
    EXPECT_EQ(0.3, TRewardOverlay::spreadX(3, 2));
    EXPECT_EQ(0.7, TRewardOverlay::spreadX(3, 3));
}

TEST_F(Mission, ASharableClaimOffersTheShareButtonWhileSharingIsOn) {
    struct Case {
        bool switchOn;
        bool taskShares;
        bool shareButton;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    // The share button needs both the switch and the task's own flag, so each is turned off once
    // while the other is on. Every round claims task 100 again, which works because fill() starts
    // from a fresh list.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.switchOn) + std::to_string(c.taskShares));
        TModuleSwitchs::getInstance().weiboShareOpen = c.switchOn;
        std::vector<Task> tasks = numbered(1);
        tasks[0].share = c.taskShares;
        fill(tasks);
        ASSERT_TRUE(claimByTouch(0));
        push(granted(100, {gold(10)}));
        ASSERT_NE(nullptr, overlay());
        XoUIElement* share = overlay()->getChildElement("shareBtn");
        XoUIElement* sure = overlay()->getChildElement("sureDisplayBtn");
        EXPECT_EQ(c.shareButton, share != nullptr);
        // The confirm button moves from the middle to 0.4 to make room for the share button at
        // 0.7.
        EXPECT_DOUBLE_EQ(c.shareButton ? 0.4 : 0.5, sure->getRelativePosition().x);
        if (share) {
            EXPECT_DOUBLE_EQ(0.7, share->getRelativePosition().x);
            h.advance(0.9);
            EXPECT_FALSE(share->isVisible());
            h.advance(0.2);
            EXPECT_TRUE(share->isVisible()) << "shown after 1 s with the confirm button";
            XoUIElement::castTo<XoUIButton>(share)->press();
            h.frame();
            ASSERT_NE(nullptr, h.find("LayerShareWeibo"));
            // The text comes from the task's shareContent in the list reply, "分享" and the task's
            // name, not from the grant.
            EXPECT_EQ("分享任务0", TLayerShareWeibo::getInstance().m_Content.value_or("(none)"));
            EXPECT_NE(nullptr, overlay()) << "the overlay stays open";
            // Taken away by hand so that the share layer isn't still over the screen in the next
            // round.
            h.find("LayerShareWeibo")->removeFromParentAndCleanup(true);
        }
        // Without this, overlay() in the next round could find this round's overlay and check the
        // wrong buttons.
        TRewardOverlay::close(screen().m_Root);
        h.frame();
    }
    // The switch is shared by the whole process, so it is turned on again for the tests that run
    // after this one.
    TModuleSwitchs::getInstance().weiboShareOpen = true;
}

TEST_F(Mission, CountsOfTwoToTheThirtyFirstAreHeldToTheListsTheReplyCarries) {
    // Three tasks whose target and item counts all say 2^31-1, with three targets and three items in all.
    const int huge = std::numeric_limits<int>::max();
    fill({{1, "甲", 2, 1, {{"目标一", "1/1"}}, {gold(1)}},
          {2, "乙", 2, 1, {{"目标二", "2/2"}}, {gold(2)}},
          {3, "丙", 2, 1, {{"目标三", "3/3"}}, {gold(3)}}},
         huge);
    // Adding two of these counts already exceeds an int, so the start of each task's entries has
    // to be held to the list length while it is summed up.
    ASSERT_EQ(3, screen().taskCount());
    // The first task's count reaches past every target: no target of the lists is its last.
    EXPECT_EQ("", cardLabel(0, "progressValue"));
    EXPECT_EQ("", cardLabel(2, "progressValue"));
    // The first task takes every item there is; a card draws three reward rows at most.
    EXPECT_EQ(3u, h.find("item0")->getChildElement("tableList")->getChildrenCount());
    // The first task has used up all three items, so the second starts past the end and gets an
    // empty table instead of the same items again.
    EXPECT_EQ(0u, h.find("item1")->getChildElement("tableList")->getChildrenCount());
    auto m = claimByTouch(0);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(3, read<TMessage::TASK_CommitTask>(*m).itemId.size()) << "the claim names the items the lists hold";
}

TEST(RewardList, CountsOverTheFlatListsNeitherOverflowNorRepeatItems) {
    const int huge = std::numeric_limits<int>::max();
    TRewardList list;
    list.itemCount = {huge, huge, huge};
    list.itemId = {1, 2, 3};
    list.itemName = {"a", "b", "c"};
    list.itemIcon = {"", "", ""};
    list.days = {-1, -1, -1};
    list.count = {1, 1, 1};
    // The first count is cut to the three items present; the other two tasks begin behind them and
    // get none.
    EXPECT_EQ(3u, list.itemsOf(1).size());
    EXPECT_EQ(0u, list.itemsOf(2).size());
    EXPECT_EQ(0u, list.itemsOf(3).size());
    EXPECT_EQ(4, list.getItemIndex(3)) << "one past the flat lists";
    list.itemCount = {1, -5, 2};
    // A negative count is taken as zero: 1 + 1 + 0 = 2. Added as it stands, -5 would give a start
    // before the list. The third task then owns entries 2 and 3.
    EXPECT_EQ(2, list.getItemIndex(3));
    ASSERT_EQ(2u, list.itemsOf(3).size());
    EXPECT_EQ(2, list.itemsOf(3)[0].itemId);
}

TEST_F(Mission, AClaimByTheKeysShowsTheOverlayAboveTheCardsAndOkClosesIt) {
    // The switch is turned on and the first task made sharable so that the overlay has two buttons
    // for the ring to move between.
    TModuleSwitchs::getInstance().weiboShareOpen = true;
    auto tasks = numbered(2);
    tasks[0].share = true;
    fill(tasks);
    ASSERT_NO_FATAL_FAILURE(claimFirstByKeys());

    // Drawn above every card.
    const std::vector<XoDrawItem> items = XoDrawList::build(XoDirector::getInstance().getRunningScene());
    int firstOfOverlay = -1, lastOfCards = -1;
    XoUIElement* cards = h.find("taskPage");
    ASSERT_NE(nullptr, cards);
    for (int i = 0; i < (int)items.size(); ++i) {
        // Compares the first item of the overlay with the last item of the cards, so that the
        // whole overlay lies above them, not just some part of it.
        if (isWithin(items[i].element, overlay()) && firstOfOverlay < 0) firstOfOverlay = i;
        if (isWithin(items[i].element, cards)) lastOfCards = i;
    }
    ASSERT_GE(firstOfOverlay, 0);
    EXPECT_LT(lastOfCards, firstOfOverlay) << "the cards are drawn over the reward overlay";

    // The keys are the overlay's: OK does not claim again, the ring goes on its buttons once they show.
    h.advance(1.1);
    // The buttons are hidden for the first second, so the ring can be checked only after it.
    expectRingOn(h, "sureDisplayBtn", 1);
    h.keyArrow(KEY_RIGHT);
    expectRingOn(h, "shareBtn", 1);
    h.keyArrow(KEY_LEFT);
    expectRingOn(h, "sureDisplayBtn", 1);
    h.keyOk();
    h.frame();
    EXPECT_EQ(nullptr, overlay()) << "OK closes the overlay";
    EXPECT_TRUE(server.expectNothing()) << "and claims nothing";
    EXPECT_EQ(TSceneMission::kLayoutName, logintest::running());
    // The cards have the keys again; back leaves.
    h.keyArrow(KEY_RIGHT);
    // The selection was kept at card 0 while the overlay had the keys, so one step right gives 1.
    // The arrows pressed inside the overlay did not move it.
    EXPECT_EQ(1, screen().m_selectItemTag);
}

TEST_F(Mission, BackClosesTheRewardOverlayOnlyAndTheScreenStays) {
    fill(numbered(2));
    ASSERT_NO_FATAL_FAILURE(claimFirstByKeys());
    h.keyBack();
    // Half a second is longer than leaving the screen takes, so a back key that had also reached
    // the screen would show here as SceneLogin.
    h.advance(0.5);
    EXPECT_EQ(nullptr, overlay());
    EXPECT_EQ(TSceneMission::kLayoutName, logintest::running());
}
