// The message-box queue: priorities and slots, one loading box at a time,
// clearing, screen changes and the tip's time on screen.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"
#include "tests/core/MsgTestSupport.h"

// Queues messages on TMsgManager, steps frames through the harness and checks which box opens,
// what it says and which codes come back. A queued message becomes a box only when a later frame
// runs, so the order of steps matters: a check before h.frame() sees the waiting list m_tMsgList,
// a check after it sees the slots and the elements on screen. The base class has already put
// SceneOne up and run one frame, so a test starts with a message layer present. Callbacks are
// recorded as sender and code, and comparing the whole list of codes also proves how many times a
// callback ran.
class MsgQueue : public MsgScreenTest {};

TEST_F(MsgQueue, ConfirmBoxOpensOnTheNextFrameAndCallsBackOnce) {
    Calls calls;
    msgs().showAlertWithYes("hello", &msgs(), calls.fn());
    EXPECT_EQ(h.find("MsgBoxConfirm"), nullptr);
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_CONFIRM), nullptr);
    EXPECT_EQ(text("MsgBoxConfirm"), "hello");
    EXPECT_TRUE(msgs().m_tMsgList.empty());
    EXPECT_EQ(msgs().getMsgBox(2), shown(MSG_TYPE_CONFIRM));  // PRI_HIGH uses slot 2
    ASSERT_TRUE(h.touch("btnConfirm"));
    EXPECT_EQ(calls.codes(), std::vector<int>{RET_CONFIRM});
    // The sender handed to the show call comes back as the first argument of the callback.
    EXPECT_EQ(calls.got[0].first, &msgs());
    EXPECT_EQ(h.find("MsgBoxConfirm"), nullptr);
    EXPECT_FALSE(msgs().hasShownBox());
}

TEST_F(MsgQueue, SlotsByPriority) {
    // Priorities outside the five known ones fall back to slot 5, the slot of PRI_LOWEST, and are
    // logged. So 0, 6 and -3 give 5 with a log line, while PRI_LOWEST gives 5 without one.
    struct Case {
        int priority, slot;
        bool logged;
    } cases[] = {{PRI_HIGHEST, 1, false},
                 {PRI_HIGH, 2, false},
                 {PRI_STANDARD, 3, false},
                 {PRI_LOW, 4, false},
                 {PRI_LOWEST, 5, false},
                 {0, 5, true},
                 {6, 5, true},
                 {-3, 5, true}};
    for (auto& c : cases) {
        // Cleared for each case, or the line logged for priority 0 would still be found in the
        // cases after it.
        h.clearLog();
        EXPECT_EQ(msgs().getMsgBoxObjectPosInList(c.priority), c.slot) << c.priority;
        EXPECT_EQ(h.logContains("has no slot"), c.logged) << c.priority;
    }
    h.clearLog();
    // The setter has no fallback check here, only its log: one line for each of the two bad
    // priorities, just outside either end of the range.
    msgs().setMsgBoxObjectPosInList(0, nullptr);
    msgs().setMsgBoxObjectPosInList(6, nullptr);
    EXPECT_EQ(h.logCount("no slot"), 2);
}

TEST_F(MsgQueue, QueueKeepsPriorityOrderAndArrivalWithinAPriority) {
    // The list grows as a, ba, bac, dbac, dbeac, dbeacf: a message goes behind those of its own
    // priority and before those of a lower one. The first call made "a", so its id 1 ends up
    // fourth in the list.
    for (auto [pri, text] : {std::pair{PRI_LOW, "a"},
                             {PRI_HIGH, "b"},
                             {PRI_LOW, "c"},
                             {PRI_HIGHEST, "d"},
                             {PRI_HIGH, "e"},
                             {PRI_LOWEST, "f"}})
        ASSERT_TRUE(msgs().sendMsg(pri, MSG_TYPE_CONFIRM, text, nullptr, nullptr, -1));
    std::string order;
    std::vector<int> ids;
    for (auto& m : msgs().m_tMsgList) order += m.m_sMsg, ids.push_back(m.m_id);
    EXPECT_EQ(order, "dbeacf");
    // Serial numbers in the order of the calls, never reused.
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 5, 1, 3, 6}));
}

