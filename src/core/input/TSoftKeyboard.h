#pragma once
// The on-screen keyboard of the set-top box: opened over an edit box (OK on
// the box, or a touch), worked by the remote. Rows of keys: digits, letters
// (or punctuation on the symbol page), and the controls: the switch between
// Latin letters and Chinese through pinyin, capitals, the symbol page, space,
// delete, done and cancel. In Chinese the letters spell pinyin and a row of
// candidates (with its page keys) comes above the digits; OK on a candidate
// writes it. The text is edited in the keyboard's own box, which also takes
// the host's typing (a keyboard plugged into the box). Done puts the text into
// the edit box; cancel and back close the keyboard and the box keeps its old
// text. Either way the box's editing has ended and its done function is called
// (a screen that stopped something while the box was edited goes on).
//
// While open the keyboard takes every key, the desktop's key messages too (the
// arrows, A as OK, S as back): it is a pop-up of the screen scaffold that owns
// the keys while it is open (TScreen::takeKeys, core/screen/TKeyOwners.h),
// opened over everything else. It takes every touch outside its keys too.
#include <memory>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class XoUIEditBox;

class TSoftKeyboard : public XoSingleton<TSoftKeyboard>, public TScreen {
public:
    static constexpr const char* kLayout = "SoftKeyboard";
    static constexpr const char* kTextBox = "SoftKeyboard_Text";
    static constexpr int kZOrder = 20000;  // above every pop-up of a screen
    enum class Mode { Latin, Pinyin };

    struct Key {
        enum class Kind {
            Char,
            Candidate,
            PagePrevious,
            PageNext,
            Switch,
            Shift,
            Symbols,
            Space,
            Delete,
            Done,
            Cancel
        };
        Kind kind = Kind::Char;
        std::string text;  // a character key's text; a candidate's characters
        std::string label;
        double weight = 1;  // its width among the row's keys
    };

    TSoftKeyboard();
    ~TSoftKeyboard();
    // Opens over the running frame for the box; false when no frame or no layout.
    bool open(XoUIEditBox& box);
    bool isOpen() const { return m_root != nullptr; }
    // Closes; with done the text goes into the box. The box's done function is called either way.
    void close(bool done);

    // A remote key while open: KEY_LEFT..KEY_DOWN move over the keys, KEY_OK
    // presses the focused one, KEY_EXIT cancels.
    void onKey(int key) override;
    XoUIElement* keyRoot() const override { return m_root; }
    // The key rows as shown, top to bottom (the candidates first when there are any).
    const std::vector<std::vector<Key>>& rows() const { return m_rows; }
    int focusRow() const { return m_row; }
    int focusColumn() const { return m_column; }
    const Key* focusedKey() const;
    Mode mode() const { return m_mode; }
    // The keyboard's own box (its text so far), or none when closed.
    XoUIEditBox* textBox() const;

    // Layout calls.
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onKeyTouched(XoUIElement* key);

private:
    void press(const Key& key);
    void typeChar(const std::string& text);
    // Chooses a candidate (the first for space, done and other keys) and writes what is committed.
    void choose(int index);
    void buildRows();
    void showRows();
    void showFocus();
    void moveFocus(int key);
    void detach();

    XoUIElement* m_root = nullptr;
    std::weak_ptr<XoUIElement> m_rootRef, m_target;
    std::vector<std::vector<Key>> m_rows;
    int m_row = 0, m_column = 0;
    Mode m_mode = Mode::Latin;
    bool m_capitals = false, m_symbols = false;
};
