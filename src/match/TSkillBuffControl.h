#pragma once
// Stand-in of the skill states of the match: the active states by player,
// the shield test that the skill push relies on, and the counter, dispel and
// add calls, recorded. The states' rules come with the match screen's mechanics.
#include <vector>

#include "core/TStandIn.h"
#include "match/TQuesSkillValues.h"
#include "match/TSkillBuff.h"
#include "match/TSkillData.h"
#include "platform/base/XoSingleton.h"

class TSkillBuffControl : public XoSingleton<TSkillBuffControl> {
public:
    // That player's active state of that kind, or none.
    TSkillBuff* isBuffActive(int playerId, int kind) const {
        for (const auto& b : m_buffs)
            if (b->active && b->targetPlayerId == playerId && b->skillType == kind) return b.get();
        return nullptr;
    }
    void updateCounter(int playerId, int event, int step) { m_calls.record("updateCounter", playerId, event, step); }
    void dispelDebuff(int playerId) { m_calls.record("dispelDebuff", playerId); }
    // An active state of the same kind on the same player is replaced by the new one.
    void addBuff(const TSkillBuffPtr& buff) {
        if (!buff) return;
        m_calls.record("addBuff", buff->skillType, buff->targetPlayerId, buff->data);
        std::erase_if(m_buffs, [&](const TSkillBuffPtr& b) {
            return b->targetPlayerId == buff->targetPlayerId && b->skillType == buff->skillType;
        });
        buff->active = true;
        m_buffs.push_back(buff);
    }
    // True when the skill is an attack (every kind but 7, 8 and 9) and its target holds a shield.
    bool beDefend(const TSkillData& skill) const {
        int k = skill.skillType;
        if (k == QUES_SKILL_SHENGDUN || k == QUES_SKILL_QUSAN || k == QUES_SKILL_PINGJING) return false;
        return isBuffActive(skill.targetPlayerId, QUES_SKILL_SHENGDUN) != nullptr;
    }
    void clear() { m_buffs.clear(); }

    std::vector<TSkillBuffPtr> m_buffs;
    TStandInCalls m_calls;
};
