// The network manager over real loopback TCP: connect outcomes, the stored
// result callback, listeners, the pump and the heartbeat.
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoScheduler.h"
#include "platform/ui/XoLayoutStore.h"
#include "tests/net/NetTestSupport.h"

using namespace nettest;

namespace {
using L = TNetManager::Listener;
// Adding, removing and looking up a listener go by the pair of object and function. Naming the
// same method through TNetManager::method again gives an equal value, so a pair can be removed by
// code that did not add it.
const L kConnected = TNetManager::method<&Probe::onConnected>();
const L kDisconnected = TNetManager::method<&Probe::onDisconnected>();

// A listener without an object has nowhere of its own to count, so the count is global. It
// outlives a single test, which is why the fixture's constructor sets it back to 0.
int g_freeCalls = 0;
void freeListener(XoObject* object) {
    // A listener added without an object is called with null, so it must not use its argument.
    EXPECT_EQ(object, nullptr);
    ++g_freeCalls;
}
}  // namespace

// The watcher listens to both events in these tests. It writes into the same events list as the
// result callback, so the tests can compare the order of the callback and the listeners and not
// just their counts.
class NetManager : public NetTest {
protected:
    NetManager() {
        g_freeCalls = 0;
        net().addOnConnectedEventCallback(&watcher, kConnected);
        net().addOnDisconnectedEventCallback(&watcher, kDisconnected);
    }
    Probe watcher{"watcher", &events};
};

TEST_F(NetManager, InitSchedulesThePumpAndTheHeartbeatAndTheErrorProcessor) {
    EXPECT_TRUE(XoScheduler::getInstance().isScheduled("TNetManager:updateNetwork"));
    EXPECT_TRUE(XoScheduler::getInstance().isScheduled("TNetManager:doHandshake"));
    EXPECT_NE(net().m_iEntryUpdateNetwork, 0);
    EXPECT_NE(net().m_iEntryHandshake, 0);
    auto& error = TProtocolProcessorError::getInstance();
    // The error processor hangs on the connection through the same listener lists as everything
    // else: regAll runs on a connect and unregAll on a disconnect. A test that clears a list
    // removes this wiring too.
    EXPECT_TRUE(net().hasOnConnectedEventCallback(&error, TNetManager::method<&TProtocolProcessorError::regAll>()));
    EXPECT_TRUE(
        net().hasOnDisconnectedEventCallback(&error, TNetManager::method<&TProtocolProcessorError::unregAll>()));
    EXPECT_FALSE(net().isConnected());
}

TEST_F(NetManager, SuccessCallsTheCallbackThenTheListenersAndRegistersTheHeartbeatReply) {
    ASSERT_TRUE(connect());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(static_cast<XoObject*>(&owner), (int)RET_SUCCESS));
    // The order matters: the stored callback hears the result before the listeners do.
    EXPECT_EQ(events, (std::vector<std::string>{"callback RET_SUCCESS", "watcher connected"}));
    EXPECT_TRUE(isHandlerRegistered("TNetManager:pcb_Handshake", TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands));
    EXPECT_TRUE(errorHandlerRegistered());
    // The heartbeat reply comes through the pump and only writes a log line.
    server.push(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    ASSERT_TRUE(until([&] { return h.logContains("heartbeat answered"); }));
}

TEST_F(NetManager, StoredCallbackIsKeptAfterSuccessAndCalledOnALaterDrop) {
    ASSERT_TRUE(connect());
    // Two quiet seconds with the connection open. The exact count of two results below shows that
    // nothing is reported between the connect and the drop.
    h.advance(2);
    ASSERT_TRUE(dropByServer());
    ASSERT_EQ(results.size(), 2u);
    // The drop is reported to the callback given at connect time, with the sender given then, so
    // that sender has to stay valid as long as the callback is stored.
    EXPECT_EQ(results[1], std::make_pair(static_cast<XoObject*>(&owner), (int)RET_DISCONNECT));
    EXPECT_EQ(watcher.disconnected, 1);
    EXPECT_EQ(events.back(), "watcher disconnected");
    EXPECT_EQ(socket().getState(), KMutiRegSocket::State::Closed);
    // The error handler is registered exactly while a connection is open.
    EXPECT_FALSE(errorHandlerRegistered());
}

