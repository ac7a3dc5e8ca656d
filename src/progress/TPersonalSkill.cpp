/*
 * Runs the panel as a chain of requests and answers. Entering asks for the list; the answer is
 * kept in m_skillInfo, from which skillListBack builds the headings and cells and selects the
 * first. Button handlers send the skill id found at m_selectItemIndex, while the study, equip and
 * level-up answers carry no id and are applied to the cell selected when they arrive. The level-up
 * window works on the values of the last condition reply, so that reply has to come before the
 * stepper and the attempt. Leaving clears the list and the selection, after which the handlers
 * guarded by hasSkill do nothing.
 */
#include "progress/TPersonalSkill.h"

#include <algorithm>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TUILevelUp.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/ProtocolProcessorPersonalSkill.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TUITeachPanel.h"

namespace {
constexpr const char* kTypeContainer = "PackSkillTypeContainer";
constexpr const char* kCellContainer = "skillComtainer";
constexpr const char* kWindow = "skillLevelUpCont";
// Column pictures by column (not in numeric order).
constexpr const char* kColumnPictures[TPersonalSkill::kColumns] = {"ui/player/bg06.png", "ui/player/bg08.png",
                                                                   "ui/player/bg07.png", "ui/player/bg09.png"};
constexpr XoColor kGrey{128, 128, 128}, kPlain{255, 255, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0};
// Cell k waits k steps before it grows: cell 0 starts at once, cell 11 after 0.55 s and reaches
// full size at 0.65 s.
constexpr double kPopStep = 0.05, kPopTime = 0.1;

constexpr auto setVisible = setChildVisible;
constexpr auto setText = setChildText;
constexpr auto setFile = setChildFile;

using TMessage::at;
ProtocolProcessorPersonalSkill& processor() { return ProtocolProcessorPersonalSkill::getInstance(); }
int playerId() { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }
// An unknown level counts as 0, so a skill with a limit above 0 is then treated as locked.
int playerLevel() { return TGlobal::getInstance().m_tPlayer.playerLevel.value_or(0); }
// A digit-font label, or a plain label of that name.
void setDigits(const XoUIElement* root, const char* name, const std::string& text) {
    if (auto* atlas = findChild<XoUILabelAtlasFont>(root, name))
        atlas->setText(text);
    else
        setText(root, name, text);
}
void setFontColor(const XoUIElement* root, const char* name, XoColor c) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setFontColor(c);
}
}  // namespace

XO_REGISTER_GLOBAL(TPersonalSkill);

TPersonalSkill::TPersonalSkill() : TScreen("TPersonalSkill") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSkillItemSelected);
    XO_BIND(onLearnBtnClick);
    XO_BIND(onEquipBtnClick);
    XO_BIND(onLevelUpBtnClick);
    XO_BIND(addBtnClick);
    XO_BIND(decreasebtnClick);
    XO_BIND(levelUplevelUpBtnClick);
    XO_BIND(OnCloseBtnClick);
}

// ---- ways in ----

XoUIElement* TPersonalSkill::createPersonalSkill(TElementOwner owner) {
    if (!owner.root) return nullptr;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) {
        xologx("skill book: no layout %s", kLayoutName);
        return nullptr;
    }
    // Kept beyond this call because skillListBack may place a focus check box on it once the list
    // has arrived.
    m_sender = owner;
    owner.root->addChild(root);
    return root.get();
}

void TPersonalSkill::show() {
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Skill);
    for (int k = 0; k < kCells; ++k) {
        XoUIElement* c = cell(k);
        if (!c) continue;
        c->setScale(0);
        c->setVisible(true);
        // Drops a pop-in still running from an earlier call, so that two scale actions do not work
        // on the same cell.
        c->stopAllActions();
        c->runUIAction(XoUIActionSequence::create(
            {XoUIActionDelayTime::create(kPopStep * k), XoUIActionScaleTo::create(kPopTime, 1)}));
    }
}

// ---- entry and exit ----

