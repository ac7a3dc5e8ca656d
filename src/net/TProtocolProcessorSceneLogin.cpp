/*
 * Takes the client from an account login to the hub as a chain in which a reply handler sends the
 * next request. An accepted login asks for the role list. The list leads to a role login with its
 * first name, or to the create-role pop-up when it is empty. The role login fills the held player
 * record, registers the global pushes and asks for the hub state. Handlers reach the login screen
 * and the pop-up through m_screen and m_createActor, which are null while those are not shown and
 * so are tested before use.
 */
#include "net/TProtocolProcessorSceneLogin.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdData.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoRandom.h"
#include "platform/services/XoAnalyticsGA.h"
#include "social/TSceneChatSystem.h"

namespace {
constexpr const char* kName = "TProtocolProcessorSceneLogin";

using L = TProtocolProcessorSceneLogin;
// The constructor binds from this table and regAll registers from it, so a new reply handler needs
// a row here for both.
constexpr TProtocolProcessorBase::Reply<L> kReplies[] = {
    XO_REPLY(L, Parse_ACCOUNT_ChannelLoginOk),   XO_REPLY(L, Parse_ACCOUNT_WeiBoLoginFail),
    XO_REPLY(L, Parse_ACCOUNT_LoginOk),          XO_REPLY(L, Parse_ACCOUNT_GetRoleActorListOk),
    XO_REPLY(L, Parse_ACCOUNT_RoleActorLoginOk), XO_REPLY(L, Parse_ACCOUNT_GetRandomNameOk),
};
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
    // The sender is looked up first so that the log line appears only when there is a request to
    // send. The account name is logged masked, and the password not at all.
    if (!TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login)) return;
    xolog("account login as %s", XoLog::mask(accountName).c_str());
    sendRecord(TMessage::ACCOUNT_Login{
        .accountName = accountName, .passWord = passWord, .version = version, .model = model, .channel = channel});
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_WeiBoLogin(const std::string& weiBoId, const std::string& weiBoName,
                                                           const std::string& weiBoUrl, const std::string& version,
                                                           const std::string& model, int channel) {
    if (!TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_WeiBoLogin)) return;
    xolog("Weibo login as %s", XoLog::mask(weiBoId).c_str());
    sendRecord(TMessage::ACCOUNT_WeiBoLogin{.weiBoId = weiBoId,
                                            .weiBoName = weiBoName,
                                            .weiBoUrl = weiBoUrl,
                                            .version = version,
                                            .model = model,
                                            .channel = channel});
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_GetRoleActorList() { sendRecord(TMessage::ACCOUNT_GetRoleActorList{}); }

