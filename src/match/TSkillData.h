#pragma once
// Stand-in of a pending skill: a cast on a player who is not answering now,
// kept until that player's turn. The pending skills come with the match
// screen's mechanics.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TSkillData {
public:
    TSkillData(int kind, int casterId, int targetId, int value, std::optional<std::vector<int>> cover, std::string icon,
               std::string nameIcon)
        : skillType(kind),
          playerId(casterId),
          targetPlayerId(targetId),
          effectValue(value),
          coverAnswerIndex(std::move(cover)),
          skillIcon(std::move(icon)),
          skillNameIcon(std::move(nameIcon)) {}

    int skillType;
    int playerId;  // the caster
    int targetPlayerId;
    int effectValue;
    std::optional<std::vector<int>> coverAnswerIndex;
    std::string skillIcon, skillNameIcon;
};
using TSkillDataPtr = std::shared_ptr<TSkillData>;
