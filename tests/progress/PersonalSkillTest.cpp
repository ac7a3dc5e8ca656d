// The skill book of the personal centre: the columns and their level limits,
// the cells, selection and the left part, learning, equipping, the remote's
// entry focus, short lists; and the level-up window: requirements, the rate
// stepper, the attempt and its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/popup/TUILevelUp.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TPersonalSkill.h"
#include "progress/TScenePersonalPack.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/progress/PersonalCentreSupport.h"

namespace {
using P = TProtocol;

// The tests fill this by position in braces, as in {15, 3, EQUIPPED, 1, true}, so the order of the
// fields matters.
struct Skill {
    int skillId = 1;
    int level = 1;
    int status = TPersonalSkill::LEARNT;
    int levelLimit = 1;
    bool isUpgrade = false;
};

// n skills with ids 11.., all learnt at level 1, none equipped.
std::vector<Skill> skills(int n) {
    std::vector<Skill> v;
    // The id is the index plus 11, which is where the ids 18 and 19 expected for indexes 7 and 8
    // come from.
    for (int i = 0; i < n; ++i) v.push_back({11 + i, 1, TPersonalSkill::LEARNT, 1, false});
    return v;
}

std::string nameOf(int i) { return "技能" + std::to_string(i); }

// Names, icons and texts come from the position in the list and not from the skill's id, so a test
// can tell from a label which entry is drawn. Every field gets one value per skill, since the
// lists are parallel.
TMessage::SKILL_GetSkillListOk skillList(const std::vector<Skill>& list) {
    TMessage::SKILL_GetSkillListOk l;
    for (int i = 0; i < (int)list.size(); ++i) {
        const Skill& s = list[i];
        l.skillId.push(s.skillId), l.skillName.push(nameOf(i)), l.skillLevel.push(s.level);
        l.skillIcon.push("ui/skill/s" + std::to_string(i) + ".png");
        l.skillNameIcon.push("ui/skill/n" + std::to_string(i) + ".png");
        // Three skills share a type: indexes 0 to 2 get type 1 and indexes 9 to 11 get type 4.
        // This matches the book's columns of three.
        l.skillDesc.push("说明" + std::to_string(i)), l.skillType.push(i / 3 + 1), l.skillStatus.push(s.status);
        l.levelLimit.push(s.levelLimit), l.isUpgrade.push(s.isUpgrade);
        l.studyTip.push("学习" + nameOf(i) + "需要100金币，确定吗？");
    }
    return l;
}

// One row of the level-up window. The requirement is met when needed is not above owned, so equal
// numbers count as met. The remark is the server's text for the row and stays empty when there is
// nothing to say.
struct Requirement {
    std::string kind, name;
    int needed = 0, owned = 0;
    std::string remark;
};

// The window's data that tests vary: the base rate, the points each rate item adds and how many of
// those items the player owns. By default both rows are met, with 500 of 100 gold and 3 of 2
// pages, so the attempt button is open.
struct Condition {
    int base = 60, points = 15, rateItems = 5;
    std::vector<Requirement> rows = {{"金币", "金币", 100, 500, ""}, {"材料", "技能书页", 2, 3, ""}};
};

// The reply's skill id is always 12, whichever skill is selected. The attempt test works on skill
// 11 and expects 11 to be sent, so the id of an attempt must come from the selection and not from
// this reply.
TMessage::SKILL_GetUpSkillConditionOk condition(const Condition& c) {
    TMessage::SKILL_GetUpSkillConditionOk m{.skillId = 12,
                                            .skillName = "技能",
                                            .skillIcon = "ui/skill/s1.png",
                                            .skillNameIcon = "ui/skill/n1.png",
                                            .currentLevel = 1,
                                            .currentLevelRemark = "一级说明",
                                            .upgradeLevel = 2,
                                            .upgradeLevelRemark = "二级说明",
                                            .exaltationRemark = "<T C=\"0,255,0\">更强</T>",
                                            .upgradePercentage = c.base};
    // The requirement lists are parallel as well. Position decides the role: the first row is
    // shown as the money and the second as the material.
    for (const Requirement& r : c.rows) {
        m.shopitemTypeName.push(r.kind), m.shopItemId.push(900), m.shopItemName.push(r.name);
        m.shopItemIcon.push("ui/item/" + r.name + ".png"), m.shopItemCount.push(r.needed);
        m.myShopItemCount.push(r.owned), m.meetMessage.push(r.remark);
    }
    // The rate item is separate from the requirement rows. Its id 777 differs from their 900, so a
    // request carrying the wrong one is noticed.
    m.addShopItemId = 777, m.addShopItemName = "幸运符", m.addShopItemIcon = "ui/item/luck.png";
    m.addShopItemCount = c.rateItems, m.addPercentage = c.points;
    return m;
}

TPersonalSkill& book() { return TPersonalSkill::getInstance(); }

// Keeps the order of a real session: the book asks for its list when shown, and the window asks
// for its condition when the button is touched. Each helper checks that request before answering
// it.
class PersonalSkill : public PersonalCentreFixture {
protected:
    void SetUp() override {
        PersonalCentreFixture::SetUp();
        // Level limits are compared with this level. The default limit of 1 is open to the player,
        // 10 is just open and 12 is locked.
        TGlobal::getInstance().m_tPlayer.playerLevel = 10;
    }
    // The personal centre on the skill book, its list request answered with these skills.
    void openBook(const std::vector<Skill>& list) {
        TScenePersonalPack::getInstance().replacePackWithSkill();
        // The frames let the scene change happen and the request go out; before them there is no
        // root to check.
        frames();
        ASSERT_NE(nullptr, book().m_Root);
        auto asked = server.expect(P::MAIN_SKILL, P::SKILL_GetSkillList);
        ASSERT_TRUE(asked) << server.lastError();
        EXPECT_EQ(7, read<TMessage::SKILL_GetSkillList>(*asked).playerId);
        // The loading box has to be up between the request and its answer, so it is checked before
        // the reply is pushed.
        EXPECT_TRUE(loadingShown());
        server.push(skillList(list));
        frames();
        // The last of twelve cells starts at 0.55 s and ends at 0.65 s, so after one second all
        // are at full scale.
        h.advance(1);  // the cells' pop-in
    }
    // The level-up window of the selected skill, opened with this condition.
    void openWindow(const Condition& c) {
        // The touch succeeds only when the selected skill has isUpgrade set, so tests set it on
        // skill 0, which is selected when the list arrives.
        ASSERT_TRUE(h.touch("levelUpButton"));
        frames();
        auto asked = server.expect(P::MAIN_SKILL, P::SKILL_GetUpSkillCondition);
        ASSERT_TRUE(asked) << server.lastError();
        // Compares the request with the live selection, so the helper works for whichever skill a
        // test has chosen.
        EXPECT_EQ(book().m_skillInfo->skillId[book().m_selectItemIndex],
                  read<TMessage::SKILL_GetUpSkillCondition>(*asked).skillId);
        server.push(condition(c));
        frames();
        ASSERT_TRUE(visible("skillLevelUpCont"));
    }
    XoColor colour(const std::string& name) const {
        auto* l = h.findAs<XoUILabelTTF>(name);
        // The fallback is neither the green nor the red of the requirement rows, so a missing
        // label fails either comparison.
        return l ? l->getFontColor() : XoColor{1, 2, 3};
    }
    XoUIElement* cell(int i) const { return h.find(TPersonalSkill::cellName(i)); }
    XoUIElement* inCell(int i, const char* name) const { return findChildElement(cell(i), name); }
    std::string cellLevel(int i) const {
        // The level is drawn with an atlas font label, so a cast to the ordinary text label would
        // not fit here.
        auto* l = XoUIElement::castTo<XoUILabelAtlasFont>(inCell(i, "skillItemLevel"));
        return l ? l->getText() : "(none)";
    }
    // A tint with less than full red counts as grey. A missing picture gives false too, so a false
    // result alone does not prove that the cell is drawn.
    bool grey(int i) const {
        XoUIElement* look = inCell(i, "skillNotSelectState");
        return look && look->getColor().r < 255;
    }
    // The touch goes to the check box inside the cell, which carries the cell's index as its tag.
    void touchCell(int i) { touchElement(inCell(i, "itemClickBtn")); }
    // Reads through m_skillInfo, which is empty after the book closes, so call this only while a
    // list is loaded.
    int status(int i) const { return book().m_skillInfo->skillStatus[i]; }
};
}  // namespace

