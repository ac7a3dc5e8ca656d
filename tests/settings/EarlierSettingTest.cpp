// The earlier full-screen settings "SceneSetting": entry with and without a
// connection, its three tabs, the help text, the suggestion, the Weibo
// buttons and closing.
#include <gtest/gtest.h>

#include "platform/base/XoSettings.h"
#include "platform/services/PemGameCmUtil.h"
#include "settings/TSceneSetting.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
// Builds on the shared settings fixture and adds entry to the screen, tab presses and a browser
// that opens nothing. The tests that enter while connected take the about request first, because
// entry sends it and it would otherwise be mixed up with the requests of the tabs.
class EarlierSetting : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        XoSettings::current().openUrlInSystemBrowser = true;
        // The replacement opener reports success without starting a browser; the tests read the
        // addresses from opened().
        XoSystemBrowser::getInstance().setOpener([](const std::string&) { return true; });
    }
    TSceneSetting& screen() { return TSceneSetting::getInstance(); }
    // Enters the screen (the earlier island switches without the connection check).
    void enter() {
        replaceScene(TSceneSetting::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_NE(nullptr, screen().m_Root);
    }
    void tab(int tag) { press("SceneSetting_tab" + std::to_string(tag)); }
    // A missing element counts as not shown, so the visibility is not asked of a null pointer.
    bool shown(const char* name) { return h.find(name) && h.find(name)->isVisible(); }
    int helpCopies() {
        int n = 0;
        // The comparison adds 1 for each child named helpTxt, so other children of the list do not
        // count.
        for (const auto& c : h.find("helpFreeCon")->getChildren()) n += c->getName() == "helpTxt";
        return n;
    }
};
}  // namespace

TEST_F(EarlierSetting, EntryWhileConnectedRegistersTheProcessorAndAsksForTheAbout) {
    enter();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout)) << server.lastError();
    EXPECT_EQ(6u, processor().processorList.size());
    // The order matters: the first link belongs to the Sina button and the second to the Tencent
    // button.
    XoVectorString links;
    links.push("http://weibo.example.com/game");
    links.push("http://t.example.com/game");
    push(TMessage::BULLETINT_GetAboutOk{.about = "关于答题", .links = links});
    EXPECT_EQ("关于答题", labelText("aboutTxt"));
    press("SceneSetting_Sina");
    press("SceneSetting_Tencent");
    EXPECT_EQ((std::vector<std::string>{"http://weibo.example.com/game", "http://t.example.com/game"}),
              XoSystemBrowser::getInstance().opened());
}

TEST_F(EarlierSetting, EntryWhileDisconnectedSendsAndRegistersNothing) {
    // The connection has to be down before the screen is entered, since the entry decides whether
    // to register and ask.
    net().closeConnect();
    h.frame();
    enter();
    EXPECT_TRUE(processor().processorList.empty());
    tab(2);
    EXPECT_TRUE(server.expectNothing());
    // The links arrive with the about reply, which never came here, so the button has no address
    // to open.
    press("SceneSetting_Sina");
    EXPECT_TRUE(XoSystemBrowser::getInstance().opened().empty()) << "no address: nothing opens";
}

TEST_F(EarlierSetting, EachTabShowsOneContainerAndMovesTheMarker) {
    enter();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout));
    // The marker stands at 0.5 + 0.2 * tag: 0.5, 0.7 and 0.9 for the tabs 0, 1 and 2. Tab 0 is
    // pressed twice in a row to show that a tab already open asks the server again.
    struct Case {
        int tag;
        const char* container;
        double markX;
        int request;  // sub id sent, 0 for none
    } cases[] = {
        {1, "suggestionContainer", 0.7, 0},
        {2, "helpContainer", 0.9, TProtocol::BULLETINT_GetHelp},
        {0, "aboutContainer", 0.5, TProtocol::BULLETINT_GetAbout},
        {0, "aboutContainer", 0.5, TProtocol::BULLETINT_GetAbout},
    };
    // Read before any tab is pressed, as the reference that proves the marker moves sideways only.
    const double markY = h.find("seclectButtomImg")->getRelativePosition().y;
    for (const auto& c : cases) {
        tab(c.tag);
        // One container of the three may be visible. Making one side a std::string compares the
        // text and not the two pointers.
        for (const char* name : TSceneSetting::kContainers)
            EXPECT_EQ(name == std::string(c.container), shown(name)) << c.tag << " " << name;
        EXPECT_DOUBLE_EQ(c.markX, h.find("seclectButtomImg")->getRelativePosition().x) << c.tag;
        EXPECT_DOUBLE_EQ(markY, h.find("seclectButtomImg")->getRelativePosition().y);
        if (c.request)
            EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, c.request)) << c.tag;
        else
            EXPECT_TRUE(server.expectNothing()) << c.tag;
    }
}

