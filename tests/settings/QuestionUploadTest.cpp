// The question upload: the categories and the hint, the submit checks in
// their order, the category chosen by row or by touch, the upload sent and
// stored or refused, and a reply without categories.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "platform/ui/XoUITableContainer.h"
#include "settings/TProtocolProcessorSubject.h"
#include "settings/TSceneQuestionUpload.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/input/TypingSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
// Builds the server's answer to the category request. The two lists run in parallel: names[k] is
// the text of row k and ids[k] is the id an upload sends for that row, so both must have the same
// length. The default hint is the very text the first test expects in tipMsgLabel; change them
// together.
TMessage::SUBJECT_GetSubjectTypeOk categories(const std::vector<int>& ids, const std::vector<std::string>& names,
                                              const std::string& hint = "每题审核后入库") {
    XoVectorInt i;
    for (int id : ids) i.push(id);
    XoVectorString n;
    for (const auto& s : names) n.push(s);
    return {.typeIds = i, .typeNames = n, .tipMsg = hint};
}

// Plays both sides of the upload form: the fixture opens it and acts on its elements, while the
// scripted server answers. popup() and open() hide the functions of the same name in
// SettingsFixture, which belong to the settings pop-up, whereas press() and labelText() are still
// the inherited ones. The pop-up is a singleton, and its m_Root tells whether it is open.
class QuestionUpload : public SettingsFixture {
protected:
    TSceneQuestionUpload& popup() { return TSceneQuestionUpload::getInstance(); }
    // Removes a tip left by an earlier step. Without this, boxText("MsgBoxAutoDisappear") could
    // return the old tip and be taken for the result of the step under test.
    void clearTips() {
        TMsgManager::getInstance().clearMsg(MSG_TYPE_AUTODISAPPEAR);
        TMsgManager::getInstance().closeMsg(MSG_TYPE_AUTODISAPPEAR);
        h.frame();
    }
    // A failed ASSERT in here returns from this helper alone, not from the test. Callers that must
    // stop at that point wrap the call in ASSERT_NO_FATAL_FAILURE.
    void openWith(const TMessage::SUBJECT_GetSubjectTypeOk& reply) {
        clearTips();
        getRunningFrame()->addChild(createRootElement(TSceneQuestionUpload::kLayoutName), 10);
        h.frame();
        ASSERT_NE(nullptr, popup().m_Root);
        // Opening sends two messages, taken here in their order: the change to the upload channel,
        // then the request for the categories. Both have to be taken off the script before a test
        // may use expectNothing().
        auto channel = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        ASSERT_TRUE(channel) << server.lastError();
        EXPECT_EQ(Chat_Channel_UpLoad, channel->fields.getInt(0));
        ASSERT_TRUE(server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectType));
        EXPECT_TRUE(loadingShown());
        EXPECT_FALSE(commitOn()) << "locked until the categories arrive";
        push(reply);
        EXPECT_FALSE(loadingShown());
    }
    // The ids 11, 22 and 33 differ from the row numbers 0, 1 and 2, so a test that finds 22 in the
    // upload knows that the id was looked up and not the row sent.
    void open() { openWith(categories({11, 22, 33}, {"历史", "地理", "体育"})); }
    XoUIEditBox* box(const char* name) { return h.findAs<XoUIEditBox>(name); }
    bool commitOn() { return h.find("commit_button")->isTouchEnabled(); }
    // The rows hold children of the same names, such as defaultText and clickText, so the tests
    // fetch a row first and look for the child inside it.
    XoUIElement* row(int k) { return h.findAs<XoUITableContainer>("drop_down_menu")->getCellElement(k); }
    // Texts go into the boxes in the order of kBoxes: the question, then answers A to D. There may
    // be fewer texts than boxes but not more, since the index runs over texts. finishEditing()
    // follows each setText() because the submit button is set at the end of an edit.
    void fill(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            box(TSceneQuestionUpload::kBoxes[i])->setText(texts[i]);
            box(TSceneQuestionUpload::kBoxes[i])->finishEditing();
        }
        h.frame();
    }
    // Expects the drop-down to be closed on entry: the category button toggles it, so pressing
    // with the list open would hide it and fail the visibility check. The row is then handed
    // straight to the selection handler.
    void choose(int k) {
        press("subject_type");
        ASSERT_TRUE(h.find("drop_down_menu")->isVisible());
        XoUIElement* r = row(k);
        ASSERT_NE(nullptr, r);
        popup().OnTypeSelect(r);
        h.frame();
    }
    // Presses submit; the tip it shows, if any.
    std::string submit() {
        // Clearing first makes an empty return value meaningful: it says that this submit showed
        // no tip. The handler is called directly and not through the button, so the lock on
        // commit_button plays no part in reaching it.
        clearTips();
        popup().OnCommitClick(nullptr);
        h.frame();
        return boxText("MsgBoxAutoDisappear").value_or("");
    }
};
}  // namespace