// ---- the book ----

TEST_F(PersonalSkill, ColumnsOpenAtTheirFirstSkillsLevelLimit) {
    // Player level 10: column 0 at 10 (equal: open), column 1 at 12, column 2
    // at 1 with a later skill at 20, column 3 at 30.
    std::vector<Skill> list = skills(12);
    // Each pass sets one skill in each of columns 0, 1 and 3, so all three skills of a column
    // share its limit. Column 2 keeps the default of 1.
    for (int i = 0; i < 3; ++i) list[i].levelLimit = 10, list[3 + i].levelLimit = 12, list[9 + i].levelLimit = 30;
    // Skill 7 sits in the open column 2 but is itself above the player's level, which separates
    // the column's limit from the skill's own.
    list[7].levelLimit = 20;
    // The learn button appears only for skills not yet learnt, so the four skills selected at the
    // end are made so.
    list[0].status = list[3].status = list[6].status = TPersonalSkill::NOT_LEARNT;
    list[7].status = TPersonalSkill::NOT_LEARNT;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    struct Case {
        int column;
        bool locked;
        std::string picture;
    };
    for (const Case& c : {Case{0, false, "ui/player/bg06.png"}, Case{1, true, "ui/player/bg08.png"},
                          Case{2, false, "ui/player/bg07.png"}, Case{3, true, "ui/player/bg09.png"}}) {
        SCOPED_TRACE(c.column);
        XoUIElement* head = h.find("PackSkillType" + std::to_string(c.column));
        ASSERT_NE(nullptr, head);
        EXPECT_EQ(c.column, head->getTag());
        // The picture belongs to the column and not to the lock: each of the four cases expects a
        // different one.
        EXPECT_EQ(c.picture, findChildElement(head, "skillType")->getFile());
        XoUIElement* limit = findChildElement(head, "skillLevelLimitTTF");
        EXPECT_EQ(c.locked, limit->isVisible());
        if (c.locked) {
            // The shown limit is that of the column's first skill: for column 3 that is list[9],
            // hence 30.
            EXPECT_EQ(std::to_string(list[c.column * 3].levelLimit) + TClientText::txt_skill_levelLimit,
                      XoUIElement::castTo<XoUILabelTTF>(limit)->getText());
        }
        // A locked column's line is darkened, told by a red part below 255 as in grey().
        EXPECT_EQ(c.locked, findChildElement(head, "skillLine")->getColor().r < 255);
    }
    // The learn button by each skill's own limit.
    struct Learn {
        int index;
        bool touchable;
    };
    // At level 10, skill 0 with limit 10 can be learnt and skill 3 with limit 12 cannot. Skill 7
    // with limit 20 cannot either, although its column is open.
    for (const Learn& l : {Learn{0, true}, Learn{3, false}, Learn{6, true}, Learn{7, false}}) {
        SCOPED_TRACE(l.index);
        book().selectSkillItem(l.index);
        // The button stays visible when the limit is too high; only its touch is taken away.
        EXPECT_TRUE(visible("learnButton"));
        EXPECT_FALSE(visible("equipButton"));
        EXPECT_EQ(l.touchable, touchable("learnButton"));
    }
}