void TPersonalSkill::onEnter(XoUIElement* root) {
    // A scope still held from an earlier entry is given up before the new root takes over.
    m_scope.release();
    m_Root = root;
    setVisible(m_Root, kWindow, false);
    // The processor and the reply target are set before the request below goes out, so that its
    // answer finds this panel.
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_screen, this);
    processor().Send_SKILL_GetSkillList(playerId());
}

void TPersonalSkill::onExit(XoUIElement* root) {
    // The exit of an earlier root must not clear the state of the root that entered after it.
    if (root != m_Root) return;
    if (m_Root) m_Root->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
    m_sender = nullptr;
    m_skillInfo.reset();
    m_selectItemCheckbox = nullptr;
    // No cell has index -1 and hasSkill refuses it, so it stands for "nothing selected".
    m_selectItemIndex = -1;
}

// ---- the skill book ----

bool TPersonalSkill::hasSkill(int index) const {
    return m_skillInfo && index >= 0 && index < std::min(m_skillInfo->skillId.size(), kCells);
}

XoUIElement* TPersonalSkill::cell(int index) const { return findChild(m_Root, cellName(index)); }

void TPersonalSkill::setTouchable(XoUIElement* under, const char* name, bool on) const {
    if (XoUIElement* e = findChild(under, name)) e->setTouchEnable(on);
}

void TPersonalSkill::setSkillInfo(SkillInfo info) {
    m_skillInfo = std::move(info);
    skillListBack();
}

void TPersonalSkill::skillListBack() {
    // The list can be stored without a panel to show it; building waits until both are there.
    if (!m_Root || !m_skillInfo) return;
    const SkillInfo& s = *m_skillInfo;
    const int level = playerLevel();

    if (XoUIElement* heads = findChild(m_Root, kTypeContainer)) {
        heads->removeAllChildren();
        for (int c = 0; c < kColumns; ++c) {
            XoUIElementPtr head = createRootElement(kHeadLayout);
            // Without the heading layout no column can get its heading; the cells below are still
            // built.
            if (!head) break;
            head->setName("PackSkillType" + std::to_string(c));
            head->setTag(c);
            head->setVisible(true);
            head->setAnchorPoint(0.5, 0.5);
            head->setRelativeSize(1.0 / kColumns, 1);
            // Centres the heading in its quarter of the width: columns 0 to 3 stand at 0.125,
            // 0.375, 0.625 and 0.875.
            head->setRelativePosition((c + 0.5) / kColumns, 0.5);
            setFile(head.get(), "skillType", kColumnPictures[c]);
            // A column whose first skill the list does not hold shows no limit.
            const bool known = hasSkill(c * kRows);
            // The first skill of a column speaks for the whole column: column 2 reads the limit at
            // index 6. With a limit of 20, a player of level 12 sees a grey line and the limit
            // text, one of level 20 neither.
            const bool locked = known && level < s.levelLimit[c * kRows];
            if (XoUIElement* line = findChild(head.get(), "skillLine")) line->setColor(locked ? kGrey : kPlain);
            setVisible(head.get(), "skillLevelLimitTTF", locked);
            if (locked)
                setText(head.get(), "skillLevelLimitTTF",
                        std::to_string(s.levelLimit[c * kRows]) + TClientText::txt_skill_levelLimit);
            heads->addChild(head);
        }
    }

    // The old check box belongs to a cell removed just below. Forgetting it first keeps
    // selectSkillItem from unchecking a box that has gone.
    m_selectItemCheckbox = nullptr;
    m_selectItemIndex = -1;
    if (XoUIElement* cells = findChild(m_Root, kCellContainer)) {
        cells->removeAllChildren();
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                // The list runs down the columns, not along the rows: column 2, row 1 is index 7.
                // EquipBack divides by kRows to get the column back, so both must keep this order.
                const int i = c * kRows + r;
                if (!hasSkill(i)) continue;
                XoUIElementPtr item = createRootElement(kCellLayout);
                if (!item) break;
                item->setName(cellName(i));
                item->setTag(i);
                item->setAnchorPoint(0.5, 0.5);
                item->setRelativeSize(1.0 / kColumns, 1.0 / kRows);
                // Rows are counted from the top while the position grows towards 1, hence the
                // subtraction: row 0 lies at about 0.83, row 1 at 0.5 and row 2 at about 0.17.
                item->setRelativePosition((c + 0.5) / kColumns, 1 - (r + 0.5) / kRows);
                // onSkillItemSelected receives only the box and reads the cell's index from this
                // tag.
                if (XoUIElement* box = findChild(item.get(), "itemClickBtn")) box->setTag(i);
                // Both looks get the same icon and tint, so the cell reads the same whether it is
                // selected or not. Grey marks a skill not learnt yet; studyBack takes it off
                // again.
                for (const char* look : {"skillNotSelectState", "skillSelectState"}) {
                    if (XoUIElement* e = findChild(item.get(), look)) {
                        e->setFile(s.skillIcon[i]);
                        e->setColor(s.skillStatus[i] == NOT_LEARNT ? kGrey : kPlain);
                    }
                }
                setVisible(item.get(), "skillSelectPic", false);
                setDigits(item.get(), "skillItemLevel", std::to_string(s.skillLevel[i]));
                setVisible(item.get(), "levelUpPic", s.isUpgrade[i]);
                setFile(item.get(), "skillItemNamePic", s.skillNameIcon[i]);
                setVisible(item.get(), "skillItemIsEquip", s.skillStatus[i] == EQUIPPED);
                setVisible(item.get(), "skillClipping", s.skillStatus[i] == EQUIPPED);
                cells->addChild(item);
            }
        }
    }

    // Needs the cells built above, since it finds them by name. With an empty list it only hides
    // the three action buttons.
    selectSkillItem(0);
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    if (stb.m_Direct_Enter_Skill_Page && m_sender)
        stb.CreateFocusCheckBox(m_sender, stb.m_ElementFlag, 1, nullptr, FOUCE_TYPE1);
    // Comes last because show looks up the finished cells and shrinks them to nothing before they
    // pop in.
    show();
}

