/*
 * Turns script text into a flat list of steps and plays it into the host's input, frame by frame.
 * parse cuts the text into statements and checks them all before it hands out a script, so a bad
 * one is refused before anything plays. run goes on from m_next at each call, while m_waitUntil
 * carries the deadline of a running wait or until from one call to the next. A step that sends
 * input ends the call, so the client can react before the next step is looked at.
 */
#include "platform/host/XoKeyScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {
using Remote = XoHostKeys::Remote;

const std::map<std::string, Remote>& buttons() {
    static const std::map<std::string, Remote> m = {{"left", Remote::Left}, {"right", Remote::Right},
                                                    {"up", Remote::Up},     {"down", Remote::Down},
                                                    {"ok", Remote::Ok},     {"back", Remote::Back}};
    return m;
}

// Takes a word only if strtod uses all of it: "5s" stops short, and "inf" and "nan" are not
// finite. errno is cleared first because strtod sets it on a range error such as "1e999" but never
// resets it.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Digits alone, so a sign or a point is refused. At most nine of them keeps the value within
// 999999999, which a 32-bit int holds, so atoi cannot overflow.
std::optional<int> whole(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::atoi(s.c_str());
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// Splits at ';' and line ends, dropping comments.
std::vector<std::string> statements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool comment = false;
    for (char c : text) {
        if (c == '\n' || c == ';') {
            if (c == '\n') comment = false;
            // A ';' inside a comment does not split: "ok # a; b" followed by a line "back" gives
            // "ok " and "back".
            if (!comment || c == '\n') {
                out.push_back(cur);
                cur.clear();
            }
            continue;
        }
        // A '#' counts anywhere, even within a word, and what stands before it is kept. A text to
        // type can therefore hold neither '#' nor ';'.
        if (c == '#') comment = true;
        if (!comment) cur += c;
    }
    out.push_back(cur);
    return out;
}
}  // namespace

SDL_Keycode XoKeyScript::keyNamed(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return SDLK_a + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
    // SDL orders the keypad codes 1 to 9 and then 0, so 0 needs its own case; "numpad7" is
    // SDLK_KP_1 + 6.
    if (name.size() == 7 && name.compare(0, 6, "numpad") == 0 && name[6] >= '0' && name[6] <= '9')
        return name[6] == '0' ? SDLK_KP_0 : SDLK_KP_1 + (name[6] - '1');
    static const std::map<std::string, SDL_Keycode> named = {{"left", SDLK_LEFT},
                                                             {"right", SDLK_RIGHT},
                                                             {"up", SDLK_UP},
                                                             {"down", SDLK_DOWN},
                                                             {"enter", SDLK_RETURN},
                                                             {"escape", SDLK_ESCAPE},
                                                             {"backspace", SDLK_BACKSPACE},
                                                             {"multiply", SDLK_KP_MULTIPLY},
                                                             {"add", SDLK_KP_PLUS},
                                                             {"subtract", SDLK_KP_MINUS},
                                                             {"divide", SDLK_KP_DIVIDE},
                                                             {"delete", SDLK_DELETE},
                                                             {"home", SDLK_HOME},
                                                             {"end", SDLK_END}};
    auto it = named.find(name);
    return it == named.end() ? SDLK_UNKNOWN : it->second;
}

// run asks for this at the moment of the press, with the mode the input has then, so a parsed
// script is not tied to one mode.
SDL_Keycode XoKeyScript::keyFor(Remote button, XoHostKeys::Mode mode) {
    bool desktop = mode == XoHostKeys::Mode::Desktop;
    switch (button) {
        case Remote::Left: return SDLK_LEFT;
        case Remote::Up: return SDLK_UP;
        case Remote::Right: return SDLK_RIGHT;
        case Remote::Down: return SDLK_DOWN;
        case Remote::Ok: return desktop ? SDLK_a : SDLK_RETURN;
        case Remote::Back: return desktop ? SDLK_s : SDLK_ESCAPE;
        case Remote::None: return SDLK_UNKNOWN;
    }
    return SDLK_UNKNOWN;
}

