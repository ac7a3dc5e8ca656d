// The game-connection members of TGlobal: the login's result callback, the
// heartbeat countdown and sendProtocol, the interface-id report.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoLayoutStore.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

namespace {
void addScreens() {
    for (const char* name : {"SceneLogin", "SceneSelectIpd"})
        XoLayoutStore::getInstance().addLayout(name,
                                               std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\"/>");
}
std::string running() {
    XoUIFrame* f = getRunningFrame();
    return f ? f->getName() : "(none)";
}
}  // namespace

class ConnectionCallbacks : public ::testing::Test {
protected:
    ConnectionCallbacks() { addScreens(); }
    ClientHarness h;
};

TEST_F(ConnectionCallbacks, StartSocketCallbackByResult) {
    struct Case {
        int code;
        bool alert;
        bool login;
    } cases[] = {
        {RET_FAILED, true, false},  {RET_DISCONNECT, true, false}, {RET_TIMEOUT, true, false},
        {RET_SUCCESS, false, true}, {RET_CONFIRM, false, false},   {RET_EXCEPTION, false, false},
    };
    auto& g = TGlobal::getInstance();
    auto& msgs = TMsgManager::getInstance();
    auto& login = TProtocolProcessorSceneLogin::getInstance();
    // A registration left from an earlier connection, and one the login processor's regAll makes.
    const char* kStale = "TProtocolProcessorSceneLogin:Parse_Stale";
    const char* kLoginOk = "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk";
    auto staleHeld = [&] { return isHandlerRegistered(kStale, TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk); };
    auto repliesHeld = [&] {
        return isHandlerRegistered(kLoginOk, TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk) &&
               login.processorList.size() == 6;
    };
    // Whether the login processor's replies were in place when the login step ran.
    int loginSteps = 0;
    bool registeredAtLogin = false;
    auto lines = std::make_shared<std::vector<std::string>>();
    XoLog::setSink([&, lines](XoLogLevel, const std::string& line) {
        lines->push_back(line);
        if (line.find("TSceneLogin:backStartgame") != std::string::npos) {
            ++loginSteps;
            registeredAtLogin = repliesHeld() && !staleHeld();
        }
    });
    // The client is connected when the result callback runs; the login can be sealed.
    ScriptedServer server(h);
    ASSERT_TRUE(server.connectClient()) << server.lastError();
    XoSettings::current().gameServerPublicKey = std::string(64, '1');
    for (auto& c : cases) {
        msgs.m_tMsgList.clear();
        login.clearReg();
        login.regProtocolCallbackFunction(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk, kStale);
        ASSERT_TRUE(staleHeld());
        loginSteps = 0;
        registeredAtLogin = false;
        msgs.showLoadding();
        g.fnStartSocketCb(c.code);
        // The loading box always ends.
        int loading = 0, alerts = 0;
        for (auto& m : msgs.m_tMsgList) {
            loading += m.m_iType == MSG_TYPE_LOADING;
            if (m.m_iType == MSG_TYPE_CONFIRM) {
                ++alerts;
                EXPECT_EQ(m.m_sMsg, TClientText::Msg_ShowTipNoConnection);
                EXPECT_EQ(m.m_tSender, &g);
            }
        }
        EXPECT_EQ(loading, 0) << c.code;
        EXPECT_EQ(alerts, c.alert ? 1 : 0) << c.code;
        // On success the login processor is registered afresh (the stale registration is gone,
        // the replies are in place), then the login step runs.
        if (c.login) {
            EXPECT_FALSE(staleHeld());
            EXPECT_TRUE(repliesHeld());
            EXPECT_EQ(loginSteps, 1);
            EXPECT_TRUE(registeredAtLogin);
        } else {
            EXPECT_TRUE(staleHeld()) << c.code;
            EXPECT_EQ(login.processorList.size(), 1u) << c.code;
            EXPECT_EQ(loginSteps, 0) << c.code;
        }
    }
    // The sink must not outlive the locals it watches.
    XoLog::setSink([lines](XoLogLevel, const std::string& line) { lines->push_back(line); });
}

