#pragma once
// The login screen "SceneLogin": shows the chosen server, plays the
// presenter's voice and figure, warns of a server in maintenance, offers the
// server list and the Sina Weibo login and logout, and starts the whole login
// with quick start (OK, the desktop key A or the quick-start button): connect
// to the chosen game server, then the account or Weibo login. The rest of the
// road to the hub is the login processor's.
//
// The screen always starts without a connection. A quick start while an
// earlier one is still connecting or waiting for the login's answer does
// nothing; an attempt counts as over when the role list, a refusal or a lost
// connection has come, or kAttemptLimit seconds after it began. A login left
// without a readable answer for kAttemptLimit seconds, or answered with a
// message that cannot be read, closes the connection and shows the
// connection-failure alert; a Sina authorisation that fails during a quick
// start shows the Weibo failure alert. Either way quick start can be used again.
#include <optional>
#include <string>

#include "core/screen/TScreen.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneLogin : public XoSingleton<TSceneLogin>, public TScreen, public TProtocolProcessorSceneLogin::Screen {
public:
    static constexpr const char* kLayoutName = "SceneLogin";
    // Seconds after which an unanswered attempt no longer holds back quick start.
    static constexpr double kAttemptLimit = 10;

    TSceneLogin();

    // The screen's root while it is shown.
    XoUIElement* m_Root = nullptr;
    // True once a Sina Weibo authorisation succeeded on this screen: the next login is a Weibo login.
    bool m_bWeiboLogin = false;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // Desktop: a key-down presses an open one-button box; else A is quick start.
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // ---- layout handlers ----
    void onQuickStartgame(XoUIElement* button);
    void onClickSelectIpdServer(XoUIElement* button);
    void onClickSinaWeiboLogin(XoUIElement* button);
    void onClickSinaWeiboLogout(XoUIElement* button);
    // Shows "TextName" when hidden, hides it when shown.
    void TextCallFunction(XoUIElement* element);

    // Connect (not connected) or log in (connected): the quick-start
    // animation's finish, and the connect callback after every successful connect.
    void backStartgame();
    // After the server's Weibo refusal was confirmed: the Sina authorisation is revoked without asking.
    void weiboLoginFail();
    // The server list chose another server: a connection still open is closed
    // silently, and the new name and mark are shown.
    void fnSelectSocketCb();

    // ---- steps ----
    void initDefaultServer(std::optional<int> id, const std::optional<std::string>& name, std::optional<int> enter);
    void initWeiboUserStatus();
    void playPeopleAnime();
    void checkSocketStatus();
    void socketMaintenance();
    void playButtonAnime();
    void startSocket();
    void socketFailProcess();
    void onAccountLogin();
    void onWeiboLogin();
    // 1 success, 0 failure, -1 cancelled.
    void onFinishSinaWeiboAuthorize(int result);
    void onboLogoutConfirm(int result);

    // ---- the attempt under way ----
    bool isAttemptUnderWay() const;
    // The attempt's outcome has come (answer, refusal, lost connection, no login to follow).
    void endQuickStart() override;
    // Disconnect listener.
    void onConnectionLost();
    // The account is in: the role list, asked for without a loading box, is
    // awaited next under the same time limit.
    void onLoginAccepted() override;
    void weiboLoginRefused(const std::string& failMessage) override;
    void openCreateActor() override;
    // A refusal of the login: the attempt is over and quick start shows again.
    void onLoginRefused();
    // The login sent has had no answer for kAttemptLimit seconds.
    void onLoginUnanswered();
    // The socket layer could not read a message for one of its handlers.
    void onUnreadableMessage(int mainId, int subId);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // OK: the create-role pop-up's, else quick start; back: the pop-up's, else
    // the exit question; arrows: the pop-up's.
    void onKey(int key) override;

private:
    // False, with an alert and the reason logged, when the login's sealed
    // fields cannot be made (no usable game-server key is set).
    bool loginCanBeSent();
    void beginAttempt();
    // The login sent, its answer awaited for at most kAttemptLimit seconds.
    void awaitLoginAnswer();
    bool isAwaitingLoginAnswer() const;
    // The attempt failed without a word from the server: the connection goes,
    // the alert shows and quick start is usable again.
    void failLogin(const char* why);
    // The quick-start button at rest again, the pressed one hidden.
    void showQuickStartAtRest();
    bool m_bAttempt = false;
    double m_fAttemptAt = 0;
};