TEST_F(QuestionUpload, TheCategoriesFillTheDropDownAndUnlockTheForm) {
    open();
    EXPECT_EQ("每题审核后入库", labelText("tipMsgLabel"));
    ASSERT_EQ(3, h.findAs<XoUITableContainer>("drop_down_menu")->getCellCount());
    for (int k = 0; k < 3; ++k) {
        // The tag is the row number and not the category id: the third row has tag 2, while its id
        // is 33.
        EXPECT_EQ(k, row(k)->getChildElement("defaultText")->getTag());
        EXPECT_EQ((std::vector<std::string>{"历史", "地理", "体育"})[k],
                  XoUIElement::castTo<XoUILabelTTF>(row(k)->getChildElement("clickText"))->getText());
    }
    EXPECT_TRUE(commitOn());
    for (const char* name : TSceneQuestionUpload::kBoxes) EXPECT_TRUE(box(name)->isTouchEnabled()) << name;
    EXPECT_FALSE(h.find("drop_down_menu")->isVisible());
    press("subject_type");
    EXPECT_TRUE(h.find("drop_down_menu")->isVisible());
    EXPECT_TRUE(h.find("UIImageShield")->isVisible());
    // The same button closes what it opened; this time the list's background is the element looked
    // at.
    press("subject_type");
    EXPECT_FALSE(h.find("drop_down_menu_Bg")->isVisible());
}

// Each case lacks one thing, so the tip tells which check stopped it. White space counts as
// missing: a lone tab as answer C gives msg_no_answerCTip. The last case has all five texts and no
// category, which reaches the final check.
TEST_F(QuestionUpload, TheChecksRunInOrderAndEachLocksTheSubmitButton) {
    struct Case {
        std::vector<std::string> texts;
        bool chosen;
        const char* tip;
    } cases[] = {
        {{"   ", "a", "b", "c", "d"}, true, TClientText::msg_no_QuestionTip},
        {{"题目", " ", "b", "c", "d"}, true, TClientText::msg_no_answerATip},
        {{"题目", "a", "", "c", "d"}, true, TClientText::msg_no_answerBTip},
        {{"题目", "a", "b", "\t", "d"}, true, TClientText::msg_no_answerCTip},
        {{"题目", "a", "b", "c", ""}, true, TClientText::msg_no_answerDTip},
        {{"题目", "a", "b", "c", "d"}, false, TClientText::msg_no_questionType},
    };
    for (const auto& c : cases) {
        // Every case starts from a new form, because the refused submit before it left the button
        // locked and the boxes filled. One category is enough, as no case gets as far as sending
        // an id.
        ASSERT_NO_FATAL_FAILURE(openWith(categories({11}, {"历史"})));
        fill(c.texts);
        if (c.chosen) choose(0);
        // submit() returns a std::string, so the tip is compared by its characters and not by
        // pointer.
        EXPECT_EQ(c.tip, submit()) << c.tip;
        EXPECT_FALSE(commitOn()) << c.tip;
        // A refused form must not reach the server. This also shows that opening sent nothing
        // beyond the two messages openWith() took.
        EXPECT_TRUE(server.expectNothing());
        press("questionUploadCloseBtn");
    }
}

