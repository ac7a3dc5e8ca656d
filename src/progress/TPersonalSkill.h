#pragma once
// The skill book "PersonalSkill", the Skill page of the personal centre:
// twelve skills in four columns of three, one column per skill type, each
// column opened by the player's level; the left part shows the selected skill
// with its learn, equip and level-up buttons. Learning asks the server's
// question first; each column holds at most one equipped skill; a newly
// learnt skill becomes its column's equipped one.
//
// The level-up window "skillLevelUpCont" of the same layout raises a learnt
// skill by one level: the current and the next level, the money and material
// rows with what the player owns, the base success rate and a stepper of
// rate items, each adding a fixed percentage up to 100. The server decides;
// after every answer the backpack reloads, since an attempt spends items.
//
// The whole list comes once per visit; the local copy follows the study,
// equip and level-up answers. A list shorter than the twelve cells shows the
// skills it holds, and requirement lists shorter than the money and the
// material row show the rows they hold: nothing is read past a list's end.
#include <optional>
#include <string>
#include <vector>

#include "core/TElementOwner.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "progress/ProtocolProcessorPersonalSkill.h"

class XoUICheckBox;

class TPersonalSkill : public XoSingleton<TPersonalSkill>,
                       public TScreen,
                       public ProtocolProcessorPersonalSkill::Screen {
public:
    static constexpr const char* kLayoutName = "PersonalSkill";
    static constexpr const char* kHeadLayout = "PackSkillType1";
    static constexpr const char* kCellLayout = "createPersonalSkillItem";
    static constexpr int kColumns = 4, kRows = 3, kCells = 12;
    static constexpr int NOT_LEARNT = 0, LEARNT = 1, EQUIPPED = 2;
    // Answers of the level-up attempt.
    static constexpr int UP_NOT_MET = 0, UP_FAILED = 1, UP_DONE = 2;

    // The skill list, every list as long as skillId: skillType 1 interference,
    // 2 control, 3 support, 4 bonus; skillStatus NOT_LEARNT, LEARNT, EQUIPPED.
    using SkillInfo = TMessage::SKILL_GetSkillListOk;
    // The level-up condition reply; requirement 0 is the money row, 1 the material row.
    using UpCondition = TMessage::SKILL_GetUpSkillConditionOk;

    TPersonalSkill();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    TElementOwner m_sender;
    std::optional<SkillInfo> m_skillInfo;
    int m_selectItemIndex = -1;
    XoUICheckBox* m_selectItemCheckbox = nullptr;
    // The level-up window's values of the last condition reply.
    std::string m_strUpgradeLevelRemark;
    int m_upgradePercentage = 0;
    int m_addPercentage = 0;
    int m_ShopItemAddNum = 0;
    int m_addShopItemId = 0;
    int m_addShopItemCount = 0;

    // ---- ways in ----
    // Builds the panel under the owner's root and gives its root (none without one).
    XoUIElement* createPersonalSkill(TElementOwner owner);
    // Reports the interface and pops the cells in again.
    void show();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- the skill book ----
    // The list reply: stored, then the panel built.
    void setSkillInfo(SkillInfo info) override;
    void skillListBack();
    void selectSkillItem(int index);
    void onSkillItemSelected(XoUIElement* box);
    void onLearnBtnClick(XoUIElement* button = nullptr);
    void learnCallback(int code);
    void studyBack(bool isSuccess, const std::string& message) override;
    void onEquipBtnClick(XoUIElement* button = nullptr);
    void EquipBack() override;
    bool IsLearnSelectSkill() const;

    // ---- the level-up window ----
    void onLevelUpBtnClick(XoUIElement* button = nullptr);
    void GetUpSkillCondition(const UpCondition& c) override;
    void addBtnClick(XoUIElement* button = nullptr);
    void decreasebtnClick(XoUIElement* button = nullptr);
    void levelUplevelUpBtnClick(XoUIElement* button = nullptr);
    void upSkillBack(int status, const std::string& message, int skillLevel, bool isUpgrade) override;
    void levelUpSeccess(int skillLevel, bool isUpgrade);
    void OnCloseBtnClick(XoUIElement* button = nullptr);

    // The rate shown for the rate items chosen: the base for none, else base + points x n capped at 100.
    int shownRate() const;
    static std::string cellName(int index) { return "skillItem" + std::to_string(index); }

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    bool hasSkill(int index) const;
    XoUIElement* cell(int index) const;
    void setTouchable(XoUIElement* under, const char* name, bool on) const;
    void showRate();
};
