/*
 * Runs an on-screen keyboard that edits a copy of an edit box's text and writes it back only when
 * done. Remote keys and touches both end in press, which changes the text, the pinyin composition
 * or the page, and then buildRows makes the key rows afresh and showRows turns them into buttons.
 * A button carries its row and column in its name, and that is how a touch or the focus finds its
 * key again. The edited box is held weakly, since its screen may go away first. Closing clears the
 * keyboard's own state before it calls back into that box.
 */
#include "core/input/TSoftKeyboard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/screen/TKeyOwners.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoPinyin.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIEditBoxInput.h"
#include "platform/ui/XoUISystem.h"

XO_REGISTER_GLOBAL(TSoftKeyboard);

// Edit boxes open the keyboard on the set-top box, and OK opens the box the remote's focus names.
[[maybe_unused]] static const bool xoRegisteredSoftKeyboard =
    XoRegistrations::add("softKeyboard", [](XoObjectRegistry&) {
        XoTextInput::setKeyboardOpener([](XoUIEditBox& box) { return TSoftKeyboard::getInstance().open(box); });
        // The focused box of what takes the keys: the top-most open pop-up, else
        // the screen; none while a message box is open (OK is the box's).
        XoTextInput::setFocusedBoxFinder([](XoUIElement* frame) -> XoUIEditBox* {
            const auto& focus = TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag;
            if (!focus || !frame || TScreen::isOpen(frame, "MsgBoxConfirm") ||
                TScreen::isOpen(frame, "MsgBoxConfirmCancel"))
                return nullptr;
            XoUIElement* within = TKeyOwners::top() ? TKeyOwners::top() : frame;
            // The box the ring marks (boxes of a form's rows share one name), else the first of that name.
            if (XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox(); ring && ring->getParent()) {
                XoUIElement* marked = ring->getParent();
                if (marked->getName() != *focus) marked = marked->getChildElement(*focus);
                // The marked element counts only if it lies inside the element that takes the
                // keys, so a ring left on the screen behind a pop-up is not used. A null element,
                // one outside or one that is no edit box falls through to the search by name.
                for (XoUIElement* e = marked; e; e = e->getParent())
                    if (e == within) {
                        if (auto* box = XoUIElement::castTo<XoUIEditBox>(marked)) return box;
                        break;
                    }
            }
            return findChild<XoUIEditBox>(within, *focus);
        });
    });

namespace {
using Kind = TSoftKeyboard::Key::Kind;

const char* const kDigits = "1234567890";
// Each row has ten keys, like the digits and each row of the symbol page. Changing the page
// therefore leaves the focused row and column valid and the keys the same size.
const char* const kLetters[] = {"qwertyuiop", "asdfghjkl'", "zxcvbnm,.?"};
// The symbol page, one character (UTF-8) a key.
const std::vector<std::string> kSymbols[] = {
    {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")"},
    {"-", "_", "=", "+", "/", ":", ";", "\"", "~", "`"},
    {"，", "。", "？", "！", "、", "：", "…", "《", "》", "·"},
};

// Labels go into a quoted XML attribute, and the symbol page has keys for &, < and the double
// quote, which would break the markup unescaped. Going byte by byte is fine for UTF-8, whose
// multi-byte characters contain no ASCII bytes.
std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string keyXml(const std::string& name, const std::string& label, double x, double y, double w, double h) {
    // std::to_string writes a double with six fixed decimals, 0.05 as 0.050000, so no exponent
    // form gets into the attributes.
    auto num = [](double v) { return std::to_string(v); };
    return "<Element Type=\"XoUIButton\" Name=\"" + name + "\" DoneFunctionName=\"onKeyTouched\" RelativePosition=\"" +
           num(x) + "," + num(y) + "\" RelativeSize=\"" + num(w) + "," + num(h) +
           "\" AnchorPoint=\"0.5,0.5\">"
           "<NormalElement Type=\"XoUIImage\" File=\"ui/keyboard/key.png\" RelativeSize=\"1,1\"/>"
           "<SelectElement Type=\"XoUIImage\" File=\"ui/keyboard/key_sel.png\" RelativeSize=\"1,1\"/>"
           "<Element Type=\"XoUILabelTTF\" Name=\"label\" Text=\"" +
           xmlEscaped(label) +
           "\" FontSize=\"26\" Color=\"255,255,255\" Alignment=\"Center\" RelativePosition=\"0.5,0.5\" "
           "RelativeSize=\"1,1\" AnchorPoint=\"0.5,0.5\" Order=\"1\"/></Element>";
}

TSoftKeyboard::Key charKey(const std::string& text) { return {Kind::Char, text, text, 1}; }
}  // namespace

