// Frame tick of the match screen in a busy turn (the question timer counting,
// timed states on both seats, card and skill effects playing), against an
// empty frame measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"
#include "core/TGlobal.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTool.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuffControl.h"
#include "match/tMakePairOk.h"
#include "platform/engine/XoDirector.h"
#include "testkit/ClientHarness.h"

namespace {
constexpr int kMe = 1001, kRival = 2002;

// A duel on my turn with a long answer time, shown.
void enterMatch(ClientHarness& h) {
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
    m.curAnswerPlayer = kMe;
    m.round = 7;
    takeMakePairOk(m);
    TSceneQuestion::getInstance().m_isBossStage = false;
    // The screen's own entry (onEnter) runs as the host shows it.
    h.showLayout(TSceneQuestion::kLayoutName);
}

// Timed states on both seats and a round of card and skill effects.
void busyTurn() {
    auto& q = TSceneQuestion::getInstance();
    auto& buffs = TSkillBuffControl::getInstance();
    for (int kind : {QUES_SKILL_SHIMING, QUES_SKILL_FENGYIN, QUES_SKILL_CHENMO}) {
        for (int who : {kMe, kRival}) {
            auto b = TSkillBuff::create(kind, who, 100000, std::vector<int>{0, 3}, "skill/1.png", "skill/n1.png");
            buffs.addBuff(b);
            b->showEffect();
        }
    }
    q.showUseToolEffect(TQuesTool::CARD_LUCKY, std::nullopt, true);
    q.showUseToolEffect(TQuesTool::CARD_BOMB, std::vector<int>{0, 1}, true);
    q.showUseSkillEffect(QUES_SKILL_SHIMING, kRival, kMe);
    q.showUseSkillEffect(QUES_SKILL_SHENGDUN, kMe, kMe);
}
}  // namespace

static void BM_MatchScreenBusyTurn(benchmark::State& state) {
    ClientHarness h;
    auto& d = XoDirector::getInstance();
    double empty = quizbench::secondsPerFrame(2000);
    enterMatch(h);
    auto& q = TSceneQuestion::getInstance();
    q.answerStart();
    busyTurn();
    int frame = 0;
    // The effects last about two seconds: a new round every 60 frames keeps them playing.
    auto tick = [&] {
        if (++frame % 60 == 0) busyTurn();
        d.runFrame(1.0 / 60);
    };
    for (auto _ : state) tick();
    double busy = quizbench::meanSeconds(600, tick);
    state.counters["ratio_to_empty_frame"] = empty > 0 ? busy / empty : 0;
    state.counters["timer_running"] = q.m_tTimerBar && q.m_tTimerBar->bIsUpdateTime ? 1 : 0;
}
BENCHMARK(BM_MatchScreenBusyTurn);
