#pragma once
// Stand-in of the skill book of the personal centre: an empty page
// "PersonalSkill" under its owner's root, its calls recorded. The book comes
// with the skills.
#include "core/TElementOwner.h"
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TPersonalSkill : public XoSingleton<TPersonalSkill>, public XoObject {
public:
    static constexpr const char* kLayoutName = "PersonalSkill";

    TPersonalSkill() : XoObject("TPersonalSkill") {}
    // Adds the page under the owner's root and gives it (recorded).
    XoUIElement* createPersonalSkill(TElementOwner owner);
    // Shown again: replays its opening (recorded).
    void show() { m_calls.record("show"); }
    // Whether the selected skill is learnt already; true while no skill data is loaded.
    bool IsLearnSelectSkill() const { return true; }
    TStandInCalls m_calls;
};
