#pragma once
// A try-out screen of the lottery wheel ("lotteryTest"): the start button
// spins the plate and the pointer with rotate-to actions to fixed targets, a
// press within the caption's 3 s pulse stops the pointer early, and the end
// of the plate's turn makes the screen idle again 2 s later. It sends nothing
// and shows no prizes.
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class lotteryTest : public XoSingleton<lotteryTest>, public TScreen {
public:
    static constexpr const char* kLayoutName = "lotteryTest";
    // The caption's pulse: five times 0.3 s up and 0.3 s down.
    static constexpr double kPulseStep = 0.3;
    static constexpr int kPulseTimes = 5;
    // The wait after the plate stops.
    static constexpr double kIdleWait = 2;

    lotteryTest();

    XoUIElement* m_Root = nullptr;
    bool m_IsClickBtn = true;
    int m_stopIndex = 0;
    // The frame rate before the spin.
    int m_FPT = 0;

    // ---- host calls and handlers ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void clickLottery(XoUIElement* button);
    void closeClick(XoUIElement* element);
    void flashFinish(XoUIElement*) {}

    // ---- the targets (degrees) ----
    // The plate's: ((360 - 30 s)(n - s)) / (12 - s) + 30 s + 8 turns.
    static double plateTarget(int n, int s);
    // The pointer's: -8 turns + the plate's part + 30 (n - 1), less 180 from 180 on.
    static double pointerTarget(int n, int s);
    // The pointer's after a press, for stop index m.
    static double stopTarget(int m);

    void onRotateFinish(XoUIElement*);
    void waitNextRef(XoUIElement*);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void StartRotate(int sectors, int n, int s);
    void StartBtnRotate(int sectors, int n, int s);
    void stopBtnRotate();
    void btnImgActFinish(XoUIElement*);
    void DelayAnimation();
    XoUIElement* child(const char* name) const;
};
