#pragma once
// A script of keys, clicks and waits that the host plays into the client
// (quizclient --keys). Steps are separated by ';' or line ends; '#' starts a
// comment to the end of the line.
//
//   wait SECONDS         waits that long on the frame clock
//   left|right|up|down|ok|back [COUNT]
//                        presses a remote button COUNT times (default 1); on the
//                        desktop build as its keys (arrows, A for OK, S for back)
//   key NAME [COUNT]     presses one keyboard key: a..z, 0..9, numpad0..numpad9,
//                        left, right, up, down, enter, escape, backspace,
//                        delete, home, end, multiply, add, subtract, divide
//   type TEXT            types the text (the rest of the step, UTF-8, Chinese
//                        too) as the keyboard and its input method give it: into
//                        the edit box being edited on the desktop build, or into
//                        the on-screen keyboard's text on the set-top box. When
//                        nothing takes typing the step is reported and passed
//   click X Y            a mouse press and release at window pixels (origin top-left)
//   tap NAME             a touch in the middle of the shown element of that name on
//                        the running screen (the last one in the tree: the one
//                        drawn on top); NAME:TAG takes only an element of that tag.
//                        When none is shown the step is reported and passed
//   open NAME            switches to the screen of that layout the way the client
//                        switches screens (its entry sends its requests, so a
//                        logged-in run shows its lists); reported and passed when
//                        the switch cannot be made
//   screenshot FILE      writes a picture of the running scene
//   until NAME [SECONDS] [BUTTON]
//                        waits until the running screen is the layout NAME or
//                        shows an element of that name (until !NAME: until it
//                        shows none and is not that layout), at most SECONDS (600
//                        unless given; at the limit the script goes on; NAME:TAG
//                        as for tap), pressing
//                        BUTTON (a remote button) once a second meanwhile
//   quit                 ends the run
//
// One press or click happens per frame, so a screen change that a press asks
// for takes effect before the next press.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL_keycode.h>

#include "platform/host/XoHostInput.h"

class XoKeyScript {
public:
    struct Step {
        enum class Kind { Wait, Button, Key, Click, Tap, Open, Type, ScreenShot, Until, Quit } kind = Kind::Wait;
        double seconds = 0;
        XoHostKeys::Remote button = XoHostKeys::Remote::None;
        SDL_Keycode key = SDLK_UNKNOWN;
        int x = 0, y = 0;
        // the picture's file; the element's name for `until` and `tap`, the layout's for `open`, the text for `type`
        std::string file;
        std::string text;  // the step as written (for messages)
    };
    static constexpr double kMaxWait = 24 * 3600;
    static constexpr int kMaxCount = 1000;
    static constexpr double kUntilLimit = 600;  // an `until` without a limit

    // The script's steps (a COUNT repeats the step), or none with the reason in `error`.
    static std::optional<XoKeyScript> parse(const std::string& text, std::string& error);
    const std::vector<Step>& steps() const { return m_steps; }

    // The keyboard key that presses a remote button in the given mode.
    static SDL_Keycode keyFor(XoHostKeys::Remote button, XoHostKeys::Mode mode);
    static SDL_Keycode keyNamed(const std::string& name);

    struct Actions {
        std::function<void(const std::string& file)> screenShot;
        std::function<void()> quit;
        // Whether the running screen is that layout or shows an element of that name
        // (visible with every element above it).
        std::function<bool(const std::string& name)> present;
        // Where a touch reaches the middle of that shown element (scene points), or none.
        std::function<std::optional<XoPoint>(const std::string& name)> locate;
        // Switches to the screen of that layout; false when it cannot.
        std::function<bool(const std::string& layout)> open;
        // An `until` that reached its limit, a `tap` of nothing shown or an `open`
        // that could not switch (the step as written).
        std::function<void(const std::string& step)> timedOut;
    };
    // Plays what is due at clock time `now`: at most one press or click, any
    // number of waits that are over. Call once a frame.
    void run(double now, XoHostInput& input, const Actions& actions);
    bool finished() const { return m_next >= m_steps.size(); }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::optional<double> m_waitUntil;
    double m_nextPress = 0;  // of an `until` that presses a button
};
