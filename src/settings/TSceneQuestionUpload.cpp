/*
 * Collects a question, four answers and a category, and submits them. On entry the boxes and the
 * submit button are locked and the categories requested; TittleTypeBack fills the drop-down and
 * unlocks the form. Picking a row stores its id in m_iTypeTag and its name in the button's labels,
 * and submitting reads both. A failed check locks the submit button until a text or the category
 * changes, and the reply to a successful submit closes the form.
 */
#include "settings/TSceneQuestionUpload.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "settings/TProtocolProcessorSubject.h"

XO_REGISTER_GLOBAL(TSceneQuestionUpload);

namespace {
// The submit checks' tips, one per box in the order of kBoxes.
constexpr const char* kEmptyTips[] = {TClientText::msg_no_QuestionTip, TClientText::msg_no_answerATip,
                                      TClientText::msg_no_answerBTip, TClientText::msg_no_answerCTip,
                                      TClientText::msg_no_answerDTip};
void clickSound() { TAudioManager::getInstance().playEffectClickOk(); }
// True for an empty text too, since nothing is found in it. Only these six ASCII characters count
// as blank; a full-width space counts as text.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
}  // namespace

TSceneQuestionUpload::TSceneQuestionUpload() : TScreen("TSceneQuestionUpload") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(OnCloseBtnClick);
    XO_BIND(OnTittleTypeClick);
    XO_BIND(onTextChanged);
    XO_BIND(OnCommitClick);
    XO_BIND(OnTypeSelect);
    XO_BIND(beganed);
    XO_BIND(canceled);
    XO_BIND(ended);
}

// ---- opening and closing ----

void TSceneQuestionUpload::onEnter(XoUIElement* root) {
    m_Root = root;
    TCommon_UI_Click::getInstance().createUIClick();
    TGlobal::getInstance().changeChatChannel(Chat_Channel_UpLoad);
    TProtocolProcessorSubject& p = TProtocolProcessorSubject::getInstance();
    m_scope.processor(p);
    m_scope.repliesTo(TProtocolProcessorSubject::getInstance().m_screen, this);
    // Locks before the request is sent, so that the unlocking at the end of TittleTypeBack comes
    // after it.
    touchEnable(false);
    p.Send_SUBJECT_GetSubjectType();
    takeKeys(root);
    m_walk.takeRing();
    if (XoUIElement* type = getChildElementByName(root, "subject_type")) m_walk.focus(type);
}

void TSceneQuestionUpload::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // Past this point the shared state is cleared, which must not happen when an older root leaves
    // while a newer form is open.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_dropItem = 0;
    m_iTypeIds.clear();
    m_sTypeNames.clear();
    m_bDropMenuShow = false;
    m_walk.giveRingBack();
}

void TSceneQuestionUpload::onKey(int key) {
    XoUIElement* menu = getChildElementByName(m_Root, "drop_down_menu");
    // Both the flag and the visible menu are needed: the flag alone could send the keys into a
    // list that is missing or hidden.
    const bool dropped = m_bDropMenuShow && menu && menu->isVisible();
    if (key == KEY_EXIT) return dropped ? OnTittleTypeClick(nullptr) : OnCloseBtnClick(nullptr);
    // With the list open the walk is confined to its rows, so the arrows cannot reach the boxes
    // behind it.
    m_walk.onKey(dropped ? menu : m_Root, key);
}

void TSceneQuestionUpload::scheduleTime(XoUIElement* root) {
    if (root) root->disableSchedule();
}

void TSceneQuestionUpload::returnActionCallback() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}

void TSceneQuestionUpload::OnCloseBtnClick(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    returnActionCallback();
}

// ---- locks ----

void TSceneQuestionUpload::setCommitEnabled(bool enabled) {
    if (XoUIElement* commit = getChildElementByName(m_Root, "commit_button")) commit->setTouchEnable(enabled);
}