TEST_F(NetManager, SuccessWithoutSenderCallsOnlyTheListeners) {
    // A null sender silences the callback on success, yet the callback is stored all the same, as
    // the drop below shows.
    ASSERT_TRUE(connect(nullptr));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(watcher.connected, 1);
    // A drop with the same pair calls the callback, with no sender.
    ASSERT_TRUE(dropByServer());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(static_cast<XoObject*>(nullptr), (int)RET_DISCONNECT));
}

TEST_F(NetManager, FailedConnectGivesFailedThenTheListeners) {
    ScriptedServer refusing(ScriptedServer::Mode::Refuse);
    // Unlike a success, a failure calls the callback with or without a sender. The null sender
    // comes last because the check after the loop relies on the pair stored by the last attempt.
    for (XoObject* sender : {static_cast<XoObject*>(&owner), static_cast<XoObject*>(nullptr)}) {
        results.clear();
        events.clear();
        net().connectServer(refusing.address(), refusing.port(), recorder(), sender);
        ASSERT_TRUE(until([&] { return !results.empty(); }));
        EXPECT_EQ(results[0], std::make_pair(sender, (int)RET_FAILED));
        // A failed attempt reaches the disconnected listeners although no connection was ever
        // open. They cannot take the event as proof that there was one before.
        EXPECT_EQ(events, (std::vector<std::string>{"callback RET_FAILED", "watcher disconnected"}));
        EXPECT_FALSE(net().isConnected());
    }
    // The callback stays stored: the check repeats the drop path.
    net().checkNetWorkState();
    // The repeated report says RET_DISCONNECT, not the RET_FAILED of the attempt itself, and
    // carries the null sender from the loop's last pass.
    EXPECT_EQ(results.back(), std::make_pair(static_cast<XoObject*>(nullptr), (int)RET_DISCONNECT));
}

TEST_F(NetManager, ANumberTextPortConnectsAndAnyOtherTextFails) {
    net().connectServer(server.address(), std::to_string(server.port()), recorder(), &owner);
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    EXPECT_EQ(net().PORT, server.port());
    // The text must be a number as a whole: "80x" is not cut down to 80, "-" is a sign without
    // digits, and 99999999999 lies beyond 2147483647, the largest 32-bit int. Each one ends in
    // RET_FAILED through the callback, so a caller waiting for a result still gets one.
    for (const char* bad : {"", "80x", "-", "99999999999"}) {
        results.clear();
        net().connectServer(server.address(), bad, recorder(), &owner);
        ASSERT_TRUE(until([&] { return !results.empty(); })) << bad;
        EXPECT_EQ(results[0].second, RET_FAILED) << bad;
    }
}

