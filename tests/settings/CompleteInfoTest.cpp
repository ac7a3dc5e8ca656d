// The profile form: its rows filled from the server, the checks per field
// while typing and at saving, the save, and closing.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "platform/ui/XoUIMoveContainer.h"
#include "settings/TSceneCompleteInfo.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/input/TypingSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
using Texts = TProtocolProcessorSceneCompleteInfo::Texts;

// Each test starts with openWith, because box() and save() look their elements up in the open
// form. The entry messages are taken there too, so a later expectNothing() speaks only of what the
// test itself caused.
class CompleteInfo : public SettingsFixture {
protected:
    TSceneCompleteInfo& form() { return TSceneCompleteInfo::getInstance(); }
    // Opens the form over the running frame and answers its request.
    void openWith(const Texts& texts) {
        // An ASSERT in this helper ends the helper alone; the calling test goes on after it.
        XoUIFrame* frame = getRunningFrame();
        ASSERT_NE(nullptr, frame);
        frame->addChild(createRootElement(TSceneCompleteInfo::kLayoutName), 10);
        h.frame();
        ASSERT_NE(nullptr, form().m_Root);
        auto channel = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        ASSERT_TRUE(channel) << server.lastError();
        EXPECT_EQ(Chat_Channel_CompleteInfo, channel->fields.getInt(0)) << "the interface is reported at entry";
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetInfo)) << server.lastError();
        EXPECT_TRUE(loadingShown());
        // Texts is in row order, so index i fills the row that box(i + 1) reads: texts[4] is the
        // phone and comes back from box(5). The loading box must stand from the request until this
        // reply.
        push(TMessage::ACCOUNT_GetInfoOk{.email = texts[0],
                                         .realName = texts[1],
                                         .school = texts[2],
                                         .cardId = texts[3],
                                         .phone = texts[4],
                                         .qq = texts[5],
                                         .intro = texts[6],
                                         .speExp = texts[7]});
        EXPECT_FALSE(loadingShown());
    }
    XoUIEditBox* box(int tag) {
        // Tags given to box() count from 1 but the rows are tagged from 0, so box(5) takes the
        // child tagged 4. A missing row gives null, which the first test checks before reading;
        // the other callers use the result directly.
        XoUIElement* row = h.find("myContainer")->getChildByTag(tag - 1);
        return row ? XoUIElement::castTo<XoUIEditBox>(row->getChildElement("textContent")) : nullptr;
    }
    // Types a text into a box and finishes editing; the tip shown, if any.
    void clearTips() {
        // type() reads whatever tip is on screen, so one left by an earlier edit would pass for
        // the answer to the next.
        TMsgManager& msgs = TMsgManager::getInstance();
        msgs.clearMsg(MSG_TYPE_AUTODISAPPEAR);
        msgs.closeMsg(MSG_TYPE_AUTODISAPPEAR);
        h.frame();
    }
    // setText alone runs no check; finishEditing does. With no tip box the result is "", which
    // lets a table of cases state "no tip" as a plain text.
    std::string type(int tag, const std::string& text) {
        clearTips();
        box(tag)->setText(text);
        box(tag)->finishEditing();
        h.frame();
        return boxText("MsgBoxAutoDisappear").value_or("");
    }
    XoUIButton* save() { return h.findAs<XoUIButton>("CompleteInfoSaveBtn"); }
    // The index is the row's tag minus one. The tests change a copy or the boxes, so this stays
    // the reference for what the server gave.
    Texts filled = {"a@b.c", "张三", "1990-01-01", "北京", "13800138000", "12345", "爱答题", "无"};
};
}  // namespace

TEST_F(CompleteInfo, TheRowsAreFilledFromTheServerInRowOrder) {
    openWith(filled);
    for (int tag = 1; tag <= TSceneCompleteInfo::CONTAINER_SIZE; ++tag) {
        ASSERT_NE(nullptr, box(tag)) << tag;
        EXPECT_EQ(filled[tag - 1], box(tag)->getText()) << tag;
    }
    EXPECT_EQ(TClientText::text_cplt_emailHolder, box(1)->getPlaceHolder());
    EXPECT_EQ(TClientText::text_cplt_speExpTip, box(8)->getPlaceHolder());
    // The eight rows hold the tags 0 to 7, and the save button takes the next number.
    EXPECT_EQ(8, save()->getTag());
    // getChildByTag counts from 0, so this is the second row, the one box(2) reads.
    EXPECT_FALSE(h.find("myContainer")->getChildByTag(1)->getChildElement("line")->isVisible());
}

TEST_F(CompleteInfo, EmptyTextsLeaveTheBoxesEmpty) {
    // Eight empty strings. The boxes have placeholders, and getText must return the empty content
    // and not the hint.
    openWith(Texts{});
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ("", box(tag)->getText()) << tag;
}

