/*
 * Runs a profile form whose eight rows are built from one table and addressed by their index. On
 * entry it registers its processor, builds the rows and asks for the stored texts, which come back
 * through enterDataBack. Edits are checked box by box as they change, and saving reads the rows
 * again, checks the e-mail once more and sends them all. The reply to that closes the form, and
 * onExit lets go of the processor and the focus.
 */
#include "settings/TSceneCompleteInfo.h"

#include <cctype>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIMoveContainer.h"

XO_REGISTER_GLOBAL(TSceneCompleteInfo);

namespace {
using Mode = XoUIEditBox::InputMode;
struct Row {
    const char* layout;
    const char* section;  // the section label; none for most rows
    const char* label;
    const char* placeholder;
    Mode mode;
};
// The position in this table is the key to everything else: entry i becomes the row with tag i,
// the edit box with tag i + 1 and texts[i] in both directions. Moving an entry means changing
// kTagEmail, kTagPhone and kTagQQ as well as the order in which the processor reads and writes
// Texts.
constexpr Row kRows[TSceneCompleteInfo::CONTAINER_SIZE] = {
    {"CompleteInfoRequired", "必填", TClientText::text_cplt_email, TClientText::text_cplt_emailHolder, Mode::EmailAddr},
    {"CompleteInfoRequired", "选填", TClientText::text_cplt_realName, TClientText::text_cplt_publicHolder, Mode::Any},
    {"CompleteInfoOptional", nullptr, TClientText::text_cplt_birthday, TClientText::text_cplt_publicHolder, Mode::Any},
    {"CompleteInfoOptional", nullptr, TClientText::text_cplt_address, TClientText::text_cplt_publicHolder, Mode::Any},
    {"CompleteInfoOptional", nullptr, TClientText::text_cplt_phone, TClientText::text_cplt_publicHolder,
     Mode::PhoneNumber},
    {"CompleteInfoOptional", nullptr, TClientText::text_cplt_qq, TClientText::text_cplt_publicHolder, Mode::Numeric},
    {"CompleteInfoContainerThree", nullptr, TClientText::text_cplt_intro, TClientText::text_cplt_introTip, Mode::Any},
    {"CompleteInfoContainerThree", nullptr, TClientText::text_cplt_speExp, TClientText::text_cplt_speExpTip, Mode::Any},
};
// The part of the content that the rows fill, from its top.
constexpr double kRowsHeight = 0.9;
// A plain range test, independent of the locale; the bytes of a multi-byte character, negative
// where char is signed, are simply no digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

TSceneCompleteInfo::TSceneCompleteInfo() : TScreen("TSceneCompleteInfo") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onTextStart);
    XO_BIND(onTextChanged);
    XO_BIND(OnSaveClick);
    XO_BIND(OnCloseBtnClick);
    XO_BIND(commitClick);
}

// ---- checks ----

bool TSceneCompleteInfo::isEmail(std::string_view text) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view domain = text.substr(at + 1);
    // A character, then a dot with a character after it.
    const size_t dot = domain.find('.', 1);
    // The search starts at 1, so "a@.c" fails for want of a character before the dot. "a@b." finds
    // the dot at 1, but 1 + 1 is not below the size 2.
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

bool TSceneCompleteInfo::isPhone(std::string_view text) {
    // A "1" met while counting is just another digit and does not restart the count: an earlier
    // start reaches ten first, so no match is missed. "1" and ten zeros take run from 0 to 10 and
    // succeed.
    int run = -1;  // digits after a "1", -1 while none
    for (char c : text) {
        if (run >= 0 && isDigit(c)) {
            if (++run == 10) return true;
            continue;
        }
        // Reached by a non-digit, which drops the count, or by a character outside a run, where a
        // "1" opens one. In "123-456" the dash sets run back to -1, and the digits after it do not
        // count because none of them is a "1".
        run = c == '1' ? 0 : -1;
    }
    return false;
}

