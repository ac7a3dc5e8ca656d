#include "net/TProtocolProcessorSceneLogin.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdData.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorGlobal.h"
#include "net/TSceneCreateActor.h"
#include "net/TSceneLogin.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/services/XoAnalyticsGA.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIEditBox.h"
#include "social/TSceneChatSystem.h"

namespace {
constexpr const char* kName = "TProtocolProcessorSceneLogin";

using L = TProtocolProcessorSceneLogin;
constexpr TProtocolProcessorBase::Reply<L> kReplies[] = {
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_ChannelLoginOk, XO_NAMED(L, Parse_ACCOUNT_ChannelLoginOk)},
    XO_REPLY(L, Parse_ACCOUNT_WeiBoLoginFail),
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginOk, XO_NAMED(L, Parse_ACCOUNT_LoginOk)},
    XO_REPLY(L, Parse_ACCOUNT_GetRoleActorListOk),
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorLoginOk, XO_NAMED(L, Parse_ACCOUNT_RoleActorLoginOk)},
    XO_REPLY(L, Parse_ACCOUNT_GetRandomNameOk),
};

KProtocolSenderPtr sender(int subId) { return TProtocol::getSender(TProtocol::MAIN_ACCOUNT, subId); }
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneLogin);

TProtocolProcessorSceneLogin::TProtocolProcessorSceneLogin() : TProtocolProcessorBase(kName) {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneLogin::regAll() { regReplies(kReplies); }

// ---- requests ----

void TProtocolProcessorSceneLogin::Send_ACCOUNT_Login(const std::string& accountName, const std::string& passWord,
                                                      const std::string& version, const std::string& model,
                                                      int channel) {
    auto s = sender(TProtocol::ACCOUNT_Login);
    if (!s) return;
    s->writeStringEncrypt(accountName);
    s->writeStringEncrypt(passWord);
    s->writeString(version);
    s->writeString(model);
    s->writeInt(channel);
    xolog("account login as %s", XoLog::mask(accountName).c_str());
    sendProtocol(s);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_WeiBoLogin(const std::string& weiBoId, const std::string& weiBoName,
                                                           const std::string& weiBoUrl, const std::string& version,
                                                           const std::string& model, int channel) {
    auto s = sender(TProtocol::ACCOUNT_WeiBoLogin);
    if (!s) return;
    s->writeStringEncrypt(weiBoId);
    s->writeString(weiBoName);
    s->writeString(weiBoUrl);
    s->writeString(version);
    s->writeString(model);
    s->writeInt(channel);
    xolog("Weibo login as %s", XoLog::mask(weiBoId).c_str());
    sendProtocol(s);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_GetRoleActorList() {
    auto s = sender(TProtocol::ACCOUNT_GetRoleActorList);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_RoleActorLogin(const std::string& playerName) {
    auto s = sender(TProtocol::ACCOUNT_RoleActorLogin);
    if (!s) return;
    s->writeString(playerName);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_CreateRoleActor(const std::string& playerName, int playerSex,
                                                                int playerHeadIcon, const std::string& device,
                                                                const std::string& area) {
    auto s = sender(TProtocol::ACCOUNT_CreateRoleActor);
    if (!s) return;
    s->writeString(playerName);
    s->writeInt(playerSex);
    s->writeInt(playerHeadIcon);
    s->writeString(device);
    s->writeString(area);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_GetRandomName(int sex) {
    auto s = sender(TProtocol::ACCOUNT_GetRandomName);
    if (!s) return;
    s->writeInt(sex);
    sendProtocol(s, true);
}

// ---- replies ----

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_ChannelLoginOk(const XoMessageFields&) {
    TSceneLogin::getInstance().onLoginAccepted();
    Send_ACCOUNT_GetRoleActorList();
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_WeiBoLoginFail(const TMessage::ACCOUNT_WeiBoLoginFail& rec) {
    const std::string& failMessage = rec.failMessage;
    auto& msgs = TMsgManager::getInstance();
    TSceneLogin& login = TSceneLogin::getInstance();
    login.endQuickStart();
    msgs.endLoadding();
    msgs.showAlertWithYes(failMessage, &login, [](XoObject*, int code) {
        if (code == RET_CONFIRM) TSceneLogin::getInstance().weiboLoginFail();
    });
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_LoginOk(const XoMessageFields&) {
    TSceneLogin::getInstance().onLoginAccepted();
    if (!TIpdData::getInstance().save()) xologx("the chosen server could not be saved");
    Send_ACCOUNT_GetRoleActorList();
    TGlobal::getInstance().m_gameRunning = true;
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRoleActorListOk(const TMessage::ACCOUNT_GetRoleActorListOk& rec) {
    TSceneLogin::getInstance()
        .endQuickStart();  // playerCount: the names decide, a count above them is no role to log in with
    const XoVectorString& names = rec.playerName;
    TMsgManager::getInstance().endLoadding();
    if (names.empty()) {
        XoUIFrame* frame = getRunningFrame();
        if (!frame) return;
        // One pop-up at a time: its controller keeps one root.
        if (getChildElementByName(frame, TSceneCreateActor::kLayoutName)) return;
        if (auto popup = createRootElement(TSceneCreateActor::kLayoutName)) frame->addChild(popup);
        return;
    }
    Send_ACCOUNT_RoleActorLogin(names.get(0));
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_RoleActorLoginOk(const XoMessageFields& fields) {
    TGlobal& g = TGlobal::getInstance();
    TMessageReader r(fields);
    TGlobal::Player next;
    TProtocolProcessorGlobal::readPlayerRecord(r, next, true);
    next.hornNum = r.readInt();
    next.colorHornNum = r.readInt();
    const int playerId = next.playerId.value_or(0);
    if (g.m_tPlayer.playerId != playerId) g.cleanForLogOut();
    TProtocolProcessorGlobal& global = TProtocolProcessorGlobal::getInstance();
    global.takePlayerRecord(next);

    TMsgManager::getInstance().endLoadding();
    TSceneChatSystem::getInstance().showChatWindow(-1);
    global.regAll();
    seedRandomFromTime((double)std::time(nullptr));
    global.Send_SYSTEM_GetIslandState();

    if (XoAnalyticsAccount* account = XoGameAnalytics::setAccount(std::to_string(playerId))) {
        account->setAccountName(g.m_tPlayer.playerName);
        account->setLevel(g.m_tPlayer.playerLevel.value_or(0));
        account->setGameServer(g.m_tPlayer.serverName);
        const int sex = g.m_tPlayer.playerSex;
        account->setGender(sex == 0 ? 1 : sex == 1 ? 2 : 0);
    }
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRandomNameOk(const TMessage::ACCOUNT_GetRandomNameOk& rec) {
    TMsgManager::getInstance().endLoadding();
    XoUIEditBox* box = getChildEditBoxByName(TSceneLogin::getInstance().m_Root, "editnametxt");
    if (box) box->setText(rec.name);
}

void TProtocolProcessorSceneLogin::seedRandomFromTime(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", seconds);
    std::string head = TToolFunction::reverseString(text).substr(0, 6);
    char* end = nullptr;
    double n = std::strtod(head.c_str(), &end);
    // A head that is no number (a sign or exponent turned round) seeds with 0.
    bool whole = end && *end == '\0' && !head.empty() && n >= 0;
    XoRandom::getInstance().seed(whole ? (uint64_t)n : 0);
}