TEST_F(MsgQueue, MessagesWithoutABoxOrOutsideThePrioritiesAreRefused) {
    // The first four rows have a good priority and a type that gets no box; the last three have a
    // type that does get one and a bad priority. Each row therefore has one reason to be refused.
    struct Case {
        int priority, type;
    } cases[] = {
        {PRI_HIGH, MSG_TYPE_CLOSE}, {PRI_HIGH, MSG_TYPE_COMMONSONA}, {PRI_HIGH, MSG_TYPE_SCROLLOUT}, {PRI_HIGH, 42},
        {0, MSG_TYPE_CONFIRM},      {6, MSG_TYPE_AUTODISAPPEAR},     {-1, MSG_TYPE_LOADING}};
    for (auto& c : cases) {
        h.clearLog();
        EXPECT_FALSE(msgs().sendMsg(c.priority, c.type, "x", nullptr, nullptr, -1)) << c.priority << " " << c.type;
        EXPECT_TRUE(h.logContains("refused")) << c.priority << " " << c.type;
    }
    // A refused message must leave no entry behind, since an entry at the head that can never open
    // would block the ones after it.
    EXPECT_TRUE(msgs().m_tMsgList.empty());
    // Nothing holds the queue back.
    msgs().showATip("after");
    h.frame();
    EXPECT_NE(shown(MSG_TYPE_AUTODISAPPEAR), nullptr);
}

TEST_F(MsgQueue, TwoTipsInARowOpenOneAndAHalfSecondsApart) {
    msgs().showATip("first");
    msgs().showATip("second");
    h.frame();
    ASSERT_EQ(text("MsgBoxAutoDisappear"), "first");
    // Taken after the frame that opened the first tip, so the difference below runs from opening
    // to opening and leaves out the wait in the queue.
    const double opened = h.clock().now();
    double secondAt = -1;
    // The limit of 200 frames ends the loop if the second tip never opens; secondAt then stays -1
    // and the check on the difference fails.
    for (int i = 0; i < 200 && secondAt < 0; ++i) {
        h.frame();
        if (text("MsgBoxAutoDisappear") == "second") secondAt = h.clock().now();
    }
    // The first has faded out 1.5 s after it opened; the second opens then.
    EXPECT_NEAR(secondAt - opened, 1.5, 1e-6);
    h.advance(1.5);
    EXPECT_EQ(h.find("MsgBoxAutoDisappear"), nullptr);
    EXPECT_FALSE(msgs().hasShownBox());
}

TEST_F(MsgQueue, ShowLoaddingTwiceInOneFrameOpensOnlyTheSecond) {
    Calls first, second;
    // The two calls pass different senders, so that getSender() on the box that opens tells which
    // message it came from: null means the second.
    msgs().showLoaddingWithTableCallBack(&msgs(), first.fn());
    msgs().showLoaddingWithTableCallBack(nullptr, second.fn());
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_LOADING), 1);
    h.advance(0.5);
    TMsgBoxBase* box = shown(MSG_TYPE_LOADING);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getSender(), nullptr);
    EXPECT_TRUE(msgs().m_tMsgList.empty());
    // The first was dropped while queued: never shown, never called.
    msgs().endLoadding();
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.codes(), std::vector<int>{RET_MANUALCLOSE});
}

TEST_F(MsgQueue, NewLoadingBoxClosesTheShownOneAtOnceAndOpensOnTheNextFrame) {
    Calls other, mine;
    msgs().showLoaddingWithTableCallBack(&msgs(), other.fn());
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    // No frame runs between this call and the next three checks, so the old box must be closed,
    // called back and off the screen before the call returns.
    msgs().showLoaddingWithTableCallBack(&msgs(), mine.fn());
    EXPECT_EQ(other.codes(), std::vector<int>{RET_MANUALCLOSE});
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_EQ(h.find("MsgBoxLoading"), nullptr);
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_TRUE(mine.got.empty());
}

