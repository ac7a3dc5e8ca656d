// The connection over real loopback TCP: connect results, the time limit on the
// manual clock, drops, closing, and sending.
#include <gtest/gtest.h>

#include "SocketProbe.h"
#include "platform/base/XoSettings.h"

namespace {
// Each test builds its own server, because the mode, the number of servers and the moment of
// connecting differ from test to test.
class SocketConnection : public ::testing::Test, public SocketFixture {};
}  // namespace

TEST_F(SocketConnection, ConnectSucceedsOnceAndNeverFails) {
    ScriptedServer server(h);
    connectTo(server);
    EXPECT_EQ(KMutiRegSocket::State::Connecting, sock().getState());
    EXPECT_TRUE(probe().events.empty()) << "the result is never reported from inside connect";
    ASSERT_TRUE(framesUntil([&] { return !probe().events.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"onConnected"}, probe().events);
    EXPECT_TRUE(sock().isConnected());
    EXPECT_TRUE(server.waitForClient());
    // 35 seconds is past the default limit of 30, so a limit still running after the success would
    // report a failure here.
    h.advance(35);  // past the time limit: nothing more is reported
    EXPECT_EQ(std::vector<std::string>{"onConnected"}, probe().events);
}

TEST_F(SocketConnection, ARefusedConnectIsOneFailure) {
    ScriptedServer refusing(h, ScriptedServer::Mode::Refuse);
    connectTo(refusing);
    ASSERT_TRUE(framesUntil([&] { return !probe().events.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"onFailed"}, probe().events);
    EXPECT_EQ(KMutiRegSocket::State::Closed, sock().getState());
    h.advance(35);
    EXPECT_EQ(1u, probe().events.size());
}

TEST_F(SocketConnection, BadAddressesFailAfterConnectReturns) {
    // These ports lie outside 1 to 65535, so the attempt fails without a server. The failure still
    // waits for the next frame, which keeps callbacks out of connect itself.
    const std::pair<std::string, int> cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"127.0.0.1", -5}};
    for (auto& [address, port] : cases) {
        SCOPED_TRACE(address + ":" + std::to_string(port));
        probe().events.clear();
        sock().connect(address, port, "SocketProbe:onConnected", "SocketProbe:onFailed", "SocketProbe:onDrop");
        EXPECT_TRUE(probe().events.empty());
        h.frame();
        EXPECT_EQ(std::vector<std::string>{"onFailed"}, probe().events);
    }
}

TEST_F(SocketConnection, AConnectNobodyAnswersFailsAtTheTimeLimitOnTheManualClock) {
    ScriptedServer silent(h, ScriptedServer::Mode::Unanswered);
    connectTo(silent);
    // 29.9 and then 0.2 more make 30.1, so the two checks stand on either side of the 30-second
    // limit.
    h.advance(29.9);
    EXPECT_TRUE(probe().events.empty());
    EXPECT_EQ(KMutiRegSocket::State::Connecting, sock().getState());
    h.advance(0.2);
    EXPECT_EQ(std::vector<std::string>{"onFailed"}, probe().events);
    EXPECT_EQ(KMutiRegSocket::State::Closed, sock().getState());
    EXPECT_EQ(-1, sock().getNativeHandle());
    h.advance(20);
    EXPECT_EQ(1u, probe().events.size());
}

TEST_F(SocketConnection, TheTimeLimitIsASetting) {
    // Set before connecting; 2.9 and 3.1 seconds then stand on either side of it.
    XoSettings::current().connectTimeoutSeconds = 3;
    ScriptedServer silent(h, ScriptedServer::Mode::Unanswered);
    connectTo(silent);
    h.advance(2.9);
    EXPECT_TRUE(probe().events.empty());
    h.advance(0.2);
    EXPECT_EQ(std::vector<std::string>{"onFailed"}, probe().events);
}

TEST_F(SocketConnection, CloseSocketCancelsAnAttemptSilently) {
    ScriptedServer silent(h, ScriptedServer::Mode::Unanswered);
    connectTo(silent);
    h.frame();
    sock().closeSocket();
    // Long enough for the time limit to pass, so a close that left the attempt running would show
    // up as onFailed.
    h.advance(35);
    EXPECT_TRUE(probe().events.empty());
}

