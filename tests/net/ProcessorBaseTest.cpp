// The processor base: keys, registrations dropped while disconnected, clearReg,
// and registrations kept across a reconnect.
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "testkit/ShapeFaults.h"
#include "tests/net/NetTestSupport.h"

using namespace nettest;

namespace {
// Follows a processor's registrations through connects, drops and reconnects, comparing the
// processor's own set of keys (processorList) with what the socket reports. Registering and
// unregistering both need a live connection, so tests that expect an effect connect first. A
// registration is identified by a key built from ids, handler name and field types; that key
// prevents duplicates and decides what the processor may remove. The messages are then pushed from
// the scripted server to show that a held registration really delivers.
constexpr const char* kHandler = TProtocolProcessorProbe::kHandler;
// The default message of these tests is a reply carrying one string, so the last part of its key
// is "s".
constexpr int kMain = TProtocol::MAIN_ACCOUNT, kSub = TProtocol::ACCOUNT_GetRandomNameOk;
}  // namespace

class ProcessorBase : public NetTest {
protected:
    TProtocolProcessorProbe& probe() { return TProtocolProcessorProbe::getInstance(); }
    // Whether the probe's handler is registered at the socket for the message, with its shape's types.
    bool atSocket(int mainId = kMain, int subId = kSub) {
        // The ids must have a shape in the table, because its types are read straight through the
        // returned pointer.
        return socket().isRegistered(kHandler, TProtocol::shapeOf(mainId, subId)->types, mainId, subId);
    }
};

TEST_F(ProcessorBase, KeysJoinTheDecimalIdsHandlerAndTypes) {
    EXPECT_EQ(TProtocolProcessorBase::makeKey(10, 11, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk", "s"),
              "10-11-TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk-s");
    // Ids given as text are normalised to numbers, so "007" becomes 7. An empty type list still
    // leaves the final dash.
    EXPECT_EQ(TProtocolProcessorBase::makeKey("10", "007", "A:b", ""), "10-7-A:b-");
    EXPECT_EQ(TProtocolProcessorBase::makeKey(1, 1, "A:b", ""), TProtocolProcessorBase::makeKey("1", "1", "A:b", ""));
}

TEST_F(ProcessorBase, RegistrationsWhileDisconnectedAreDropped) {
    // No connection exists yet: the fixture only starts the network manager.
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket());
    // Not postponed: still nothing after a connect.
    ASSERT_TRUE(connect());
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket());
}

TEST_F(ProcessorBase, EachKeyIsRegisteredOnceWithTheMessagesShape) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    // The text overload builds the same key as the two calls before it, so it counts as a
    // duplicate too.
    probe().regProtocolCallbackFunction(std::to_string(kMain), std::to_string(kSub), kHandler);
    EXPECT_EQ(probe().processorList.size(), 1u);
    // With the table's numbers this key is "10-19-TProtocolProcessorProbe:Parse_Probe-s".
    EXPECT_TRUE(probe().holds(TProtocolProcessorBase::makeKey(kMain, kSub, kHandler, "s")));
    EXPECT_EQ(socket().getHandlerCount(kMain, kSub), 1);
    // A message reaches the registration once.
    server.push(TMessage::ACCOUNT_GetRandomNameOk{.name = "x"});
    ASSERT_TRUE(until([&] { return probe().received.size() == 1; }));
    // The wait ends as soon as one message is recorded, so one more frame gives a second delivery
    // the chance to show.
    h.frame();
    EXPECT_EQ(probe().received.size(), 1u);
    EXPECT_EQ(probe().received[0].getString(0), "x");
}

TEST_F(ProcessorBase, AMessageWithoutAReplyShapeIsNotRegistered) {
    ASSERT_TRUE(connect());
    ExpectShapeFaults faults;
    // A request of the client, and a message the table gives no shape.
    probe().regProtocolCallbackFunction(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login, kHandler);
    probe().regProtocolCallbackFunction(TProtocol::MAIN_WALL, TProtocol::WALL_GetScoreStateOk, kHandler);
    // One fault for each refused registration; neither leaves a key or a socket handler behind.
    EXPECT_EQ(faults.count(), 2);
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_EQ(socket().getHandlerCount(TProtocol::MAIN_WALL, TProtocol::WALL_GetScoreStateOk), 0);
}

