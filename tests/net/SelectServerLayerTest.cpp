// The server list pop-up: the rows and their status texts, and what choosing
// a row does.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdConnect.h"
#include "net/TLayerSelectServer.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/net/IpdTestSupport.h"

using namespace ipdtest;

namespace {
// The pop-up is a singleton, so sender, callback and root carry over from one opening to the next
// unless they are set anew.
TLayerSelectServer& popup() { return TLayerSelectServer::getInstance(); }
TIpdData& chosen() { return TIpdData::getInstance(); }

// Starts each test with three servers, the first of them chosen, and the login scene running as
// the place for the pop-up. Server 2 has status 0, and server 3 has enter 0 and no mark.
class SelectServerLayer : public ::testing::Test {
protected:
    SelectServerLayer() {
        TIpdConnect::getInstance().m_gameServerList = TIpdServer::decodeList(list({
            record(1, "一区", 1, 1, "3.0.1", ",\"mark\":1"),
            record(2, "二区", 0, 1, "3.0.1", ",\"mark\":2"),
            record(3, "三区", 1, 0),
        }));
        // Servers are counted from 1 here, while the rows of the table are counted from 0.
        TIpdConnect::getInstance().setIpadData(*TIpdConnect::getInstance().getServerByIndex(1));
        replaceScene("SceneLogin", false);
        h.frame();
    }
    // The callback notes the sender it is given, so calls shows both whether it ran and for whom.
    void open() {
        popup().createLayer(&sender, [this](XoObject* s) { calls.push_back(s); });
        ASSERT_NE(nullptr, h.find("LayerSelectServer"));
    }
    XoUITableContainer* table() { return h.findAs<XoUITableContainer>("TableContainerSelectServer"); }
    XoUIElement* row(int i) { return table()->getCellElement(i); }
    std::string label(int i, const char* name) {
        return XoUIElement::castTo<XoUILabelTTF>(row(i)->getChildElement(name))->getText();
    }
    // Presses the button directly, without a touch position, then runs a frame so that a box or
    // the closing takes effect.
    void select(int i) {
        auto* button = XoUIElement::castTo<XoUIButton>(row(i)->getChildElement("buttonSelectServer"));
        ASSERT_NE(nullptr, button);
        button->press();
        h.frame();
    }
    ClientHarness h;
    XoObject sender{"sender"};
    std::vector<XoObject*> calls;
};
}  // namespace

// Status 0 gives the maintenance text whatever the mark is, and mark 0 gives a single space. Marks
// 1, 2 and 3 have fixed texts. For other marks the entry flag decides: mark 5 reads 推荐 with enter
// 1 but 火爆 with enter 0.
TEST(SelectServerStatus, StatusTextByEntryFlagMarkAndState) {
    struct Case {
        int status, enter;
        std::optional<int> mark;
        const char* text;
    } cases[] = {
        {1, 1, 0, " "},      {1, 0, 0, " "},      {1, 1, 1, "最新"},   {1, 0, 2, "推荐"},
        {1, 1, 3, "火爆"},   {1, 0, 5, "火爆"},   {1, 1, 5, "推荐"},   {1, 1, std::nullopt, "推荐"},
        {0, 1, 0, "维护中"}, {0, 1, 2, "维护中"}, {0, 0, 9, "维护中"},
    };
    for (const auto& c : cases) {
        TIpdServer r;
        r.status = c.status;
        r.enter = c.enter;
        r.mark = c.mark;
        // The -1 only stands for a missing mark in the failure message.
        EXPECT_EQ(c.text, TLayerSelectServer::statusText(r))
            << "status " << c.status << " enter " << c.enter << " mark " << c.mark.value_or(-1);
    }
}

TEST_F(SelectServerLayer, EveryServerGetsARowInListOrder) {
    open();
    ASSERT_NE(nullptr, table());
    ASSERT_EQ(3, table()->getCellCount());
    const char* names[] = {"一区", "二区", "三区"};
    // Row 2 has no mark and enter 0, which gives 火爆.
    const char* status[] = {"最新", "维护中", "火爆"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i], label(i, "LabelServerName"));
        EXPECT_EQ(status[i], label(i, "LabelServerStatus"));
        EXPECT_EQ(i, row(i)->getTag());
        // The button's tag is the server's index counted from 1, one more than the row's own tag.
        EXPECT_EQ(i + 1, row(i)->getChildElement("buttonSelectServer")->getTag());
        EXPECT_TRUE(row(i)->isVisible());
    }
    EXPECT_GT(row(0)->getPosition().y, row(1)->getPosition().y) << "top to bottom";
}

// Row 1 is server 2. The choice is refused: the chosen record stays at server 1 and the callback
// is not run.
TEST_F(SelectServerLayer, AServerUnderMaintenanceShowsItsNoticeAndTheListStays) {
    open();
    select(1);
    EXPECT_EQ("二区 维护中", openBoxText(h, "MsgBoxConfirm"));
    EXPECT_NE(nullptr, h.find("LayerSelectServer"));
    EXPECT_EQ(1, chosen().m_serviceId);
    EXPECT_TRUE(calls.empty());
}

// Row 0 is the server already chosen. There is nothing to change, so the caller is not told, but
// the pop-up closes all the same.
TEST_F(SelectServerLayer, TheCurrentServerShowsATipAndClosesWithoutTheCallback) {
    open();
    select(0);
    EXPECT_EQ(TClientText::Msg_SceneLogin_InCurrentServer, openBoxText(h, "MsgBoxAutoDisappear"));
    EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
    EXPECT_EQ(nullptr, popup().m_Root);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SelectServerLayer, AnotherServerBecomesTheChosenOneAndTheCallbackRuns) {
    open();
    // Touching the row's button is the player's way.
    auto* button = XoUIElement::castTo<XoUIButton>(row(2)->getChildElement("buttonSelectServer"));
    XoSize s = button->getContentSize();
    // The touch goes to the middle of the button in world space, so this path also covers the hit
    // test that press() leaves out.
    ASSERT_TRUE(h.touchAt(button->convertToWorldSpace({s.width / 2, s.height / 2})));
    h.frame();
    EXPECT_EQ(3, chosen().m_serviceId);
    EXPECT_EQ("三区", chosen().m_serviceName);
    EXPECT_EQ(std::vector<XoObject*>{&sender}, calls);
    EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
    EXPECT_FALSE(std::filesystem::exists(h.writableDir() / "writable" / "ipdInfo.db")) << "nothing is saved here";
}

// The pop-up is closed and opened again with another sender and callback. Only the last pair may
// be used, so "first" must not appear in the list.
TEST_F(SelectServerLayer, OpeningTwiceKeepsTheSecondSenderAndCallback) {
    open();
    popup().onClickClose(nullptr);
    EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
    XoObject second("second");
    std::vector<std::string> which;
    popup().createLayer(&sender, [&which](XoObject*) { which.push_back("first"); });
    popup().onClickClose(nullptr);
    popup().createLayer(&second, [&which](XoObject* s) { which.push_back(s->getObjectName()); });
    select(2);
    EXPECT_EQ(std::vector<std::string>{"second"}, which);
}

// Sender and callback may both be null. The choice is stored and the pop-up closed without them.
TEST_F(SelectServerLayer, WithoutACallbackTheChoiceIsStillMade) {
    popup().createLayer(nullptr, nullptr);
    select(2);
    EXPECT_EQ(3, chosen().m_serviceId);
    EXPECT_EQ(nullptr, h.find("LayerSelectServer"));
}
