#pragma once
// Shared pieces of the login tests: a fresh client with the network manager
// started, a scripted game server on loopback as the chosen server, the login
// screen, and the server's replies of the login road.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdData.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TSceneLogin.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

namespace logintest {

constexpr const char* kDeviceId = "a4:5e:60:d1:22:9f";

// The role-login reply, field by field in its order.
struct RoleLogin {
    std::string serverName = "三区";
    int playerId = 1001;
    std::string playerName = "快乐答题王";
    int playerHeadIcon = 35;
    int playerLevel = 5;
    int playerSex = 0;
    bool playerAuthenticate = true;
    std::string playerTitle = "初出茅庐";
    bool playerIsVip = false;
    int playerVipLevel = 0;
    std::string weiBoId = "sinaweibo_5566778899";
    std::string weiBoName = "微博用户";
    std::string weiBoPicUrl = "http://tp.example.com/head.jpg";
    int playerTickets = 50;
    int playerGold = 1200;
    int playCount = 10;
    int charmCount = 3;
    int winCount = 6;
    int winnIng = 60;
    int godCount = 1;
    int fleeIng = 2;
    int ringAnswerCount = 88;
    int exp = 300;
    int upgraDeexp = 500;
    int hornNum = 4;
    int colorHornNum = 2;

    // The player-info reply (no Weibo name, no horns).
    TMessage::PLAYER_GetPlayerInfoOk playerInfo() const {
        TMessage::PLAYER_GetPlayerInfoOk r;
        head(r);
        tail(r);
        return r;
    }
    // The role-login reply.
    TMessage::ACCOUNT_RoleActorLoginOk roleLogin() const {
        TMessage::ACCOUNT_RoleActorLoginOk r;
        head(r);
        r.weiBoName = weiBoName;
        tail(r);
        r.hornNum = hornNum, r.colorHornNum = colorHornNum;
        return r;
    }

private:
    template <class R>
    void head(R& r) const {
        r.serverName = serverName, r.playerId = playerId, r.playerName = playerName;
        r.playerHeadIcon = playerHeadIcon, r.playerLevel = playerLevel, r.playerSex = playerSex;
        r.playerAuthenticate = playerAuthenticate, r.playerTitle = playerTitle, r.playerIsVip = playerIsVip;
        r.playerVipLevel = playerVipLevel, r.weiBoId = weiBoId;
    }
    template <class R>
    void tail(R& r) const {
        r.weiBoPicUrl = weiBoPicUrl, r.playerTickets = playerTickets, r.playerGold = playerGold;
        r.playCount = playCount, r.charmCount = charmCount, r.winCount = winCount, r.winnIng = winnIng;
        r.godCount = godCount, r.fleeIng = fleeIng, r.ringAnswerCount = ringAnswerCount, r.exp = exp;
        r.upgraDeexp = upgraDeexp;
    }
};

inline TMessage::ACCOUNT_GetRoleActorListOk roleList(const std::vector<std::string>& names) {
    TMessage::ACCOUNT_GetRoleActorListOk r{.playerCount = (int)names.size()};
    for (const auto& n : names) r.playerName.push(n);
    return r;
}

inline TMessage::SYSTEM_GetIslandStateOk islandState(const std::vector<bool>& flags) {
    TMessage::SYSTEM_GetIslandStateOk r;
    for (bool b : flags) r.status.push(b);
    return r;
}

// The newbie gift's status reply that the hub's entry waits for (its loading
// box holds the touches and the later boxes until then): claimed or not,
// without rewards.
inline TMessage::TASK_TiroStatusOk giftStatus(bool claimed) { return TMessage::TASK_TiroStatusOk{.status = claimed}; }
// Another player's challenge to me, as the server pushes it.
inline TMessage::BATTLE_SendMeetBattleOk invitation(int meetId, int from, bool vip = false, int vipLevel = 0,
                                                    int sex = 1) {
    return {.meetId = meetId,
            .playerId = from,
            .playerName = "挑战者",
            .playerHeadIcon = 36,
            .playerLevel = 12,
            .playerSex = sex,
            .playerTitle = "学霸",
            .playerIsVip = vip,
            .playerVipLevel = vipLevel,
            .tipMessage = "向你发起挑战"};
}

// The running frame's layout name.
inline std::string running() {
    XoUIFrame* f = getRunningFrame();
    return f ? f->getName() : "(none)";
}

class LoginFixture : public ::testing::Test {
protected:
    LoginFixture() : server(h) {
        TNetManager::getInstance().Init();
        server.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
        TGlobal::getInstance().m_sDeviceHardFlag = kDeviceId;
        chooseServer(3, "三区", 1, 1);
    }

