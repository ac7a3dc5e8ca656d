// The rules pop-up: each genre asked for and shown, replies of other genres,
// the text shown from its top and wrapped, closing with and without a
// callback, and opening without an owner or a connection.
#include <gtest/gtest.h>

#include "core/screen/TKeyOwners.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "settings/TCommonRegluation.h"
#include "settings/TProtocolProcessorRegluation.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
// A screen-like owner: an object with a root.
struct Owner : XoObject {
    Owner() : XoObject("RulesOwner") {}
    // SetUp() points this at the running frame, and the rules pop-up is then found as a child of
    // that frame.
    XoUIElement* m_Root = nullptr;
};

// Opens the rules for a genre on behalf of owner and lets each test push the server's text itself,
// so text and genre can be matched or mismatched at will. open() hides the one of SettingsFixture,
// which opens the settings pop-up.
class Regluation : public SettingsFixture {
protected:
    void SetUp() override {
        // The login has to come first: the owner's root is the frame that is running once the role
        // has logged in.
        SettingsFixture::SetUp();
        owner.m_Root = getRunningFrame();
    }
    TCommonRegluation& rules() { return TCommonRegluation::getInstance(); }
    XoUIElement* open(int genre, TCommonRegluation::CloseFn onClose = nullptr) {
        XoUIElement* e = rules().createRegluation(&owner, std::move(onClose), genre);
        h.frame();
        return e;
    }
    void reply(const std::string& text, int genre) {
        push(TMessage::BULLETINT_GetBulletinOk{.bulletin = text, .genre = genre});
    }
    XoUIFreeListContainer* list() { return h.findAs<XoUIFreeListContainer>("regulationText"); }
    // A missing list, row or label gives "(none)", so a wrong layout shows up as a failed
    // comparison and not as a null access.
    std::string rowText(int i) {
        XoUIElement* row = list() ? list()->getElement(i) : nullptr;
        auto* l = row ? XoUIElement::castTo<XoUILabelTTF>(row->getChildElement("regulationLabel")) : nullptr;
        return l ? l->getText() : "(none)";
    }
    Owner owner;
};
}  // namespace

// The same singleton serves all the genres in turn. Closing at the end of each round must clear
// both its root and the registered replies, so that the next genre starts from nothing.
TEST_F(Regluation, EachGenreIsAskedUnderTheLoadingBoxAndItsTextShown) {
    for (int genre : {1, 2, 3, 5, 6, 7, 10}) {
        XoUIElement* popup = open(genre);
        ASSERT_NE(nullptr, popup) << genre;
        EXPECT_EQ(getRunningFrame(), popup->getParent());
        auto m = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(genre, m->fields.getInt(0));
        EXPECT_TRUE(loadingShown());
        reply("规则" + std::to_string(genre), genre);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ("规则" + std::to_string(genre), rowText(0));
        auto* label = h.findAs<XoUILabelTTF>("regulationLabel");
        EXPECT_EQ((XoColor{0, 0, 0}), label->getFontColor());
        EXPECT_EQ(22, label->getFontSize());
        EXPECT_EQ(0, label->getAlignment());
        press("regulationReturnBtn");
        EXPECT_EQ(nullptr, rules().m_Root);
        EXPECT_TRUE(TProtocolProcessorRegluation::getInstance().processorList.empty()) << genre;
    }
}

// The open genre is 2. The reply of genre 4 leaves the list empty, while two replies of genre 2
// give two rows in the order they came: the second is added and does not replace the first.
TEST_F(Regluation, AnotherGenresReplyChangesNothingAndTheOwnGenreAppends) {
    open(2);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin));
    reply("http://127.0.0.1/notice", 4);
    EXPECT_EQ(0, list()->getElementCount());
    reply("第一段", 2);
    reply("第二段", 2);
    ASSERT_EQ(2, list()->getElementCount());
    EXPECT_EQ("第一段", rowText(0));
    EXPECT_EQ("第二段", rowText(1));
}