TEST_F(PersonalSkill, CellsShowEachSkillInItsColumnAndRow) {
    std::vector<Skill> list = skills(12);
    // The id stays 15, the value skills() gives index 4, while everything the cell shows for its
    // state changes at once.
    list[4] = {15, 3, TPersonalSkill::EQUIPPED, 1, true};
    list[8].status = TPersonalSkill::NOT_LEARNT;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        XoUIElement* c = cell(i);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(i, c->getTag());
        // The box carries the same index as its cell, because the touch arrives at the box.
        EXPECT_EQ(i, inCell(i, "itemClickBtn")->getTag());
        EXPECT_DOUBLE_EQ(1, c->getScale()) << "popped in";
        // Column i / 3 left to right, row i % 3 from the top.
        EXPECT_DOUBLE_EQ((i / 3 + 0.5) / 4, c->getRelativePosition().x);
        // The vertical position counts from the bottom. Cell 4 is in column 1 and row 1, so it
        // stands at x = 1.5 / 4 = 0.375 and y = 1 - 1.5 / 3 = 0.5.
        EXPECT_DOUBLE_EQ(1 - (i % 3 + 0.5) / 3, c->getRelativePosition().y);
        EXPECT_EQ("ui/skill/s" + std::to_string(i) + ".png", inCell(i, "skillSelectState")->getFile());
        EXPECT_EQ("ui/skill/n" + std::to_string(i) + ".png", inCell(i, "skillItemNamePic")->getFile());
        EXPECT_EQ(i == 8, grey(i));
        EXPECT_EQ(i == 4 ? "3" : "1", cellLevel(i));
        // The upgrade mark, the equipped mark and the clipping all belong to skill 4 alone, so a
        // value read from a neighbouring cell would show in two passes.
        EXPECT_EQ(i == 4, inCell(i, "levelUpPic")->isVisible());
        EXPECT_EQ(i == 4, shown(inCell(i, "skillItemIsEquip")));
        EXPECT_EQ(i == 4, inCell(i, "skillClipping")->isVisible());
    }
    // Nothing has been touched yet: the first skill is selected by the arrival of the list, and
    // the left part is filled from it.
    EXPECT_EQ(0, book().m_selectItemIndex);
    EXPECT_EQ(nameOf(0), label("skillName"));
    EXPECT_EQ("说明0", label("skillDescripe"));
    EXPECT_EQ("ui/skill/s0.png", h.find("skillPic")->getFile());
    EXPECT_FALSE(loadingShown()) << "the list closes the loading box";
}

