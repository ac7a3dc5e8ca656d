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
#include <tuple>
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

// The refusals in a verbose server log: the refused request's ids and the line.
std::vector<std::tuple<int, int, std::string>> refusals(const std::string& log) {
    std::vector<std::tuple<int, int, std::string>> out;
    std::regex refusal("ERROR_ProtocolError 127/127 \\[-?[0-9]+, \".*\", (-?[0-9]+), (-?[0-9]+)\\]");
    for (std::sregex_iterator it(log.begin(), log.end(), refusal), end; it != end; ++it)
        out.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]), it->str());
    return out;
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
    for (auto& [mainId, subId, line] : refusals(log))
        EXPECT_FALSE(mainId == 10 || (mainId == 1 && subId == 2) || mainId == 17 || mainId == 16 || mainId == 21)
            << line;
}
}  // namespace

namespace {
// From the start scene through the hub and the duel mode to a whole match
// against the local server's robot and its settlement panel, back to the duel
// mode, and a second whole match. The player's answers are the remote's OK on
// the focused answer, pressed once a second while the match runs; the robot's
// turns are played by the client. One life a seat keeps the matches short.
TEST(LocalServerRoad, FromTheHubThroughTheDuelModeToTwoWholeMatchesAgainstTheRobot) {
    TempDir dir;
    const fs::path config = dir.path / "client.json";
    const fs::path settle1 = dir.path / "settlement1.png", settle2 = dir.path / "settlement2.png";
    ChildProcess server;
    std::string error;
    ASSERT_TRUE(server.start(kServer,
                             {{"--http-port", "0", "--game-port", "0", "--client-config", config.string(),
                               "--match-lives", "1", "--verbose"},
                              {}},
                             error))
        << error;
    auto ready = server.readLine(kStartCeiling);
    ASSERT_TRUE(ready) << "no ready line from the server: " << server.err();

    // The login road as above; on the hub LEFT moves the focus from the stage
    // page's entry to the duel page's and OK opens the duel mode; OK there takes
    // its first room; the match; the panel: right and OK choose its leave
    // button; back on the duel mode OK starts the second match.
    const std::string keys =
        "wait 6; ok; wait 5; left; wait 3; ok\n"
        "until SceneIsland 30; wait 2; left; ok\n"
        "until SceneActivityMode 30; wait 2; ok\n"
        "until SceneQuestion 60; until globalRewardContainer 200 ok; wait 4\n"
        "screenshot " +
        settle1.string() +
        "\n"
        "right; ok; until SceneActivityMode 30; wait 2; ok\n"
        "until SceneQuestion 60; until globalRewardContainer 200 ok; wait 4\n"
        "screenshot " +
        settle2.string() + "\nquit\n";
    const fs::path keysFile = dir.path / "keys.txt";
    std::ofstream(keysFile) << keys;
    ChildProcess client;
    ChildProcess::Options co;
    co.args = {"--config",         config.string(),
               "--headless",       "--trace-scenes",
               "--screenshot-dir", (dir.path / "screens").string(),
               "--keys",           "@" + keysFile.string(),
               "--quit-after",     "270"};
    co.env = {
        {"XDG_DATA_HOME", (dir.path / "data").string()}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    ASSERT_TRUE(client.start(kClient, co, error)) << error;
    std::vector<std::string> scenes, late;
    while (auto line = client.readLine(280)) {
        if (line->rfind("scene ", 0) == 0) scenes.push_back(line->substr(6));
        if (line->rfind("keys: ", 0) == 0) late.push_back(*line);
    }
    auto code = client.wait(280);
    ASSERT_TRUE(code) << "the client did not end; scenes so far: " << testing::PrintToString(scenes);
    EXPECT_EQ(*code, 0) << client.err();
    EXPECT_TRUE(late.empty()) << testing::PrintToString(late);

    const std::vector<std::string> match = {"SceneActivityMode", "SceneLoading", "SceneQuestion"};
    std::vector<std::string> want = {"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"};
    for (int i = 0; i < 2; ++i) want.insert(want.end(), match.begin(), match.end());
    EXPECT_EQ(scenes, want) << "server log:\n" << server.err();
    for (const std::string& name : match) EXPECT_TRUE(isPng(dir.path / "screens" / (name + ".png"))) << name;
    EXPECT_TRUE(isPng(settle1));
    EXPECT_TRUE(isPng(settle2));

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(kStartCeiling), 0);
    // Each match as the server saw it, in order: the pairing, the loading, the
    // first turn, the end with its statistics; the duel menu asked between them.
    const std::string& log = server.err();
    const std::vector<std::string> oneMatch = {
        "ROOM_GetMenuList 13/12 []",     "ROOM_MakePair 13/14 [1, ",        "ROOM_MakePairCheck 13/15 [true",
        "ROOM_MakePairOk 13/17 [0, ",    "BATTLE_FinishLoading 12/7",       "BATTLE_GameStart 12/11",
        "BATTLE_StartAnswerOk 12/24 []", "BATTLE_StartNewTimerOk 12/28 []", "BATTLE_GameOver 12/9",
        "BATTLE_GameOverStat 12/10",
    };
    std::vector<std::string> road = oneMatch;
    road.insert(road.end(), oneMatch.begin(), oneMatch.end());
    auto at = inOrder(log, road);
    std::vector<std::string> missing;
    for (size_t i = 0; i < road.size(); ++i)
        if (at[i] == std::string::npos) missing.push_back(road[i]);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    // No pairing, room or battle request was refused.
    for (auto& [mainId, subId, line] : refusals(log)) EXPECT_FALSE(mainId == 12 || mainId == 13) << line;
}
}  // namespace