TEST_F(CompleteInfo, EachCheckedFieldWarnsOnItsOwnRule) {
    // An empty e-mail has a tip of its own, apart from the one for a malformed address. An empty
    // phone warns while an empty QQ passes, and "12ab" passes as a QQ although "abcd" does not.
    // Ten digits are too few for a phone, while a leading +86 is accepted. The rows 2 and 7 take
    // these texts without a tip.
    struct Case {
        int tag;
        const char* text;
        const char* tip;  // "" for none
    } cases[] = {
        {1, "a@b.c", ""},
        {1, "@b.c", TClientText::txt_cplt_emailTip2},
        {1, "a@b", TClientText::txt_cplt_emailTip2},
        {1, "a@b.", TClientText::txt_cplt_emailTip2},
        {1, "", TClientText::txt_cplt_emailTip1},
        {5, "13800138000", ""},
        {5, "1380013800", TClientText::Msg_completedInfo_phoneWrong},
        {5, "", TClientText::Msg_completedInfo_phoneWrong},
        {5, "+8613800138000", ""},
        {6, "abcd", TClientText::Msg_completedInfo_QQWrong},
        {6, "12ab", ""},
        {6, "", ""},
        {2, "随便", ""},
        {7, "", ""},
    };
    openWith(filled);
    // All cases run on one open form, one after the other; type() clears the tips first, so the
    // order does not leak from case to case.
    for (const auto& c : cases) EXPECT_EQ(c.tip, type(c.tag, c.text)) << c.tag << " " << c.text;
}

TEST_F(CompleteInfo, ARefusedEmailBlocksTheSaveButtonUntilItIsCorrected) {
    openWith(filled);
    type(1, "a@b");
    EXPECT_FALSE(save()->isEnabled());
    // Pressing a disabled button must have no effect, so the server sees nothing.
    save()->press();
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    type(6, "abc");
    EXPECT_FALSE(save()->isEnabled()) << "the QQ tip does not touch the button";
    // Only a new, valid e-mail brings the button back; the QQ edit in between left it as it was.
    type(1, "x@y.z");
    EXPECT_TRUE(save()->isEnabled());
}

TEST_F(CompleteInfo, SavingSendsTheEightTextsAsTypedAndTheReplyClosesTheForm) {
    openWith(filled);
    // The phone and QQ checks warn but do not block: "123" and "qq" go out unchanged, at the
    // indexes 4 and 5.
    type(5, "123");
    type(6, "qq");
    // The tips from the two edits go first, so that the tip read after the reply can only be the
    // one for a completed save.
    clearTips();
    save()->press();
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo);
    ASSERT_TRUE(m);
    Texts sent = filled;
    sent[4] = "123";
    sent[5] = "qq";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sent[i], m->fields.getString(i)) << i;
    EXPECT_TRUE(loadingShown());
    push(TMessage::ACCOUNT_UpdateAccountInfoOk{});
    EXPECT_EQ(TClientText::Msg_completedOK, boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(nullptr, form().m_Root);
    // Closing must also take the form's processor out of the list, not just remove the elements.
    EXPECT_TRUE(TProtocolProcessorSceneCompleteInfo::getInstance().processorList.empty());
}

TEST_F(CompleteInfo, SavingWithAnEmptyEmailSendsNothing) {
    openWith(filled);
    // There is no finishEditing here, so the check per field has not run and the button is still
    // enabled. The tip therefore has to come from the check made at saving.
    box(1)->setText("");
    save()->press();
    h.frame();
    EXPECT_EQ(TClientText::txt_cplt_emailTip1, boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(CompleteInfo, ARefusedSaveKeepsTheFormWithWhatWasTyped) {
    openWith(filled);
    type(2, "李四");
    save()->press();
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo));
    server.refuse(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo, "保存失败");
    h.frame();
    h.frame();
    // Only the OK reply closes the form. After a refusal the typed name must survive, and the
    // loading box must go, so that the user can try again.
    EXPECT_NE(nullptr, form().m_Root);
    EXPECT_EQ("李四", box(2)->getText());
    EXPECT_FALSE(loadingShown());
}