TEST_F(ConnectionCallbacks, FailureAlertLeadsToTheStartScene) {
    TGlobal::getInstance().fnStartSocketCb(RET_FAILED);
    auto& list = TMsgManager::getInstance().m_tMsgList;
    ASSERT_EQ(list.size(), 1u);
    auto msg = list[0];
    msg.m_fnCallback(msg.m_tSender, RET_CONFIRM);
    h.frame();
    EXPECT_EQ(running(), "SceneSelectIpd");
}

TEST_F(ConnectionCallbacks, RoleActorRepeatConfirmReturnsToLogin) {
    auto& g = TGlobal::getInstance();
    ScriptedServer server(h);
    ASSERT_TRUE(server.connectClient()) << server.lastError();
    replaceScene("SceneSelectIpd", false);
    h.frame();
    for (int code : {RET_CANCEL, RET_TIMEOUT, RET_MANUALCLOSE}) {
        g.showRoleActorRepeat(code);
        h.frame();
        EXPECT_EQ(running(), "SceneSelectIpd") << code;
    }
    g.showRoleActorRepeat(RET_CONFIRM);
    h.frame();
    EXPECT_EQ(running(), "SceneLogin");
}

TEST_F(ConnectionCallbacks, SocketFailProcessSkipsTheCheck) {
    TGlobal::getInstance().socketFailProcess();
    h.frame();
    EXPECT_EQ(running(), "SceneSelectIpd");
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
}

// With a real connection to the scripted server.
class ConnectedClient : public ::testing::Test {
protected:
    explicit ConnectedClient(int platform = PLATFORM_ANDROID)
        : h(ClientHarness::Options{.platform = platform, .loadLayouts = false}), server(h) {}
    void SetUp() override { ASSERT_TRUE(server.connectClient()) << server.lastError(); }
    // What the client queued leaves with the next pump.
    void pumpClient() { KMutiRegSocket::getInstance().breath(); }
    ClientHarness h;
    ScriptedServer server;
};

TEST_F(ConnectedClient, SendProtocolRestartsTheHeartbeatCountdown) {
    auto& g = TGlobal::getInstance();
    EXPECT_EQ(g.m_nHandshakeCountDown, 10);
    for (int i = 0; i < 9; ++i) g.countDownHandshake();
    EXPECT_EQ(g.m_nHandshakeCountDown, 1);
    sendProtocol(TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
    EXPECT_EQ(g.m_nHandshakeCountDown, 10);
    EXPECT_EQ(g.countDownHandshake(), 9);
    g.resetHandshakeCountDown();
    EXPECT_EQ(g.m_nHandshakeCountDown, 10);
    // No loading box unless asked for.
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
    sendProtocol(TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo), false);
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
    pumpClient();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
    EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
}

TEST_F(ConnectedClient, SendProtocolWithLoadingKeepsOneLoadingBox) {
    TMsgManager::getInstance().showAlertWithYes("x");
    sendProtocol(TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo), true);
    sendProtocol(TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList), true);
    int loading = 0;
    for (auto& m : TMsgManager::getInstance().m_tMsgList) loading += m.m_iType == MSG_TYPE_LOADING;
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(TMsgManager::getInstance().m_tMsgList.size(), 2u);
    pumpClient();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
}

TEST_F(ConnectedClient, NoBuilderWhileDisconnectedSendsNothing) {
    TNetManager::getInstance().closeConnect();
    EXPECT_EQ(TProtocol::getSender(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel), nullptr);
    TGlobal::getInstance().m_nHandshakeCountDown = 3;
    sendProtocol(nullptr, true);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 3);
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Island);
    pumpClient();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
}

class ChatChannelReport : public ConnectedClient, public ::testing::WithParamInterface<std::pair<int, bool>> {
protected:
    ChatChannelReport() : ConnectedClient(GetParam().first) {}
};

TEST_P(ChatChannelReport, SendsTheIdAndThePlatformFlag) {
    TGlobal::getInstance().m_nHandshakeCountDown = 2;
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Room);
    EXPECT_EQ(TGlobal::getInstance().m_nHandshakeCountDown, 10);
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());  // no loading box
    pumpClient();
    auto m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(m->fields.getInt(0), 22);
    EXPECT_EQ(m->fields.getBool(1), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ChatChannelReport,
                         ::testing::Values(std::make_pair((int)PLATFORM_ANDROID, true),
                                           std::make_pair((int)PLATFORM_IOS, false),
                                           std::make_pair((int)PLATFORM_WIN32, false)));
