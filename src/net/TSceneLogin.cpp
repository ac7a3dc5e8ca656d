/*
 * Takes the player from a closed connection to a sent login and clears up after whatever ends the
 * attempt. Quick start runs through onQuickStartgame, playButtonAnime and backStartgame; the last
 * either connects through startSocket or, once connected, sends the Weibo or the account login,
 * and a successful connect leads back into it. m_bAttempt and its start time hold back a second
 * quick start, while the schedule kLoginAnswerTimer is set up only when a login has been sent or
 * accepted. Handlers registered in onEnter stay until onExit releases m_scope.
 */
#include "net/TSceneLogin.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "hub/TSceneIslandNew.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdData.h"
#include "net/TLayerSelectServer.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneCreateActor.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoScheduler.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoFieldCipher.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
// The requests whose refusal ends an attempt.
constexpr int kLoginRequests[] = {TProtocol::ACCOUNT_Login, TProtocol::ACCOUNT_WeiBoLogin,
                                  TProtocol::ACCOUNT_GetRoleActorList};
// The schedule that ends a login left without an answer.
constexpr const char* kLoginAnswerTimer = "TSceneLogin:loginAnswer";

// A saved Sina profile does more than choose the button shown: it also sends a quick start through
// an authorisation first.
bool sinaProfileSaved() { return !TSinaWeiboInfo::getInstance().tWeiboUserInfo.isNone(); }
bool tencentProfileSaved() { return !TQQWeiboInfo::getInstance().tWeiboUserInfo.isNone(); }

void setVisible(XoUIElement* root, const char* name, bool visible) {
    if (XoUIElement* e = getChildElementByName(root, name)) e->setVisible(visible);
}

XoArmature* armature(XoUIElement* root, const char* name) {
    return XoUIElement::castTo<XoArmature>(getChildElementByName(root, name));
}

// The record's maintenance text, or the general one when it has none.
std::string maintenanceText(const TIpdData& ipd) {
    if (ipd.m_remark && !ipd.m_remark->empty()) return *ipd.m_remark;
    return TClientText::Msg_ShowTipServerFail;
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneLogin);

// onKey offers arrows to a yes/no box itself, and only while the server list is open.
TSceneLogin::TSceneLogin() : TScreen("TSceneLogin", {.boxesTakeArrows = false, .okConfirmsYesNo = true}) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onQuickStartgame);
    XO_BIND(onClickSelectIpdServer);
    XO_BIND(onClickSinaWeiboLogin);
    XO_BIND(onClickSinaWeiboLogout);
    XO_BIND(TextCallFunction);
    XO_BIND(backStartgame);
    XO_BIND(playPeopleAnime);
    XO_BIND(checkSocketStatus);
}

// ---- entry and exit ----

