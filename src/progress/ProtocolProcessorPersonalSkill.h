#pragma once
// The skill book's processor: the skill list, learning, equipping, the
// level-up condition and the level-up attempt, and their replies. Every
// request shows the loading box until its reply. Registered while the skill
// book exists, cleared when it closes.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;

class ProtocolProcessorPersonalSkill : public XoSingleton<ProtocolProcessorPersonalSkill>,
                                       public TProtocolProcessorBase {
public:
    ProtocolProcessorPersonalSkill();

    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    void Send_SKILL_GetSkillList(int playerId);
    void Send_SKILL_StudySkill(int playerId, int skillId);
    void Send_SKILL_EquipSkill(int playerId, int skillId);
    void Send_SKILL_GetUpSkillCondition(int playerId, int skillId);
    void Send_SKILL_UpSkill(int playerId, int skillId, int shopItemId, int shopItemCount);

    // ---- replies (fields: TProtocol's shapes) ----
    // The eleven lists: stored and the panel built, then the loading box closes.
    void Parse_SKILL_GetSkillListOk(const XoMessageFields& fields);
    void Parse_SKILL_StudySkillOk(const XoMessageFields& fields);
    void Parse_SKILL_EquipSkillOk(const XoMessageFields& fields);
    void Parse_SKILL_GetUpSkillConditionOk(const XoMessageFields& fields);
    void Parse_SKILL_UpSkillOk(const XoMessageFields& fields);
};
