// The on-screen keyboard of the set-top box: opened by OK on the focused box or
// a touch, worked by the remote (or the desktop's key messages), Chinese
// through pinyin, done and cancel, and holding every key while open.
#include <gtest/gtest.h>

#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/screen/TKeyOwners.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/RecordingObject.h"
#include "tests/input/TypingSupport.h"

using namespace typing;
using Kind = TSoftKeyboard::Key::Kind;

namespace {
// Works the on-screen keyboard through remote keys, desktop keys, touches and a plugged-in
// keyboard, and checks what reaches the edit box. The screen object records its done and key
// calls, so a test can tell whether a key was held by the keyboard or passed to the screen. Text
// collects in the keyboard's own text box and is copied to the screen's box only on done.
// TKeyOwners decides who gets a key when pop-ups lie over the screen.
struct TKeyboardScreen : RecordingObject<TKeyboardScreen> {
    TKeyboardScreen() : RecordingObject("TKeyboardScreen") {
        record("onDone");
        record("onKeyboardClicked");
    }
};

// Box reports the end of an edit through onDone. Short has no such function and takes three
// characters at most, for the limit test.
const char* kLayout = R"(<Element Type="XoUIFrame" Name="KeyboardScreen" ObjectName="TKeyboardScreen">
  <Element Type="XoUIEditBox" Name="Box" DoneFunctionName="onDone" RelativeSize="0.5,0.1" RelativePosition="0.5,0.85"/>
  <Element Type="XoUIEditBox" Name="Short" MaxLength="3" RelativeSize="0.5,0.1" RelativePosition="0.5,0.7"/>
</Element>)";

class SoftKeyboard : public ::testing::Test {
protected:
    SoftKeyboard() : h(ClientHarness::Options{PLATFORM_ANDROID, true, true}) {}
    void SetUp() override {
        TKeyboardScreen::registerName("TKeyboardScreen");
        XoLayoutStore::getInstance().addLayout("KeyboardScreen", kLayout);
        auto frame = h.showLayout("KeyboardScreen");
        frame->setEnableKeypad(true);
        h.frame();
        box = h.findAs<XoUIEditBox>("Box");
        ASSERT_NE(nullptr, box);
    }
    // OK on the box the focus names.
    void openWithOk(const std::string& name = "Box") {
        TGlobal_Frame_Setting_STB::getInstance().focusName(name);
        h.keyOk();
        h.frame();
        ASSERT_TRUE(keyboard().isOpen());
    }
    std::vector<std::string>& calls() { return TKeyboardScreen::getInstance().calls; }
    // Compares the whole entry, so an edit ended on another box isn't counted.
    int doneCalls() { return (int)std::count(calls().begin(), calls().end(), "TKeyboardScreen.onDone Box"); }
    // Counts each recorded entry with ".onKey" in it, whichever key it was. Zero therefore means
    // that the screen saw none at all.
    int keyCalls() {
        int n = 0;
        for (const auto& c : calls()) n += c.find(".onKey") != std::string::npos;
        return n;
    }
    ClientHarness h;
    // Points into the shown layout, so it must not be used after a test has replaced that screen.
    XoUIEditBox* box = nullptr;
};
}  // namespace

TEST_F(SoftKeyboard, OkOnTheFocusedBoxOpensTheKeyboardAndDonePutsTheSpelledTextIntoTheBox) {
    for (Keys keys : {Keys::Remote, Keys::Desktop}) {
        SCOPED_TRACE(keys == Keys::Remote ? "remote" : "desktop keys");
        // Both rounds run on the same screen object, so text and recorded calls are cleared, or
        // the second round would count two done calls.
        box->setText("");
        calls().clear();
        openWithOk();
        EXPECT_NE(nullptr, h.find(TSoftKeyboard::kLayout));
        spell(h, keys, "Hi 2u!");
        EXPECT_EQ("Hi 2u!", keyboard().textBox()->getText());
        EXPECT_EQ("", box->getText());  // not before done
        done(h, keys);
        EXPECT_FALSE(keyboard().isOpen());
        EXPECT_EQ(nullptr, h.find(TSoftKeyboard::kLayout));
        EXPECT_EQ("Hi 2u!", box->getText());
        EXPECT_EQ(1, doneCalls());
        EXPECT_EQ(0, keyCalls());  // the keyboard held every key
    }
}

