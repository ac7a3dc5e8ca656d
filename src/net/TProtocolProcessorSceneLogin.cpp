#include "net/TProtocolProcessorSceneLogin.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <type_traits>
#include <variant>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdData.h"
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

struct Reply {
    int subId;
    const char* method;
    void (TProtocolProcessorSceneLogin::*fn)(const XoMessageFields&);
    const char* types;
};
constexpr Reply kReplies[] = {
    {TProtocol::ACCOUNT_ChannelLoginOk, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_ChannelLoginOk), "ss"},
    {TProtocol::ACCOUNT_WeiBoLoginFail, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_WeiBoLoginFail), "s"},
    {TProtocol::ACCOUNT_LoginOk, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_LoginOk), "s"},
    {TProtocol::ACCOUNT_GetRoleActorListOk, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_GetRoleActorListOk),
     "ivs"},
    {TProtocol::ACCOUNT_RoleActorLoginOk, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_RoleActorLoginOk),
     TProtocolProcessorSceneLogin::kRoleActorLoginOkTypes},
    {TProtocol::ACCOUNT_GetRandomNameOk, XO_NAMED(TProtocolProcessorSceneLogin, Parse_ACCOUNT_GetRandomNameOk), "s"},
};

KProtocolSenderPtr sender(int subId) { return TProtocol::getSender(TProtocol::MAIN_ACCOUNT, subId); }
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneLogin);

TProtocolProcessorSceneLogin::TProtocolProcessorSceneLogin() : TProtocolProcessorBase(kName) {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    for (const auto& r : kReplies) bind(r.method, r.fn);
}

void TProtocolProcessorSceneLogin::regAll() {
    for (const auto& r : kReplies)
        regProtocolCallbackFunction(TProtocol::MAIN_ACCOUNT, r.subId, std::string(kName) + ":" + r.method, r.types);
}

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
    TSceneLogin::getInstance().endQuickStart();
    Send_ACCOUNT_GetRoleActorList();
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_WeiBoLoginFail(const XoMessageFields& fields) {
    auto& msgs = TMsgManager::getInstance();
    TSceneLogin& login = TSceneLogin::getInstance();
    login.endQuickStart();
    msgs.endLoadding();
    msgs.showAlertWithYes(fields.getString(0), &login, [](XoObject*, int code) {
        if (code == RET_CONFIRM) TSceneLogin::getInstance().weiboLoginFail();
    });
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_LoginOk(const XoMessageFields&) {
    TSceneLogin::getInstance().endQuickStart();
    if (!TIpdData::getInstance().save()) xologx("the chosen server could not be saved");
    Send_ACCOUNT_GetRoleActorList();
    TGlobal::getInstance().m_gameRunning = true;
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRoleActorListOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    // The names decide: a count above them is no role to log in with.
    const XoVectorString& names = fields.getStringList(1);
    if (names.empty()) {
        XoUIFrame* frame = getRunningFrame();
        if (!frame) return;
        // One pop-up at a time: its controller keeps one root.
        if (getChildElementByName(frame, std::string(TSceneCreateActor::kLayoutName))) return;
        if (auto popup = createRootElement(TSceneCreateActor::kLayoutName)) frame->addChild(popup);
        return;
    }
    Send_ACCOUNT_RoleActorLogin(names.get(0));
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_RoleActorLoginOk(const XoMessageFields& fields) {
    TGlobal& g = TGlobal::getInstance();
    const int playerId = fields.getInt(1);
    if (g.m_tPlayer.playerId != playerId) g.cleanForLogOut();

    // Fields 1 to 24 but the Weibo name are the player-info message.
    XoMessageFields info(fields.getMainId(), fields.getSubId());
    for (int i = 0; i < 24 && i < fields.size(); ++i) {
        if (i == kRoleLoginWeiboNameField) continue;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int32_t>)
                    info.addInt(v);
                else if constexpr (std::is_same_v<V, bool>)
                    info.addBool(v);
                else if constexpr (std::is_same_v<V, std::string>)
                    info.addString(v);
            },
            fields.values()[(size_t)i]);
    }
    TProtocolProcessorGlobal& global = TProtocolProcessorGlobal::getInstance();
    global.Parse_PLAYER_GetPlayerInfoOk(info);

    g.m_tPlayer.weiBoName = fields.getString(kRoleLoginWeiboNameField);
    g.m_tPlayer.hornNum = fields.getInt(24);
    g.m_tPlayer.colorHornNum = fields.getInt(25);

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

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRandomNameOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    XoUIEditBox* box = getChildEditBoxByName(TSceneLogin::getInstance().m_Root, std::string("editnametxt"));
    if (box) box->setText(fields.getString(0));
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
