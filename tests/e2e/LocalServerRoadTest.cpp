// The real programs end to end: quizclient, headless with its scene trace,
// screenshots and a keys script, against a real quiz-local-server, from the
// start scene through the login screen, role creation and role login to the
// hub, the duel mode and whole matches; and two clients on one machine, with
// device identities of their own, playing each other through a challenge
// and chatting in the world and privately, also while one is away, and one
// asking the other for an item by mail.
// All run as child processes read through pipes under real-time ceilings; all
// are killed on every way out of the test.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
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

// The login road of a new device: the splash (1 s) and the start scene's wait
// (1 s) lead to the login screen; OK is quick start, which ends in the
// create-role pop-up for a new account; LEFT chooses the male role and asks
// for a random name; OK creates the role, which logs in and enters the hub.
const std::string kLoginRoad = "wait 6; ok; wait 5; left; wait 3; ok\n";

struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() / ("quizclient-e2e-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// A local server and its clients, each client with a writable folder of its
// own (no saved server record from an earlier run) and a screenshot folder,
// no window and no sound.
struct LocalRoad {
    TempDir dir;
    ChildProcess server;
    fs::path config() const { return dir.path / "client.json"; }
    fs::path screens(const std::string& client) const { return dir.path / client / "screens"; }

    // The server with these options besides its ports and the client settings, up to its ready line.
    testing::AssertionResult startServer(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {"--http-port",     "0",        "--game-port", "0", "--client-config",
                                         config().string(), "--verbose"};
        args.insert(args.end(), options.begin(), options.end());
        std::string error;
        if (!server.start(kServer, {args, {}}, error)) return testing::AssertionFailure() << error;
        auto ready = server.readLine(kStartCeiling);
        if (!ready) return testing::AssertionFailure() << "no ready line from the server: " << server.err();
        if (!std::regex_match(*ready, std::regex("ready [0-9]+ [0-9]+")))
            return testing::AssertionFailure() << "not a ready line: " << *ready;
        if (!fs::exists(config())) return testing::AssertionFailure() << "no client settings written";
        return testing::AssertionSuccess();
    }
    // A client named `name` playing the keys script, ending its run after `quitAfter` seconds.
    testing::AssertionResult startClient(ChildProcess& client, const std::string& name, const std::string& keys,
                                         double quitAfter, const std::vector<std::string>& options = {}) {
        const fs::path home = dir.path / name;
        fs::create_directories(home / "data");
        fs::create_directories(screens(name));
        const fs::path keysFile = home / "keys.txt";
        std::ofstream(keysFile) << keys;
        ChildProcess::Options co;
        co.args = {"--config",         config().string(),
                   "--headless",       "--trace-scenes",
                   "--screenshot-dir", screens(name).string(),
                   "--keys",           "@" + keysFile.string(),
                   "--quit-after",     std::to_string((int)quitAfter)};
        co.args.insert(co.args.end(), options.begin(), options.end());
        co.env = {
            {"XDG_DATA_HOME", (home / "data").string()}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
        std::string error;
        if (!client.start(kClient, co, error)) return testing::AssertionFailure() << error;
        return testing::AssertionSuccess();
    }
};

// A client's run as its trace shows it: the screens entered, the keys
// script's steps that found nothing, its exit code (none when it did not end
// within the ceiling).
struct ClientRun {
    std::vector<std::string> scenes, late;
    std::optional<int> code;
};
ClientRun finish(ChildProcess& client, double ceilingSeconds) {
    ClientRun run;
    run.code = client.wait(ceilingSeconds);
    std::istringstream out(client.out());
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("scene ", 0) == 0) run.scenes.push_back(line.substr(6));
        if (line.rfind("keys: ", 0) == 0) run.late.push_back(line);
    }
    return run;
}

// A client's run that ended by its script's quit with every step found.
testing::AssertionResult ranThrough(const ClientRun& run, ChildProcess& client, const std::string& who) {
    if (!run.code)
        return testing::AssertionFailure() << who << " did not end; scenes: " << testing::PrintToString(run.scenes);
    if (*run.code != 0)
        return testing::AssertionFailure() << who << " ended with " << *run.code << ":\n" << client.err();
    if (!run.late.empty()) return testing::AssertionFailure() << who << ": " << testing::PrintToString(run.late);
    return testing::AssertionSuccess();
}

