#pragma once
// Minimal tutorial overlay: the progress that a change of role clears. The
// overlay itself comes with the tutorial.
#include <map>
#include <optional>
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TUITeachPanel : public XoSingleton<TUITeachPanel>, public XoObject {
public:
    TUITeachPanel() : XoObject("TUITeachPanel") {}
    // A tutorial step shows only while this and the techOpen switch are true.
    bool m_open = true;
    // The progress text received from the server; none until it arrives.
    std::optional<std::string> m_sHasRun;
    // Done flag per tutorial kind, built from the progress; none: no tutorial shows.
    std::optional<std::map<int, bool>> m_hasRun;

    // Moves the tutorial to its next step; recorded.
    void doNextActive() { m_calls.record("doNextActive"); }
    // Opens the tutorial of that kind over the screen's object; recorded.
    void createTeachPanel(XoObject* screen, int type) { m_calls.record("createTeachPanel", screen != nullptr, type); }
    // Hides or shows the tutorial's pointing finger; recorded.
    void pauseFinger() { m_calls.record("pauseFinger"); }
    void resumeFinger() { m_calls.record("resumeFinger"); }
    TStandInCalls m_calls;
};
