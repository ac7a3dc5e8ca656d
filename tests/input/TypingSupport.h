#pragma once
// Typing for tests, the ways a player types: the host's text events into the
// box being edited (desktop typing, or the on-screen keyboard's own box), and
// the on-screen keyboard worked by remote keys (or the desktop's key messages).
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cstring>
#include <string>

#include "core/ClientConstants.h"
#include "core/input/TSoftKeyboard.h"
#include "platform/host/XoHostInput.h"
#include "platform/host/XoKeys.h"
#include "platform/services/XoPinyin.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIEditBoxInput.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "tests/core/RemoteKeySupport.h"

namespace typing {
inline SDL_Event textEvent(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
    return e;
}
inline SDL_Event editingEvent(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text.c_str(), sizeof(e.edit.text) - 1);
    return e;
}
inline SDL_Event keyDown(SDL_Keycode key, int mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = (Uint16)mod;
    return e;
}
inline SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event e = keyDown(key);
    e.type = SDL_KEYUP;
    return e;
}
// A key pressed and released on the host.
inline void press(XoHostInput& input, SDL_Keycode key, int mod = 0) {
    input.handle(keyDown(key, mod));
    input.handle(keyUp(key));
}
// Text as SDL gives it: at most 31 bytes an event, cut between characters.
inline void typeText(XoHostInput& input, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t n = std::min<size_t>(31, text.size() - i);
        while (n > 1 && i + n < text.size() && ((unsigned char)text[i + n] & 0xC0) == 0x80) --n;
        input.handle(textEvent(text.substr(i, n)));
        i += n;
    }
}
inline XoUIEditBox* typingBox() { return XoTextInput::getInstance().typingBox(); }

// ---- the on-screen keyboard ----------------------------------------------------

inline TSoftKeyboard& keyboard() { return TSoftKeyboard::getInstance(); }

// How a remote key reaches the keyboard: the remote's calls, or the desktop's key messages.
enum class Keys { Remote, Desktop };
inline void sendKey(ClientHarness& h, Keys keys, int key) {
    using K = RemoteKey;
    const K k = key == KEY_LEFT    ? K::L
                : key == KEY_RIGHT ? K::R
                : key == KEY_UP    ? K::U
                : key == KEY_DOWN  ? K::D
                : key == KEY_OK    ? K::OK
                                   : K::BACK;
    pressRemoteKey(h, k, keys == Keys::Desktop);
    h.frame();
}

