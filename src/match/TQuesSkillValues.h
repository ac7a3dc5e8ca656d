#pragma once
// The skill kinds of a match and the counter events of the skill states. The
// skill voice and effect lists are indexed by the kinds, and the skill
// messages carry them as skillType.
enum : int {
    QUES_SKILL_SHIMING = 1,   // blinding
    QUES_SKILL_KUANGZAO = 2,  // mania
    QUES_SKILL_LIANDA = 3,    // answering in succession
    QUES_SKILL_HUNMI = 4,     // coma
    QUES_SKILL_FENGYIN = 5,   // seal
    QUES_SKILL_CHENMO = 6,    // silence
    QUES_SKILL_SHENGDUN = 7,  // holy shield
    QUES_SKILL_QUSAN = 8,     // dispel
    QUES_SKILL_PINGJING = 9,  // calm
};

enum : int {
    EVENT_NEXT_QUESTION = 0,
    EVENT_NEXT_PLAYER = 1,
    EVENT_USE_SKILL = 2,
    EVENT_BE_ATTACK = 3,
};
