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
    TMessage::ROOM_MakePairOk m;
    m.battleId = 9001;
    m.battleMode = TGlobal::BATTLE_MODE_CRAZED;
    m.gameMode = 1;
    m.playerId = {kMe, kRival};
    m.playerName = {"快乐答题王", "对手"};
    m.playerLevel = {5, 7};
    m.playerSex = {0, 1};
    m.playerHeadIcon = {35, 12};
    m.playerAnswerTime = {100000, 100000};
    m.playerIsAI = {false, false};
    m.question = "长城有多长？";
    m.answer = {"一万里", "五千里", "两万里", "三千里"};
    m.correctAnswerIndex = 2;
    m.curAnswerPlayer = answering;
    m.round = 7;
    takeMakePairOk(m);
    TSceneQuestion::getInstance().m_isBossStage = false;
    // The screen's own entry (onEnter) runs as the host shows it.
    h.showLayout(TSceneQuestion::kLayoutName);
}
}  // namespace quizbench
