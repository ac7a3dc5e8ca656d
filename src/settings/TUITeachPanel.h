#pragma once
// Minimal tutorial overlay: the progress that a change of role clears. The
// overlay itself comes with the tutorial.
#include <map>
#include <optional>
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TUITeachPanel : public XoSingleton<TUITeachPanel>, public XoObject {
public:
    // Tutorial kinds.
    static constexpr int PointA = 1;
    static constexpr int SkillA = 2;
    static constexpr int BeatWin = 6, BeatLose = 7, BeatWinA = 8, BeatWinB = 9, BeatLoseA = 10, BeatLoseB = 11;
    static constexpr int HallA = 3, HallB = 20;  // the programme-mode hall's two
    TUITeachPanel() : XoObject("TUITeachPanel") {}
    // A tutorial step shows only while this and the techOpen switch are true.
    bool m_open = true;
    // The progress text received from the server; none until it arrives.
    std::optional<std::string> m_sHasRun;
    // Done flag per tutorial kind, built from the progress; none: no tutorial shows.
    std::optional<std::map<int, bool>> m_hasRun;

    // Moves the tutorial to its next step; recorded.
    void doNextActive() { m_calls.record("doNextActive"); }
    // Opens the tutorial of that kind over the screen's object; recorded. No
    // overlay is shown until the tutorial is built.
    XoUIElement* createTeachPanel(XoObject* screen, int type) {
        m_calls.record("createTeachPanel", screen != nullptr, type);
        return nullptr;
    }
    // Hides or shows the tutorial's pointing finger; recorded.
    void pauseFinger() { m_calls.record("pauseFinger"); }
    void resumeFinger() { m_calls.record("resumeFinger"); }
    // Removes a shown tutorial overlay (recorded).
    void closeTeach() { m_calls.record("closeTeach"); }
    TStandInCalls m_calls;
};