void TProtocolProcessorSceneLogin::Send_ACCOUNT_RoleActorLogin(const std::string& playerName) {
    // The second argument asks for the loading box, which Parse_ACCOUNT_RoleActorLoginOk takes
    // down again.
    sendRecord(TMessage::ACCOUNT_RoleActorLogin{.playerName = playerName}, true);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_CreateRoleActor(const std::string& playerName, int playerSex,
                                                                int playerHeadIcon, const std::string& device,
                                                                const std::string& area) {
    sendRecord(TMessage::ACCOUNT_CreateRoleActor{.playerName = playerName,
                                                 .playerSex = playerSex,
                                                 .playerHeadIcon = playerHeadIcon,
                                                 .device = device,
                                                 .area = area},
               true);
}

void TProtocolProcessorSceneLogin::Send_ACCOUNT_GetRandomName(int sex) {
    sendRecord(TMessage::ACCOUNT_GetRandomName{.sex = sex}, true);
}

// ---- replies ----

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_ChannelLoginOk(const TMessage::ACCOUNT_ChannelLoginOk&) {
    if (m_screen) m_screen->onLoginAccepted();
    Send_ACCOUNT_GetRoleActorList();
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_WeiBoLoginFail(const TMessage::ACCOUNT_WeiBoLoginFail& rec) {
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->weiboLoginRefused(rec.failMessage);
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_LoginOk(const TMessage::ACCOUNT_LoginOk&) {
    if (m_screen) m_screen->onLoginAccepted();
    // A failed save is only logged; the login goes on with the server already in use.
    if (!TIpdData::getInstance().save()) xologx("the chosen server could not be saved");
    Send_ACCOUNT_GetRoleActorList();
    TGlobal::getInstance().m_gameRunning = true;
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRoleActorListOk(const TMessage::ACCOUNT_GetRoleActorListOk& rec) {
    // playerCount: the names decide, a count above them is no role to log in with
    if (m_screen) m_screen->endQuickStart();
    const XoVectorString& names = rec.playerName;
    // Ended before the role login below, which asks for a loading box of its own.
    TMsgManager::getInstance().endLoadding();
    // No name means no role yet. The chain pauses here until the pop-up has had one created.
    if (names.empty()) {
        if (m_screen) m_screen->openCreateActor();
        return;
    }
    Send_ACCOUNT_RoleActorLogin(names.get(0));
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_RoleActorLoginOk(const TMessage::ACCOUNT_RoleActorLoginOk& rec) {
    TGlobal& g = TGlobal::getInstance();
    // The reply is read into a separate record because the held one is still needed: its id is
    // compared below, and takePlayerRecord compares levels against it.
    TGlobal::Player next;
    TProtocolProcessorGlobal::readPlayerRecord(rec, next);
    const int playerId = next.playerId.value_or(0);
    // A login as another player clears what the former one left, while the same player coming back
    // after a reconnection keeps it. An empty held id differs from every number, 0 included, so it
    // leads to the cleaning too. This must come before takePlayerRecord, so that the cleaning
    // meets the old record and not the new one.
    if (g.m_tPlayer.playerId != playerId) g.cleanForLogOut();
    TProtocolProcessorGlobal& global = TProtocolProcessorGlobal::getInstance();
    global.takePlayerRecord(next);

    TMsgManager::getInstance().endLoadding();
    TSceneChatSystem::getInstance().showChatWindow(-1);
    // Registered before the hub-state request below, whose reply is handled by one of these
    // handlers. Calling it at each role login is harmless, since keys already held are not
    // registered again.
    global.regAll();
    seedRandomFromTime((double)std::time(nullptr));
    global.Send_SYSTEM_GetIslandState();

    // Without an analytics account this part is skipped. The values come from the held record,
    // which takePlayerRecord has filled by now.
    if (XoAnalyticsAccount* account = XoGameAnalytics::setAccount(std::to_string(playerId))) {
        account->setAccountName(g.m_tPlayer.playerName);
        account->setLevel(g.m_tPlayer.playerLevel.value_or(0));
        account->setGameServer(g.m_tPlayer.serverName);
        const int sex = g.m_tPlayer.playerSex;
        // The game counts 0 male and 1 female; the account is given 1 and 2 for these, and 0 for
        // other values.
        account->setGender(sex == 0 ? 1 : sex == 1 ? 2 : 0);
    }
}

void TProtocolProcessorSceneLogin::Parse_ACCOUNT_GetRandomNameOk(const TMessage::ACCOUNT_GetRandomNameOk& rec) {
    TMsgManager::getInstance().endLoadding();
    if (m_createActor) m_createActor->randomNameArrived(rec.name);
}

// Reversing puts the fastest-changing digits in front, so logins a second apart get seeds far
// apart. For 1234567890 the reversed text is "0987654321", its head "098765" and the seed 98765;
// one second later the head is "198765" and the seed 198765.
void TProtocolProcessorSceneLogin::seedRandomFromTime(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", seconds);
    std::string head = TToolFunction::reverseString(text).substr(0, 6);
    char* end = nullptr;
    double n = std::strtod(head.c_str(), &end);
    // A head that is no number (a sign or exponent turned round) seeds with 0.
    bool whole = end && *end == '\0' && !head.empty() && n >= 0;
    // The cast drops a fraction: 12.5 reversed is "5.21" and seeds with 5.
    XoRandom::getInstance().seed(whole ? (uint64_t)n : 0);
}