void TPersonalSkill::selectSkillItem(int index) {
    XoUIElement* c = cell(index);
    // Without a cell or a skill the selection fields stay as they are; only the buttons go, as
    // there is nothing they could act on.
    if (!c || !hasSkill(index)) {
        for (const char* b : {"learnButton", "equipButton", "levelUpButton"}) setVisible(m_Root, b, false);
        return;
    }
    if (m_selectItemCheckbox) m_selectItemCheckbox->setCheckIndex(0);
    // When the same cell is chosen again its glow is left alone here, because it is restarted
    // below.
    if (XoUIElement* old = cell(m_selectItemIndex); old && m_selectItemIndex != index)
        setVisible(old, "skillSelectPic", false);
    const SkillInfo& s = *m_skillInfo;
    m_selectItemCheckbox = findChild<XoUICheckBox>(c, "itemClickBtn");
    if (m_selectItemCheckbox) m_selectItemCheckbox->setCheckIndex(1);
    m_selectItemIndex = index;
    if (XoUIElement* glow = findChild(c, "skillSelectPic")) {
        glow->setVisible(true);
        // Clears a running glow so that a second press starts it anew: from scale 0.55 and
        // invisible to 0.45 and opaque within 0.1 s.
        glow->stopAllActions();
        glow->setScale(0.55);
        glow->setOpacity(0);
        glow->runUIAction(
            XoUIActionSpawn::create({XoUIActionScaleTo::create(0.1, 0.45), XoUIActionFadeTo::create(0.1, 255)}));
    }
    setVisible(c, "levelUpPic", s.isUpgrade[index]);

    setFile(m_Root, "skillPic", s.skillIcon[index]);
    setText(m_Root, "skillName", s.skillName[index]);
    setText(m_Root, "skillDescripe", s.skillDesc[index]);
    const bool learnt = s.skillStatus[index] != NOT_LEARNT;
    // Learn excludes the other two buttons: an unlearnt skill shows learn alone, a learnt or
    // equipped one shows equip and level-up.
    setVisible(m_Root, "learnButton", !learnt);
    setVisible(m_Root, "equipButton", learnt);
    setVisible(m_Root, "levelUpButton", learnt);
    // Below the level limit the button stays in view but takes no touch; a level equal to the
    // limit is enough.
    setTouchable(m_Root, "learnButton", playerLevel() >= s.levelLimit[index]);
    setTouchable(m_Root, "equipButton", s.skillStatus[index] != EQUIPPED);
    setTouchable(m_Root, "levelUpButton", s.isUpgrade[index]);
}

