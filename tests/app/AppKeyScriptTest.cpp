/*
 * Covers the small script language that plays remote buttons, keys, taps and screen switches into
 * a running client. Parsing turns text into a list of steps; run() is then called once a frame
 * with the current time, the input to press on and an Actions struct of callbacks for what needs
 * the host, such as quitting or looking for an element. A press or a switch that works ends the
 * run for that frame, while a wait that is over passes on to the next step in the same run. The
 * recorder bound to the screen shows which presses arrived.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "platform/host/XoKeyScript.h"

namespace {
using Kind = XoKeyScript::Step::Kind;
using Calls = std::vector<std::string>;

// The button gives no position, yet it covers the point 640,360 that the click step uses.
const char* kScreen = R"(<Element Type="XoUIFrame" Name="TestScreen" ObjectName="TTestScreen">
  <Element Type="XoUIButton" Name="Middle" PushFunctionName="onPress" RelativeSize="0.2,0.2"/>
</Element>)";

// A failed parse is recorded as a test failure and gives an empty script, so the caller never
// dereferences an empty result.
XoKeyScript parseOk(const std::string& text) {
    std::string error;
    auto s = XoKeyScript::parse(text, error);
    EXPECT_TRUE(s) << text << ": " << error;
    return s ? *s : XoKeyScript{};
}
}  // namespace

TEST(AppKeyScript, ReadsStepsSeparatedBySemicolonsAndLines) {
    // A comment runs from # to the end of its line, so the semicolon inside it starts no step.
    // Empty pieces, such as those after quit, are dropped.
    auto s = parseOk(
        "wait 3; down; ok\n  # a comment; with a semicolon\nback 2 # trailing\nkey numpad7\n"
        "click 10 20;tap Row:4;screenshot out/a.png;quit;;");
    std::vector<Kind> kinds;
    for (auto& st : s.steps()) kinds.push_back(st.kind);
    // A count is unrolled into single steps: back 2 gives two Button entries, at places 3 and 4,
    // which moves key numpad7 to place 5.
    EXPECT_EQ((std::vector<Kind>{Kind::Wait, Kind::Button, Kind::Button, Kind::Button, Kind::Button, Kind::Key,
                                 Kind::Click, Kind::Tap, Kind::ScreenShot, Kind::Quit}),
              kinds);
    EXPECT_DOUBLE_EQ(3, s.steps()[0].seconds);
    EXPECT_EQ(XoHostKeys::Remote::Down, s.steps()[1].button);
    EXPECT_EQ(XoHostKeys::Remote::Back, s.steps()[4].button);
    EXPECT_EQ(SDLK_KP_7, s.steps()[5].key);
    EXPECT_EQ(10, s.steps()[6].x);
    EXPECT_EQ(20, s.steps()[6].y);
    // A tap keeps its target in the same field that holds a screenshot's path.
    EXPECT_EQ("Row:4", s.steps()[7].file);
    EXPECT_EQ("out/a.png", s.steps()[8].file);
    EXPECT_TRUE(parseOk("").steps().empty());
    EXPECT_TRUE(parseOk(" ; # nothing\n").steps().empty());
}

TEST(AppKeyScript, KeyNamesCoverTheDesktopKeys) {
    // Names are matched by case, so a is known and A is not. The word numpad needs its digit, and
    // enter is the main Return key, not the one on the keypad.
    const std::pair<const char*, SDL_Keycode> names[] = {
        {"a", SDLK_a},
        {"z", SDLK_z},
        {"0", SDLK_0},
        {"9", SDLK_9},
        {"numpad0", SDLK_KP_0},
        {"numpad1", SDLK_KP_1},
        {"numpad9", SDLK_KP_9},
        {"left", SDLK_LEFT},
        {"enter", SDLK_RETURN},
        {"escape", SDLK_ESCAPE},
        {"backspace", SDLK_BACKSPACE},
        {"multiply", SDLK_KP_MULTIPLY},
        {"add", SDLK_KP_PLUS},
        {"subtract", SDLK_KP_MINUS},
        {"divide", SDLK_KP_DIVIDE},
        {"A", SDLK_UNKNOWN},
        {"numpad", SDLK_UNKNOWN},
        {"f1", SDLK_UNKNOWN},
    };
    for (auto& [name, key] : names) EXPECT_EQ(key, XoKeyScript::keyNamed(name)) << name;
}

TEST(AppKeyScript, BadStepsAreRefusedWithTheStepNamed) {
    // Steps are counted from 1 in the message, and the failing one is quoted: in ok; wait -1 the
    // fault lies in step 2. Numbers have bounds as well as a form: 1e9 and nan are refused as
    // waits, and 0 and 1001 as counts. For until the order is fixed, with the limit before the
    // button, so x ok 5 is refused.
    const std::pair<const char*, const char*> bad[] = {
        {"jump", "step 1 \"jump\": unknown step jump"},
        {"wait", "step 1 \"wait\": wait takes"},
        {"ok; wait -1", "step 2 \"wait -1\": wait takes"},
        {"wait 1e9", "wait takes"},
        {"wait nan", "wait takes"},
        {"wait 2s", "wait takes"},
        {"down 0", "optional count"},
        {"down 1001", "optional count"},
        {"down 2 3", "optional count"},
        {"down x", "optional count"},
        {"key", "key takes a key name"},
        {"key f13", "unknown key name f13"},
        {"click 10", "click takes"},
        {"click -1 5", "click takes"},
        {"tap", "tap takes"},
        {"tap a b", "tap takes"},
        {"open", "open takes one layout name"},
        {"open a b", "open takes one layout name"},
        {"screenshot", "screenshot takes one file name"},
        {"quit now", "quit takes nothing"},
        {"until", "until takes"},
        {"until x 5 ok back", "until takes"},
        {"until x ok 5", "until takes"},
        {"until x -2", "until takes"},
        {"until x jump", "until takes"},
        {"until !", "until ! takes a name"},
    };
    for (auto& [text, want] : bad) {
        std::string error;
        EXPECT_FALSE(XoKeyScript::parse(text, error)) << text;
        EXPECT_NE(std::string::npos, error.find(want)) << text << " gave: " << error;
    }
}

TEST(AppKeyScript, ButtonsPressTheKeysOfTheMode) {
    using R = XoHostKeys::Remote;
    // Only OK and Back differ between the modes; in desktop mode they are the letters a and s,
    // while Left is the arrow key there too.
    EXPECT_EQ(SDLK_RETURN, XoKeyScript::keyFor(R::Ok, XoHostKeys::Mode::SetTopBox));
    EXPECT_EQ(SDLK_ESCAPE, XoKeyScript::keyFor(R::Back, XoHostKeys::Mode::SetTopBox));
    EXPECT_EQ(SDLK_a, XoKeyScript::keyFor(R::Ok, XoHostKeys::Mode::Desktop));
    EXPECT_EQ(SDLK_s, XoKeyScript::keyFor(R::Back, XoHostKeys::Mode::Desktop));
    EXPECT_EQ(SDLK_LEFT, XoKeyScript::keyFor(R::Left, XoHostKeys::Mode::Desktop));
}

TEST(AppKeyScript, WaitsRunOnTheFrameClockAndOnePressPerFrame) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    auto script = parseOk("wait 0.5; down 2; ok; wait 0; back; click 640 360; quit");
    bool quit = false;
    XoKeyScript::Actions actions;
    actions.quit = [&] { quit = true; };
    // The frame comes first so that run() sees the clock already moved on. Presses reach the
    // client inside run(), which is why the calls can be compared straight after it.
    auto frame = [&] {
        client.h.frame();
        script.run(XoDirector::getInstance().now(), input, actions);
    };
    // A wait counts from the first run that meets it, not from the parse. This run sets the start;
    // one frame short of 0.5 s later the script must still be waiting.
    script.run(XoDirector::getInstance().now(), input, actions);  // the wait starts
    client.h.advance(0.5 - ClientHarness::kFrame);
    script.run(XoDirector::getInstance().now(), input, actions);
    EXPECT_TRUE(client.calls().empty()) << "still waiting";
    // The wait ends here and the first of the two downs goes out in the same run. The second down
    // and ok need a frame each.
    frame();
    EXPECT_EQ(Calls{"arrow 7"}, client.calls());
    frame();
    frame();
    EXPECT_EQ((Calls{"arrow 7", "arrow 7", "enter"}), client.calls());
    frame();  // a wait of 0 passes at once and the next press follows in the same frame
    EXPECT_EQ((Calls{"arrow 7", "arrow 7", "enter", "back"}), client.calls());
    frame();
    EXPECT_EQ("press Middle", client.calls().back());
    EXPECT_FALSE(quit);
    frame();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(script.finished());
}

TEST(AppKeyScript, UntilWaitsForANamePressingItsButtonOnceASecondAndGivesUpAtItsLimit) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    auto script = parseOk("until panel 3 ok; back; until never 2; quit");
    bool panel = false, quit = false;
    std::vector<std::string> timedOut;
    XoKeyScript::Actions actions;
    // The name never is not answered for, so the second until can only end at its limit.
    actions.present = [&](const std::string& name) { return name == "panel" && panel; };
    actions.timedOut = [&](const std::string& step) { timedOut.push_back(step); };
    actions.quit = [&] { quit = true; };
    auto frames = [&](double seconds) {
        // The half rounds to the nearest whole frame, so a product that falls just below a whole
        // number does not lose one: 2.5 s gives 150 frames and 0.2 s gives 12.
        for (int i = 0; i < (int)(seconds * 60 + 0.5); ++i) {
            client.h.frame();
            script.run(XoDirector::getInstance().now(), input, actions);
        }
    };
    script.run(XoDirector::getInstance().now(), input, actions);
    frames(2.5);
    // The first press comes a full second after the step starts, not at once: at about 1 s and 2
    // s, so two within 2.5 s.
    EXPECT_EQ((Calls{"enter", "enter"}), client.calls()) << "OK once a second while the panel is not there";
    panel = true;
    frames(1.0 / 60);
    EXPECT_EQ((Calls{"enter", "enter", "back"}), client.calls()) << "on at once when it is there";
    // The back press ended the previous run, so the two-second limit starts one frame later. After
    // 1.9 s it has not been reached; the 0.2 s below carry the clock past it.
    frames(1.9);
    EXPECT_TRUE(timedOut.empty());
    EXPECT_FALSE(quit);
    frames(0.2);
    EXPECT_EQ(std::vector<std::string>{"until never 2"}, timedOut);
    EXPECT_TRUE(quit) << "the script goes on at the limit";
}

TEST(AppKeyScript, UntilNotWaitsForANameToGo) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    auto script = parseOk("until !popUp 5 back; quit");
    bool shown = true, quit = false;
    XoKeyScript::Actions actions;
    // The callback gets the bare name; the script strips the ! and turns the answer round itself.
    actions.present = [&](const std::string& name) { return name == "popUp" && shown; };
    actions.quit = [&] { quit = true; };
    // 150 frames are 2.5 s, enough for presses at about 1 s and 2 s and well inside the limit of 5
    // s.
    for (int i = 0; i < 150; ++i) {
        client.h.frame();
        script.run(XoDirector::getInstance().now(), input, actions);
    }
    EXPECT_EQ((Calls{"back", "back"}), client.calls()) << "back once a second while it shows";
    EXPECT_FALSE(quit);
    shown = false;
    client.h.frame();
    script.run(XoDirector::getInstance().now(), input, actions);
    EXPECT_TRUE(quit);
}

TEST(AppKeyScript, OpenSwitchesOneScreenAFrameAndReportsOneThatCannotBeOpened) {
    RecordedClient client;
    client.show(kScreen);
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    auto script = parseOk("open SceneShop; open Nothing; ok; open SceneLiveness; quit");
    std::vector<std::string> opened, timedOut;
    bool quit = false;
    XoKeyScript::Actions actions;
    // The result tells the script whether the switch was made. True ends the frame's steps; false
    // reports the step through timedOut and lets the next one run, so ok is pressed in the same
    // frame as the failed open.
    actions.open = [&](const std::string& layout) {
        opened.push_back(layout);
        return layout != "Nothing";
    };
    actions.timedOut = [&](const std::string& step) { timedOut.push_back(step); };
    actions.quit = [&] { quit = true; };
    auto frame = [&] {
        client.h.frame();
        script.run(XoDirector::getInstance().now(), input, actions);
    };
    frame();
    EXPECT_EQ(std::vector<std::string>{"SceneShop"}, opened) << "a switch ends the frame's steps, like a press";
    frame();
    EXPECT_EQ((std::vector<std::string>{"SceneShop", "Nothing"}), opened);
    EXPECT_EQ(std::vector<std::string>{"open Nothing"}, timedOut);
    EXPECT_EQ(Calls{"enter"}, client.calls()) << "a switch that cannot be made passes at once";
    frame();
    EXPECT_EQ((std::vector<std::string>{"SceneShop", "Nothing", "SceneLiveness"}), opened);
    EXPECT_FALSE(quit);
    frame();
    EXPECT_TRUE(quit);

    // Without a way to switch, an open is reported and passed.
    auto alone = parseOk("open SceneShop; quit");
    timedOut.clear();
    quit = false;
    XoKeyScript::Actions none;
    none.timedOut = actions.timedOut;
    none.quit = actions.quit;
    // The open is reported and quit follows within this single run. No step here waits, so the
    // time passed in does not matter.
    alone.run(0, input, none);
    EXPECT_EQ(std::vector<std::string>{"open SceneShop"}, timedOut);
    EXPECT_TRUE(quit);
}

TEST(AppKeyScript, DesktopScriptsSendTheDesktopKeys) {
    RecordedClient client(ClientHarness::Options{PLATFORM_WIN32});
    client.show(kScreen);
    XoHostInput input(XoHostKeys::Mode::Desktop);
    auto script = parseOk("ok; back; key 5");
    // One run for each of the three presses, with an empty Actions because none of these steps
    // needs a callback. Each press gives both the 256 and the 257 call within its run; ok arrives
    // as the letter A, code 65, and back as S, code 83.
    for (int i = 0; i < 3; ++i) script.run(0, input, {});
    EXPECT_EQ((Calls{"keyboard 256 65 0", "keyboard 257 65 0", "keyboard 256 83 0", "keyboard 257 83 0",
                     "keyboard 256 53 0", "keyboard 257 53 0"}),
              client.calls());
}
