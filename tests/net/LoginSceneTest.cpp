// The login screen: entry, the presenter, the maintenance checks, quick start
// with its connect and login, the failures of the road, the Weibo login and
// its refusal, the server list and the keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdConnect.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneCreateActor.h"
#include "platform/base/XoRandom.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/XoWeibo.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;
namespace fs = std::filesystem;

namespace {
// The scene is a singleton, so one test can enter it several times and still look at the same
// object. Its m_Root is null after the scene has been left.
TSceneLogin& screen() { return TSceneLogin::getInstance(); }

// The literals further down depend on this text: idstr comes back in the login as
// sinaweibo_5566778899, name as the label and the second login field, avatar_large as the third.
// Change them together.
constexpr const char* kSinaProfile =
    R"({"idstr":"5566778899","name":"答题小王子","avatar_large":"http://tp.example.com/5566.jpg"})";

class LoginScene : public LoginFixture {
protected:
    // Presses the confirm button of the open one-button box.
    bool pressConfirm() {
        // Calls the confirm handler by name on the object bound to the box, so it does not depend
        // on how the running scene handles keys. It returns false when no box is open, which is
        // why callers wrap it in ASSERT_TRUE. The frame afterwards lets the callback's effects
        // show before the test looks at them.
        XoUIElement* box = h.find("MsgBoxConfirm");
        if (!box) return false;
        XoCall call;
        call.element = box;
        box->getBoundObject()->callMethod("onBtnConfirmClick", call);
        h.frame();
        return true;
    }
    // A bound Sina profile, as start-up reads it from its file.
    void saveSinaProfile() {
        // The profile goes to two places on purpose. The entry chooses its buttons by the value in
        // memory, and the tests that revoke look for the file to be gone. A failed ASSERT here
        // returns from this helper alone; the calling test goes on.
        TSavedValue profile = TWeiboInterface::decodeProfile(kSinaProfile);
        ASSERT_TRUE(profile.isTable());
        TSinaWeiboInfo::getInstance().tWeiboUserInfo = profile;
        ASSERT_TRUE(TWeiboInterface::saveUserInfo(profile, TWeiboInterface::getInstance().m_sSaveFileBindSinaWeibo));
    }
    // The Sina service with a key and a scripted back end.
    std::shared_ptr<XoScriptedWeiboBackend> scriptWeibo() {
        // The key has to be set for the service to be available; with an empty one the login ends
        // in the Weibo alert. The back end is shared with the service, so the test can read the
        // requests made and answer them itself.
        XoSettings::current().sinaWeiboAppKey = "1234567890";
        auto backend = std::make_shared<XoScriptedWeiboBackend>();
        XoWeiboService::getInstance().setBackend(backend);
        return backend;
    }
    bool savedFile(const std::string& name) const { return fs::exists(h.writableDir() / "writable" / name); }
};
}  // namespace

TEST_F(LoginScene, EntryClosesTheConnectionAndShowsTheServer) {
    net().connectServer(server.address(), server.port());
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    // Connection and running flag are both set before the entry, so the two false checks below
    // show that the entry reset them and not that they had never been set.
    g().m_gameRunning = true;
    enterLogin();
    EXPECT_FALSE(net().isConnected());
    EXPECT_FALSE(g().m_gameRunning);
    EXPECT_EQ("三区", label("areaname"));
    EXPECT_EQ("推荐", label("areastate"));
    EXPECT_EQ(h.runningFrame(), screen().m_Root);
    EXPECT_TRUE(h.runningFrame()->isKeypadEnabled());
    EXPECT_NE(nullptr, h.find("commonUIClickCont")) << "the click overlay";
}

TEST_F(LoginScene, TheRecommendedMarkOnlyForEntryFlagOne) {
    struct Case {
        std::optional<int> enter;
        // Of the five values 1 alone gives the mark. The others, an absent flag included, give a
        // single space and not an empty text, so the comparison must keep that space.
        const char* text;
    } cases[] = {{1, "推荐"}, {0, " "}, {2, " "}, {-1, " "}, {std::nullopt, " "}};
    for (auto& c : cases) {
        // The flag is set before the entry because the label is filled while the screen is
        // entered. The 99 in the check below only names the absent case in a failure message.
        TIpdData::getInstance().m_enter = c.enter;
        enterLogin();
        EXPECT_EQ(c.text, label("areastate")) << c.enter.value_or(99);
    }
}

