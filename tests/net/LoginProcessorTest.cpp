// The login processor: its requests and their fields, and the replies of the
// login road from the account login to the hub-state request.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/TToolFunction.h"
#include "core/popup/TUILevelUp.h"
#include "net/TProtocolProcessorGlobal.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneCreateActor.h"
#include "platform/base/XoRandom.h"
#include "platform/services/XoAnalyticsGA.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIEditBox.h"
#include "social/TSceneChatSystem.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// Plays the server's side of the login and checks what the client sends back and shows. Each reply
// triggers the next request: the account login leads to the role list, the list to a role login or
// to the creation pop-up, and the role login fills the player and asks for the hub state. Requests
// and boxes wait for a frame, so after a direct send the tests run one before they look at the
// server. The processor, message manager, player and chosen server are shared objects, so loops
// clear what the previous case left. The last test stands apart and checks how a random seed is
// derived from the time.
TProtocolProcessorSceneLogin& login() { return TProtocolProcessorSceneLogin::getInstance(); }

class LoginProcessor : public LoginFixture {
protected:
    // The login screen with an open connection, the processor registered, the
    // account login already read off.
    void SetUp() override {
        enterLogin();
        ASSERT_TRUE(quickStartToLogin()) << server.lastError();
    }
    // A loading box is either still queued or already on screen, depending on whether a frame has
    // run since the request. Adding both makes the count right before and after that frame.
    int loadingCount() const {
        return TMsgManager::getInstance().countQueued(MSG_TYPE_LOADING) + (loadingShown() ? 1 : 0);
    }
    std::string savedRecord() const {
        std::ifstream in(h.writableDir() / "writable" / "ipdInfo.db");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
}  // namespace

TEST_F(LoginProcessor, RegAllHoldsTheSixRepliesOnce) {
    // The set-up has already registered the processor, so the second regAll() must find the six
    // entries and add none.
    EXPECT_EQ(6u, login().processorList.size());
    login().regAll();
    EXPECT_EQ(6u, login().processorList.size());
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorSceneLogin:Parse_ACCOUNT_RoleActorLoginOk",
                                    TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLoginOk));
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorSceneLogin:Parse_ACCOUNT_GetRoleActorListOk",
                                    TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorListOk));
    login().unregAll();
    EXPECT_TRUE(login().processorList.empty());
    EXPECT_FALSE(isHandlerRegistered("TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk", TProtocol::MAIN_ACCOUNT,
                                     TProtocol::ACCOUNT_LoginOk));
    // Not connected: nothing is registered.
    net().closeConnect();
    // The list was emptied by unregAll() before the connection closed, so an empty list here shows
    // that regAll() itself refused to register.
    login().regAll();
    EXPECT_TRUE(login().processorList.empty());
}