TEST_F(SocketConnection, ADropAfterSuccessIsReportedOnce) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "close");
        probe().events.clear();
        ScriptedServer server(h);
        ASSERT_TRUE(connectAndAccept(server));
        reset ? server.reset() : server.drop();
        // onConnected is already in the list, so the second entry is the one waited for.
        ASSERT_TRUE(framesUntil([&] { return probe().events.size() > 1; }));
        EXPECT_EQ((std::vector<std::string>{"onConnected", "onDrop"}), probe().events);
        EXPECT_EQ(KMutiRegSocket::State::Closed, sock().getState());
        h.advance(1);
        EXPECT_EQ(2u, probe().events.size());
    }
}

TEST_F(SocketConnection, CloseSocketOnAnOpenConnectionReportsNothing) {
    ScriptedServer server(h);
    ASSERT_TRUE(connectAndAccept(server));
    sock().closeSocket();
    // No callback tells of this close, so the server's side is asked whether the connection really
    // ended.
    EXPECT_TRUE(server.pumpUntil([&] { return server.clientClosed(); }));
    h.advance(1);
    EXPECT_EQ(std::vector<std::string>{"onConnected"}, probe().events);
}

TEST_F(SocketConnection, ConnectWhileConnectedClosesTheOldConnectionSilently) {
    ScriptedServer first(h), second(h);
    ASSERT_TRUE(connectAndAccept(first));
    connectTo(second);
    ASSERT_TRUE(framesUntil([&] { return probe().events.size() > 1; }));
    // Two successes with no onDrop between them: replacing a connection is not reported as losing
    // it.
    EXPECT_EQ((std::vector<std::string>{"onConnected", "onConnected"}), probe().events);
    EXPECT_TRUE(first.pumpUntil([&] { return first.clientClosed(); }));
    EXPECT_TRUE(second.waitForClient());
}

TEST_F(SocketConnection, QueuedMessagesGoOutAtTheNextBreathInOrder) {
    ScriptedServer server(h);
    connectTo(server);
    auto a = KProtocolSender::create(1, 1);
    a->writeInt(1);
    sock().send(a);  // queued while connecting
    ASSERT_TRUE(framesUntil([&] { return sock().isConnected(); }));
    ASSERT_TRUE(server.waitForClient());
    auto b = KProtocolSender::create(1, 2);
    b->writeString("two");
    sock().send(b);
    // Both messages are still queued, the first even though the connection is up: the frame that
    // completed it sent nothing yet.
    EXPECT_TRUE(server.expectNothing(2)) << "nothing goes before a breath";
    h.frame();
    auto m1 = server.expectWire(1, 1, "i");
    ASSERT_TRUE(m1) << server.lastError();
    EXPECT_EQ(1, m1->fields.getInt(0));
    auto m2 = server.expectWire(1, 2, "s");
    ASSERT_TRUE(m2) << server.lastError();
    EXPECT_EQ("two", m2->fields.getString(0));
    EXPECT_EQ(0u, sock().getQueuedBytes());
}

TEST_F(SocketConnection, ABigMessageLeavesOverSeveralBreaths) {
    ScriptedServer server(h);
    ASSERT_TRUE(connectAndAccept(server));
    KProtocolSender big(2, 2);
    XoVectorString rows;
    // 15 texts of 60000 bytes with their lengths and the count make 900032 bytes, which stays
    // under the 1 MiB limit. Each row has its own letter, so rows mixed up across partial sends
    // would not compare equal.
    for (int i = 0; i < 15; ++i) rows.push(std::string(60000, (char)('a' + i)));
    big.writeStrings(rows);
    ASSERT_TRUE(big.isValid());
    sock().send(big);
    std::optional<ScriptedMessage> m;
    // Client frames and server reads alternate so that each side can make room for the other; 200
    // rounds bound the wait.
    for (int i = 0; i < 200 && !m; ++i) {
        h.frame();
        m = server.nextWire("vs");
    }
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(rows, m->fields.getStringList(0));
}

TEST_F(SocketConnection, SendWithoutAConnectionOrASpoiledMessageSendsNothing) {
    KProtocolSender ok(1, 1);
    sock().send(ok);
    EXPECT_TRUE(h.logContains("not connected"));
    ScriptedServer server(h);
    ASSERT_TRUE(connectAndAccept(server));
    KProtocolSender spoiled(1, 2);
    spoiled.writeString(std::string(70000, 'x'));
    sock().send(spoiled);
    sock().send(KProtocolSenderPtr());
    // Counted after both the write and the send, so the spoiled text is reported once in all.
    EXPECT_EQ(1, h.logCount("message 1/2 refused: text of 70000 bytes"));
    EXPECT_EQ(1, h.logCount("no message to send"));
    // Gives a breath the chance to send, so the silence after it means nothing was queued.
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_TRUE(sock().isConnected());
}