void TSceneLogin::onEnter(XoUIElement* root) {
    // Set before the steps below, since they look up their elements through m_Root.
    m_Root = root;
    TCommon_UI_Click::getInstance().createUIClick();
    // The singleton outlives a single showing of the screen, and onExit leaves m_bWeiboLogin as it
    // is, so a visit has to begin by clearing it.
    m_bWeiboLogin = false;
    m_bAttempt = false;
    if (root) root->setEnableKeypad(true);

    TNetManager::getInstance().closeConnect();
    // The login processor registers its handlers on connect or by quick start
    // (nothing now, while not connected); they go at exit.
    m_scope.processor(TProtocolProcessorSceneLogin::getInstance());
    // Through m_screen the processor reaches the overridden calls, such as onLoginAccepted and
    // openCreateActor.
    m_scope.repliesTo(TProtocolProcessorSceneLogin::getInstance().m_screen, this);
    m_scope.onDisconnect(this, TNetManager::method<&TSceneLogin::onConnectionLost>());
    // The three requests share one handler because the attempt ends the same way whichever of them
    // is refused.
    for (int sub : kLoginRequests) m_scope.onRefusal(TProtocol::MAIN_ACCOUNT, sub, this, &TSceneLogin::onLoginRefused);
    KMutiRegSocket::getInstance().setUnreadableHandler(
        [](int mainId, int subId) { TSceneLogin::getInstance().onUnreadableMessage(mainId, subId); });
    // The handler was set directly on the socket layer, so its removal is handed to the scope;
    // otherwise unreadable messages would still be reported here after the screen has gone.
    m_scope.atRelease([] { KMutiRegSocket::getInstance().setUnreadableHandler(nullptr); });

    const TIpdData& ipd = TIpdData::getInstance();
    initDefaultServer(ipd.m_serviceId, ipd.m_serviceName, ipd.m_enter);
    initWeiboUserStatus();

    // The presenter's voice line.
    TProtocolProcessorSceneLogin::seedRandomFromTime(XoDirector::getInstance().now());
    XoRandom& random = XoRandom::getInstance();
    // The result of this draw is dropped; the next one picks the file, so that a 3 plays
    // start3.mp3.
    random.next(0, 5);
    int n = random.next(0, 5);
    TAudioManager::getInstance().playEffectManSound("start" + std::to_string(n) + ".mp3");

    TGlobal::getInstance().m_gameRunning = false;

    // The delayed steps run as actions of the root, so without one there is nothing to carry them.
    if (!root) return;
    auto figure = XoUIActionDelayTime::create(0.5);
    figure->setFinishFunction(this, &TSceneLogin::playPeopleAnime);
    // In a sequence the delays add up: the figure starts 0.5 s after entry and the maintenance
    // check follows at 1.5 s, not at 1.0 s.
    auto check = XoUIActionDelayTime::create(1.0);
    check->setFinishFunction(this, &TSceneLogin::checkSocketStatus);
    root->runUIAction(XoUIActionSequence::create({figure, check}));
}

void TSceneLogin::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_scope.release();
    // The answer schedule is global and does not belong to the root, so it has to be taken down
    // separately when the screen goes.
    endQuickStart();
    // An authorisation may still report after the exit; onFinishSinaWeiboAuthorize recognises that
    // by the null root.
    m_Root = nullptr;
}

void TSceneLogin::initDefaultServer(std::optional<int>, const std::optional<std::string>& name,
                                    std::optional<int> enter) {
    // A missing name empties the label, so that the name of the server shown before does not stay.
    if (XoUILabelTTF* l = getChildLabelTTFByName(m_Root, "areaname")) l->setText(name.value_or(""));
    // Only an enter value of 1 shows the mark; any other value, or none, blanks the label.
    if (XoUILabelTTF* l = getChildLabelTTFByName(m_Root, "areastate"))
        l->setText(enter == 1 ? TClientText::Msg_SceneLogin_TuiJian : " ");
}

// Hides all four containers first, so that at most one shows afterwards. Sina comes first when
// both profiles are saved; with a Tencent profile alone none of the four shows.
void TSceneLogin::initWeiboUserStatus() {
    for (const char* name : {"sinaLoginCon", "sinaLogoutCon", "tencentLoginCon", "tencentLogoutCon"})
        setVisible(m_Root, name, false);
    if (!sinaProfileSaved() && !tencentProfileSaved()) {
        setVisible(m_Root, "sinaLoginCon", true);
    } else if (sinaProfileSaved()) {
        setVisible(m_Root, "sinaLogoutCon", true);
        if (XoUILabelTTF* l = getChildLabelTTFByName(m_Root, "sinaWeiboName"))
            l->setText(TWeiboInterface::getInstance().getWeiboName());
    }
}

void TSceneLogin::playPeopleAnime() {
    if (XoArmature* people = armature(m_Root, "login_peopleAnimal")) {
        people->playAnimationById(0);
        people->setVisible(true);
    }
}

