// The server's error message over the scripted server: the loading box ends,
// the server's text shows as a tip and the refused request's error callback runs.
#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocolProcessorError.h"
#include "tests/net/NetTestSupport.h"

using namespace nettest;

namespace {
// Lets the scripted server refuse requests and checks what the error processor makes of each
// refusal. The refusal arrives as an ordinary message for a handler that exists only while
// connected; it ends the loading box, queues a tip and looks up a callback by the refused main and
// sub id. One callback is stored per id pair, together with the sender it is called with. It stays
// stored through refusals and reconnects until it is replaced or unregistered.
constexpr int kMain = TProtocol::MAIN_ACCOUNT, kSub = TProtocol::ACCOUNT_GetRoleActorList;
}

class ProtocolError : public NetTest {
protected:
    // The error handler is registered with the connection, so every test needs one. A fatal
    // failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(connect()); }
    TProtocolProcessorError& error() { return TProtocolProcessorError::getInstance(); }
    TMsgManager& msgs() { return TMsgManager::getInstance(); }
    // Tips queued with this text.
    int tips(const std::string& text) {
        int n = 0;
        for (const auto& m : msgs().m_tMsgList)
            if (m.m_iType == MSG_TYPE_AUTODISAPPEAR && m.m_sMsg == text) {
                // Checked for each matching tip, so waiting for a text also verifies that its tip
                // locks the screen.
                EXPECT_TRUE(m.m_bLockScreen);
                ++n;
            }
        return n;
    }
    int loadingBoxes() {
        int n = 0;
        // The comparison adds 1 for a loading box and 0 for any other entry.
        for (const auto& m : msgs().m_tMsgList) n += m.m_iType == MSG_TYPE_LOADING;
        return n;
    }
    // Sends a request with the loading box, as a screen does, and lets the server refuse it.
    // Ids that are no request of the client are refused without being sent.
    void requestRefused(const std::string& text, int mainId = kMain, int subId = kSub) {
        // Null for ids without a shape, hence the check before asking for the direction.
        const TProtocol::Shape* shape = TProtocol::shapeOf(mainId, subId);
        if (shape && shape->sentByClient()) {
            sendProtocol(TProtocol::getSender(mainId, subId), true);
            h.frame();  // the pump sends it
            // The server must have read the request before it refuses it, as in a real exchange.
            ASSERT_TRUE(server.expect(mainId, subId)) << server.lastError();
        }
        server.refuse(mainId, subId, text, 1234);
        // Use a text that is not queued yet: an older tip with the same text would end the wait at
        // once.
        ASSERT_TRUE(until([&] { return tips(text) > 0; })) << text;
    }
    TProtocolProcessorError::ErrorFn recordInto(std::vector<XoObject*>& into) {
        // The vector is captured by reference and must outlive the stored callback.
        return [&into](XoObject* sender) { into.push_back(sender); };
    }
    std::vector<XoObject*> called;
};

TEST_F(ProtocolError, TheHandlerIsRegisteredWhileConnected) {
    EXPECT_TRUE(errorHandlerRegistered());
    // Both ids are 127, and "istt" gives the types of the error message's four fields.
    EXPECT_TRUE(error().holds("127-127-TProtocolProcessorError:pcb_AllProtocolErrorCallback-istt"));
    ASSERT_TRUE(dropByServer());
    // The drop removes this handler from the socket and from the set, while other processors keep
    // theirs. The next connect puts it back.
    EXPECT_FALSE(errorHandlerRegistered());
    EXPECT_TRUE(error().processorList.empty());
    ASSERT_TRUE(connect());
    EXPECT_TRUE(errorHandlerRegistered());
}

TEST_F(ProtocolError, ARefusalReachesItsErrorCallbackWithTheServerTextAsATip) {
    error().regErrorCallBack(kMain, kSub, recordInto(called), &owner);
    requestRefused("卡牌使用失败");
    EXPECT_EQ(tips("卡牌使用失败"), 1);
    // The box was raised by the request itself, sent with the loading flag inside requestRefused.
    EXPECT_EQ(loadingBoxes(), 0);
    EXPECT_EQ(called, std::vector<XoObject*>{&owner});
    // The callback stays stored: a second refusal calls it again.
    requestRefused("again");
    EXPECT_EQ(called.size(), 2u);
    EXPECT_TRUE(error().hasErrorCallBack(kMain, kSub));
}