// The category button is not part of the lock.
void TSceneQuestionUpload::touchEnable(bool enabled) {
    for (const char* name : kBoxes)
        if (XoUIElement* box = getChildElementByName(m_Root, name)) box->setTouchEnable(enabled);
    setCommitEnabled(enabled);
}

// ---- the categories ----

XoUIElement* TSceneQuestionUpload::dropRow(int index) const {
    auto* list = XoUIElement::castTo<XoUITableContainer>(getChildElementByName(m_Root, "drop_down_menu"));
    return list ? list->getCellElement(index) : nullptr;
}

void TSceneQuestionUpload::TittleTypeBack(const std::vector<int>& ids, const std::vector<std::string>& names,
                                          const std::string& hint) {
    if (!m_Root) return;
    // One entry per name, from index 1; a name without an id gets 0.
    m_iTypeIds.assign(1, 0);
    // Names are shifted by one like the ids. Ids {7, 9} with names {"x", "y", "z"} give {0, 7, 9,
    // 0} and {"", "x", "y", "z"}.
    m_sTypeNames.assign(1, "");
    for (size_t i = 0; i < names.size(); ++i) {
        m_iTypeIds.push_back(i < ids.size() ? ids[i] : 0);
        m_sTypeNames.push_back(names[i]);
    }
    m_iTipMsg = hint;
    if (XoUILabelTTF* tip = getChildLabelTTFByName(m_Root, "tipMsgLabel")) tip->setText(hint);
    auto* list = XoUIElement::castTo<XoUITableContainer>(getChildElementByName(m_Root, "drop_down_menu"));
    if (!list) return;
    // The number of ids decides how many rows show: with two ids and three names the third name
    // gets no visible row, and with more ids than names the surplus rows have an empty text.
    const int n = (int)ids.size();
    // Adds just the cells that are lacking. With 5 cells in the list and n = 3 none is added, and
    // the loop further down hides cells 3 and 4.
    for (int k = list->getCellCount(); k < n; ++k) {
        XoUIElementPtr row = createRootElement(kRowLayout);
        if (!row) return;  // the form stays locked
        row->setVisible(true);
        row->setTag(k);
        // The label carries the index too, because doTypeSelcet is handed the label and reads the
        // tag from it.
        if (XoUIElement* text = row->getChildElement("defaultText")) text->setTag(k);
        list->setCellElement(row);
    }
    m_dropItem = n;
    // Goes over all cells, not just the new ones, so that cells already there take the new names.
    // Cell k shows name k + 1.
    for (int k = 0; k < list->getCellCount(); ++k) {
        XoUIElement* row = list->getCellElement(k);
        row->setVisible(k < n);
        const std::string name = k + 1 < (int)m_sTypeNames.size() ? m_sTypeNames[(size_t)k + 1] : "";
        for (const char* label : {"defaultText", "clickText"})
            if (XoUILabelTTF* l = getChildLabelTTFByName(row, label)) l->setText(name);
    }
    // Reached only when the list is complete; the early returns above leave the form locked.
    touchEnable(true);
}

// A toggle, also called without a button by the back key and by doTypeSelcet. Those calls mean to
// close the list, so they belong where it is open.
void TSceneQuestionUpload::OnTittleTypeClick(XoUIElement*) {
    clickSound();
    m_bDropMenuShow = !m_bDropMenuShow;
    for (const char* name : {"drop_down_menu", "drop_down_menu_Bg", "UIImageShield"})
        if (XoUIElement* e = getChildElementByName(m_Root, name)) e->setVisible(m_bDropMenuShow);
    // The ring goes onto the first row of the opened list, and back onto the button.
    if (m_bDropMenuShow && dropRow(0) && dropRow(0)->isVisible()) return m_walk.focus(dropRow(0));
    if (XoUIElement* type = getChildElementByName(m_Root, "subject_type")) m_walk.focus(type);
}

// Passes on the row's label, so that a press on the row button ends in the same selection as a
// touch on the label.
void TSceneQuestionUpload::OnTypeSelect(XoUIElement* rowButton) {
    if (rowButton) doTypeSelcet(rowButton->getChildElement("defaultText"));
}

