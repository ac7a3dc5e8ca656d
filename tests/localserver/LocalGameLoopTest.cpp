// The local server's I/O loop under ends, floods and a lack of descriptors,
// over loopback and pumped round by round from the test's thread.
#include <fcntl.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <map>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

std::string heartbeats(int count) {
    std::string one = xoEncodeFrame(P::MAIN_SYSTEM, P::SYSTEM_Shakehands, "");
    std::string out;
    for (int i = 0; i < count; ++i) out += one;
    return out;
}

// A game server alone, with a heartbeat service that counts what it serves for
// each connection, a manual clock and its log kept.
struct BareServer {
    BareServer() {
        std::string error;
        EXPECT_TRUE(game.listen(0, error)) << error;
        game.setClock([this] { return clockMs; });
        game.setLog([this](const std::string& line) { log.push_back(line); }, false);
        game.serve(P::MAIN_SYSTEM, P::SYSTEM_Shakehands, [this](const LocalGameServer::Request& r) {
            ++served[r.conn];
            game.send(r.conn, P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
        });
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        for (auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    LocalGameServer game;
    int64_t clockMs = 0;
    std::map<int, int> served;
    std::vector<std::string> log;
};

enum class HalfClose { No, WithTheFirst, Later };
struct EndCase {
    const char* name;
    std::string first;    // sent in one piece before the server's first round
    std::string later;    // sent after it
    HalfClose halfClose;  // when the client ends its sending side
};

class AnswersBeforeAnEnd : public ::testing::TestWithParam<EndCase> {};

// Requests that came before a bad frame, or before the client ended its
// side, are answered before the connection closes, and the close is not a
// reset even when more input comes after the bad frame.
TEST_P(AnswersBeforeAnEnd, GoOutFirst) {
    const EndCase& c = GetParam();
    RunningServer s;
    GameWire wire(s.server);
    wire.sendRaw(c.first);
    if (c.halfClose == HalfClose::WithTheFirst) wire.halfClose();
    s.server.pump(0);
    wire.sendRaw(c.later);
    if (c.halfClose == HalfClose::Later) wire.halfClose();
    EXPECT_TRUE(wire.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
    EXPECT_TRUE(wire.expectRefusal(99, 99));
    EXPECT_TRUE(wire.closedByServer());
    // Its end seen, the server lets the connection go.
    wire.close();
    for (int i = 0; i < GameWire::kRounds && s.server.game().connectionCount() > 0; ++i) s.server.pump(2);
    EXPECT_EQ(s.server.game().connectionCount(), 0u);
}

const std::string kTwoRequests = heartbeats(1) + xoEncodeFrame(99, 99, "");
const std::string kBadLength("\x00\x00\x00\x02\x00\x01", 6);

INSTANTIATE_TEST_SUITE_P(
    Ends, AnswersBeforeAnEnd,
    ::testing::Values(EndCase{"BadFrameInTheSameRead", kTwoRequests + kBadLength, "", HalfClose::No},
                      EndCase{"InputAfterABadFrame", kTwoRequests + kBadLength, std::string(32 * 1024, 'x'),
                              HalfClose::No},
                      EndCase{"HalfCloseRightAfter", kTwoRequests, "", HalfClose::WithTheFirst},
                      EndCase{"HalfCloseInALaterRead", kTwoRequests, "", HalfClose::Later},
                      EndCase{"BadFrameThenHalfClose", kTwoRequests + kBadLength, "", HalfClose::Later}),
    [](const auto& info) { return std::string(info.param.name); });

// One round serves at most a bounded share of a connection's requests, and
// the other connections in the same round.
TEST(LocalGameLoop, EachConnectionGetsABoundedShareOfARound) {
    BareServer s;
    GameWire flood(s.game), other(s.game);
    const int floodId = 1, otherId = 2;
    size_t taken = flood.sendSome(heartbeats(8192));
    ASSERT_GT(taken, 4u * 1024);
    int sent = (int)(taken / XoWire::kHeaderSize);
    other.sendRaw(heartbeats(1));

    s.game.pump(0);
    EXPECT_EQ(s.served[otherId], 1);
    EXPECT_GT(s.served[floodId], 0);
    EXPECT_LE(s.served[floodId], LocalGameServer::kFramesPerTurn);
    EXPECT_TRUE(other.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));

    // The rest follows round by round, without waiting for more input.
    for (int round = 0; round < 200 && s.served[floodId] * XoWire::kHeaderSize < taken; ++round) {
        int before = s.served[floodId];
        s.game.pump(0);
        EXPECT_LE(s.served[floodId] - before, LocalGameServer::kFramesPerTurn);
    }
    EXPECT_EQ(s.served[floodId], sent);
}

// A client that floods heartbeats and never reads: its unsent answers stay
// under the bound until it is closed, and another client is answered all along.
TEST(LocalGameLoop, AFloodingClientThatDoesNotReadIsClosedAndDoesNotStallAnother) {
    RunningServer s;
    GameWire flood(s.server.game(), WireOptions{"127.0.0.1", true, 4096}), other(s.server);
    const int floodId = 1;
    const std::string burst = heartbeats(1024);
    size_t sent = 0, maxUnsent = 0;
    int round = 0;
    for (; round < 20000 && s.server.game().isOpen(floodId); ++round) {
        sent += flood.sendSome(burst);
        s.server.pump(0);
        maxUnsent = std::max(maxUnsent, s.server.game().unsentBytes(floodId));
        if (round % 256 == 0) {
            other.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
            auto f = other.next(2);  // answered in the round that read it
            ASSERT_TRUE(f) << "round " << round;
            EXPECT_EQ(f->subId, P::SYSTEM_Shakehands);
        }
    }
    EXPECT_FALSE(s.server.game().isOpen(floodId)) << round << " rounds, " << sent << " bytes sent";
    EXPECT_GT(sent, LocalGameServer::kMaxUnsent);
    EXPECT_LE(maxUnsent, LocalGameServer::kMaxUnsent);
    EXPECT_TRUE(s.logHas("connection #1 closed (over 4 MiB unsent: the client does not read)"));
    other.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
    EXPECT_TRUE(other.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
}

// The verbose log writes a message that comes again and again once, and its
// count when its second is over.
TEST(LocalGameLoop, TheVerboseLogCountsRepeatedLines) {
    RunningServer s(true);
    int64_t clockMs = 0;
    s.server.game().setClock([&] { return clockMs; });
    GameWire wire(s.server);
    size_t before = s.log.size();
    wire.sendRaw(heartbeats(3000));
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(wire.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands)) << i;
    clockMs += LocalGameServer::kLogRepeatMs;
    s.server.pump(0);
    std::vector<std::string> lines(s.log.begin() + (long)before, s.log.end());
    const std::string in = "<- #1 SYSTEM_Shakehands 1/", out = "-> #1 SYSTEM_Shakehands 1/";
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind(in, 0), 0u);
    EXPECT_EQ(lines[1].rfind(out, 0), 0u);
    EXPECT_EQ(lines[2], lines[0] + " (2999 more times)");
    EXPECT_EQ(lines[3], lines[1] + " (2999 more times)");

    // A new second writes the line again.
    wire.send(P::MAIN_SYSTEM, P::SYSTEM_Shakehands);
    EXPECT_TRUE(wire.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
    EXPECT_EQ(s.log.back(), lines[1]);
}

// Lowers the soft limit of open descriptors for its lifetime.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit r = m_old;
        r.rlim_cur = soft;
        m_set = ::setrlimit(RLIMIT_NOFILE, &r) == 0;
    }
    ~DescriptorLimit() { restore(); }
    void restore() {
        if (m_set) ::setrlimit(RLIMIT_NOFILE, &m_old);
        m_set = false;
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

int lowestFreeDescriptor() {
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

// Out of descriptors, accepting fails: logged once, accepting pauses (the
// listening socket stays readable, so trying at once would spin) and then
// takes the waiting clients.
TEST(LocalGameLoop, RunningOutOfDescriptorsPausesAcceptingAndRecovers) {
    BareServer s;
    WireOptions queued;
    queued.awaitAccept = false;
    GameWire a(s.game, queued), b(s.game, queued);
    ASSERT_TRUE(a.connected() && b.connected());

    DescriptorLimit limit((rlim_t)lowestFreeDescriptor());
    ASSERT_TRUE(limit.set());
    for (int i = 0; i < 50; ++i) s.game.pump(0);
    s.clockMs += LocalGameServer::kAcceptPauseMs;  // a second try, which fails too
    for (int i = 0; i < 50; ++i) s.game.pump(0);
    size_t takenWhileOut = s.game.connectionCount();
    limit.restore();  // before any check: reporting a failure may need a descriptor
    EXPECT_EQ(takenWhileOut, 0u);
    EXPECT_EQ(s.linesWith("cannot accept connections (Too many open files)"), 1);

    s.game.pump(0);
    EXPECT_EQ(s.game.connectionCount(), 0u) << "accepting is still paused";
    s.clockMs += LocalGameServer::kAcceptPauseMs;
    s.game.pump(0);
    EXPECT_EQ(s.game.connectionCount(), 2u);
    EXPECT_EQ(s.linesWith("accepting connections again"), 1);
    a.sendRaw(heartbeats(1));
    EXPECT_TRUE(a.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
    b.sendRaw(heartbeats(1));
    EXPECT_TRUE(b.expect(P::MAIN_SYSTEM, P::SYSTEM_Shakehands));
}
}  // namespace