void TPersonalSkill::onSkillItemSelected(XoUIElement* box) {
    if (!box) return;
    selectSkillItem(box->getTag());
    if (auto* b = XoUIElement::castTo<XoUICheckBox>(box)) b->setCheckIndex(0);
}

void TPersonalSkill::onLearnBtnClick(XoUIElement*) {
    TUITeachPanel::getInstance().doNextActive();
    if (!hasSkill(m_selectItemIndex)) return;
    // Nothing is sent yet. The lambda captures nothing and comes back through the singleton, where
    // learnCallback sends the request on a yes.
    TMsgManager::getInstance().showAlertWithYesAndNo(
        m_skillInfo->studyTip[m_selectItemIndex], this,
        [](XoObject*, int code) { TPersonalSkill::getInstance().learnCallback(code); });
}

void TPersonalSkill::learnCallback(int code) {
    // The selection is checked again because the panel may have been left while the question stood
    // open, which clears the list and the index.
    if (code != RET_CONFIRM || !hasSkill(m_selectItemIndex)) return;
    processor().Send_SKILL_StudySkill(playerId(), m_skillInfo->skillId[m_selectItemIndex]);
}

void TPersonalSkill::studyBack(bool isSuccess, const std::string& message) {
    TMsgManager::getInstance().showATip(message);
    // The message is shown either way, but a refusal changes neither the list nor the cells.
    if (!isSuccess || !hasSkill(m_selectItemIndex)) return;
    if (XoUIElement* c = cell(m_selectItemIndex)) {
        for (const char* look : {"skillNotSelectState", "skillSelectState"})
            if (XoUIElement* e = findChild(c, look)) e->setColor(kPlain);
    }
    // Does the rest of the work: the status goes straight from NOT_LEARNT to EQUIPPED, the
    // column's former equipped skill steps back, and the buttons are refreshed.
    EquipBack();
}

void TPersonalSkill::onEquipBtnClick(XoUIElement*) {
    if (!hasSkill(m_selectItemIndex)) return;
    processor().Send_SKILL_EquipSkill(playerId(), m_skillInfo->skillId[m_selectItemIndex]);
}

void TPersonalSkill::EquipBack() {
    const int s = m_selectItemIndex;
    if (!hasSkill(s)) return;
    SkillInfo& info = *m_skillInfo;
    // Index 7 gives column 2, so the loop below walks over cells 6 to 8.
    const int column = s / kRows;
    for (int i = column * kRows; i < column * kRows + kRows; ++i) {
        if (!hasSkill(i)) continue;
        XoUIElement* c = cell(i);
        setVisible(c, "skillItemIsEquip", false);
        setVisible(c, "skillClipping", false);
        // Only an equipped skill steps back to LEARNT. Setting all three would turn unlearnt
        // neighbours into learnt ones.
        if (info.skillStatus[i] == EQUIPPED) info.skillStatus[i] = LEARNT;
    }
    info.skillStatus[s] = EQUIPPED;
    setVisible(cell(s), "skillItemIsEquip", true);
    setVisible(cell(s), "skillClipping", true);
    // Selecting the cell again redraws the buttons from the new status, so equip no longer takes a
    // touch.
    selectSkillItem(s);
}

bool TPersonalSkill::IsLearnSelectSkill() const {
    // Only a selected skill known to be unlearnt gives false; a missing or empty list and a
    // missing selection count as learnt.
    if (!m_skillInfo || m_skillInfo->skillStatus.empty()) return true;
    if (!hasSkill(m_selectItemIndex)) return true;
    return m_skillInfo->skillStatus[m_selectItemIndex] != NOT_LEARNT;
}

// ---- the level-up window ----