TEST_F(PersonalSkill, TheLeftPartsButtonsFollowTheSelectedSkill) {
    std::vector<Skill> list = skills(12);
    list[1].status = TPersonalSkill::NOT_LEARNT;
    list[2].status = TPersonalSkill::EQUIPPED;
    list[3].isUpgrade = true;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    struct Case {
        int index;
        bool learn, equipShown, equipTouchable, upTouchable;
    };
    // One case for each state: learnt, not learnt, equipped, and learnt with an upgrade ready. An
    // equipped skill keeps its equip button on show but untouchable, and a skill not learnt shows
    // neither equip nor level-up.
    for (const Case& c : {Case{0, false, true, true, false}, Case{1, true, false, false, false},
                          Case{2, false, true, false, false}, Case{3, false, true, true, true}}) {
        SCOPED_TRACE(c.index);
        touchCell(c.index);
        EXPECT_EQ(c.index, book().m_selectItemIndex);
        EXPECT_EQ(0, XoUIElement::castTo<XoUICheckBox>(inCell(c.index, "itemClickBtn"))->getCheckIndex())
            << "the touched box goes back to index 0";
        EXPECT_TRUE(inCell(c.index, "skillSelectPic")->isVisible());
        EXPECT_EQ(nameOf(c.index), label("skillName"));
        EXPECT_EQ(c.learn, visible("learnButton"));
        EXPECT_EQ(c.equipShown, visible("equipButton"));
        EXPECT_EQ(c.equipShown, visible("levelUpButton"));
        // Whether a button takes a touch is checked only when it is on show, since the learn case
        // hides both.
        if (c.equipShown) {
            EXPECT_EQ(c.equipTouchable, touchable("equipButton"));
            EXPECT_EQ(c.upTouchable, touchable("levelUpButton"));
        }
    }
    // Skill 3 was touched last, so the glow given to skill 0 in the first pass must be gone.
    EXPECT_FALSE(inCell(0, "skillSelectPic")->isVisible()) << "one glow at a time";
    // Selecting works on the list already held and needs no request.
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(PersonalSkill, LearningAsksTheServersQuestionAndMakesTheSkillTheColumnsEquippedOne) {
    std::vector<Skill> list = skills(12);
    // Skills 6 to 8 form column 2. With 6 equipped, learning 7 has to take the equipped place from
    // it.
    list[6].status = TPersonalSkill::EQUIPPED;
    list[7].status = TPersonalSkill::NOT_LEARNT;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    touchCell(7);
    ASSERT_TRUE(h.touch("learnButton"));
    frames();
    // The question is the studyTip sent with the list, shown as it stands; the client does not
    // build it.
    EXPECT_EQ("学习" + nameOf(7) + "需要100金币，确定吗？", question());
    ASSERT_TRUE(h.touch("btnCancel"));
    frames();
    // The cancel comes first so that a request sent too early, on the touch of the learn button,
    // would be caught here.
    EXPECT_TRUE(server.expectNothing()) << "a cancel sends nothing";

    ASSERT_TRUE(h.touch("learnButton"));
    frames();
    ASSERT_TRUE(h.touch("btnConfirm"));
    frames();
    auto study = server.expect(P::MAIN_SKILL, P::SKILL_StudySkill);
    ASSERT_TRUE(study) << server.lastError();
    const auto studySkill = read<TMessage::SKILL_StudySkill>(*study);
    EXPECT_EQ(7, studySkill.playerId);
    // Index 7 is sent as id 11 + 7 = 18, so an index sent in place of the id would fail.
    EXPECT_EQ(18, studySkill.skillId);
    EXPECT_TRUE(loadingShown());

    // Refused: nothing changes.
    server.push(
        TMessage::SKILL_StudySkillOk{.isSuccess = false, .message = "金币不足", .itemId = 0, .currencyType = 2});
    frames();
    // The server's message is shown as the tip, while the skill stays not learnt and grey.
    EXPECT_EQ("金币不足", tip());
    EXPECT_EQ(TPersonalSkill::NOT_LEARNT, status(7));
    EXPECT_TRUE(grey(7));
    EXPECT_FALSE(book().IsLearnSelectSkill());

    // This answer names no skill, so the book applies it to the selected one. It is pushed without
    // a second request, as the refusal above left the selection on skill 7.
    server.push(TMessage::SKILL_StudySkillOk{.isSuccess = true, .message = "学习成功", .itemId = 0, .currencyType = 2});
    frames();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(TPersonalSkill::EQUIPPED, status(7));
    // A column holds one equipped skill, so skill 6 falls back to learnt and is not lost.
    EXPECT_EQ(TPersonalSkill::LEARNT, status(6)) << "the column's other equipped skill";
    EXPECT_FALSE(grey(7));
    EXPECT_TRUE(inCell(7, "skillItemIsEquip")->isVisible());
    EXPECT_FALSE(inCell(6, "skillItemIsEquip")->isVisible());
    EXPECT_FALSE(visible("learnButton"));
    EXPECT_TRUE(visible("equipButton"));
    // A skill just learnt is already equipped, so there is nothing left to equip.
    EXPECT_FALSE(touchable("equipButton"));
    EXPECT_TRUE(book().IsLearnSelectSkill());
}

TEST_F(PersonalSkill, EquippingTouchesOnlyItsOwnColumn) {
    std::vector<Skill> list = skills(12);
    // One equipped skill in each column: 0 in column 0, 4 in column 1, 6 in column 2 and 11 in
    // column 3. A change that reached beyond its own column would therefore be seen.
    for (int e : {0, 4, 6, 11}) list[e].status = TPersonalSkill::EQUIPPED;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    // Skill 8 shares column 2 with skill 6, so only those two may change places.
    touchCell(8);
    ASSERT_TRUE(h.touch("equipButton"));
    frames();
    auto equip = server.expect(P::MAIN_SKILL, P::SKILL_EquipSkill);
    ASSERT_TRUE(equip);
    const auto equipSkill = read<TMessage::SKILL_EquipSkill>(*equip);
    EXPECT_EQ(7, equipSkill.playerId);
    EXPECT_EQ(19, equipSkill.skillId);
    EXPECT_TRUE(loadingShown());
    // The answer is sent without setting a field, so the new state has to come from the selection.
    server.push(TMessage::SKILL_EquipSkillOk{});
    frames();
    EXPECT_EQ(TClientText::txt_skill_equip, tip());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Skills 0, 4 and 11 keep their places and 8 replaces 6. The loop checks the stored status
        // and the picture for all twelve.
        const bool equipped = i == 0 || i == 4 || i == 8 || i == 11;
        EXPECT_EQ(equipped ? TPersonalSkill::EQUIPPED : TPersonalSkill::LEARNT, status(i));
        EXPECT_EQ(equipped, inCell(i, "skillClipping")->isVisible());
    }
    EXPECT_FALSE(touchable("equipButton"));
}

