/*
 * Drives the settings pop-up from opening to closing. createLayer puts the layout on the running
 * frame, onEnter keeps its root and registers for server replies, and selectView then shows one
 * tab's container and sends or fills what that tab needs. Replies come back later through the
 * processor and change the page only while the root is held; onExit drops both root and
 * registration. Binding a Weibo account is the longest path: login, authorisation report, binding
 * request, then bingOK or one of the two refusal handlers. Several static helpers take the root as
 * an argument, so another screen with equally named elements can use them.
 */
#include "settings/TSceneSystemSetting.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/TUrl.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/popup/TUIWebView.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdConnect.h"
#include "net/TLayerSelectServer.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TProtocolProcessorBulletint.h"

XO_REGISTER_GLOBAL(TSceneSystemSetting);

namespace {
void clickSound() { TAudioManager::getInstance().playEffectClickOk(); }
// An account without a binding can carry an empty id or the literal text "NULL"; both count as
// unbound.
bool noWeiboId(const std::string& id) { return id.empty() || id == "NULL"; }
// Searching backwards from position 0 can match only at the start: "sina12" begins with "sina",
// "xsina" does not.
bool startsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }
}  // namespace

TSceneSystemSetting::TSceneSystemSetting() : TScreen("TSceneSystemSetting") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(selectView);
    XO_BIND(selectMusic);
    XO_BIND(selectOnline);
    XO_BIND(clickBindAccountBtn);
    XO_BIND(setting_onClickSinaWeiboLogin);
    XO_BIND(setting_onClickQQWeiboLogin);
    XO_BIND(clickWitchAccountBtn);
    XO_BIND(onSelectServer);
    XO_BIND(onClick_Sina);
    XO_BIND(onClick_Tence);
    XO_BIND(onClick_suggest);
    XO_BIND(onClick_help);
    XO_BIND(closeApproveCon);
    XO_BIND(onClickClose);
}

void TSceneSystemSetting::createLayer(XoObject* sender, TCallback::Fn callback) {
    XoUIFrame* frame = getRunningFrame();
    // Without a running frame no layout is built, so both failures end in the same log line, and
    // the sender and callback of an earlier call stay as they were.
    XoUIElementPtr root = frame ? createRootElement(kLayoutName) : nullptr;
    if (!root) {
        xologx("the settings cannot be shown");
        return;
    }
    frame->addChild(root);
    m_cbSender = sender;
    m_cbFn = std::move(callback);
}

void TSceneSystemSetting::setVisible(const char* name, bool visible) {
    if (XoUIElement* e = getChildElementByName(m_Root, name)) e->setVisible(visible);
}

void TSceneSystemSetting::onEnter(XoUIElement* root) {
    m_Root = root;
    // The registration has to be in place before a tab sends its request, or the reply would find
    // no screen to go to.
    m_scope.processor(TProtocolProcessorBulletint::getInstance());
    m_scope.repliesTo(TProtocolProcessorBulletint::getInstance().m_screen, this);
    takeKeys(root);
    TCommon_UI_Click::getInstance().createUIClick();
    setVisible("againswitchAccountBtn", false);
    // The suggestion box takes touches only while tab 3 is shown. It starts switched off here, and
    // selectView switches it with the tab.
    if (XoUIEditBox* box = getChildEditBoxByName(m_Root, "sugEditBox")) box->setTouchEnable(false);
    showBindingArea();
    const TGlobal& g = TGlobal::getInstance();
    if (XoUICheckBox* music = getChildCheckBoxByName(m_Root, "checkboxBGMusic")) {
        music->setCheckIndex(g.m_tSoundSet.m_bMusicBackground ? 1 : 0);
        if (XoUICheckBox* efx = getChildCheckBoxByName(m_Root, "checkboxEFX"))
            efx->setCheckIndex(g.m_tSoundSet.m_bMusicEffect ? 1 : 0);
    }
    if (XoUICheckBox* online = getChildCheckBoxByName(m_Root, "checkboxOnline"))
        online->setCheckIndex(g.m_bIsFriendRemind ? 1 : 0);
    // The ring comes onto the first tab, and back to the screen on closing.
    m_walk.takeRing();
    if (XoUIElement* tab = getChildElementByName(m_Root, "settingTab0")) m_walk.focus(tab);
}