TSoftKeyboard::TSoftKeyboard() : TScreen("TSoftKeyboard") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    // keyXml gives this name as text in DoneFunctionName, so renaming the method means changing it
    // there too.
    XO_BIND(onKeyTouched);
}

TSoftKeyboard::~TSoftKeyboard() = default;

XoUIEditBox* TSoftKeyboard::textBox() const { return m_root ? findChild<XoUIEditBox>(m_root, kTextBox) : nullptr; }

bool TSoftKeyboard::open(XoUIEditBox& box) {
    if (isOpen()) close(false);
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return false;
    auto root = XoUISystem::getInstance().createElement(kLayout);
    if (!root) return false;
    // Set only after the frame and the layout are there, so a failed open leaves no target behind.
    // An already open keyboard was closed as cancelled above, which ends the editing of its
    // earlier box.
    m_target = box.weak_from_this();
    frame->addChild(root, kZOrder);
    m_root = root.get();
    m_rootRef = root;
    auto& input = XoTextInput::getInstance();
    takeKeys(m_root);
    if (XoUIEditBox* text = textBox()) {
        text->setMaxLength(box.capacity());
        text->setText(box.getText());
        input.startTyping(*text, false);
    }
    m_capitals = m_symbols = false;
    // The mode outlives a closing, so the next box opens in the language last used, while capitals
    // and the symbol page start afresh. Pinyin is kept only if its engine is available.
    if (m_mode == Mode::Pinyin && !XoPinyin::getInstance().available()) m_mode = Mode::Latin;
    XoPinyin::getInstance().clear();
    // A box for a number starts on the digits, any other on the first letter row.
    using Input = XoUIEditBox::InputMode;
    const Input kind = box.getInputMode();
    // Row 0 is kept for the candidates even when it is empty, so the digits are row 1 and the
    // first letters row 2. buildRows must run after this, as it corrects the focus against the new
    // rows.
    m_row = kind == Input::Numeric || kind == Input::PhoneNumber || kind == Input::Decimal ? 1 : 2;
    m_column = 0;
    buildRows();
    return true;
}

void TSoftKeyboard::detach() {
    if (XoTextInput::exists()) {
        auto& input = XoTextInput::getInstance();
        // textBox() searches below m_root, so typing has to end before that pointer is cleared. It
        // ends only if the keyboard's own box is the one being typed into.
        if (XoUIEditBox* text = textBox(); text && input.typingBox() == text) input.endTyping(false);
    }
    m_root = nullptr;
    m_rootRef.reset();
    m_rows.clear();
}

void TSoftKeyboard::close(bool done) {
    if (!isOpen()) return;
    // Pinyin still being spelled is settled with its first candidate, and this must come before
    // the text is read below, or the last word would be missing from it.
    if (done && !XoPinyin::getInstance().preedit().empty()) choose(0);
    XoUIEditBox* text = textBox();
    std::string typed = text ? text->getText() : std::string();
    XoUIElementPtr root = m_rootRef.lock();
    XoPinyin::getInstance().clear();
    // Detaching comes before the removal so that onExit, if the removal calls it, no longer finds
    // its root in m_root. Otherwise it would reset m_target and the typed text would have nowhere
    // to go. The root is locked beforehand because detach drops the reference.
    detach();
    if (root) root->removeFromParentAndCleanup(true);
    auto target = m_target.lock();
    // Cleared before finishEditing, whose done function may open the keyboard again for another
    // box; nothing here touches the state after that call.
    m_target.reset();
    auto* box = target ? XoUIElement::castTo<XoUIEditBox>(target.get()) : nullptr;
    if (!box || !box->isRunning()) return;
    // Cancelled, the box keeps its text; either way its editing has ended.
    if (done) box->setText(typed);
    box->finishEditing();
}