TEST_F(PersonalSkill, IsLearnSelectSkillBeforeTheListWithItAndAfterTheBookCloses) {
    // Without a list there is no unlearnt skill to report, so the answer is true and not an error.
    EXPECT_TRUE(book().IsLearnSelectSkill()) << "no list yet";
    std::vector<Skill> list = skills(12);
    list[0].status = TPersonalSkill::NOT_LEARNT;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    EXPECT_FALSE(book().IsLearnSelectSkill());
    touchCell(1);
    EXPECT_TRUE(book().IsLearnSelectSkill());
    // Goes back to the unlearnt skill before closing. The true after the close can then come only
    // from the cleared book, since this selection would still give false.
    touchCell(0);
    replaceScene("SceneSample");
    frames();
    EXPECT_EQ(nullptr, book().m_Root);
    EXPECT_FALSE(book().m_skillInfo);
    // With the list gone no index is valid, so the selection returns to -1.
    EXPECT_EQ(-1, book().m_selectItemIndex);
    EXPECT_TRUE(book().IsLearnSelectSkill()) << "closed";
}

TEST_F(PersonalSkill, ShowingTheBookAgainAsksNothingAndPopsTheCellsInAgain) {
    ASSERT_NO_FATAL_FAILURE(openBook(skills(12)));
    // Moves to another tab and back while the scene stays, so the book keeps its list and can be
    // shown from it.
    ASSERT_TRUE(h.touch("XoUICheckBox_ScenePersonalPack_MyInfomation"));
    frames();
    ASSERT_TRUE(h.touch("XoUICheckBox_ScenePersonalPack_Skill"));
    frames();
    EXPECT_TRUE(server.expectNothing()) << "no second list request";
    EXPECT_TRUE(visible("PersonalSkill"));
    // Cell k starts after 0.05 k s and takes 0.1 s.
    h.advance(0.2);
    // Cell 0 is done after 0.1 s, while cell 11 waits until 11 * 0.05 = 0.55 s and is still at
    // scale 0.
    EXPECT_DOUBLE_EQ(1, cell(0)->getScale());
    EXPECT_DOUBLE_EQ(0, cell(11)->getScale());
    // The two advances make 0.8 s, past the 0.65 s at which the last cell finishes.
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(1, cell(11)->getScale());
}

TEST_F(PersonalSkill, ADirectEntryPutsTheFocusOnTheFirstSkillOnceTheListIsDrawn) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    TScenePersonalPack::getInstance().replacePackWithSkill();
    stb.openSkillPageDirectly();
    // The focus is asked for before the cell exists, because cells are built only from the
    // server's list.
    stb.focusName(TPersonalSkill::cellName(0));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_SKILL, P::SKILL_GetSkillList));
    // Asked again while the list is still on its way. With no cell drawn there is nothing to
    // focus, and the ring appears only after the reply below.
    stb.openSkillPageDirectly();
    stb.focusName(TPersonalSkill::cellName(0));
    EXPECT_EQ(nullptr, stb.getCheckBox());
    server.push(skillList(skills(12)));
    frames();
    expectRingOnElement(cell(0), 1, "the first cell");
}

TEST_F(PersonalSkill, ShortListsShowTheSkillsTheyHold) {
    struct Case {
        int count;
    };
    // An empty list, a single skill, a second column filled in part (5 is 3 + 2), and one skill
    // more than the twelve cells.
    for (const Case& c : {Case{0}, Case{1}, Case{5}, Case{13}}) {
        SCOPED_TRACE(c.count);
        std::vector<Skill> list = skills(c.count);
        // A limit above the player's level makes each column that has a skill show its limit, so
        // the missing labels mark the empty columns.
        for (Skill& s : list) s.levelLimit = 50;
        ASSERT_NO_FATAL_FAILURE(openBook(list));
        const int shownCells = std::min(c.count, 12);
        // The count runs one past the last cell, so the list of 13 would reveal a thirteenth cell.
        for (int i = 0; i < 13; ++i) EXPECT_EQ(i < shownCells, cell(i) != nullptr) << i;
        for (int col = 0; col < 4; ++col) {
            XoUIElement* head = h.find("PackSkillType" + std::to_string(col));
            ASSERT_NE(nullptr, head) << "every column has its head";
            // With 5 skills the columns start at 0, 3, 6 and 9, so columns 0 and 1 show a limit
            // while 2 and 3 do not.
            EXPECT_EQ(col * 3 < c.count, findChildElement(head, "skillLevelLimitTTF")->isVisible())
                << "a column without skills shows no limit";
        }
        EXPECT_EQ(c.count > 0, visible("learnButton") || visible("equipButton"));
        // Both indexes must leave the selection alone, which the name of skill 0 below confirms.
        // With 13 skills index 12 exists in the list but has no cell, and it is refused as well.
        book().selectSkillItem(12);
        book().selectSkillItem(-1);
        // Calls the handler directly, past the state of the button. With a skill selected the
        // question opens; with an empty list the call must do nothing.
        book().onLearnBtnClick();
        // These two run only on the empty list, where neither may reach for a skill or send a
        // request.
        if (c.count == 0) book().onEquipBtnClick(), book().onLevelUpBtnClick();
        frames();
        EXPECT_EQ(c.count > 0 ? nameOf(0) : "", label("skillName"));
        if (c.count == 0) {
            EXPECT_TRUE(book().IsLearnSelectSkill());
        }
        // Learning the first skill, when there is one, asks its question.
        EXPECT_EQ(c.count > 0, h.find("MsgBoxConfirmCancel") != nullptr);
        if (c.count > 0) {
            // Cancelled so that the question sends no request and does not stay open into the next
            // pass.
            ASSERT_TRUE(h.touch("btnCancel"));
        }
        frames();
        EXPECT_TRUE(server.expectNothing());
        // Leaving the scene drops the list. Without this the next openBook would wait for a
        // request that a book still holding its list does not send.
        replaceScene("SceneSample");
        frames();
    }
}

