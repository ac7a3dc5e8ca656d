#pragma once
// Slides a panel into view from an edge of its parent, or out of view to an
// edge: two chained moves with a small overshoot or back-step.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class SystemAnimationUtil : public XoSingleton<SystemAnimationUtil>, public XoObject {
public:
    enum : int {
        SYSTEMANI_TOPFADETOMIDDLE = 1,
        SYSTEMANI_BOTTOMFADETOMIDDLE = 2,
        SYSTEMANI_LEFTFADETOMIDDLE = 3,
        SYSTEMANI_MIDDLEFADETOTOP = 4,
        SYSTEMANI_MIDDLEFADETOBOTTOM = 5,
        SYSTEMANI_MIDDLEFADETORIGHT = 6,
        SYSTEMANI_RIGHTFADETOMIDDLE = 7,
    };
    static constexpr double kDefaultTime = 2.0;

    SystemAnimationUtil();
    // Runs the slide of the kind on the element, from where it stands. The
    // duration (none or 0: 2 s) drives the first move of kinds 1 to 5. The
    // finish function runs when the slide has ended: on the finish object for
    // kinds 4 to 6 when one is given, else on the element's own controller.
    // No element or another kind: nothing.
    void addSysteAnimation(XoUIElement* element, int kind, std::optional<double> duration = std::nullopt,
                           const std::optional<std::string>& finishFunction = std::nullopt,
                           XoObject* finishObject = nullptr);
    // A finish function for this object: removes the last slid-out element and the grey backdrop.
    void allAnimationRemoveCallBack(XoUIElement* element);

    double actionTime = kDefaultTime;
    std::weak_ptr<XoUIElement> pSpriteGlobal;
};