// Only a status of 0 counts as maintenance. Confirming here opens the server list on this screen,
// while the same alert in startSocket leads back to the directory screen.
void TSceneLogin::checkSocketStatus() {
    const TIpdData& ipd = TIpdData::getInstance();
    if (ipd.m_status != 0) return;
    TMsgManager::getInstance().showAlertWithYes(maintenanceText(ipd), this, [](XoObject*, int code) {
        if (code == RET_CONFIRM) TSceneLogin::getInstance().socketMaintenance();
    });
}

void TSceneLogin::socketMaintenance() { onClickSelectIpdServer(nullptr); }

// ---- quick start and the login ----

void TSceneLogin::beginAttempt() {
    // Called again during an attempt, it moves the start time: the button press, the connect and
    // the sending of a login each get the full limit anew.
    m_bAttempt = true;
    m_fAttemptAt = XoDirector::getInstance().now();
}

// The flag alone would block quick start for good if no outcome came, so the age counts too. With
// the limit of 10, an attempt begun at 100 still blocks at 109.9 and no longer at 110.
bool TSceneLogin::isAttemptUnderWay() const {
    return m_bAttempt && XoDirector::getInstance().now() - m_fAttemptAt < kAttemptLimit;
}

// Flag and schedule must go together. A flag left set would hold back the next quick start until
// the limit has passed, and a schedule left running could fail a later attempt that has set the
// flag again.
void TSceneLogin::endQuickStart() {
    m_bAttempt = false;
    XoScheduler::getInstance().unscheduleGlobal(kLoginAnswerTimer);
}

void TSceneLogin::onConnectionLost() { endQuickStart(); }

void TSceneLogin::onLoginAccepted() {
    // An attempt that is already over must stay over; awaitLoginAnswer would set m_bAttempt again.
    if (m_bAttempt) awaitLoginAnswer();
}

// The attempt ends at once, but the authorisation is revoked only when the box is confirmed; any
// other code leaves it in place.
void TSceneLogin::weiboLoginRefused(const std::string& failMessage) {
    endQuickStart();
    TMsgManager::getInstance().showAlertWithYes(failMessage, this, [](XoObject*, int code) {
        if (code == RET_CONFIRM) TSceneLogin::getInstance().weiboLoginFail();
    });
}

void TSceneLogin::openCreateActor() {
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return;
    // One pop-up at a time: its controller keeps one root.
    if (getChildElementByName(frame, TSceneCreateActor::kLayoutName)) return;
    if (auto popup = createRootElement(TSceneCreateActor::kLayoutName)) frame->addChild(popup);
}

void TSceneLogin::onLoginRefused() {
    endQuickStart();
    showQuickStartAtRest();
}

void TSceneLogin::awaitLoginAnswer() {
    // Restarting the clock here keeps the time spent on connecting out of the wait: a login sent 4
    // s after the press may be answered until 14 s after it.
    beginAttempt();
    XoScheduler::getInstance().scheduleGlobal(
        kLoginAnswerTimer, [](double) { TSceneLogin::getInstance().onLoginUnanswered(); }, kAttemptLimit);
}

// m_bAttempt is also set while the button plays and the connection is being made. The schedule
// tells the wait for an answer from those stages, as only awaitLoginAnswer sets it up.
bool TSceneLogin::isAwaitingLoginAnswer() const {
    return m_bAttempt && XoScheduler::getInstance().isScheduled(kLoginAnswerTimer);
}

void TSceneLogin::onLoginUnanswered() {
    if (isAwaitingLoginAnswer()) failLogin("the login had no answer in time");
    // failLogin has already removed the schedule through endQuickStart; this call removes it when
    // no answer was awaited any more.
    XoScheduler::getInstance().unscheduleGlobal(kLoginAnswerTimer);
}

// Which request an unreadable message answers is not known here, so while a login is awaited the
// account and the error group both count as its answer. Messages of other groups, or at other
// times, change nothing.
void TSceneLogin::onUnreadableMessage(int mainId, int) {
    // The login's answer, or the refusal that would stand for it, cannot be read.
    if (isAwaitingLoginAnswer() && (mainId == TProtocol::MAIN_ACCOUNT || mainId == TProtocol::MAIN_ERROR))
        failLogin("an answer to the login could not be read");
}

