#pragma once
// A client logged in with a role on a scripted server, on the mailbox, and
// the mail replies a server sends.
#include <string>
#include <vector>

#include "mail/TSceneEmail.h"
#include "mail/TSceneSendContent.h"
#include "mail/TSceneSendEmail.h"
#include "platform/render/XoDrawList.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/social/FriendTestSupport.h"

namespace mailtest {
using namespace friendtest;
constexpr int M = TProtocol::MAIN_MAIL;

// One mail of a list reply.
struct MailRow {
    int id = 1;
    std::string name = "答题小能手";
    int head = 35;
    int type = 1;
    bool read = false;
    bool attached = false;
    std::string info = "摘要";
    int days = 7;
};

// The inbox reply, trailing count `count` (-1: the rows').
inline TMessage::MAIL_GetInboxMailOk inboxList(const std::vector<MailRow>& rows, int count = -1) {
    TMessage::MAIL_GetInboxMailOk list;
    for (const MailRow& r : rows) {
        list.mailId.push(r.id), list.senderName.push(r.name), list.headIcon.push(r.head), list.mailType.push(r.type);
        list.isRead.push(r.read), list.isAttacg.push(r.attached), list.mailInfo.push(r.info),
            list.overDays.push(r.days);
    }
    list.count = count < 0 ? (int)rows.size() : count;
    return list;
}

// The outbox reply: the rows without read flags.
inline TMessage::MAIL_SendOutboxMail outboxList(const std::vector<MailRow>& rows) {
    TMessage::MAIL_SendOutboxMail list;
    for (const MailRow& r : rows) {
        list.mailId.push(r.id), list.receiverName.push(r.name), list.headIcon.push(r.head), list.mailType.push(r.type);
        list.isAttacg.push(r.attached), list.mailInfo.push(r.info), list.overDays.push(r.days);
    }
    list.count = (int)rows.size();
    return list;
}

// The content reply.
struct MailContent {
    std::string text = "你好，这是一封邮件。";
    int sendId = 2001;
    std::vector<int> itemId;
    std::vector<std::string> icon;
    std::vector<int> itemNum;
    int type = 1;
    int status = 1;
    TMessage::MAIL_GetMailContentOk record() const {
        XoVectorInt ids, nums;
        XoVectorString icons;
        for (int i : itemId) ids.push(i);
        for (const auto& s : icon) icons.push(s);
        for (int n : itemNum) nums.push(n);
        return TMessage::MAIL_GetMailContentOk{.content = text,
                                               .sendId = sendId,
                                               .itemId = ids,
                                               .icon = icons,
                                               .itemNum = nums,
                                               .mailType = type,
                                               .mailStatus = status};
    }
};

class MailFixture : public ChatFixture {
protected:
    TSceneEmail& box() { return TSceneEmail::getInstance(); }
    TSceneSendContent& reader() { return TSceneSendContent::getInstance(); }
    TSceneSendEmail& compose() { return TSceneSendEmail::getInstance(); }
    // The mailbox on screen, its inbox asked for.
    void enterMailbox() {
        replaceScene(TSceneEmail::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(TSceneEmail::kLayoutName, running());
        auto channel = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        ASSERT_TRUE(channel) << server.lastError();
        EXPECT_EQ(Chat_Channel_Mail, channel->fields.getInt(0));
        auto m = server.expect(M, TProtocol::MAIL_GetInboxMail);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(0, m->fields.getInt(0));
    }
    void pushInbox(const std::vector<MailRow>& rows, int count = -1) { push(inboxList(rows, count)); }
    void pushOutbox(const std::vector<MailRow>& rows) { push(outboxList(rows)); }
    XoUITableContainer* table() { return h.findAs<XoUITableContainer>("MsgtableContainer"); }
    int rows() { return table() ? table()->getCellCount() : -1; }
    XoUIElement* row(int i) { return table() ? table()->getCellElement(i) : nullptr; }
    XoUIElement* inRow(int i, const std::string& name) { return row(i) ? row(i)->getChildElement(name) : nullptr; }
    std::string rowLabel(int i, const std::string& name) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(inRow(i, name));
        return l ? l->getText() : "(none)";
    }
    XoUICheckBox* tick(int i) { return XoUIElement::castTo<XoUICheckBox>(inRow(i, "checkBoxEdit")); }
    void press(const std::string& name) {
        auto* b = h.findAs<XoUIButton>(name);
        ASSERT_NE(nullptr, b) << name;
        b->press();
        h.frame();
    }
    // A touch on a check box: it changes its state and calls its handler.
    void touchBox(XoUICheckBox* box) {
        ASSERT_NE(nullptr, box);
        box->setCheckIndex(box->isChecked() ? 0 : 1);
        box->callHandler(box->getSelectedFunctionName());
        h.frame();
    }
    void pressTab(int tag) { press(tag == 0 ? "emailTabInbox" : "emailTabOutbox"); }
    // Opens row i's mail in the reader; its content asked for.
    void openRow(int i, int mailId) {
        auto* b = XoUIElement::castTo<XoUIButton>(inRow(i, "ButtonItem"));
        ASSERT_NE(nullptr, b);
        b->press();
        h.frame();
        ASSERT_TRUE(reader().m_Root);
        auto m = server.expect(M, TProtocol::MAIL_GetMailContent);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(mailId, m->fields.getInt(0));
    }
    // The names of what the running frame draws after something of the pop-up
    // and outside it (none: the pop-up lies above everything the mailbox shows).
    std::string drawnOver(const XoUIElement* pop) {
        bool seenPop = false;
        std::string over;
        for (const auto& item : XoDrawList::build(h.runningFrame())) {
            // The press guard is a clear picture over the whole screen while a press plays.
            if (item.element->getName() == "uiClickPic") continue;
            if (isWithin(item.element, pop))
                seenPop = true;
            else if (seenPop)
                over += item.element->getName() + " ";
        }
        return seenPop ? over : "(the pop-up is not drawn)";
    }
    std::string tip() { return boxText("MsgBoxAutoDisappear").value_or("(no tip)"); }
    // Whether the element shows and takes touches.
    bool live(const std::string& name) {
        XoUIElement* e = h.find(name);
        return e && e->isVisible() && e->isTouchEnabled();
    }
    std::string edit(const std::string& name) {
        auto* e = h.findAs<XoUIEditBox>(name);
        return e ? e->getText() : "(none)";
    }
    void type(const std::string& name, const std::string& text) {
        auto* e = h.findAs<XoUIEditBox>(name);
        ASSERT_NE(nullptr, e) << name;
        e->setText(text);
    }
};
}  // namespace mailtest
