/*
 * Sends hand-made SDL events to an XoHostInput and compares the strings a RecordedClient logged
 * with the expected list, in order. The mode given to the input, SetTopBox or Desktop, decides
 * what a key turns into. The input carries state from one event to the next, such as held keys and
 * whether the window is in the background, so the order of the events is part of what is tested.
 * The tests for scaling and for window events need no client: they check the returned point or log
 * the callbacks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AppTestSupport.h"
#include "platform/host/XoHostInput.h"
#include "platform/host/XoKeys.h"

namespace {
// On a 1280 by 720 scene Wide covers x 320 to 960 and y 180 to 540, and Corner x 320 to 448 and y
// 468 to 540. Corner lies wholly inside Wide, so a press there has two candidates and the higher
// Order must win. Both have the same push function; the recorded call tells them apart by element
// name.
const char* kScreen = R"(<Element Type="XoUIFrame" Name="TestScreen" ObjectName="TTestScreen">
  <Element Type="XoUIButton" Name="Wide" PushFunctionName="onPress" RelativeSize="0.5,0.5"
           RelativePosition="0.5,0.5" Order="1"/>
  <Element Type="XoUIButton" Name="Corner" PushFunctionName="onPress" RelativeSize="0.1,0.1"
           RelativePosition="0.3,0.7" Order="2"/>
</Element>)";

using Calls = std::vector<std::string>;
using Mode = XoHostKeys::Mode;

struct KeyCase {
    SDL_Keycode key;
    const char* call;  // nullptr: no call
};
}  // namespace

TEST(InputKeys, SetTopBoxKeysGiveTheRemoteCalls) {
    const KeyCase cases[] = {
        {SDLK_LEFT, "arrow 4"}, {SDLK_UP, "arrow 5"},     {SDLK_RIGHT, "arrow 6"}, {SDLK_DOWN, "arrow 7"},
        {SDLK_RETURN, "enter"}, {SDLK_KP_ENTER, "enter"}, {SDLK_ESCAPE, "back"},   {SDLK_BACKSPACE, "back"},
        {SDLK_a, nullptr},      {SDLK_SPACE, nullptr},    {SDLK_F1, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh client and input for each key keep a held key or a logged call from reaching the
        // next case.
        RecordedClient client;
        client.show(kScreen);
        XoHostInput input(Mode::SetTopBox);
        input.handle(keyEvent(c.key, true));
        input.handle(keyEvent(c.key, false));
        // One entry stands for the press and the release together: in this mode the release adds
        // no call. A null call becomes an empty list, so an unmapped key must stay silent.
        Calls want = c.call ? Calls{c.call} : Calls{};
        EXPECT_EQ(want, client.calls()) << SDL_GetKeyName(c.key);
    }
}

TEST(InputKeys, DesktopKeysGiveWindowMessagesWithVirtualKeyCodes) {
    // SDLK_a is 97 in SDL, yet 65 is wanted here, and 97 is the code wanted for keypad 1. Passing
    // the SDL keycode straight through would confuse the two.
    const struct {
        SDL_Keycode key;
        int vk;  // 0: the desktop build has no code for it
    } cases[] = {
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_a, 65},
        {SDLK_s, 83},
        {SDLK_z, 90},
        {SDLK_KP_0, 96},
        {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_RETURN, 0},
        {SDLK_ESCAPE, 0},
        {SDLK_F5, 0},
    };
    for (const auto& c : cases) {
        RecordedClient client(ClientHarness::Options{PLATFORM_WIN32});
        client.show(kScreen);
        XoHostInput input(XoHostKeys::modeForPlatform(PLATFORM_WIN32));
        input.handle(keyEvent(c.key, true));
        input.handle(keyEvent(c.key, false));
        Calls want;
        // SDLK_a, for example, must give "keyboard 256 65 0" for the press and "keyboard 257 65 0"
        // for the release.
        if (c.vk) {
            want = {"keyboard 256 " + std::to_string(c.vk) + " 0", "keyboard 257 " + std::to_string(c.vk) + " 0"};
        }
        EXPECT_EQ(want, client.calls()) << SDL_GetKeyName(c.key);
    }
}

TEST(InputKeys, ThePlatformChoosesTheMode) {
    EXPECT_EQ(Mode::SetTopBox, XoHostKeys::modeForPlatform(PLATFORM_ANDROID));
    EXPECT_EQ(Mode::Desktop, XoHostKeys::modeForPlatform(PLATFORM_WIN32));
    EXPECT_EQ(Mode::SetTopBox, XoHostKeys::modeForPlatform(PLATFORM_IOS));
}

TEST(InputKeys, OneCallPerPressWhateverTheSystemRepeats) {
    for (Mode mode : {Mode::SetTopBox, Mode::Desktop}) {
        RecordedClient client;
        client.show(kScreen);
        XoHostInput input(mode);
        input.handle(keyEvent(SDLK_DOWN, true));
        input.handle(keyEvent(SDLK_DOWN, true, /*repeat=*/true));
        input.handle(keyEvent(SDLK_DOWN, true, /*repeat=*/true));
        input.handle(keyEvent(SDLK_DOWN, true));  // a second press while still held
        input.handle(keyEvent(SDLK_DOWN, false));
        input.handle(keyEvent(SDLK_DOWN, false));  // a second release
        input.handle(keyEvent(SDLK_DOWN, true));   // pressed again
        // The seven events hold two real presses with one real release between them. The set-top
        // box mode reports the presses alone, so two calls; the desktop mode reports the release
        // as well, so three.
        Calls want = mode == Mode::SetTopBox ? Calls{"arrow 7", "arrow 7"}
                                             : Calls{"keyboard 256 40 0", "keyboard 257 40 0", "keyboard 256 40 0"};
        EXPECT_EQ(want, client.calls());
    }
}