bool TSceneCompleteInfo::isQQ(std::string_view text) {
    if (text.empty()) return true;
    for (char c : text)
        if (isDigit(c)) return true;
    return false;
}

// ---- entry and exit ----

void TSceneCompleteInfo::onEnter(XoUIElement* root) {
    // Set before anything else, since the row lookups, the drag area and keyRoot all start from
    // m_Root.
    m_Root = root;
    TGlobal::getInstance().changeChatChannel(Chat_Channel_CompleteInfo);
    TProtocolProcessorSceneCompleteInfo& p = TProtocolProcessorSceneCompleteInfo::getInstance();
    m_scope.processor(p);
    // The screen is attached before the request goes out, so that the reply finds it.
    m_scope.repliesTo(p.m_screen, this);
    TCommon_UI_Click::getInstance().createUIClick();
    // The rows must stand before the reply comes, because enterDataBack fills existing boxes, and
    // before the focus is set on the first of them.
    buildRows();
    p.Send_ACCOUNT_GetInfo();
    takeKeys(root);
    m_walk.takeRing();
    if (XoUIElement* first = getChildElementByName(row(0), "textContent")) m_walk.focus(first);
}

void TSceneCompleteInfo::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // A root other than the current one may leave late, after a new form has entered. Its exit
    // must not release the processor or the focus of the form now open.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_walk.giveRingBack();
}

void TSceneCompleteInfo::onKey(int key) {
    // The null argument is fine here: the close handler does not look at its button.
    if (key == KEY_EXIT) return OnCloseBtnClick(nullptr);
    m_walk.onKey(m_Root, key);
}

// Can run again on the same list: rows from an earlier run are found by their tags 0 to 7 and
// removed first, otherwise each index would exist twice.
void TSceneCompleteInfo::buildRows() {
    XoUIElement* list = getChildElementByName(m_Root, "myContainer");
    if (!list) return;
    // The rows fill the top of the content, the save button stands below them.
    for (int i = 0; i < CONTAINER_SIZE; ++i)
        if (XoUIElement* old = list->getChildByTag(i)) old->removeFromParentAndCleanup(true);
    // With 0.9 shared by 8 rows each one is 0.1125 high.
    const double height = kRowsHeight / CONTAINER_SIZE;
    for (int i = 0; i < CONTAINER_SIZE; ++i) {
        const Row& r = kRows[i];
        XoUIElementPtr row = createRootElement(r.layout);
        // A row whose layout cannot be created leaves a gap; the others keep their tags and
        // places, because both come from i and not from a running count.
        if (!row) continue;
        row->setTag(i);
        if (XoUILabelTTF* label = getChildLabelTTFByName(row.get(), "textNameLabel")) label->setText(r.label);
        if (XoUILabelTTF* section = getChildLabelTTFByName(row.get(), "mustFillLabel"))
            section->setText(r.section ? r.section : "");
        if (i == 1)
            if (XoUIElement* line = getChildElementByName(row.get(), "line")) line->setVisible(false);
        if (XoUIEditBox* box = getChildEditBoxByName(row.get(), "textContent")) {
            // onTextChanged tells the boxes apart by this tag: row 4 gets 5, which is kTagPhone,
            // and row 5 gets 6, which is kTagQQ.
            box->setTag(i + 1);
            box->setPlaceHolder(r.placeholder);
            box->setInputMode(r.mode);
        }
        // Places the centre of the row, counted down from the top at 1. Row 0 lies at 1 - 0.1125 *
        // 0.5 = 0.94375 and row 7 at 0.15625, so its lower edge is at 0.1 and the last tenth stays
        // free for the button.
        row->setRelativePosition({0.5, 1 - height * (i + 0.5)});
        list->addChild(row);
    }
    if (XoUIElement* save = getChildElementByName(m_Root, "CompleteInfoSaveBtn")) save->setTag(kTagSave);
    if (auto* data = XoUIElement::castTo<XoUIMoveContainer>(getChildElementByName(m_Root, "data"))) data->scrollToTop();
}

