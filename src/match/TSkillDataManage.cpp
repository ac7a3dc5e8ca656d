/*
 * Buffers reported skills and hands them over as one batch, keeping the target but dropping the
 * caster.
 */
#include "match/TSkillDataManage.h"

#include "match/TSkillBuff.h"
#include "match/TSkillBuffControl.h"

void TSkillDataManage::add(const std::optional<TSkillData>& skillData) {
    if (skillData) tSkillDataReceived.push_back(*skillData);
}

void TSkillDataManage::convertToBuff() {
    // Emptying the list first leaves a skill added during the loop for the next call.
    auto pending = std::move(tSkillDataReceived);
    tSkillDataReceived.clear();
    for (const auto& s : pending)
        TSkillBuffControl::getInstance().addBuff(
            TSkillBuff::create(s.skillId, s.targetPlayerId, s.data, s.coverAnswerIndex, s.iconPngPath, s.namePngPath));
}