TEST_F(NetManager, CloseConnectIsSilentAndForgetsTheCallback) {
    ASSERT_TRUE(connect());
    // The events are cleared here but the results are not, so the final count of one result is the
    // success of the connect above.
    events.clear();
    net().closeConnect();
    EXPECT_FALSE(net().isConnected());
    EXPECT_FALSE(net().m_fnUserCallback);
    EXPECT_EQ(net().m_pSender, nullptr);
    EXPECT_TRUE(server.pumpUntil([&] { return server.clientClosed(); }));
    // A second of frames gives a late report the time to show up before the list is checked.
    h.advance(1);
    EXPECT_TRUE(events.empty());
    // A failure now (nothing stored) reaches only the listeners.
    net().pcb_ConnectFailed();
    EXPECT_EQ(events, (std::vector<std::string>{"watcher disconnected"}));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(NetManager, CloseConnectDuringAnAttemptReportsNothing) {
    ScriptedServer refusing(ScriptedServer::Mode::Refuse);
    net().connectServer(refusing.address(), refusing.port(), recorder(), &owner);
    // No frame runs between the two calls, so the refusal has not been reported yet. Closing must
    // drop the attempt itself and not just its callback, since the listeners are to hear nothing
    // either.
    net().closeConnect();
    h.advance(32);  // past the connect time limit too
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(NetManager, ConnectWhileConnectedClosesTheOldConnectionSilently) {
    ASSERT_TRUE(connect());
    events.clear();
    results.clear();
    net().connectServer(server.address(), server.port(), recorder(), &owner);
    // The old connection is given up inside the call, before any frame runs. The wait below can
    // therefore only end with the new connection.
    EXPECT_FALSE(net().isConnected());
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    ASSERT_TRUE(server.pumpUntil([&] { return server.acceptedCount() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"callback RET_SUCCESS", "watcher connected"}));
    // A replaced connection does not count as a drop: the listeners see two connects with no
    // disconnect between them, so their connect handling has to bear being run twice.
    EXPECT_EQ(watcher.disconnected, 0);
}

TEST_F(NetManager, MissingAddressAndPortUseTheLastOnesOrTheDefaults) {
    EXPECT_EQ(net().IP, XoSettings::current().gameServerAddress);
    EXPECT_EQ(net().PORT, 19990);
    // The defaults are checked by the log line alone. The attempt is closed again before a frame
    // runs, so the test does not depend on what answers at that address.
    net().connectServer(std::nullopt, std::nullopt);
    EXPECT_TRUE(h.logContains("connecting to " + XoSettings::current().gameServerAddress + ":19990"));
    net().closeConnect();

    ASSERT_TRUE(connect());
    // Closing forgets the callback but keeps the address and port, which the next call without
    // either of them uses again.
    net().closeConnect();
    net().connectServer(std::nullopt, std::nullopt, recorder(), &owner);
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    EXPECT_TRUE(server.pumpUntil([&] { return server.acceptedCount() == 2; }));
    // An address alone keeps the last port.
    net().connectServer(server.address(), std::nullopt, recorder(), &owner);
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    // The third accept shows that an address alone, given while still connected, makes a new
    // connection on the remembered port.
    EXPECT_TRUE(server.pumpUntil([&] { return server.acceptedCount() == 3; }));
}

TEST_F(NetManager, CheckNetWorkState) {
    ASSERT_TRUE(connect());
    results.clear();
    net().checkNetWorkState();  // connected: nothing
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(watcher.disconnected, 0);
    EXPECT_TRUE(net().isConnected());

    ASSERT_TRUE(dropByServer());
    for (int i = 1; i <= 3; ++i) {
        // Each check runs the whole drop path again. The drop itself left one result and one
        // disconnect, so after check i there are i + 1 of both: 2, 3 and 4.
        net().checkNetWorkState();
        EXPECT_EQ(results.size(), (size_t)i + 1);
        EXPECT_EQ(results.back(), std::make_pair(static_cast<XoObject*>(&owner), (int)RET_DISCONNECT));
        EXPECT_EQ(watcher.disconnected, i + 1);
    }
}

TEST_F(NetManager, ScreenSwitchWithTheCheckRepeatsTheDropPath) {
    // Bare frames are enough here, since the test looks only at the name of the frame that ends up
    // running.
    XoLayoutStore::getInstance().addLayout("SceneLogin", "<Element Type=\"XoUIFrame\" Name=\"SceneLogin\"/>");
    XoLayoutStore::getInstance().addLayout("SceneIsland", "<Element Type=\"XoUIFrame\" Name=\"SceneIsland\"/>");
    ASSERT_TRUE(connect());
    ASSERT_TRUE(dropByServer());
    results.clear();
    // Called without its second argument, the switch checks the network. As the connection is
    // down, the callback hears RET_DISCONNECT once more, the call returns null instead of a frame,
    // and SceneLogin ends up on screen. Callers must therefore handle a null return.
    EXPECT_EQ(replaceScene("SceneIsland"), nullptr);
    h.frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, RET_DISCONNECT);
    EXPECT_EQ(getRunningFrame()->getName(), "SceneLogin");
}

TEST_F(NetManager, ListenerPairsAreKeptOnceAndCalledWithTheirObject) {
    Probe other("other", &events);
    auto& n = net();
    n.addOnConnectedEventCallback(&watcher, kConnected);     // same pair again
    n.addOnConnectedEventCallback(&other, kConnected);       // same function, another object
    n.addOnConnectedEventCallback(&watcher, kDisconnected);  // same object, another function
    n.addOnConnectedEventCallback(nullptr, &freeListener);   // no object
    n.addOnConnectedEventCallback(nullptr, &freeListener);
    n.addOnConnectedEventCallback(&other, nullptr);  // no function: refused
    EXPECT_TRUE(h.logContains("a listener without function is refused"));
    // The error processor's listener, then the five pairs above.
    EXPECT_EQ(n.onConnectedEventCallbackList.size(), 5u);
    ASSERT_TRUE(connect());
    EXPECT_EQ(watcher.connected, 1);
    // The list a listener is in decides when it is called, not its name: the watcher's
    // onDisconnected was added to the connected list, so it runs on the connect.
    EXPECT_EQ(watcher.disconnected, 1);
    EXPECT_EQ(other.connected, 1);
    EXPECT_EQ(g_freeCalls, 1);

    // Removing: each pair alone; an absent pair or an empty set changes nothing.
    n.delOnConnectedEventCallback(&watcher, kDisconnected);
    // This pair was never added. Sharing its object with one listener and its function with
    // another is not enough for a match, so the size goes from 5 to 4 and not to 3.
    n.delOnConnectedEventCallback(&other, kDisconnected);
    EXPECT_EQ(n.onConnectedEventCallbackList.size(), 4u);
    EXPECT_TRUE(n.hasOnConnectedEventCallback(&watcher, kConnected));
    n.onDisconnectedEventCallbackList.clear();
    n.delOnDisconnectedEventCallback(&watcher, kDisconnected);
    EXPECT_TRUE(n.onDisconnectedEventCallbackList.empty());
}

namespace {
// The listener below is a plain function without an object, so the test passes it the probe to
// remove through this pointer, which has to be set before the drop.
Probe* g_removed = nullptr;
// Removes a listener that is still to come and then itself, both while the manager is calling the
// list. The manager must therefore not rely on the list staying the same during the calls.
void removesTheWatcher(XoObject*) {
    TNetManager::getInstance().delOnDisconnectedEventCallback(g_removed, TNetManager::method<&Probe::onDisconnected>());
    TNetManager::getInstance().delOnDisconnectedEventCallback(nullptr, &removesTheWatcher);
}
}  // namespace

TEST_F(NetManager, AListenerRemovedByAnEarlierOneIsNotCalled) {
    // Listeners run in the order they were added here: the remover before the watcher.
    g_removed = &watcher;
    // The fixture's constructor has already added the watcher, so it is taken out and added again
    // to come after the remover.
    net().delOnDisconnectedEventCallback(&watcher, kDisconnected);
    net().addOnDisconnectedEventCallback(nullptr, &removesTheWatcher);
    net().addOnDisconnectedEventCallback(&watcher, kDisconnected);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(dropByServer());
    EXPECT_EQ(watcher.disconnected, 0);
    EXPECT_FALSE(net().hasOnDisconnectedEventCallback(&watcher, kDisconnected));
    EXPECT_FALSE(net().hasOnDisconnectedEventCallback(nullptr, &removesTheWatcher));
    // What listeners do to the list does not touch the stored callback, which hears of the drop as
    // usual.
    EXPECT_EQ(results.back().second, RET_DISCONNECT);
}

TEST_F(NetManager, ThePumpRunsOnlyWhileTheFlagIsSet) {
    // The socket is open but the manager has not seen a connect: nothing is delivered.
    socket().connect(server.address(), server.port(), "", "", "");
    // This asks the socket, not the manager: the two keep their own view of the connection, and
    // here only the socket's has changed.
    ASSERT_TRUE(until([&] { return socket().isConnected(); }));
    ASSERT_TRUE(server.waitForClient());
    TProtocol::reg(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomNameOk, TProtocolProcessorProbe::kHandler);
    server.push(TMessage::ACCOUNT_GetRandomNameOk{.name = "5"});
    h.advance(1);
    auto& probe = TProtocolProcessorProbe::getInstance();
    EXPECT_TRUE(probe.received.empty());
    net().pcb_ConnectOK();  // the socket layer's report of the connect
    // The message pushed earlier was held back, not lost. It is delivered once the manager has
    // taken note of the connect, without a second push.
    ASSERT_TRUE(until([&] { return !probe.received.empty(); }));
    EXPECT_EQ(probe.received[0].getString(0), "5");
}

// The heartbeat: ticks once a second from Init; the countdown moves only while connected.
class Heartbeat : public NetTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(connect());
        // The ticks come at whole seconds, so all the sums below need the connect to be over
        // before second 1. A slower connect would miss a tick and shift each expected heartbeat.
        ASSERT_LT(h.clock().now(), 0.9);  // connected before the first tick
        takeCount(0, 0);
    }
    // Runs until the clock shows `t` seconds since Init.
    void runTo(double t) { h.advance(t - h.clock().now()); }
    // Counts the heartbeats since the last call, because counting also takes them: after the 1 at
    // 10.5 the call at 19.5 gives 0. The two extra frames do not add up over a test, since runTo
    // works with absolute times.
    int heartbeats() {
        h.frame();  // what the last tick queued leaves with the next pump
        h.frame();
        return takeCount(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    }
};