TEST_F(MsgQueue, EndLoaddingDropsAWaitingLoadingMessageAndLeavesTheConfirmBox) {
    Calls confirm, loading;
    msgs().showAlertWithYes("question", nullptr, confirm.fn());
    h.frame();
    msgs().showLoaddingWithTableCallBack(nullptr, loading.fn());
    // Half a second of frames gives the queue many chances to open the loading box; it must still
    // be waiting after them.
    h.advance(0.5);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_LOADING), 1);  // waits behind the box
    msgs().endLoadding();
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_LOADING), 0);
    ASSERT_NE(shown(MSG_TYPE_CONFIRM), nullptr);
    ASSERT_TRUE(h.touch("btnConfirm"));
    // Time passes after the confirm box has gone, to show that the dropped message doesn't open
    // once the way is free.
    h.advance(1);
    EXPECT_EQ(h.find("MsgBoxLoading"), nullptr);
    EXPECT_TRUE(loading.got.empty());
    EXPECT_EQ(confirm.codes(), std::vector<int>{RET_CONFIRM});
}

TEST_F(MsgQueue, LoadingQueuedBehindAConfirmBoxStartsItsTimeOutWhenShown) {
    Calls loading;
    msgs().showAlertWithYes("question");
    h.frame();
    msgs().showLoaddingWithTimeOutAndTableCallBack(3, nullptr, loading.fn());
    // Five seconds is longer than the time-out of 3, so a clock started at queuing would have run
    // out before the box could open.
    h.advance(5);
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
    ASSERT_TRUE(h.touch("btnConfirm"));
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    // 2.9 s after opening nothing has been reported; 0.2 s later, at 3.1 s, the limit of 3 has
    // passed and RET_TIMEOUT arrives once.
    h.advance(2.9);
    EXPECT_TRUE(loading.got.empty());
    h.advance(0.2);
    EXPECT_EQ(loading.codes(), std::vector<int>{RET_TIMEOUT});
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
}

TEST_F(MsgQueue, LoadingWithoutTimeOutStaysUntilEndLoadding) {
    // A time-out of -1 means none: the box is still there after two minutes, and only
    // endLoadding() takes it away.
    msgs().showLoaddingWithTimeOut(-1);
    h.advance(120);
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_EQ(shown(MSG_TYPE_AUTODISAPPEAR), nullptr);
    msgs().endLoadding();
    EXPECT_FALSE(msgs().hasShownBox());
    h.advance(1);
    EXPECT_FALSE(msgs().hasShownBox());  // no time-out tip either
}

TEST_F(MsgQueue, HigherPriorityOpensOnTopAndLowerWaits) {
    msgs().showAlertWithYes("high");
    h.frame();
    ASSERT_NE(msgs().getMsgBox(2), nullptr);
    // A lower priority waits behind the shown PRI_HIGH box, and everything behind it waits too.
    msgs().sendMsg(PRI_LOW, MSG_TYPE_CONFIRM, "low", nullptr, nullptr, -1);
    msgs().sendMsg(PRI_LOWEST, MSG_TYPE_AUTODISAPPEAR, "lowest", nullptr, nullptr, std::nullopt);
    h.advance(1);
    EXPECT_EQ(msgs().getMsgBox(4), nullptr);
    EXPECT_EQ(msgs().getMsgBox(5), nullptr);
    // PRI_HIGHEST goes to the head and opens at once, above the shown box.
    msgs().sendMsg(PRI_HIGHEST, MSG_TYPE_CONFIRMCANCEL, "highest", nullptr, nullptr, -1);
    h.frame();
    ASSERT_NE(msgs().getMsgBox(1), nullptr);
    ASSERT_NE(msgs().getMsgBox(2), nullptr);
    // Drawn above the box it covers.
    const auto& kids = h.find(UI_MSGMANAGER)->getChildren();
    // Gives a box's index among the layer's children. A later child is drawn over an earlier one,
    // so the greater index is the box on top.
    auto at = [&](TMsgBoxBase* b) { return std::find(kids.begin(), kids.end(), b->m_uiThis) - kids.begin(); };
    EXPECT_GT(at(msgs().getMsgBox(1)), at(msgs().getMsgBox(2)));
    // "low" and "lowest" are still waiting: opening the box of the highest priority did not let
    // them through.
    EXPECT_EQ(msgs().m_tMsgList.size(), 2u);
}