TEST_F(LoginProcessor, RequestsWriteTheirFieldsInOrderWithOrWithoutTheLoadingBox) {
    // Each case gives the call, the sub-id the server should receive, whether a loading box
    // belongs to the request, and a check of the message. The checks read fields by position, so
    // they also hold the order in which the fields are written.
    struct Case {
        const char* name;
        std::function<void()> send;
        int subId;
        bool box;
        std::function<void(const ScriptedMessage&)> check;
    } cases[] = {
        {"account login", [] { login().Send_ACCOUNT_Login("acc", "pwd", "3.0.1", "mini", 8001); },
         TProtocol::ACCOUNT_Login, false,
         [&](const ScriptedMessage& m) {
             // Account name and password travel sealed, so they have to be opened before
             // comparing. The fields after them are plain.
             EXPECT_EQ("acc", server.open(m.fields.getString(0)));
             EXPECT_EQ("pwd", server.open(m.fields.getString(1)));
             EXPECT_EQ("3.0.1", m.fields.getString(2));
             EXPECT_EQ("mini", m.fields.getString(3));
         }},
        {"Weibo login",
         [] { login().Send_ACCOUNT_WeiBoLogin("sinaweibo_42", "名字", "http://a/b.jpg", "3.0.1", "iOS", 8001); },
         TProtocol::ACCOUNT_WeiBoLogin, false,
         [&](const ScriptedMessage& m) {
             // Only the account id is sealed in this login; the display name and the picture
             // address are sent as they are.
             EXPECT_EQ("sinaweibo_42", server.open(m.fields.getString(0)));
             EXPECT_EQ("名字", m.fields.getString(1));
             EXPECT_EQ("http://a/b.jpg", m.fields.getString(2));
             EXPECT_EQ("iOS", m.fields.getString(4));
         }},
        {"role list", [] { login().Send_ACCOUNT_GetRoleActorList(); }, TProtocol::ACCOUNT_GetRoleActorList, false,
         [](const ScriptedMessage& m) { EXPECT_TRUE(m.body.empty()); }},
        {"role login", [] { login().Send_ACCOUNT_RoleActorLogin("角色"); }, TProtocol::ACCOUNT_RoleActorLogin, true,
         [](const ScriptedMessage& m) { EXPECT_EQ("角色", m.fields.getString(0)); }},
        {"role creation", [] { login().Send_ACCOUNT_CreateRoleActor("新人", 1, 36, "mini", "Linux"); },
         TProtocol::ACCOUNT_CreateRoleActor, true,
         [](const ScriptedMessage& m) {
             EXPECT_EQ("新人", m.fields.getString(0));
             EXPECT_EQ(1, m.fields.getInt(1));
             EXPECT_EQ(36, m.fields.getInt(2));
             EXPECT_EQ("mini", m.fields.getString(3));
             EXPECT_EQ("Linux", m.fields.getString(4));
         }},
        {"random name", [] { login().Send_ACCOUNT_GetRandomName(1); }, TProtocol::ACCOUNT_GetRandomName, true,
         [](const ScriptedMessage& m) { EXPECT_EQ(1, m.fields.getInt(0)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some requests leave a loading box behind. Closing it and running a frame brings the
        // count back to 0, so the next count belongs to this case alone.
        TMsgManager::getInstance().endLoadding();
        h.frame();
        c.send();
        // The count is taken before the next frame, so a box that is only queued has to be
        // included.
        EXPECT_EQ(c.box ? 1 : 0, loadingCount());
        h.frame();
        auto m = server.expect(TProtocol::MAIN_ACCOUNT, c.subId);
        ASSERT_TRUE(m) << server.lastError();
        c.check(*m);
    }
    // The channel is the last field of both logins.
    login().Send_ACCOUNT_Login("a", "b", "v", "m", 8001);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    ASSERT_TRUE(m);
    // Index 4 is the fifth field, after account, password, version and device.
    EXPECT_EQ(8001, m->fields.getInt(4));
}

TEST_F(LoginProcessor, NothingIsSentAndNoBoxShowsWhileNotConnected) {
    net().closeConnect();
    // Closing any earlier box first means that the 0 below really speaks for the six calls.
    TMsgManager::getInstance().endLoadding();
    h.frame();
    login().Send_ACCOUNT_Login("a", "b", "v", "m", 1);
    login().Send_ACCOUNT_WeiBoLogin("a", "b", "c", "v", "m", 1);
    login().Send_ACCOUNT_GetRoleActorList();
    login().Send_ACCOUNT_RoleActorLogin("x");
    login().Send_ACCOUNT_CreateRoleActor("x", 0, 35, "mini", "");
    login().Send_ACCOUNT_GetRandomName(0);
    EXPECT_EQ(0, loadingCount());
    h.frame();
    // A frame has run since the calls, so a request that had been queued in spite of the closed
    // connection would have had its chance to go out.
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(LoginProcessor, TheDeviceIdentityIsSealedAndNeverLoggedInTheClear) {
    // The account login read off in SetUp: name and password are the device identity, sealed.
    h.keyOk();  // a second press while the login waits for its answer does nothing
    // The wait gives a second login time to leave before the server is found to have received
    // nothing.
    h.advance(1.2);
    EXPECT_TRUE(server.expectNothing());
    // The set-up has already consumed the first login message, so the same login is sent again to
    // have one to examine.
    login().Send_ACCOUNT_Login(kDeviceId, kDeviceId, "3.0.1", "mini", 8001);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    ASSERT_TRUE(m);
    // The search covers the whole message body, not just the two sealed fields, so the identity
    // may not appear in another field either.
    EXPECT_EQ(std::string::npos, m->body.find(kDeviceId)) << "not on the wire in the clear";
    // Opening the fields shows that the identity is there and was sealed, not simply left out.
    EXPECT_EQ(kDeviceId, server.open(m->fields.getString(0)));
    EXPECT_EQ(kDeviceId, server.open(m->fields.getString(1)));
    EXPECT_EQ(0, h.logCount(kDeviceId));
}

TEST_F(LoginProcessor, EachAccountLoginRewritesTheSavedServerAsksForTheRolesAndRunsTheGame) {
    // The game does not count as running just because the login was sent; the server's reply
    // switches it on.
    EXPECT_FALSE(g().m_gameRunning);
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = "ignored"});
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    EXPECT_TRUE(g().m_gameRunning);
    // The file is read back with the client's own reader, so this also shows that what was written
    // can be parsed again.
    TSavedValue saved = TToolFunction::readFileToTable("ipdInfo.db");
    ASSERT_TRUE(saved.isTable());
    EXPECT_EQ(3, saved["m_serviceId"].toInt());
    EXPECT_EQ("三区", saved["m_serviceName"].toText());
    EXPECT_EQ(server.port(), saved["m_port"].toInt());

    // The same server again: the file is written anew.
    std::ofstream(h.writableDir() / "writable" / "ipdInfo.db") << "damaged";
    // A client that skipped the save because the server had not changed would leave the damaged
    // file in place, and the read below would find no id.
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    EXPECT_EQ(3, TToolFunction::readFileToTable("ipdInfo.db")["m_serviceId"].toInt());
}

TEST_F(LoginProcessor, TheSavedServerHoldsExactlyTheRecordsKeysWithAValue) {
    // Every field of the record set, then a record with only some of them.
    TIpdData& ipd = TIpdData::getInstance();
    // The eleven fields set here join the seven that the login set-up already filled, which makes
    // the eighteen keys listed below.
    ipd.m_mark = 2;
    ipd.m_remark = "维护说明";
    ipd.m_bulletin = "公告";
    ipd.m_current = 120;
    ipd.m_max = 5000;
    ipd.m_updateUrl = "http://dl.example.com/client";
    ipd.m_updateUrl2 = "http://dl.example.com/update.xml";
    ipd.m_appraisal = "http://rate.example.com";
    ipd.m_areaCode = "86";
    ipd.m_companyCode = "7";
    ipd.m_machineCode = "mini";
    const std::vector<std::string> all = {"m_serviceId", "m_serviceName", "m_address",    "m_port",       "m_status",
                                          "m_enter",     "m_mark",        "m_remark",     "m_bulletin",   "m_current",
                                          "m_max",       "m_version",     "m_updateUrl",  "m_updateUrl2", "m_appraisal",
                                          "m_areaCode",  "m_companyCode", "m_machineCode"};
    // The keys are sorted so that the comparison does not depend on the order in which the table
    // hands them out. The table is held in a local variable, so it stays alive while the loop
    // walks its entries.
    auto keysSaved = [&] {
        std::vector<std::string> keys;
        const TSavedValue saved = TToolFunction::readFileToTable("ipdInfo.db");
        for (const auto& [k, v] : saved.entries()) keys.push_back(k.text());
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    std::vector<std::string> expected = all;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, keysSaved());

    // Emptying the same eleven fields before a second save shows that the file is replaced as a
    // whole: keys of the first save must not survive in it.
    ipd.m_mark.reset();
    ipd.m_remark.reset();
    ipd.m_bulletin.reset();
    ipd.m_current.reset();
    ipd.m_max.reset();
    ipd.m_updateUrl.reset();
    ipd.m_updateUrl2.reset();
    ipd.m_appraisal.reset();
    ipd.m_areaCode.reset();
    ipd.m_companyCode.reset();
    ipd.m_machineCode.reset();
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    // This list is written in sorted order already, because it is compared without being sorted
    // first.
    expected = {"m_address", "m_enter", "m_port", "m_serviceId", "m_serviceName", "m_status", "m_version"};
    EXPECT_EQ(expected, keysSaved()) << "fields without a value are left out";
}

TEST_F(LoginProcessor, TheChannelLoginAnswerAsksForTheRoles) {
    push(TMessage::ACCOUNT_ChannelLoginOk{.code = "0", .message = "ok"});
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    // Unlike the account login reply, the channel login reply asks for the roles without marking
    // the game as running.
    EXPECT_FALSE(g().m_gameRunning);
}

TEST_F(LoginProcessor, AnEmptyRoleListOpensTheCreateRolePopUpAndSendsNothing) {
    // The loading box is opened first so that the reply has something to close.
    TMsgManager::getInstance().showLoadding();
    push(roleList({}));
    h.frame();
    EXPECT_FALSE(loadingShown());
    XoUIElement* popup = h.find("SceneCreateActor");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(h.runningFrame(), popup->getParent());
    // The object that manages the pop-up must point to the element found on screen, not to a
    // second one.
    EXPECT_EQ(popup, TSceneCreateActor::getInstance().m_Root);
    EXPECT_TRUE(server.expectNothing());
    // A second empty list keeps the one pop-up.
    push(roleList({}));
    int popups = 0;
    // Each comparison adds 1 or 0, so the sum counts the pop-ups directly under the running frame,
    // and a duplicate would give 2.
    for (auto& c : h.runningFrame()->getChildren()) popups += c->getName() == "SceneCreateActor";
    EXPECT_EQ(1, popups);
}

TEST_F(LoginProcessor, ARoleListLogsInWithTheFirstRoleUnderTheLoadingBox) {
    push(roleList({"甲", "乙", "丙"}));
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin);
    ASSERT_TRUE(m);
    EXPECT_EQ("甲", m->fields.getString(0));
    // The other two names cause no request: the first role is taken without asking the player.
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(1, loadingCount());
    EXPECT_EQ(nullptr, h.find("SceneCreateActor"));
}

TEST_F(LoginProcessor, ARoleListWhoseCountDisagreesWithItsNamesGoesByTheNames) {
    // The count sent by the server is ignored in favour of the names. A count of 2 with no names
    // opens the creation pop-up, a count of 0 with one name still logs in with it, and a count of
    // 5 with one name uses that name.
    struct Case {
        int count;
        std::vector<std::string> names;
        std::optional<std::string> login;  // none: the create-role pop-up
    } cases[] = {{2, {}, std::nullopt}, {0, {"甲"}, "甲"}, {1, {"乙", "丙"}, "乙"}, {5, {"丁"}, "丁"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        XoVectorString names;
        for (const auto& n : c.names) names.push(n);
        push(TMessage::ACCOUNT_GetRoleActorListOk{.playerCount = c.count, .playerName = names});
        if (c.login) {
            auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin);
            ASSERT_TRUE(m) << server.lastError();
            EXPECT_EQ(*c.login, m->fields.getString(0));
            EXPECT_EQ(nullptr, h.find("SceneCreateActor"));
        } else {
            EXPECT_TRUE(server.expectNothing()) << "no role login for \"\"";
            XoUIElement* popup = h.find("SceneCreateActor");
            ASSERT_NE(nullptr, popup);
            // The pop-up has to go, since the following cases log in with a role and expect none
            // on screen.
            popup->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(LoginProcessor, RoleLoginFillsThePlayerBuildsTheChatHiddenAndAsksForTheHubState) {
    std::vector<std::string> analytics;
    XoGameAnalytics::onStart("app", "8001");
    // The recorder keeps what follows the first tab of each line. For a line without a tab, find()
    // gives npos, and adding 1 wraps to 0, so the whole line is kept.
    XoGameAnalytics::getInstance().setRecorder(
        [&](const std::string& l) { analytics.push_back(l.substr(l.find('\t') + 1)); });
    RoleLogin r;
    r.playerSex = 1;
    // Taking the count before the reply makes it possible to show that the role login seeds the
    // random generator exactly once.
    int seeds = XoRandom::getInstance().seedCount();
    TMsgManager::getInstance().showLoadding();
    push(r.roleLogin());
    h.frame();

    const TGlobal::Player& p = player();
    EXPECT_EQ(r.serverName, p.serverName);
    EXPECT_EQ(r.playerId, p.playerId);
    EXPECT_EQ(r.playerName, p.playerName);
    EXPECT_EQ(r.playerHeadIcon, p.playerHeadIcon);
    EXPECT_EQ(r.playerLevel, p.playerLevel);
    EXPECT_EQ(1, p.playerSex);
    EXPECT_TRUE(p.playerAuthenticate);
    EXPECT_EQ(r.playerTitle, p.playerTitle);
    EXPECT_FALSE(p.playerIsVip);
    EXPECT_EQ(0, p.playerVipLevel);
    EXPECT_EQ(r.weiBoId, p.weiBoId);
    EXPECT_EQ(r.weiBoName, p.weiBoName);
    EXPECT_EQ(r.weiBoPicUrl, p.weiBoPicUrl);
    EXPECT_EQ(r.playerTickets, p.playerTickets);
    EXPECT_EQ(r.playerGold, p.playerGold);
    EXPECT_EQ(r.playCount, p.playCount);
    EXPECT_EQ(r.charmCount, p.charmCount);
    EXPECT_EQ(r.winCount, p.winCount);
    EXPECT_EQ(r.winnIng, p.winnIng);
    EXPECT_EQ(r.godCount, p.godCount);
    EXPECT_EQ(r.fleeIng, p.fleeIng);
    EXPECT_EQ(r.ringAnswerCount, p.ringAnswerCount);
    EXPECT_EQ(r.exp, p.exp);
    EXPECT_EQ(r.upgraDeexp, p.upgraDeexp);
    EXPECT_EQ(r.hornNum, p.hornNum);
    EXPECT_EQ(r.colorHornNum, p.colorHornNum);

    EXPECT_FALSE(loadingShown());
    XoUIElement* chat = h.find(TSceneChatSystem::kWindowName);
    ASSERT_NE(nullptr, chat);
    // The chat window is built by the role login but stays hidden at this point.
    EXPECT_FALSE(chat->isVisible());
    EXPECT_EQ(h.runningFrame(), chat->getParent());
    EXPECT_EQ(TSceneChatSystem::kZOrder, chat->getZOrder());
    // The role login also registers the global processor, whose list must no longer be empty.
    EXPECT_FALSE(TProtocolProcessorGlobal::getInstance().processorList.empty());
    EXPECT_EQ(seeds + 1, XoRandom::getInstance().seedCount());
    EXPECT_TRUE(server.expect(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState));
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(0, loadingCount()) << "the hub-state request has no box";
    // The hub is not entered until its state arrives.
    h.advance(2);
    EXPECT_EQ("SceneLogin", running());
    EXPECT_EQ(0, h.logCount(r.weiBoId)) << "the Weibo id is not logged";

    std::vector<std::string> want = {"account\t1001", "accountName\t快乐答题王", "level\t5", "gameServer\t三区",
                                     "gender\t2"};
    std::vector<std::string> got;
    // rfind() with position 0 matches only at the start of a line. The prefix "account" lets
    // "accountName" through as well, so five lines are expected from four prefixes, in the order
    // they were recorded.
    for (auto& l : analytics)
        if (l.rfind("account", 0) == 0 || l.rfind("level", 0) == 0 || l.rfind("gameServer", 0) == 0 ||
            l.rfind("gender", 0) == 0)
            got.push_back(l);
    EXPECT_EQ(want, got);
    // The recorder writes into a vector of this test, so it must be removed before the vector goes
    // away; the analytics object lives on.
    XoGameAnalytics::getInstance().setRecorder(nullptr);
}

TEST_F(LoginProcessor, TheAnalyticsGenderFollowsTheSex) {
    std::vector<std::string> lines;
    XoGameAnalytics::onStart("app", "8001");
    XoGameAnalytics::getInstance().setRecorder([&](const std::string& l) { lines.push_back(l); });
    // Sex 0 is reported as gender 1 and sex 1 as gender 2. Any other value, here 7, is reported as
    // 0.
    for (auto [sex, gender] : {std::pair{0, "gender\t1"}, {1, "gender\t2"}, {7, "gender\t0"}}) {
        // Without clearing, a line recorded for an earlier sex could satisfy the search.
        lines.clear();
        RoleLogin r;
        r.playerSex = sex;
        push(r.roleLogin());
        bool found = false;
        for (auto& l : lines) found = found || l.find(gender) != std::string::npos;
        EXPECT_TRUE(found) << sex;
    }
    XoGameAnalytics::getInstance().setRecorder(nullptr);
}

TEST_F(LoginProcessor, ARoleLoginForAnotherPlayerCleansUpFirstSoNoLevelUpShows) {
    RoleLogin first;
    push(first.roleLogin());
    XoUIElementPtr chat = TSceneChatSystem::getInstance().m_Root;
    ASSERT_TRUE(chat);
    RoleLogin other;
    other.playerId = 2002;
    // For the same player, going from level 5 to 30 would be a rise. The different id makes the
    // client drop the old player first, so there is no earlier level to compare with.
    other.playerLevel = 30;
    other.playerVipLevel = 3;
    push(other.roleLogin());
    h.frame();
    EXPECT_EQ(nullptr, h.find("QmContainerLevelUp"));
    EXPECT_EQ(2002, player().playerId);
    EXPECT_EQ(30, player().playerLevel);
    EXPECT_NE(chat, TSceneChatSystem::getInstance().m_Root) << "a new chat window for the new role";
}

TEST_F(LoginProcessor, ARoleLoginForTheSamePlayerKeepsTheRecordAndShowsARiseOfLevel) {
    RoleLogin r;
    push(r.roleLogin());
    XoUIElementPtr chat = TSceneChatSystem::getInstance().m_Root;
    EXPECT_EQ(nullptr, h.find("QmContainerLevelUp")) << "the first fill holds no level yet";
    // The first login brought level 5, so 6 under the same id is a real rise. On that first login
    // there was nothing to compare with, which is why it showed no pop-up.
    r.playerLevel = 6;
    push(r.roleLogin());
    EXPECT_NE(nullptr, h.find("QmContainerLevelUp"));
    EXPECT_EQ(TUILevelUp::LEVEL_UP, TUILevelUp::getInstance().m_levelUpType);
    EXPECT_EQ(chat, TSceneChatSystem::getInstance().m_Root) << "no clean-up";
}

TEST_F(LoginProcessor, TheRandomNameGoesIntoTheNameBoxOrOnlyClosesTheBox) {
    TMsgManager::getInstance().showLoadding();
    push(TMessage::ACCOUNT_GetRandomNameOk{.name = "无名氏"});
    h.frame();
    EXPECT_FALSE(loadingShown());
    // No name box is on screen here, so the reply only ends the loading state and must not create
    // one.
    EXPECT_EQ(nullptr, h.find("editnametxt"));

    // The empty role list opens the creation pop-up, which holds the name box that the next random
    // name goes into.
    push(roleList({}));
    TMsgManager::getInstance().showLoadding();
    push(TMessage::ACCOUNT_GetRandomNameOk{.name = "逍遥子"});
    h.frame();
    EXPECT_FALSE(loadingShown());
    auto* box = h.findAs<XoUIEditBox>("editnametxt");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("逍遥子", box->getText());
}

TEST_F(LoginProcessor, ARefusedRequestShowsTheServerTextAndLeavesTheClientWhereItIs) {
    for (int sub : {TProtocol::ACCOUNT_Login, TProtocol::ACCOUNT_WeiBoLogin, TProtocol::ACCOUNT_RoleActorLogin,
                    TProtocol::ACCOUNT_CreateRoleActor, TProtocol::ACCOUNT_GetRandomName}) {
        SCOPED_TRACE(sub);
        TMsgManager::getInstance().showLoadding();
        // Running a frame puts the loading box on screen, so the refusal has to close a visible
        // box and not just a queued one.
        h.frame();
        server.refuse(TProtocol::MAIN_ACCOUNT, sub, "账号异常");
        h.advance(0.1);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ("账号异常", boxText("MsgBoxAutoDisappear"));
        EXPECT_EQ("SceneLogin", running());
        // A refusal is not a lost connection: the client stays connected and can send the request
        // again.
        EXPECT_TRUE(net().isConnected());
        // The message box disappears by itself, and the wait gives it time to do so before the
        // next refusal is looked at.
        h.advance(2);
    }
}

TEST(LoginRandomSeed, TheFirstSixCharactersOfTheReversedTimeText) {
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    // The time is written as text, turned round, cut to six characters and read as a number, of
    // which the whole part is the seed. The fastest digit thus comes first: 1718123456 gives
    // 654321, and one second later 1718123457 gives 754321. Trailing zeros of the time become
    // leading zeros, so a round time can give 0, and a text shorter than six characters is used
    // whole, as with 123.
    struct Case {
        double seconds;
        uint64_t seed;
    } cases[] = {
        {1718123456, 654321},  // "6543218171" -> "654321"
        {1700000000, 0},       // "0000000071" -> "000000"
        {12.5, 5},             // "5.21" -> 5.21
        {0, 0},
        {123, 321},
        {1e20, 0},  // "1e+20" turned round is no number
    };
    for (auto& c : cases) {
        TProtocolProcessorSceneLogin::seedRandomFromTime(c.seconds);
        EXPECT_EQ(c.seed, XoRandom::getInstance().lastSeed()) << c.seconds;
    }
}
