/*
 * Sends the skill book's requests and passes the replies to its screen. One table lists the reply
 * handlers: the constructor binds them and regAll registers them, so a new reply needs its row
 * there. The handlers close the loading box whether or not a screen is set, since the box would
 * otherwise stay up after the book has closed. They differ in whether the screen or the box comes
 * first.
 */
#include "progress/ProtocolProcessorPersonalSkill.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"

namespace {
using P = ProtocolProcessorPersonalSkill;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_SKILL_GetSkillListOk), XO_REPLY(P, Parse_SKILL_StudySkillOk),
    XO_REPLY(P, Parse_SKILL_EquipSkillOk),   XO_REPLY(P, Parse_SKILL_GetUpSkillConditionOk),
    XO_REPLY(P, Parse_SKILL_UpSkillOk),
};
}  // namespace

XO_REGISTER_GLOBAL(ProtocolProcessorPersonalSkill);

ProtocolProcessorPersonalSkill::ProtocolProcessorPersonalSkill()
    : TProtocolProcessorBase("ProtocolProcessorPersonalSkill") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void ProtocolProcessorPersonalSkill::regAll() { regReplies(kReplies); }

// Every request under the loading box.
void ProtocolProcessorPersonalSkill::Send_SKILL_GetSkillList(int playerId) {
    // The flag true asks for the loading box. The fields named in these records must follow the
    // order in which the struct declares them, or the code does not compile.
    sendRecord(TMessage::SKILL_GetSkillList{.playerId = playerId}, true);
}
void ProtocolProcessorPersonalSkill::Send_SKILL_StudySkill(int playerId, int skillId) {
    sendRecord(TMessage::SKILL_StudySkill{.playerId = playerId, .skillId = skillId}, true);
}
void ProtocolProcessorPersonalSkill::Send_SKILL_EquipSkill(int playerId, int skillId) {
    sendRecord(TMessage::SKILL_EquipSkill{.playerId = playerId, .skillId = skillId}, true);
}
void ProtocolProcessorPersonalSkill::Send_SKILL_GetUpSkillCondition(int playerId, int skillId) {
    sendRecord(TMessage::SKILL_GetUpSkillCondition{.playerId = playerId, .skillId = skillId}, true);
}
void ProtocolProcessorPersonalSkill::Send_SKILL_UpSkill(int playerId, int skillId, int shopItemId, int shopItemCount) {
    // The shop item's id and count go out as the caller gave them; nothing is checked here.
    sendRecord(
        TMessage::SKILL_UpSkill{
            .playerId = playerId, .skillId = skillId, .shopItemId = shopItemId, .shopItemCount = shopItemCount},
        true);
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_GetSkillListOk(const TMessage::SKILL_GetSkillListOk& m) {
    // The count is the length of the id list; a shorter list of another field
    // reads as empty values rather than past its end.
    TMessage::SKILL_GetSkillListOk list = m;
    // Works on a copy because the message is const. With three ids, a list of two gets an empty
    // third value and a list of five loses its last two.
    TMessage::fitLists(list, list.skillId.size());
    // The panel is built while the box is still up. Without a screen the list is dropped.
    if (m_screen) m_screen->setSkillInfo(std::move(list));
    TMsgManager::getInstance().endLoadding();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_StudySkillOk(const TMessage::SKILL_StudySkillOk& m) {
    // The box closes before the screen is told, so a loading box that the screen's answer might
    // open is not closed by this reply.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->studyBack(m.isSuccess, m.message);
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_EquipSkillOk(const TMessage::SKILL_EquipSkillOk&) {
    TMsgManager::getInstance().endLoadding();
    // The reply's content is not read: its arrival alone counts as success, and the tip shows even
    // with no screen set.
    TMsgManager::getInstance().showATip(TClientText::txt_skill_equip);
    if (m_screen) m_screen->EquipBack();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_GetUpSkillConditionOk(const TMessage::SKILL_GetUpSkillConditionOk& m) {
    // The condition is handed over before the box closes, as with the skill list.
    if (m_screen) m_screen->GetUpSkillCondition(m);
    TMsgManager::getInstance().endLoadding();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_UpSkillOk(const TMessage::SKILL_UpSkillOk& m) {
    // Closed first, as for learning, so whatever the screen starts on the outcome comes after this
    // box.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->upSkillBack(m.status, m.message, m.skillLevel, m.isUpgrade);
}
