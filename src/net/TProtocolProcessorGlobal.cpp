#include "net/TProtocolProcessorGlobal.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUILevelUp.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIIslandPanel.h"
#include "hub/TUIMatch.h"
#include "mail/TSceneSendAndDemand.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TAchieveCompleted.h"
#include "progress/TScenePersonalPack.h"
#include "social/TUIPallowFriendRemind.h"

namespace {
constexpr const char* kName = "TProtocolProcessorGlobal";

using G = TProtocolProcessorGlobal;
struct Push {
    int mainId, subId;
    const char* method;
    void (G::*fn)(const XoMessageFields&);
    const char* types;
};
constexpr Push kPushes[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfoOk, XO_NAMED(G, Parse_PLAYER_GetPlayerInfoOk),
     G::kPlayerInfoTypes},
    {TProtocol::MAIN_TRATE, TProtocol::TRATE_BuyItemsOK, XO_NAMED(G, Parse_TRATE_BuyItemsOK), "bsiiiiii"},
    {TProtocol::MAIN_TASK, TProtocol::TASK_StatusChanged, XO_NAMED(G, Parse_TASK_StatusChanged), "iisi"},
    {TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleTip, XO_NAMED(G, Parse_TITLE_GetTitleTip), "iss"},
    {TProtocol::MAIN_PURCHASE, TProtocol::PURCHASE_SendTipMessage, XO_NAMED(G, Parse_PURCHASE_SendTipMessage),
     "issiiiisss"},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginRemind, XO_NAMED(G, Parse_ACCOUNT_LoginRemind), "sisiiib"},
    {TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattleOk, XO_NAMED(G, Parse_BATTLE_SendMeetBattleOk),
     "iisiiisbis"},
    {TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfoOk, XO_NAMED(G, Parse_TASK_UpdateTeachingInfoOk), ""},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorRepeat, XO_NAMED(G, Parse_ACCOUNT_RoleActorRepeat), "s"},
    {TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandStateOk, XO_NAMED(G, Parse_SYSTEM_GetIslandStateOk), "vb"},
};

// The own player's id, when one is held.
bool isOwnPlayer(int playerId) { return TGlobal::getInstance().m_tPlayer.playerId == playerId; }
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorGlobal);

TProtocolProcessorGlobal::TProtocolProcessorGlobal() : TProtocolProcessorBase(kName) {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    for (const auto& p : kPushes) bind(p.method, p.fn);
}

void TProtocolProcessorGlobal::regAll() {
    for (const auto& p : kPushes)
        regProtocolCallbackFunction(p.mainId, p.subId, std::string(kName) + ":" + p.method, p.types);
}

// ---- requests ----

void TProtocolProcessorGlobal::Send_PLAYER_GetPlayerInfo() {
    auto s = TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorGlobal::Send_ACCOUNT_ToBackGround(const std::string& date) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_ToBackGround);
    if (!s) return;
    s->writeString(date);
    sendProtocol(s);
}

void TProtocolProcessorGlobal::Send_ACCOUNT_FromBackGround(const std::string& date) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_FromBackGround);
    if (!s) return;
    s->writeString(date);
    sendProtocol(s);
}

void TProtocolProcessorGlobal::Send_TASK_UpdateTeachingInfo(int playerId, const std::string& schedule, bool isFinish) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfo);
    if (!s) return;
    s->writeInt(playerId);
    s->writeString(schedule);
    s->writeBoolean(isFinish);
    sendProtocol(s);
}

void TProtocolProcessorGlobal::Send_SYSTEM_GetIslandState() {
    auto s = TProtocol::getSender(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState);
    if (!s) return;
    sendProtocol(s);
}

// ---- replies and pushes ----

void TProtocolProcessorGlobal::Parse_PLAYER_GetPlayerInfoOk(const XoMessageFields& f) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    const int level = f.getInt(4), vipLevel = f.getInt(9);
    // Right after start-up or a change of role the record holds no levels: no pop-up.
    if (p.playerLevel && p.playerVipLevel) {
        if (level > *p.playerLevel && !TSceneQuestion::getInstance().m_Root)
            TUILevelUp::getInstance().createLevelUp(TUILevelUp::LEVEL_UP);
        if (vipLevel > *p.playerVipLevel) TUILevelUp::getInstance().createLevelUp(TUILevelUp::VIP_UP);
    }
    p.serverName = f.getString(0);
    p.playerId = f.getInt(1);
    p.playerName = f.getString(2);
    p.playerHeadIcon = f.getInt(3);
    p.playerLevel = level;
    p.playerSex = f.getInt(5);
    p.playerAuthenticate = f.getBool(6);
    p.playerTitle = f.getString(7);
    p.playerIsVip = f.getBool(8);
    p.playerVipLevel = vipLevel;
    p.weiBoId = f.getString(10);
    p.weiBoPicUrl = f.getString(11);
    p.playerTickets = f.getInt(12);
    p.playerGold = f.getInt(13);
    p.playCount = f.getInt(14);
    p.charmCount = f.getInt(15);
    p.winCount = f.getInt(16);
    p.winnIng = f.getInt(17);
    p.godCount = f.getInt(18);
    p.fleeIng = f.getInt(19);
    p.ringAnswerCount = f.getInt(20);
    p.exp = f.getInt(21);
    p.upgraDeexp = f.getInt(22);
}

