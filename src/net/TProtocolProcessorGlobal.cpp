#include "net/TProtocolProcessorGlobal.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUILevelUp.h"
#include "economy/TBuyItem.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIIslandPanel.h"
#include "hub/TUIMatch.h"
#include "mail/TSceneSendAndDemand.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TAchieveCompleted.h"
#include "progress/TScenePersonalPack.h"
#include "social/TUIPallowFriendRemind.h"

namespace {
constexpr const char* kName = "TProtocolProcessorGlobal";

using G = TProtocolProcessorGlobal;
constexpr TProtocolProcessorBase::Reply<G> kPushes[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfoOk, XO_NAMED(G, Parse_PLAYER_GetPlayerInfoOk)},
    {TProtocol::MAIN_TRATE, TProtocol::TRATE_BuyItemsOK, XO_NAMED(G, Parse_TRATE_BuyItemsOK)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_StatusChanged, XO_NAMED(G, Parse_TASK_StatusChanged)},
    {TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleTip, XO_NAMED(G, Parse_TITLE_GetTitleTip)},
    {TProtocol::MAIN_PURCHASE, TProtocol::PURCHASE_SendTipMessage, XO_NAMED(G, Parse_PURCHASE_SendTipMessage)},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginRemind, XO_NAMED(G, Parse_ACCOUNT_LoginRemind)},
    {TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattleOk, XO_NAMED(G, Parse_BATTLE_SendMeetBattleOk)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfoOk, XO_NAMED(G, Parse_TASK_UpdateTeachingInfoOk)},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_RoleActorRepeat, XO_NAMED(G, Parse_ACCOUNT_RoleActorRepeat)},
    {TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandStateOk, XO_NAMED(G, Parse_SYSTEM_GetIslandStateOk)},
};

// The own player's id, when one is held.
bool isOwnPlayer(int playerId) { return TGlobal::getInstance().m_tPlayer.playerId == playerId; }
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorGlobal);

TProtocolProcessorGlobal::TProtocolProcessorGlobal() : TProtocolProcessorBase(kName) {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kPushes);
}

void TProtocolProcessorGlobal::regAll() { regReplies(kPushes); }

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

void TProtocolProcessorGlobal::readPlayerRecord(TMessageReader& r, TGlobal::Player& p, bool withWeiboName) {
    p.serverName = r.readString();
    p.playerId = r.readInt();
    p.playerName = r.readString();
    p.playerHeadIcon = r.readInt();
    p.playerLevel = r.readInt();
    p.playerSex = r.readInt();
    p.playerAuthenticate = r.readBool();
    p.playerTitle = r.readString();
    p.playerIsVip = r.readBool();
    p.playerVipLevel = r.readInt();
    p.weiBoId = r.readString();
    if (withWeiboName) p.weiBoName = r.readString();
    p.weiBoPicUrl = r.readString();
    p.playerTickets = r.readInt();
    p.playerGold = r.readInt();
    p.playCount = r.readInt();
    p.charmCount = r.readInt();
    p.winCount = r.readInt();
    p.winnIng = r.readInt();
    p.godCount = r.readInt();
    p.fleeIng = r.readInt();
    p.ringAnswerCount = r.readInt();
    p.exp = r.readInt();
    p.upgraDeexp = r.readInt();
}

void TProtocolProcessorGlobal::takePlayerRecord(const TGlobal::Player& next) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    // Right after start-up or a change of role the record holds no levels: no pop-up.
    if (p.playerLevel && p.playerVipLevel && next.playerLevel && next.playerVipLevel) {
        if (*next.playerLevel > *p.playerLevel && !TSceneQuestion::getInstance().m_Root)
            TUILevelUp::getInstance().createLevelUp(TUILevelUp::LEVEL_UP);
        if (*next.playerVipLevel > *p.playerVipLevel) TUILevelUp::getInstance().createLevelUp(TUILevelUp::VIP_UP);
    }
    p = next;
}

void TProtocolProcessorGlobal::Parse_PLAYER_GetPlayerInfoOk(const XoMessageFields& f) {
    TMessageReader r(f);
    TGlobal::Player next = TGlobal::getInstance().m_tPlayer;
    readPlayerRecord(r, next, false);
    takePlayerRecord(next);
}