void TSceneSystemSetting::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of a root that is no longer the current one must not unregister the pop-up that is
    // open now.
    if (root != m_Root) return;
    // -1 matches no tab, so after reopening the first choice runs in full, even when it is the tab
    // that was shown last.
    m_isContinueSend = -1;
    if (XoUIEditBox* box = getChildEditBoxByName(m_Root, "sugEditBox")) box->setTouchEnable(false);
    m_scope.release();
    m_Root = nullptr;
    m_walk.giveRingBack();
}

// Only the removal is done here. Clearing m_Root, the reply registration and the tab memory is
// left to onExit, so each way of closing has to lead there.
void TSceneSystemSetting::close() {
    XoUIElement* root = m_Root;
    if (root) root->removeFromParentAndCleanup(true);
}

// ---- tabs ----

void TSceneSystemSetting::selectView(XoUIElement* tab) {
    if (!tab || !m_Root) return;
    const int tag = tab->getTag();
    // A tap on the tab already shown is ignored, so it neither empties a half-written suggestion
    // nor repeats a request. Tags outside 0 to 4 have no container.
    if (tag < 0 || tag > 4 || tag == m_isContinueSend) return;
    m_isContinueSend = tag;
    clickSound();
    XoUIEditBox* box = getChildEditBoxByName(m_Root, "sugEditBox");
    // Each change of tab empties the box, so a suggestion that was begun but not sent is gone when
    // the player comes back.
    if (box) box->setText("");
    if (XoUIElement* mark = tab->getChildElement("Setting_selectImg" + std::to_string(tag))) {
        // A quick second choice could find the last scaling still running; it is stopped so that
        // the mark starts again from 1.2 and only one action works on its scale.
        mark->stopAllActions();
        mark->setScale(1.2);
        mark->runUIAction(XoUIActionScaleTo::create(0.1));
    }
    // The tag is the index into kContainers, so the order of that array has to follow the tags in
    // the layout.
    for (int i = 0; i < 5; ++i) setVisible(kContainers[i], i == tag);
    if (box) box->setTouchEnable(tag == 3);
    TProtocolProcessorBulletint& p = TProtocolProcessorBulletint::getInstance();
    switch (tag) {
        case 0: showBindingArea(); break;
        case 1:
            if (XoUILabelTTF* current = getChildLabelTTFByName(m_Root, "currentServiceTxt"))
                current->setText("当前服务器:" + TIpdData::getInstance().m_serviceName.value_or(""));
            TLayerSelectServer::fillTable(
                XoUIElement::castTo<XoUITableContainer>(getChildElementByName(m_Root, "TableContainerSelectServer")));
            break;
        case 2: {
            const bool links = TModuleSwitchs::getInstance().weiboInSettingOpen;
            setVisible("ButtonSina", links);
            setVisible("ButtonTencent", links);
            p.Send_BULLETINT_GetAbout();
            break;
        }
        case 4: p.Send_BULLETINT_GetHelp(); break;
        default: break;
    }
}

// ---- tab 0: sound, notice, binding ----

void TSceneSystemSetting::selectMusic(XoUIElement* box) {
    if (!box) return;
    clickSound();
    TGlobal& g = TGlobal::getInstance();
    // Tag 0 switches the background music and tag 1 the effects; a box with another tag only
    // clicks.
    if (box->getTag() == 0)
        g.switchMusicBackground();
    else if (box->getTag() == 1)
        g.switchMusicEffect();
}

void TSceneSystemSetting::selectOnline(XoUIElement*) {
    TGlobal& g = TGlobal::getInstance();
    // The flag is flipped, not read from the box, so the two agree only because onEnter sets the
    // box from the flag first.
    g.m_bIsFriendRemind = !g.m_bIsFriendRemind;
}

void TSceneSystemSetting::showBindingArea() {
    const bool open = TModuleSwitchs::getInstance().accountBindingOpen;
    setVisible("bindAccountBtn", open);
    setVisible("accountPromptTxt", open);
    // This has to come after the lines above: it hides the bind button again for a player who is
    // already bound.
    if (open) showWeiboState();
}