void TSceneLogin::failLogin(const char* why) {
    xologx("login failed: %s", why);
    endQuickStart();
    // With the connection closed a late answer cannot follow the alert, and the next quick start
    // connects afresh instead of logging in over the old connection.
    TNetManager::getInstance().closeConnect();
    showQuickStartAtRest();
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_ShowTipNoConnection);
}

// Undoes playButtonAnime and works from any stage of it.
void TSceneLogin::showQuickStartAtRest() {
    for (const char* name : {"login_QuickStartA", "login_QuickStartA1"}) {
        if (XoUIElement* e = getChildElementByName(m_Root, name)) {
            // The pressed button's sequence ends in backStartgame, so stopping it also keeps a
            // login from following an attempt that has already ended.
            e->stopAllActions();
            e->setVisible(false);
        }
    }
    setVisible(m_Root, "login_QuickStart", true);
    setVisible(m_Root, "login_QuickStart1", true);
}

void TSceneLogin::onQuickStartgame(XoUIElement*) {
    if (isAttemptUnderWay()) {
        xolog("quick start: an attempt is under way");
        return;
    }
    // Begun before the animation, so that a second press while the button is still playing is
    // turned away.
    beginAttempt();
    TAudioManager::getInstance().playEffectClickOk();
    TMsgManager::getInstance().showLoadding();
    playButtonAnime();
}

void TSceneLogin::playButtonAnime() {
    setVisible(m_Root, "login_QuickStart", false);
    setVisible(m_Root, "login_QuickStart1", false);
    auto wait = XoUIActionDelayTime::create(0.5);
    // The login hangs on this animation: backStartgame runs when the 0.5 s wait at the end of the
    // sequence is over.
    wait->setFinishFunction(this, &TSceneLogin::backStartgame);
    auto pressed = XoUIActionSequence::create({XoUIArmatureAnimationById::create(0), wait});
    // Without the pressed button the login still follows.
    XoUIElement* a = getChildElementByName(m_Root, "login_QuickStartA");
    XoUIElement* runner = a ? a : m_Root;
    if (!runner) return;
    // A sequence left from an earlier press would call backStartgame a second time.
    runner->stopAllActions();
    runner->runUIAction(pressed);
    if (a) a->setVisible(true);
    // This part only plays along. It gets no finish function, or backStartgame would run twice for
    // one press.
    if (XoUIElement* a1 = getChildElementByName(m_Root, "login_QuickStartA1")) {
        a1->stopAllActions();
        a1->runUIAction(XoUIArmatureAnimationById::create(0));
        a1->setVisible(true);
    }
}

// Runs twice in a quick start that begins without a connection: the first call connects, and the
// call after the successful connect goes on to the login.
void TSceneLogin::backStartgame() {
    xologe("TSceneLogin:backStartgame");
    if (!TNetManager::getInstance().isConnected()) {
        startSocket();
        return;
    }
    // The registration made on entry had no effect because nothing was connected then, so it is
    // repeated now that a connection is open.
    m_scope.processor(TProtocolProcessorSceneLogin::getInstance());
    // A saved profile alone does not log in: the player is authorised again on this visit. Success
    // sets m_bWeiboLogin, which keeps this branch from being taken a second time.
    if (sinaProfileSaved() && !m_bWeiboLogin) {
        onClickSinaWeiboLogin(nullptr);
        return;
    }
    if (m_bWeiboLogin)
        onWeiboLogin();
    else
        onAccountLogin();
}