TEST_F(Regluation, ALongTextWrapsAndIsShownFromItsTop) {
    open(3);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin));
    std::string text;
    // Each line ends in a line break, so the forty lines make the label taller than the list
    // whatever the wrapping adds.
    for (int i = 0; i < 40; ++i) text += "每一局比赛共有十道题目，答对得分，答错不扣分，连续答对还有额外奖励。\n";
    reply(text, 3);
    auto* label = h.findAs<XoUILabelTTF>("regulationLabel");
    EXPECT_DOUBLE_EQ(810, label->getWrapWidth());
    // The wrap width is an upper limit: the measured text may be narrower, since a line breaks
    // between characters.
    EXPECT_LE(label->getLabelContentSize().width, 810);
    XoUIElement* row = list()->getElement(0);
    EXPECT_GT(row->getRelativeSize().height, 1) << "taller than the list";
    EXPECT_DOUBLE_EQ(1, row->getRelativePosition().y) << "its top at the list's top";
}

// Goes through three ways of closing: by the button with a callback, by the button without one,
// and by removal of the element. Only the first may add to closed.
TEST_F(Regluation, ClosingCallsTheCallbackWithTheOwnerAndALaterOpenAsksAgain) {
    std::vector<XoObject*> closed;
    open(5, [&](XoObject* o) { closed.push_back(o); });
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin));
    reply("规则", 5);
    press("regulationReturnBtn");
    EXPECT_EQ(std::vector<XoObject*>{&owner}, closed);
    open(5);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin)) << "nothing is cached";
    press("regulationReturnBtn");
    // The size staying at 1 also shows that the callback of the first opening was not kept for the
    // second.
    EXPECT_EQ(1u, closed.size()) << "no callback given, none called";
    // Removed with its owner's element: no callback.
    open(6, [&](XoObject* o) { closed.push_back(o); });
    // Taking the element away does not go through the close button. The singleton must still
    // forget its root, or it would point at a removed element.
    rules().m_Root->removeFromParentAndCleanup(true);
    h.frame();
    EXPECT_EQ(nullptr, rules().m_Root);
    EXPECT_EQ(1u, closed.size());
}

TEST_F(Regluation, WithoutAnOwnerOrAConnectionNothingIsAsked) {
    // The cast gives the null pointer the Owner type, which a bare nullptr does not carry.
    EXPECT_EQ(nullptr, rules().createRegluation(static_cast<Owner*>(nullptr), nullptr, 1));
    EXPECT_TRUE(server.expectNothing());
    net().closeConnect();
    h.frame();
    // Without a connection the pop-up still opens and can be closed, but no loading box appears,
    // as no reply would come to take it away, and no reply handlers are registered.
    ASSERT_NE(nullptr, open(1));
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(TProtocolProcessorRegluation::getInstance().processorList.empty());
    press("regulationReturnBtn");
    EXPECT_EQ(nullptr, rules().m_Root);
}

// By the remote alone: the open rules take the keys with the ring on their
// close button; OK presses it, and back closes them as well.
TEST_F(Regluation, OkOnTheCloseButtonOrBackClosesTheRules) {
    // Collects the owner once for each round, so the two entries at the end show that OK and back
    // both run the close callback.
    std::vector<XoObject*> closed;
    for (const char* key : {"O", "B"}) {
        SCOPED_TRACE(key);
        open(5, [&](XoObject* o) { closed.push_back(o); });
        // The reply ends the loading box before any key is pressed.
        reply("规则", 5);
        EXPECT_EQ(rules().m_Root, TKeyOwners::top()) << "the rules take the keys";
        EXPECT_EQ(h.find("regulationReturnBtn"), ringMarks());
        // The close button is the one place for the ring here, so left, right, up and down must
        // neither move it away nor close the rules.
        pressKeys(h, "LRUD", false);
        ASSERT_NE(nullptr, rules().m_Root) << "the arrows keep the ring on the close button";
        pressKeys(h, key, false);
        h.frame();
        EXPECT_EQ(nullptr, rules().m_Root);
    }
    EXPECT_EQ(2u, closed.size());
}
