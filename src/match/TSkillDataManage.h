#pragma once
// Stand-in of the list of pending skills: keeping one is recorded. The list
// comes with the match screen's mechanics.
#include <vector>

#include "core/TStandIn.h"
#include "match/TSkillData.h"
#include "platform/base/XoSingleton.h"

class TSkillDataManage : public XoSingleton<TSkillDataManage> {
public:
    // Keeps the pending skill until a later turn turns it into a state.
    void add(const TSkillDataPtr& skill) {
        if (!skill) return;
        m_calls.record("add", skill->skillType, skill->playerId, skill->targetPlayerId, skill->effectValue);
        m_list.push_back(skill);
    }
    void clear() { m_list.clear(); }

    std::vector<TSkillDataPtr> m_list;
    TStandInCalls m_calls;
};
