#pragma once
// The lottery wheel's motion through one draw. From the index of the won
// sector it works out how far the prize plate and the pointer turn, moves both
// on every frame of the root's schedule along an exponential ease-out, starts
// the slowing-down sound, lets a press freeze the pointer and re-aim the plate,
// and calls its owner back when the spin is over. One spin at a time; it
// knows nothing of prizes but their sector index.
//
// Geometry: twelve sectors of 30 degrees, numbered 1 to 12. With plate and
// pointer at rotation 0 the pointer shows the middle of sector 1; sector i
// lies 30 * (i - 1) degrees further on in the plate's turning sense.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class LotteryHelper : public XoSingleton<LotteryHelper>, public XoObject {
public:
    LotteryHelper() : XoObject("LotteryHelper") {}

    // Starts a spin: sector index (1..12; 0 aims at sector 12's place), plate
    // start angle and duration, pointer start angle and duration, the two
    // elements, the root whose per-frame schedule drives the spin and the
    // end-of-spin callback (owner and one of its member functions as a call).
    // Draws the random values a, b, r, k from the client's random source.
    void init(int rewardId, double plateAngle, double plateDuration, double pointerAngle, double pointerDuration,
              XoUIElement* plate, XoUIElement* pointer, XoUIElement* root, XoObject* cbTable, XoObject::Method cbFunc);
    // One frame of the spin with its frame time in seconds.
    void schedule(double dt);
    // The press: freezes the pointer and re-aims the plate so that the won
    // sector comes to rest under it (p, q: rotations as the elements show them).
    void getNewPlateAngleByPointerClick(double plateRotation, double pointerRotation);

    // The progress of an ease-out curve after `elapsed` of `duration` seconds.
    static double easeOut(double elapsed, double duration);
    // The plate angle in 0..360 that puts the middle of sector i under a pointer at q''.
    static double getPlateAngleByRewardAngle(double pointerAngle, int rewardId);

    // ---- the state of the current spin ----
    int m_nRewardId = 0;
    double m_initPlateAngle = 0, m_initPointerAngle = 0;
    double m_fPlateDuration = 0, m_fPointerDuration = 0;
    double m_fPlateElapsed = 0, m_fPointerElapsed = 0;
    double m_AnglePlateOver = 0;
    double m_PlateShouldRotate = 0;
    double m_PointerShouldRotate = 0;
    bool m_isPointerStop = false;
    // True from init until the end test (or the root's schedule is cut off).
    bool m_bSpinning = false;
    XoUIElement* m_uiPlateElement = nullptr;
    XoUIElement* m_uiPointerElement = nullptr;
    XoUIElement* m_uiRoot = nullptr;
    XoObject* m_cbTable = nullptr;
    XoObject::Method m_cbFunc;

private:
    void calculatePlateAndPointerRotateValue();
    void scheduleTime(XoUIElement* root, double dt) {
        (void)root;
        schedule(dt);
    }
    void executeCallback();
};
