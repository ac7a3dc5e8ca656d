/*
 * Turns a slide kind into two moves in a row, worked out from the element's relative position at
 * the time of the call. A slide in first jumps to the start point of its kind and ends where the
 * element stood; a slide out begins where it stands. The element of a slide out is kept weakly in
 * pSpriteGlobal, where allAnimationRemoveCallBack finds it when the caller has named that as the
 * finish function.
 */
#include "core/popup/SystemAnimationUtil.h"

#include "core/popup/GrayFuzzyPanel.h"
#include "platform/ui/XoUIActions.h"

namespace {
struct Move {
    XoPoint to;
    double seconds;
    XoUIEase ease;
    double rate;
};

XoUIActionPtr makeMove(const Move& m) {
    auto a = XoUIActionMoveTo::create(m.seconds, m.to);
    a->setRateType(m.ease);
    a->setEaseRate(m.rate);
    return a;
}
}  // namespace

XO_REGISTER_GLOBAL(SystemAnimationUtil);

SystemAnimationUtil::SystemAnimationUtil() : XoObject("SystemAnimationUtil") { XO_BIND(allAnimationRemoveCallBack); }

void SystemAnimationUtil::addSysteAnimation(XoUIElement* element, int kind, std::optional<double> duration,
                                            const std::optional<std::string>& finishFunction, XoObject* finishObject) {
    if (!element) return;
    const double d = duration && *duration != 0 ? *duration : kDefaultTime;
    // Set even for kinds 6 and 7, whose moves have fixed times, and before an unknown kind is
    // turned away.
    actionTime = d;
    // Read before the jump to the start point, because the moves are reckoned from it.
    const XoPoint at = element->getRelativePosition();
    const double x = at.x, y = at.y;
    std::optional<XoPoint> start;
    Move first{}, second{};
    using E = XoUIEase;
    switch (kind) {
        case SYSTEMANI_TOPFADETOMIDDLE:
            // With the element at (0.5, 0.5): jump to (0.5, 1.5), move to y 0.51 in d seconds,
            // then to 0.5 in 0.3 s. The start's x is fixed, so an element off centre also moves
            // sideways.
            start = XoPoint{0.5, 1.5};
            first = {{x, y + 0.01}, d, E::EaseIn, 1};
            second = {{x, y}, 0.3, E::None, 0};
            break;
        case SYSTEMANI_BOTTOMFADETOMIDDLE:
            start = XoPoint{0.5, -0.5};
            first = {{x, y + 0.05}, d, E::EaseIn, 3};
            second = {{x, y}, 0.3, E::EaseOut, 3};
            break;
        case SYSTEMANI_LEFTFADETOMIDDLE:
            start = XoPoint{-x, y};
            first = {{x + 0.1, y}, d, E::EaseIn, 2};
            second = {{x, y}, 0.2, E::None, 0};
            break;
        case SYSTEMANI_MIDDLEFADETOTOP:
            first = {{x, y - 0.05}, d, E::EaseIn, 1};
            second = {{x, 1.5}, 0.3, E::None, 0};
            break;
        case SYSTEMANI_MIDDLEFADETOBOTTOM:
            first = {{x, y + 0.05}, d, E::EaseIn, 3};
            second = {{x, -0.5}, 0.3, E::EaseOut, 3};
            break;
        case SYSTEMANI_MIDDLEFADETORIGHT:
            first = {{x - 0.1, y}, 0.1, E::EaseOut, 1};
            second = {{1.5, y}, 0.4, E::EaseIn, 5};
            break;
        case SYSTEMANI_RIGHTFADETOMIDDLE:
            start = XoPoint{1.5, 0.5};
            first = {{x - 0.05, y}, 0.4, E::EaseIn, 2};
            second = {{x, y}, 0.5, E::None, 0};
            break;
        default: return;
    }
    // Relies on the three slide-out kinds having neighbouring numbers, 4 to 6.
    const bool slideOut = kind >= SYSTEMANI_MIDDLEFADETOTOP && kind <= SYSTEMANI_MIDDLEFADETORIGHT;
    if (start) element->setRelativePosition(*start);
    auto last = makeMove(second);
    // The slides in from the top and the bottom take the finish function as
    // the others do: a caller that names one is told when the panel has arrived.
    if (finishFunction) {
        last->setFinishFunction(*finishFunction);
        if (slideOut && finishObject) last->setFinishObject(finishObject);
    }
    if (slideOut) pSpriteGlobal = element->weak_from_this();
    element->runUIAction(XoUIActionSequence::create({makeMove(first), last}));
}

void SystemAnimationUtil::allAnimationRemoveCallBack(XoUIElement*) {
    // The argument is ignored: what goes is the element of the latest slide out, if it still
    // lives. The backdrop goes either way.
    if (auto e = pSpriteGlobal.lock()) e->removeFromParentAndCleanup(true);
    pSpriteGlobal.reset();
    GrayFuzzyPanel::getInstance().removeGrayPanel();
}
