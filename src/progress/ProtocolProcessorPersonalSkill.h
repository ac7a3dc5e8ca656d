#pragma once
// The skill book's processor: the skill list, learning, equipping, the
// level-up condition and the level-up attempt, and their replies. Every
// request shows the loading box until its reply. Registered while the skill
// book exists, cleared when it closes.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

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

    // ---- replies ----
    // The eleven lists, each cut or padded to the id list: stored and the panel built, then the loading box closes.
    void Parse_SKILL_GetSkillListOk(const TMessage::SKILL_GetSkillListOk& m);
    void Parse_SKILL_StudySkillOk(const TMessage::SKILL_StudySkillOk& m);
    void Parse_SKILL_EquipSkillOk(const TMessage::SKILL_EquipSkillOk& m);
    void Parse_SKILL_GetUpSkillConditionOk(const TMessage::SKILL_GetUpSkillConditionOk& m);
    void Parse_SKILL_UpSkillOk(const TMessage::SKILL_UpSkillOk& m);

    // The skill book that shows the replies, while it exists (its scope names it here).
    struct Screen {
        virtual void setSkillInfo(TMessage::SKILL_GetSkillListOk list) = 0;
        virtual void studyBack(bool isSuccess, const std::string& message) = 0;
        virtual void EquipBack() = 0;
        virtual void GetUpSkillCondition(const TMessage::SKILL_GetUpSkillConditionOk& c) = 0;
        virtual void upSkillBack(int status, const std::string& message, int skillLevel, bool isUpgrade) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
