// Typing into an edit box: the host's text events and editing keys on the
// desktop build, what a box lets in (limits counted in characters, control
// characters, bytes that are not UTF-8, a huge paste), and how an edit begins
// and ends.
#include <gtest/gtest.h>

#include <chrono>

#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIEditBox.h"
#include "testkit/RecordingObject.h"
#include "tests/input/TypingSupport.h"

using namespace typing;

namespace {
// Drives an XoUIEditBox through XoHostInput in desktop mode, on a small screen with two boxes and
// a button. Each fixture test starts with that screen shown and nothing being edited; a touch, OK
// on the focused box or XoTextInput::open starts an edit, and typed events then go to the box that
// typingBox() returns. Results are read from the box's text, from its shown text with the cursor
// as a bar, and from the calls this recording screen object collects, which tell whether the done
// function ran. The last test calls cleanText directly, without a screen.
struct TTypingScreen : RecordingObject<TTypingScreen> {
    TTypingScreen() : RecordingObject("TTypingScreen") { record("onDone"); }
};

// Box names no MaxLength, so XoUIEditBox::kDefaultMaxLength is its limit; Short stops at 5
// characters and names no done function. The three elements sit at different heights, so a touch
// at the middle of one does not land on another.
const char* kLayout = R"(<Element Type="XoUIFrame" Name="TypingScreen" ObjectName="TTypingScreen">
  <Element Type="XoUIEditBox" Name="Box" DoneFunctionName="onDone" RelativeSize="0.5,0.1" RelativePosition="0.5,0.7"/>
  <Element Type="XoUIEditBox" Name="Short" MaxLength="5" RelativeSize="0.5,0.1" RelativePosition="0.5,0.4"/>
  <Element Type="XoUIButton" Name="Elsewhere" PushFunctionName="onPress" RelativeSize="0.2,0.1" RelativePosition="0.5,0.1"/>
</Element>)";

class TextEntry : public ::testing::Test {
protected:
    // GoogleTest builds the fixture without arguments, so the tests here run with PLATFORM_WIN32.
    explicit TextEntry(int platform = PLATFORM_WIN32) : h(ClientHarness::Options{platform, true, true}) {}
    void SetUp() override {
        // The layout refers to the screen object by name, so the name is registered and the layout
        // stored before showLayout needs them. The box is looked up after a frame has run, and a
        // failed assert here keeps the test body from running.
        TTypingScreen::registerName("TTypingScreen");
        XoLayoutStore::getInstance().addLayout("TypingScreen", kLayout);
        h.showLayout("TypingScreen");
        h.frame();
        box = h.findAs<XoUIEditBox>("Box");
        ASSERT_NE(nullptr, box);
    }
    void setClipboard(std::function<std::string()> clip) {
        XoHostInput::Callbacks c;
        c.clipboard = std::move(clip);
        input.setCallbacks(c);
    }
    std::vector<std::string>& calls() { return TTypingScreen::getInstance().calls; }
    // Matches the whole recorded entry, box name included, so a done call for another box would
    // not be counted.
    int doneCalls() { return (int)std::count(calls().begin(), calls().end(), "TTypingScreen.onDone Box"); }
    ClientHarness h;
    XoHostInput input{XoHostKeys::Mode::Desktop};
    // Not owned: the element tree holds the box, so a test that removes it must keep a shared
    // pointer to go on using it.
    XoUIEditBox* box = nullptr;
};
}  // namespace

TEST_F(TextEntry, ATouchOpensTheBoxAndTypedTextGoesInAtTheCursor) {
    EXPECT_FALSE(input.text("lost"));  // nothing is edited yet
    ASSERT_TRUE(h.touch("Box"));
    ASSERT_EQ(box, typingBox());
    EXPECT_TRUE(box->isEditing());
    typeText(input, "helo");
    // Left puts the cursor between 'l' and 'o', so the next 'l' turns "helo" into "hello" instead
    // of "helol".
    press(input, SDLK_LEFT);
    typeText(input, "l");
    EXPECT_EQ("hello", box->getText());
    press(input, SDLK_HOME);
    typeText(input, "[");
    press(input, SDLK_END);
    typeText(input, "]");
    EXPECT_EQ("[hello]", box->getText());
    // From the end of "[hello]" one step left stands before ']', so backspace gives "[hell]"; Home
    // and Delete then take the character after the cursor and leave it at position 0.
    press(input, SDLK_LEFT);
    press(input, SDLK_BACKSPACE);  // the 'o'
    press(input, SDLK_HOME);
    press(input, SDLK_DELETE);  // the '['
    EXPECT_EQ("hell]", box->getText());
    EXPECT_EQ("|hell]", box->getShownText());
    EXPECT_EQ(0, doneCalls());
}

