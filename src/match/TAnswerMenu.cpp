/*
 * Keeps weak references to the answer bars, buttons and labels of the match screen and changes
 * their look as a question is played. initAnswerMenu has to run first; until then, or once the
 * screen has dropped its elements, look-ups give null and changes to the buttons do nothing. A
 * pick goes through onSelectItemMenu, which compares it with the question record and disables
 * either one button or the whole menu through setAnswerItemEnable. Hiding an excluded answer and
 * resetFlip work on the bars' children and leave the enabled state alone.
 */
#include "match/TAnswerMenu.h"

#include "match/TMatchActions.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoObject.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIImage.h"

namespace {
XoUIElement* at(const std::vector<std::weak_ptr<XoUIElement>>& list, int index) {
    // Index 1 reads list[0]; 0, negative and too large indexes give null.
    if (index < 1 || index > (int)list.size()) return nullptr;
    // The temporary owner ends with this line, so the pointer is good only while the screen itself
    // holds the element. Use it at once and do not store it.
    return list[index - 1].lock().get();
}
std::weak_ptr<XoUIElement> shared(XoUIElement* e) {
    return e ? std::weak_ptr<XoUIElement>(e->getSharedPtr()) : std::weak_ptr<XoUIElement>();
}
const char* pictureOf(int state) {
    if (state == TAnswerMenu::STATE_RIGHT) return TAnswerMenu::kRightPicture;
    if (state == TAnswerMenu::STATE_WRONG) return TAnswerMenu::kWrongPicture;
    return TAnswerMenu::kNormalPicture;
}
}  // namespace

void TAnswerMenu::initAnswerMenu(XoUIElement* answerContainer, int count) {
    clear();
    if (!answerContainer) return;
    for (int i = 1; i <= count; ++i) {
        XoUIElement* bar = answerContainer->getChildElement("answer" + std::to_string(i));
        // A missing bar or child still takes a place as an empty reference, so the three lists
        // stay in step and answer 3 is at [2] even when "answer2" is absent.
        tAnswerBars.push_back(shared(bar));
        tAnswerItems.push_back(shared(bar ? bar->getChildElement("answer") : nullptr));
        tAnswerLabels.push_back(shared(bar ? bar->getChildElement("answerLabel") : nullptr));
    }
}

void TAnswerMenu::clear() {
    tAnswerBars.clear();
    tAnswerItems.clear();
    tAnswerLabels.clear();
}

XoUIElement* TAnswerMenu::answerItem(int index) const { return at(tAnswerItems, index); }
XoUIElement* TAnswerMenu::answerBar(int index) const { return at(tAnswerBars, index); }
XoUIElement* TAnswerMenu::answerLabel(int index) const { return at(tAnswerLabels, index); }

void TAnswerMenu::updateAnswerLabel() {
    const auto& answers = tQuesData().vsAnswers;
    if (!answers) return;
    // Follows the number of answers in the record, so labels beyond it keep their earlier text.
    for (int i = 1; i <= (int)answers->size(); ++i) setMatchLabelText(answerLabel(i), (*answers)[i - 1]);
}

void TAnswerMenu::setAnswerItemEnable(bool bEnable, int index, int iState) {
    auto* item = answerItem(index);
    if (!item) return;
    auto* button = XoUIElement::castTo<XoUIButton>(item);
    // The picture belongs to the disabled look and is set before the button is disabled. Enabling
    // leaves it as it is, and the next disable replaces it.
    if (!bEnable && button) {
        auto look = std::make_shared<XoUIImage>();
        look->setFile(pictureOf(iState));
        look->setUseOriginSize(true);
        button->setLook("DisableElement", look);
    }
    if (button) button->setEnabled(bEnable);
    // Applied to the element itself too, so an item that is not a button also stops taking
    // touches.
    item->setTouchEnable(bEnable);
}

void TAnswerMenu::setEnable(bool bEnable, int iSelectedIndex, bool bIsRight) {
    for (int i = 1; i <= kButtons; ++i) {
        int state = STATE_NORMAL;
        if (i == iSelectedIndex) state = bIsRight ? STATE_RIGHT : STATE_WRONG;
        setAnswerItemEnable(bEnable, i, state);
    }
}

void TAnswerMenu::onSelectItemMenu(int iIndex, bool bSelectByPlayer, bool bHasCorrectCard) {
    auto rightIndex = tQuesData().iRightIndex;
    // The record counts from 0 and the pick from 1: a right index of 2 matches pick 3. Without a
    // right index every pick counts as wrong.
    bool right = rightIndex && iIndex == *rightIndex + 1;
    // The other buttons keep their state here, which leaves them open for the second pick.
    if (!right && bHasCorrectCard && bSelectByPlayer) {
        setAnswerItemEnable(false, iIndex, STATE_WRONG);
        return;
    }
    setEnable(false, iIndex, right);
}

void TAnswerMenu::showRightAnswer() {
    // Touches only the right button, so a wrong pick shown before stays visible beside it.
    if (auto rightIndex = tQuesData().iRightIndex) setAnswerItemEnable(false, *rightIndex + 1, STATE_RIGHT);
}

void TAnswerMenu::resetFlip() {
    for (int i = 1; i <= (int)tAnswerBars.size(); ++i) {
        auto* bar = answerBar(i);
        if (!bar) continue;
        bar->setScaleX(1);
        bar->setScaleY(1);
        // Undoes what globalFlipDone hid; both find the children by the same names, which must
        // stay alike.
        if (auto* label = bar->getChildElement("answerLabel")) label->setVisible(true);
        if (auto* letter = bar->getChildElement("letter")) letter->setVisible(true);
    }
}

void globalFlipDone(XoUIElement* answerBar) {
    if (!answerBar) return;
    if (auto* label = answerBar->getChildElement("answerLabel")) label->setVisible(false);
    if (auto* letter = answerBar->getChildElement("letter")) letter->setVisible(false);
}

XO_REGISTER_FUNCTION(globalFlipDone, [](const XoCall& c) { globalFlipDone(c.element); });