void TProtocolProcessorGlobal::Parse_TRATE_BuyItemsOK(const XoMessageFields& f) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    const int tickets = f.getInt(2), gold = f.getInt(3), costType = f.getInt(4);
    // The currency paid with is always the new total, also when it is 0 (all
    // spent); for the other one 0 means "unchanged".
    if (tickets != 0 || costType == kCostTickets) p.playerTickets = tickets;
    if (gold != 0 || costType == kCostGold) p.playerGold = gold;

    TScenePersonalPack::getInstance().refreshPack();
    auto& msgs = TMsgManager::getInstance();
    msgs.endLoadding();
    msgs.showATip(f.getString(1));

    if (TSceneNewShop::getInstance().m_buyItemType == 1) {
        TSceneSendAndDemand& giveOrAsk = TSceneSendAndDemand::getInstance();
        if (XoUIElement* open = giveOrAsk.m_Root) {
            giveOrAsk.m_Root = nullptr;
            open->removeFromParentAndCleanup(true);
        }
        TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
    }
}

void TProtocolProcessorGlobal::Parse_TASK_StatusChanged(const XoMessageFields& f) {
    TUIIslandPanel::getInstance().chageTaskState(f.getInt(3));
}

void TProtocolProcessorGlobal::Parse_TITLE_GetTitleTip(const XoMessageFields& f) {
    TAchieveCompleted::getInstance().createAchieveCompleted(f.getInt(0), f.getString(1), f.getString(2));
}

void TProtocolProcessorGlobal::Parse_PURCHASE_SendTipMessage(const XoMessageFields& f) {
    TPayContainer& pay = TPayContainer::getInstance();
    if (!pay.m_tTableInfo) pay.m_tTableInfo = TPayContainer::TableInfo{};
    TPayContainer::TableInfo& t = *pay.m_tTableInfo;
    t.m_nTipType = f.getInt(0);
    t.m_sMessage = f.getString(1);
    t.m_sIcon = f.getString(2);
    t.m_nInterfaceId = f.getInt(3);
    t.m_nBillId = f.getInt(4);
    t.m_nPriceId = f.getInt(5);
    t.m_nShopItemId = f.getInt(6);
    t.m_sShopItemName = f.getString(7);
    t.m_sShopItemIcon = f.getString(8);
    t.m_sAdCode = f.getString(9);
    if (!pay.m_bFlag) return;
    if (t.m_nTipType == kTipAdvert)
        pay.JumpScoreWall();
    else if (t.m_nTipType >= 1 && t.m_nTipType <= 3)
        pay.CreatePayContainer();
}

void TProtocolProcessorGlobal::Parse_ACCOUNT_LoginRemind(const XoMessageFields& f) {
    const int playerId = f.getInt(1);
    if (isOwnPlayer(playerId)) return;
    TUIPallowFriendRemind::getInstance().createPallowFriendRemind(f.getString(0), playerId, f.getString(2), f.getInt(3),
                                                                  f.getInt(4), f.getInt(5), f.getBool(6));
}

void TProtocolProcessorGlobal::Parse_BATTLE_SendMeetBattleOk(const XoMessageFields& f) {
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
    if (TSceneLoading::getInstance().m_Root) return;
    TUIMatch& match = TUIMatch::getInstance();
    if (match.m_MsgType == TUIMatch::TYPE_MAKE_PAIR) return;
    const int meetId = f.getInt(0), playerId = f.getInt(1);
    if (isOwnPlayer(playerId)) {
        match.initRequester(meetId);
        return;
    }
    match.createMatchMessageBox(TUIMatch::TYPE_REPLIER, playerId, f.getString(2), f.getInt(3), meetId, f.getInt(4),
                                f.getInt(5), f.getString(6), f.getBool(7), f.getInt(8), f.getString(9));
}

void TProtocolProcessorGlobal::Parse_TASK_UpdateTeachingInfoOk(const XoMessageFields&) {}

void TProtocolProcessorGlobal::Parse_ACCOUNT_RoleActorRepeat(const XoMessageFields& f) {
    TGlobal& g = TGlobal::getInstance();
    TMsgManager::getInstance().showAlertWithYes(
        f.getString(0), &g, [](XoObject*, int code) { TGlobal::getInstance().showRoleActorRepeat(code); });
}

void TProtocolProcessorGlobal::Parse_SYSTEM_GetIslandStateOk(const XoMessageFields& f) {
    TModuleSwitchs::getInstance().init(TToolFunction::createTableFromVector(&f.getBoolList(0)));
    replaceScene("SceneIsland");
}
