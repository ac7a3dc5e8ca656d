#pragma once
// The four answer buttons of the match screen: the answer texts, whether the
// buttons take touches, a pick shown right or wrong, the right answer shown,
// an excluded answer's text hidden, and everything back at the next turn.
// Answers are counted from 1 here; a question's right index from 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TAnswerMenu : public XoSingleton<TAnswerMenu> {
public:
    enum { STATE_RIGHT = 0, STATE_WRONG = 1, STATE_NORMAL = 2 };
    static constexpr int kButtons = 4;
    static constexpr const char* kRightPicture = "ui/question/answer_right.png";
    static constexpr const char* kWrongPicture = "ui/question/answer_wrong.png";
    static constexpr const char* kNormalPicture = "ui/question/answer_normal.png";

    // The answer bars "answer1", "answer2", ... of the container, with the
    // button "answer" and the label "answerLabel" of each (count: the first
    // question's answers).
    void initAnswerMenu(XoUIElement* answerContainer, int count);
    void clear();

    // Label i shows answer i of the current question record; no answers change nothing.
    void updateAnswerLabel();
    // One button (1 to 4): touches on or off; a disable shows the state's picture.
    void setAnswerItemEnable(bool bEnable, int index, int iState);
    // Buttons 1 to 4; the selected one right or wrong, the others normal (-1 selects none).
    void setEnable(bool bEnable, int iSelectedIndex, bool bIsRight);
    // The outcome of a pick of answer iIndex against the current question's
    // right index. A wrong pick by this client's own player while the match
    // screen holds the correct card disables only that button, so that the
    // player picks again; any other pick disables the whole menu.
    void onSelectItemMenu(int iIndex, bool bSelectByPlayer, bool bHasCorrectCard);
    void showRightAnswer();
    // Every bar back to scale 1 with its text and letter shown.
    void resetFlip();

    XoUIElement* answerItem(int index) const;
    XoUIElement* answerBar(int index) const;
    XoUIElement* answerLabel(int index) const;

    std::vector<std::weak_ptr<XoUIElement>> tAnswerBars, tAnswerItems, tAnswerLabels;  // [0] is answer 1
};

// Hides the text and the letter of an answer bar (an excluded answer).
void globalFlipDone(XoUIElement* answerBar);