// The first bad statement ends the parse, and the steps before it are dropped too. A text without
// statements is no error: its script is finished from the start.
std::optional<XoKeyScript> XoKeyScript::parse(const std::string& text, std::string& error) {
    XoKeyScript script;
    int index = 0;
    for (const std::string& statement : statements(text)) {
        auto w = words(statement);
        if (w.empty()) continue;
        // Counts statements as written, without blank ones and before COUNT is applied: in "left
        // 3; foo" the error names step 2.
        ++index;
        Step s;
        s.text = w[0];
        for (size_t i = 1; i < w.size(); ++i) s.text += " " + w[i];
        auto fail = [&](const std::string& why) {
            error = "step " + std::to_string(index) + " \"" + s.text + "\": " + why;
            return std::nullopt;
        };
        int count = 1;
        // Reads an optional count, which must be the last word. Without one, count stays 1; a
        // further word, 0 or a value above kMaxCount fails.
        auto takeCount = [&](size_t at) -> bool {
            if (w.size() <= at) return true;
            if (w.size() > at + 1) return false;
            auto n = whole(w[at]);
            if (!n || *n < 1 || *n > kMaxCount) return false;
            count = *n;
            return true;
        };
        const std::string& verb = w[0];
        if (verb == "wait") {
            auto v = w.size() == 2 ? number(w[1]) : std::nullopt;
            if (!v || *v < 0 || *v > kMaxWait) return fail("wait takes a number of seconds from 0 to 86400");
            s.kind = Step::Kind::Wait;
            s.seconds = *v;
        } else if (auto b = buttons().find(verb); b != buttons().end()) {
            if (!takeCount(1)) return fail("a button takes an optional count from 1 to 1000");
            s.kind = Step::Kind::Button;
            s.button = b->second;
        } else if (verb == "key") {
            if (w.size() < 2) return fail("key takes a key name");
            s.key = keyNamed(w[1]);
            if (s.key == SDLK_UNKNOWN) return fail("unknown key name " + w[1]);
            if (!takeCount(2)) return fail("key takes an optional count from 1 to 1000");
            s.kind = Step::Kind::Key;
        } else if (verb == "click") {
            auto x = w.size() == 3 ? whole(w[1]) : std::nullopt;
            auto y = w.size() == 3 ? whole(w[2]) : std::nullopt;
            if (!x || !y) return fail("click takes two window pixel positions, X and Y");
            s.kind = Step::Kind::Click;
            s.x = *x, s.y = *y;
        } else if (verb == "tap") {
            if (w.size() != 2) return fail("tap takes one element name");
            s.kind = Step::Kind::Tap;
            s.file = w[1];
        } else if (verb == "open") {
            if (w.size() != 2) return fail("open takes one layout name");
            s.kind = Step::Kind::Open;
            s.file = w[1];
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("screenshot takes one file name");
            s.kind = Step::Kind::ScreenShot;
            s.file = w[1];
        } else if (verb == "until") {
            if (w.size() < 2 || w.size() > 4) return fail("until takes a name, an optional limit and a button");
            if (w[1] == "!") return fail("until ! takes a name");
            s.kind = Step::Kind::Until;
            s.file = w[1];
            s.seconds = kUntilLimit;
            for (size_t i = 2; i < w.size(); ++i) {
                // The button may stand in either place but only once, the limit only right after
                // the name. "until lobby 30 ok" and "until lobby ok" pass, "until lobby ok 30" and
                // "until lobby ok back" do not.
                if (auto b = buttons().find(w[i]); b != buttons().end() && s.button == XoHostKeys::Remote::None) {
                    s.button = b->second;
                } else if (auto v = number(w[i]); v && *v >= 0 && *v <= kMaxWait && i == 2) {
                    s.seconds = *v;
                } else {
                    return fail("until takes a name, an optional limit (0 to 86400 s) and a remote button");
                }
            }
        } else if (verb == "type") {
            // The text is the rest of the statement as written, inner spaces kept.
            size_t at = statement.find("type");
            // The first "type" found is the verb itself, as only blanks can stand before it; the
            // text starts at the first non-blank after its 4 letters.
            at = statement.find_first_not_of(" \t", at + 4);
            std::string typed = at == std::string::npos ? "" : statement.substr(at);
            while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.pop_back();
            if (typed.empty()) return fail("type takes the text to type");
            s.kind = Step::Kind::Type;
            s.file = typed;
        } else if (verb == "quit") {
            if (w.size() != 1) return fail("quit takes nothing");
            s.kind = Step::Kind::Quit;
        } else {
            return fail("unknown step " + verb);
        }
        // A count becomes copies of the step, so "left 3" takes three calls of run, one press
        // each.
        for (int i = 0; i < count; ++i) script.m_steps.push_back(s);
    }
    return script;
}