void TSceneSystemSetting::showWeiboState() {
    setVisible("setting_sinaLoginCon", false);
    setVisible("setting_tencentLoginCon", false);
    const TGlobal& g = TGlobal::getInstance();
    // The binding decides which of the two account buttons shows: unbound gives the bind button,
    // bound the switch button, never both.
    const bool unbound = noWeiboId(g.getWeiboBindId());
    if (XoUILabelTTF* prompt = getChildLabelTTFByName(m_Root, "accountPromptTxt"))
        prompt->setText(unbound ? std::string(TClientText::Msg_SceneLogin_WeiBoBlidTip)
                                : TClientText::tip_currentSinaUser + g.getWeiboBindName());
    setVisible("bindAccountBtn", unbound);
    setVisible("switchAccountBtn", !unbound);
}

void TSceneSystemSetting::clickBindAccountBtn(XoUIElement*) {
    clickSound();
    // The Sina login takes the place of both account buttons. They come back through bingOK, or
    // through showBindingArea when tab 0 is chosen again with binding open.
    setVisible("setting_sinaLoginCon", true);
    setVisible("setting_tencentLoginCon", false);
    setVisible("bindAccountBtn", false);
    setVisible("switchAccountBtn", false);
}

// Common start of both logins. The refusal handler is registered before the service is called, so
// it is ready when the server answers the binding request that finishAuthorize sends. Sina goes
// through Bind and the other type through Authorize, and both report to finish.
void TSceneSystemSetting::bindWith(int type, void (TSceneSystemSetting::*fail)(),
                                   void (TSceneSystemSetting::*finish)(int)) {
    clickSound();
    TProtocolProcessorError::getInstance().regErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding, this,
                                                            fail);
    // The member pointer is captured by value, so the report stays usable after bindWith has
    // returned. The cast back is valid because this object is what is passed as the sender.
    auto report = [finish](XoObject* s, int result) { (static_cast<TSceneSystemSetting*>(s)->*finish)(result); };
    TWeiboInterface& weibo = TWeiboInterface::getInstance();
    if (type == TWeiboInterface::kSina)
        weibo.Bind(type, this, report);
    else
        weibo.Authorize(type, this, report);
}

void TSceneSystemSetting::setting_onClickSinaWeiboLogin(XoUIElement*) {
    bindWith(TWeiboInterface::kSina, &TSceneSystemSetting::sinabindingFail,
             &TSceneSystemSetting::setting_onFinishSinaWeiboAuthorize);
}

void TSceneSystemSetting::setting_onClickQQWeiboLogin(XoUIElement*) {
    bindWith(TWeiboInterface::kTencent, &TSceneSystemSetting::tencentbindingFail,
             &TSceneSystemSetting::setting_onFinishWeiboAuthorize);
}

void TSceneSystemSetting::setting_onFinishSinaWeiboAuthorize(int result) { finishAuthorize(result); }
void TSceneSystemSetting::setting_onFinishWeiboAuthorize(int result) { finishAuthorize(result); }

void TSceneSystemSetting::finishAuthorize(int result) {
    // Only 1 goes on to the server; a failure (0) or a cancelled login (-1) leaves the page as it
    // is.
    if (result != 1) return;
    const std::string device = TGlobal::getInstance().m_sDeviceHardFlag.value_or("");
    const TWeiboInterface& weibo = TWeiboInterface::getInstance();
    const TDefaultServerData& d = TDefaultServerData::getInstance();
    // This only sends the request. The page changes when the answer comes, in bingOK for an
    // accepted binding.
    TProtocolProcessorBulletint::getInstance().Send_ACCOUNT_Binding(
        device, device, weibo.getWeiboBindIdstr(), weibo.getWeiboName(), weibo.getWeiboHeadIcon(),
        weibo.getWeiboUserFriends(), d.channel, d.version, d.device);
}