// Follows one upload from the refusal for want of a category to the stored reply. The outer spaces
// in the question and in answer A are there to show that the texts are sent untrimmed, although
// the checks treat blank text as missing.
TEST_F(QuestionUpload, ChoosingACategoryUnlocksAndTheIdAtItsRowIsSentWithTheTextsAsTyped) {
    open();
    fill({" 谁发明了纸？", "蔡伦 ", "毕昇", "张衡", "祖冲之"});
    // This refusal is what locks the button, so that the choice on the next step has something to
    // unlock.
    EXPECT_EQ(TClientText::msg_no_questionType, submit());
    EXPECT_FALSE(commitOn());
    choose(1);
    EXPECT_TRUE(commitOn());
    EXPECT_FALSE(h.find("drop_down_menu")->isVisible()) << "choosing closes the drop-down";
    EXPECT_EQ("地理", labelText("subject_type_default"));
    EXPECT_EQ("地理", labelText("subject_type_click"));
    // An empty string means that no tip was shown, so all the checks were passed.
    EXPECT_EQ("", submit());
    auto m = server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo);
    ASSERT_TRUE(m) << server.lastError();
    // Field 0 is the question, field 1 the category id and fields 2 to 5 the answers A to D. Row 1
    // was chosen, and the id at index 1 of {11, 22, 33} is 22.
    EXPECT_EQ(" 谁发明了纸？", m->fields.getString(0));
    EXPECT_EQ(22, m->fields.getInt(1));
    EXPECT_EQ("蔡伦 ", m->fields.getString(2));
    EXPECT_EQ("祖冲之", m->fields.getString(5));
    EXPECT_TRUE(loadingShown());
    push(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfoOk);
    EXPECT_EQ(nullptr, popup().m_Root);
    EXPECT_EQ(nullptr, h.find(TSceneQuestionUpload::kLayoutName));
    EXPECT_EQ(TClientText::msg_questionUpload, boxText("MsgBoxAutoDisappear"));
    // The processor and the pop-up are singletons that outlive the closed form, so handlers or ids
    // left in them would still be there at the next opening.
    EXPECT_TRUE(TProtocolProcessorSubject::getInstance().processorList.empty());
    EXPECT_TRUE(popup().m_iTypeIds.empty());
    // Opening again: an empty form, the categories asked again.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ("", box("subject_text")->getText());
}

// Here the category is chosen before any text is typed, the reverse of the test above. The last
// finished edit is not empty, so the submit button is on at the end.
TEST_F(QuestionUpload, AQuestionTypedOnTheKeyboardAndThroughTheHostIsSent) {
    open();
    choose(0);
    const char* texts[] = {"Who made paper?", "Cai Lun", "毕昇", "zhang", "祖冲之"};
    using W = typing::Way;
    // The ways pair with the texts by index: the Latin texts go through the two keyboard ways, the
    // Chinese ones through the host. From answer A on, the box number is one less than the field
    // number, because the category id takes field 1: box 1 arrives in field 2.
    const W ways[] = {W::Keyboard, W::KeyboardDesktop, W::HostText, W::Keyboard, W::HostText};
    for (int i = 0; i < 5; ++i) typing::typeInto(h, box(TSceneQuestionUpload::kBoxes[i]), texts[i], ways[i]);
    EXPECT_TRUE(commitOn());
    EXPECT_EQ("", submit());
    auto m = server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("Who made paper?", m->fields.getString(0));
    EXPECT_EQ("Cai Lun", m->fields.getString(2));
    EXPECT_EQ("毕昇", m->fields.getString(3));
    EXPECT_EQ("zhang", m->fields.getString(4));
    EXPECT_EQ("祖冲之", m->fields.getString(5));
}

// The button looks at the edit just finished and not at the whole form: an empty answer A turns it
// off, and a single space turns it on while the other boxes are still empty. An enabled button
// therefore does not mean a complete form; the checks on submit decide that.
TEST_F(QuestionUpload, TheSubmitButtonFollowsTheLastEdit) {
    open();
    box("answer_A")->setText("");
    box("answer_A")->finishEditing();
    EXPECT_FALSE(commitOn());
    box("answer_A")->setText(" ");
    box("answer_A")->finishEditing();
    EXPECT_TRUE(commitOn()) << "white space counts as text here";
    // Question, answer A and category are all missing here. The question's tip comes out because
    // its check runs first.
    EXPECT_EQ(TClientText::msg_no_QuestionTip, submit());
    EXPECT_FALSE(commitOn());
}