bool isPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n" && fs::file_size(p) > 100;
}

// The steps of `road` not found in `text` in that order (each looked for after the one before).
std::vector<std::string> missingInOrder(const std::string& text, const std::vector<std::string>& road) {
    std::vector<std::string> missing;
    size_t from = 0;
    for (auto& p : road) {
        size_t pos = from == std::string::npos ? std::string::npos : text.find(p, from);
        if (pos == std::string::npos) missing.push_back(p);
        from = pos == std::string::npos ? pos : pos + p.size();
    }
    return missing;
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
    LocalRoad road;
    ASSERT_TRUE(road.startServer());
    const fs::path popUpShot = road.dir.path / "SceneCreateActor.png";
    // The login road, with a picture of the create-role pop-up.
    const std::string keys =
        "wait 6\nok\nwait 5\nleft\nwait 3\nscreenshot " + popUpShot.string() + "\nok\nwait 6\nquit\n";
    ChildProcess client;
    ASSERT_TRUE(road.startClient(client, "client", keys, 120));
    const ClientRun run = finish(client, 180);
    ASSERT_TRUE(run.code) << "the client did not end; scenes so far: " << testing::PrintToString(run.scenes);
    EXPECT_EQ(*run.code, 0) << client.err();

    EXPECT_EQ(run.scenes, (std::vector<std::string>{"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"}))
        << "client log:\n"
        << client.err() << "\nserver log:\n"
        << road.server.err();
    for (const char* name : {"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"})
        EXPECT_TRUE(isPng(road.screens("client") / (std::string(name) + ".png"))) << name;
    EXPECT_TRUE(isPng(popUpShot));

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    // The road as the server saw it, in order.
    const std::string& log = road.server.err();
    std::vector<std::string> seen = {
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
    const auto missing = missingInOrder(log, seen);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    // None of the road's requests was refused.
    for (auto& [mainId, subId, line] : refusals(log))
        EXPECT_FALSE(mainId == 10 || (mainId == 1 && subId == 2) || mainId == 17 || mainId == 16 || mainId == 21)
            << line;
}

// Screens no in-game button opens, opened by the keys script's `open` once
// the client is logged in: their entry requests reach the server and are
// answered, so they show their lists.
TEST(LocalServerRoad, ScreensOpenedByNameAfterTheLoginAskForTheirLists) {
    LocalRoad road;
    ASSERT_TRUE(road.startServer());
    const std::string keys = kLoginRoad +
                             "until SceneIsland 60\nwait 2\nopen SceneShop\nuntil SceneShop 10\nwait 3\n"
                             "open SceneLiveness\nuntil SceneLiveness 10\nwait 3\nopen NoSuchScreen\nquit\n";
    ChildProcess client;
    ASSERT_TRUE(road.startClient(client, "client", keys, 120));
    const ClientRun run = finish(client, 180);
    ASSERT_TRUE(run.code) << "the client did not end; scenes so far: " << testing::PrintToString(run.scenes);
    EXPECT_EQ(*run.code, 0) << client.err();
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland",
                                                    "SceneShop", "SceneLiveness"}))
        << client.err();
    EXPECT_EQ(run.late, std::vector<std::string>{"keys: open NoSuchScreen: cannot be opened"});
    for (const char* name : {"SceneShop", "SceneLiveness"})
        EXPECT_TRUE(isPng(road.screens("client") / (std::string(name) + ".png"))) << name;

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    const std::string& log = road.server.err();
    const auto missing = missingInOrder(log, {"ACCOUNT_RoleActorLoginOk", "TRATE_GetShopList ", "TRATE_GetShopListOk",
                                              "TASK_GetActiveRewardList ", "TASK_GetActiveRewardListOk"});
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
}