void TSceneSystemSetting::bingOK() {
    if (!m_Root) return;
    // Head pictures of the old account go.
    TToolFunction::delDirectory(TScenePersonalInfo::getInstance().m_sHeadImageFolder);
    setVisible("bindAccountBtn", false);
    setVisible("setting_sinaLoginCon", false);
    setVisible("setting_tencentLoginCon", false);
    setVisible("switchAccountBtn", true);
    // Id and name come from the Weibo service, which holds the profile just authorised, whereas
    // showWeiboState reads them from TGlobal. The player info is asked for again at the end.
    const TWeiboInterface& weibo = TWeiboInterface::getInstance();
    // The start of the id picks the prompt: "sina" or "tencent" gives that service's text with the
    // account name, and another id keeps the general line without a name.
    const std::string id = weibo.getWeiboBindIdstr();
    std::string prompt = "已绑定微博账号";
    if (startsWith(id, "sina"))
        prompt = TClientText::tip_currentBingSinaUser + weibo.getWeiboName();
    else if (startsWith(id, "tencent"))
        prompt = TClientText::tip_currentBingTencentUser + weibo.getWeiboName();
    if (XoUILabelTTF* label = getChildLabelTTFByName(m_Root, "accountPromptTxt")) label->setText(prompt);
    TProtocolProcessorGlobal::getInstance().Send_PLAYER_GetPlayerInfo();
}

// A refused binding withdraws the authorisation and forgets the profile with its files.
void TSceneSystemSetting::sinabindingFail() {
    // Takes off the pair of codes that bindWith registered; the next login attempt registers it
    // again.
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    TWeiboInterface::getInstance().RevokeOAuth(TWeiboInterface::kSina, nullptr, nullptr, true);
}

void TSceneSystemSetting::tencentbindingFail() {
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Binding);
    TWeiboInterface::getInstance().RevokeOAuth(TWeiboInterface::kTencent, nullptr, nullptr, true);
}

void TSceneSystemSetting::clickWitchAccountBtn(XoUIElement*) {
    clickSound();
    // The lambda captures nothing and gets the pop-up back through the sender argument. Any answer
    // but a confirmation leaves everything as it was; on confirmation the pop-up is closed before
    // the scene is replaced.
    TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::tip_switch, this, [](XoObject* s, int code) {
        if (code != RET_CONFIRM) return;
        static_cast<TSceneSystemSetting*>(s)->close();
        replaceScene("SceneLogin", false);
    });
}

// ---- tab 1: servers ----

void TSceneSystemSetting::onSelectServer(XoUIElement* button) {
    clickSound();
    if (!button) return;
    auto record = TIpdConnect::getInstance().getServerByIndex(button->getTag());
    if (!record) return;
    TMsgManager& msgs = TMsgManager::getInstance();
    // A server with status 0 cannot be chosen. Its remark is shown instead, and an earlier choice
    // in m_currentServer stays untouched.
    if (record->status == 0) {
        msgs.showAlertWithYes(record->remark.value_or(""));
        return;
    }
    // Kept in a member because the question below is answered later, when the local record is
    // gone. After a refusal it stays until the next choice overwrites it.
    m_currentServer = record;
    if (record->serviceId == TIpdData::getInstance().m_serviceId) {
        msgs.showATip(TClientText::tip_service);
        return;
    }
    msgs.showAlertWithYesAndNo(TClientText::tip_isChangeUser, this, [](XoObject* s, int code) {
        auto* self = static_cast<TSceneSystemSetting*>(s);
        if (code != RET_CONFIRM || !self->m_currentServer) return;
        // The chosen server's data is set before the login scene is asked for, so the login starts
        // with it in place; the connection to the old server is closed last.
        TIpdConnect::getInstance().setIpadData(*self->m_currentServer);
        replaceScene("SceneLogin");
        TNetManager::getInstance().closeConnect();
    });
}

// ---- tab 2: about ----

void TSceneSystemSetting::fillText(XoUIElement* root, const char* listName, const char* labelName, int fontSize,
                                   const std::string& text) {
    XoUIElement* list = getChildElementByName(root, listName);
    if (!list) return;
    list->removeAllChildren();
    auto label = std::make_shared<XoUILabelTTF>();
    // The name matters beyond the layout: getHelpOK looks for it to tell whether the help is
    // already filled in.
    label->setName(labelName);
    label->setFontSize(fontSize);
    label->setText(text);
    list->addChild(label);
}

// The links are ignored here, since the two buttons read them from the processor. The version goes
// on a line of its own, and without one its caption stands alone.
void TSceneSystemSetting::getAboutOK(const std::string& about, const XoVectorString&) {
    if (!m_Root) return;
    fillText(m_Root, "aboutFreeCon", "aboutTxt", 25,
             about + "\n版本号:" + TIpdData::getInstance().m_version.value_or(""));
}

