#pragma once
// Skills cast on the player who is waiting: held until that player's turn
// starts, then turned into states on their targets in the order received.
#include <optional>
#include <vector>

#include "match/TSkillData.h"
#include "platform/base/XoSingleton.h"

class TSkillDataManage : public XoSingleton<TSkillDataManage> {
public:
    void add(const std::optional<TSkillData>& skillData);
    void clear() { tSkillDataReceived.clear(); }
    // Every pending skill becomes a state on its target (addBuff); the list empties.
    void convertToBuff();

    std::vector<TSkillData> tSkillDataReceived;
};