TEST_F(SoftKeyboard, BackOrCancelClosesItAndTheBoxKeepsItsOldText) {
    box->setText("old");
    openWithOk();
    EXPECT_EQ("old", keyboard().textBox()->getText());
    spell(h, Keys::Remote, "x");
    sendKey(h, Keys::Remote, KEY_EXIT);
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ("old", box->getText());
    openWithOk();
    spell(h, Keys::Remote, "y");
    pressKind(h, Keys::Remote, Kind::Cancel);
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ("old", box->getText());
    // Leaving by back and by cancel both report done, so a handler can't take the call as proof
    // that the text changed.
    EXPECT_EQ(2, doneCalls()) << "each edit ended, with the old text";
    EXPECT_EQ(0, keyCalls());
    // Closed, the keys are the screen's again.
    h.keyBack();
    EXPECT_EQ(1, keyCalls());
}

TEST_F(SoftKeyboard, DeleteTakesTheLastCharacterAndTheBoxsLimitHolds) {
    // Opened directly on the box, without focus or OK, because only the text limit matters here.
    keyboard().open(*h.findAs<XoUIEditBox>("Short"));
    spell(h, Keys::Remote, "abcd");
    // The limit of the box also holds in the keyboard: the d is dropped, and one delete then
    // leaves "ab".
    EXPECT_EQ("abc", keyboard().textBox()->getText());
    pressKind(h, Keys::Remote, Kind::Delete);
    EXPECT_EQ("ab", keyboard().textBox()->getText());
}

TEST_F(SoftKeyboard, ATouchOnTheBoxOpensItAndItsKeysTakeTouches) {
    ASSERT_TRUE(h.touch("Box"));
    ASSERT_TRUE(keyboard().isOpen());
    // The key under a touch is pressed.
    const auto& rows = keyboard().rows();
    // Row 0 is kept for the candidates even when it is empty, so the digits are row 1. The key
    // names follow the same numbering: key_1_0 is row 1, first key.
    int row = 1;  // the digits
    ASSERT_EQ("1", rows[row][0].text);
    ASSERT_TRUE(h.touch("key_1_0"));
    EXPECT_EQ("1", keyboard().textBox()->getText());
    // A touch beside the keys reaches nothing below.
    EXPECT_EQ(TSoftKeyboard::kLayout, XoUISystem::getInstance().touchTargetsAt({5, 715}).front()->getName());
}

TEST_F(SoftKeyboard, ChineseThroughPinyinWithACandidateRow) {
    ASSERT_TRUE(XoPinyin::getInstance().available()) << "librime with luna_pinyin_simp";
    openWithOk();
    // The candidate is chosen by its text rather than by its place, as the order may depend on the
    // dictionary.
    ASSERT_TRUE(spellPinyin(h, Keys::Remote, "zhongguo", "中国"));
    EXPECT_EQ("中国", keyboard().textBox()->getText());
    EXPECT_TRUE(keyboard().rows().front().empty());  // no candidates left
    // Space takes the first candidate; Chinese punctuation in Chinese.
    spell(h, Keys::Remote, "wo");
    ASSERT_FALSE(keyboard().rows().front().empty());
    // The first candidate stands at index 1 of the row, not 0.
    EXPECT_EQ("我", keyboard().rows().front()[1].label);
    pressKind(h, Keys::Remote, Kind::Space);
    pressChar(h, Keys::Remote, "，");
    // Delete takes back a pinyin letter before any character.
    spell(h, Keys::Remote, "ni");
    // The first delete shortens "ni" to "n" and the second empties the pinyin. The text already
    // entered stays whole, which the next check shows.
    pressKind(h, Keys::Remote, Kind::Delete);
    EXPECT_EQ("n", XoPinyin::getInstance().preedit());
    pressKind(h, Keys::Remote, Kind::Delete);
    EXPECT_EQ("中国我，", keyboard().textBox()->getText());
    // Done takes the first candidate of pinyin still open.
    spell(h, Keys::Remote, "hao");
    // The pinyin "hao" is still open here, so done must first turn it into a character and then
    // copy the text into the box.
    done(h, Keys::Remote);
    EXPECT_EQ("中国我，好", box->getText());
}

