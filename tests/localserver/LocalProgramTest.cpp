// The program quiz-local-server itself: its ready line, the client settings it
// writes, the directory and game ports, its options and a clean stop.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/TDefaultServerData.h"
#include "net/TProtocol.h"
#include "platform/base/XoSettings.h"
#include "platform/socket/XoWireCodec.h"
#include "testkit/ChildProcess.h"

namespace {
// The path is fixed when the tests are built, so the program has to be present in that build
// directory before either test can start it.
const std::string kServer = QUIZ_BINARY_DIR "/quiz-local-server";
constexpr double kCeiling = 60;  // seconds of real time for the program to answer

// Scratch directory that lives as long as the object. The process id in its name keeps test
// processes running at the same time apart, but two TempDir objects alive in one process would
// share a path, and the second would wipe what the first holds.
struct TempDir {
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("quiz-local-server-test-" + std::to_string(::getpid()));
        // Process ids are reused, so a directory left by an earlier run that ended abruptly may
        // already have this name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A file that cannot be opened gives an empty string and no error, so a missing file shows up only
// in what the caller does with the text.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One message both ways on a fresh connection: the reply's frame, or none.
std::optional<XoFrame> exchange(int port, int mainId, int subId) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<XoFrame> out;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        std::string frame = xoEncodeFrame(mainId, subId, "");
        // A partial send counts as failure and leaves the result empty. MSG_NOSIGNAL turns a
        // connection closed by the peer into an error return, where SIGPIPE would kill the test.
        if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == (ssize_t)frame.size()) {
            XoFrameReader reader;
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds((int)kCeiling);
            while (!out && std::chrono::steady_clock::now() < deadline) {
                pollfd p{fd, POLLIN, 0};
                // A timeout or an interrupted poll only leads back to the deadline check. As one
                // poll lasts up to a second, the wait can run about that much past kCeiling.
                if (::poll(&p, 1, 1000) <= 0) continue;
                char buf[4096];
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                // TCP keeps no message borders, so one recv may bring only part of a frame. The
                // reader lives outside the loop to join the pieces, and the loop ends at the first
                // whole frame.
                reader.feed(buf, (size_t)n);
                XoFrame f;
                if (reader.next(f)) out = f;
            }
        }
    }
    ::close(fd);
    return out;
}

struct Ready {
    int http = 0, game = 0;
};

// Starts the program and waits for its first line, which must read like "ready 40001 40002": the
// HTTP port, then the game port. The caller owns the child and needs it afterwards to signal it
// and read its output. Failures are recorded without ASSERT macros, since those return void and
// cannot be used in a function with a result.
std::optional<Ready> startServer(ChildProcess& child, std::vector<std::string> args) {
    std::string error;
    EXPECT_TRUE(child.start(kServer, {args, {}}, error)) << error;
    auto line = child.readLine(kCeiling);
    if (!line) {
        ADD_FAILURE() << "no ready line; stderr: " << child.err();
        return std::nullopt;
    }
    Ready r;
    char word[16] = {};
    // The width 15 leaves room for the terminating zero in the 16 bytes of word.
    if (std::sscanf(line->c_str(), "%15s %d %d", word, &r.http, &r.game) != 3 || std::string(word) != "ready") {
        ADD_FAILURE() << "not a ready line: " << *line;
        return std::nullopt;
    }
    return r;
}