TEST_F(TextEntry, TheCursorStepsOverWholeCharacters) {
    h.touch("Box");
    typeText(input, "中文字");
    // The cursor moves from after 字 to after 文, so backspace removes all three bytes of 文. A step
    // of one byte would leave a broken character behind.
    press(input, SDLK_LEFT);
    press(input, SDLK_BACKSPACE);
    EXPECT_EQ("中字", box->getText());
    press(input, SDLK_RIGHT);
    press(input, SDLK_RIGHT);  // past the end: stays
    typeText(input, "!");
    EXPECT_EQ("中字!", box->getText());
    // The count is of characters: 中字! is three of them in seven bytes.
    EXPECT_EQ(3, box->getWordCount());
}

TEST_F(TextEntry, TheInputMethodsCompositionShowsAtTheCursorUntilItCommits) {
    h.touch("Box");
    typeText(input, "我");
    input.handle(editingEvent("ai ni"));
    // The composition is drawn before the cursor but stays out of getText() until a text event
    // commits it.
    EXPECT_EQ("我ai ni|", box->getShownText());
    EXPECT_EQ("我", box->getText());
    // While it composes, the keys are the input method's.
    press(input, SDLK_BACKSPACE);
    // Outside a composition Enter would end the edit; here the box must still be the one typed
    // into.
    press(input, SDLK_RETURN);
    EXPECT_EQ("我", box->getText());
    EXPECT_EQ(box, typingBox());
    // The committed text takes the place of "ai ni" and goes in after 我, where the composition
    // stood.
    input.handle(textEvent("爱你"));
    EXPECT_EQ("我爱你|", box->getShownText());
    // A long composition comes in the extended event, whose text the host frees.
    SDL_Event ext{};
    ext.type = SDL_TEXTEDITING_EXT;
    const std::string longer = "zhong hua ren min gong he guo wan sui";
    // The 37 bytes do not fit the 32-byte text array of the plain editing event. The copy comes
    // from SDL's allocator because the receiver frees it with SDL's own function.
    ext.editExt.text = SDL_strdup(longer.c_str());
    input.handle(ext);
    EXPECT_EQ("我爱你" + longer + "|", box->getShownText());
}

TEST_F(TextEntry, EnterAndEscapeEndTheEditCallingTheDoneFunctionAndTheScreenSeesNeitherKey) {
    for (SDL_Keycode end : {SDLK_RETURN, SDLK_ESCAPE}) {
        // Cleared each round so that doneCalls() counts one edit only. The box's text is not
        // cleared, which is why the two rounds add up to "aa".
        calls().clear();
        h.touch("Box");
        typeText(input, "a");
        // Keys typed meanwhile are text, never the screen's (A is the desktop's OK).
        press(input, SDLK_a);
        press(input, end);
        EXPECT_EQ(nullptr, typingBox());
        EXPECT_FALSE(box->isEditing());
        EXPECT_EQ(1, doneCalls()) << SDL_GetKeyName(end);
        for (const auto& c : calls()) EXPECT_EQ(std::string::npos, c.find("onKey")) << c;
    }
    EXPECT_EQ("aa", box->getText());
}

