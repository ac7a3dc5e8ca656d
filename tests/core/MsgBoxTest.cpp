// The four message boxes: what they show, their keys, their time-outs, their
// result codes and the touch lock.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgBoxAutoDisappear.h"
#include "platform/ui/XoUIButton.h"
#include "testkit/RecordingObject.h"
#include "tests/core/MsgTestSupport.h"

// Adding SceneUnder here does not open it: only the two touch lock tests call replaceScene for it.
// In the others the boxes appear without it, after a message is sent and h.frame() has run.
class MsgBox : public MsgScreenTest {
protected:
    MsgBox() {
        registerRecordingObjects();
        // A screen with a button in the corner, away from the boxes' buttons.
        addScreen("SceneUnder", "TSceneAlpha",
                  "<Element Type=\"XoUIButton\" Name=\"under\" PushFunctionName=\"onPress\" "
                  "RelativePosition=\"0.1,0.1\" RelativeSize=\"0.1,0.1\"/>");
    }
    // Counts the recorded calls that start with "TSceneAlpha.onPress": rfind with position 0 can
    // match only at the start, and each comparison adds 0 or 1. The records sit in a singleton and
    // pile up, so a test that loops over cases clears them first.
    int presses() {
        int n = 0;
        for (auto& c : TSceneAlpha::getInstance().calls) n += c.rfind("TSceneAlpha.onPress", 0) == 0;
        return n;
    }
    // Gives -1 for an element that is not on screen, which keeps it apart from 0, a fully
    // transparent one.
    int opacity(const char* name) {
        XoUIElement* e = h.find(name);
        return e ? e->getOpacity() : -1;
    }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
};

TEST_F(MsgBox, TipWithoutTextShowsAnEmptyLabelAndFadesOutAfterOneSecond) {
    Calls calls;
    // The 7 is a time-out the tip must ignore; it reports 1 below.
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_AUTODISAPPEAR, "", calls.fn(), nullptr, 7);
    h.frame();
    TMsgBoxBase* tip = shown(MSG_TYPE_AUTODISAPPEAR);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(text("MsgBoxAutoDisappear"), "");
    EXPECT_EQ(tip->getMsgTimeOut(), 1);  // its own time-out, whatever the message said
    EXPECT_EQ(tip->m_uiThis->getZOrder(), 10001);
    // The clock is read at three points. At 0.95 s the one second has not passed and both elements
    // are opaque. At 1.25 s they are halfway through the 0.5 s fade, and the callback has not run.
    // At 1.55 s the fade is over, the box is gone and RET_TIMEOUT arrives.
    h.advance(0.95);
    EXPECT_EQ(opacity("TextField"), 255);
    EXPECT_EQ(opacity("TextBg"), 255);
    h.advance(0.3);
    EXPECT_LT(opacity("TextField"), 255);
    EXPECT_LT(opacity("TextBg"), 255);
    EXPECT_TRUE(calls.got.empty());
    h.advance(0.3);
    EXPECT_EQ(h.find("MsgBoxAutoDisappear"), nullptr);
    EXPECT_EQ(calls.codes(), std::vector<int>{RET_TIMEOUT});
}

TEST_F(MsgBox, TipFadeDescription) {
    // The whole string is compared, so attribute order and the six decimals count too. Only the
    // form made with true names a FinishFunction.
    EXPECT_EQ(TMsgBoxAutoDisappear::fadeXml(true),
              "<Action Type=\"XoUIActionFadeTo\" EaseRate=\"10.000000\" Duration=\"0.500000\" Opacity=\"0\" "
              "IsLoop=\"False\" IsChildAction=\"True\" RunTimes=\"1\" FinishFunction=\"FadeToFinish\"/>");
    EXPECT_EQ(TMsgBoxAutoDisappear::fadeXml(false).find("FinishFunction"), std::string::npos);
}

