// The login road end to end, in-process: the client started as the host
// starts it, the server directory over HTTP and a scripted game server over
// TCP on loopback, from the start scene through the login screen, the account
// login, an empty role list, role creation with a random name and the role
// login to the hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/AppDelegate.h"
#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "hub/TSceneIslandNew.h"
#include "net/TIpdData.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorGlobal.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneCreateActor.h"
#include "platform/base/XoSettings.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "social/TSceneChatSystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/DirectoryServer.h"
#include "testkit/ScriptedServer.h"

namespace {
namespace fs = std::filesystem;
constexpr const char* kMac = "3c:7c:3f:a0:11:52";

std::string running() {
    XoUIFrame* f = getRunningFrame();
    return f ? f->getName() : "(none)";
}

class LoginRoad : public ::testing::Test {
protected:
    LoginRoad() : game(h) {
        game.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
        XoSettings::current().directoryMainServer = {"main", "http://127.0.0.1", std::to_string(directory.port())};
        XoSettings::current().directorySecondServer = {"second", "127.0.0.1", std::to_string(directory.port())};
        // The machine's one hardware interface: its address is the device identity.
        fs::path net = h.writableDir() / "net";
        fs::create_directories(net / "eth0" / "device");
        std::ofstream(net / "eth0" / "address") << kMac << "\n";
        PemGameCmUtil::setNetClassDir(net.string());
    }
    // The directory's one game server: the scripted one.
    std::string directoryList() const {
        return R"([{"serviceId":7,"serviceName":"七区","address":"127.0.0.1","port":)" + std::to_string(game.port()) +
               R"(,"status":1,"enter":1,"mark":2,"version":"3.0.1"}])";
    }
    bool until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) h.frame();
        return done();
    }
    // Runs frames until the HTTP worker has delivered everything.
    void settle() {
        auto* tasks = XoUISystem::getInstance().getMultiThreadSystem();
        for (int i = 0; i < 50 && tasks->getTaskCount() > 0; ++i) {
            ASSERT_TRUE(tasks->waitIdle());
            h.frame();
        }
    }
    // The next message from the client, which must have these ids.
    ScriptedMessage expect(int mainId, int subId) {
        h.frame();
        auto m = game.expect(mainId, subId);
        EXPECT_TRUE(m) << TProtocol::nameOf(mainId, subId) << ": " << game.lastError();
        return m.value_or(ScriptedMessage{});
    }
    template <class R>
    void reply(const R& record) {
        game.push(record);
        h.frame();
        h.frame();
    }

    ClientHarness h;
    DirectoryServer directory;
    ScriptedServer game;
};
}  // namespace