    // The chosen server record: this test's scripted server.
    void chooseServer(int id, const std::string& name, int status, int enter,
                      std::optional<std::string> remark = std::nullopt) {
        TIpdData& ipd = TIpdData::getInstance();
        ipd.m_serviceId = id;
        ipd.m_serviceName = name;
        ipd.m_address = server.address();
        ipd.m_port = server.port();
        ipd.m_status = status;
        ipd.m_enter = enter;
        ipd.m_version = "3.0.1";
        ipd.m_remark = std::move(remark);
    }

    TNetManager& net() { return TNetManager::getInstance(); }
    TGlobal& g() { return TGlobal::getInstance(); }
    TGlobal::Player& player() { return TGlobal::getInstance().m_tPlayer; }

    // Frames until `done` holds (at most `frames`).
    bool until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) h.frame();
        return done();
    }
    // Shows the login screen.
    void enterLogin() {
        replaceScene("SceneLogin", false);
        h.frame();
        ASSERT_EQ("SceneLogin", running());
    }
    // Quick start with the OK key, up to the account login on a new connection:
    // the login's fields (account name sealed, password sealed, version, model, channel).
    std::optional<ScriptedMessage> quickStartToLogin() {
        int accepted = server.acceptedCount();
        h.keyOk();
        if (!until([&] { return net().isConnected() && server.acceptedCount() > accepted; })) return std::nullopt;
        h.frame();
        return server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    }
    // A push from the server, given as the message's record, then frames until the client has handled it.
    template <class R>
    void push(const R& record) {
        push(R::kMainId, R::kSubId, TMessage::body(record));
    }
    // The same by ids and fields.
    void push(int mainId, int subId, const XoFieldWriter& fields = XoFieldWriter()) {
        server.push(mainId, subId, fields);
        h.frame();
        h.frame();
    }
    // The hub state's reply, the hub on screen and its newbie-gift question answered.
    void enterHubAnswered(const std::vector<bool>& switches = {true}) {
        push(islandState(switches));
        h.frame();
        push(giftStatus(true));
    }
    // The login screen up to the role-login reply handled (account login, list, role login).
    void loginToRole(const RoleLogin& role = RoleLogin()) {
        enterLogin();
        ASSERT_TRUE(quickStartToLogin()) << server.lastError();
        push(TMessage::ACCOUNT_LoginOk{});
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
        push(roleList({role.playerName}));
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin));
        push(role.roleLogin());
        ASSERT_TRUE(server.expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState));
    }

    // The text of the open box of that layout, or none.
    std::optional<std::string> boxText(const std::string& layout) const {
        XoUIElement* e = h.find(layout);
        if (!e) return std::nullopt;
        auto* label = XoUIElement::castTo<XoUILabelTTF>(e->getChildElement("TextField"));
        return label ? label->getText() : std::string();
    }
    bool loadingShown() const { return h.find("MsgBoxLoading") != nullptr; }
    // The text of a label of the running scene ("(none)" when missing).
    std::string label(const std::string& name) const {
        auto* l = h.findAs<XoUILabelTTF>(name);
        return l ? l->getText() : "(none)";
    }
    bool visible(const std::string& name) const {
        XoUIElement* e = h.find(name);
        return e && e->isVisible();
    }

    ClientHarness h;
    ScriptedServer server;
};

}  // namespace logintest