TEST_F(LoginScene, WeiboButtonsByTheSavedProfiles) {
    struct Case {
        const char* name;
        bool sina, tencent;
        // The columns are the two saved profiles, then whether the login and the logout button
        // show. With Tencent alone neither Sina button shows, so the two are not simply opposites
        // of each other.
        bool loginButton, logoutButton;
    } cases[] = {
        {"none saved", false, false, true, false},
        {"Sina saved", true, false, false, true},
        {"Sina and Tencent saved", true, true, false, true},
        {"Tencent only", false, true, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSavedValue sina = TWeiboInterface::decodeProfile(kSinaProfile);
        // Both profiles are written in each round, to an empty value where the case has none.
        // Otherwise a profile from the row before would still be there at the next entry.
        TSinaWeiboInfo::getInstance().tWeiboUserInfo = c.sina ? sina : TSavedValue();
        TSavedValue tencent = TSavedValue::newTable();
        tencent.set("data", TSavedValue::newTable());
        TQQWeiboInfo::getInstance().tWeiboUserInfo = c.tencent ? tencent : TSavedValue();
        enterLogin();
        EXPECT_EQ(c.loginButton, visible("sinaLoginCon"));
        EXPECT_EQ(c.logoutButton, visible("sinaLogoutCon"));
        EXPECT_FALSE(visible("tencentLoginCon"));
        EXPECT_FALSE(visible("tencentLogoutCon"));
        if (c.logoutButton) {
            EXPECT_EQ("答题小王子", label("sinaWeiboName"));
        }
    }
}

TEST_F(LoginScene, ThePresenterSpeaksAFigurePlaysAndTheMaintenanceCheckFollows) {
    TAudioManager::getInstance().Init(true, true);
    std::vector<std::pair<int, int>> draws;
    int next = 0;
    // The scripted source answers 1 to the first draw and 4 to those after it. The voice file
    // checked below is start4, so the number used is the second one; using the first would have
    // asked for another file.
    XoRandom::getInstance().setSource([&](int lo, int hi) {
        draws.emplace_back(lo, hi);
        return next++ == 0 ? 1 : 4;
    });
    chooseServer(3, "三区", 0, 1, std::string("三区正在维护，预计十点开放"));
    enterLogin();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 5}, {0, 5}}), draws) << "one number drawn and dropped, then n";
    // The voice is asked for under its folder.
    EXPECT_EQ(1, h.effectsAsked("music/newsound/start4.mp3"));

    EXPECT_FALSE(visible("login_peopleAnimal"));
    // The times add up from the entry. At 0.45 s the figure is hidden and at 0.55 s it is shown;
    // at 1.40 s there is no notice and at 1.55 s there is. Changing one step moves all the checks
    // after it.
    h.advance(0.45);
    EXPECT_FALSE(visible("login_peopleAnimal"));
    h.advance(0.1);
    EXPECT_TRUE(visible("login_peopleAnimal"));
    EXPECT_EQ(0, h.findAs<XoArmature>("login_peopleAnimal")->getCurrentAnimationId());
    h.advance(0.85);
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    h.advance(0.15);
    EXPECT_EQ("三区正在维护，预计十点开放", boxText("MsgBoxConfirm"));
    // Confirming opens the server list.
    EXPECT_TRUE(pressConfirm());
    EXPECT_NE(nullptr, h.find("LayerSelectServer"));
    // The scripted source refers to two local variables of this test. It must be taken out before
    // they go out of scope, or a draw in a later test would write to dead memory.
    XoRandom::getInstance().setSource(nullptr);
}

TEST_F(LoginScene, NoMaintenanceCheckForAnOpenServer) {
    enterLogin();
    // Three seconds is about twice the 1.55 s by which the notice is up for a server in
    // maintenance, so an empty screen here means that no check will speak.
    h.advance(3);
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
}

TEST_F(LoginScene, QuickStartConnectsThenLogsInWithTheDeviceIdentity) {
    enterLogin();
    h.keyOk();
    // A single frame runs here, enough for the button to change its look and the loading box to
    // appear, but not for the animation to end. That is what makes the count of accepted
    // connections below still zero.
    h.frame();
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(visible("login_QuickStart"));
    EXPECT_FALSE(visible("login_QuickStart1"));
    EXPECT_TRUE(visible("login_QuickStartA"));
    EXPECT_TRUE(visible("login_QuickStartA1"));
    EXPECT_EQ(0, server.acceptedCount()) << "the connect waits for the button's animation";
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    ASSERT_TRUE(m) << server.lastError();
    // The first two fields both carry the device identity sealed, so the test has the server open
    // them before comparing. The version, the channel text and the number after them travel as
    // plain fields.
    EXPECT_EQ(kDeviceId, server.open(m->fields.getString(0)));
    EXPECT_EQ(kDeviceId, server.open(m->fields.getString(1)));
    EXPECT_EQ("3.0.1", m->fields.getString(2));
    EXPECT_EQ("mini", m->fields.getString(3));
    EXPECT_EQ(8001, m->fields.getInt(4));
    EXPECT_FALSE(loadingShown()) << "the connect callback closes the box";
    EXPECT_TRUE(visible("login_peopleAnimal"));
    // The six handlers registered by the entry are the counterpart of the empty list checked after
    // the scene is left. A reply added to the login changes this count in both tests.
    EXPECT_EQ(6u, TProtocolProcessorSceneLogin::getInstance().processorList.size());
    EXPECT_EQ(0, h.logCount(kDeviceId)) << "the identity is never logged in the clear";
}

TEST_F(LoginScene, TheQuickStartButtonAndTheDesktopKeyAStartToo) {
    // Entering again further down closes the connection made by the button. Without that the check
    // that the key-up and the B key do nothing would find a connection already open.
    enterLogin();
    auto* button = h.findAs<XoUIButton>("btnQuickStart");
    ASSERT_NE(nullptr, button);
    button->press();
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    h.frame();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));

    // The desktop build: A pressed down; a key-up or another key does nothing.
    enterLogin();
    h.keyboard(WMType::WM_KEYUP, KEYType::key_a);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_b);
    // This wait is longer than the 1.2 s other tests allow for a quick start to reach its login,
    // so a start set off by the wrong key would have shown itself by now.
    h.advance(1.5);
    EXPECT_FALSE(net().isConnected());
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    h.frame();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
}