TEST(LocalProgram, ServesTheDirectoryAndTheGameAndStopsOnASignal) {
    TempDir dir;
    auto config = dir.path / "client.json";
    ChildProcess child;
    auto ready =
        startServer(child, {"--http-port", "0", "--game-port", "0", "--client-config", config.string(), "--verbose"});
    ASSERT_TRUE(ready);
    EXPECT_GT(ready->http, 0);
    EXPECT_GT(ready->game, 0);

    // The client's settings, as the client reads them.
    XoSettings::reset();
    std::vector<std::string> problems;
    // The file is read with no further wait, so the program must have finished writing it before
    // it prints the ready line.
    ASSERT_TRUE(XoSettings::loadText(readFile(config), &problems));
    EXPECT_TRUE(problems.empty());
    const XoSettings& s = XoSettings::current();
    EXPECT_EQ(s.directoryMainServer.serverIP, "http://127.0.0.1");
    EXPECT_EQ(s.directoryMainServer.serverPort, std::to_string(ready->http));
    EXPECT_EQ(s.directorySecondServer, s.directoryMainServer);
    EXPECT_EQ(s.gameServerPublicKey.size(), 64u);
    XoSettings::reset();

    // The directory: one open record that points at the game port, with the client's version.
    httplib::Client http("127.0.0.1", ready->http);
    http.set_connection_timeout(std::chrono::seconds((int)kCeiling));
    http.set_read_timeout(std::chrono::seconds((int)kCeiling));
    auto res = http.Get("/?appId=zup2&version=3.0.1&device=mini&channel=8001&language=zh-cn&area=CN");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // With exceptions off, a malformed body becomes a discarded value, which fails the array check
    // below.
    auto list = nlohmann::json::parse(res->body, nullptr, false);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["address"], "127.0.0.1");
    EXPECT_EQ(list[0]["port"], ready->game);
    EXPECT_EQ(list[0]["status"], 1);
    EXPECT_EQ(list[0]["enter"], 1);
    EXPECT_EQ(list[0]["version"], TDefaultServerData().version);
    EXPECT_EQ(http.Get("/elsewhere")->status, 404);
    // Bound to 127.0.0.1 only: another loopback address finds nobody.
    httplib::Client other("127.0.0.2", ready->http);
    other.set_connection_timeout(std::chrono::seconds(5));
    // The result is false only when no HTTP response came back; even a 404 from this address would
    // fail the check.
    EXPECT_FALSE(other.Get("/"));

    auto beat = exchange(ready->game, TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->mainId, TProtocol::MAIN_SYSTEM);
    EXPECT_EQ(beat->subId, TProtocol::SYSTEM_Shakehands);

    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(kCeiling), 0);
    EXPECT_NE(child.err().find("<- #1 SYSTEM_Shakehands 1/1 []"), std::string::npos) << child.err();
    EXPECT_NE(child.err().find("-> #1 SYSTEM_Shakehands 1/1 []"), std::string::npos);
    EXPECT_NE(child.err().find("stopping"), std::string::npos);
}

TEST(LocalProgram, ABusyPortOrABadOptionStopsItWithAReason) {
    ChildProcess first;
    auto ready = startServer(first, {"--http-port", "0", "--game-port", "0"});
    ASSERT_TRUE(ready);

    ChildProcess busy;
    std::string error;
    ASSERT_TRUE(busy.start(kServer, {{"--http-port", "0", "--game-port", std::to_string(ready->game)}, {}}, error));
    // The exit code tells the two kinds of failure apart: 1 for a port that cannot be had, 2 for a
    // bad option. Only the game port can clash here, because the HTTP port is again left to the
    // system.
    EXPECT_EQ(busy.wait(kCeiling), 1);
    EXPECT_NE(busy.err().find("game port"), std::string::npos) << busy.err();
    // No ready line may appear on a failed start, since startServer() takes that line as proof
    // that both ports are open.
    EXPECT_EQ(busy.out(), "");

    for (const char* lives : {"0", "10", "x"}) {
        ChildProcess bad;
        ASSERT_TRUE(bad.start(kServer, {{"--match-lives", lives}, {}}, error));
        EXPECT_EQ(bad.wait(kCeiling), 2) << lives;
        EXPECT_NE(bad.err().find("--match-lives"), std::string::npos) << bad.err();
    }
    ChildProcess bad;
    // 70000 is above 65535, the highest TCP port. Cut to sixteen bits it would turn into 4464, a
    // valid port nobody asked for.
    ASSERT_TRUE(bad.start(kServer, {{"--game-port", "70000"}, {}}, error));
    EXPECT_EQ(bad.wait(kCeiling), 2);
    EXPECT_NE(bad.err().find("usage"), std::string::npos);

    // The first server has to run until here, because the busy case depends on its game port being
    // held.
    first.signal(SIGINT);
    EXPECT_EQ(first.wait(kCeiling), 0);
}
}  // namespace