void TSceneSystemSetting::getHelpOK(const std::string& help) {
    // Each visit to tab 4 asks for the help, but only the first reply is filled in: the label it
    // leaves makes later ones return here.
    if (!m_Root || getChildElementByName(m_Root, "helpTxt")) return;
    fillText(m_Root, "helpFreeCon", "helpTxt", 22, help);
}

void TSceneSystemSetting::onClick_Sina(XoUIElement*) {
    clickSound();
    const auto& urls = TProtocolProcessorBulletint::getInstance().WeiboUrl;
    // Both the record and the single address in it can be absent; the button then only clicks.
    if (urls && urls->sinaUrl) TUIWebView::getInstance().createUIWebView(*urls->sinaUrl);
}

void TSceneSystemSetting::onClick_Tence(XoUIElement*) {
    clickSound();
    const auto& urls = TProtocolProcessorBulletint::getInstance().WeiboUrl;
    if (urls && urls->tencentUrl) TUIWebView::getInstance().createUIWebView(*urls->tencentUrl);
}

// ---- tab 3: suggestion ----

bool TSceneSystemSetting::suggestionFits(const XoUIEditBox* box) {
    // A missing box counts as not fitting, which lets sendSuggestion use the box without another
    // check.
    if (!box || box->getText().empty()) return false;
    const int count = box->getWordCount();
    // Both bounds are included: 20 and 80 pass, 19 and 81 do not.
    return count >= SUGGEST_MINLENGTH && count <= SUGGEST_MAXLENGTH;
}

void TSceneSystemSetting::sendSuggestion(XoUIElement* root, const char* refused) {
    clickSound();
    XoUIEditBox* box = getChildEditBoxByName(root, "sugEditBox");
    if (!suggestionFits(box)) {
        TMsgManager::getInstance().showAlertWithYes(refused);
        return;
    }
    // The box is not emptied on sending but in suggestionSent, when the reply arrives, so an
    // unanswered suggestion can be sent again.
    TProtocolProcessorBulletint::getInstance().Send_MAIL_SendMail(TGlobal::getInstance().m_tPlayer.playerId.value_or(0),
                                                                  0, "", 1, box->getText());
}

void TSceneSystemSetting::suggestionSent(XoUIElement* root, const char* thanks) {
    if (!root) return;
    if (XoUIEditBox* box = getChildEditBoxByName(root, "sugEditBox")) box->setText("");
    TMsgManager::getInstance().showAlertWithYes(thanks);
}

void TSceneSystemSetting::onClick_suggest(XoUIElement*) { sendSuggestion(m_Root, TClientText::tip_suggestInput); }

void TSceneSystemSetting::SendMailOk() { suggestionSent(m_Root, TClientText::tip_suggest); }

// ---- tab 4 and the verification page ----

void TSceneSystemSetting::onClick_help(XoUIElement*) { clickSound(); }

std::string TSceneSystemSetting::approveAddress(const std::string& address) {
    const TIpdData& ipd = TIpdData::getInstance();
    const TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    const TUrl::Table query = {
        {"serviceId", (long long)ipd.m_serviceId.value_or(0)},
        {"serviceName", ipd.m_serviceName.value_or("")},
        {"playerId", (long long)p.playerId.value_or(0)},
        {"playerName", p.playerName},
    };
    // The question mark is added in every case, so the address has to come without a query of its
    // own. Missing ids are sent as 0.
    return address + "?" + TUrl().encode(query);
}

void TSceneSystemSetting::GetApproveOk(const std::string& address) {
    if (!m_Root) return;
    // The container and the web view are shown as a pair, and closeApproveCon hides both again.
    setVisible("approveCon", true);
    setVisible("approbewebView", true);
    if (auto* view = XoUIElement::castTo<XoUIWebView>(getChildElementByName(m_Root, "approbewebView")))
        view->setURL(approveAddress(address));
}

void TSceneSystemSetting::closeApproveCon(XoUIElement*) {
    clickSound();
    setVisible("approveCon", false);
    setVisible("approbewebView", false);
}

void TSceneSystemSetting::onClickClose(XoUIElement*) { close(); }