TEST(InputKeys, AReleaseWhosePressWasNotSeenIsDropped) {
    RecordedClient client(ClientHarness::Options{PLATFORM_WIN32});
    client.show(kScreen);
    // Desktop is the mode in which a release gives a call of its own. In SetTopBox mode the log
    // would be empty even if the release were not dropped.
    XoHostInput input(Mode::Desktop);
    input.handle(keyEvent(SDLK_a, false));
    EXPECT_TRUE(client.calls().empty());
}

TEST(InputKeys, AKeyHeldWhenTheWindowLostFocusCountsWhenPressedAgain) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(Mode::SetTopBox);
    input.handle(keyEvent(SDLK_UP, true));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The release may go to another window, so losing the focus has to clear the held keys.
    // Otherwise the next press would count as a repeat of the first and give no second "arrow 5".
    input.handle(lost);
    input.handle(keyEvent(SDLK_UP, true));
    EXPECT_EQ((Calls{"arrow 5", "arrow 5"}), client.calls());
}

TEST(InputKeys, KeysWaitForTheFrameToEnableTheKeypad) {
    RecordedClient client;
    client.show(kScreen, /*keypad=*/false);
    XoHostInput input(Mode::SetTopBox);
    input.handle(keyEvent(SDLK_RETURN, true));
    // The release ends the ignored press, so the one after the keypad is enabled is a new press.
    // The single "enter" at the end also shows that the ignored press is not delivered late.
    input.handle(keyEvent(SDLK_RETURN, false));
    EXPECT_TRUE(client.calls().empty());
    client.h.runningFrame()->setEnableKeypad(true);
    input.handle(keyEvent(SDLK_RETURN, true));
    EXPECT_EQ(Calls{"enter"}, client.calls());
}

TEST(InputKeys, MousePressAndReleaseTouchTheTopmostTouchableElement) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(Mode::SetTopBox);
    input.setSceneSize({1280, 720});
    input.setWindowSize(1280, 720);
    // The release reuses the press event with another type, so button and position are the same
    // for both. The pair must give one call, not two.
    auto click = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        input.handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.handle(e);
    };
    // "Corner" (centre 384,504 with y up) lies over "Wide"; window y grows downwards.
    click(384, 720 - 504);
    // The middle of Wide, well to the right of Corner, which ends at x 448.
    click(640, 360);
    click(20, 20);  // nothing touchable there
    EXPECT_EQ((Calls{"press Corner", "press Wide"}), client.calls());
}

TEST(InputKeys, MousePositionsAreScaledFromWindowPixelsToScenePoints) {
    XoHostInput input(Mode::SetTopBox);
    input.setSceneSize({1280, 720});
    // The window is half the scene's size, so a window pixel is two scene points and y is turned
    // over: window y 180 becomes 720 - 2 * 180 = 360.
    input.setWindowSize(640, 360);
    EXPECT_EQ((XoPoint{0, 720}), input.toScene(0, 0));
    EXPECT_EQ((XoPoint{640, 360}), input.toScene(320, 180));
    EXPECT_EQ((XoPoint{1280, 0}), input.toScene(640, 360));
}

TEST(InputKeys, OtherButtonsAndAReleaseWithoutAPressAreNoTouch) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(Mode::SetTopBox);
    input.setWindowSize(1280, 720);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 640, e.button.y = 360;
    // The point lies on Wide, so it is the button, not the place, that makes handle return false.
    EXPECT_FALSE(input.handle(e));
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    input.handle(e);
    EXPECT_TRUE(client.calls().empty());
}

TEST(InputKeys, MinimisingAndRestoringGoToTheBackgroundAndBackOnce) {
    XoHostInput input(Mode::SetTopBox);
    std::vector<std::string> log;
    // redraw is left unset here although a restored window also asks for a redraw, so handle has
    // to cope with a callback that nobody set.
    XoHostInput::Callbacks cb;
    cb.enterBackground = [&] { log.push_back("background"); };
    cb.enterForeground = [&] { log.push_back("foreground"); };
    input.setCallbacks(cb);
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input.handle(e);
    };
    window(SDL_WINDOWEVENT_RESTORED);  // not in the background: nothing
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(input.inBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(input.inBackground());
    EXPECT_EQ((std::vector<std::string>{"background", "foreground"}), log);
}

TEST(InputKeys, AWindowThatLostItsPictureAsksForAWholeRedraw) {
    XoHostInput input(Mode::SetTopBox);
    // Both callbacks write to one log, so comparing it checks their order as well as their number.
    std::vector<std::string> log;
    XoHostInput::Callbacks cb;
    cb.redraw = [&] { log.push_back("redraw"); };
    cb.deviceReset = [&] { log.push_back("reset"); };
    input.setCallbacks(cb);
    auto event = [&](Uint32 type, Uint8 what = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = what;
        input.handle(e);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"exposed", [&] { event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }},
        {"shown", [&] { event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN); }},
        {"resized", [&] { event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED); }},
        {"restored", [&] { event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED); }},
        {"render targets lost", [&] { event(SDL_RENDER_TARGETS_RESET); }},
    };
    for (auto& [what, happen] : cases) {
        log.clear();
        happen();
        EXPECT_EQ((std::vector<std::string>{"redraw"}), log) << what;
    }
    log.clear();
    event(SDL_RENDER_DEVICE_RESET);
    EXPECT_EQ((std::vector<std::string>{"reset", "redraw"}), log) << "textures made again, then drawn whole";
    log.clear();
    event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED);
    EXPECT_TRUE(log.empty()) << "a moved window keeps its picture";
}
