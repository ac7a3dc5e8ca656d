/*
 * Gives chat tests a logged-in client and a way to feed it chat lines from the server. A test
 * fills in a ChatLine, pushLine turns it into a protocol record and pushes it, and the fixture's
 * lookups then read the result from the chat window. Those lookups search below the window's root
 * by element name, so they find nothing until the window has been built.
 */
#pragma once
// A client logged in with a role on a scripted server (the chat window is
// built hidden on the running frame), and the chat lines the server sends.
#include <string>

#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "social/TChatMsgManager.h"
#include "social/TSceneChatSystem.h"
#include "tests/net/LoginTestSupport.h"

namespace chattest {
using namespace logintest;

// CHAT_ReceiveMessage, field by field.
struct ChatLine {
    int channel = 0, subChannel = 0;
    int senderId = 3003;
    std::string senderName = "路人甲";
    // By default the line names no receiver: the id is -1 and the name is empty.
    int receiverId = -1;
    std::string receiverName = "";
    std::string text = "你好";
    std::string time = "07-14 09:05";
    int headId = 12, sex = 0;
    bool isVip = false;

    // Designated initializers must follow the declaration order of the record's fields, so keep
    // this order when adding one.
    TMessage::CHAT_ReceiveMessage record() const {
        return TMessage::CHAT_ReceiveMessage{.channel = channel,
                                             .subChannel = subChannel,
                                             .senderId = senderId,
                                             .senderName = senderName,
                                             .receiverId = receiverId,
                                             .receiverName = receiverName,
                                             .text = text,
                                             .time = time,
                                             .senderHeadId = headId,
                                             .senderSex = sex,
                                             .senderIsVip = isVip};
    }
};

class ChatFixture : public LoginFixture {
protected:
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes SetUp
    // stop as well, and gtest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(loginToRole()); }
    TSceneChatSystem& chat() { return TSceneChatSystem::getInstance(); }
    TChatMsgManager& banners() { return TChatMsgManager::getInstance(); }
    XoUIElement* inWindow(const std::string& name) {
        return chat().m_Root ? chat().m_Root->getChildElement(name) : nullptr;
    }
    XoUIFreeListContainer* list(const char* name) { return XoUIElement::castTo<XoUIFreeListContainer>(inWindow(name)); }
    int rows(const char* name) {
        auto* l = list(name);
        // -1 means the list was not found, which keeps it apart from an empty list with 0 rows.
        return l ? l->getElementCount() : -1;
    }
    XoUIEditBox* input() { return XoUIElement::castTo<XoUIEditBox>(inWindow("SceneChatSystem_InputBox")); }
    void pushLine(const ChatLine& l) { push(l.record()); }
    // Whether the unread dot blinks (its flag is set and it runs its action).
    bool dotBlinks(int i) {
        XoUIElement* dot = inWindow("SceneChatSystem_ChatTip" + std::to_string(i));
        return chat().m_tCheckChatTip[(size_t)i] && dot && dot->getNumberOfRunningActions() > 0;
    }
    std::string labelIn(const std::string& name) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(inWindow(name));
        // A missing label gives a readable mismatch instead of a null access.
        return l ? l->getText() : "(none)";
    }
};
}  // namespace chattest
