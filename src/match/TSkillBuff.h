#pragma once
// Stand-in of a skill state on a player: its values; showing its effect is
// recorded. The states come with the match screen's mechanics.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TStandIn.h"

class TSkillBuff {
public:
    // A state of that kind on that player, not yet active. `cover`: the
    // answers it covers, as indices from 0, or none.
    TSkillBuff(int kind, int targetId, int value, std::optional<std::vector<int>> cover, std::string icon,
               std::string nameIcon)
        : skillType(kind),
          targetPlayerId(targetId),
          data(value),
          coverAnswerIndex(std::move(cover)),
          skillIcon(std::move(icon)),
          skillNameIcon(std::move(nameIcon)) {}

    // Plays the state's effect while it is active.
    void showEffect() { m_calls.record("showEffect", skillType, targetPlayerId); }

    int skillType;
    int targetPlayerId;
    int data;  // the state's value
    std::optional<std::vector<int>> coverAnswerIndex;
    std::string skillIcon, skillNameIcon;
    bool active = false;
    TStandInCalls m_calls;
};
using TSkillBuffPtr = std::shared_ptr<TSkillBuff>;