void TProtocolProcessorGlobal::Parse_TRATE_BuyItemsOK(const XoMessageFields& f) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    TMessageReader r(f);
    const bool bought = r.readBool();
    const std::string& content = r.readString();
    const int tickets = r.readInt(), gold = r.readInt(), costType = r.readInt();
    // After a purchase the currency paid with is always the new total, also
    // when it is 0 (all spent); for the other one 0 means "unchanged". A
    // failed purchase spent nothing: its 0 totals leave both unchanged.
    if (tickets != 0 || (bought && costType == kCostTickets)) p.playerTickets = tickets;
    if (gold != 0 || (bought && costType == kCostGold)) p.playerGold = gold;

    TScenePersonalPack::getInstance().refreshPack();
    auto& msgs = TMsgManager::getInstance();
    msgs.endLoadding();
    msgs.showATip(content);

    if (TBuyItem::getInstance().m_buyItemType == 1) {
        TSceneSendAndDemand::getInstance().close();
        TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
    }
}

void TProtocolProcessorGlobal::Parse_TASK_StatusChanged(const XoMessageFields& f) {
    TMessageReader r(f);
    r.skip(3);  // taskId, taskType, targetName
    TUIIslandPanel::getInstance().chageTaskState(r.readInt());
}

void TProtocolProcessorGlobal::Parse_TITLE_GetTitleTip(const XoMessageFields& f) {
    TMessageReader r(f);
    const int titleId = r.readInt();
    const std::string& titleName = r.readString();
    TAchieveCompleted::getInstance().createAchieveCompleted(titleId, titleName, r.readString());
}

void TProtocolProcessorGlobal::Parse_PURCHASE_SendTipMessage(const XoMessageFields& f) {
    TPayContainer& pay = TPayContainer::getInstance();
    if (!pay.m_tTableInfo) pay.m_tTableInfo = TPayContainer::TableInfo{};
    TPayContainer::TableInfo& t = *pay.m_tTableInfo;
    TMessageReader r(f);
    t.m_nTipType = r.readInt();
    t.m_sMessage = r.readString();
    t.m_sIcon = r.readString();
    t.m_nInterfaceId = r.readInt();
    t.m_nBillId = r.readInt();
    t.m_nPriceId = r.readInt();
    t.m_nShopItemId = r.readInt();
    t.m_sShopItemName = r.readString();
    t.m_sShopItemIcon = r.readString();
    t.m_sAdCode = r.readString();
    if (!pay.m_bFlag) return;
    if (t.m_nTipType == kTipAdvert)
        pay.JumpScoreWall();
    else if (t.m_nTipType >= 1 && t.m_nTipType <= 3)
        pay.CreatePayContainer();
}

void TProtocolProcessorGlobal::Parse_ACCOUNT_LoginRemind(const XoMessageFields& f) {
    TMessageReader r(f);
    const std::string& content = r.readString();
    const int playerId = r.readInt();
    const std::string& playerName = r.readString();
    const int headIcon = r.readInt(), level = r.readInt(), sex = r.readInt();
    const bool isVip = r.readBool();
    if (isOwnPlayer(playerId)) return;
    TUIPallowFriendRemind::getInstance().createPallowFriendRemind(content, playerId, playerName, headIcon, level, sex,
                                                                  isVip);
}

void TProtocolProcessorGlobal::Parse_BATTLE_SendMeetBattleOk(const XoMessageFields& f) {
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
    if (TSceneLoading::getInstance().m_Root) return;
    TUIMatch& match = TUIMatch::getInstance();
    if (match.m_MsgType == TUIMatch::TYPE_MAKE_PAIR) return;
    TMessageReader r(f);
    const int meetId = r.readInt(), playerId = r.readInt();
    if (isOwnPlayer(playerId)) {
        match.initRequester(meetId);
        return;
    }
    const std::string& name = r.readString();
    const int headIcon = r.readInt(), level = r.readInt(), sex = r.readInt();
    const std::string& title = r.readString();
    const bool isVip = r.readBool();
    const int vipLevel = r.readInt();
    match.createMatchMessageBox(TUIMatch::TYPE_REPLIER, playerId, name, headIcon, meetId, level, sex, title, isVip,
                                vipLevel, r.readString());
}

void TProtocolProcessorGlobal::Parse_TASK_UpdateTeachingInfoOk(const XoMessageFields&) {}

void TProtocolProcessorGlobal::Parse_ACCOUNT_RoleActorRepeat(const XoMessageFields& f) {
    TGlobal& g = TGlobal::getInstance();
    TMessageReader r(f);
    TMsgManager::getInstance().showAlertWithYes(
        r.readString(), &g, [](XoObject*, int code) { TGlobal::getInstance().showRoleActorRepeat(code); });
}

void TProtocolProcessorGlobal::Parse_SYSTEM_GetIslandStateOk(const XoMessageFields& f) {
    TMessageReader r(f);
    TModuleSwitchs::getInstance().init(TToolFunction::createTableFromVector(&r.readBoolList()));
    replaceScene("SceneIsland");
}
