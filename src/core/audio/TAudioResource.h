#pragma once
// Sound file names by key, and the index lists that pick the voice and the
// effect of a card, a skill or a received state. Background music plays under
// "bg/", effects and voices under "music/newsound/".
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// X(key, file)
#define QUIZ_AUDIO_RESOURCES(X)                                                   \
    /* background music */                                                        \
    X(bg_island, "bg_island.mp3")                                                 \
    X(bg_loading, "bg_loading.mp3")                                               \
    X(bg_battle, "bg_battle.mp3")                                                 \
    X(bg_room, "bg_room.mp3")                                                     \
    /* skills and cards used */                                                   \
    X(se_use_help_skill, "se_use_help_skill.mp3")                                 \
    X(se_use_disturb_skill, "se_use_disturb_skill.mp3")                           \
    X(se_use_control_skill, "se_use_control_skill.mp3")                           \
    X(se_use_lucky_card, "se_use_lucky_card.mp3")                                 \
    X(se_use_bomb_card, "se_use_bomb_card.mp3")                                   \
    X(se_use_change_question_card, "se_use_change_question_card.mp3")             \
    X(se_use_angry_card, "se_use_angry_card.mp3")                                 \
    X(se_use_correct_card, "se_use_correct_card.mp3")                             \
    /* states received */                                                         \
    X(se_use_skill_blind, "se_use_skill_blind.mp3")                               \
    X(se_use_skill_mania, "se_use_skill_mania.mp3")                               \
    X(se_use_skill_succession_answer, "se_use_skill_succession_answer.mp3")       \
    X(se_use_skill_coma, "se_use_skill_coma.mp3")                                 \
    X(se_use_skill_seal, "se_use_skill_seal.mp3")                                 \
    X(se_use_skill_silent, "se_use_skill_silent.mp3")                             \
    X(se_use_skill_holyshield, "se_use_skill_holyshield.mp3")                     \
    X(se_use_skill_disperse, "se_use_skill_disperse.mp3")                         \
    X(se_use_skill_irritable, "se_use_skill_irritable.mp3")                       \
    /* answers and the countdown */                                               \
    X(se_ques_right, "ques_right.mp3")                                            \
    X(se_ques_wrong, "ques_wrong.mp3")                                            \
    X(ques_timer_alarm, "ques_timer_alarm.mp3")                                   \
    X(ques_timer, "ques_timer.mp3")                                               \
    /* settlement */                                                              \
    X(se_balance_win_experience, "se_balance_win_experience.mp3")                 \
    X(se_balance_win_gold, "se_balance_win_gold.mp3")                             \
    X(se_balance_win, "se_balance_win.mp3")                                       \
    X(se_balance_lose, "se_balance_lose.mp3")                                     \
    X(se_balance_levelUp, "se_balance_levelUp.mp3")                               \
    /* lottery, gifts, chat */                                                    \
    X(se_ui_lottery_get_reward, "se_ui_lottery_get_reward.mp3")                   \
    X(se_ui_lottery_plate_rotate, "se_ui_lottery_plate_rotate.mp3")               \
    X(se_ui_lottery_plate_speed_down, "se_ui_lottery_plate_speed_down.mp3")       \
    X(se_ui_new_private_chat_msg_coming, "se_ui_new_private_chat_msg_coming.mp3") \
    /* voices, f female and m male */                                             \
    X(card_lucky_f, "card_lucky_f.mp3")                                           \
    X(card_lucky_m, "card_lucky_m.mp3")                                           \
    X(card_bomb_f, "card_bomb_f.mp3")                                             \
    X(card_bomb_m, "card_bomb_m.mp3")                                             \
    X(card_change_question_f, "card_change_question_f.mp3")                       \
    X(card_change_question_m, "card_change_question_m.mp3")                       \
    X(card_correct_f, "card_correct_f.mp3")                                       \
    X(card_correct_m, "card_correct_m.mp3")                                       \
    X(card_rage_f, "card_rage_f.mp3")                                             \
    X(card_rage_m, "card_rage_m.mp3")                                             \
    X(skill_blind_f, "skill_blind_f.mp3")                                         \
    X(skill_blind_m, "skill_blind_m.mp3")                                         \
    X(skill_mania_f, "skill_mania_f.mp3")                                         \
    X(skill_mania_m, "skill_mania_m.mp3")                                         \
    X(skill_succession_answer_f, "skill_succession_answer_f.mp3")                 \
    X(skill_succession_answer_m, "skill_succession_answer_m.mp3")                 \
    X(skill_coma_f, "skill_coma_f.mp3")                                           \
    X(skill_coma_m, "skill_coma_m.mp3")                                           \
    X(skill_seal_f, "skill_seal_f.mp3")                                           \
    X(skill_seal_m, "skill_seal_m.mp3")                                           \
    X(skill_silent_f, "skill_silent_f.mp3")                                       \
    X(skill_silent_m, "skill_silent_m.mp3")                                       \
    X(skill_holyshield_f, "skill_holyshield_f.mp3")                               \
    X(skill_holyshield_m, "skill_holyshield_m.mp3")                               \
    X(skill_disperse_f, "skill_disperse_f.mp3")                                   \
    X(skill_disperse_m, "skill_disperse_m.mp3")                                   \
    X(skill_irritable_f, "skill_irritable_f.mp3")                                 \
    X(skill_irritable_m, "skill_irritable_m.mp3")

struct TAudioResource {
#define QUIZ_AUDIO_RESOURCE_MEMBER(key, file) static constexpr const char* key = file;
    QUIZ_AUDIO_RESOURCES(QUIZ_AUDIO_RESOURCE_MEMBER)
#undef QUIZ_AUDIO_RESOURCE_MEMBER

    // Every (key, file) of the table, in table order.
    static const std::vector<std::pair<const char*, const char*>>& all();
    // The file of a key; nullptr for a key the table does not hold.
    static const char* find(std::string_view key);
};

// A list counted from 1 of sound files taken from TAudioResource.
class TAudioIndexList {
public:
    TAudioIndexList(std::initializer_list<const char*> files) : m_files(files) {}
    // The file at that place (1..size), or nullptr.
    const char* get(int index) const {
        return index >= 1 && index <= (int)m_files.size() ? m_files[index - 1] : nullptr;
    }
    const char* operator[](int index) const { return get(index); }
    int size() const { return (int)m_files.size(); }

private:
    std::vector<const char*> m_files;
};

// Card voices at card kind x 2 - gender (0 male, 1 female): odd places female, even male.
extern const TAudioIndexList TCard_man_sound_map;
// Card effects by card kind 1..5.
extern const TAudioIndexList TCard_sound_map;
// Skill voices at skill kind x 2 - gender.
extern const TAudioIndexList TSkill_sound_map;
// Skill effects by skill kind 1..9.
extern const TAudioIndexList TSkill_effect_map;
// Effects of a received state by skill kind 1..9.
extern const TAudioIndexList TBuff_sound_map;
