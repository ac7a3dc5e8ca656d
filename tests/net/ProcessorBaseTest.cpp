// The processor base: keys, registrations dropped while disconnected, clearReg,
// and registrations kept across a reconnect.
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "tests/net/NetTestSupport.h"

using namespace nettest;

namespace {
constexpr const char* kHandler = TProtocolProcessorProbe::kHandler;
constexpr int kMain = TProtocol::MAIN_PLAYER, kSub = TProtocol::PLAYER_GetPlayerInfoOk;
}  // namespace

class ProcessorBase : public NetTest {
protected:
    TProtocolProcessorProbe& probe() { return TProtocolProcessorProbe::getInstance(); }
    bool atSocket(const char* types, int mainId = kMain, int subId = kSub) {
        return socket().isRegistered(kHandler, types, mainId, subId);
    }
};

TEST_F(ProcessorBase, KeysJoinTheDecimalIdsHandlerAndTypes) {
    EXPECT_EQ(TProtocolProcessorBase::makeKey(10, 11, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk", "s"),
              "10-11-TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk-s");
    EXPECT_EQ(TProtocolProcessorBase::makeKey("10", "007", "A:b", ""), "10-7-A:b-");
    EXPECT_EQ(TProtocolProcessorBase::makeKey(1, 1, "A:b", ""), TProtocolProcessorBase::makeKey("1", "1", "A:b", ""));
}

TEST_F(ProcessorBase, RegistrationsWhileDisconnectedAreDropped) {
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket("i"));
    // Not postponed: still nothing after a connect.
    ASSERT_TRUE(connect());
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket("i"));
}

TEST_F(ProcessorBase, EachKeyIsRegisteredOnce) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    probe().regProtocolCallbackFunction(std::to_string(kMain), std::to_string(kSub), kHandler, "i");
    EXPECT_EQ(probe().processorList.size(), 1u);
    EXPECT_EQ(socket().getHandlerCount(kMain, kSub), 1);
    // Another field-type string is a second registration.
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "is");
    EXPECT_EQ(probe().processorList.size(), 2u);
    EXPECT_EQ(socket().getHandlerCount(kMain, kSub), 2);
    // A message reaches each registration once.
    XoFieldWriter w;
    w.writeInt(1).writeString("x");
    server.push(kMain, kSub, w);
    ASSERT_TRUE(until([&] { return probe().received.size() == 2; }));
    h.frame();
    EXPECT_EQ(probe().received.size(), 2u);
}

TEST_F(ProcessorBase, UnregisterNeedsTheKeyAndAConnection) {
    ASSERT_TRUE(connect());
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler, "i");  // not held: nothing
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    // Another processor's registration of the same four values is not this one's to remove.
    TProtocol::reg(kMain, kSub, kHandler, "s");
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler, "s");
    EXPECT_TRUE(atSocket("s"));

    net().m_bConnected = false;
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    EXPECT_TRUE(probe().holds(TProtocolProcessorBase::makeKey(kMain, kSub, kHandler, "i")));
    EXPECT_TRUE(atSocket("i"));

    net().m_bConnected = true;
    probe().unregProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket("i"));
}

TEST_F(ProcessorBase, ClearRegWhileDisconnectedRemovesEverything) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "");
    probe().regProtocolCallbackFunction(TProtocol::MAIN_ROOM, TProtocol::ROOM_EnterRoomOk, kHandler, "vi");
    ASSERT_EQ(probe().processorList.size(), 3u);
    net().closeConnect();
    probe().clearReg();
    EXPECT_TRUE(probe().processorList.empty());
    EXPECT_FALSE(atSocket("i"));
    EXPECT_FALSE(atSocket(""));
    EXPECT_FALSE(atSocket("vi", TProtocol::MAIN_ROOM, TProtocol::ROOM_EnterRoomOk));
    probe().clearReg();  // an empty set: nothing
    EXPECT_TRUE(probe().processorList.empty());
}

TEST_F(ProcessorBase, RegistrationsAreKeptAcrossAReconnect) {
    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");
    ASSERT_TRUE(dropByServer());
    // The drop leaves this processor's set and the socket's registration; the error processor's set is emptied.
    EXPECT_EQ(probe().processorList.size(), 1u);
    EXPECT_TRUE(atSocket("i"));
    EXPECT_TRUE(TProtocolProcessorError::getInstance().processorList.empty());

    ASSERT_TRUE(connect());
    probe().regProtocolCallbackFunction(kMain, kSub, kHandler, "i");  // held: ignored
    EXPECT_EQ(socket().getHandlerCount(kMain, kSub), 1);
    XoFieldWriter w;
    w.writeInt(42);
    server.push(kMain, kSub, w);
    ASSERT_TRUE(until([&] { return !probe().received.empty(); }));
    EXPECT_EQ(probe().received[0].getInt(0), 42);
    // The error processor registered again with the new connection.
    EXPECT_TRUE(errorHandlerRegistered());
    EXPECT_EQ(TProtocolProcessorError::getInstance().processorList.size(), 1u);
}

TEST_F(ProcessorBase, AFreshRegistrationIsUnregAllThenRegAll) {
    auto& login = TProtocolProcessorSceneLogin::getInstance();
    auto loginAt = [&](int sub, const char* handler, const char* types) {
        return socket().isRegistered(handler, types, TProtocol::MAIN_ACCOUNT, sub);
    };
    ASSERT_TRUE(connect());
    login.regAll();
    EXPECT_EQ(login.processorList.size(), 6u);
    EXPECT_TRUE(loginAt(TProtocol::ACCOUNT_RoleActorLoginOk,
                        "TProtocolProcessorSceneLogin:Parse_ACCOUNT_RoleActorLoginOk", "sisiiibsbisssiiiiiiiiiiiii"));
    login.unregAll();
    EXPECT_TRUE(login.processorList.empty());
    EXPECT_EQ(socket().getHandlerCount(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk), 0);
    login.regAll();
    EXPECT_EQ(login.processorList.size(), 6u);
    EXPECT_TRUE(loginAt(TProtocol::ACCOUNT_LoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk", "s"));
}

TEST_F(ProcessorBase, TheSampleRegistersNothing) {
    ASSERT_TRUE(connect());
    auto& sample = TProtocolProcessorSample::getInstance();
    sample.regAll();
    EXPECT_TRUE(sample.processorList.empty());
    sample.unregAll();
    EXPECT_TRUE(sample.processorList.empty());
    EXPECT_EQ(sample.getObjectName(), "TProtocolProcessorSample");
}