TEST_F(EarlierSetting, TheHelpTabAsksEachTimeAndTheListHoldsOneCopy) {
    enter();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout));
    for (int i = 0; i < 2; ++i) {
        tab(2);
        ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetHelp)) << i;
        // The text differs per round, so the label at the end tells whether the second reply
        // replaced the first.
        push(TMessage::BULLETINT_GetHelpOk{.help = "帮助" + std::to_string(i)});
    }
    EXPECT_EQ(1, helpCopies());
    EXPECT_EQ("帮助1", labelText("helpTxt"));
}

TEST_F(EarlierSetting, ASuggestionOutsideItsBoundsIsRefusedAndOneWithinIsSent) {
    enter();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout));
    tab(1);
    // Both bounds are inclusive: 20 and 80 are sent, 19 and 81 are refused. No reply comes between
    // the two sends, so a second suggestion does not wait for the first one's answer.
    struct Case {
        std::string text;
        bool sent;
    } cases[] = {{"", false}, {chars(19), false}, {chars(20), true}, {chars(80), true}, {chars(81), false}};
    for (const auto& c : cases) {
        suggestion()->setText(c.text);
        press("SceneSetting_send");
        if (c.sent) {
            auto m = server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail);
            ASSERT_TRUE(m) << c.text.size();
            EXPECT_EQ(0, m->fields.getInt(1));
            EXPECT_EQ(1, m->fields.getInt(3));
            EXPECT_EQ(c.text, m->fields.getString(4));
        } else {
            EXPECT_EQ("输入格式或字数有误！", boxText("MsgBoxConfirm").value_or("")) << c.text.size();
            EXPECT_TRUE(server.expectNothing());
            // Answers the confirm box, so that it does not stay open into the next case.
            h.keyOk();
            h.frame();
        }
    }
    push(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMailOk);
    // The box still holds the refused text of the last case, so the reply empties it whatever it
    // contains.
    EXPECT_EQ("", suggestion()->getText());
    EXPECT_EQ("我们已收到您的建议，谢谢您的参与！", boxText("MsgBoxConfirm").value_or(""));
}

TEST_F(EarlierSetting, CloseGoesBackToTheIslandAndUnregisters) {
    enter();
    press("SceneSetting_close");
    h.frame();
    EXPECT_EQ(nullptr, screen().m_Root);
    EXPECT_TRUE(processor().processorList.empty());
    ASSERT_NE(nullptr, getRunningFrame());
    EXPECT_EQ("SceneIsland", getRunningFrame()->getName());
}

// By the remote alone: the ring starts on the first tab, each tab is reached
// by the arrows and opened with OK, and back returns to the island.
TEST_F(EarlierSetting, EachTabByTheArrowsAndOkAndBackReturnsToTheIsland) {
    enter();
    EXPECT_EQ(h.find("SceneSetting_tab0"), ringMarks());
    // Tab 0 comes last, so the ring has to travel back to it instead of merely starting there.
    for (int t : {1, 2, 0}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(arrowTo(h, h.find("SceneSetting_tab" + std::to_string(t))));
        pressKeys(h, "O", false);
        // kContainers is indexed by the tab's tag, so exactly the container at index t may be
        // visible.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(i == t, shown(TSceneSetting::kContainers[i])) << i;
    }
    ASSERT_TRUE(arrowTo(h, h.find("SceneSetting_close")));
    pressKeys(h, "B", false);
    h.advance(0.5);
    EXPECT_EQ(nullptr, screen().m_Root);
    EXPECT_NE(nullptr, h.find("SceneIsland")) << "back returns to the island";
}
