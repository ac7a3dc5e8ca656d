// Frame tick of the match screen in a busy turn (the question timer counting,
// timed states on both seats, card and skill effects playing), against an
// empty frame measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Baselines.h"
#include "bench/MatchSetup.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTool.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuffControl.h"
#include "platform/engine/XoDirector.h"
#include "testkit/ClientHarness.h"

namespace {
using quizbench::kMe;
using quizbench::kRival;

// A duel on my turn with a long answer time, shown.
void enterMatch(ClientHarness& h) { quizbench::enterMatch(h, kMe); }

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