// Moves the keyboard's focus to the first key the test accepts and presses OK;
// false (with a test failure) when no row holds one.
template <class Pred>
inline bool pressWhere(ClientHarness& h, Keys keys, Pred pred, const std::string& what) {
    auto& kb = keyboard();
    int row = -1;
    for (int r = 0; r < (int)kb.rows().size() && row < 0; ++r)
        for (const auto& k : kb.rows()[r])
            if (pred(k)) row = r;
    if (row < 0) {
        ADD_FAILURE() << "no key " << what;
        return false;
    }
    for (int i = 0; i < 12 && kb.focusRow() != row; ++i) sendKey(h, keys, kb.focusRow() < row ? KEY_DOWN : KEY_UP);
    for (int i = 0; i < 16 && !(kb.focusedKey() && pred(*kb.focusedKey())); ++i) sendKey(h, keys, KEY_RIGHT);
    if (!kb.focusedKey() || !pred(*kb.focusedKey())) {
        ADD_FAILURE() << "the focus does not reach " << what;
        return false;
    }
    sendKey(h, keys, KEY_OK);
    return true;
}
inline bool pressKind(ClientHarness& h, Keys keys, TSoftKeyboard::Key::Kind kind) {
    return pressWhere(
        h, keys, [kind](const TSoftKeyboard::Key& k) { return k.kind == kind; }, "of its kind");
}
inline bool pressChar(ClientHarness& h, Keys keys, const std::string& c) {
    using Kind = TSoftKeyboard::Key::Kind;
    auto& kb = keyboard();
    auto onPage = [&] {
        for (const auto& row : kb.rows())
            for (const auto& k : row)
                if (k.kind == Kind::Char && k.text == c) return true;
        return false;
    };
    // Another page or the capitals hold it.
    for (Kind toggle : {Kind::Shift, Kind::Symbols, Kind::Shift})
        if (!onPage()) pressKind(h, keys, toggle);
    return pressWhere(
        h, keys, [&](const TSoftKeyboard::Key& k) { return k.kind == Kind::Char && k.text == c; }, "'" + c + "'");
}
// Spells Latin letters, digits and punctuation on the keyboard (one UTF-8 character a key).
inline void spell(ClientHarness& h, Keys keys, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && ((unsigned char)text[i + n] & 0xC0) == 0x80) ++n;
        std::string c = text.substr(i, n);
        if (c == " ")
            pressKind(h, keys, TSoftKeyboard::Key::Kind::Space);
        else
            pressChar(h, keys, c);
        i += n;
    }
}
// Chinese through pinyin: switches to Chinese when needed, spells the pinyin
// and chooses the candidate that is the wanted characters (turning pages).
inline bool spellPinyin(ClientHarness& h, Keys keys, const std::string& pinyin, const std::string& wanted) {
    using Kind = TSoftKeyboard::Key::Kind;
    auto& kb = keyboard();
    if (kb.mode() != TSoftKeyboard::Mode::Pinyin) pressKind(h, keys, Kind::Switch);
    if (kb.mode() != TSoftKeyboard::Mode::Pinyin) {
        ADD_FAILURE() << "no pinyin";
        return false;
    }
    spell(h, keys, pinyin);
    for (int page = 0; page < 10; ++page) {
        for (const auto& k : kb.rows().front())
            if (k.kind == Kind::Candidate && k.label == wanted)
                return pressWhere(
                    h, keys,
                    [&](const TSoftKeyboard::Key& c) { return c.kind == Kind::Candidate && c.label == wanted; },
                    wanted);
        if (!pressKind(h, keys, Kind::PageNext)) break;
    }
    ADD_FAILURE() << "no candidate " << wanted << " for " << pinyin;
    return false;
}
inline void done(ClientHarness& h, Keys keys) { pressKind(h, keys, TSoftKeyboard::Key::Kind::Done); }

// The box the focus ring marks, opened with OK and filled on the on-screen
// keyboard by the remote alone (Latin letters, digits and punctuation).
inline void typeByRemote(ClientHarness& h, const std::string& text) {
    pressKeys(h, "O", false);
    h.frame();
    ASSERT_TRUE(keyboard().isOpen()) << "OK opens no keyboard";
    spell(h, Keys::Remote, text);
    done(h, Keys::Remote);
    h.frame();
}

// ---- a box of a screen, typed into as a player does ------------------------------------

enum class Way {
    Keyboard,         // the on-screen keyboard, by the remote's keys
    KeyboardDesktop,  // the on-screen keyboard, by the desktop's key messages
    HostText,         // the host's text events (into the desktop's box, or the keyboard's)
};
// Opens the box (a touch where the box is on top there, else as OK on it does),
// types the text and ends the edit: done on the keyboard, Enter on the desktop.
inline void typeInto(ClientHarness& h, XoUIEditBox* box, const std::string& text, Way way) {
    ASSERT_NE(nullptr, box);
    XoSize s = box->getContentSize();
    XoPoint middle = box->convertToWorldSpace({s.width / 2, s.height / 2});
    auto targets = XoUISystem::getInstance().touchTargetsAt(middle);
    if (!targets.empty() && targets.front() == box)
        h.touchAt(middle);
    else
        ASSERT_TRUE(XoTextInput::getInstance().open(*box)) << box->getName();
    h.frame();
    XoHostInput input(keyboard().isOpen() ? XoHostKeys::Mode::SetTopBox : XoHostKeys::Mode::Desktop);
    const Keys keys = way == Way::KeyboardDesktop ? Keys::Desktop : Keys::Remote;
    if (way == Way::HostText) {
        typeText(input, text);
    } else {
        ASSERT_TRUE(keyboard().isOpen()) << "no on-screen keyboard on this platform";
        spell(h, keys, text);
    }
    if (keyboard().isOpen())
        done(h, keys);
    else
        press(input, SDLK_RETURN);
    h.frame();
}
}  // namespace typing
