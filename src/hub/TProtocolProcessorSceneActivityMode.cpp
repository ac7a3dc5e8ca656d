#include "hub/TProtocolProcessorSceneActivityMode.h"

#include "core/SceneFunctions.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneActivityMode.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorSceneActivityMode);

namespace {
using P = TProtocolProcessorSceneActivityMode;
constexpr int kRoom = TProtocol::MAIN_ROOM;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {kRoom, TProtocol::ROOM_GetMenuListOk, XO_NAMED(P, Parse_ROOM_GetMenuListOk)},
    {kRoom, TProtocol::ROOM_GetActivityTopListOk, XO_NAMED(P, Parse_ROOM_GetActivityTopListOk)},
    {kRoom, TProtocol::ROOM_ResetScoreOk, XO_NAMED(P, Parse_ROOM_ResetScoreOk)},
};
constexpr TProtocolProcessorBase::Reply<P> kReset[] = {
    {kRoom, TProtocol::ROOM_ResetScoreOk, XO_NAMED(P, Parse_ROOM_ResetScoreOk)},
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

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetMenuList() {
    auto s = TProtocol::getSender(kRoom, TProtocol::ROOM_GetMenuList);
    if (!s) return;
    sendProtocol(s);
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetActivityTopList(int menuId) {
    auto s = TProtocol::getSender(kRoom, TProtocol::ROOM_GetActivityTopList);
    if (!s) return;
    s->writeInt(menuId);
    sendProtocol(s);
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_ResetScore(int menuId) {
    auto s = TProtocol::getSender(kRoom, TProtocol::ROOM_ResetScore);
    if (!s) return;
    regReplies(kReset);
    m_bResetWaiting = true;
    s->writeInt(menuId);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetMenuListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneActivityMode::MenuInformation m;
    m.menuId = list(r.readIntList());
    m.m_count = (int)m.menuId.size();
    m.menuType = cut(list(r.readIntList()), m.m_count);
    m.menuIcon = cut(list(r.readStringList()), m.m_count);
    m.menuReward = cut(list(r.readStringList()), m.m_count);
    m.menuDesc = cut(list(r.readStringList()), m.m_count);
    m.typeIcon = cut(list(r.readStringList()), m.m_count);
    m.useType = cut(list(r.readIntList()), m.m_count);
    m.startCount = cut(list(r.readIntList()), m.m_count);
    m.enterCount = cut(list(r.readIntList()), m.m_count);
    m.defaultMenuId = r.readInt();
    screen().m_tMenuInformation = std::move(m);
    screen().initTable();
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetActivityTopListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneActivityMode::ReadyInformation a;
    a.playerRanking = list(r.readIntList());
    a.playerId = list(r.readIntList());
    a.m_rankingSum = (int)a.playerId.size();
    a.playerRanking = cut(std::move(a.playerRanking), a.m_rankingSum);
    a.playerName = cut(list(r.readStringList()), a.m_rankingSum);
    a.playerSex = cut(list(r.readIntList()), a.m_rankingSum);
    a.playerLevel = cut(list(r.readIntList()), a.m_rankingSum);
    a.playerHeadIcon = cut(list(r.readIntList()), a.m_rankingSum);
    a.playerNumber = cut(list(r.readIntList()), a.m_rankingSum);
    a.playerDesc = r.readString();
    a.playerScore = r.readString();
    a.gameRuleIcon = r.readString();
    a.gameTime = r.readString();
    a.initScore = r.readInt();
    a.gameReward = r.readString();
    a.gameRule = r.readString();
    a.isGame = r.readBool();
    a.isReceive = r.readBool();
    a.receiveTip = r.readString();
    screen().m_tReadyInformation = std::move(a);
    screen().readyActivity();
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_ResetScoreOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool isSuccess = r.readBool();
    const std::string tips = r.readString();
    const int score = r.readInt();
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
