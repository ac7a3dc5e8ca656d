#pragma once
// A duel shown on the match screen, for the benchmarks of the match.
#include <string>
#include <vector>

#include "core/TGlobal.h"
#include "match/TSceneQuestion.h"
#include "match/tMakePairOk.h"
#include "testkit/ClientHarness.h"

namespace quizbench {
constexpr int kMe = 1001, kRival = 2002;

// A duel between me and a rival with long answer times, on `answering`'s turn, shown.
inline void enterMatch(ClientHarness& h, int answering) {
    TGlobal::getInstance().m_tPlayer.playerId = kMe;
    TMakePairOkMessage m;
    m.battleId = 9001;
    m.battleMode = TGlobal::BATTLE_MODE_CRAZED;
    m.gameMode = 1;
    m.playerId = std::vector<int>{kMe, kRival};
    m.playerName = std::vector<std::string>{"快乐答题王", "对手"};
    m.playerLevel = std::vector<int>{5, 7};
    m.playerSex = std::vector<int>{0, 1};
    m.playerHeadIcon = std::vector<int>{35, 12};
    m.playerAnswerTime = std::vector<int>{100000, 100000};
    m.playerIsAI = std::vector<bool>{false, false};
    m.question = "长城有多长？";
    m.answer = std::vector<std::string>{"一万里", "五千里", "两万里", "三千里"};
    m.correctAnswerIndex = 2;
    m.curAnswerPlayer = answering;
    m.round = 7;
    takeMakePairOk(m);
    TSceneQuestion::getInstance().m_isBossStage = false;
    // The screen's own entry (onEnter) runs as the host shows it.
    h.showLayout(TSceneQuestion::kLayoutName);
}
}  // namespace quizbench