void TSoftKeyboard::onEnter(XoUIElement*) {}

void TSoftKeyboard::onExit(XoUIElement* root) {
    // The keyboard's frame went away with it: the keys go back to the screens.
    if (root && root == m_root) {
        XoPinyin::getInstance().clear();
        detach();
        m_target.reset();
    }
}

void TSoftKeyboard::onKey(int key) {
    if (!isOpen()) return;
    // A keyboard whose box has left the running scene closes.
    if (auto target = m_target.lock(); !target || !target->isRunning()) {
        close(false);
        return;
    }
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_UP:
        case KEY_DOWN: moveFocus(key); break;
        case KEY_OK:
            // The key is copied because press replaces or clears m_rows, where focusedKey points.
            if (const Key* k = focusedKey()) press(Key(*k));
            break;
        case KEY_EXIT: close(false); break;
        default: break;
    }
}

const TSoftKeyboard::Key* TSoftKeyboard::focusedKey() const {
    if (m_row < 0 || m_row >= (int)m_rows.size() || m_column < 0 || m_column >= (int)m_rows[m_row].size())
        return nullptr;
    return &m_rows[m_row][m_column];
}

void TSoftKeyboard::onKeyTouched(XoUIElement* key) {
    if (!key || !isOpen()) return;
    int row = -1, column = -1;
    if (std::sscanf(key->getName().c_str(), "key_%d_%d", &row, &column) != 2) return;
    // The name is checked against the present rows, as they may have changed since the button was
    // made. For example, key_2_3 is the fourth key of the first letter row, and the focus moves
    // there before it is pressed.
    if (row < 0 || row >= (int)m_rows.size() || column < 0 || column >= (int)m_rows[row].size()) return;
    m_row = row;
    m_column = column;
    press(Key(m_rows[row][column]));
}

void TSoftKeyboard::typeChar(const std::string& text) {
    XoUIEditBox* box = textBox();
    if (!box) return;
    auto& pinyin = XoPinyin::getInstance();
    // Only small letters and the apostrophe can spell pinyin; capitals go straight into the text
    // even in Chinese. An apostrophe joins a spelling already begun, and with none begun it is
    // typed as itself.
    const bool letter = text.size() == 1 && ((text[0] >= 'a' && text[0] <= 'z') || text[0] == '\'');
    if (m_mode == Mode::Pinyin && letter && (text[0] != '\'' || !pinyin.preedit().empty())) {
        pinyin.type(text[0]);
        return;
    }
    // Any other character first commits the first candidate, so the text keeps the order of
    // typing: a comma pressed after "ni" lands behind the chosen word.
    if (!pinyin.preedit().empty()) choose(0);
    box->insertText(text);
}

void TSoftKeyboard::choose(int index) {
    auto& pinyin = XoPinyin::getInstance();
    pinyin.choose(index);
    if (XoUIEditBox* box = textBox()) box->insertText(pinyin.takeCommit());
}

void TSoftKeyboard::press(const Key& key) {
    auto& pinyin = XoPinyin::getInstance();
    XoUIEditBox* box = textBox();
    switch (key.kind) {
        case Kind::Char: typeChar(key.text); break;
        // A candidate key's text is its index in the candidate list, as buildRows stores it; the
        // characters are in its label.
        case Kind::Candidate: choose(std::atoi(key.text.c_str())); break;
        case Kind::PagePrevious: pinyin.previousPage(); break;
        case Kind::PageNext: pinyin.nextPage(); break;
        case Kind::Switch:
            // Letters spelled but not yet chosen are dropped by the switch, not written.
            pinyin.clear();
            if (m_mode == Mode::Latin && pinyin.available())
                m_mode = Mode::Pinyin;
            else
                m_mode = Mode::Latin;
            m_capitals = m_symbols = false;
            break;
        case Kind::Shift: m_capitals = !m_capitals; break;
        case Kind::Symbols: m_symbols = !m_symbols; break;
        case Kind::Space:
            if (!pinyin.preedit().empty())
                choose(0);
            else if (box)
                box->insertText(" ");
            break;
        case Kind::Delete:
            // Delete shortens the spelling first; the text loses a character only when backspace
            // reports that there was nothing to take.
            if (!pinyin.backspace() && box) box->deleteBackward();
            break;
        // Done and cancel return at once, because rebuilding the rows is for a keyboard that stays
        // open.
        case Kind::Done: close(true); return;
        case Kind::Cancel: close(false); return;
    }
    if (isOpen()) buildRows();
}

