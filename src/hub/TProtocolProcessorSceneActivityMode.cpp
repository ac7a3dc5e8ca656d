#include "hub/TProtocolProcessorSceneActivityMode.h"

#include "core/SceneFunctions.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneActivityMode.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorSceneActivityMode);

namespace {
using P = TProtocolProcessorSceneActivityMode;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ROOM_GetMenuListOk),
    XO_REPLY(P, Parse_ROOM_GetActivityTopListOk),
    XO_REPLY(P, Parse_ROOM_ResetScoreOk),
};
constexpr TProtocolProcessorBase::Reply<P> kReset[] = {
    XO_REPLY(P, Parse_ROOM_ResetScoreOk),
};

TSceneActivityMode& screen() { return TSceneActivityMode::getInstance(); }

template <class V>
auto list(const V& v) {
    return TToolFunction::createTableFromVector(&v).value_or(decltype(*TToolFunction::createTableFromVector(&v)){});
}

// The lists of one reply go as far as the first (the count's) list; a
// shorter list is padded, so no entry reads past a list's end.
template <class T>
std::vector<T> cut(std::vector<T> list, int count) {
    list.resize((size_t)count);
    return list;
}
}  // namespace

TProtocolProcessorSceneActivityMode::TProtocolProcessorSceneActivityMode()
    : TProtocolProcessorBase("TProtocolProcessorSceneActivityMode") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneActivityMode::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneActivityMode::unregAll() {
    clearReg();
    if (m_bResetWaiting) regReplies(kReset);
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetMenuList() { sendRecord(TMessage::ROOM_GetMenuList{}); }

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetActivityTopList(int menuId) {
    sendRecord(TMessage::ROOM_GetActivityTopList{.menuId = menuId});
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_ResetScore(int menuId) {
    if (!TProtocol::getSender(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore)) return;  // not connected
    regReplies(kReset);
    m_bResetWaiting = true;
    sendRecord(TMessage::ROOM_ResetScore{.menuId = menuId}, true);
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetMenuListOk(const TMessage::ROOM_GetMenuListOk& rec) {
    TSceneActivityMode::MenuInformation m;
    m.menuId = list(rec.menuId);
    m.m_count = (int)m.menuId.size();
    m.menuType = cut(list(rec.menuType), m.m_count);
    m.menuIcon = cut(list(rec.menuIcon), m.m_count);
    m.menuReward = cut(list(rec.menuReward), m.m_count);
    m.menuDesc = cut(list(rec.menuDesc), m.m_count);
    m.typeIcon = cut(list(rec.typeIcon), m.m_count);
    m.useType = cut(list(rec.useType), m.m_count);
    m.startCount = cut(list(rec.startCount), m.m_count);
    m.enterCount = cut(list(rec.enterCount), m.m_count);
    m.defaultMenuId = rec.defaultMenuId;
    screen().m_tMenuInformation = std::move(m);
    screen().initTable();
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetActivityTopListOk(
    const TMessage::ROOM_GetActivityTopListOk& rec) {
    TSceneActivityMode::ReadyInformation a;
    a.playerRanking = list(rec.playerRanking);
    a.playerId = list(rec.playerId);
    a.m_rankingSum = (int)a.playerId.size();
    a.playerRanking = cut(std::move(a.playerRanking), a.m_rankingSum);
    a.playerName = cut(list(rec.playerName), a.m_rankingSum);
    a.playerSex = cut(list(rec.playerSex), a.m_rankingSum);
    a.playerLevel = cut(list(rec.playerLevel), a.m_rankingSum);
    a.playerHeadIcon = cut(list(rec.playerHeadIcon), a.m_rankingSum);
    a.playerNumber = cut(list(rec.playerNumber), a.m_rankingSum);
    a.playerDesc = rec.playerDesc;
    a.playerScore = rec.playerScore;
    a.gameRuleIcon = rec.gameRuleIcon;
    a.gameTime = rec.gameTime;
    a.initScore = rec.initScore;
    a.gameReward = rec.gameReward;
    a.gameRule = rec.gameRule;
    a.isGame = rec.isGame;
    a.isReceive = rec.isReceive;
    a.receiveTip = rec.receiveTip;
    screen().m_tReadyInformation = std::move(a);
    screen().readyActivity();
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_ResetScoreOk(const TMessage::ROOM_ResetScoreOk& rec) {
    const bool isSuccess = rec.isSuccess;
    const std::string tips = rec.tips;
    const int score = rec.score;
    m_bResetWaiting = false;
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(tips);
    TSceneActivityMode& s = screen();
    if (!s.m_Root) return;
    // The room last opened, when the menu still holds it; an index outside
    // the menu asks for nothing and changes nothing.
    const auto& menu = s.m_tMenuInformation;
    if (!menu || s.m_iActivityIndex < 0 || s.m_iActivityIndex >= menu->m_count) return;
    if (isSuccess) Send_ROOM_GetActivityTopList(menu->menuId[(size_t)s.m_iActivityIndex]);
    if (s.m_tReadyInformation && s.m_tReadyInformation->playerScore)
        s.m_tReadyInformation->playerScore = std::to_string(score);
}