void TPersonalSkill::onLevelUpBtnClick(XoUIElement*) {
    if (!hasSkill(m_selectItemIndex)) return;
    // The window does not open here but in GetUpSkillCondition, when the reply brings its values.
    processor().Send_SKILL_GetUpSkillCondition(playerId(), m_skillInfo->skillId[m_selectItemIndex]);
}

void TPersonalSkill::GetUpSkillCondition(const UpCondition& c) {
    XoUIElement* w = findChild(m_Root, kWindow);
    if (!w) return;
    const std::string level = TClientText::txt_skill_level;
    setFile(w, "skillIcon", c.skillIcon);
    setText(w, "nowLevelNum", std::to_string(c.currentLevel) + level);
    setText(w, "nowLevelDecrease", c.currentLevelRemark);
    setText(w, "nextLevelNum", std::to_string(c.upgradeLevel) + level);
    setText(w, "nextLevelDecrease", c.upgradeLevelRemark);
    // Kept because the level-up answer brings no description; levelUpSeccess makes this text the
    // skill's own.
    m_strUpgradeLevelRemark = c.upgradeLevelRemark;
    if (auto* box = findChild<XoUIFreeTextBox>(w, "skillDecripe")) box->setFreeText(c.exaltationRemark);

    // The two requirement rows, as far as the lists hold them.
    struct Row {
        const char *row, *pic, *kind, *state, *owned, *needed;
    };
    static constexpr Row kRequirementRows[] = {
        {"lvUpMoney", "lvUpMoneyPic", "moneyName", "moneyState", "nowMoney", "needMoney"},
        {"lvUpMeterial", "lvUpMeterialPic", "MeterialName", "meterialState", "nowMeterial", "needMeterial"},
    };
    // Starts as true so that a reply without a material row does not block the button.
    bool materialMet = true;
    for (int e = 0; e < 2; ++e) {
        const Row& r = kRequirementRows[e];
        XoUIElement* row = findChild(w, r.row);
        // The count list decides whether a row exists. The other lists may be shorter and are
        // therefore read through at.
        const bool held = e < (int)c.shopItemCount.size();
        if (row) row->setVisible(held);
        if (!held) continue;
        const int needed = c.shopItemCount[e], owned = at(c.myShopItemCount, e);
        const bool met = needed <= owned;
        const std::string remark = at(c.meetMessage, e);
        setFile(w, r.pic, at(c.shopItemIcon, e));
        setText(w, r.kind, at(c.shopitemTypeName, e));
        // A remark from the server takes the place of the item's name.
        setText(w, r.state, remark.empty() ? at(c.shopItemName, e) : remark);
        setText(w, r.owned, std::to_string(owned));
        setText(w, r.needed, "/" + std::to_string(needed));
        setFontColor(w, r.state, met ? kGreen : kRed);
        setFontColor(w, r.owned, met ? kGreen : kRed);
        if (e == 1) materialMet = met;
    }
    // An unmet money row only turns red; the server's answer decides.
    setTouchable(w, "levelUplevelUpBtn", materialMet);

    m_upgradePercentage = c.upgradePercentage;
    m_addPercentage = c.addPercentage;
    m_addShopItemId = c.addShopItemId;
    m_addShopItemCount = c.addShopItemCount;
    // The stepper starts from zero with each reply; a count left from another skill would
    // otherwise go out with the next attempt.
    m_ShopItemAddNum = 0;
    setText(w, "seccessRateNum", std::to_string(c.upgradePercentage) + "%");
    setText(w, "seccessRateTip", c.addShopItemName + TClientText::txt_skill_Up);
    setText(w, "seccessRateTip2", "+" + std::to_string(c.addPercentage) + "%");
    setDigits(w, "seccessRateMeterialNum", "0");
    setFile(w, "lvUpSeccessRatePic", c.addShopItemIcon);
    setTouchable(w, "addBtn", c.addShopItemCount >= 1);
    setTouchable(w, "decreasebtn", false);
    w->setVisible(true);
}