TEST_F(LoginScene, ASecondQuickStartWhileConnectingOrLoggingInDoesNothing) {
    enterLogin();
    h.keyOk();
    // At 0.3 s the button is still playing and no connection exists yet. The second press here and
    // the third after connecting cover the two phases in which an attempt must swallow further
    // starts.
    h.advance(0.3);
    h.keyOk();  // while the button plays
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    h.keyOk();  // while the login waits for its answer
    h.advance(2);
    // One accepted connection and one login for three presses. Both are checked, since a repeated
    // start could open a second connection or send a second login on the first.
    EXPECT_EQ(1, server.acceptedCount());
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
    EXPECT_TRUE(server.expectNothing()) << "one login";
    EXPECT_TRUE(net().isConnected());

    // A refused login ends the attempt: quick start tries again on the same connection.
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login, "服务器繁忙");
    h.advance(0.1);
    EXPECT_EQ("服务器繁忙", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ("SceneLogin", running());
    h.advance(2);
    h.keyOk();
    // The wait covers the button's animation, which plays again although the connection is already
    // open. The accepted count stays at 1, so the retry went out without connecting anew.
    h.advance(1.2);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
    EXPECT_EQ(1, server.acceptedCount());
}

TEST_F(LoginScene, AnUnansweredLoginEndsInTheAlertAndQuickStartWorksAgain) {
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    // The steps are placed around the limit, counted from the login: limit minus 2, then 1.2 s
    // more gives limit minus 0.8, where nothing may have happened yet. One more second gives limit
    // plus 0.2, where the alert must be up. The key press in between must neither send a login nor
    // extend the wait.
    h.advance(TSceneLogin::kAttemptLimit - 2);
    h.keyOk();
    h.advance(1.2);
    EXPECT_TRUE(server.expectNothing()) << "still waiting for the answer";
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    h.advance(1);
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
    EXPECT_FALSE(net().isConnected());
    EXPECT_TRUE(visible("login_QuickStart"));
    EXPECT_FALSE(visible("login_QuickStartA"));
    EXPECT_EQ("SceneLogin", running());

    h.keyOk();  // closes the alert
    h.frame();
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    EXPECT_EQ("SceneLogin", running());
    // The time-out closed the first connection, so this start has to connect again. That is why
    // the server counts two accepted connections here, while a retry after a refusal leaves the
    // count at one.
    auto again = quickStartToLogin();
    EXPECT_TRUE(again) << "a fresh attempt on a new connection: " << server.lastError();
    EXPECT_EQ(2, server.acceptedCount());
}

TEST_F(LoginScene, ARoleListThatNeverComesEndsInTheAlert) {
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    // The account's answer arrives 3 s before the first limit. After limit minus 1 more, two
    // limits less 4 s have passed since the login but the list's own limit is not reached; another
    // 1.5 s takes it to limit plus 0.5. A single limit for both stages would have raised the alert
    // at the earlier check.
    h.advance(TSceneLogin::kAttemptLimit - 3);
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    h.advance(TSceneLogin::kAttemptLimit - 1);
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm")) << "the list has its own time from the account's answer";
    h.advance(1.5);
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
    EXPECT_FALSE(net().isConnected());
    EXPECT_TRUE(visible("login_QuickStart"));
}

TEST_F(LoginScene, ARefusedRoleListEndsTheAttemptWithTheServerText) {
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList, "角色服务繁忙");
    h.frame();
    h.frame();
    EXPECT_EQ("角色服务繁忙", boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(visible("login_QuickStart"));
    // Waiting past the whole limit shows that the refusal stopped the attempt's clock. Unlike a
    // time-out, a refusal leaves the connection open, and the next quick start uses it.
    h.advance(TSceneLogin::kAttemptLimit + 1);
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm")) << "no alert follows the server's word";
    EXPECT_TRUE(net().isConnected());
    h.keyOk();
    h.advance(1.2);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login)) << "quick start tries again";
}

