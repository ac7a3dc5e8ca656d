// Replies as the client's screens receive them: an input names a screen, one
// of the messages that have a handler once that screen is on show (its own,
// its processors' and the client's global ones) and the body; the body goes
// through the socket layer's dispatch to every handler of those ids, as a
// reply from the game server would, and the screen then runs for half a
// second of frames. Nothing may crash, and nothing may hold a frame for long:
// a handler that loops or allocates by a count from the body shows here.
#include <string>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "fuzz/FuzzTarget.h"
#include "net/TNetManager.h"
#include "platform/engine/XoDirector.h"
#include "platform/socket/KMutiRegSocket.h"
#include "testkit/ScriptedServer.h"
#ifdef QUIZ_FUZZ_MAIN
#include "testkit/ClientHarness.h"
#endif

namespace {
// The screens a player reaches, each with the replies it registers for.
const char* const kScreens[] = {
    "SceneIsland",       "SceneEmail",        "SceneFriend",       "SceneGift",        "SceneHallZhanShen",
    "SceneLiveness",     "SceneLottery",      "SceneMission",      "SceneNewShop",     "ScenePallowFriend",
    "ScenePersonalInfo", "ScenePersonalPack", "ScenePointAnswer",  "SceneRanking",     "SceneRoom",
    "SceneShop",         "SceneVIP",          "SceneActivityMode", "SceneAchievement", "SceneSystemSetting",
    "SceneQuestion",     "SceneLogin",        "SceneCreateActor",  "SceneSelectIpd",   "SceneQuestionUpload",
};
constexpr size_t kScreenCount = sizeof kScreens / sizeof kScreens[0];

void frames(int n) {
    for (int i = 0; i < n; ++i) XoDirector::getInstance().runFrame(1.0 / 60);
}
}  // namespace

QUIZ_FUZZ_TARGET(replies) {
    if (size < 2) return 0;
#ifdef QUIZ_FUZZ_MAIN
    ClientHarness harness;  // a fresh client for each input
#endif
    // Processors register while connected: a scripted server on loopback takes the connection.
    ScriptedServer server;
    server.silence();
    TNetManager& net = TNetManager::getInstance();
    net.connectServer(server.address(), server.port(), nullptr, nullptr);
    for (int i = 0; i < 300 && !net.isConnected(); ++i) {
        frames(1);
        server.pump();
    }
    if (!net.isConnected()) return 0;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    replaceScene(kScreens[data[0] % kScreenCount], false);
    frames(2);
    auto& socket = KMutiRegSocket::getInstance();
    const auto ids = socket.getHandledIds();
    if (ids.empty()) return 0;
    XoFrame frame;
    frame.mainId = (uint16_t)ids[data[1] % ids.size()].first;
    frame.subId = (uint16_t)ids[data[1] % ids.size()].second;
    frame.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    socket.dispatch(frame);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        server.pump();
    }
    return 0;
}