TEST_F(QuestionUpload, TouchesOnARowNameScaleItAndTheEndChoosesIt) {
    open();
    press("subject_type");
    XoUIElement* first = row(0)->getChildElement("defaultText");
    XoUIElement* second = row(1)->getChildElement("defaultText");
    popup().beganed(first);
    EXPECT_DOUBLE_EQ(1.1, first->getScale());
    // A touch that moves on to another name must give the first one its normal size back, or two
    // rows would look pressed at once.
    popup().beganed(second);
    EXPECT_DOUBLE_EQ(1, first->getScale());
    EXPECT_DOUBLE_EQ(1.1, second->getScale());
    popup().canceled(second);
    EXPECT_DOUBLE_EQ(1, second->getScale());
    popup().beganed(row(2)->getChildElement("defaultText"));
    // The end of the touch does what choosing a row does. The name's tag 2 leads to the id at
    // index 2, so m_iTypeTag holds 33: the category id, not the tag.
    popup().ended(row(2)->getChildElement("defaultText"));
    EXPECT_DOUBLE_EQ(1, row(2)->getChildElement("defaultText")->getScale());
    EXPECT_EQ(33, popup().m_iTypeTag);
    EXPECT_EQ("体育", labelText("subject_type_default"));
}

TEST_F(QuestionUpload, ARefusedSaveKeepsEverythingTypedAndNoCategoriesEndAtTheLastCheck) {
    open();
    fill({"题目", "a", "b", "c", "d"});
    choose(0);
    submit();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo));
    server.refuse(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo, "题目已存在");
    h.frame();
    h.frame();
    // The loading box has to go on a refusal as well as on success; the form beneath it is still
    // open with its texts and category, ready for another try.
    EXPECT_FALSE(loadingShown());
    ASSERT_NE(nullptr, popup().m_Root);
    EXPECT_EQ("题目", box("subject_text")->getText());
    EXPECT_EQ("历史", labelText("subject_type_default"));
    press("questionUploadCloseBtn");
    EXPECT_EQ(nullptr, popup().m_Root);

    // An empty reply still unlocks the form. With no row to choose, a form with all its texts
    // filled in is stopped by the category check, the last one.
    ASSERT_NO_FATAL_FAILURE(openWith(categories({}, {})));
    EXPECT_EQ(0, h.findAs<XoUITableContainer>("drop_down_menu")->getCellCount());
    EXPECT_TRUE(commitOn());
    fill({"题目", "a", "b", "c", "d"});
    EXPECT_EQ(TClientText::msg_no_questionType, submit());
}

// By the remote alone: OK on the category button opens the drop-down with the
// ring on its first row, back closes only the drop-down, a row is chosen by
// the arrows and OK, each box is typed into after OK, and OK on submit sends.
// (Back closing the pop-up is the layout walk's.)
TEST_F(QuestionUpload, AQuestionUploadedByTheRemoteAlone) {
    open();
    EXPECT_EQ(h.find("subject_type"), ringMarks()) << "the ring starts on the category button";
    // In the key strings O is OK, B is back and D is down.
    pressKeys(h, "O", false);
    ASSERT_TRUE(h.find("drop_down_menu")->isVisible());
    EXPECT_EQ(row(0), ringMarks());
    pressKeys(h, "B", false);
    EXPECT_FALSE(h.find("drop_down_menu")->isVisible()) << "back closes the drop-down";
    ASSERT_NE(nullptr, popup().m_Root) << "and only it";
    EXPECT_EQ(h.find("subject_type"), ringMarks());
    // Starting from the closed list, the first O opens it with the ring on row 0, D moves to row 1
    // and the second O chooses that row. This is why 地理 is shown and its id 22 is sent below.
    pressKeys(h, "ODO", false);
    EXPECT_FALSE(h.find("drop_down_menu")->isVisible());
    EXPECT_EQ("地理", h.findAs<XoUILabelTTF>("subject_type_default")->getText());
    const std::vector<std::string> texts = {"1+1=?", "2", "3", "4", "5"};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(TSceneQuestionUpload::kBoxes[i]);
        ASSERT_TRUE(arrowTo(h, box(TSceneQuestionUpload::kBoxes[i])));
        typing::typeByRemote(h, texts[i]);
        EXPECT_EQ(texts[i], box(TSceneQuestionUpload::kBoxes[i])->getText());
    }
    // Relies on the loop having ended in the last answer box, from which one step down reaches the
    // submit button.
    pressKeys(h, "D", false);
    ASSERT_EQ(h.find("commit_button"), ringMarks()) << "down from the last answer is submit";
    pressKeys(h, "O", false);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("1+1=?", m->fields.getString(0));
    EXPECT_EQ(22, m->fields.getInt(1)) << "the second row's category";
    push(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfoOk);
    EXPECT_EQ(nullptr, popup().m_Root);
}
