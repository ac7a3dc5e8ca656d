// The answer menu's picks (right, wrong, the correct card's retry, picks for
// the other player or a robot), the right answer shown, the flip reset, and
// the card table's slots and counts.
#include <gtest/gtest.h>

#include "match/TAnswerMenu.h"
#include "match/TMatchActions.h"
#include "match/TQuesTool.h"
#include "match/tMakePairOk.h"
#include "platform/ui/XoUIButton.h"
#include "tests/match/MechanicsTestSupport.h"

using mechtest::MechanicsFixture;

namespace {
// The menu numbers its buttons from 1 while a question counts its right answer from 0, so with
// this list a right index of 1 means 乙 on button 2.
const std::vector<std::string> kAnswers{"甲", "乙", "丙", "丁"};

// Each test starts from a freshly bound menu with four live buttons. The menu is a singleton, so
// SetUp sets its container, question, labels and enabled state again instead of relying on what
// the previous test left.
class AnswerMenuTest : public MechanicsFixture {
protected:
    // The order matters: the base fixture comes first because find() looks in what it sets up, and
    // the question is filled before updateAnswerLabel, which takes the label texts from it.
    void SetUp() override {
        MechanicsFixture::SetUp();
        menu().initAnswerMenu(find("answerContainer"), 4);
        question(kAnswers, 1);
        menu().updateAnswerLabel();
        menu().setEnable(true, -1, false);
    }
    // The current question, as a turn's reply fills it.
    void question(std::optional<std::vector<std::string>> answers, int rightIndex) {
        // Only the answers and the right index vary between tests; the other values stay fixed.
        // Passing nullopt for the answers makes a record without a list, which is different from
        // an empty list.
        setQuesData(tQuesData(), "题目", answers, 50, rightIndex, 1001, 7, 1, 0, 0, 0, std::nullopt, std::nullopt);
    }
    TAnswerMenu& menu() { return TAnswerMenu::getInstance(); }
    // The index runs from 1 to 4. The cast result is used unchecked by live() and look(), so an
    // index outside the menu must not be passed.
    XoUIButton* button(int i) { return XoUIElement::castTo<XoUIButton>(menu().answerItem(i)); }
    // A button counts as live only when it is both enabled and touchable, so clearing either flag
    // is enough to make it dead.
    bool live(int i) { return button(i)->isEnabled() && button(i)->isTouchEnabled(); }
    // The disabled look's picture, "" when the button has none.
    std::string look(int i) {
        // This reads the picture stored for the disabled state, whatever state the button is in
        // now, so a live button can still report the picture of an earlier disable.
        auto* l = button(i)->getLook(XoUIButton::STATUS_DISABLED);
        return l ? l->getFile() : "";
    }
};
}  // namespace

TEST_F(AnswerMenuTest, FillsTheLabelsFromTheAnswers) {
    EXPECT_EQ("丙", getMatchLabelText(menu().answerLabel(3)));
    // The missing list must leave the earlier texts in place, so the label still reads 丙 and the
    // buttons stay live.
    question(std::nullopt, 1);
    menu().updateAnswerLabel();
    EXPECT_EQ("丙", getMatchLabelText(menu().answerLabel(3))) << "a record without answers changes nothing";
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(live(i));
}

// (picked answer, right index from 0, by the player, correct card held) -> which stay live, looks
struct PickCase {
    const char* name;
    int pick, rightIndex;
    bool byPlayer, correctCard;
    bool othersLive;
    const char* pickedLook;
};
// One test body runs once per PickCase. For WrongWithTheCardRetries the pick is 3 and the right
// index 1, so button 2 is right, button 3 turns wrong and 1, 2 and 4 stay live.
class AnswerPickTest : public AnswerMenuTest, public ::testing::WithParamInterface<PickCase> {};
// The case name becomes part of the test's name, so it must be unique in the list and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Picks, AnswerPickTest,
    ::testing::Values(PickCase{"Right", 2, 1, true, false, false, TAnswerMenu::kRightPicture},
                      PickCase{"RightWithTheCard", 2, 1, true, true, false, TAnswerMenu::kRightPicture},
                      PickCase{"Wrong", 3, 1, true, false, false, TAnswerMenu::kWrongPicture},
                      PickCase{"WrongWithTheCardRetries", 3, 1, true, true, true, TAnswerMenu::kWrongPicture},
                      PickCase{"WrongForTheOtherPlayer", 3, 1, false, true, false, TAnswerMenu::kWrongPicture}),
    [](const auto& info) { return std::string(info.param.name); });
TEST_P(AnswerPickTest, ShowsTheOutcome) {
    const auto& c = GetParam();
    question(kAnswers, c.rightIndex);
    menu().onSelectItemMenu(c.pick, c.byPlayer, c.correctCard);
    EXPECT_FALSE(live(c.pick));
    EXPECT_EQ(c.pickedLook, look(c.pick));
    // The other buttons' pictures are compared only when the pick closed the menu, since a live
    // button's disabled look says nothing about this pick.
    for (int i = 1; i <= 4; ++i) {
        if (i == c.pick) continue;
        EXPECT_EQ(c.othersLive, live(i)) << "button " << i;
        if (!c.othersLive) {
            EXPECT_EQ(TAnswerMenu::kNormalPicture, look(i)) << "button " << i;
        }
    }
}