TEST_F(LoginScene, AnAnswerToTheLoginThatCannotBeReadEndsInTheAlert) {
    // A well-formed account answer, put in front of the cut role list in the last case. The screen
    // has to accept the account first, or the list would not be the answer under test.
    const std::string loginOk = ScriptedServer::frame(TMessage::ACCOUNT_LoginOk{});
    struct Case {
        const char* name;
        std::string frames;
    } cases[] = {
        // The malformed bodies: each cut before one of its fields.
        {"login reply without its field", ScriptedServer::frame(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk,
                                                                malformedBody(TMessage::ACCOUNT_LoginOk{}, 0))},
        {"error message cut short",
         ScriptedServer::frame(TProtocol::MAIN_ERROR, TProtocol::ERROR_ProtocolError,
                               malformedBody(TMessage::ERROR_ProtocolError{.errorNo = 1, .text = "忙"}, 2))},
        {"role list cut short",
         loginOk + ScriptedServer::frame(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorListOk,
                                         malformedBody(TMessage::ACCOUNT_GetRoleActorListOk{.playerCount = 1}, 1))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterLogin();
        ASSERT_TRUE(quickStartToLogin());
        // The bytes go out as they are, and the last case carries two frames in one push. An
        // answer that cannot be read has to end like silence: alert, closed connection, quick
        // start button back.
        server.pushRaw(c.frames);
        h.frame();
        h.frame();
        EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
        EXPECT_FALSE(net().isConnected());
        // Whatever the old connection still left with the server is read away here. A message left
        // over would otherwise be the first one the next quick start finds in place of its login.
        server.pump();  // a role-list request of the closed connection, if it went out
        while (server.pendingCount() > 0) server.next();
        EXPECT_TRUE(visible("login_QuickStart"));
        h.keyOk();
        h.frame();
        EXPECT_TRUE(quickStartToLogin()) << "quick start works again: " << server.lastError();
    }
}

TEST_F(LoginScene, AServerInMaintenanceWhenConnectingAlertsWithoutATimeOutTip) {
    struct Case {
        std::optional<std::string> remark;
        // A remark with text is shown as it stands. A missing remark and an empty one both fall
        // back to the standard text, so the box is never blank.
        std::string text;
    } cases[] = {{std::string("停机维护中"), "停机维护中"},
                 {std::nullopt, TClientText::Msg_ShowTipServerFail},
                 {std::string(""), TClientText::Msg_ShowTipServerFail}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        enterLogin();
        h.advance(2);  // after the entry's own check
        // The status changes after the entry, so that the check made when connecting is the one
        // that meets it. Set before the entry, the entry's own notice would open first and take
        // the OK key.
        TIpdData::getInstance().m_status = 0;
        TIpdData::getInstance().m_remark = c.remark;
        h.keyOk();
        h.advance(1.2);
        EXPECT_EQ(c.text, boxText("MsgBoxConfirm"));
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(0, server.acceptedCount());
        // Elsewhere in this file the loading box's time-out tip is up 11 s after the start, so 12
        // s more would bring it out if the box's timer were still running. The tip is looked for
        // on screen, in the queue and in the log.
        h.advance(12);
        EXPECT_EQ(std::nullopt, boxText("MsgBoxAutoDisappear")) << "no time-out tip";
        EXPECT_EQ(0, TMsgManager::getInstance().countQueued(MSG_TYPE_AUTODISAPPEAR));
        EXPECT_EQ(0, h.logCount(TClientText::Msg_ShowLoadingTimeOut));
        h.keyOk();
        h.frame();
        EXPECT_EQ("SceneSelectIpd", running());
        // The status goes back to open for the next round. Left at 0, that round's entry would
        // show its maintenance notice before the quick start.
        TIpdData::getInstance().m_status = 1;
    }
}

TEST_F(LoginScene, ALoginThatCannotBeSealedAlertsAndEndsTheAttemptAtOnce) {
    // The good key is kept so that each round can restore it after breaking it.
    const std::string key = XoSettings::current().gameServerPublicKey;
    for (const char* bad : {"", "abcd"}) {
        SCOPED_TRACE(bad);
        enterLogin();
        XoSettings::current().gameServerPublicKey = bad;
        // The log is cleared after the entry, so the setting's name found below was written by
        // this attempt and not by an earlier round.
        h.clearLog();
        h.keyOk();
        ASSERT_TRUE(until([&] { return boxText("MsgBoxConfirm").has_value(); }));
        EXPECT_EQ(TClientText::Msg_SceneLogin_CannotLogin, boxText("MsgBoxConfirm"));
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(0, TMsgManager::getInstance().countQueued(MSG_TYPE_LOADING));
        EXPECT_TRUE(h.logContains("gameServerPublicKey")) << "the log names the setting";
        EXPECT_TRUE(server.expectNothing());
        // An attempt still under way would swallow the next press, as a second quick start does
        // while a login waits. The retry with the good key depends on this being false.
        EXPECT_FALSE(screen().isAttemptUnderWay());
        ASSERT_TRUE(pressConfirm());
        // With the key back, the next quick start logs in at once on the open connection.
        XoSettings::current().gameServerPublicKey = key;
        h.keyOk();
        h.advance(1.2);
        EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login)) << server.lastError();
    }
}

TEST_F(LoginScene, AConnectSlowerThanTheLoadingBoxShowsTheTimeOutTipAndGoesOn) {
    ScriptedServer silent(h, ScriptedServer::Mode::Unanswered);
    TIpdData::getInstance().m_port = silent.port();
    enterLogin();
    h.keyOk();
    // The times count from the key press: the tip is up at 11 s, the socket is still connecting at
    // 26 s, and at 32 s the alert is there. The connect starts a little later than the press
    // because of the button's animation, and the last step leaves 2 s for that.
    h.advance(11);
    EXPECT_EQ(TClientText::Msg_ShowLoadingTimeOut, boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(KMutiRegSocket::State::Connecting, KMutiRegSocket::getInstance().getState()) << "still connecting";
    h.advance(15);
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm")) << "no failure yet";
    EXPECT_EQ(KMutiRegSocket::State::Connecting, KMutiRegSocket::getInstance().getState());
    // The connect's own limit, a setting of 30 s, ends it.
    h.advance(6);
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
}

TEST_F(LoginScene, ARefusedConnectionAlertsAndLeadsToTheStartScene) {
    // A refusing server makes the connect fail by itself, so the test waits for the box and not
    // for a fixed time. The player then meets the same text as after a connect that ran out of
    // time.
    ScriptedServer refusing(h, ScriptedServer::Mode::Refuse);
    TIpdData::getInstance().m_port = refusing.port();
    enterLogin();
    h.keyOk();
    ASSERT_TRUE(until([&] { return boxText("MsgBoxConfirm").has_value(); }));
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
    EXPECT_FALSE(loadingShown());
    h.keyOk();
    h.frame();
    EXPECT_EQ("SceneSelectIpd", running());
}

namespace {
// The order of the values matters: the test compares with >= to replay every stage up to the
// chosen one. A new step has to go where it happens in the login, and has to be added to the list
// of values below to run at all.
enum class Step { LoginSent, AccountAccepted, CreateRoleOpen, RoleLoggedIn, OnTheHub };

class LoginDrop : public LoginScene, public ::testing::WithParamInterface<Step> {};
}  // namespace

TEST_P(LoginDrop, ADroppedConnectionAlertsThenTheStartScene) {
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    Step step = GetParam();
    if (step >= Step::AccountAccepted) {
        push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList));
    }
    // This is an equality and not >=, because the two roads part here. An empty role list opens
    // the create-role pop-up, while the later steps receive a list with one role. For RoleLoggedIn
    // the test thus accepts the account, skips this block and logs the role in.
    if (step == Step::CreateRoleOpen) {
        push(roleList({}));
        ASSERT_NE(nullptr, h.find("SceneCreateActor"));
    }
    if (step >= Step::RoleLoggedIn) {
        push(roleList({"快乐答题王"}));
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLogin));
        push(RoleLogin().roleLogin());
    }
    if (step == Step::OnTheHub) {
        push(islandState({true}));
        h.frame();
        ASSERT_EQ("SceneIsland", running());
    }
    // The scene is noted before the drop because it differs by step: the island on the hub,
    // another scene earlier. The comparison below then holds for all steps without naming each
    // one.
    std::string before = running();
    server.drop();
    ASSERT_TRUE(until([&] { return boxText("MsgBoxConfirm").has_value(); }));
    EXPECT_FALSE(net().isConnected());
    EXPECT_EQ(TClientText::Msg_ShowTipNoConnection, boxText("MsgBoxConfirm"));
    EXPECT_EQ(before, running()) << "the alert shows where the player is";
    ASSERT_TRUE(pressConfirm());
    EXPECT_EQ("SceneSelectIpd", running());
}