// From the start scene through the hub and the duel mode to a whole match
// against the local server's robot and its settlement panel, back to the duel
// mode, and a second whole match. The player's answers are the remote's OK on
// the focused answer, pressed once a second while the match runs; the robot's
// turns are played by the client. One life a seat keeps the matches short.
TEST(LocalServerRoad, FromTheHubThroughTheDuelModeToTwoWholeMatchesAgainstTheRobot) {
    LocalRoad road;
    ASSERT_TRUE(road.startServer({"--match-lives", "1"}));
    const fs::path settle1 = road.dir.path / "settlement1.png", settle2 = road.dir.path / "settlement2.png";

    // The login road; on the hub LEFT moves the focus from the stage page's
    // entry to the duel page's and OK opens the duel mode; OK there takes its
    // first room; the match; the panel: right and OK choose its leave button;
    // back on the duel mode OK starts the second match.
    const std::string keys = kLoginRoad +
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
    ChildProcess client;
    ASSERT_TRUE(road.startClient(client, "client", keys, 270));
    const ClientRun run = finish(client, 280);
    ASSERT_TRUE(run.code) << "the client did not end; scenes so far: " << testing::PrintToString(run.scenes);
    EXPECT_EQ(*run.code, 0) << client.err();
    EXPECT_TRUE(run.late.empty()) << testing::PrintToString(run.late);

    const std::vector<std::string> match = {"SceneActivityMode", "SceneLoading", "SceneQuestion"};
    std::vector<std::string> want = {"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"};
    for (int i = 0; i < 2; ++i) want.insert(want.end(), match.begin(), match.end());
    EXPECT_EQ(run.scenes, want) << "server log:\n" << road.server.err();
    for (const std::string& name : match) EXPECT_TRUE(isPng(road.screens("client") / (name + ".png"))) << name;
    EXPECT_TRUE(isPng(settle1));
    EXPECT_TRUE(isPng(settle2));

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    // Each match as the server saw it, in order: the pairing, the loading, the
    // first turn, the end with its statistics; the duel menu asked between them.
    const std::string& log = road.server.err();
    const std::vector<std::string> oneMatch = {
        "ROOM_GetMenuList 13/12 []",     "ROOM_MakePair 13/14 [1, ",        "ROOM_MakePairCheck 13/15 [true",
        "ROOM_MakePairOk 13/17 [0, ",    "BATTLE_FinishLoading 12/7",       "BATTLE_GameStart 12/11",
        "BATTLE_StartAnswerOk 12/24 []", "BATTLE_StartNewTimerOk 12/28 []", "BATTLE_GameOver 12/9",
        "BATTLE_GameOverStat 12/10",
    };
    std::vector<std::string> seen = oneMatch;
    seen.insert(seen.end(), oneMatch.begin(), oneMatch.end());
    const auto missing = missingInOrder(log, seen);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    // No pairing, room or battle request was refused.
    for (auto& [mainId, subId, line] : refusals(log)) EXPECT_FALSE(mainId == 12 || mainId == 13) << line;
}