XoUIElement* TSceneCompleteInfo::row(int index) const {
    XoUIElement* list = getChildElementByName(m_Root, "myContainer");
    return list ? list->getChildByTag(index) : nullptr;
}

// A missing box reads as an empty text. For row 0 this makes checkEmail refuse the save.
std::string TSceneCompleteInfo::rowText(int index) const {
    XoUIEditBox* box = getChildEditBoxByName(row(index), "textContent");
    return box ? box->getText() : "";
}

// ---- filling and typing ----

void TSceneCompleteInfo::enterDataBack(const TProtocolProcessorSceneCompleteInfo::Texts& texts) {
    // A reply that comes after the form has closed has nothing to fill.
    if (!m_Root) return;
    for (int i = 0; i < CONTAINER_SIZE; ++i)
        if (XoUIEditBox* box = getChildEditBoxByName(row(i), "textContent")) box->setText(texts[i]);
}

void TSceneCompleteInfo::setDragEnabled(bool enabled) {
    if (auto* data = XoUIElement::castTo<XoUIMoveContainer>(getChildElementByName(m_Root, "data")))
        data->setVerticalMoveEnable(enabled);
}

void TSceneCompleteInfo::setSaveEnabled(bool enabled) {
    if (XoUIButton* save = getChildButtonByName(m_Root, "CompleteInfoSaveBtn")) save->setEnabled(enabled);
}

bool TSceneCompleteInfo::checkEmail(const std::string& text) {
    const char* tip = text.empty()     ? TClientText::txt_cplt_emailTip1
                      : !isEmail(text) ? TClientText::txt_cplt_emailTip2
                                       : nullptr;
    if (tip) TMsgManager::getInstance().showATip(tip);
    setSaveEnabled(!tip);
    return !tip;
}

// Dragging is off while a box is being edited; onTextChanged turns it back on.
void TSceneCompleteInfo::onTextStart(XoUIElement*) { setDragEnabled(false); }

void TSceneCompleteInfo::onTextChanged(XoUIElement* element) {
    // Comes before the early return, or the area would stay locked when the element is not an edit
    // box.
    setDragEnabled(true);
    auto* box = XoUIElement::castTo<XoUIEditBox>(element);
    if (!box) return;
    const std::string& text = box->getText();
    TMsgManager& msgs = TMsgManager::getInstance();
    // The e-mail check also switches the save button, while the phone and QQ checks just show a
    // tip.
    switch (box->getTag()) {
        case kTagEmail: checkEmail(text); break;
        case kTagPhone:
            if (!isPhone(text)) msgs.showATip(TClientText::Msg_completedInfo_phoneWrong);
            break;
        case kTagQQ:
            if (!isQQ(text)) msgs.showATip(TClientText::Msg_completedInfo_QQWrong);
            break;
        default: break;
    }
}

// ---- saving and closing ----

void TSceneCompleteInfo::OnSaveClick(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    TProtocolProcessorSceneCompleteInfo::Texts texts;
    for (int i = 0; i < CONTAINER_SIZE; ++i) texts[i] = rowText(i);
    // Needed although typing checks it too: the player may press save without having touched the
    // e-mail box. A failure has already shown its tip, and nothing is sent.
    if (!checkEmail(texts[0])) return;
    TProtocolProcessorSceneCompleteInfo::getInstance().Send_ACCOUNT_UpdateAccountInfo(texts);
}

void TSceneCompleteInfo::updateDataCompleted() {
    if (!m_Root) return;
    TMsgManager::getInstance().showATip(TClientText::Msg_completedOK);
    close();
}

void TSceneCompleteInfo::OnCloseBtnClick(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    close();
}

void TSceneCompleteInfo::commitClick() {
    if (XoUIElement* data = getChildElementByName(m_Root, "data")) {
        data->setVisible(true);
        data->setTouchEnable(true);
    }
}

// Takes the form off the screen but leaves m_Root as it is; clearing it and releasing the
// processor is the work of onExit.
void TSceneCompleteInfo::close() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