INSTANTIATE_TEST_SUITE_P(EachStep, LoginDrop,
                         ::testing::Values(Step::LoginSent, Step::AccountAccepted, Step::CreateRoleOpen,
                                           Step::RoleLoggedIn, Step::OnTheHub));

TEST_F(LoginScene, KeysGoToTheOpenBoxThenThePopUpThenQuickStart) {
    enterLogin();
    // OK on a one-button box presses it.
    int confirmed = 0;
    // The callback adds 1 only when the code is RET_CONFIRM, so a box closed in another way would
    // leave the count at 0.
    TMsgManager::getInstance().showAlertWithYes("提示", nullptr,
                                                [&](XoObject*, int code) { confirmed += code == RET_CONFIRM; });
    h.frame();
    h.keyOk();
    h.frame();
    EXPECT_EQ(1, confirmed);
    EXPECT_FALSE(net().isConnected());
    EXPECT_FALSE(loadingShown()) << "no quick start";

    // A yes/no box: OK is yes, back is no.
    std::vector<int> answers;
    // The box is opened anew for each answer, and the codes are collected in order. OK and then
    // back must give exactly confirm, cancel; a key that also reached the screen behind would not
    // show here, so that is checked on its own above.
    auto ask = [&] {
        TMsgManager::getInstance().showAlertWithYesAndNo("确定？", nullptr,
                                                         [&](XoObject*, int code) { answers.push_back(code); });
        h.frame();
    };
    ask();
    h.keyOk();
    h.frame();
    ask();
    h.keyBack();
    h.frame();
    EXPECT_EQ((std::vector<int>{RET_CONFIRM, RET_CANCEL}), answers);

    // Arrows do nothing without the create-role pop-up.
    h.keyArrow(KEY_LEFT);
    h.frame();
    // A tip can be waiting in the queue or already on screen, so both places are checked.
    EXPECT_EQ(0, TMsgManager::getInstance().countQueued(MSG_TYPE_AUTODISAPPEAR));
    EXPECT_EQ(std::nullopt, boxText("MsgBoxAutoDisappear"));

    // Back with nothing open asks whether to leave; yes ends the application.
    h.keyBack();
    h.frame();
    EXPECT_EQ(TClientText::Msg_ExitSysterm, boxText("MsgBoxConfirmCancel"));
    h.keyOk();
    h.frame();
    // Ending the application comes last in this test, since the director is ended from here on.
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}

TEST_F(LoginScene, TheDesktopKeyPressesAnOpenConfirmBoxFirst) {
    enterLogin();
    int confirmed = 0;
    TMsgManager::getInstance().showAlertWithYes("提示", nullptr, [&](XoObject*, int) { ++confirmed; });
    h.frame();
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    // The wait is long enough for a quick start to connect, so the zero count below shows that the
    // box used up the key and did not pass it on.
    h.advance(1.5);
    EXPECT_EQ(1, confirmed);
    EXPECT_EQ(0, server.acceptedCount());
}

TEST_F(LoginScene, TheNoticeTogglesItsText) {
    enterLogin();
    EXPECT_FALSE(visible("TextName"));
    h.findAs<XoUIButton>("btnTextName")->press();
    EXPECT_TRUE(visible("TextName"));
    h.findAs<XoUIButton>("btnTextName")->press();
    EXPECT_FALSE(visible("TextName"));
}

