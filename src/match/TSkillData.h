#pragma once
// Battle skills as the client knows them: which kinds attack, and the record
// of one skill use the server reported (the kinds: TQuesSkillValues.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match/TQuesSkillValues.h"

// Every kind but holy shield, disperse and irritability (which are cast on oneself).
bool isAttackSkill(int kind);

// A reported skill use: kind, caster, target, the kind's value, the answers a
// blind covers (counted from 0) and the pictures of its icon and name.
struct TSkillData {
    TSkillData() = default;
    TSkillData(int skillId, int playerId, int targetPlayerId, int data,
               std::optional<std::vector<int>> coverAnswerIndex, std::string iconPngPath, std::string namePngPath)
        : skillId(skillId),
          playerId(playerId),
          targetPlayerId(targetPlayerId),
          data(data),
          coverAnswerIndex(std::move(coverAnswerIndex)),
          iconPngPath(std::move(iconPngPath)),
          namePngPath(std::move(namePngPath)) {}

    int skillId = 0;
    int playerId = 0;
    int targetPlayerId = 0;
    int data = 0;
    std::optional<std::vector<int>> coverAnswerIndex;
    std::string iconPngPath, namePngPath;
};