TEST_F(SoftKeyboard, TheCandidatePagesTurn) {
    ASSERT_TRUE(XoPinyin::getInstance().available());
    openWithOk();
    // Switches the keyboard over to Chinese, so that the letters that follow are taken as pinyin.
    pressKind(h, Keys::Remote, Kind::Switch);
    spell(h, Keys::Remote, "shi");
    // Kept as a copy, because the row shows other labels once the page has turned.
    std::string first = keyboard().rows().front()[1].label;
    pressKind(h, Keys::Remote, Kind::PageNext);
    EXPECT_NE(first, keyboard().rows().front()[1].label);
    pressKind(h, Keys::Remote, Kind::PagePrevious);
    EXPECT_EQ(first, keyboard().rows().front()[1].label);
}

TEST_F(SoftKeyboard, AKeyboardPluggedIntoTheBoxTypesIntoItsText) {
    openWithOk();
    XoHostInput input(XoHostKeys::Mode::SetTopBox);
    typeText(input, "typed 中文");
    // One press removes a whole character, although 文 takes several bytes in UTF-8.
    press(input, SDLK_BACKSPACE);  // a deletion here, not back
    EXPECT_TRUE(keyboard().isOpen());
    EXPECT_EQ("typed 中", keyboard().textBox()->getText());
    press(input, SDLK_DOWN);  // the arrows stay the remote's
    EXPECT_EQ(3, keyboard().focusRow());
    // Escape drops what was typed: the keyboard's text is not copied and the box stays empty.
    press(input, SDLK_ESCAPE);  // back
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ("", box->getText());
}

// Replacing the screen must close the keyboard and give up its hold on the keys. If it stayed the
// top owner, the new screen would never see the back key.
TEST_F(SoftKeyboard, AKeyboardWhoseScreenGoesAwayLetsTheKeysGo) {
    openWithOk();
    XoLayoutStore::getInstance().addLayout("Other",
                                           R"(<Element Type="XoUIFrame" Name="Other" ObjectName="TSceneAlpha"/>)");
    TSceneAlpha::registerName("TSceneAlpha");
    auto other = h.showLayout("Other");
    other->setEnableKeypad(true);
    h.frame();
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ(nullptr, TKeyOwners::top());
    h.keyBack();
    // Exactly one call shows that the key reached the new screen and was not delivered twice.
    EXPECT_EQ(1, (int)std::count(TSceneAlpha::getInstance().calls.begin(), TSceneAlpha::getInstance().calls.end(),
                                 "TSceneAlpha.onKeyBackClicked Other"));
}

TEST_F(SoftKeyboard, OkOpensTheFocusedBoxOfTheTopMostPopUpAndNoneUnderAMessageBox) {
    auto popup = XoUISystem::getInstance().createUIElementFromXmlText(
        R"(<Element Type="XoUIContainer" Name="PopUp" RelativeSize="1,1">
             <Element Type="XoUIEditBox" Name="PopBox" RelativeSize="0.5,0.1" RelativePosition="0.5,0.5"/>
           </Element>)");
    h.runningFrame()->addChild(popup, 10);
    std::vector<int> popupKeys;
    // The pop-up becomes the owner of the keys and takes each one by returning true, so a key that
    // arrives here has not been used to open the keyboard.
    TKeyOwners::open(popup.get(), [&](int key) {
        popupKeys.push_back(key);
        return true;
    });
    h.frame();
    auto& focus = TGlobal_Frame_Setting_STB::getInstance();
    // The screen's box under the pop-up is not the pop-up's: OK is the pop-up's key.
    focus.focusName("Box");
    h.keyOk();
    EXPECT_FALSE(keyboard().isOpen());
    // Exactly one key: the OK sent while the focus was on a box outside the pop-up.
    EXPECT_EQ(std::vector<int>{KEY_OK}, popupKeys);
    focus.focusName("PopBox");
    h.keyOk();
    ASSERT_TRUE(keyboard().isOpen());
    // The keyboard lies above the pop-up and takes back first, so closing both needs a second
    // press.
    sendKey(h, Keys::Remote, KEY_EXIT);
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_NE(nullptr, h.find("PopUp")) << "back closed the keyboard only";
    // A message box takes OK first.
    auto box = XoUISystem::getInstance().createUIElementFromXmlText(
        R"(<Element Type="XoUIContainer" Name="MsgBoxConfirm" RelativeSize="1,1"/>)");
    h.runningFrame()->addChild(box, 100);
    h.frame();
    // The focus is still on PopBox, where OK opened the keyboard a moment ago, so the message box
    // alone makes the difference.
    h.keyOk();
    EXPECT_FALSE(keyboard().isOpen());
}
