#include "core/audio/TAudioResource.h"

#include <unordered_map>

const std::vector<std::pair<const char*, const char*>>& TAudioResource::all() {
    static const std::vector<std::pair<const char*, const char*>> table = {
#define QUIZ_AUDIO_RESOURCE_ENTRY(key, file) {#key, file},
        QUIZ_AUDIO_RESOURCES(QUIZ_AUDIO_RESOURCE_ENTRY)
#undef QUIZ_AUDIO_RESOURCE_ENTRY
    };
    return table;
}

const char* TAudioResource::find(std::string_view key) {
    static const std::unordered_map<std::string_view, const char*> byKey = [] {
        std::unordered_map<std::string_view, const char*> m;
        for (auto& [k, f] : all()) m.emplace(k, f);
        return m;
    }();
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

using R = TAudioResource;

const TAudioIndexList TCard_man_sound_map = {
    R::card_lucky_f,           R::card_lucky_m,   R::card_bomb_f,    R::card_bomb_m, R::card_change_question_f,
    R::card_change_question_m, R::card_correct_f, R::card_correct_m, R::card_rage_f, R::card_rage_m,
};

const TAudioIndexList TCard_sound_map = {
    R::se_use_lucky_card,   R::se_use_bomb_card,  R::se_use_change_question_card,
    R::se_use_correct_card, R::se_use_angry_card,
};

const TAudioIndexList TSkill_sound_map = {
    R::skill_blind_f,
    R::skill_blind_m,
    R::skill_mania_f,
    R::skill_mania_m,
    R::skill_succession_answer_f,
    R::skill_succession_answer_m,
    R::skill_coma_f,
    R::skill_coma_m,
    R::skill_seal_f,
    R::skill_seal_m,
    R::skill_silent_f,
    R::skill_silent_m,
    R::skill_holyshield_f,
    R::skill_holyshield_m,
    R::skill_disperse_f,
    R::skill_disperse_m,
    R::skill_irritable_f,
    R::skill_irritable_m,
};

const TAudioIndexList TSkill_effect_map = {
    R::se_use_disturb_skill, R::se_use_disturb_skill, R::se_use_disturb_skill,
    R::se_use_control_skill, R::se_use_control_skill, R::se_use_control_skill,
    R::se_use_help_skill,    R::se_use_help_skill,    R::se_use_help_skill,
};

const TAudioIndexList TBuff_sound_map = {
    R::se_use_skill_blind,      R::se_use_skill_mania,    R::se_use_skill_succession_answer,
    R::se_use_skill_coma,       R::se_use_skill_seal,     R::se_use_skill_silent,
    R::se_use_skill_holyshield, R::se_use_skill_disperse, R::se_use_skill_irritable,
};
