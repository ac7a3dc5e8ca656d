/*
 * Builds a robot's turn as a queue of delayed steps and plays it one step at a time.
 * createAISequence fills the queue from the question record and shortens the delays when they
 * would not fit the time left. doAction moves a shared index on and schedules the matching step on
 * the match screen's root; the step then reads its data through that same index. A skill or card
 * step that sends its request does not start the next one, so doAction has to be called again from
 * outside. Requests go through the functions given to setMatch, and one that is not set is
 * skipped.
 */
#include "match/TAICtrl.h"

#include <cmath>

#include "match/TMatchActions.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillData.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoRandom.h"

namespace {
// Whole seconds from half the maximum to the maximum (1 or 2).
double skillDelay() {
    return XoRandom::getInstance().next((int)(TAICtrl::AI_USE_SKILL_DELAY_MAX / 2),
                                        (int)TAICtrl::AI_USE_SKILL_DELAY_MAX);
}
// From 2.5 to 5 seconds, in hundredths.
double answerDelay() {
    // Drawn as a whole number from 250 to 500 and divided, so 317 gives 3.17 seconds.
    return XoRandom::getInstance().next((int)(TAICtrl::AI_ANSWER_DELAY_MAX * 50),
                                        (int)(TAICtrl::AI_ANSWER_DELAY_MAX * 100)) /
           100.0;
}
}  // namespace

void TAICtrl::init() {
    tActionSequence.clear();
    iActionIndex = 0;
}

void TAICtrl::createAISequence(const TQuesData* record, double iRemainTime) {
    if (!record) return;
    init();
    // Hundredths become whole seconds, rounded down: 1550 gives 15.
    double remain = std::floor(iRemainTime / 100);
    int robot = record->iCurAnswerPlayerId.value_or(0);
    auto& buffs = TSkillBuffControl::getInstance();
    for (int kind : record->tNpcUseSkillId.value_or(std::vector<int>{})) {
        // This skill is queued only when the robot carries an attack debuff at the time the queue
        // is built.
        if (kind == QUES_SKILL_QUSAN && !buffs.findAttackDebuff(robot)) continue;
        tActionSequence.push_back({AI_TYPE_USE_SKILL, skillDelay(), kind});
    }
    int card = record->iNpcUseCardId.value_or(0);
    if (card > 0) tActionSequence.push_back({AI_TYPE_USE_TOOL, skillDelay(), card});
    // Queued on every turn and last, so the queue is never empty below. The record counts answers
    // from 0 and the step from 1; an absent index picks answer 1.
    tActionSequence.push_back({AI_TYPE_ANSWER, answerDelay(), record->iNPCSelectIndex.value_or(0) + 1});
    double sum = 0;
    for (const auto& a : tActionSequence) sum += a.iDelayTime;
    // Delays that would run into the reserve are replaced by equal shares. With 8 seconds left and
    // delays of 2, 2 and 5, the sum 9 reaches 8 - 2 = 6, so each step waits 2 seconds.
    if (sum >= remain - AI_DELAY) {
        double each = (remain - AI_DELAY) / (double)tActionSequence.size();
        for (auto& a : tActionSequence) a.iDelayTime = each;
    }
}

void TAICtrl::doAction() {
    if (tActionSequence.empty()) return;
    // The index counts from 1, with 0 meaning not started. It moves even when there is no root to
    // run the delay on.
    ++iActionIndex;
    if (iActionIndex > (int)tActionSequence.size()) return;
    XoUIElement* root = TSceneQuestion::getInstance().m_Root;
    if (!root) return;
    const TAIAction& a = tActionSequence[iActionIndex - 1];
    // The step takes no arguments and looks its data up by the index when the delay ends, so
    // doAction must not be called again before then.
    void (*step)() = a.iActionType == AI_TYPE_USE_SKILL  ? globalAiUseSkill
                     : a.iActionType == AI_TYPE_USE_TOOL ? globalAiUseTool
                                                         : globalAiSelectItem;
    root->runUIAction(matchDelayThen(a.iDelayTime, step));
}

int TAICtrl::getCurActionData() const {
    if (iActionIndex < 1 || iActionIndex > (int)tActionSequence.size()) return 0;
    return tActionSequence[iActionIndex - 1].iActionData;
}

namespace {
// The robot: the current answerer of the question record.
int currentRobot() { return tQuesData().iCurAnswerPlayerId.value_or(0); }
}  // namespace

void globalAiUseSkill() {
    auto& ai = TAICtrl::getInstance();
    int robot = currentRobot();
    // Tested when the step runs, not when it was queued, as the buff may have come in between. The
    // skill is dropped and the next action starts with its own delay.
    if (TSkillBuffControl::getInstance().isBuffActive(robot, QUES_SKILL_CHENMO)) {
        ai.doAction();
        return;
    }
    int kind = ai.getCurActionData();
    int target = robot;
    // An attack goes to the player in the other seat, or to 0 when that seat has no entry; any
    // other skill goes to the robot itself.
    if (isAttackSkill(kind)) {
        auto& pair = tMakePairOk();
        target = seatEntry(pair.playerId, TMakePairOk::otherSeat(pair.getBattleIndexFromPlayerId(robot))).value_or(0);
    }
    // The driver goes on when the server reports the cast (doAction from the
    // match processor); without a report the robot does nothing more this turn.
    if (ai.match().useSkill) ai.match().useSkill(tMakePairOk().battleId, kind, robot, target);
}

void globalAiUseTool() {
    auto& ai = TAICtrl::getInstance();
    if (ai.match().isGameOver && ai.match().isGameOver()) return;
    int robot = currentRobot();
    // This buff blocks cards as the one above blocks skills: the card is dropped and the turn goes
    // on.
    if (TSkillBuffControl::getInstance().isBuffActive(robot, QUES_SKILL_FENGYIN)) {
        ai.doAction();
        return;
    }
    if (ai.match().useCard)
        ai.match().useCard(tMakePairOk().battleId, robot, tQuesData().iQuestionId.value_or(0), ai.getCurActionData());
}

void globalAiSelectItem() {
    auto& ai = TAICtrl::getInstance();
    if (ai.match().isGameOver && ai.match().isGameOver()) return;
    if (ai.match().selectItem) ai.match().selectItem();
}

XO_REGISTER_FUNCTION(globalAiSelectItem, [](const XoCall&) { globalAiSelectItem(); });
