// The real programs end to end: quizclient, headless with its scene trace,
// screenshots and a keys script, against a real quiz-local-server, from the
// start scene through the login screen, role creation and role login to the
// hub. Both run as child processes read through pipes under real-time
// ceilings; both are killed on every way out of the test.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/ChildProcess.h"

namespace {
namespace fs = std::filesystem;
const std::string kClient = QUIZ_BINARY_DIR "/quizclient";
const std::string kServer = QUIZ_BINARY_DIR "/quiz-local-server";
constexpr double kStartCeiling = 60;  // seconds for the server's ready line
constexpr double kRunCeiling = 180;   // seconds for the whole client run

struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() / ("quizclient-e2e-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "data");
        fs::create_directories(path / "screens");
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

bool isPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n" && fs::file_size(p) > 100;
}

// The positions of `parts` in `text`, each looked for after the one before; npos where one is missing.
std::vector<size_t> inOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::vector<size_t> at;
    size_t from = 0;
    for (auto& p : parts) {
        size_t pos = from == std::string::npos ? std::string::npos : text.find(p, from);
        at.push_back(pos);
        from = pos == std::string::npos ? pos : pos + p.size();
    }
    return at;
}

TEST(LocalServerRoad, FromTheStartSceneThroughRoleCreationToTheHub) {
    TempDir dir;
    const fs::path config = dir.path / "client.json";
    const fs::path popUpShot = dir.path / "SceneCreateActor.png";

    ChildProcess server;
    std::string error;
    ASSERT_TRUE(server.start(
        kServer, {{"--http-port", "0", "--game-port", "0", "--client-config", config.string(), "--verbose"}, {}},
        error))
        << error;
    auto ready = server.readLine(kStartCeiling);
    ASSERT_TRUE(ready) << "no ready line from the server: " << server.err();
    ASSERT_TRUE(std::regex_match(*ready, std::regex("ready [0-9]+ [0-9]+"))) << *ready;
    ASSERT_TRUE(fs::exists(config));

    // The splash (1 s) and the start scene's wait (1 s) lead to the login
    // screen; OK is quick start, which ends in the create-role pop-up for a
    // new account; LEFT chooses the male role and asks for a random name; OK
    // creates the role, which logs in and enters the hub.
    const std::string keys =
        "wait 6\n"
        "ok\n"
        "wait 5\n"
        "left\n"
        "wait 3\n"
        "screenshot " +
        popUpShot.string() +
        "\n"
        "ok\n"
        "wait 6\n"
        "quit\n";
    const fs::path keysFile = dir.path / "keys.txt";
    std::ofstream(keysFile) << keys;

    ChildProcess client;
    ChildProcess::Options co;
    co.args = {"--config",         config.string(),
               "--headless",       "--trace-scenes",
               "--screenshot-dir", (dir.path / "screens").string(),
               "--keys",           "@" + keysFile.string(),
               "--quit-after",     "120"};
    // A writable folder of its own (no saved server record from an earlier run), no window, no sound.
    co.env = {
        {"XDG_DATA_HOME", (dir.path / "data").string()}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    ASSERT_TRUE(client.start(kClient, co, error)) << error;

    std::vector<std::string> scenes;
    while (auto line = client.readLine(kRunCeiling)) {
        if (line->rfind("scene ", 0) == 0) scenes.push_back(line->substr(6));
    }
    auto code = client.wait(kRunCeiling);
    ASSERT_TRUE(code) << "the client did not end; scenes so far: " << testing::PrintToString(scenes);
    EXPECT_EQ(*code, 0) << client.err();

    EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"}))
        << "client log:\n"
        << client.err() << "\nserver log:\n"
        << server.err();
    for (const char* name : {"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"})
        EXPECT_TRUE(isPng(dir.path / "screens" / (std::string(name) + ".png"))) << name;
    EXPECT_TRUE(isPng(popUpShot));

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(kStartCeiling), 0);
    // The road as the server saw it, in order.
    const std::string& log = server.err();
    std::vector<std::string> road = {
        "ACCOUNT_Login 10/9 [hidden",
        "ACCOUNT_LoginOk 10/11",
        "ACCOUNT_GetRoleActorList 10/13 []",
        "ACCOUNT_GetRoleActorListOk 10/14 [0, []]",
        "ACCOUNT_GetRandomName 10/18 [0]",
        "ACCOUNT_GetRandomNameOk 10/19",
        "ACCOUNT_CreateRoleActor 10/12",
        "ACCOUNT_GetRoleActorListOk 10/14 [1, ",
        "ACCOUNT_RoleActorLogin 10/15",
        "ACCOUNT_RoleActorLoginOk 10/16",
        "SYSTEM_GetIslandState 1/2 []",
        "SYSTEM_GetIslandStateOk 1/3 [[true",
        // The hub and its panel: the gift claimed, 3 tasks, 2 unread mails, an event draw.
        "TASK_TiroStatusOk 17/15 [true",
        "TASK_GetTaskStatusOk 17/8 [3, 0]",
        "TASK_GetTaskStatusOk 17/8 [1, 1]",
        "MAIL_LoginCheckMailOk 16/12 [true, 2]",
        "LOTTERY_CheckActiveLotteryOk 21/2 [true",
    };
    auto at = inOrder(log, road);
    std::vector<std::string> missing;
    for (size_t i = 0; i < road.size(); ++i)
        if (at[i] == std::string::npos) missing.push_back(road[i]);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    // None of the road's requests was refused.
    std::regex refusal("ERROR_ProtocolError 127/127 \\[-?[0-9]+, \".*\", (-?[0-9]+), (-?[0-9]+)\\]");
    for (std::sregex_iterator it(log.begin(), log.end(), refusal), end; it != end; ++it) {
        int mainId = std::stoi((*it)[1]), subId = std::stoi((*it)[2]);
        EXPECT_FALSE(mainId == 10 || (mainId == 1 && subId == 2) || mainId == 17 || mainId == 16 || mainId == 21)
            << it->str();
    }
}
}  // namespace
