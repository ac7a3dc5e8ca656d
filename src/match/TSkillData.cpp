/*
 * Classifies by exclusion, so an unknown kind counts as an attack.
 */
#include "match/TSkillData.h"

bool isAttackSkill(int kind) {
    return kind != QUES_SKILL_SHENGDUN && kind != QUES_SKILL_QUSAN && kind != QUES_SKILL_PINGJING;
}