void TSceneLogin::startSocket() {
    TNetManager& net = TNetManager::getInstance();
    // Drops whatever an earlier, lapsed attempt has left open before a new connection is made.
    net.closeConnect();
    const TIpdData& ipd = TIpdData::getInstance();
    if (ipd.m_status == 0) {
        // Ended first, so that no time-out tip follows the alert.
        TMsgManager::getInstance().endLoadding();
        endQuickStart();
        TMsgManager::getInstance().showAlertWithYes(maintenanceText(ipd), this, [](XoObject*, int code) {
            if (code == RET_CONFIRM) TSceneLogin::getInstance().socketFailProcess();
        });
        return;
    }
    // Counts the limit from the connect itself, since the authorisation that can come before it
    // may have taken longer than the whole limit.
    beginAttempt();
    TGlobal& g = TGlobal::getInstance();
    net.connectServer(ipd.m_address, TNetPort(ipd.m_port), TCallback::of(&g, &TGlobal::fnStartSocketCb).fn, &g);
    setVisible(m_Root, "login_peopleAnimal", true);
}

void TSceneLogin::socketFailProcess() { replaceScene("SceneSelectIpd", false); }

bool TSceneLogin::loginCanBeSent() {
    std::string reason;
    if (XoFieldCipher::gameServerKeyUsable(reason)) return true;
    // The sealed fields of the login cannot be made: the attempt ends here.
    xologx("the login cannot be sent: %s", reason.c_str());
    TMsgManager::getInstance().endLoadding();
    endQuickStart();
    showQuickStartAtRest();
    TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_SceneLogin_CannotLogin);
    return false;
}

void TSceneLogin::onAccountLogin() {
    // Checked before the wait begins; otherwise the answer schedule would run for a login that was
    // never sent.
    if (!loginCanBeSent()) return;
    awaitLoginAnswer();
    const TDefaultServerData& id = TDefaultServerData::getInstance();
    const std::string device = TGlobal::getInstance().m_sDeviceHardFlag.value_or("");
    // The player types nothing for this login: the device flag fills the first two arguments, as
    // an empty text when there is none.
    TProtocolProcessorSceneLogin::getInstance().Send_ACCOUNT_Login(device, device, id.version, id.device, id.channel);
}

void TSceneLogin::onWeiboLogin() {
    // Both callers come here only with m_bWeiboLogin set, so an authorisation has succeeded on
    // this visit before the id, name and icon are read.
    if (!loginCanBeSent()) return;
    awaitLoginAnswer();
    const TDefaultServerData& id = TDefaultServerData::getInstance();
    const TWeiboInterface& weibo = TWeiboInterface::getInstance();
    TProtocolProcessorSceneLogin::getInstance().Send_ACCOUNT_WeiBoLogin(
        weibo.getWeiboBindIdstr(), weibo.getWeiboName(), weibo.getWeiboHeadIcon(), id.version, id.device, id.channel);
}

// ---- Weibo ----

void TSceneLogin::onClickSinaWeiboLogin(XoUIElement*) {
    // Serves the button as well as backStartgame. The result handler tells the two apart by
    // m_bAttempt, which the button does not set.
    TWeiboInterface::getInstance().Bind(TWeiboInterface::kSina, this, [](XoObject*, int result) {
        TSceneLogin::getInstance().onFinishSinaWeiboAuthorize(result);
    });
}

void TSceneLogin::onFinishSinaWeiboAuthorize(int result) {
    if (result != 1 || !m_Root) {
        // No login follows from this authorisation. One that a quick start
        // asked for and that failed is told, and quick start shows again.
        const bool quickStart = m_bAttempt;
        // The flag had to be copied first, because this call clears it.
        endQuickStart();
        if (!quickStart || !m_Root) return;
        TMsgManager::getInstance().endLoadding();
        showQuickStartAtRest();
        // A cancelled authorisation (-1) brings back the button without an alert.
        if (result == 0) TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_ShowTipReadDataFail);
        return;
    }
    initWeiboUserStatus();
    // Set before connecting, because backStartgame chooses the login by it after the connect;
    // unset, it would ask for the authorisation again.
    m_bWeiboLogin = true;
    if (!TNetManager::getInstance().isConnected())
        startSocket();
    else
        onWeiboLogin();
}

