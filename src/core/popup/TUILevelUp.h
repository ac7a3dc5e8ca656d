#pragma once
// The level-up pop-up: a short animation over the running screen when the
// player's level, membership level or a skill goes up. One at a time: a
// request while one is open is dropped, not queued.
#include <optional>
#include <string>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUILevelUp : public XoSingleton<TUILevelUp>, public TScreen {
public:
    static constexpr int LEVEL_UP = 0;  // player level
    static constexpr int VIP_UP = 1;    // membership level
    static constexpr int SKILL_UP = 2;  // a skill
    static constexpr double kRunTime = 3.8;

    TUILevelUp();
    // Opens the pop-up for the kind on the running frame and gives its
    // container; none while one is open, for an unknown kind, without a running
    // frame or when the layout cannot be built.
    XoUIElementPtr createLevelUp(int kind);
    // The armature of a kind, or none.
    static std::optional<std::string> armatureOf(int kind);
    // Plays the armature's animation 0 in the container, then waits the run
    // time and calls the finish function on the container's object.
    static void playAnimation(XoUIElement* container, const std::optional<std::string>& armature, double runTime,
                              const std::optional<std::string>& finishFunction);
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    void scheduleTime(XoUIElement* element, double elapsed);
    // The finish function: the pop-up removes itself.
    void levelUpCallback(XoUIElement* element);

    XoUIElement* m_Root = nullptr;
    int m_levelUpType = LEVEL_UP;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