void TSoftKeyboard::buildRows() {
    const bool chinese = m_mode == Mode::Pinyin;
    auto& pinyin = XoPinyin::getInstance();
    const bool hadCandidates =
        !m_rows.empty() && !m_rows.front().empty() && m_rows.front().front().kind == Kind::PagePrevious;
    std::vector<std::vector<Key>> rows;
    // Row 0: the candidates, empty unless pinyin is being composed.
    std::vector<Key> candidates;
    if (chinese && !pinyin.candidates().empty()) {
        candidates.push_back({Kind::PagePrevious, "", "<", 0.6});
        for (size_t i = 0; i < pinyin.candidates().size(); ++i)
            candidates.push_back({Kind::Candidate, std::to_string(i), pinyin.candidates()[i], 1.6});
        candidates.push_back({Kind::PageNext, "", ">", 0.6});
    }
    // Added even when empty, so there are six rows at all times and the controls stay row 5. Focus
    // numbers, key names and heights on the screen do not shift when candidates come and go.
    rows.push_back(candidates);
    std::vector<Key> digits;
    for (const char* d = kDigits; *d; ++d) digits.push_back(charKey(std::string(1, *d)));
    rows.push_back(digits);
    for (int r = 0; r < 3; ++r) {
        std::vector<Key> row;
        if (m_symbols) {
            for (const auto& s : kSymbols[r]) row.push_back(charKey(s));
        } else {
            for (const char* c = kLetters[r]; *c; ++c) {
                char ch = *c;
                if (m_capitals && ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
                Key k = charKey(std::string(1, ch));
                // Chinese punctuation in Chinese.
                if (chinese && ch == ',') k.text = k.label = "，";
                if (chinese && ch == '.') k.text = k.label = "。";
                if (chinese && ch == '?') k.text = k.label = "？";
                row.push_back(k);
            }
        }
        rows.push_back(row);
    }
    rows.push_back({{Kind::Switch, "", chinese ? "中/英" : "英/中", 1.2},
                    {Kind::Shift, "", m_capitals ? "小写" : "大写", 1},
                    {Kind::Symbols, "", m_symbols ? "字母" : "符号", 1},
                    {Kind::Space, "", "空格", 2.2},
                    {Kind::Delete, "", "删除", 1.2},
                    {Kind::Done, "", "完成", 1.2},
                    {Kind::Cancel, "", "取消", 1.2}});
    m_rows = std::move(rows);
    // Candidates that appear take the focus only when it was on them; when they go, it leaves them.
    if (m_row == 0 && m_rows[0].empty()) m_row = 1;
    if (hadCandidates && m_rows[0].empty() && m_row == 0) m_row = 1;
    if (m_row >= (int)m_rows.size()) m_row = (int)m_rows.size() - 1;
    // A shorter candidate page may end before the focused column: going from seven keys to five
    // moves column 6 to column 4. The row is never empty here, since only row 0 can be and the
    // focus has just been moved off it.
    if (m_column >= (int)m_rows[m_row].size()) m_column = (int)m_rows[m_row].size() - 1;
    if (m_column < 0) m_column = 0;
    showRows();
}

void TSoftKeyboard::showRows() {
    if (!m_root) return;
    // The engine starts at the first switch to Chinese; one that could not start is named.
    const bool noPinyin = XoPinyin::getInstance().failed();
    setChildText(m_root, "SoftKeyboard_Mode",
                 m_mode == Mode::Pinyin ? "中文（拼音）"
                 : noPinyin             ? "英文（无拼音输入法）"
                                        : "英文");
    setChildText(m_root, "SoftKeyboard_Pinyin", XoPinyin::exists() ? XoPinyin::getInstance().preedit() : "");
    XoUIElement* keys = getChildElementByName(m_root, "SoftKeyboard_Keys");
    if (!keys) return;
    keys->removeAllChildren(true);
    const double rowCount = (double)m_rows.size();
    for (size_t r = 0; r < m_rows.size(); ++r) {
        double total = 0;
        for (const Key& k : m_rows[r]) total += k.weight;
        const double rowTotal = std::max(total, 10.0);  // a short row keeps the keys' size
        // Centres a row narrower than ten units. The controls weigh 9 together, so they start at
        // 0.05; a row above ten starts at 0 and its keys shrink to fit.
        double x = (1 - total / rowTotal) / 2;
        // Heights count from the bottom: of six rows, row 0 is centred at about 0.917 and row 5 at
        // about 0.083.
        const double y = 1 - (r + 0.5) / rowCount;
        for (size_t c = 0; c < m_rows[r].size(); ++c) {
            const Key& k = m_rows[r][c];
            double w = k.weight / rowTotal;
            std::string name = "key_" + std::to_string(r) + "_" + std::to_string(c);
            auto e = XoUISystem::getInstance().createUIElementFromXmlText(
                keyXml(name, k.label, x + w / 2, y, w * 0.92, 0.85 / rowCount));
            if (e) keys->addChild(e, 1);
            x += w;
        }
    }
    // The buttons are all new at this point, so the selected look has to be given again.
    showFocus();
}

void TSoftKeyboard::showFocus() {
    XoUIElement* keys = m_root ? getChildElementByName(m_root, "SoftKeyboard_Keys") : nullptr;
    if (!keys) return;
    const std::string focused = "key_" + std::to_string(m_row) + "_" + std::to_string(m_column);
    for (const auto& child : keys->getChildren())
        if (auto* b = XoUIElement::castTo<XoUIButton>(child.get()))
            b->setButtonStatus(b->getName() == focused ? XoUIButton::STATUS_SELECTED : XoUIButton::STATUS_NORMAL);
}

void TSoftKeyboard::moveFocus(int key) {
    if (m_rows.empty()) return;
    if (key == KEY_LEFT || key == KEY_RIGHT) {
        int n = (int)m_rows[m_row].size();
        if (n == 0) return;
        // Left adds n - 1 instead of taking 1 away, since the remainder of a negative number is
        // negative in C++. With ten keys, left from 0 gives 9 and right from 9 gives 0.
        m_column = (m_column + (key == KEY_LEFT ? n - 1 : 1)) % n;  // around the row's ends
        showFocus();
        return;
    }
    // Up and down: the key of the next row nearest in x (a row without keys is passed).
    auto centre = [this](int row, int column) {
        // Repeats the geometry of showRows, including the minimum of ten units, and the two must
        // change together or the focus will jump to keys that do not look nearest.
        double total = 0, before = 0;
        for (int c = 0; c < (int)m_rows[row].size(); ++c) {
            if (c < column) before += m_rows[row][c].weight;
            total += m_rows[row][c].weight;
        }
        const double rowTotal = std::max(total, 10.0);
        return (1 - total / rowTotal) / 2 + (before + m_rows[row][column].weight / 2) / rowTotal;
    };
    int row = m_row;
    do {
        row += key == KEY_UP ? -1 : 1;
    } while (row >= 0 && row < (int)m_rows.size() && m_rows[row].empty());
    // There is no wrapping up or down: up from the digits without candidates runs to row -1, and
    // the focus stays.
    if (row < 0 || row >= (int)m_rows.size()) return;
    const double x = centre(m_row, m_column);
    int best = 0;
    // Up from space, centred at 0.05 + (3.2 + 1.1) / 10 = 0.48, picks the key at 0.45 over the one
    // at 0.55, which is "b" on the letter page. On a tie the left key wins, as only a strictly
    // smaller distance replaces it.
    for (int c = 1; c < (int)m_rows[row].size(); ++c)
        if (std::fabs(centre(row, c) - x) < std::fabs(centre(row, best) - x)) best = c;
    m_row = row;
    m_column = best;
    showFocus();
}