TEST_F(LoginScene, ChoosingAnotherServerClosesTheConnectionSoTheNextStartLogsInThere) {
    ScriptedServer other(h);
    // The second server is told to skip the handshake message, so that the login is what its next
    // expect sees.
    other.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
    // The ports are known only at run time, so they are joined into the text between the raw
    // pieces. The row order counts too: service 3 is row 0 and service 4 is row 1, the one pressed
    // below.
    TIpdConnect::getInstance().m_gameServerList = TIpdServer::decodeList(
        R"([{"serviceId":3,"serviceName":"三区","address":"127.0.0.1","port":)" + std::to_string(server.port()) +
        R"(,"status":1,"enter":1,"version":"3.0.1"},{"serviceId":4,"serviceName":"四区","address":"127.0.0.1","port":)" +
        std::to_string(other.port()) + R"(,"status":1,"enter":0,"version":"3.0.1"}])");
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    // The refusal ends the attempt but keeps the connection open. The choice of another server
    // therefore meets an idle open connection, the case in which a following start could log in at
    // the wrong place.
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login, "再试一次");
    h.advance(2);
    h.findAs<XoUIButton>("btnSelectServer")->press();
    ASSERT_NE(nullptr, h.find("LayerSelectServer"));
    auto* table = h.findAs<XoUITableContainer>("TableContainerSelectServer");
    ASSERT_NE(nullptr, table);
    XoUIElement* row = table->getCellElement(1);
    ASSERT_NE(nullptr, row);
    XoUIElement::castTo<XoUIButton>(row->getChildElement("buttonSelectServer"))->press();
    h.advance(0.5);
    EXPECT_EQ("四区", label("areaname"));
    EXPECT_EQ(" ", label("areastate"));
    EXPECT_FALSE(net().isConnected()) << "the old server's connection is closed";
    EXPECT_TRUE(server.pumpUntil([&] { return server.clientClosed(); }));
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm")) << "silently";

    // The next quick start connects to the chosen server and logs in there.
    h.keyOk();
    // Being connected does not tell to which server, so the wait also asks for the connection to
    // have been accepted by the second one.
    ASSERT_TRUE(until([&] { return net().isConnected() && other.acceptedCount() == 1; }));
    h.frame();
    EXPECT_TRUE(other.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login)) << other.lastError();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(1, server.acceptedCount());

    // The record saved is the one of the server logged in to.
    other.push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    h.frame();
    h.frame();
    EXPECT_TRUE(other.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetRoleActorList)) << other.lastError();
    TSavedValue saved = TToolFunction::readFileToTable("ipdInfo.db");
    EXPECT_EQ(4, saved.get("m_serviceId").toInt());
    EXPECT_EQ("四区", saved.get("m_serviceName").toText());
    EXPECT_EQ(other.port(), saved.get("m_port").toInt());
}

TEST_F(LoginScene, TheOpenServerListTakesTheRemoteAndTheDesktopKeys) {
    for (bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop" : "remote");
        // Takes one set of key names and sends each by the remote's calls or as a desktop
        // key-down, so both rounds run the same steps. The frame at the end lets a press take
        // effect before the next check.
        auto press = [&](int key) {
            if (!desktop) {
                if (key == KEY_OK)
                    h.keyOk();
                else if (key == KEY_EXIT)
                    h.keyBack();
                else
                    h.keyArrow(key);
            } else {
                // The table is indexed by the key constant itself: 4 gives left, 5 up, 6 right, 7
                // down, 8 the A key and 9 the S key. The four zeros fill indexes that no press
                // here uses. If the constants are renumbered, the table must follow.
                const int codes[] = {0,
                                     0,
                                     0,
                                     0,
                                     KEYType::key_left,
                                     KEYType::key_up,
                                     KEYType::key_right,
                                     KEYType::key_down,
                                     KEYType::key_a,
                                     KEYType::key_s};
                h.keyboard(WMType::WM_KEYDOWN, codes[key]);
            }
            h.frame();
        };
        // The services stand in the order 3, 5, 4, so a row number cannot be mistaken for a
        // service id. Row 1 is in maintenance with its own remark, and row 2 is the open one
        // chosen at the end.
        TIpdConnect::getInstance().m_gameServerList = TIpdServer::decodeList(
            R"([{"serviceId":3,"serviceName":"三区","address":"127.0.0.1","port":1,"version":"3.0.1",)"
            R"("status":0,"enter":1,"remark":"三区维护"},)"
            R"({"serviceId":5,"serviceName":"五区","address":"127.0.0.1","port":1,"version":"3.0.1",)"
            R"("status":0,"enter":1,"remark":"五区维护"},)"
            R"({"serviceId":4,"serviceName":"四区","address":"127.0.0.1","port":1,"version":"3.0.1",)"
            R"("status":1,"enter":0}])");
        chooseServer(3, "三区", 0, 1, std::string("三区维护"));
        enterLogin();
        h.advance(2);
        // The saved server is in maintenance: its notice, then the list.
        ASSERT_EQ("三区维护", boxText("MsgBoxConfirm"));
        press(KEY_OK);
        h.frame();
        ASSERT_NE(nullptr, h.find("LayerSelectServer"));
        auto* table = h.findAs<XoUITableContainer>("TableContainerSelectServer");
        // Finds the row that holds the focus ring by climbing from the ring through its parents
        // until one of them is a table cell. It gives -1 when there is no ring or the ring is
        // outside the table. The table is captured by reference, so the lambda also works on the
        // list opened a second time.
        auto ringRow = [&] {
            XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
            for (int i = 0; ring && i < table->getCellCount(); ++i)
                for (XoUIElement* e = ring->getParent(); e; e = e->getParent())
                    if (e == table->getCellElement(i)) return i;
            return -1;
        };
        EXPECT_EQ(0, ringRow());
        press(KEY_UP);
        EXPECT_EQ(0, ringRow()) << "no wrap";
        press(KEY_DOWN);
        EXPECT_EQ(1, ringRow());
        // OK chooses the focused row: a server in maintenance shows its notice over the list.
        press(KEY_OK);
        h.frame();
        EXPECT_EQ("五区维护", boxText("MsgBoxConfirm"));
        press(KEY_OK);  // the box takes the key first
        EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
        EXPECT_NE(nullptr, h.find("LayerSelectServer"));
        // Back closes the list; the server button opens it again.
        press(KEY_EXIT);
        EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
        EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirmCancel")) << "no exit question";
        h.findAs<XoUIButton>("btnSelectServer")->press();
        h.frame();
        // Closing the list ended the old table, so the pointer is fetched again. Without this
        // ringRow would compare against cells of the closed list.
        table = h.findAs<XoUITableContainer>("TableContainerSelectServer");
        ASSERT_NE(nullptr, table);
        // Three presses on a list of three rows: from row 0 the ring goes to 1, then to 2, and the
        // third press must leave it at 2.
        press(KEY_DOWN);
        press(KEY_DOWN);
        press(KEY_DOWN);
        EXPECT_EQ(2, ringRow()) << "no wrap at the bottom";
        press(KEY_OK);
        EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
        EXPECT_EQ(4, TIpdData::getInstance().m_serviceId);
        EXPECT_EQ("四区", label("areaname"));
        EXPECT_EQ(nullptr, TGlobal_Frame_Setting_STB::getInstance().getCheckBox());
        EXPECT_FALSE(loadingShown()) << "no quick start while the list was open";
        EXPECT_EQ(0, server.acceptedCount());
        // With the list closed OK is quick start again.
        press(KEY_OK);
        EXPECT_TRUE(loadingShown());
    }
}