TEST_F(ProtocolError, ARefusalWithoutCallbackEndsTheLoadingBoxAndShowsTheTipOnly) {
    error().regErrorCallBack(kMain, TProtocol::BATTLE_UseCardOk, recordInto(called), &owner);
    requestRefused("not now");
    EXPECT_EQ(loadingBoxes(), 0);
    EXPECT_TRUE(called.empty());
    // A refusal concerns one request and does not end the connection.
    EXPECT_TRUE(net().isConnected());
}

TEST_F(ProtocolError, TheSameSubIdInAnotherGroupIsAnotherRequest) {
    error().regErrorCallBack(kMain, kSub, recordInto(called), &owner);
    // The refused pair is 11/13 and the stored one 10/13. Only the main id differs, which is
    // enough to miss the callback.
    requestRefused("other group", TProtocol::MAIN_BULLETINT, kSub);
    EXPECT_TRUE(called.empty());
    requestRefused("role list refused", kMain, kSub);
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(ProtocolError, ANewCallbackReplacesTheOldOneAndUnregForgetsIt) {
    std::vector<XoObject*> first;
    Probe other("other", nullptr);
    error().regErrorCallBack(kMain, kSub, recordInto(first), &owner);
    // Same id pair, so both the function and the sender of the first registration are replaced.
    error().regErrorCallBack(kMain, kSub, recordInto(called), &other);
    requestRefused("replaced");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(called, std::vector<XoObject*>{&other});
    error().unregErrorCallBack(kMain, kSub);
    error().unregErrorCallBack(kMain, kSub);  // none stored: nothing
    requestRefused("forgotten");
    // Still the one call from "replaced"; the refusal after unregistering added none.
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(ProtocolError, ACallbackMayForgetItselfWhileItRuns) {
    int calls = 0;
    error().regErrorCallBack(
        kMain, kSub,
        [&](XoObject*) {
            ++calls;
            // Removes the entry whose function is running at this moment. The processor has to
            // cope with that, and the second refusal must find nothing stored.
            TProtocolProcessorError::getInstance().unregErrorCallBack(kMain, kSub);
        },
        &owner);
    requestRefused("once");
    requestRefused("twice");
    EXPECT_EQ(calls, 1);
}

namespace {
// Stands for a screen that passes a member function without parameters; the object itself serves
// as the sender.
struct Screen : XoObject {
    Screen() : XoObject("Screen") {}
    void useCardFail() { ++fails; }
    int fails = 0;
};
}  // namespace

TEST_F(ProtocolError, AMemberFunctionOfTheSenderAsCallback) {
    Screen screen;
    error().regErrorCallBack(kMain, kSub, &screen, &Screen::useCardFail);
    requestRefused("member");
    EXPECT_EQ(screen.fails, 1);
    // An absent function stores nothing.
    error().regErrorCallBack(kMain, kSub, nullptr, &owner);
    // The member callback was stored under this pair before, so registering an absent function
    // also removes what was there.
    EXPECT_FALSE(error().hasErrorCallBack(kMain, kSub));
}

TEST_F(ProtocolError, CallbacksOutliveTheConnection) {
    error().regErrorCallBack(kMain, kSub, recordInto(called), &owner);
    // Empties the processor's handler registration but not its error callbacks, which are kept
    // apart from it.
    ASSERT_TRUE(dropByServer());
    ASSERT_TRUE(connect());
    requestRefused("after a reconnect");
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(ProtocolError, AShortErrorMessageCallsNothing) {
    error().regErrorCallBack(kMain, kSub, recordInto(called), &owner);
    msgs().showLoadding();
    // Cut before the refused request's ids.
    server.pushWire(TProtocol::MAIN_ERROR, TProtocol::ERROR_ProtocolError,
                    malformedBody(TMessage::ERROR_ProtocolError{.errorNo = 1, .text = "cut"}, 2));
    // Nothing is expected to happen, so there is no condition to wait for; half a second gives the
    // message time to arrive.
    h.advance(0.5);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(tips("cut"), 0);
    // A body that cannot be read in full is dropped without closing the connection.
    EXPECT_TRUE(net().isConnected());
}