TEST_F(MsgQueue, HighQueuedAfterLowOpensFirst) {
    // Both messages are queued before a frame runs, so the order of opening comes from their
    // priorities and not from the order of the calls.
    msgs().sendMsg(PRI_LOW, MSG_TYPE_CONFIRM, "low", nullptr, nullptr, -1);
    msgs().showAlertWithYes("high");
    h.frame();
    EXPECT_EQ(text("MsgBoxConfirm"), "high");
    // The low one waits while a box of a higher priority is shown.
    h.advance(1);
    EXPECT_EQ(msgs().getMsgBox(4), nullptr);
    ASSERT_TRUE(h.touch("btnConfirm"));
    h.frame();
    ASSERT_NE(msgs().getMsgBox(4), nullptr);
    EXPECT_EQ(text("MsgBoxConfirm"), "low");
}

TEST_F(MsgQueue, ClearMsgClosesShownAndDropsQueuedOfThatTypeOnly) {
    Calls shownCb, queuedCb, otherCb;
    // Shown at the highest priority, so that the two PRI_HIGH messages queued next have to wait
    // and clearMsg() meets both a shown and a queued box of its type.
    msgs().sendMsg(PRI_HIGHEST, MSG_TYPE_CONFIRM, "shown", shownCb.fn(), nullptr, -1);
    h.frame();
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, "queued", queuedCb.fn(), nullptr, -1);
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRMCANCEL, "other", otherCb.fn(), nullptr, -1);
    msgs().clearMsg(MSG_TYPE_CONFIRM);
    EXPECT_EQ(shownCb.codes(), std::vector<int>{RET_MANUALCLOSE});
    EXPECT_FALSE(msgs().hasShownBox());
    ASSERT_EQ(msgs().m_tMsgList.size(), 1u);
    EXPECT_EQ(msgs().m_tMsgList[0].m_sMsg, "other");
    h.advance(0.5);
    // The queued message is dropped without a callback, unlike the shown one, which is told
    // RET_MANUALCLOSE.
    EXPECT_TRUE(queuedCb.got.empty());
    EXPECT_NE(shown(MSG_TYPE_CONFIRMCANCEL), nullptr);
    EXPECT_TRUE(otherCb.got.empty());
}

TEST_F(MsgQueue, CloseMsgClosesTheFirstShownBoxAndLeavesTheQueue) {
    Calls a, b;
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, "b", b.fn(), nullptr, -1);
    h.frame();
    msgs().sendMsg(PRI_HIGHEST, MSG_TYPE_CONFIRM, "a", a.fn(), nullptr, -1);
    h.frame();
    ASSERT_NE(msgs().getMsgBox(1), nullptr);
    ASSERT_NE(msgs().getMsgBox(2), nullptr);
    msgs().sendMsg(PRI_LOWEST, MSG_TYPE_CONFIRM, "c", nullptr, nullptr, -1);
    // "First" goes by slot, not by time of opening: "b" opened earlier in slot 2, but "a" in slot
    // 1 is the one closed. The waiting "c" has the same type and is left alone.
    msgs().closeMsg(MSG_TYPE_CONFIRM);
    EXPECT_EQ(a.codes(), std::vector<int>{RET_MANUALCLOSE});
    EXPECT_TRUE(b.got.empty());
    EXPECT_EQ(msgs().getMsgBox(1), nullptr);
    EXPECT_NE(msgs().getMsgBox(2), nullptr);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRM), 1);
    msgs().closeMsg();  // the loading type: none shown
    EXPECT_TRUE(b.got.empty());
}

TEST_F(MsgQueue, CloseMsgWhileTheFirstBoxOfTheTypeIsClosingDoesNothing) {
    Calls b;
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, "b", b.fn(), nullptr, -1);
    h.frame();
    int aCalls = 0;
    msgs().sendMsg(
        PRI_HIGHEST, MSG_TYPE_CONFIRM, "a",
        [&](XoObject*, int) {
            ++aCalls;
            // The closing box is still found during its own callback. The search must stop there:
            // going on to slot 2 would close "b", and closing "a" again would call back twice.
            msgs().closeMsg(MSG_TYPE_CONFIRM);  // finds "a" itself, which is closing
        },
        nullptr, -1);
    h.frame();
    ASSERT_NE(msgs().getMsgBox(1), nullptr);
    ASSERT_NE(msgs().getMsgBox(2), nullptr);
    msgs().getMsgBox(1)->closeMsgBox(RET_CONFIRM);
    EXPECT_EQ(aCalls, 1);
    EXPECT_TRUE(b.got.empty()) << "the next box of the type stays open";
    EXPECT_NE(msgs().getMsgBox(2), nullptr);
}