TEST_F(PersonalSkill, FieldListsShorterThanTheIdsReadAsEmptyValues) {
    // Opens with an empty list first, so the uneven reply below arrives as a replacement and goes
    // past the skillList helper, which always fills every field.
    ASSERT_NO_FATAL_FAILURE(openBook({}));
    server.push(TMessage::SKILL_GetSkillListOk{.skillId = {1, 2, 3}, .skillName = {"甲"}, .skillStatus = {2}});
    frames();
    h.advance(1);
    ASSERT_TRUE(book().m_skillInfo);
    // The number of skills follows the ids, not the shortest list.
    EXPECT_EQ(3, book().m_skillInfo->skillId.size());
    for (int i = 0; i < 3; ++i) EXPECT_NE(nullptr, cell(i));
    EXPECT_EQ(TPersonalSkill::EQUIPPED, status(0));
    // A missing status reads as not learnt, which is why the learn button shows for skill 2 below.
    EXPECT_EQ(TPersonalSkill::NOT_LEARNT, status(2));
    touchCell(2);
    EXPECT_EQ("", label("skillName"));
    EXPECT_TRUE(visible("learnButton"));
}

// ---- the level-up window ----

TEST_F(PersonalSkill, TheWindowShowsBothLevelsAndTheRequirementsMetOrNot) {
    std::vector<Skill> list = skills(12);
    // Makes the level-up button touchable, without which openWindow stops at its first step.
    list[0].isUpgrade = true;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    EXPECT_FALSE(visible("skillLevelUpCont"));
    ASSERT_NO_FATAL_FAILURE(openWindow(Condition()));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(std::string("1") + TClientText::txt_skill_level, label("nowLevelNum"));
    EXPECT_EQ("一级说明", label("nowLevelDecrease"));
    EXPECT_EQ(std::string("2") + TClientText::txt_skill_level, label("nextLevelNum"));
    EXPECT_EQ("二级说明", label("nextLevelDecrease"));
    // The remark keeps its markup, because the free text box receives the server's text unchanged.
    EXPECT_EQ("<T C=\"0,255,0\">更强</T>", h.findAs<XoUIFreeTextBox>("skillDecripe")->getFreeText());
    EXPECT_EQ("ui/skill/s1.png", h.find("skillIcon")->getFile());
    // With no rate item added yet the label shows the base rate alone.
    EXPECT_EQ("60%", label("seccessRateNum"));
    EXPECT_EQ(std::string("幸运符") + TClientText::txt_skill_Up, label("seccessRateTip"));
    EXPECT_EQ("+15%", label("seccessRateTip2"));
    EXPECT_EQ("0", label("seccessRateMeterialNum"));
    EXPECT_EQ("ui/item/luck.png", h.find("lvUpSeccessRatePic")->getFile());
    ASSERT_TRUE(h.touch("skillLevelUpClose"));
    EXPECT_FALSE(visible("skillLevelUpCont"));
    EXPECT_TRUE(server.expectNothing()) << "closing sends nothing";

    const XoColor green{0, 255, 0}, red{255, 0, 0};
    struct Case {
        const char* what;
        Requirement money, material;
        bool buttonTouchable;
        std::string moneyState, materialState;
    };
    // Money at exactly 100 of 100 counts as met. Missing money turns its row red but leaves the
    // button open, while missing material closes it. The state label shows the row's remark when
    // there is one and its name when the remark is empty.
    const Case cases[] = {
        {"both met", {"金币", "金币", 100, 100, ""}, {"材料", "书页", 2, 3, ""}, true, "金币", "书页"},
        {"money short", {"金币", "金币", 100, 99, "金币不足"}, {"材料", "书页", 2, 2, ""}, true, "金币不足", "书页"},
        {"material short", {"金币", "金币", 100, 500, ""}, {"材料", "书页", 2, 1, "还差1页"}, false, "金币", "还差1页"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Condition cond;
        cond.rows = {c.money, c.material};
        ASSERT_NO_FATAL_FAILURE(openWindow(cond));
        EXPECT_EQ(c.buttonTouchable, touchable("levelUplevelUpBtn"));
        EXPECT_EQ(c.moneyState, label("moneyState"));
        EXPECT_EQ(c.materialState, label("meterialState"));
        EXPECT_EQ("金币", label("moneyName"));
        EXPECT_EQ(std::to_string(c.money.owned), label("nowMoney"));
        EXPECT_EQ("/" + std::to_string(c.money.needed), label("needMoney"));
        EXPECT_EQ("/" + std::to_string(c.material.needed), label("needMeterial"));
        // Worked out here from the numbers alone, so the colours are checked against the amounts
        // and not against the remark.
        const bool moneyMet = c.money.needed <= c.money.owned, materialMet = c.material.needed <= c.material.owned;
        EXPECT_EQ(moneyMet ? green : red, colour("moneyState"));
        EXPECT_EQ(moneyMet ? green : red, colour("nowMoney"));
        EXPECT_EQ(materialMet ? green : red, colour("meterialState"));
        EXPECT_EQ(materialMet ? green : red, colour("nowMeterial"));
        EXPECT_EQ("ui/item/书页.png", h.find("lvUpMeterialPic")->getFile());
        // Closes the window so that the next pass can open it again from the book with a new
        // condition.
        book().OnCloseBtnClick();
    }
}

TEST_F(PersonalSkill, RateItemsRaiseTheRateToAtMostAHundredAndNoFurtherThanOwned) {
    std::vector<Skill> list = skills(12);
    list[0].isUpgrade = true;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    // What the window shows after one press: the rate, the number of items added and which of the
    // two buttons still take a touch.
    struct Step {
        const char* button;  // "+" or "-"
        std::string rate;
        int n;
        bool plus, minus;  // touchable after the step
    };
    struct Case {
        const char* what;
        int base, points, owned;
        bool plusAtFirst;
        std::vector<Step> steps;
    };
    // Two limits stop the plus button. In the first case 60 + 3 * 15 = 105 is shown as 100%, and a
    // fourth press adds nothing although 5 are owned. The minus then gives 60 + 2 * 15 = 90 and
    // not 100 - 15 = 85, so the rate is worked out anew from the count. In the third case the 2
    // owned items stop it at 10 + 2 * 10 = 30%.
    const Case cases[] = {
        {"capped at a hundred",
         60,
         15,
         5,
         true,
         {{"+", "75%", 1, true, true},
          {"+", "90%", 2, true, true},
          {"+", "100%", 3, false, true},
          {"+", "100%", 3, false, true},
          {"-", "90%", 2, true, true}}},
        {"none owned", 60, 15, 0, false, {{"+", "60%", 0, false, false}, {"-", "60%", 0, false, false}}},
        {"held by the count owned",
         10,
         10,
         2,
         true,
         {{"+", "20%", 1, true, true},
          {"+", "30%", 2, false, true},
          {"+", "30%", 2, false, true},
          {"-", "20%", 1, true, true},
          {"-", "10%", 0, true, false},
          {"-", "10%", 0, true, false}}},
        {"a base of a hundred", 100, 10, 3, true, {{"+", "100%", 1, false, true}, {"+", "100%", 1, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Condition cond;
        cond.base = c.base, cond.points = c.points, cond.rateItems = c.owned;
        ASSERT_NO_FATAL_FAILURE(openWindow(cond));
        EXPECT_EQ(c.plusAtFirst, touchable("addBtn"));
        // Earlier passes left items added, so this also shows that a newly opened window starts
        // again from 0.
        EXPECT_FALSE(touchable("decreasebtn")) << "nothing to take away at 0";
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(s.button) + s.rate);
            // A press reaches the handler also where the button takes no touch (the remote presses it).
            if (s.button[0] == '+')
                h.findAs<XoUIButton>("addBtn")->press();
            else
                h.findAs<XoUIButton>("decreasebtn")->press();
            EXPECT_EQ(s.rate, label("seccessRateNum"));
            EXPECT_EQ(std::to_string(s.n), label("seccessRateMeterialNum"));
            // The member is what the attempt sends, so it must agree with the label after each
            // press, including the presses that change nothing.
            EXPECT_EQ(s.n, book().m_ShopItemAddNum);
            EXPECT_EQ(s.plus, touchable("addBtn"));
            EXPECT_EQ(s.minus, touchable("decreasebtn"));
        }
        book().OnCloseBtnClick();
    }
}

TEST_F(PersonalSkill, TheAttemptSendsTheRateItemsAndEveryAnswerReloadsTheBackpack) {
    std::vector<Skill> list = skills(12);
    list[0].isUpgrade = true;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    struct Case {
        int status;
        bool upAgain;
    };
    // Tracks the level the server would hold, which rises only with a successful answer.
    int level = 1;
    // The two answers without success come first, while skill 0 still has its first level and
    // text. The first success leaves a further upgrade open for the last case, and the second
    // closes it.
    for (const Case& c : {Case{TPersonalSkill::UP_NOT_MET, false}, Case{TPersonalSkill::UP_FAILED, false},
                          Case{TPersonalSkill::UP_DONE, true}, Case{TPersonalSkill::UP_DONE, false}}) {
        SCOPED_TRACE(c.status);
        ASSERT_NO_FATAL_FAILURE(openWindow(Condition()));
        // Two presses make the count of 2 expected in the request, so the number added is sent and
        // not the 5 owned.
        book().addBtnClick();
        book().addBtnClick();
        // Cleared in each pass, so the true checked below can come only from this attempt and not
        // from the one before.
        TScenePersonalPack::getInstance().needRefreshPack = false;
        ASSERT_TRUE(h.touch("levelUplevelUpBtn"));
        frames();
        EXPECT_FALSE(visible("skillLevelUpCont")) << "hidden when sent";
        auto up = server.expect(P::MAIN_SKILL, P::SKILL_UpSkill);
        ASSERT_TRUE(up) << server.lastError();
        const auto upSkill = read<TMessage::SKILL_UpSkill>(*up);
        EXPECT_EQ(7, upSkill.playerId);
        EXPECT_EQ(11, upSkill.skillId);
        EXPECT_EQ(777, upSkill.shopItemId);
        EXPECT_EQ(2, upSkill.shopItemCount);
        EXPECT_TRUE(loadingShown());
        if (c.status == TPersonalSkill::UP_DONE) ++level;
        // Each answer carries the level, so the two without success repeat 1 and the cell must
        // stay as it was.
        server.push(TMessage::SKILL_UpSkillOk{.status = c.status,
                                              .message = "答复" + std::to_string(c.status),
                                              .itemId = 0,
                                              .skillLevel = level,
                                              .isUpgrade = c.upAgain,
                                              .currencyType = 2});
        frames();
        EXPECT_EQ("答复" + std::to_string(c.status), tip());
        EXPECT_TRUE(TScenePersonalPack::getInstance().needRefreshPack) << "the hidden backpack marked stale";
        EXPECT_EQ(std::to_string(level), cellLevel(0));
        EXPECT_EQ(level, book().m_skillInfo->skillLevel[0]);
        if (c.status == TPersonalSkill::UP_DONE) {
            // The answer holds no description. The new text is the upgradeLevelRemark of the
            // condition shown before, so the window's data has to outlive the hiding of the
            // window.
            EXPECT_EQ("二级说明", label("skillDescripe"));
            EXPECT_EQ("二级说明", book().m_skillInfo->skillDesc[0]);
            EXPECT_EQ(c.upAgain, touchable("levelUpButton"));
            EXPECT_EQ(c.upAgain, inCell(0, "levelUpPic")->isVisible());
            EXPECT_NE(nullptr, h.find("QmContainerLevelUp")) << "the skill level-up pop-up";
            // The pop-up removes itself after its run time. Waiting it out also keeps it from
            // being found again in the next pass.
            h.advance(TUILevelUp::kRunTime + 3);
            EXPECT_EQ(nullptr, h.find("QmContainerLevelUp"));
        } else {
            // Still the text from the list, since no attempt has succeeded when this branch runs.
            EXPECT_EQ("说明0", label("skillDescripe"));
            EXPECT_EQ(nullptr, h.find("QmContainerLevelUp"));
        }
        h.advance(3);  // the tip goes
        // The next pass needs the level-up button, which the last answer takes away.
        if (!touchable("levelUpButton")) break;
    }
    // Starting from 1, a level of 3 proves that both successful attempts ran and that the break
    // did not end the loop early.
    EXPECT_EQ(3, level);
}

TEST_F(PersonalSkill, ShortRequirementListsShowTheRowsTheyHold) {
    std::vector<Skill> list = skills(12);
    list[0].isUpgrade = true;
    ASSERT_NO_FATAL_FAILURE(openBook(list));
    struct Case {
        std::vector<Requirement> rows;
        bool money, material;
    };
    // No rows, a money row that is not met, and three rows with an unmet material. The third row
    // belongs to neither of the two places checked here.
    const Case cases[] = {
        {{}, false, false},
        {{{"金币", "金币", 100, 0, ""}}, true, false},
        {{{"金币", "金币", 1, 5, ""}, {"材料", "书页", 9, 0, ""}, {"其他", "别的", 1, 0, ""}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Condition cond;
        cond.rows = c.rows;
        ASSERT_NO_FATAL_FAILURE(openWindow(cond));
        EXPECT_EQ(c.money, visible("lvUpMoney"));
        EXPECT_EQ(c.material, visible("lvUpMeterial"));
        // Without a material row nothing unmet holds the button.
        EXPECT_EQ(!c.material, touchable("levelUplevelUpBtn"));
        book().OnCloseBtnClick();
    }
    // Lists of one field shorter than the others: the missing values read as empty.
    const TMessage::SKILL_GetUpSkillConditionOk shortLists{.skillId = 11,
                                                           .currentLevel = 1,
                                                           .upgradeLevel = 2,
                                                           .upgradePercentage = 50,
                                                           .shopitemTypeName = {"金币", "材料"},
                                                           .shopItemName = {"金币"},
                                                           .shopItemCount = {10, 2},
                                                           .myShopItemCount = {20}};
    // Done step by step, since openWindow can push only a reply built by condition(), whose
    // requirement lists all have the same length.
    ASSERT_TRUE(h.touch("levelUpButton"));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_SKILL, P::SKILL_GetUpSkillCondition));
    server.push(shortLists);
    frames();
    EXPECT_TRUE(visible("lvUpMeterial"));
    // The owned amounts hold one value, so the material reads 0 of the needed 2 and its row is
    // unmet and red.
    EXPECT_EQ("0", label("nowMeterial"));
    // Both the remark and the name it would fall back on are missing for the second row, so the
    // label stays empty.
    EXPECT_EQ("", label("meterialState"));
    EXPECT_EQ(colour("nowMeterial"), (XoColor{255, 0, 0}));
    EXPECT_FALSE(touchable("levelUplevelUpBtn"));
    // The reply sets no rate items, so there is none to add.
    EXPECT_FALSE(touchable("addBtn"));
}