TEST_F(MsgBox, LoadingWithTheDefaultCallbackShowsTheTimeOutTip) {
    msgs().showLoadding();
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_EQ(shown(MSG_TYPE_LOADING)->getSender(), &msgs());
    // The two steps straddle ten seconds: still open at 9.9, closed at 10.1.
    h.advance(9.9);
    EXPECT_NE(shown(MSG_TYPE_LOADING), nullptr);
    h.advance(0.2);
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
    // The tip is a message of its own, sent when the loading box times out, so it gets a frame
    // before its text is read.
    h.frame();
    EXPECT_EQ(text("MsgBoxAutoDisappear"), TClientText::Msg_ShowLoadingTimeOut);
    // Compared with the literal as well, so that a changed constant cannot pass by agreeing with
    // itself.
    EXPECT_EQ(text("MsgBoxAutoDisappear"), "联网超时,请重试!");
}

TEST_F(MsgBox, LoadingEndedByEndLoaddingShowsNothing) {
    msgs().showLoadding();
    h.frame();
    msgs().endLoadding();
    // Twelve seconds is past the ten-second limit, so a timer that outlived the box would bring up
    // the time-out tip here.
    h.advance(12);
    EXPECT_FALSE(msgs().hasShownBox());
    EXPECT_TRUE(msgs().m_tMsgList.empty());
}

TEST_F(MsgBox, LoadingTimeOutWhoseCallbackEndsLoadingClosesOnce) {
    int calls = 0;
    // The callback re-enters the manager while the box is still closing. If either call closed the
    // box again, the callback would run a second time and the count would not be 1.
    msgs().showLoaddingWithTimeOutAndTableCallBack(2, nullptr, [&](XoObject*, int code) {
        ++calls;
        EXPECT_EQ(code, RET_TIMEOUT);
        EXPECT_NE(shown(MSG_TYPE_LOADING), nullptr);  // still in its slot while the callback runs
        msgs().endLoadding();
        msgs().closeMsg(MSG_TYPE_LOADING);
    });
    h.frame();
    h.advance(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(msgs().hasShownBox());
    EXPECT_EQ(h.find("MsgBoxLoading"), nullptr);
}

TEST_F(MsgBox, LoadingTimeOuts) {
    // A message without a time-out gets 8 seconds, while -1 and 0 are kept as they are and both
    // mean no limit.
    struct Case {
        std::optional<int> given;
        std::optional<int> kept;
        double closesAfter;  // seconds after it opened; 0: stays
    } cases[] = {{std::nullopt, 8, 8}, {3, 3, 3}, {-1, -1, 0}, {0, 0, 0}};
    for (auto& c : cases) {
        Calls calls;
        msgs().sendMsg(PRI_HIGH, MSG_TYPE_LOADING, "", calls.fn(), nullptr, c.given);
        h.frame();
        TMsgBoxBase* box = shown(MSG_TYPE_LOADING);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMsgTimeOut(), c.kept);
        if (c.closesAfter > 0) {
            // Stops just short of the limit, then steps just over it: for 8 that is 7.9 and 8.1
            // seconds.
            h.advance(c.closesAfter - 0.1);
            EXPECT_TRUE(calls.got.empty());
            h.advance(0.2);
            EXPECT_EQ(calls.codes(), std::vector<int>{RET_TIMEOUT});
        } else {
            // Thirty seconds is well past the default of 8, so a box that fell back to the default
            // would be caught.
            h.advance(30);
            EXPECT_TRUE(calls.got.empty());
            msgs().endLoadding();
            EXPECT_EQ(calls.codes(), std::vector<int>{RET_MANUALCLOSE});
        }
        EXPECT_FALSE(msgs().hasShownBox());
    }
}

TEST_F(MsgBox, ButtonBoxesHaveNoTimeOut) {
    for (int type : {MSG_TYPE_CONFIRM, MSG_TYPE_CONFIRMCANCEL}) {
        Calls calls;
        // The 3 is dropped in favour of -1, so the box outlasts the 20 seconds and leaves only
        // through clearMsg, which reports RET_MANUALCLOSE.
        msgs().sendMsg(PRI_HIGH, type, "t", calls.fn(), nullptr, 3);
        h.frame();
        ASSERT_NE(shown(type), nullptr);
        EXPECT_EQ(shown(type)->getMsgTimeOut(), -1);
        h.advance(20);
        EXPECT_NE(shown(type), nullptr);
        EXPECT_TRUE(calls.got.empty());
        msgs().clearMsg(type);
        EXPECT_EQ(calls.codes(), std::vector<int>{RET_MANUALCLOSE});
    }
}