TEST_F(MsgQueue, ScreenChangeRemovesOpenBoxesWithoutCallbacksAndQueuedOnesOpenOnTheNextScreen) {
    Calls open, next;
    msgs().showAlertWithYesAndNo("open", nullptr, open.fn());
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_CONFIRMCANCEL), nullptr);
    msgs().showAlertWithYes("next", nullptr, next.fn());
    replaceScene("SceneTwo", false);
    // This frame only changes the screen and takes the old box with it. The waiting message needs
    // the next frame to open, on the new screen's layer.
    h.frame();
    EXPECT_EQ(screen(), "SceneTwo");
    EXPECT_TRUE(open.got.empty());
    EXPECT_EQ(shown(MSG_TYPE_CONFIRMCANCEL), nullptr);
    EXPECT_EQ(h.find("MsgBoxConfirmCancel"), nullptr);
    h.frame();
    EXPECT_EQ(text("MsgBoxConfirm"), "next");
    EXPECT_EQ(h.find("MsgBoxConfirm")->getParent(), h.find(UI_MSGMANAGER));
    // The screen takes no keys: the open box takes the remote's OK all the same.
    EXPECT_TRUE(h.keyOk());
    EXPECT_EQ(next.codes(), std::vector<int>{RET_CONFIRM});
    EXPECT_TRUE(open.got.empty());
}

TEST_F(MsgQueue, MessageQueuedInTheFrameOfAScreenSwitchOpensOnTheNewScreen) {
    Calls cb;
    // The switch is asked for before the message is queued, yet both fall in the same frame. The
    // message must outlast the change, so it is still counted after the first frame and opens in
    // the second.
    replaceScene("SceneTwo", false);
    msgs().showAlertWithYes("during the switch", nullptr, cb.fn());
    h.frame();
    EXPECT_EQ(screen(), "SceneTwo");
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRM), 1);
    h.frame();
    EXPECT_EQ(text("MsgBoxConfirm"), "during the switch");
}

TEST_F(MsgQueue, MessageQueuedWithoutAScreenOpensWhenTheNextLayerEnters) {
    // Without a frame there is no message layer, m_MsgUIRoot is null and the queue stands still
    // until a screen with a layer enters.
    replaceSceneByNewScene(std::make_shared<XoScene>(1280, 720));  // a scene without a frame
    h.frame();
    EXPECT_EQ(msgs().m_MsgUIRoot, nullptr);
    msgs().showATip("waiting");
    h.advance(1);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_AUTODISAPPEAR), 1);
    replaceScene("SceneOne", false);
    h.frame();
    EXPECT_NE(msgs().m_MsgUIRoot, nullptr);
    h.frame();
    EXPECT_EQ(text("MsgBoxAutoDisappear"), "waiting");
}

TEST_F(MsgQueue, BoxThatCannotBeBuiltStaysAtTheHead) {
    // Copies the layout before the entry is replaced, so that the same text can be put back below.
    auto keep = *XoLayoutStore::getInstance().getLayout("MsgBoxConfirm");
    XoLayoutStore::getInstance().addLayout("MsgBoxConfirm", "<Element Type=\"NoSuchType\"/>");
    msgs().showAlertWithYes("later");
    msgs().showATip("behind");
    h.advance(0.5);
    EXPECT_FALSE(msgs().hasShownBox());
    // The message that failed keeps its place and the tip behind it does not overtake it, though
    // nothing is shown.
    EXPECT_EQ(msgs().m_tMsgList.size(), 2u);
    EXPECT_TRUE(h.logContains("layout cannot be built"));
    XoLayoutStore::getInstance().addLayout("MsgBoxConfirm", keep);
    // The head is tried again as frames run, so it opens as soon as its layout can be built, with
    // no new call.
    h.frame();
    EXPECT_EQ(text("MsgBoxConfirm"), "later");
}

TEST_F(MsgQueue, CallbackMayQueueAndItOpensOnTheNextFrame) {
    int calls = 0;
    msgs().showAlertWithYes("one", nullptr, [&](XoObject*, int) {
        ++calls;
        msgs().showAlertWithYes("two");
        // With no loading box about, this must do nothing; above all it must not drop the confirm
        // message queued one line earlier.
        msgs().endLoadding();
    });
    h.frame();
    ASSERT_TRUE(h.touch("btnConfirm"));
    EXPECT_EQ(calls, 1);
    // "two" was queued while "one" was closing, and must not open within the same touch.
    EXPECT_EQ(h.find("MsgBoxConfirm"), nullptr);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRM), 1);
    h.frame();
    EXPECT_EQ(text("MsgBoxConfirm"), "two");
}