// Two clients on one machine, each with a device identity of its own, so two
// players, each played by keys alone: B logs in first; A opens the friends
// screen from the hub panel's friends button, the players-online tab, B's row
// (after the four sample players online) and the card's challenge button.
// B refuses the first challenge by back, A challenges again by OK, and B
// accepts by OK: both enter the loading screen and play the
// match to the settlement (one life a seat; each answers with OK on the
// focused answer once a second in its turns). From the settlement A asks
// again (left and OK), which challenges B anew, and withdraws it by back from
// the waiting view within the countdown; B's invitation closes.
TEST(LocalServerRoad, TwoClientsPlayEachOtherThroughAChallengeRefusedAcceptedAndWithdrawn) {
    LocalRoad road;
    ASSERT_TRUE(road.startServer({"--match-lives", "1"}));
    const fs::path shots = road.dir.path;
    auto shot = [&](const std::string& name) { return "screenshot " + (shots / (name + ".png")).string() + "\n"; };

    const std::string keysB = kLoginRoad +
                              "until SceneIsland 30\n"
                              "until QmButtonNextTime 120; wait 1\n" +
                              shot("b-invited") +
                              "back\n"                                  // refuses
                              "until QmButtonAgainst 60; wait 1; ok\n"  // accepts
                              "until SceneQuestion 60; until globalRewardContainer 200 ok; wait 2\n" +
                              shot("b-settlement") +
                              "until QmButtonAgainst 60; until !QmContainerUIMatch 30; wait 1\n" + shot("b-withdrawn") +
                              "quit\n";
    const std::string keysA = kLoginRoad +
                              "until SceneIsland 30; wait 2\n"
                              "right; right; down; down; down; wait 1; ok\n"  // the panel's friends button
                              "until ScenePallowFriend 30; wait 3; right; right; right; ok\n"  // players online
                              "until UIPlayerListItemBig:4 20; wait 1; down; down; down; down; down; ok; wait 1\n"  // B
                              "right; right; down; wait 1; ok\n"  // the card's challenge
                              "until QmButtonCancel 30\n" +
                              shot("a-waiting") +
                              "until !QmContainerUIMatch 30; wait 1\n"
                              "ok\n"  // the challenge again
                              "until SceneQuestion 60; until globalRewardContainer 200 ok; wait 2\n" +
                              shot("a-settlement") +
                              "left; ok; until QmButtonCancel 30; wait 1; back\n"  // withdrawn
                              "until !QmContainerUIMatch 30; wait 1\n"
                              "quit\n";
    ChildProcess clientB, clientA;
    ASSERT_TRUE(road.startClient(clientB, "b", keysB, 240, {"--device-id", "02:00:00:00:00:0b"}));
    ASSERT_TRUE(clientB.readLineContaining("scene SceneIsland", 60)) << clientB.out() << clientB.err();
    ASSERT_TRUE(road.startClient(clientA, "a", keysA, 240, {"--device-id", "02:00:00:00:00:0a"}));
    const ClientRun runA = finish(clientA, 250), runB = finish(clientB, 250);
    // Each failure shows the keys each client pressed.
    SCOPED_TRACE("A's keys:\n" + keysA + "B's keys:\n" + keysB);
    ASSERT_TRUE(runA.code) << "A did not end; scenes so far: " << testing::PrintToString(runA.scenes);
    ASSERT_TRUE(runB.code) << "B did not end; scenes so far: " << testing::PrintToString(runB.scenes);
    EXPECT_EQ(*runA.code, 0) << clientA.err();
    EXPECT_EQ(*runB.code, 0) << clientB.err();
    EXPECT_TRUE(runA.late.empty()) << testing::PrintToString(runA.late);
    EXPECT_TRUE(runB.late.empty()) << testing::PrintToString(runB.late);

    const std::vector<std::string> login = {"splash", "SceneSelectIpd", "SceneLogin", "SceneIsland"};
    std::vector<std::string> wantA = login, wantB = login;
    wantA.insert(wantA.end(), {"ScenePallowFriend", "SceneLoading", "SceneQuestion"});
    wantB.insert(wantB.end(), {"SceneLoading", "SceneQuestion"});
    EXPECT_EQ(runA.scenes, wantA) << "server log:\n" << road.server.err();
    EXPECT_EQ(runB.scenes, wantB) << "server log:\n" << road.server.err();
    for (const char* name : {"ScenePallowFriend", "SceneLoading", "SceneQuestion"})
        EXPECT_TRUE(isPng(road.screens("a") / (std::string(name) + ".png"))) << name;
    for (const char* name : {"SceneLoading", "SceneQuestion"})
        EXPECT_TRUE(isPng(road.screens("b") / (std::string(name) + ".png"))) << name;
    for (const char* name : {"b-invited", "a-waiting", "a-settlement", "b-settlement", "b-withdrawn"})
        EXPECT_TRUE(isPng(shots / (std::string(name) + ".png"))) << name;

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    const std::string& log = road.server.err();
    // Two accounts and two roles: A challenged B's role, not a sample player's.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("BATTLE_SendMeetBattle 12/21 \\[([0-9]+), ([0-9]+)\\]"))) << log;
    const std::string a = m[1], b = m[2];
    EXPECT_NE(a, b);
    EXPECT_GT(std::stoi(b), 2006) << "the sample players' ids end at 2006";
    const std::string challenge = "BATTLE_SendMeetBattle 12/21 [" + a + ", " + b + "]";
    const std::string invitation = "BATTLE_SendMeetBattleOk 12/22 [";
    const std::vector<std::string> seen = {
        // Refused: the invitation to both sides, B's no, the tip to A.
        challenge,
        invitation + "1, " + a,
        invitation + "1, " + a,
        "BATTLE_ReplyMeetBattle 12/19 [1, " + b + ", " + a + ", false]",
        "BATTLE_ReplyMeetBattleOk 12/20 [false, \"对方拒绝了你的挑战\"]",
        // Accepted: the match paired for both, loaded, played to its end.
        challenge,
        invitation + "2, " + a,
        "BATTLE_ReplyMeetBattle 12/19 [2, " + b + ", " + a + ", true]",
        "BATTLE_ReplyMeetBattleOk 12/20 [true",
        "ROOM_MakePairOk 13/17 [",
        "ROOM_MakePairOk 13/17 [",
        "BATTLE_FinishLoading 12/7",
        "BATTLE_GameStart 12/11",
        "BATTLE_GameOver 12/9",
        "BATTLE_GameOver 12/9",
        "BATTLE_GameOverStat 12/10",
        // Again from the settlement, then withdrawn: the cancel to both sides.
        challenge,
        invitation + "3, " + a,
        "BATTLE_CancelMeetBattle 12/3 [3, " + a + "]",
        "BATTLE_CancelMeetBattleOk 12/4",
        "BATTLE_CancelMeetBattleOk 12/4",
    };
    const auto missing = missingInOrder(log, seen);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    EXPECT_EQ(std::string::npos, log.find("BATTLE_ReplyMeetBattle 12/19 [3,")) << "withdrawn before B answered";
    // No friend, pairing or battle request was refused.
    for (auto& [mainId, subId, line] : refusals(log))
        EXPECT_FALSE(mainId == 12 || mainId == 13 || mainId == 15) << line;
}
}  // namespace