TEST_F(Heartbeat, ExactlyOneAfterTenSilentSecondsAndTheNextTenSecondsLater) {
    // The tests stop at half seconds to stay clear of the ticks. By 9.5 nine ticks have brought
    // the countdown from 10 to 1; the tick at 10 sends the heartbeat and sets it back to 10, so
    // the next one is due at 20.
    runTo(9.5);
    EXPECT_EQ(heartbeats(), 0);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 1);
    runTo(10.5);
    EXPECT_EQ(heartbeats(), 1);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 10);
    runTo(19.5);
    EXPECT_EQ(heartbeats(), 0);
    runTo(20.5);
    EXPECT_EQ(heartbeats(), 1);
    // No loading box for the heartbeat.
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
}

TEST_F(Heartbeat, HasAnEmptyBody) {
    runTo(10.5);
    // The tick only queues the heartbeat; it needs another frame to leave before the server can
    // expect it.
    h.frame();
    auto m = server.expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_TRUE(m->body.empty());
}

TEST_F(Heartbeat, SendProtocolRestartsTheCountdownAndDirectSendsDoNot) {
    runTo(5.5);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 5);
    // Sent straight through the socket, past sendProtocol, which is where the countdown is
    // restarted. After five ticks it stands at 5 and stays there.
    socket().send(TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 5);
    runTo(10.5);
    EXPECT_EQ(heartbeats(), 1);  // on time, as if nothing had been sent

    runTo(15.5);
    // At 15.5 the countdown has fallen to 5 again, and this send puts it back to 10. The ten ticks
    // from 16 to 25 then use it up, so the heartbeat comes at 25 instead of 20.
    sendProtocol(TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 10);
    runTo(24.5);
    EXPECT_EQ(heartbeats(), 0);
    runTo(25.5);
    EXPECT_EQ(heartbeats(), 1);
}

TEST_F(Heartbeat, CountdownIsFrozenWhileDisconnectedAndResumesAfterTheNextConnect) {
    runTo(3.5);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 7);
    ASSERT_TRUE(dropByServer());
    // The 27 ticks from 4 to 30 go by without a connection and leave the 7 as it was.
    runTo(30.5);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 7);
    ASSERT_TRUE(connect());
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 7);  // a connect does not reset it
    takeCount(0, 0);
    // The connect is done before the tick at 31, so six ticks up to 36 bring 7 down to 1 and the
    // tick at 37 sends. A heartbeat can thus come sooner than ten seconds after a reconnect.
    runTo(36.5);
    EXPECT_EQ(heartbeats(), 0);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 1);
    runTo(37.5);
    EXPECT_EQ(heartbeats(), 1);
}
