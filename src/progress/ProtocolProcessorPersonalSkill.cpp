#include "progress/ProtocolProcessorPersonalSkill.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TPersonalSkill.h"

namespace {
using P = ProtocolProcessorPersonalSkill;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_SKILL, TProtocol::SKILL_GetSkillListOk, XO_NAMED(P, Parse_SKILL_GetSkillListOk)},
    {TProtocol::MAIN_SKILL, TProtocol::SKILL_StudySkillOk, XO_NAMED(P, Parse_SKILL_StudySkillOk)},
    {TProtocol::MAIN_SKILL, TProtocol::SKILL_EquipSkillOk, XO_NAMED(P, Parse_SKILL_EquipSkillOk)},
    {TProtocol::MAIN_SKILL, TProtocol::SKILL_GetUpSkillConditionOk, XO_NAMED(P, Parse_SKILL_GetUpSkillConditionOk)},
    {TProtocol::MAIN_SKILL, TProtocol::SKILL_UpSkillOk, XO_NAMED(P, Parse_SKILL_UpSkillOk)},
};

// A request of int fields, under the loading box.
void send(int subId, std::initializer_list<int> values) {
    auto s = TProtocol::getSender(TProtocol::MAIN_SKILL, subId);
    if (!s) return;
    for (int v : values) s->writeInt(v);
    sendProtocol(s, true);
}

std::vector<int> ints(TMessageReader& r) {
    const auto& v = r.readIntList().values();
    return std::vector<int>(v.begin(), v.end());
}
std::vector<std::string> texts(TMessageReader& r) { return r.readStringList().values(); }
std::vector<bool> flags(TMessageReader& r) { return r.readBoolList().values(); }
TPersonalSkill& book() { return TPersonalSkill::getInstance(); }
}  // namespace

XO_REGISTER_GLOBAL(ProtocolProcessorPersonalSkill);

ProtocolProcessorPersonalSkill::ProtocolProcessorPersonalSkill()
    : TProtocolProcessorBase("ProtocolProcessorPersonalSkill") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void ProtocolProcessorPersonalSkill::regAll() { regReplies(kReplies); }

void ProtocolProcessorPersonalSkill::Send_SKILL_GetSkillList(int playerId) {
    send(TProtocol::SKILL_GetSkillList, {playerId});
}
void ProtocolProcessorPersonalSkill::Send_SKILL_StudySkill(int playerId, int skillId) {
    send(TProtocol::SKILL_StudySkill, {playerId, skillId});
}
void ProtocolProcessorPersonalSkill::Send_SKILL_EquipSkill(int playerId, int skillId) {
    send(TProtocol::SKILL_EquipSkill, {playerId, skillId});
}
void ProtocolProcessorPersonalSkill::Send_SKILL_GetUpSkillCondition(int playerId, int skillId) {
    send(TProtocol::SKILL_GetUpSkillCondition, {playerId, skillId});
}
void ProtocolProcessorPersonalSkill::Send_SKILL_UpSkill(int playerId, int skillId, int shopItemId, int shopItemCount) {
    send(TProtocol::SKILL_UpSkill, {playerId, skillId, shopItemId, shopItemCount});
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_GetSkillListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TPersonalSkill::SkillInfo s;
    s.skillId = ints(r);
    s.skillName = texts(r);
    s.skillLevel = ints(r);
    s.skillIcon = texts(r);
    s.skillNameIcon = texts(r);
    s.skillDesc = texts(r);
    s.skillType = ints(r);
    s.skillStatus = ints(r);
    s.levelLimit = ints(r);
    s.isUpgrade = flags(r);
    s.studyTip = texts(r);
    // The count is the length of the id list; a shorter list of another field
    // reads as empty values rather than past its end.
    s.count = (int)s.skillId.size();
    const size_t n = s.skillId.size();
    s.skillName.resize(n), s.skillLevel.resize(n), s.skillIcon.resize(n), s.skillNameIcon.resize(n);
    s.skillDesc.resize(n), s.skillType.resize(n), s.skillStatus.resize(n), s.levelLimit.resize(n);
    s.isUpgrade.resize(n), s.studyTip.resize(n);
    book().setSkillInfo(std::move(s));
    TMsgManager::getInstance().endLoadding();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_StudySkillOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool isSuccess = r.readBool();
    const std::string message = r.readString();
    TMsgManager::getInstance().endLoadding();
    book().studyBack(isSuccess, message);
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_EquipSkillOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(TClientText::txt_skill_equip);
    book().EquipBack();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_GetUpSkillConditionOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TPersonalSkill::UpCondition c;
    c.skillId = r.readInt();
    c.skillName = r.readString();
    c.skillIcon = r.readString();
    c.skillNameIcon = r.readString();
    c.currentLevel = r.readInt();
    c.currentLevelRemark = r.readString();
    c.upgradeLevel = r.readInt();
    c.upgradeLevelRemark = r.readString();
    c.exaltationRemark = r.readString();
    c.upgradePercentage = r.readInt();
    c.shopitemTypeName = texts(r);
    c.shopItemId = ints(r);
    c.shopItemName = texts(r);
    c.shopItemIcon = texts(r);
    c.shopItemCount = ints(r);
    c.myShopItemCount = ints(r);
    c.meetMessage = texts(r);
    c.addShopItemId = r.readInt();
    c.addShopItemName = r.readString();
    c.addShopItemIcon = r.readString();
    c.addShopItemCount = r.readInt();
    c.addPercentage = r.readInt();
    book().GetUpSkillCondition(c);
    TMsgManager::getInstance().endLoadding();
}

void ProtocolProcessorPersonalSkill::Parse_SKILL_UpSkillOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int status = r.readInt();
    const std::string message = r.readString();
    r.readInt();
    const int skillLevel = r.readInt();
    const bool isUpgrade = r.readBool();
    TMsgManager::getInstance().endLoadding();
    book().upSkillBack(status, message, skillLevel, isUpgrade);
}
