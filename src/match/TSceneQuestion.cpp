#include "match/TSceneQuestion.h"

#include <string>

#include "core/TGlobal.h"
#include "match/tMakePairOk.h"

namespace {
std::optional<int> me() { return TGlobal::getInstance().m_tPlayer.playerId; }
}  // namespace

XO_REGISTER_GLOBAL(TSceneQuestion);

bool TSceneQuestion::isMyTurn() const {
    auto answerer = tQuesData().iCurAnswerPlayerId;
    return answerer && me() && *answerer == *me();
}

bool TSceneQuestion::isAI() const {
    auto answerer = tQuesData().iCurAnswerPlayerId;
    if (!answerer) return false;
    const TMakePairOk& pair = tMakePairOk();
    return seatEntry(pair.playerIsAI, pair.getBattleIndexFromPlayerId(*answerer)).value_or(false);
}

bool TSceneQuestion::needControlAI() const {
    return isAI() && me() && tMakePairOk().getBattleIndexFromPlayerId(*me()) != -1;
}

bool TSceneQuestion::isSingleMode() const {
    return tMakePairOk().battleMode == TGlobal::BATTLE_MODE_PACKAGE && tMakePairOk().gameMode != GAME_1V1;
}

void TSceneQuestion::showUseToolEffect(int kind, const std::optional<std::vector<int>>& removed, bool success) {
    std::string list = "[";
    if (removed)
        for (size_t i = 0; i < removed->size(); ++i) list += (i ? "," : "") + std::to_string((*removed)[i]);
    m_calls.record("showUseToolEffect", kind, removed ? list + "]" : std::string("none"), success);
}