TEST_F(LoginScene, WithOnlyATencentProfileQuickStartSendsTheAccountLogin) {
    TSavedValue tencent = TSavedValue::newTable();
    tencent.set("data", TSavedValue::newTable());
    TQQWeiboInfo::getInstance().tWeiboUserInfo = tencent;
    enterLogin();
    EXPECT_FALSE(visible("sinaLoginCon"));
    EXPECT_FALSE(visible("sinaLogoutCon"));
    // A Tencent profile hides the Sina buttons but does not change the kind of login: the message
    // is the account login, sealed with the device identity, as with no profile at all.
    auto m = quickStartToLogin();
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(kDeviceId, server.open(m->fields.getString(0)));
}

TEST_F(LoginScene, WithASavedSinaProfileQuickStartAuthorisesThenSendsTheWeiboLogin) {
    auto weibo = scriptWeibo();
    saveSinaProfile();
    enterLogin();
    EXPECT_TRUE(visible("sinaLogoutCon"));
    h.keyOk();
    // The connection comes first and the authorisation second on this road. The test waits for the
    // open request and then checks that nothing has been sent, since the login must hold until the
    // service answers.
    ASSERT_TRUE(until([&] { return weibo->openCount() == 1; }));
    EXPECT_TRUE(net().isConnected());
    EXPECT_EQ(XoWeiboRequest::UsersShow, weibo->requests().back().op);
    h.frame();
    EXPECT_TRUE(server.expectNothing()) << "no login before the authorisation";
    ASSERT_TRUE(weibo->reply(1, kSinaProfile));
    h.frame();
    h.frame();
    EXPECT_TRUE(screen().m_bWeiboLogin);
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_WeiBoLogin);
    ASSERT_TRUE(m) << server.lastError();
    // The identity is the prefix sinaweibo_ joined with the profile's idstr. It is read by opening
    // the sealed field, and the next check searches the raw body for the digits to show that they
    // do not travel in plain form.
    EXPECT_EQ("sinaweibo_5566778899", server.open(m->fields.getString(0)));
    EXPECT_EQ(std::string::npos, m->body.find("5566778899")) << "the id is sealed";
    EXPECT_EQ("答题小王子", m->fields.getString(1));
    EXPECT_EQ("http://tp.example.com/5566.jpg", m->fields.getString(2));
    // The last three values are the same as in the account login but one place further on, at 3 to
    // 5 and not 2 to 4, because the name and the picture stand between the identity and them.
    EXPECT_EQ("3.0.1", m->fields.getString(3));
    EXPECT_EQ("mini", m->fields.getString(4));
    EXPECT_EQ(8001, m->fields.getInt(5));
    EXPECT_EQ(0, h.logCount("5566778899")) << "the Weibo id is never logged in the clear";
    EXPECT_TRUE(visible("sinaLogoutCon"));
    EXPECT_EQ("答题小王子", label("sinaWeiboName"));
}

TEST_F(LoginScene, ARefusedWeiboLoginRevokesTheAuthorisationAndShowsTheLoginButton) {
    auto weibo = scriptWeibo();
    saveSinaProfile();
    enterLogin();
    h.keyOk();
    ASSERT_TRUE(until([&] { return weibo->openCount() == 1; }));
    weibo->reply(1, kSinaProfile);
    h.advance(0.1);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_WeiBoLogin));

    // The test opens a loading box itself, so that the check after the refusal has a box whose
    // closing it can prove.
    TMsgManager::getInstance().showLoadding();
    push(TMessage::ACCOUNT_WeiBoLoginFail{.failMessage = "该微博账号未绑定角色"});
    h.frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("该微博账号未绑定角色", boxText("MsgBoxConfirm"));
    // The authorisation is revoked by confirming the server's message. After that the profile must
    // be gone from memory and from disk; one left in either place could bring the Weibo login
    // back.
    h.keyOk();
    h.frame();
    EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirmCancel")) << "revoked without asking";
    EXPECT_EQ(XoWeiboRequest::Revoke, weibo->requests().back().op);
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());
    EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
    EXPECT_FALSE(screen().m_bWeiboLogin);
    EXPECT_TRUE(visible("sinaLoginCon"));
    EXPECT_FALSE(visible("sinaLogoutCon"));

    // The next quick start is an account login on the same connection.
    h.keyOk();
    h.advance(1.2);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
    EXPECT_EQ(1, server.acceptedCount());
}