TEST_F(AnswerMenuTest, TheCorrectCardGivesOneRetry) {
    // The screen spends the card on the first wrong pick, so the second one closes the menu.
    question(kAnswers, 3);
    // Right index 3 is button 4, so picks 1 and 2 are both wrong. The last argument says whether
    // the card is held: true keeps the rest live, false on the second pick closes all four.
    menu().onSelectItemMenu(1, true, true);
    EXPECT_FALSE(live(1));
    EXPECT_TRUE(live(2));
    menu().onSelectItemMenu(2, true, false);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(live(i));
    EXPECT_EQ(TAnswerMenu::kWrongPicture, look(2));
    EXPECT_EQ(TAnswerMenu::kNormalPicture, look(1)) << "the new disable replaces the wrong look";
    menu().showRightAnswer();
    EXPECT_EQ(TAnswerMenu::kRightPicture, look(4));
}

TEST_F(AnswerMenuTest, EnablingKeepsTheLastDisabledLook) {
    menu().setAnswerItemEnable(false, 2, TAnswerMenu::STATE_WRONG);
    menu().setAnswerItemEnable(true, 2, TAnswerMenu::STATE_NORMAL);
    EXPECT_TRUE(live(2));
    EXPECT_EQ(TAnswerMenu::kWrongPicture, look(2));
    // 7 stands for a state the menu doesn't define.
    menu().setAnswerItemEnable(false, 2, 7);
    EXPECT_EQ(TAnswerMenu::kNormalPicture, look(2)) << "any other state is the normal look";
}

TEST_F(AnswerMenuTest, ResetFlipShowsExcludedAnswersAgain) {
    XoUIElement* bar = menu().answerBar(3);
    bar->setScaleX(-1);
    // The flip's end hides the label and the letter, so resetFlip has to restore both of them as
    // well as the scale.
    globalFlipDone(bar);
    EXPECT_FALSE(bar->getChildElement("answerLabel")->isVisible());
    EXPECT_FALSE(bar->getChildElement("letter")->isVisible());
    menu().resetFlip();
    EXPECT_EQ(1, bar->getScaleX());
    EXPECT_TRUE(bar->getChildElement("answerLabel")->isVisible());
    EXPECT_TRUE(bar->getChildElement("letter")->isVisible());
}

namespace {
class QuesToolTest : public MechanicsFixture {
protected:
    TQuesTool& tools() { return TQuesTool::getInstance(); }
    // Returns "?" when the slot's button or the asked look is missing, so an absent slot can't be
    // mistaken for a count of "0".
    std::string num(int slot, int look) {
        auto* b = XoUIElement::castTo<XoUIButton>(find("tool_" + std::to_string(slot)));
        auto* l = b ? b->getLook(look) : nullptr;
        return l ? getMatchLabelText(l->getChildElement("num")) : "?";
    }
};
}  // namespace

TEST_F(QuesToolTest, NoKindsNoSlots) {
    tools().setItemsContainer(find("items"));
    EXPECT_EQ(-1, tools().getIndex(TQuesTool::CARD_LUCKY));
    // Updating before any kinds are set must still work and show "0".
    tools().updateTools();
    EXPECT_EQ("0", num(1, XoUIButton::STATUS_NORMAL));
    tools().setTools({}, {}, {});
    EXPECT_EQ(-1, tools().getIndex(TQuesTool::CARD_LUCKY));
}

TEST_F(QuesToolTest, FindsTheSlotOfAKindAndShowsTheCounts) {
    tools().setItemsContainer(find("items"));
    // The lists go by position: slot 1 is the lucky card with count 3, slot 3 the change card with
    // 12. The bomb sits in slots 2 and 4, so getIndex gives 2.
    tools().setTools({101, 102, 103, 104}, {3, 0, 12, 5},
                     {TQuesTool::CARD_LUCKY, TQuesTool::CARD_BOMB, TQuesTool::CARD_CHANGE, TQuesTool::CARD_BOMB});
    EXPECT_EQ(2, tools().getIndex(TQuesTool::CARD_BOMB)) << "the first slot of the kind";
    EXPECT_EQ(-1, tools().getIndex(TQuesTool::CARD_RAGE));
    tools().updateTools();
    EXPECT_EQ("3", num(1, XoUIButton::STATUS_NORMAL));
    EXPECT_EQ("3", num(1, XoUIButton::STATUS_SELECTED));
    EXPECT_EQ("12", num(3, XoUIButton::STATUS_NORMAL));
    tools().setToolNum(9, 1);  // no such button: nothing
    // The new count has to reach the selected look too, not just the normal one, or the number
    // would change when the slot is selected.
    tools().setToolNum(1, 2);
    EXPECT_EQ("2", num(1, XoUIButton::STATUS_SELECTED));
}