TEST_F(MsgQueue, QueueSurvivesTheLayerLeaving) {
    msgs().showAlertWithYes("kept");
    // The layer leaves without a next one: nothing is pumped, nothing is lost.
    h.runningFrame()->getChildElement(UI_MSGMANAGER)->removeFromParentAndCleanup(true);
    // The manager lets go of its root when the layer leaves, so the frames below have no layer to
    // open a box on.
    EXPECT_EQ(msgs().m_MsgUIRoot, nullptr);
    h.advance(1);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRM), 1);
}

TEST_F(MsgQueue, WaitingTipsAreBoundedAndNotRepeatedButAlertsAreNeverDropped) {
    // A flood of long tips, as a server's error messages can bring.
    const std::string longText(60 * 1024, 'x');
    // The number in front makes each text different, so the rule against repeats does not apply
    // and only the limit holds the list down. Without it, about 60 MB of text would wait.
    for (int i = 0; i < 1000; ++i) msgs().showATip(std::to_string(i) + longText);
    EXPECT_EQ(msgs().m_tMsgList.size(), TMsgManager::kMaxWaiting);
    EXPECT_TRUE(h.logContains("dropped"));

    Calls alert;
    msgs().showAlertWithYes("still shown", nullptr, alert.fn());
    msgs().showAlertWithYesAndNo("still asked");
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRM), 1);
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_CONFIRMCANCEL), 1);
    // The tips have already filled the list, so both alerts go past the limit: it binds tips only,
    // since an alert may carry a question whose answer the caller waits for.
    EXPECT_EQ(msgs().m_tMsgList.size(), TMsgManager::kMaxWaiting + 2);

    // A tip already waiting with the same text is not queued again.
    msgs().clearMsg(MSG_TYPE_AUTODISAPPEAR);
    msgs().showATip("same");
    msgs().showATip("same");
    msgs().showATip("other");
    EXPECT_EQ(msgs().countQueued(MSG_TYPE_AUTODISAPPEAR), 2);
}

TEST_F(MsgQueue, OnAScreenWithoutKeysTheRemoteAndTheDesktopKeysAnswerTheOpenBox) {
    // Back on a one-button box gives RET_CONFIRM, as it has no other answer; on a yes/no box it
    // gives RET_CANCEL. The desktop keys A and S stand for OK and back.
    struct Case {
        const char* name;
        bool yesNo;
        std::function<bool()> press;
        int code;
    } cases[] = {
        {"OK on a one-button box", false, [&] { return h.keyOk(); }, RET_CONFIRM},
        {"back on a one-button box", false, [&] { return h.keyBack(); }, RET_CONFIRM},
        {"OK on a yes/no box", true, [&] { return h.keyOk(); }, RET_CONFIRM},
        {"back on a yes/no box", true, [&] { return h.keyBack(); }, RET_CANCEL},
        {"desktop A", true, [&] { return h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a); }, RET_CONFIRM},
        {"desktop S", true, [&] { return h.keyboard(WMType::WM_KEYDOWN, KEYType::key_s); }, RET_CANCEL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        if (c.yesNo)
            msgs().showAlertWithYesAndNo("?", nullptr, calls.fn());
        else
            msgs().showAlertWithYes("!", nullptr, calls.fn());
        h.frame();
        // Tried while the box is open and before the real press: a key release and an arrow must
        // be passed on and leave the box unanswered, so that the single code below comes from the
        // press alone.
        EXPECT_FALSE(h.keyboard(WMType::WM_KEYUP, KEYType::key_a)) << "a release is no press";
        EXPECT_FALSE(h.keyArrow(KEY_LEFT)) << "arrows are the screen's";
        EXPECT_TRUE(c.press());
        EXPECT_EQ(calls.codes(), std::vector<int>{c.code});
        h.advance(1);
        EXPECT_FALSE(msgs().hasShownBox());
    }
    EXPECT_FALSE(h.keyOk()) << "no box: the key goes to the screen, which takes none";
}