// Deadlines are made from earlier values of `now`, so all calls must use the same clock, in
// seconds.
void XoKeyScript::run(double now, XoHostInput& input, const Actions& actions) {
    while (m_next < m_steps.size()) {
        const Step& s = m_steps[m_next];
        if (s.kind == Step::Kind::Wait) {
            // Time counts from the call that first reaches the step: for "wait 1; wait 2" begun at
            // 0 with a frame at 1.25, the second wait ends at 3.25.
            if (!m_waitUntil) m_waitUntil = now + s.seconds;
            // A little slack for the frame clock's rounding.
            if (now + 1e-6 < *m_waitUntil) return;
            // Without this reset the next wait or until would take the old deadline as its own.
            m_waitUntil.reset();
            ++m_next;
            continue;
        }
        if (s.kind == Step::Kind::Until) {
            if (!m_waitUntil) {
                m_waitUntil = now + s.seconds;
                m_nextPress = now + 1;
            }
            // "!NAME": until nothing of that name shows.
            const bool gone = s.file[0] == '!';
            // Without a `present` callback nothing counts as shown: "!NAME" passes at once and a
            // plain name runs to its limit.
            const bool shown = actions.present && actions.present(gone ? s.file.substr(1) : s.file);
            const bool there = gone ? !shown : shown;
            if (!there && now + 1e-6 < *m_waitUntil) {
                if (s.button == XoHostKeys::Remote::None || now + 1e-6 < m_nextPress) return;
                // Added to the due time, not to `now`, so late frames do not shift the rhythm:
                // begun at 10, presses fall due at 11, 12, 13. Those missed during a long frame
                // follow one per call.
                m_nextPress += 1;
                SDL_Keycode k = keyFor(s.button, input.mode());
                input.key(k, true);
                input.key(k, false);
                return;
            }
            // Still not there means the limit has run out. A name that appears on the very call of
            // the limit counts as found.
            if (!there && actions.timedOut) actions.timedOut(s.text);
            m_waitUntil.reset();
            ++m_next;
            continue;
        }
        // Moves on before acting, so each step below is tried once, whether it works or not.
        ++m_next;
        switch (s.kind) {
            case Step::Kind::Button: {
                SDL_Keycode k = keyFor(s.button, input.mode());
                input.key(k, true);
                input.key(k, false);
                return;
            }
            case Step::Kind::Key:
                input.key(s.key, true);
                input.key(s.key, false);
                return;
            case Step::Kind::Click:
                input.mouse(s.x, s.y, true);
                input.mouse(s.x, s.y, false);
                return;
            case Step::Kind::Tap: {
                auto at = actions.locate ? actions.locate(s.file) : std::nullopt;
                if (!at) {
                    if (actions.timedOut) actions.timedOut(s.text);
                    // Goes on with the while loop: nothing was sent, so the next step may still
                    // play in this call.
                    continue;
                }
                input.touch(*at, true);
                input.touch(*at, false);
                return;
            }
            case Step::Kind::Open:
                // One switch per frame, like a press: the next step sees the new screen.
                if (!actions.open || !actions.open(s.file)) {
                    if (actions.timedOut) actions.timedOut(s.text);
                    continue;
                }
                return;
            case Step::Kind::Type:
                // As typed on a keyboard: into the box being edited, or the on-screen keyboard's.
                if (!input.text(s.file)) {
                    if (actions.timedOut) actions.timedOut(s.text);
                    continue;
                }
                return;
            case Step::Kind::ScreenShot:
                if (actions.screenShot) actions.screenShot(s.file);
                return;
            case Step::Kind::Quit:
                if (actions.quit) actions.quit();
                return;
            // The loop handles these two before the switch, so they do not get here.
            case Step::Kind::Wait:
            case Step::Kind::Until: break;
        }
    }
}