TEST_F(MsgBox, ConfirmCancelOpensWithConfirmFocusedAndItsButtonsGiveTheirCodes) {
    struct Case {
        const char* button;
        int code;
    } cases[] = {{"btnConfirm", RET_CONFIRM}, {"btnCancel", RET_CANCEL}};
    for (auto& c : cases) {
        Calls calls;
        // Moves the focus to the other button first, so finding btnConfirm focused proves that
        // opening the box set it, and that it is not left from before.
        stb().focusBoxButton("btnCancel");
        msgs().showAlertWithYesAndNo("sure?", &msgs(), calls.fn());
        h.frame();
        EXPECT_EQ(text("MsgBoxConfirmCancel"), "sure?");
        EXPECT_EQ(stb().m_PopUpMsgBoxFocus, "btnConfirm");
        EXPECT_EQ(h.findAs<XoUIButton>("btnConfirm")->getButtonStatus(), 1);
        EXPECT_EQ(h.findAs<XoUIButton>("btnCancel")->getButtonStatus(), 0);
        // The callback has run and the box is gone by the time touch returns; no further frame is
        // needed.
        ASSERT_TRUE(h.touch(c.button));
        EXPECT_EQ(calls.codes(), std::vector<int>{c.code}) << c.button;
        EXPECT_EQ(h.find("MsgBoxConfirmCancel"), nullptr);
    }
}

TEST_F(MsgBox, ConfirmBoxKeysAndAbsentCallback) {
    // OK and back both press the one button; arrows are not the box's.
    struct Case {
        int key;
        bool used;
    } cases[] = {{KEY_OK, true}, {KEY_EXIT, true}, {KEY_LEFT, false}, {KEY_DOWN, false}};
    for (auto& c : cases) {
        Calls calls;
        msgs().showAlertWithYes("one", nullptr, calls.fn());
        h.frame();
        // The return value tells whether the box consumed the key. An arrow gives false, leaves
        // the box open and calls nothing.
        EXPECT_EQ(stb().CommonMessageBoxYesOption(h.runningFrame(), c.key), c.used) << c.key;
        EXPECT_EQ(calls.codes(), c.used ? std::vector<int>{RET_CONFIRM} : std::vector<int>{}) << c.key;
        // After an arrow key the box is still open and must go before the next case. Its callback
        // fires here, after the codes were checked.
        msgs().clearMsg(MSG_TYPE_CONFIRM);
    }
    // No callback: the button closes the box and calls nothing.
    msgs().showAlertWithYes("no callback");
    h.frame();
    ASSERT_TRUE(h.touch("btnConfirm"));
    EXPECT_FALSE(msgs().hasShownBox());
    // With no box open, OK is not consumed.
    EXPECT_FALSE(stb().CommonMessageBoxYesOption(h.runningFrame(), KEY_OK));
}

TEST_F(MsgBox, ASecondCloseIsIgnored) {
    for (int type : {MSG_TYPE_CONFIRM, MSG_TYPE_CONFIRMCANCEL, MSG_TYPE_AUTODISAPPEAR}) {
        int calls = 0;
        msgs().sendMsg(
            PRI_HIGH, type, "x",
            [&](XoObject*, int) {
                // Runs inside the first close and tries to close the same box in two more ways.
                // Neither may reach the callback again, or the count would pass 1.
                ++calls;
                msgs().clearMsg(type);  // the box is closing: its own clear finds it and does nothing
                if (TMsgBoxBase* self = shown(type)) self->closeMsgBox(RET_CANCEL);
            },
            nullptr, -1);
        h.frame();
        TMsgBoxBase* box = shown(type);
        ASSERT_NE(box, nullptr);
        // Shares ownership of the box, so the second closeMsgBox below still has a live object
        // even if the manager has let go of it.
        auto keep = box->shared_from_this();
        box->closeMsgBox(RET_CONFIRM);
        box->closeMsgBox(RET_CONFIRM);
        EXPECT_EQ(calls, 1) << type;
        EXPECT_FALSE(msgs().hasShownBox());
    }
}