TEST_F(CompleteInfo, TheCloseButtonRemovesTheFormWithoutSaving) {
    openWith(filled);
    h.findAs<XoUIButton>("CompleteInfoCloseBtn")->press();
    h.frame();
    EXPECT_EQ(nullptr, form().m_Root);
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(CompleteInfo, EachRowTakesItsInputMode) {
    using M = XoUIEditBox::InputMode;
    // Indexed by tag minus one: modes[4] is the phone's and modes[5] the QQ's.
    const M modes[] = {M::EmailAddr, M::Any, M::Any, M::Any, M::PhoneNumber, M::Numeric, M::Any, M::Any};
    openWith(filled);
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(modes[tag - 1], box(tag)->getInputMode()) << tag;
}

TEST_F(CompleteInfo, APhoneTypedOnTheKeyboardIsSavedAndACancelledEditLetsTheFormDragAgain) {
    openWith(filled);
    // The box holds the server's 13800138000 at first; emptied, it ends up with the typed number
    // alone.
    box(5)->setText("");
    typing::typeInto(h, box(5), "13912345678", typing::Way::Keyboard);
    EXPECT_EQ("13912345678", box(5)->getText());
    // Touched, the box stops the drag; back on the keyboard ends the edit and the drag comes back.
    auto* data = h.findAs<XoUIMoveContainer>("data");
    const XoSize area = data->getContentSize();
    const XoPoint mid = data->convertToWorldSpace({area.width * 0.05, area.height / 2});
    ASSERT_TRUE(h.touch("textContent"));
    ASSERT_TRUE(typing::keyboard().isOpen());
    typing::sendKey(h, typing::Keys::Remote, KEY_EXIT);
    // A swipe over a tenth of the area's height must move the offset by 0.1. It would stay at 0 if
    // the exit key had not ended the edit.
    h.swipe(mid, {mid.x, mid.y + area.height * 0.1});
    EXPECT_NEAR(0.1, data->getScrollOffset(), 1e-9);
    data->scrollToTop();
    clearTips();
    save()->press();
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("13912345678", m->fields.getString(4));
}

TEST_F(CompleteInfo, TheFormOpensAtItsTopAndEditingStopsTheDragUntilTheTextIsDone) {
    openWith(filled);
    auto* data = h.findAs<XoUIMoveContainer>("data");
    ASSERT_NE(nullptr, data);
    EXPECT_DOUBLE_EQ(0, data->getScrollOffset());
    const XoSize area = data->getContentSize();
    // A point beside the boxes, over the row labels (a touch on a box starts its editing).
    const XoPoint mid = data->convertToWorldSpace({area.width * 0.05, area.height / 2});
    // Dragging towards the top of the screen shows the rows further down, as far as the save button.
    auto dragUp = [&](double fraction) {
        h.swipe(mid, {mid.x, mid.y + area.height * fraction});
        return data->getScrollOffset();
    };
    // Calling the handler directly starts the edit without a touch or a keyboard, so only the
    // form's own lock on the drag is tested.
    form().onTextStart(box(2));
    EXPECT_DOUBLE_EQ(0, dragUp(0.1)) << "no drag while a box is edited";
    box(2)->finishEditing();
    EXPECT_NEAR(0.1, dragUp(0.1), 1e-9);
    // 0.1 and 0.4 would make 0.5, but the offset stops at 0.3. Offsets count in area heights, so
    // the content is 1.3 times as high as the area.
    EXPECT_NEAR(0.3, dragUp(0.4), 1e-9) << "the content stops with its bottom at the area's bottom";
    data->scrollToTop();
    EXPECT_DOUBLE_EQ(0, data->getScrollOffset());
}

// By the remote alone: the ring starts on the e-mail box, each box is filled
// after OK, the arrows go down past the rows in view (the drag area scrolls to
// the box focused) to save, and OK saves; back closes the form.
TEST_F(CompleteInfo, TheFormFilledAndSavedByTheRemoteAlone) {
    openWith(Texts{});
    EXPECT_EQ(box(TSceneCompleteInfo::kTagEmail), ringMarks()) << "the ring starts on the e-mail box";
    typing::typeByRemote(h, "a@b.c");
    // arrowTo moves the ring by arrow keys, so this also proves that the phone box can be reached
    // from the e-mail box.
    ASSERT_TRUE(arrowTo(h, box(TSceneCompleteInfo::kTagPhone)));
    typing::typeByRemote(h, "13800138000");
    ASSERT_TRUE(arrowTo(h, save()));
    auto* data = h.findAs<XoUIMoveContainer>("data");
    EXPECT_GT(data->getScrollOffset(), 0) << "the area scrolled down to the save button";
    // Done before the OK press, so no tip from the edits is left on screen when the save is made.
    clearTips();
    pressKeys(h, "O", false);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("a@b.c", m->fields.getString(0));
    EXPECT_EQ("13800138000", m->fields.getString(4));
    push(TMessage::ACCOUNT_UpdateAccountInfoOk{});
    EXPECT_EQ(nullptr, form().m_Root);
    h.advance(3);  // the tip goes
    // A second opening after a completed save must report the channel and ask for the info again,
    // which openWith checks.
    openWith(Texts{});
    pressKeys(h, "B", false);
    EXPECT_EQ(nullptr, form().m_Root) << "back closes the form";
}