int TPersonalSkill::shownRate() const {
    // Without rate items the base is given as it came, without the cap.
    if (m_ShopItemAddNum <= 0) return m_upgradePercentage;
    // Worked out in long long so that a large product cannot overflow before the cap. Base 60 with
    // 15 points each gives 90 for two items; three would give 105 and are shown as 100.
    const long long rate = (long long)m_upgradePercentage + (long long)m_addPercentage * m_ShopItemAddNum;
    return (int)std::min(rate, 100LL);
}

void TPersonalSkill::showRate() {
    XoUIElement* w = findChild(m_Root, kWindow);
    setText(w, "seccessRateNum", std::to_string(shownRate()) + "%");
    setDigits(w, "seccessRateMeterialNum", std::to_string(m_ShopItemAddNum));
}

void TPersonalSkill::addBtnClick(XoUIElement*) {
    // Held to what the plus button allows, also when it is pressed otherwise than by a touch.
    if (m_ShopItemAddNum >= m_addShopItemCount || (m_ShopItemAddNum > 0 && shownRate() >= 100)) return;
    ++m_ShopItemAddNum;
    showRate();
    XoUIElement* w = findChild(m_Root, kWindow);
    setTouchable(w, "decreasebtn", m_ShopItemAddNum > 0);
    // Plus stops at the stock or at 100, whichever comes first. With base 60, 15 points and five
    // items it is still open after the second (90) and closed after the third (100).
    setTouchable(w, "addBtn", m_ShopItemAddNum < m_addShopItemCount && shownRate() < 100);
}

void TPersonalSkill::decreasebtnClick(XoUIElement*) {
    if (m_ShopItemAddNum > 0) --m_ShopItemAddNum;
    XoUIElement* w = findChild(m_Root, kWindow);
    setTouchable(w, "decreasebtn", m_ShopItemAddNum > 0);
    // Taking an item back opens plus by stock alone; addBtnClick still tests the rate itself.
    setTouchable(w, "addBtn", m_ShopItemAddNum < m_addShopItemCount);
    showRate();
}

void TPersonalSkill::levelUplevelUpBtnClick(XoUIElement*) {
    if (!hasSkill(m_selectItemIndex)) return;
    // Sends the number of rate items chosen, not the rate shown; 0 means the attempt runs on the
    // base rate.
    processor().Send_SKILL_UpSkill(playerId(), m_skillInfo->skillId[m_selectItemIndex], m_addShopItemId,
                                   m_ShopItemAddNum);
    // Closed without waiting for the answer, so the same values cannot be sent again from this
    // window; upSkillBack reports the result.
    setVisible(m_Root, kWindow, false);
}

void TPersonalSkill::upSkillBack(int status, const std::string& message, int skillLevel, bool isUpgrade) {
    TMsgManager::getInstance().showATip(message);
    // Only UP_DONE touches the local copy. The other answers show their message and leave level
    // and description as they were.
    if (status == UP_DONE) levelUpSeccess(skillLevel, isUpgrade);
    TScenePersonalPack::getInstance().refreshPack();
}

void TPersonalSkill::levelUpSeccess(int skillLevel, bool isUpgrade) {
    const int s = m_selectItemIndex;
    if (!hasSkill(s)) return;
    SkillInfo& info = *m_skillInfo;
    info.skillLevel[s] = skillLevel;
    // Written into the list as well as the label, so that selecting the skill again later shows
    // the new text.
    info.skillDesc[s] = m_strUpgradeLevelRemark;
    info.isUpgrade[s] = isUpgrade;
    XoUIElement* c = cell(s);
    setVisible(c, "levelUpPic", isUpgrade);
    setDigits(c, "skillItemLevel", std::to_string(skillLevel));
    setText(m_Root, "skillDescripe", info.skillDesc[s]);
    // Of the three action buttons only this one depends on the values just changed, so the cell
    // need not be selected again.
    setTouchable(m_Root, "levelUpButton", isUpgrade);
    TUILevelUp::getInstance().createLevelUp(TUILevelUp::SKILL_UP);
}

void TPersonalSkill::OnCloseBtnClick(XoUIElement*) { setVisible(m_Root, kWindow, false); }
