/*
 * Handles the messages that can arrive on any screen and sends a few requests that belong to no
 * single one. One table drives both the binding of the methods and their registration after a
 * connect. Each parse method receives a finished record, then updates the shared player or payment
 * data, opens a pop-up or changes the scene. Player data is compared with the held record before
 * it replaces it, since level-ups are found from the difference.
 */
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
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TAchieveCompleted.h"
#include "progress/TScenePersonalPack.h"
#include "social/TUIPallowFriendRemind.h"

namespace {
constexpr const char* kName = "TProtocolProcessorGlobal";

using G = TProtocolProcessorGlobal;
// An entry here is both bound in the constructor and registered by regAll, so a new push needs no
// second list.
constexpr TProtocolProcessorBase::Reply<G> kPushes[] = {
    XO_REPLY(G, Parse_PLAYER_GetPlayerInfoOk),  XO_REPLY(G, Parse_TRATE_BuyItemsOK),
    XO_REPLY(G, Parse_TASK_StatusChanged),      XO_REPLY(G, Parse_TITLE_GetTitleTip),
    XO_REPLY(G, Parse_PURCHASE_SendTipMessage), XO_REPLY(G, Parse_ACCOUNT_LoginRemind),
    XO_REPLY(G, Parse_BATTLE_SendMeetBattleOk), XO_REPLY(G, Parse_TASK_UpdateTeachingInfoOk),
    XO_REPLY(G, Parse_ACCOUNT_RoleActorRepeat), XO_REPLY(G, Parse_SYSTEM_GetIslandStateOk),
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

void TProtocolProcessorGlobal::Send_PLAYER_GetPlayerInfo() { sendRecord(TMessage::PLAYER_GetPlayerInfo{}); }

// The result of sendRecord is dropped: while disconnected nothing goes out and the caller is not
// told.
void TProtocolProcessorGlobal::Send_ACCOUNT_ToBackGround(const std::string& date) {
    sendRecord(TMessage::ACCOUNT_ToBackGround{.date = date});
}

void TProtocolProcessorGlobal::Send_ACCOUNT_FromBackGround(const std::string& date) {
    sendRecord(TMessage::ACCOUNT_FromBackGround{.date = date});
}

void TProtocolProcessorGlobal::Send_TASK_UpdateTeachingInfo(int playerId, const std::string& schedule, bool isFinish) {
    sendRecord(TMessage::TASK_UpdateTeachingInfo{.playerId = playerId, .schedule = schedule, .isFinish = isFinish});
}

void TProtocolProcessorGlobal::Send_SYSTEM_GetIslandState() { sendRecord(TMessage::SYSTEM_GetIslandState{}); }

// ---- replies and pushes ----

void TProtocolProcessorGlobal::takePlayerRecord(const TGlobal::Player& next) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    // Right after start-up or a change of role the record holds no levels: no pop-up.
    if (p.playerLevel && p.playerVipLevel && next.playerLevel && next.playerVipLevel) {
        // A jump from level 4 to 6 asks for one pop-up, not two. While the question scene has a
        // root the level pop-up is skipped, but the VIP one below is not.
        if (*next.playerLevel > *p.playerLevel && !TSceneQuestion::getInstance().m_Root)
            TUILevelUp::getInstance().createLevelUp(TUILevelUp::LEVEL_UP);
        if (*next.playerVipLevel > *p.playerVipLevel) TUILevelUp::getInstance().createLevelUp(TUILevelUp::VIP_UP);
    }
    // This must come after the comparisons, because p is the live record. It also runs when a
    // pop-up was skipped, so that level-up is not announced by a later reply.
    p = next;
}

void TProtocolProcessorGlobal::Parse_PLAYER_GetPlayerInfoOk(const TMessage::PLAYER_GetPlayerInfoOk& m) {
    // Starting from a copy keeps the held value of whatever readPlayerRecord leaves untouched, and
    // leaves the live record unchanged until takePlayerRecord has compared the two.
    TGlobal::Player next = TGlobal::getInstance().m_tPlayer;
    readPlayerRecord(m, next);
    takePlayerRecord(next);
}

void TProtocolProcessorGlobal::Parse_TRATE_BuyItemsOK(const TMessage::TRATE_BuyItemsOK& m) {
    TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
    const bool bought = m.buyResult;
    const int tickets = m.costTicks, gold = m.costGold, costType = m.costType;
    // After a purchase the currency paid with is always the new total, also
    // when it is 0 (all spent); for the other one 0 means "unchanged". A
    // failed purchase spent nothing: its 0 totals leave both unchanged.
    if (tickets != 0 || (bought && costType == kCostTickets)) p.playerTickets = tickets;
    // With 50 tickets and 200 gold held, a successful purchase paid in tickets that reports totals
    // 0 and 0 leaves 0 tickets and 200 gold. The same totals from a failed one leave 50 and 200.
    if (gold != 0 || (bought && costType == kCostGold)) p.playerGold = gold;

    // Called after the new totals are stored, so whatever it reads from the player record is
    // current.
    TScenePersonalPack::getInstance().refreshPack();
    auto& msgs = TMsgManager::getInstance();
    msgs.endLoadding();
    msgs.showATip(m.content);

    // The purchase result is not tested here, so both windows are closed after a failed purchase
    // as well.
    if (TBuyItem::getInstance().m_buyItemType == 1) {
        TSceneSendAndDemand::getInstance().close();
        TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
    }
}

void TProtocolProcessorGlobal::Parse_TASK_StatusChanged(const TMessage::TASK_StatusChanged& m) {
    TUIIslandPanel::getInstance().chageTaskState(m.count);
}

void TProtocolProcessorGlobal::Parse_TITLE_GetTitleTip(const TMessage::TITLE_GetTitleTip& m) {
    TAchieveCompleted::getInstance().createAchieveCompleted(m.titleId, m.titleName, m.titleIcon);
}

// Stores the offer first and decides afterwards whether to show it.
void TProtocolProcessorGlobal::Parse_PURCHASE_SendTipMessage(const TMessage::PURCHASE_SendTipMessage& m) {
    TPayContainer& pay = TPayContainer::getInstance();
    // An existing table is reused and its fields overwritten below, so a reference to it taken
    // earlier sees the new offer.
    if (!pay.m_tTableInfo) pay.m_tTableInfo = TPayContainer::TableInfo{};
    TPayContainer::TableInfo& t = *pay.m_tTableInfo;
    t.m_nTipType = m.tipType;
    t.m_sMessage = m.message;
    t.m_sIcon = m.icon;
    t.m_nInterfaceId = m.interfaceId;
    t.m_nBillId = m.billId;
    t.m_nPriceId = m.priceId;
    t.m_nShopItemId = m.shopItemId;
    t.m_sShopItemName = m.shopItemName;
    t.m_sShopItemIcon = m.shopItemIcon;
    t.m_sAdCode = m.adCode;
    // With the flag clear the offer stays stored, but this call opens nothing.
    if (!pay.m_bFlag) return;
    // Tip types 1 to 3 open the pay container unless the type is kTipAdvert, which is tested
    // first. Other values open nothing.
    if (t.m_nTipType == kTipAdvert)
        pay.JumpScoreWall();
    else if (t.m_nTipType >= 1 && t.m_nTipType <= 3)
        pay.CreatePayContainer();
}

// Reminds the player of someone else's login; a message carrying the own id is ignored.
void TProtocolProcessorGlobal::Parse_ACCOUNT_LoginRemind(const TMessage::ACCOUNT_LoginRemind& m) {
    if (isOwnPlayer(m.playerId)) return;
    TUIPallowFriendRemind::getInstance().createPallowFriendRemind(m.content, m.playerId, m.playerName, m.playerHeadIcon,
                                                                  m.playerLevel, m.playerSex, m.isVip);
}

void TProtocolProcessorGlobal::Parse_BATTLE_SendMeetBattleOk(const TMessage::BATTLE_SendMeetBattleOk& m) {
    // Removed before the early returns below, so the refusal callback of an answered request is
    // gone on every path and a later error cannot call it.
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
    if (TSceneLoading::getInstance().m_Root) return;
    TUIMatch& match = TUIMatch::getInstance();
    // A pairing already in progress keeps its box; the incoming invitation is dropped.
    if (match.m_MsgType == TUIMatch::TYPE_MAKE_PAIR) return;
    // The player id tells the two sides apart: the own id means this client asked for the match
    // and needs just the meet id, another id means an invitation to answer.
    if (isOwnPlayer(m.playerId)) {
        match.initRequester(m.meetId);
        return;
    }
    match.createMatchMessageBox(TUIMatch::TYPE_REPLIER, m.playerId, m.playerName, m.playerHeadIcon, m.meetId,
                                m.playerLevel, m.playerSex, m.playerTitle, m.playerIsVip, m.playerVipLevel,
                                m.tipMessage);
}

// The reply changes nothing, but kPushes names this method, so it has to exist.
void TProtocolProcessorGlobal::Parse_TASK_UpdateTeachingInfoOk(const TMessage::TASK_UpdateTeachingInfoOk&) {}

void TProtocolProcessorGlobal::Parse_ACCOUNT_RoleActorRepeat(const TMessage::ACCOUNT_RoleActorRepeat& m) {
    TGlobal& g = TGlobal::getInstance();
    // The lambda captures nothing and fetches the singleton again, so it does not depend on m
    // still existing when the player answers.
    TMsgManager::getInstance().showAlertWithYes(
        m.message, &g, [](XoObject*, int code) { TGlobal::getInstance().showRoleActorRepeat(code); });
}

void TProtocolProcessorGlobal::Parse_SYSTEM_GetIslandStateOk(const TMessage::SYSTEM_GetIslandStateOk& m) {
    // The switches are set before the scene change, so the island scene is requested with the new
    // states already in place.
    TModuleSwitchs::getInstance().init(TToolFunction::createTableFromVector(&m.status));
    replaceScene("SceneIsland");
}
