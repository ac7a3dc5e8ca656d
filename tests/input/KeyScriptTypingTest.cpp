// The keys script's `type` step: text typed into the desktop's edit box, and
// into the on-screen keyboard's text on the set-top box, ended by the keys a
// player presses.
#include <gtest/gtest.h>

#include "platform/engine/XoDirector.h"
#include "platform/host/XoKeyScript.h"
#include "platform/ui/XoLayoutStore.h"
#include "testkit/RecordingObject.h"
#include "tests/input/TypingSupport.h"

namespace {
// Plays short key scripts against a one-box screen and checks where the typed text ends up. The
// screen object records its onDone calls, play() feeds the parsed script to the host input one
// frame at a time, and show() must have put the layout up first. Steps that time out are collected
// and returned, so an empty result means that each step found its target.
struct TScriptScreen : RecordingObject<TScriptScreen> {
    TScriptScreen() : RecordingObject("TScriptScreen") { record("onDone"); }
};

// ObjectName must match the name registered in show(), and DoneFunctionName the method recorded by
// the screen, or the end of an edit would go unnoticed.
const char* kLayout = R"(<Element Type="XoUIFrame" Name="ScriptScreen" ObjectName="TScriptScreen">
  <Element Type="XoUIEditBox" Name="Box" DoneFunctionName="onDone" RelativeSize="0.5,0.1" RelativePosition="0.5,0.85"/>
</Element>)";

// Runs the script a frame at a time to its end; the steps it reported.
std::vector<std::string> play(ClientHarness& h, XoHostInput& input, const std::string& text) {
    std::string error;
    auto script = XoKeyScript::parse(text, error);
    EXPECT_TRUE(script) << error;
    std::vector<std::string> reported;
    // EXPECT does not stop the function, so a script that failed to parse has to be left here
    // before it is used.
    if (!script) return reported;
    XoKeyScript::Actions actions;
    // Gives the middle of the named element in world space. An element that isn't on the screen
    // yields nothing, which lets the script go on waiting for it.
    actions.locate = [&h](const std::string& name) -> std::optional<XoPoint> {
        XoUIElement* e = h.find(name);
        if (!e) return std::nullopt;
        XoSize s = e->getContentSize();
        return e->convertToWorldSpace({s.width / 2, s.height / 2});
    };
    actions.timedOut = [&](const std::string& step) { reported.push_back(step); };
    // The limit of 200 frames turns a script that never ends into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 200 && !script->finished(); ++i) {
        // Input is fed before the frame, so that the frame handles it and the next step sees its
        // effect.
        script->run(XoDirector::getInstance().now(), input, actions);
        h.frame();
    }
    EXPECT_TRUE(script->finished());
    return reported;
}

void show(ClientHarness& h) {
    // The name is registered before the layout that refers to it is shown.
    TScriptScreen::registerName("TScriptScreen");
    XoLayoutStore::getInstance().addLayout("ScriptScreen", kLayout);
    h.showLayout("ScriptScreen")->setEnableKeypad(true);
    h.frame();
}
}  // namespace

TEST(KeyScriptTyping, TypeParsesTheRestOfTheStepAsItsText) {
    std::string error;
    // Both semicolons and line breaks separate steps, which makes five here. Spaces around the
    // text are dropped, but the two inside it are kept.
    auto s = XoKeyScript::parse("type  hello  世界 ; type x\nkey delete; key home; key end", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(5u, s->steps().size());
    EXPECT_EQ(XoKeyScript::Step::Kind::Type, s->steps()[0].kind);
    // A type step keeps its text in the step's file field.
    EXPECT_EQ("hello  世界", s->steps()[0].file);
    EXPECT_EQ("x", s->steps()[1].file);
    EXPECT_EQ(SDLK_DELETE, s->steps()[2].key);
    EXPECT_FALSE(XoKeyScript::parse("type", error));
    EXPECT_NE(std::string::npos, error.find("type takes the text"));
}

TEST(KeyScriptTyping, OnTheDesktopTheTextGoesIntoTheOpenedBoxAndEnterEndsTheEdit) {
    ClientHarness h(ClientHarness::Options{PLATFORM_WIN32, true, true});
    show(h);
    XoHostInput input(XoHostKeys::Mode::Desktop);
    // The first step has no open box to type into, so it is reported and the script carries on.
    // The text typed after the tap must not contain "lost".
    EXPECT_EQ((std::vector<std::string>{"type lost"}),
              play(h, input, "type lost; tap Box; type 你好 world; key enter"));
    EXPECT_EQ("你好 world", h.findAs<XoUIEditBox>("Box")->getText());
    EXPECT_EQ(1, (int)std::count(TScriptScreen::getInstance().calls.begin(), TScriptScreen::getInstance().calls.end(),
                                 "TScriptScreen.onDone Box"));
}

TEST(KeyScriptTyping, OnTheSetTopBoxTheTextGoesIntoTheKeyboardAndItsDoneKeyEndsTheEdit) {
    ClientHarness h;
    show(h);
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    // As the README tells: from the keyboard's first focus, down 3 and right 5 reach done.
    EXPECT_TRUE(play(h, input, "tap Box; type gg 队友; down 3; right 5; ok").empty());
    EXPECT_FALSE(typing::keyboard().isOpen());
    EXPECT_EQ("gg 队友", h.findAs<XoUIEditBox>("Box")->getText());
}