TEST_F(MsgBox, TheLockFlagDecidesWhetherTouchesReachTheScreen) {
    replaceScene("SceneUnder", false);
    h.frame();
    struct Case {
        bool lock;
        int presses;
    } cases[] = {{true, 0}, {false, 1}};
    for (auto& c : cases) {
        // The recorder outlives a pass, so presses from the previous case would otherwise be
        // counted.
        TSceneAlpha::getInstance().calls.clear();
        msgs().showAlertWithYes("box", nullptr, nullptr, c.lock);
        h.frame();
        ASSERT_NE(shown(MSG_TYPE_CONFIRM), nullptr);
        EXPECT_EQ(h.find(UI_MSGMANAGER)->isTouchContainerEnabled(), c.lock);
        // The result of the touch is not checked, since with the lock it is meant to reach
        // nothing; presses() decides. The locked case goes from 0 to 1 after closing, the unlocked
        // one from 1 to 2.
        h.touch("under");
        EXPECT_EQ(presses(), c.presses) << c.lock;
        // The box's own button works either way, and closing frees the lock.
        ASSERT_TRUE(h.touch("btnConfirm"));
        EXPECT_FALSE(h.find(UI_MSGMANAGER)->isTouchContainerEnabled());
        h.touch("under");
        EXPECT_EQ(presses(), c.presses + 1) << c.lock;
    }
}

TEST_F(MsgBox, TheTouchLockHoldsWhileAnyOpenBoxAskedForIt) {
    replaceScene("SceneUnder", false);
    h.frame();
    auto locked = [&] { return h.find(UI_MSGMANAGER)->isTouchContainerEnabled(); };
    // A locked box, then boxes of a higher priority over it, with and without the lock.
    struct Case {
        bool lockOver;
        const char* what;
    } cases[] = {{false, "a box without the lock opens over a locked one"},
                 {true, "a locked box over a locked one closes"}};
    for (const auto& c : cases) {
        TSceneAlpha::getInstance().calls.clear();
        // Each message gets its own frame, so the first box is already open when the one with the
        // higher priority arrives.
        msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, "under", nullptr, nullptr, -1, true);
        h.frame();
        msgs().sendMsg(PRI_HIGHEST, MSG_TYPE_CONFIRM, "over", nullptr, nullptr, -1, c.lockOver);
        h.frame();
        ASSERT_NE(msgs().getMsgBox(1), nullptr) << c.what;
        EXPECT_TRUE(locked()) << c.what;
        // Slot 1 holds the upper box and slot 2 the lower. Closing the upper one must leave the
        // layer locked, because the lower box asked for the lock and is still open; the lower box
        // keeps its slot.
        msgs().getMsgBox(1)->closeMsgBox(RET_CONFIRM);
        EXPECT_TRUE(locked()) << c.what;
        h.touch("under");
        EXPECT_EQ(presses(), 0) << c.what;
        msgs().getMsgBox(2)->closeMsgBox(RET_CONFIRM);
        EXPECT_FALSE(locked()) << c.what;
    }
    // A locked loading box over an unlocked box: closing it frees the layer.
    msgs().sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, "under", nullptr, nullptr, -1, false);
    h.frame();
    msgs().sendMsg(PRI_HIGHEST, MSG_TYPE_LOADING, "", nullptr, nullptr, -1, true);
    h.frame();
    EXPECT_TRUE(locked());
    msgs().endLoadding();
    EXPECT_FALSE(locked());
}

TEST_F(MsgBox, BoxesHaveNoneWithoutMessageOrLayer) {
    TMsg msg;
    XoUIElement* layer = h.find(UI_MSGMANAGER);
    EXPECT_EQ(TMsgBoxAutoDisappear::create(nullptr, &msg), nullptr);
    EXPECT_EQ(TMsgBoxAutoDisappear::create(layer, nullptr), nullptr);
    // A refused create must also leave nothing attached to the layer.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}