TEST_F(LoginRoad, FromTheStartSceneThroughRoleCreationToTheHub) {
    directory.setBody("/", directoryList());

    // Start-up as the host runs it: the splash, one second later the start scene.
    quiz::applicationDidFinishLaunching();
    quiz::main();
    h.advance(1.1);
    ASSERT_EQ("SceneSelectIpd", running());
    EXPECT_EQ(kMac, TGlobal::getInstance().m_sDeviceHardFlag);

    // One second after entry the directory is asked; the version matches: the login screen.
    h.advance(1.05);
    ASSERT_TRUE(directory.waitForRequests("/", 1));
    ASSERT_NO_FATAL_FAILURE(settle());
    h.frame();
    ASSERT_EQ("SceneLogin", running());
    EXPECT_EQ(7, TIpdData::getInstance().m_serviceId);
    EXPECT_EQ("七区", h.findAs<XoUILabelTTF>("areaname")->getText());
    EXPECT_EQ("推荐", h.findAs<XoUILabelTTF>("areastate")->getText());
    EXPECT_FALSE(TNetManager::getInstance().isConnected());

    // Quick start: connect, then the account login with the sealed device identity.
    h.keyOk();
    ASSERT_TRUE(until([&] { return TNetManager::getInstance().isConnected() && game.hasClient(); }));
    ScriptedMessage login = expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    EXPECT_EQ(kMac, game.open(login.fields.getString(0)));
    EXPECT_EQ(kMac, game.open(login.fields.getString(1)));
    EXPECT_EQ("3.0.1", login.fields.getString(2));
    EXPECT_EQ("mini", login.fields.getString(3));
    EXPECT_EQ(8001, login.fields.getInt(4));

    // Accepted: the chosen server is saved and the roles are asked for; there are none.
    reply(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    EXPECT_TRUE(TGlobal::getInstance().m_gameRunning);
    EXPECT_EQ(7, TToolFunction::readFileToTable("ipdInfo.db")["m_serviceId"].toInt());
    expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList);
    reply(TMessage::ACCOUNT_GetRoleActorListOk{.playerCount = 0, .playerName = XoVectorString{}});
    ASSERT_NE(nullptr, h.find("SceneCreateActor"));
    EXPECT_TRUE(game.expectNothing());

    // Role creation: the female figure, the server's random name, confirm.
    h.keyArrow(KEY_RIGHT);
    ScriptedMessage random = expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRandomName);
    EXPECT_EQ(1, random.fields.getInt(0));
    reply(TMessage::ACCOUNT_GetRandomNameOk{.name = "紫霞仙子"});
    EXPECT_EQ("紫霞仙子", h.findAs<XoUIEditBox>("editnametxt")->getText());
    h.keyOk();
    ScriptedMessage create = expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_CreateRoleActor);
    EXPECT_EQ("紫霞仙子", create.fields.getString(0));
    EXPECT_EQ(1, create.fields.getInt(1));
    EXPECT_EQ(DEFAULT_GIRL_FACE_ID, create.fields.getInt(2));
    EXPECT_EQ("mini", create.fields.getString(3));
    EXPECT_EQ(PemGameCmUtil::getDeviceInfo(), create.fields.getString(4));

    // The server answers with the role list holding the new role: role login with it.
    XoVectorString names;
    names.push("紫霞仙子");
    reply(TMessage::ACCOUNT_GetRoleActorListOk{.playerCount = 1, .playerName = names});
    ScriptedMessage roleLogin = expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin);
    EXPECT_EQ("紫霞仙子", roleLogin.fields.getString(0));

    reply(TMessage::ACCOUNT_RoleActorLoginOk{.serverName = "七区",
                                             .playerId = 70001,
                                             .playerName = "紫霞仙子",
                                             .playerHeadIcon = 36,
                                             .playerLevel = 1,
                                             .playerSex = 1,
                                             .playerAuthenticate = false,
                                             .playerTitle = "新手",
                                             .playerIsVip = false,
                                             .playerVipLevel = 0,
                                             .weiBoId = "NULL",
                                             .weiBoName = "微博昵称",
                                             .weiBoPicUrl = "",
                                             .playerTickets = 20,
                                             .playerGold = 500,
                                             .upgraDeexp = 100,
                                             .hornNum = 3,
                                             .colorHornNum = 1});
    const TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    EXPECT_EQ("七区", p.serverName);
    EXPECT_EQ(70001, p.playerId);
    EXPECT_EQ("紫霞仙子", p.playerName);
    EXPECT_EQ(36, p.playerHeadIcon);
    EXPECT_EQ(1, p.playerLevel);
    EXPECT_EQ(1, p.playerSex);
    EXPECT_EQ("新手", p.playerTitle);
    EXPECT_EQ(0, p.playerVipLevel);
    EXPECT_EQ("NULL", p.weiBoId);
    EXPECT_EQ("微博昵称", p.weiBoName);
    EXPECT_EQ(20, p.playerTickets);
    EXPECT_EQ(500, p.playerGold);
    EXPECT_EQ(100, p.upgraDeexp);
    EXPECT_EQ(3, p.hornNum);
    EXPECT_EQ(1, p.colorHornNum);
    ASSERT_TRUE(TSceneChatSystem::getInstance().m_Root);
    EXPECT_FALSE(TSceneChatSystem::getInstance().m_Root->isVisible()) << "the chat window is built hidden";
    EXPECT_EQ("SceneLogin", running()) << "not before the hub state";

    // The hub state: fourteen switches from fifteen booleans, then the hub.
    expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState);
    XoVectorBool flags;
    for (int i = 0; i < 15; ++i) flags.push(i != 9 && i != 12);
    game.push(TMessage::SYSTEM_GetIslandStateOk{.status = flags});
    ASSERT_TRUE(until([&] { return running() == "SceneIsland"; }, 10));
    auto& switches = TModuleSwitchs::getInstance();
    EXPECT_FALSE(switches.hegemonyModeOpen);
    EXPECT_FALSE(switches.freeGoldOpen);
    EXPECT_TRUE(switches.newActivityOpen);
    EXPECT_TRUE(switches.loadingTipsOpen);
    EXPECT_NE(nullptr, TSceneIslandNew::getInstance().m_Root);
    EXPECT_TRUE(TNetManager::getInstance().isConnected());
    EXPECT_TRUE(TProtocolProcessorSceneLogin::getInstance().processorList.empty()) << "left with the login screen";
    EXPECT_FALSE(TProtocolProcessorGlobal::getInstance().processorList.empty()) << "the pushes stay";
    EXPECT_EQ(nullptr, h.find("SceneCreateActor"));
    EXPECT_EQ(0, h.logCount(kMac)) << "the device identity is never logged in the clear";
}