void TSceneLogin::onClickSinaWeiboLogout(XoUIElement*) {
    TWeiboInterface::getInstance().RevokeOAuth(TWeiboInterface::kSina, this, [](XoObject*, int result) {
        TSceneLogin::getInstance().onboLogoutConfirm(result);
    });
}

void TSceneLogin::onboLogoutConfirm(int result) {
    // Any result but 1 leaves buttons and flag alone, so a login that was to go through Weibo
    // still does.
    if (result != 1) return;
    initWeiboUserStatus();
    m_bWeiboLogin = false;
}

// Shares its result handler with the logout button, so a successful revocation also clears
// m_bWeiboLogin and the next login is no longer bound to Weibo.
void TSceneLogin::weiboLoginFail() {
    TWeiboInterface::getInstance().RevokeOAuth(
        TWeiboInterface::kSina, this,
        [](XoObject*, int result) { TSceneLogin::getInstance().onboLogoutConfirm(result); }, true);
}

// ---- server list and the rest ----

void TSceneLogin::onClickSelectIpdServer(XoUIElement*) {
    TLayerSelectServer::getInstance().createLayer(this,
                                                  [](XoObject*) { TSceneLogin::getInstance().fnSelectSocketCb(); });
}

void TSceneLogin::fnSelectSocketCb() {
    // A connection still open to the old server would carry the next login there
    // and save the new record for it: closed without a word, the next quick
    // start connects to the chosen server.
    TNetManager::getInstance().closeConnect();
    // An attempt aimed at the old server must not hold back quick start for the new one.
    endQuickStart();
    const TIpdData& ipd = TIpdData::getInstance();
    initDefaultServer(ipd.m_serviceId, ipd.m_serviceName, ipd.m_enter);
}

void TSceneLogin::TextCallFunction(XoUIElement*) {
    if (XoUIElement* e = getChildElementByName(m_Root, "TextName")) e->setVisible(!e->isVisible());
}

// ---- keys ----

void TSceneLogin::onKey(int key) {
    // While the list is open no key gets past this block, so OK cannot begin a login behind it and
    // back cannot raise the exit question.
    if (TLayerSelectServer::getInstance().isOpen()) {
        // A box over the list keeps its own arrows.
        bool arrow = key >= KEY_LEFT && key <= KEY_DOWN;
        // The range test needs the four arrow codes to lie side by side, with KEY_LEFT the lowest
        // and KEY_DOWN the highest.
        if (arrow && TGlobal_Frame_Setting_STB::getInstance().CommonMessageBoxYesNoOption(this, key)) return;
        keyToPopUp(m_Root, "LayerSelectServer", key);
        return;
    }
    // A key taken by the create-role pop-up stops here, so that OK confirms the role instead of
    // starting another login.
    if (keyToPopUp(m_Root, TSceneCreateActor::kLayoutName, key)) return;
    if (key == KEY_OK)
        onQuickStartgame(nullptr);
    else if (key == KEY_EXIT)
        TMsgManager::getInstance().showAlertWithYesAndNo(
            TClientText::Msg_ExitSysterm, &TSceneIslandNew::getInstance(),
            [](XoObject*, int code) { TSceneIslandNew::getInstance().ExitSysterm(code); });
}

void TSceneLogin::onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) {
    if (message != WMType::WM_KEYDOWN) return;
    // Tested first, so that the key that closes an alert does not start a login as well. KEY_OK is
    // passed whichever key was pressed.
    if (TGlobal_Frame_Setting_STB::getInstance().CommonMessageBoxYesOption(this, KEY_OK)) return;
    // The open server list takes the desktop keys as the remote's (arrows, A, S).
    if (TLayerSelectServer::getInstance().isOpen()) {
        TScreen::onKeyboardClicked(frame, message, wparam, lparam);
        return;
    }
    if (wparam == KEYType::key_a) onQuickStartgame(nullptr);
}