TEST_F(TextEntry, OkOnTheFocusedBoxOpensItAndAPressElsewhereEndsIt) {
    // Opens the box by key instead of touch: focus first, then the key-down alone must start the
    // edit. The key-up follows so that OK is not left held while text is typed.
    TGlobal_Frame_Setting_STB::getInstance().focusName("Box");
    h.keyboard(XoKeys::kMessageKeyDown, XoKeys::kVkOk);
    ASSERT_EQ(box, typingBox());
    h.keyboard(XoKeys::kMessageKeyUp, XoKeys::kVkOk);
    typeText(input, "x");
    h.frame();
    XoUIElement* other = h.find("Elsewhere");
    XoSize s = other->getContentSize();
    // The middle of the button, turned from its own coordinates into the world coordinates that
    // touch() takes.
    XoPoint p = other->convertToWorldSpace({s.width / 2, s.height / 2});
    input.touch(p, true);
    input.touch(p, false);
    EXPECT_EQ(nullptr, typingBox());
    EXPECT_EQ(1, doneCalls());
    EXPECT_EQ("x", box->getText());
}

TEST_F(TextEntry, ABoxThatTakesNoTouchesIsNotOpened) {
    box->setTouchEnable(false);
    h.touch("Box");
    EXPECT_EQ(nullptr, typingBox());
    // Touch is allowed again, so the refusal below can only come from the box being hidden, even
    // when open() is called directly.
    box->setTouchEnable(true);
    box->setVisible(false);
    EXPECT_FALSE(XoTextInput::getInstance().open(*box));
}

TEST_F(TextEntry, ABoxThatLeavesTheScreenEndsItsTypingWithoutItsDoneFunction) {
    h.touch("Box");
    // Keeps the box alive after its parent lets go of it, so the end of typing comes from leaving
    // the screen and not from the box's destruction.
    XoUIElementPtr keep = box->getSharedPtr();
    box->removeFromParentAndCleanup(true);
    EXPECT_FALSE(input.text("x"));
    EXPECT_EQ(nullptr, typingBox());
    EXPECT_EQ(0, doneCalls());
}

// ---- what a box lets in -------------------------------------------------------------

TEST_F(TextEntry, ABoxTakesCharactersUpToItsLimitCountedInCharacters) {
    auto* shortBox = h.findAs<XoUIEditBox>("Short");
    h.touch("Short");
    // All seven characters are 21 bytes and arrive in one event, so an event that overruns the
    // limit is taken in part, up to the fifth character, and not refused whole.
    typeText(input, "一二三四五六七");
    EXPECT_EQ("一二三四五", shortBox->getText());
    EXPECT_EQ(5, shortBox->getWordCount());
    typeText(input, "x");
    EXPECT_EQ("一二三四五", shortBox->getText());
    press(input, SDLK_BACKSPACE);
    // Backspace has freed one place, so 'a' goes in and 'b' is dropped.
    typeText(input, "ab");
    EXPECT_EQ("一二三四a", shortBox->getText());
}

TEST_F(TextEntry, ATextTheCodeSetsIsNeverCutButTypingStopsAtTheLimit) {
    // A reply's receiver longer than the name box's limit still names the same player.
    auto* shortBox = h.findAs<XoUIEditBox>("Short");
    // Seven characters in a box limited to 5. The limit applies to typing only: 'x' is refused,
    // while backspace still works and leaves six, which is again over the limit.
    shortBox->setText("一个很长的名字");
    EXPECT_EQ("一个很长的名字", shortBox->getText());
    h.touch("Short");
    typeText(input, "x");
    press(input, SDLK_BACKSPACE);
    EXPECT_EQ("一个很长的名", shortBox->getText());
}

TEST_F(TextEntry, ABoxWithoutALimitIsNotCutBeforeItsScreenJudgesIt) {
    // The role name and the new name are judged by their screens at 12: typing is not cut there.
    h.touch("Box");
    // 39 bytes, so typeText sends two events: the cut at 31 falls inside the eleventh character
    // and moves back to 30, giving ten characters and then three.
    typeText(input, "一二三四五六七八九十一二三");
    EXPECT_EQ(13, box->getWordCount());
}