// Sets every row's label back to normal before enlarging the touched one, so a label whose touch
// never ended does not stay large beside it.
void TSceneQuestionUpload::beganed(XoUIElement* label) {
    if (!label) return;
    for (int k = 0; XoUIElement* row = dropRow(k); ++k)
        if (XoUIElement* text = row->getChildElement("defaultText")) text->setScale(1);
    label->setScale(1.1);
}

void TSceneQuestionUpload::canceled(XoUIElement* label) {
    if (label) label->setScale(1);
}

void TSceneQuestionUpload::ended(XoUIElement* label) {
    if (!label) return;
    label->setScale(1);
    doTypeSelcet(label);
}

void TSceneQuestionUpload::doTypeSelcet(XoUIElement* label) {
    if (!label || !m_Root) return;
    const size_t at = (size_t)label->getTag() + 1;
    // The tag counts from 0 and the ids from 1: tag 1 reads m_iTypeIds[2], which is 9 for ids {7,
    // 9}. The test for a negative tag is needed because -1, cast to size_t and raised by one,
    // wraps to 0. A tag out of range gives the id 0.
    m_iTypeTag = label->getTag() >= 0 && at < m_iTypeIds.size() ? m_iTypeIds[at] : 0;
    auto* row = XoUIElement::castTo<XoUILabelTTF>(label);
    const std::string name = row ? row->getText() : "";
    // Writing the name here is also what marks the category as chosen, as OnCommitClick inspects
    // the text of "subject_type_default".
    for (const char* shown : {"subject_type_default", "subject_type_click"})
        if (XoUILabelTTF* l = getChildLabelTTFByName(m_Root, shown)) l->setText(name);
    OnTittleTypeClick(nullptr);
    // A submit refused for want of a category has locked the button, and choosing one must free
    // it.
    setCommitEnabled(true);
}

// ---- typing and submitting ----

void TSceneQuestionUpload::onTextChanged(XoUIElement* element) {
    auto* box = XoUIElement::castTo<XoUIEditBox>(element);
    // Looks at the changed box alone; whether the others are filled is decided on submit.
    if (box) setCommitEnabled(!box->getText().empty());
}

void TSceneQuestionUpload::OnCommitClick(XoUIElement*) {
    clickSound();
    std::string texts[std::size(kBoxes)];
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        XoUIEditBox* box = getChildEditBoxByName(m_Root, kBoxes[i]);
        texts[i] = box ? box->getText() : "";
    }
    const char* tip = nullptr;
    // Stops at the first blank box, so the player gets one tip at a time: with answer_A and
    // answer_C blank, i = 1 supplies the tip for A.
    for (size_t i = 0; i < std::size(kBoxes) && !tip; ++i)
        if (blank(texts[i])) tip = kEmptyTips[i];
    XoUILabelTTF* type = getChildLabelTTFByName(m_Root, "subject_type_default");
    // While the label still contains the txt_questionType text no category counts as chosen. A
    // missing label is treated the same way.
    if (!tip && (!type || type->getText().find(TClientText::txt_questionType) != std::string::npos))
        tip = TClientText::msg_no_questionType;
    if (tip) {
        setCommitEnabled(false);
        TMsgManager::getInstance().showATip(tip);
        return;
    }
    // The order follows kBoxes: texts[0] is the question and texts[1] to texts[4] are answers A to
    // D. The form stays open until the reply arrives.
    TProtocolProcessorSubject::getInstance().Send_SUBJECT_SaveSubjectInfo(texts[0], m_iTypeTag, texts[1], texts[2],
                                                                          texts[3], texts[4]);
}

void TSceneQuestionUpload::SaveSubjectInfoOk() {
    // A reply that finds no open form shows no tip either.
    if (!m_Root) return;
    returnActionCallback();
    TMsgManager::getInstance().showATip(TClientText::msg_questionUpload);
}
