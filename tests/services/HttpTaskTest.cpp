/*
 * Runs HTTP text requests and file downloads against a local test server and checks what each task
 * reports and what it leaves on disk. A task is built with a callback that appends to infoCalls or
 * fileCalls, handed to the runner, and waited for in real time; a harness frame then delivers its
 * result. Time limits run on the harness's own clock, which h.advance moves, so tests first make
 * sure a transfer is under way where that matters. The call lists keep growing within a test, so
 * loops over cases clear them before each task.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/XoSettings.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/DirectoryServer.h"

namespace fs = std::filesystem;

namespace {
struct InfoCall {
    int taskId;
    std::string body;
    bool finished, failed;
    // The thread the callback ran on, compared with the test's own to show that results come from
    // the frame loop and not from a worker.
    std::thread::id thread;
};
struct FileCall {
    int taskId;
    std::string path;
    // The announced size and the bytes received: both 18 for a whole 18-byte file, but 1000 and at
    // most 400 for one cut after 400 bytes.
    long long total, soFar;
    bool finished, failed;
};

// A file that can't be opened also reads as an empty string, so tests for a file's absence use
// fs::exists or filesIn instead.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class HttpTaskTest : public ::testing::Test {
protected:
    // Looked up on each call, so the fixture holds no reference that would dangle once a test
    // destroys the runner.
    XoMultiThreadSystem& runner() { return *XoUISystem::getInstance().getMultiThreadSystem(); }

    std::shared_ptr<XoHTTPInfoTask> info(int id, const std::string& url) {
        return XoHTTPInfoTask::create(id, url, [this](int taskId, const std::string& body, bool fin, bool failed) {
            infoCalls.push_back({taskId, body, fin, failed, std::this_thread::get_id()});
        });
    }
    std::shared_ptr<XoHTTPFileTask> file(int id, const std::string& url, const std::string& name) {
        return XoHTTPFileTask::create(
            id, url, name,
            [this](int taskId, const std::string& path, long long total, long long soFar, bool fin, bool failed) {
                fileCalls.push_back({taskId, path, total, soFar, fin, failed});
            });
    }
    // Waits (real time, bounded) for the worker's result, then runs one frame to deliver it.
    void settle(const XoHTTPTask& t) {
        // A failed assertion here leaves only settle, not the calling test, and skips the frame.
        // Callers therefore assert the size of a call list before they index it.
        ASSERT_TRUE(runner().waitForResult(t)) << "no result for task " << t.getTaskId();
        h.frame();
    }
    // The folder must exist, or the iterator throws. Its order is unspecified, so results are
    // compared only with lists of at most one name.
    std::vector<std::string> filesIn(const fs::path& dir) {
        std::vector<std::string> v;
        for (auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
        return v;
    }

    ClientHarness h;
    DirectoryServer server;
    std::vector<InfoCall> infoCalls;
    std::vector<FileCall> fileCalls;
};
}  // namespace

TEST_F(HttpTaskTest, BodyArrivesOnTheMainThreadFromTheFrameLoopOnly) {
    server.setBody("/list", R"([{"serviceId":1}])");
    // The server matches the path alone: the body set for "/list" answers this address, and the
    // query is kept apart as names and values.
    auto t = info(7, server.url("/list?appId=zup2&version=3.0.1"));
    ASSERT_TRUE(runner().addTask(t));
    // settle would run the frame at once and hide the moment checked here, when the result is
    // ready but not yet delivered.
    ASSERT_TRUE(runner().waitForResult(*t));
    EXPECT_TRUE(infoCalls.empty()) << "a finished transfer waits for the frame loop";
    h.frame();
    ASSERT_EQ(1u, infoCalls.size());
    EXPECT_EQ(7, infoCalls[0].taskId);
    EXPECT_EQ(R"([{"serviceId":1}])", infoCalls[0].body);
    EXPECT_TRUE(infoCalls[0].finished);
    EXPECT_FALSE(infoCalls[0].failed);
    EXPECT_EQ(std::this_thread::get_id(), infoCalls[0].thread);
    h.advance(1);
    EXPECT_EQ(1u, infoCalls.size()) << "exactly one result per task";
    EXPECT_EQ(0u, runner().getTaskCount());
    ASSERT_EQ(1, server.requestCount("/list"));
    EXPECT_EQ("zup2", server.requests()[0].query["appId"]);
}

TEST_F(HttpTaskTest, ErrorStatusesAndRefusedAddressesFailOnceWithoutABody) {
    server.setBody("/missing", "gone", 404);
    server.setBody("/broken", "oops", 500);
    struct Case {
        std::string url;
        // Also what addTask returns. A 404 or 500 is known only after the fetch, so those tasks
        // are accepted; a refused address gives false, yet still reports one failure on a later
        // frame.
        bool reachesServer;
    };
    std::vector<Case> cases = {
        {server.url("/missing"), true}, {server.url("/broken"), true},
        {"file:///etc/passwd", false},  {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", false},
        {"gopher://127.0.0.1/", false}, {"http://", false},
        {"not an address", false},      {"http://127.0.0.1:" + std::to_string(server.port()) + "/a b", false},
    };
    int id = 0;
    for (auto& c : cases) {
        infoCalls.clear();
        auto t = info(++id, c.url);
        EXPECT_EQ(c.reachesServer, runner().addTask(t)) << c.url;
        EXPECT_TRUE(infoCalls.empty()) << "never inside addTask: " << c.url;
        settle(*t);
        ASSERT_EQ(1u, infoCalls.size()) << c.url;
        EXPECT_TRUE(infoCalls[0].failed) << c.url;
        EXPECT_FALSE(infoCalls[0].finished) << c.url;
        // The server did send "gone" and "oops" with the error statuses; the text of an error page
        // is not handed on.
        EXPECT_EQ("", infoCalls[0].body) << c.url;
    }
    EXPECT_EQ(2u, server.requests().size()) << "refused addresses are never fetched";
}

TEST_F(HttpTaskTest, RedirectsAreFollowedOnlyToHttpAddresses) {
    server.setBody("/target", "arrived");
    server.setRedirect("/to-http", server.url("/target"));
    server.setRedirect("/to-file", "file:///etc/passwd");
    server.setRedirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/target");
    // Redirects to itself, so the task can end only by the client giving up.
    server.setRedirect("/loop", server.url("/loop"));

    auto ok = info(1, server.url("/to-http"));
    runner().addTask(ok);
    settle(*ok);
    ASSERT_EQ(1u, infoCalls.size());
    EXPECT_TRUE(infoCalls[0].finished);
    EXPECT_EQ("arrived", infoCalls[0].body);

    for (const char* path : {"/to-file", "/to-ftp", "/loop"}) {
        infoCalls.clear();
        auto t = info(2, server.url(path));
        runner().addTask(t);
        settle(*t);
        ASSERT_EQ(1u, infoCalls.size()) << path;
        EXPECT_TRUE(infoCalls[0].failed) << path;
        EXPECT_EQ("", infoCalls[0].body) << path;
    }
    // The one request is from /to-http above; the server's counts run through the whole test.
    EXPECT_EQ(1, server.requestCount("/target")) << "the ftp redirect is never followed";
}

TEST_F(HttpTaskTest, TotalTimeLimitIsMeasuredOnTheDirectorsClock) {
    server.setHeldBody("/slow", "0123456789", 4);
    auto t = info(3, server.url("/slow"));
    t->setTimeout(5);
    runner().addTask(t);
    // The clock moves without regard to the network. Without this wait the 4.9 seconds could pass
    // before the request was sent, and the checks after it would prove little.
    ASSERT_TRUE(server.waitForRequests("/slow", 1));
    h.advance(4.9);
    EXPECT_TRUE(infoCalls.empty());
    EXPECT_FALSE(t->hasResult()) << "the transfer is still under way";
    // 4.9 + 0.2 = 5.1 seconds, just past the limit of 5.
    h.advance(0.2);
    settle(*t);
    ASSERT_EQ(1u, infoCalls.size());
    EXPECT_TRUE(infoCalls[0].failed);
    EXPECT_EQ("", infoCalls[0].body);
    EXPECT_TRUE(h.logContains("time-out"));
    // The client has given up, but the server still holds its reply, so it is let go before
    // teardown.
    server.release("/slow");
}

TEST_F(HttpTaskTest, ConnectTimeLimitStopsAConnectThatNeverCompletes) {
    StalledListener stalled;
    // The connect limit comes from the shared settings, unlike the total limit set on a task. It
    // is set before the task is made, and 2.9 and then 3.1 seconds bracket it.
    XoSettings::current().connectTimeoutSeconds = 3;
    auto t = info(4, stalled.url("/"));
    runner().addTask(t);
    h.advance(2.9);
    EXPECT_FALSE(t->hasResult());
    h.advance(0.2);
    settle(*t);
    ASSERT_EQ(1u, infoCalls.size());
    EXPECT_TRUE(infoCalls[0].failed);
    // The full phrase is needed: "time-out" alone would also match the message for the total
    // limit.
    EXPECT_TRUE(h.logContains("connect time-out"));
}

TEST_F(HttpTaskTest, AHeldBodyReleasedInTimeFinishes) {
    server.setHeldBody("/slow", "first-second", 6);
    auto t = info(5, server.url("/slow"));
    runner().addTask(t);
    ASSERT_TRUE(server.waitForRequests("/slow", 1));
    // No setTimeout was called, and 30 seconds on the clock must not end the transfer by
    // themselves.
    h.advance(30);
    EXPECT_FALSE(t->hasResult());
    server.release("/slow");
    settle(*t);
    ASSERT_EQ(1u, infoCalls.size());
    EXPECT_TRUE(infoCalls[0].finished);
    EXPECT_EQ("first-second", infoCalls[0].body);
}

TEST_F(HttpTaskTest, BodyOverTheSizeCapFails) {
    server.setBody("/big", std::string(2000, 'x'));
    server.setBody("/edge", std::string(1000, 'y'));
    auto big = info(1, server.url("/big"));
    big->setMaxSize(1000);
    auto edge = info(2, server.url("/edge"));
    edge->setMaxSize(1000);
    runner().addTask(big);
    runner().addTask(edge);
    ASSERT_TRUE(runner().waitIdle());
    h.frame();
    ASSERT_EQ(2u, infoCalls.size());
    // The two transfers may end in either order, so each result is recognised by its task id
    // rather than its place in the list.
    for (auto& c : infoCalls) {
        if (c.taskId == 1) {
            EXPECT_TRUE(c.failed);
        } else {
            EXPECT_EQ(std::string(1000, 'y'), c.body) << "a body of exactly the cap is taken";
        }
    }
}

TEST_F(HttpTaskTest, DownloadIsRenamedIntoPlaceWhenComplete) {
    server.addFile("pic480.png", "PNGDATA-0123456789");
    fs::create_directories(h.writableDir() / "writable" / "Advertisement");
    // The name is relative to the writable folder, while the callback reports the full path.
    auto t = file(2, server.fileUrl("pic480.png"), "Advertisement/pic.png");
    ASSERT_TRUE(runner().addDownloadTask(t));
    settle(*t);
    ASSERT_EQ(1u, fileCalls.size());
    const FileCall& c = fileCalls[0];
    EXPECT_TRUE(c.finished);
    EXPECT_FALSE(c.failed);
    auto expected = h.writableDir() / "writable" / "Advertisement" / "pic.png";
    EXPECT_EQ(expected.string(), c.path);
    EXPECT_EQ(18, c.total);
    EXPECT_EQ(18, c.soFar);
    EXPECT_EQ("PNGDATA-0123456789", readAll(expected));
    EXPECT_EQ(std::vector<std::string>{"pic.png"}, filesIn(expected.parent_path())) << "no temporary file stays";
}

TEST_F(HttpTaskTest, CutDownloadLeavesNoFileAndKeepsTheOldOne) {
    auto dir = h.writableDir() / "writable";
    // The temporary stream closes at the end of this statement, so "OLD" is on disk before the
    // download that would replace it starts.
    std::ofstream(dir / "old.png", std::ios::binary) << "OLD";
    server.setCutBody("/cut", std::string(1000, 'z'), 400);
    auto fresh = file(1, server.url("/cut"), "new.png");
    auto replace = file(2, server.url("/cut"), "old.png");
    runner().addDownloadTask(fresh);
    runner().addDownloadTask(replace);
    ASSERT_TRUE(runner().waitIdle());
    h.frame();
    ASSERT_EQ(2u, fileCalls.size());
    for (auto& c : fileCalls) {
        EXPECT_TRUE(c.failed);
        EXPECT_FALSE(c.finished);
        EXPECT_EQ(1000, c.total);
        // An upper bound, since how much of the 400 bytes had been taken in when the connection
        // broke can vary.
        EXPECT_LE(c.soFar, 400);
    }
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    EXPECT_EQ("OLD", readAll(dir / "old.png"));
    // Listing the folder also shows up a partial file left under some temporary name.
    EXPECT_EQ(std::vector<std::string>{"old.png"}, filesIn(dir));
}

TEST_F(HttpTaskTest, DownloadTimeOutAndErrorStatusLeaveNoFile) {
    auto dir = h.writableDir() / "writable";
    server.setHeldBody("/slow", std::string(100, 's'), 50);
    server.setBody("/missing", "not here", 404);
    auto slow = file(1, server.url("/slow"), "slow.bin");
    slow->setTimeout(2);
    auto missing = file(2, server.url("/missing"), "missing.bin");
    runner().addDownloadTask(slow);
    runner().addDownloadTask(missing);
    ASSERT_TRUE(server.waitForRequests("/slow", 1));
    h.advance(2.1);
    ASSERT_TRUE(runner().waitIdle());
    h.frame();
    ASSERT_EQ(2u, fileCalls.size());
    EXPECT_TRUE(fileCalls[0].failed && fileCalls[1].failed);
    EXPECT_TRUE(filesIn(dir).empty());
    server.release("/slow");
}

TEST_F(HttpTaskTest, FileNamesThatLeaveTheWritableFolderAreRefused) {
    server.addFile("x.png", "X");
    int id = 0;
    // The third name goes down into a and then up twice, which ends one level above the folder;
    // the empty one names no file at all.
    for (std::string name : {"../x.png", "/tmp/x.png", "a/../../x.png", ""}) {
        fileCalls.clear();
        auto t = file(++id, server.fileUrl("x.png"), name);
        EXPECT_FALSE(runner().addDownloadTask(t)) << name;
        settle(*t);
        ASSERT_EQ(1u, fileCalls.size()) << name;
        EXPECT_TRUE(fileCalls[0].failed) << name;
    }
    // x.png is there to be served, so an empty request list shows the names are checked before
    // anything is fetched.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTaskTest, ATaskAddedTwiceRunsOnceAndCallbacksMayAddTasks) {
    server.setBody("/a", "A");
    server.setBody("/b", "B");
    std::vector<std::string> bodies;
    // Set by the first task's callback but declared outside it, so the test can wait for the
    // second task.
    std::shared_ptr<XoHTTPInfoTask> second;
    auto first = XoHTTPInfoTask::create(1, server.url("/a"), [&](int, const std::string& body, bool, bool) {
        bodies.push_back(body);
        second = XoHTTPInfoTask::create(2, server.url("/b"),
                                        [&](int, const std::string& b, bool, bool) { bodies.push_back(b); });
        // Runs while the frame is delivering results, so the runner must accept a new task in the
        // middle of a delivery.
        runner().addTask(second);
    });
    EXPECT_TRUE(runner().addTask(first));
    EXPECT_FALSE(runner().addTask(first));
    settle(*first);
    ASSERT_TRUE(second);
    settle(*second);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), bodies);
}

TEST_F(HttpTaskTest, TasksInFlightAtShutDownReportNothingAndLeaveNoFile) {
    server.setHeldBody("/slow", std::string(100, 's'), 10);
    auto t = file(1, server.url("/slow"), "slow.bin");
    runner().addDownloadTask(t);
    // Makes sure the download is really in flight when the runner is destroyed, not still waiting
    // to start.
    ASSERT_TRUE(server.waitForRequests("/slow", 1));
    XoMultiThreadSystem::destroy();
    EXPECT_TRUE(fileCalls.empty());
    EXPECT_TRUE(filesIn(h.writableDir() / "writable").empty());
    server.release("/slow");
}