namespace {
// Waits, reading the server's output, until its log holds `part`; false at the ceiling.
bool serverLogs(ChildProcess& server, const std::string& part, double ceilingSeconds) {
    for (double waited = 0; waited < ceilingSeconds; waited += 0.5) {
        if (server.err().find(part) != std::string::npos) return true;
        if (server.wait(0.5)) return false;  // it ended
    }
    return server.err().find(part) != std::string::npos;
}

// Two players chatting through the local server, each on his own client: A
// and B exchange world lines, each seen in the other's world page (the row
// of the sender's head, tagged with his id), A having opened his
// conversation with B from the friends screen's players online first; B
// leaves; A's private line to B is held, with the server's notice to A; B
// logs in again, finds it in his conversation with A (opened the same way)
// and answers, which reaches A's open conversation.
TEST(LocalServerRoad, TwoClientsChatInTheWorldAndPrivatelyAlsoWhileThePartnerIsAway) {
    LocalRoad road;
    ASSERT_TRUE(road.startServer());
    const fs::path shots = road.dir.path;
    auto shot = [&](const std::string& name) { return "screenshot " + (shots / (name + ".png")).string() + "\n"; };
    // Roles are numbered in order of creation: B's first.
    const std::string b = "10001", a = "10002";
    // The chat window's quick phrase `n` sent on the page shown.
    auto say = [](int n) {
        return "tap SceneChatSystem_QuickNote; until SceneChatSystem_QuickNoteCell" + std::to_string(n) +
               " 10; wait 1; tap SceneChatSystem_QuickNoteCell" + std::to_string(n) +
               "; wait 1; tap SceneChatSystem_SendContent; wait 2\n";
    };
    // From the hub: the friends screen's players online, the other player's row
    // (after the four sample players) and its private chat.
    const std::string privateWithTheOther =
        "tap XoUIButton_UIIslandPanel_Right2; until ScenePallowFriend 30; wait 2; tap UICheckBoxOnline\n"
        "until UIPlayerListItemBig:4 20; wait 1; tap UIPlayerListItemBig:4; wait 1; tap UIButtonPrivateChat\n"
        "until SceneChatSystem_PrivatePage 20; wait 2\n";

    // B leaves soon after his world line; A, his conversation with B open from
    // the start, turns to the world page for the lines and back.
    const std::string keysB1 = kLoginRoad + "until SceneIsland 30; wait 2; tap QmButtonTalk\n" +
                               "until SceneChatSystem_RowHeadFrame:" + a + " 120; wait 1\n" + shot("b-world") + say(1) +
                               "wait 3; quit\n";
    const std::string keysA = kLoginRoad + "until SceneIsland 30; wait 2\n" + privateWithTheOther +
                              "tap SceneChatSystem_ChatMenu0; wait 2\n" + say(0) +
                              "until SceneChatSystem_RowHeadFrame:" + b + " 60; wait 1\n" + shot("a-world") +
                              "tap SceneChatSystem_ChatMenu2; wait 15\n" + say(2) + "wait 2\n" + shot("a-held") +
                              "wait 100\n" + shot("a-answered") + "quit\n";
    // B again: his account has its role, so quick start goes to the hub.
    const std::string keysB2 = "wait 6; ok; until SceneIsland 60; wait 3\n" + privateWithTheOther +
                               "until SceneChatSystem_RowText 20; wait 1\n" + shot("b-held") + say(1) + "wait 2\n" +
                               shot("b-answered") + "quit\n";

    ChildProcess clientB1, clientA, clientB2;
    ASSERT_TRUE(road.startClient(clientB1, "b1", keysB1, 200, {"--device-id", "02:00:00:00:00:1b"}));
    ASSERT_TRUE(clientB1.readLineContaining("scene SceneIsland", 60)) << clientB1.out() << clientB1.err();
    ASSERT_TRUE(road.startClient(clientA, "a", keysA, 280, {"--device-id", "02:00:00:00:00:1a"}));
    ASSERT_TRUE(ranThrough(finish(clientB1, 200), clientB1, "B")) << "server log:\n" << road.server.err();
    // A's private line, sent while B is away: held, and A told.
    ASSERT_TRUE(serverLogs(road.server, "对方上线后可收到消息", 90)) << road.server.err();
    ASSERT_TRUE(road.startClient(clientB2, "b2", keysB2, 150, {"--device-id", "02:00:00:00:00:1b"}));
    EXPECT_TRUE(ranThrough(finish(clientB2, 160), clientB2, "B again"));
    EXPECT_TRUE(ranThrough(finish(clientA, 290), clientA, "A"));
    for (const char* name : {"b-world", "a-world", "a-held", "b-held", "b-answered", "a-answered"})
        EXPECT_TRUE(isPng(shots / (std::string(name) + ".png"))) << name;

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    const std::string& log = road.server.err();
    const std::string line = "CHAT_ReceiveMessage 23/5 [";
    const std::vector<std::string> seen = {
        // A's world line to both, then B's.
        "CHAT_SendMessage 23/6 [0, 0, \"世界\"",
        line + "0, 0, " + a,
        line + "0, 0, " + a,
        "CHAT_SendMessage 23/6 [0, 0, \"世界\"",
        line + "0, 0, " + b,
        line + "0, 0, " + b,
        // A's private line while B is away: A's copy and the notice; B's new
        // connection gets it; B's answer reaches A.
        "CHAT_SendMessage 23/6 [4, 0, ",
        line + "4, 0, " + a + ", ",
        "对方上线后可收到消息",
        "ACCOUNT_RoleActorLoginOk",
        line + "4, 0, " + a + ", ",
        "CHAT_SendMessage 23/6 [4, 0, ",
        line + "4, 0, " + b + ", ",
        line + "4, 0, " + b + ", ",
    };
    const auto missing = missingInOrder(log, seen);
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    for (auto& [mainId, subId, refused] : refusals(log)) EXPECT_FALSE(mainId == 23 || mainId == 15) << refused;
}
}  // namespace