TEST_F(TextEntry, ControlCharactersNeverEnterTypedOrPasted) {
    // Tabs and line breaks become a space, with "\r\n" giving one space and not two; other control
    // characters vanish without a trace. U+0085 and U+009F are two bytes each and must go as a
    // pair.
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"a\x01"
         "b\x1b"
         "c\x7f"
         "d",
         "abcd"},
        {"line\nnext\r\nlast\ttab", "line next last tab"},
        {"\xc2\x85"
         "c1\xc2\x9f"
         "end",
         "c1end"},  // U+0085, U+009F
        {"\x00", ""},
    };
    for (const auto& c : cases) {
        box->setText("");
        h.touch("Box");
        typeText(input, c.typed);
        EXPECT_EQ(c.kept, box->getText()) << c.typed;
        std::string clip = c.typed;
        setClipboard([clip] { return clip; });
        // Emptied again while the edit is still open, so the result shows the paste alone; Ctrl+V
        // must clean text just as typing does.
        box->setText("");
        press(input, SDLK_v, KMOD_LCTRL);
        EXPECT_EQ(c.kept, box->getText()) << "pasted " << c.typed;
        // Ends the edit, so the next round's touch opens the box afresh.
        press(input, SDLK_RETURN);
    }
}

TEST_F(TextEntry, BytesThatAreNotUtf8NeverEnter) {
    // Only the bad bytes go and the good text around them stays. In the last case the lone lead
    // byte is followed by another lead byte, so skipping a full three-byte length would damage 文.
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {"ok\xff"
         "fine",
         "okfine"},
        {"\xc0\xaf"
         "slash",
         "slash"},  // an overlong '/'
        {"\xed\xa0\x80"
         "surrogate",
         "surrogate"},  // U+D800
        {"\xf4\x90\x80\x80"
         "big",
         "big"},  // past U+10FFFF
        {"\x80\x80"
         "stray",
         "stray"},               // continuation bytes alone
        {"cut\xe4\xb8", "cut"},  // a character cut short
        {"中\xe4"
         "文",
         "中文"},
    };
    for (const auto& c : cases) {
        box->setText("");
        h.touch("Box");
        input.text(c.typed);
        EXPECT_EQ(c.kept, box->getText());
        std::string clip = c.typed;
        setClipboard([clip] { return clip; });
        box->setText("");
        // Shift+Insert is the other paste shortcut and must filter the same way as Ctrl+V.
        press(input, SDLK_INSERT, KMOD_LSHIFT);
        EXPECT_EQ(c.kept, box->getText()) << "pasted";
        press(input, SDLK_RETURN);
    }
}

TEST_F(TextEntry, AHugePasteIsCutAtTheLimitWithoutReadingItAll) {
    const std::string megabyte(1 << 20, 'x');
    // Captured by reference, so the string must outlive every paste below; only the value the
    // callback returns is a copy.
    setClipboard([&] { return megabyte; });
    h.touch("Box");
    auto start = std::chrono::steady_clock::now();
    press(input, SDLK_v, KMOD_RCTRL);
    auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(XoUIEditBox::kDefaultMaxLength, box->getWordCount());
    // A second paste finds the box full.
    press(input, SDLK_v, KMOD_RCTRL);
    EXPECT_EQ(XoUIEditBox::kDefaultMaxLength, box->getWordCount());
    // Closes Box before Short is opened; the same clipboard then stops at Short's own limit of 5.
    press(input, SDLK_RETURN);
    h.touch("Short");
    press(input, SDLK_v, KMOD_RCTRL);
    EXPECT_EQ("xxxxx", h.findAs<XoUIEditBox>("Short")->getText());
    // Not a timing goal: a guard against reading the paste character by character into the box.
    EXPECT_LT(std::chrono::duration<double>(spent).count(), 5.0);
}

TEST(TextClean, CleanTextReadsNoFurtherThanItKeeps) {
    // The dropped control character does not use up the limit, so "ab" is two kept characters out
    // of three read. The literal is split because 'b' to 'f' are hex digits and would otherwise
    // join the \x02 escape.
    EXPECT_EQ("ab", XoUIEditBox::cleanText("a\x02"
                                           "bcdef",
                                           2));
    EXPECT_EQ("", XoUIEditBox::cleanText("abc", 0));
    EXPECT_EQ("中文", XoUIEditBox::cleanText("中文字", 2));
}