TEST_F(LoginScene, AFailedOrCancelledAuthorisationChangesNothing) {
    auto weibo = scriptWeibo();
    for (int result : {0, -1}) {
        SCOPED_TRACE(result);
        enterLogin();
        // Both rounds use the same back end, so the requests already made are counted first. Each
        // press must add exactly one, whatever the round before left behind.
        size_t asked = weibo->requests().size();
        h.findAs<XoUIButton>("btnSinaLogin")->press();
        ASSERT_EQ(asked + 1, weibo->requests().size());
        weibo->reply(result, "");
        h.advance(0.1);
        EXPECT_FALSE(screen().m_bWeiboLogin);
        EXPECT_TRUE(visible("sinaLoginCon"));
        EXPECT_FALSE(net().isConnected()) << "no connect follows";
        EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());
    }
}

TEST_F(LoginScene, TheSinaLoginButtonAuthorisesThenConnectsAndSendsTheWeiboLogin) {
    auto weibo = scriptWeibo();
    enterLogin();
    h.findAs<XoUIButton>("btnSinaLogin")->press();
    // By the button the authorisation comes before the connection, the reverse of a quick start
    // with a saved profile. A good answer stores the profile and then starts the connect by
    // itself.
    weibo->reply(1, kSinaProfile);
    h.frame();
    h.frame();
    EXPECT_TRUE(savedFile("bindSinaWeiboInfo.db"));
    EXPECT_TRUE(visible("sinaLogoutCon"));
    EXPECT_EQ("答题小王子", label("sinaWeiboName"));
    ASSERT_TRUE(until([&] { return net().isConnected(); }));
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_WeiBoLogin);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("sinaweibo_5566778899", server.open(m->fields.getString(0)));
}

TEST_F(LoginScene, TheSinaLogoutAsksAndOnYesShowsTheLoginButton) {
    auto weibo = scriptWeibo();
    saveSinaProfile();
    enterLogin();
    h.findAs<XoUIButton>("btnSinaLogout")->press();
    h.frame();
    EXPECT_EQ(TClientText::Msg_SceneLogin_WeiboRevokeOAuth, boxText("MsgBoxConfirmCancel"));
    // Back answers no, and the profile must survive it. The same question is then asked again and
    // answered yes, so the two outcomes start from the same state.
    h.keyBack();  // no
    h.frame();
    EXPECT_TRUE(visible("sinaLogoutCon"));
    EXPECT_FALSE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());

    h.findAs<XoUIButton>("btnSinaLogout")->press();
    h.frame();
    h.keyOk();  // yes
    h.frame();
    EXPECT_TRUE(visible("sinaLoginCon"));
    EXPECT_FALSE(visible("sinaLogoutCon"));
    EXPECT_TRUE(TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone());
    EXPECT_FALSE(savedFile("bindSinaWeiboInfo.db"));
}

TEST_F(LoginScene, LeavingTheScreenUnregistersTheLoginReplies) {
    enterLogin();
    ASSERT_TRUE(quickStartToLogin());
    EXPECT_EQ(6u, TProtocolProcessorSceneLogin::getInstance().processorList.size());
    replaceScene("SceneSelectIpd", false);
    h.frame();
    EXPECT_TRUE(TProtocolProcessorSceneLogin::getInstance().processorList.empty());
    EXPECT_EQ(nullptr, screen().m_Root);
    // A late account answer is not handled any more.
    push(TMessage::ACCOUNT_LoginOk{.weiBoId = ""});
    // Handling the account's answer would send a request for the role list. No message at the
    // server is therefore the proof that the late reply reached no handler.
    EXPECT_TRUE(server.expectNothing());
    EXPECT_FALSE(g().m_gameRunning);
}

TEST_F(LoginScene, AQuickStartWhoseWeiboServiceFailsShowsTheWeiboAlert) {
    // No service first: once made, the Sina service stays for the run.
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "the service fails" : "no service");
        // Each round gets a new back end, so its open requests count from zero. This call also
        // sets the app key, which is why the round without a service empties the key after it and
        // not before.
        auto weibo = scriptWeibo();
        if (!available) XoSettings::current().sinaWeiboAppKey = "";
        saveSinaProfile();
        enterLogin();
        h.keyOk();
        if (available) {
            ASSERT_TRUE(until([&] { return weibo->openCount() == 1; }));
            ASSERT_TRUE(weibo->reply(0, ""));
        }
        ASSERT_TRUE(until([&] { return boxText("MsgBoxConfirm").has_value(); }));
        EXPECT_EQ(TClientText::Msg_ShowTipReadDataFail, boxText("MsgBoxConfirm"));
        EXPECT_FALSE(loadingShown());
        // The button has to be back in its resting look, or the player could not see that a new
        // start is possible. OK then closes the alert.
        EXPECT_TRUE(visible("login_QuickStart"));
        EXPECT_FALSE(visible("login_QuickStartA"));
        EXPECT_TRUE(server.expectNothing()) << "no login without the authorisation";
        h.keyOk();
        h.frame();
        EXPECT_EQ(std::nullopt, boxText("MsgBoxConfirm"));
    }
}