namespace {
// An item request from one player's client to another's: A and B add each
// other from the friends screen's players online; A asks
// B for the first good of the shop screen (its ask button; the hub's shop
// overlay offers none) through the give-or-ask pop-up and the friend chooser;
// the request arrives in B's inbox, above the three sample mails, and B opens
// it: the reader offers to pay for it.
TEST(LocalServerRoad, AnItemRequestMailFromOneClientArrivesInTheOthersMailbox) {
    LocalRoad road;
    ASSERT_TRUE(road.startServer());
    const fs::path shots = road.dir.path;
    auto shot = [&](const std::string& name) { return "screenshot " + (shots / (name + ".png")).string() + "\n"; };
    // From the hub: the other player's row of the players online (after the four sample players) made a friend.
    const std::string befriendTheOther =
        "tap XoUIButton_UIIslandPanel_Right2; until ScenePallowFriend 30; wait 2; tap UICheckBoxOnline\n"
        "until UIPlayerListItemBig:4 20; wait 1; tap UIPlayerListItemBig:4; wait 1; tap UIButtonAddFriend; wait 3\n"
        "tap ScenePallowFriend_Return; until SceneIsland 20; wait 2\n";
    // A has logged in before B befriends him, and B before A asks.
    const std::string keysB = kLoginRoad + "until SceneIsland 30; wait 30\n" + befriendTheOther +
                              "wait 50; tap XoUIButton_UIIslandPanel_Right3; until SceneEmail 20\n"
                              "until ButtonItem:4 30; wait 1\n" +
                              shot("b-inbox") + "tap ButtonItem:1; until ButtonSure 20; wait 1\n" + shot("b-request") +
                              "quit\n";
    const std::string keysA = kLoginRoad + "until SceneIsland 30; wait 2\n" + befriendTheOther +
                              "wait 30; open SceneShop; until SceneShop_BuyButton 20; wait 2\n"
                              "tap SceneShop_BuyButton; until SceneShop_BuyItemDemand 20; wait 1\n"
                              "tap SceneShop_BuyItemDemand\n"
                              "until QmButtonChooseFriend 20; wait 1; tap QmButtonChooseFriend\n"
                              "until UIButtonItemSelect 20; wait 2; tap UIButtonItemSelect; wait 2\n" +
                              shot("a-chosen") + "tap QmButtonSure; wait 3\n" + shot("a-asked") + "quit\n";
    ChildProcess clientB, clientA;
    ASSERT_TRUE(road.startClient(clientB, "b", keysB, 200, {"--device-id", "02:00:00:00:00:2b"}));
    ASSERT_TRUE(clientB.readLineContaining("scene SceneIsland", 60)) << clientB.out() << clientB.err();
    ASSERT_TRUE(road.startClient(clientA, "a", keysA, 200, {"--device-id", "02:00:00:00:00:2a"}));
    EXPECT_TRUE(ranThrough(finish(clientA, 210), clientA, "A")) << "server log:\n" << road.server.err();
    EXPECT_TRUE(ranThrough(finish(clientB, 210), clientB, "B")) << "server log:\n" << road.server.err();
    for (const char* name : {"a-chosen", "a-asked", "b-inbox", "b-request"})
        EXPECT_TRUE(isPng(shots / (std::string(name) + ".png"))) << name;

    road.server.signal(SIGTERM);
    EXPECT_EQ(road.server.wait(kStartCeiling), 0);
    const std::string& log = road.server.err();
    // B's role is the first made (10001): A asks him for the first good.
    const auto missing = missingInOrder(
        log, {"FRIEND_AddFriendOk 15/", "FRIEND_AddFriendOk 15/", "FRIEND_CheckIsMutualFriendOk 15/6 [true",
              "TRATE_DemandItem 18/4 [301, \"答题卡\", 10001, ", "MAIL_HasNewMail 16/10 [3]", "TRATE_DemandItemOk",
              "MAIL_GetInboxMailOk 16/6 [[", "MAIL_GetMailContentOk 16/8 ["});
    EXPECT_TRUE(missing.empty()) << "not seen in this order: " << testing::PrintToString(missing) << "\nserver log:\n"
                                 << log;
    for (auto& [mainId, subId, refused] : refusals(log))
        EXPECT_FALSE(mainId == 15 || mainId == 16 || mainId == 18) << refused;
}
}  // namespace