TEST_F(ProcessorBase, UnregisterNeedsTheKeyAndAConnection) {
    ASSERT_TRUE(connect());
    constexpr int kOther = TProtocol::ACCOUNT_WeiBoLoginFail;
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler);  // not held: nothing
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    // A registration made by someone else is not this processor's to remove.
    TProtocol::reg(kMain, kOther, kHandler);
    // The line above registered at the socket directly and bypassed the processor's set. The key
    // is not found there, so the socket's registration must stay.
    probe().unregProtocolCallbackFunction(kMain, kOther, kHandler);
    EXPECT_TRUE(atSocket(kMain, kOther));

    net().closeConnect();
    // Without a connection the call changes nothing: the key stays held and the socket keeps the
    // handler, so the two still agree.
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler);
    EXPECT_TRUE(probe().holds(TProtocolProcessorBase::makeKey(kMain, kSub, kHandler, "s")));
    EXPECT_TRUE(atSocket());

    ASSERT_TRUE(connect());
    // The same call succeeds once connected and clears both sides.
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler);
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket());
}

TEST_F(ProcessorBase, ClearRegWhileDisconnectedRemovesEverything) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    probe().regProtocolCallbackFunction(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfoOk, kHandler);
    probe().regProtocolCallbackFunction(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandStateOk, kHandler);
    // Three messages from three groups, so the clearing below has to use each registration's own
    // ids.
    ASSERT_EQ(probe().processorList.size(), 3u);
    net().closeConnect();
    // Unlike unregProtocolCallbackFunction, clearReg also works without a connection and takes the
    // handlers off the socket.
    probe().clearReg();
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket());
    EXPECT_FALSE(atSocket(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfoOk));
    EXPECT_FALSE(atSocket(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandStateOk));
    probe().clearReg();  // an empty set: nothing
    EXPECT_TRUE(probe().processorList.empty());
}

TEST_F(ProcessorBase, RegistrationsAreKeptAcrossAReconnect) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);
    // Returns only after the client itself has noticed the drop, so the checks below see the state
    // after its disconnect handling.
    ASSERT_TRUE(dropByServer());
    // The drop leaves this processor's set and the socket's registration; the error processor's set is emptied.
    EXPECT_EQ(probe().processorList.size(), 1u);
    EXPECT_TRUE(atSocket());
    EXPECT_TRUE(TProtocolProcessorError::getInstance().processorList.empty());

    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler);  // held: ignored
    // The key survived the drop, so registering again adds no second handler that would deliver
    // each message twice.
    EXPECT_EQ(socket().getHandlerCount(kMain, kSub), 1);
    // Shows that the kept registration serves the new connection as well, not just that it is
    // still listed.
    server.push(TMessage::ACCOUNT_GetRandomNameOk{.name = "42"});
    ASSERT_TRUE(until([&] { return !probe().received.empty(); }));
    EXPECT_EQ(probe().received[0].getString(0), "42");
    // The error processor registered again with the new connection.
    EXPECT_TRUE(errorHandlerRegistered());
    EXPECT_EQ(TProtocolProcessorError::getInstance().processorList.size(), 1u);
}

TEST_F(ProcessorBase, AFreshRegistrationIsUnregAllThenRegAll) {
    auto& login = TProtocolProcessorSceneLogin::getInstance();
    // Asks the socket for one login handler, with the types taken from the message's shape. The
    // sub id must have a shape.
    auto loginAt = [&](int sub, const char* handler) {
        return socket().isRegistered(handler, TProtocol::shapeOf(TProtocol::MAIN_ACCOUNT, sub)->types,
                                     TProtocol::MAIN_ACCOUNT, sub);
    };
    ASSERT_TRUE(connect());
    login.regAll();
    EXPECT_EQ(login.processorList.size(), 6u);
    EXPECT_TRUE(
        loginAt(TProtocol::ACCOUNT_RoleActorLoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_RoleActorLoginOk"));
    login.unregAll();
    EXPECT_TRUE(login.processorList.empty());
    // Counts the handlers of any owner for this message, so zero means that nobody listens to it
    // now.
    EXPECT_EQ(socket().getHandlerCount(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk), 0);
    // A second regAll only takes effect because unregAll emptied the set; keys still held would
    // have been ignored.
    login.regAll();
    EXPECT_EQ(login.processorList.size(), 6u);
    EXPECT_TRUE(loginAt(TProtocol::ACCOUNT_LoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk"));
}

TEST_F(ProcessorBase, TheSampleRegistersNothing) {
    // Connected on purpose: otherwise the empty set below could simply come from registrations
    // being dropped while offline.
    ASSERT_TRUE(connect());
    auto& sample = TProtocolProcessorSample::getInstance();
    sample.regAll();
    EXPECT_TRUE(sample.processorList.empty());
    sample.unregAll();
    EXPECT_TRUE(sample.processorList.empty());
    EXPECT_EQ(sample.getObjectName(), "TProtocolProcessorSample");
}
