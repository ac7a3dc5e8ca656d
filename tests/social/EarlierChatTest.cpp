// The earlier chat window: its opening from the earlier island's chat
// button, each tab, each received channel (rows, title pieces, banners),
// the footer's channels and horns, the quick phrases, sending with the
// player's own name, and its moves between frames.
#include <gtest/gtest.h>

#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TChatMsgBoxCommon.h"
#include "social/TSceneChat.h"
#include "tests/social/ChatTestSupport.h"

using namespace chattest;

namespace {
using C = TSceneChat;

// Reads the earlier window by element name. in() gives null until the first press of the chat
// button has built the window, so a test calls open() before it relies on a tab, a list or a box.
class EarlierChat : public ChatFixture {
protected:
    C& earlier() { return C::getInstance(); }
    void open() {
        earlier().onBtnChatClick(nullptr);
        h.frame();
    }
    XoUIElement* in(const std::string& name) {
        return earlier().winSceneChat ? earlier().winSceneChat->getChildElement(name) : nullptr;
    }
    // -1 marks a missing window or list and keeps it apart from a list with 0 rows.
    int rowsOf(const char* list) {
        auto* l = XoUIElement::castTo<XoUIFreeListContainer>(in(list));
        return l ? l->getElementCount() : -1;
    }
    // The title pieces of a list's last row, joined by "|".
    std::string title(const char* list) {
        auto* l = XoUIElement::castTo<XoUIFreeListContainer>(in(list));
        XoUIElement* row = l && l->getElementCount() ? l->getElement(l->getElementCount() - 1) : nullptr;
        std::string out;
        // The pieces are named ChatMainTitle0, ChatMainTitle1 and so on, and the loop ends at the
        // first number without a label. A list without rows gives "".
        for (int i = 0; row; ++i) {
            auto* piece = XoUIElement::castTo<XoUILabelTTF>(row->getChildElement("ChatMainTitle" + std::to_string(i)));
            if (!piece) break;
            out += (i ? "|" : "") + piece->getText();
        }
        return out;
    }
    // Follows the pointers unchecked, so the window must be built, the list must have a row and
    // that row's title must have a piece i.
    XoColor pieceColour(const char* list, int i) {
        auto* l = XoUIElement::castTo<XoUIFreeListContainer>(in(list));
        XoUIElement* row = l->getElement(l->getElementCount() - 1);
        return XoUIElement::castTo<XoUILabelTTF>(row->getChildElement("ChatMainTitle" + std::to_string(i)))
            ->getFontColor();
    }
    // Whether a banner of that type with exactly that text waits or shows.
    bool banner(int type, const std::string& text) {
        // Both queues and both on-screen slots are searched, so it does not matter how far the
        // message has got. The text must match as a whole: the live window's world banner puts the
        // sender's name before it and is not counted.
        for (auto* q : {&banners().m_tMsgQueueWorld, &banners().m_tMsgQueuePrivate})
            for (auto& m : *q)
                if (m->m_iType == type && m->m_sMsg == text) return true;
        for (auto* slot : {&banners().m_tCurrentWorldSysMsgBox, &banners().m_tCurrentPrivateMsgBox})
            if (*slot && (*slot)->getMsgType() == type && (*slot)->getMsgContent() == text) return true;
        return false;
    }
    void call(const std::string& element, const std::string& method) {
        XoUIElement* e = in(element);
        ASSERT_NE(nullptr, e) << element;
        ASSERT_TRUE(e->callHandler(method)) << method;
    }
    XoUIEditBox* edit(const char* name) { return XoUIElement::castTo<XoUIEditBox>(in(name)); }
    bool shown(const char* name) {
        XoUIElement* e = in(name);
        return e && e->isVisible();
    }
};
}  // namespace

TEST_F(EarlierChat, LinesBeforeTheFirstOpeningAreLost) {
    ChatLine l;
    l.text = "没人看见";
    pushLine(l);
    EXPECT_FALSE(earlier().winSceneChat);
    open();
    ASSERT_TRUE(earlier().winSceneChat);
    EXPECT_EQ(h.runningFrame(), earlier().winSceneChat->getParent());
    EXPECT_EQ(C::kZOrder, earlier().winSceneChat->getZOrder());
    EXPECT_EQ(0, rowsOf("tableAll"));
    EXPECT_FALSE(banner(1, "没人看见"));
}

TEST_F(EarlierChat, EachTabMarksItselfAndShowsOnlyItsList) {
    open();
    const char* tabs[] = {"tabAll", "tabWorld", "tabSys", "tabPrivate"};
    const char* lists[] = {"tableAll", "tableWorld", "tableSys", "tablePrivate"};
    // Tabs are counted from 1 here, the arrays from 0. All four tabs and lists are checked each
    // time, so a list left showing fails as well.
    auto marked = [&](int index) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(i + 1 == index, XoUIElement::castTo<XoUICheckBox>(in(tabs[i]))->isChecked()) << tabs[i];
            EXPECT_EQ(i + 1 == index, shown(lists[i])) << lists[i];
        }
    };
    marked(1);
    const char* handlers[] = {"onTabAllClick", "onTabWorldClick", "onTabSystemClick", "onTabPrivateClick"};
    // The window opens on tab 1, and the order 3, 2, 4, 1 makes each click move to another tab.
    // Starting with 1 would pass even if that click did nothing.
    for (int index : {3, 2, 4, 1}) {
        SCOPED_TRACE(handlers[index - 1]);
        call(tabs[index - 1], handlers[index - 1]);
        marked(index);
    }
}

TEST_F(EarlierChat, EachChannelGetsItsRowsTitleAndBanner) {
    open();
    struct Case {
        const char* what;
        int channel, subChannel, sender;
        const char* senderName;
        const char* receiverName;
        const char* list;  // none: no row
        // In a private title the player's own side reads 你 in place of the name, as sender and as
        // receiver; the current channel keeps the name. Sender 1001 is the player.
        const char* title;
        int bannerType;  // 0: none
    } cases[] = {
        {"colour world", 0, 1, 3003, "路人甲", "", "tableWorld", "[世界]|路人甲|说", 2},
        {"plain world", 0, 0, 3003, "路人甲", "", "tableWorld", "[世界]|路人甲|说", 1},
        {"system", 5, 0, 0, "", "", "tableSys", "[系统]", 1},
        {"private to the player", 4, 0, 3003, "路人甲", "快乐答题王", "tablePrivate", "[私聊]|路人甲|对|你|说", 3},
        {"private by the player", 4, 0, 1001, "快乐答题王", "路人甲", "tablePrivate", "[私聊]|你|对|路人甲|说", 3},
        {"current by the player", 1, 0, 1001, "快乐答题王", "", "tablePrivate", "[当前]|快乐答题王|说", 3},
        {"guild", 2, 0, 3003, "路人甲", "", nullptr, "", 0},
        {"team", 3, 0, 3003, "路人甲", "", nullptr, "", 0},
    };
    // Each line that makes a row goes into its own list and into tableAll, so this running count
    // ends at 6 after the 8 cases.
    int all = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.advance(30);  // the banners of the case before have gone
        const std::string text = std::string("早上好 ") + c.what;
        const int before = c.list ? rowsOf(c.list) : 0;
        ChatLine l;
        l.channel = c.channel, l.subChannel = c.subChannel, l.senderId = c.sender, l.senderName = c.senderName;
        l.receiverName = c.receiverName, l.text = text;
        pushLine(l);
        if (!c.list) {
            EXPECT_EQ(all, rowsOf("tableAll"));
            EXPECT_FALSE(banner(1, text) || banner(2, text) || banner(3, text));
            continue;
        }
        EXPECT_EQ(before + 1, rowsOf(c.list));
        EXPECT_EQ(++all, rowsOf("tableAll"));
        EXPECT_EQ(c.title, title(c.list));
        EXPECT_EQ(c.title, title("tableAll"));
        EXPECT_TRUE(banner(c.bannerType, text)) << "the bare text";
    }
    // The colours are read from the last row of a list. For tablePrivate that is the current line,
    // since guild and team add nothing after it, so piece 0 is [当前] and piece 1 the player's name.
    EXPECT_EQ((XoColor{200, 0, 0}), pieceColour("tableSys", 0));
    EXPECT_EQ((XoColor{0, 173, 252}), pieceColour("tablePrivate", 0));
    EXPECT_EQ((XoColor{0, 255, 60}), pieceColour("tablePrivate", 1)) << "the current channel names the player in green";
}

TEST_F(EarlierChat, SendingUsesTheFootersChannelAndThePlayersOwnName) {
    open();
    EXPECT_TRUE(shown("btnCurrent"));
    EXPECT_TRUE(shown("edtCurrent"));
    EXPECT_FALSE(shown("edtCommon"));
    edit("edtCurrent")->setText("abc");
    call("btnSend", "onSendMsg");
    h.frame();
    auto m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(1, m->fields.getInt(0));
    // Current goes out with sub-channel -1, while World sends 0 for the plain horn and 1 for the
    // colour one. Field 2 is the player's name, where the live window sends the name of the
    // channel.
    EXPECT_EQ(-1, m->fields.getInt(1));
    EXPECT_EQ("快乐答题王", m->fields.getString(2));
    EXPECT_EQ("abc", m->fields.getString(3));
    EXPECT_EQ("abc", edit("edtCurrent")->getText()) << "the box keeps its text";

    // The world channel from the chooser: channel 0, the plain horn.
    call("btnCurrent", "onBtnCurrentClick");
    EXPECT_TRUE(shown("tableChannelList"));
    // The chooser offers the two other channels and leaves out the one in use. The footer panel is
    // a touch container while the chooser is open; choosing a channel closes it and turns that
    // off.
    EXPECT_TRUE(shown("imgWorld"));
    EXPECT_TRUE(shown("imgPrivate"));
    EXPECT_FALSE(shown("imgCurrent"));
    EXPECT_TRUE(in("FooterPnl")->isTouchContainerEnabled());
    call("imgWorld", "onSelectChannelWorldClick");
    EXPECT_FALSE(shown("tableChannelList"));
    EXPECT_FALSE(in("FooterPnl")->isTouchContainerEnabled());
    EXPECT_TRUE(shown("btnWorld"));
    EXPECT_TRUE(shown("btnLittleSona"));
    EXPECT_FALSE(shown("btnColorSona"));
    edit("edtCommon")->setText("世界你好");
    call("btnSend", "onSendMsg");
    h.frame();
    m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(0, m->fields.getInt(0));
    EXPECT_EQ(0, m->fields.getInt(1));
    // The colour horn chosen goes with the line.
    call("btnLittleSona", "onBtnLittleSonaClick");
    EXPECT_TRUE(shown("imgColorSona"));
    EXPECT_FALSE(shown("imgCommonSona"));
    call("imgColorSona", "onComboColorSonaClick");
    EXPECT_TRUE(shown("btnColorSona"));
    // The send before did not empty the box, so the same text goes out again, now with the colour
    // horn.
    call("btnSend", "onSendMsg");
    h.frame();
    m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    ASSERT_TRUE(m);
    EXPECT_EQ(1, m->fields.getInt(1));
    // The private channel writes in the common box too and names the player himself.
    call("btnWorld", "onBtnWorldClick");
    call("imgPrivate", "onSelectChannelPrivateClick");
    EXPECT_TRUE(shown("btnSelFriend"));
    EXPECT_FALSE(shown("btnColorSona"));
    call("btnSend", "onSendMsg");
    h.frame();
    m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    ASSERT_TRUE(m);
    EXPECT_EQ(4, m->fields.getInt(0));
    EXPECT_EQ("快乐答题王", m->fields.getString(2));
    // An empty box: the tip, nothing sent.
    edit("edtCommon")->setText("");
    call("btnSend", "onSendMsg");
    h.frame();
    // The messages sent earlier were each taken by an expect call, so anything arriving here would
    // come from the empty box.
    EXPECT_TRUE(server.expectNothing());
    h.frame();
    EXPECT_EQ("请输入聊天内容", boxText("MsgBoxAutoDisappear").value_or("(no tip)"));
}

TEST_F(EarlierChat, TheQuickPhrasesAreBuiltOnceAndFillTheChannelsBox) {
    open();
    call("btnFastWords", "onFastWords");
    // The second press must not add another 18 cells, and the panel has to be open after it.
    call("btnFastWords", "onFastWords");
    auto* table = XoUIElement::castTo<XoUITableContainer>(in("tableQuickWorld"));
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(18, table->getCellCount());
    EXPECT_TRUE(shown("quickWordsPnl"));
    // Cells are counted from 0 but their labels from 1, so cell 2 holds lblQuickWords_3. The
    // handler is called on that label, not on the cell.
    XoUIElement* third = table->getCellElement(2)->getChildElement("lblQuickWords_3");
    ASSERT_NE(nullptr, third);
    EXPECT_EQ("催什么催，我选道具呢！", XoUIElement::castTo<XoUILabelTTF>(third)->getText());
    ASSERT_TRUE(third->callHandler("onSelectFastWords"));
    EXPECT_FALSE(shown("quickWordsPnl"));
    EXPECT_EQ("催什么催，我选道具呢！", edit("edtCurrent")->getText());
    EXPECT_EQ("", edit("edtCommon")->getText());
    h.frame();
    EXPECT_TRUE(server.expectNothing()) << "a phrase is not sent";
}

TEST_F(EarlierChat, ShowingAgainLeavesItAloneOrMovesItWithItsRows) {
    open();
    ChatLine l;
    l.text = "留着";
    pushLine(l);
    ASSERT_EQ(1, rowsOf("tableAll"));
    earlier().showChatWindow();
    int copies = 0;
    for (auto& c : h.runningFrame()->getChildren()) copies += c->getName() == C::kLayoutName;
    EXPECT_EQ(1, copies);
    call("btnClose", "onBtnClose");
    // Closing takes the window off its frame but keeps it, so the line pushed next still finds its
    // lists.
    EXPECT_FALSE(earlier().winSceneChat->getParent());
    pushLine(l);
    replaceScene("SceneSample", false);
    h.frame();
    h.frame();
    ChatLine banner;
    banner.channel = 5, banner.text = "系统消息";
    pushLine(banner);
    // this-> is needed because the local ChatLine named banner hides the helper. The check shows
    // that the banner was there before showChatWindow has to clear it.
    EXPECT_TRUE(this->banner(1, "系统消息"));
    earlier().showChatWindow();
    EXPECT_EQ(h.runningFrame(), earlier().winSceneChat->getParent());
    EXPECT_FALSE(this->banner(1, "系统消息")) << "entering a frame resets the banners";
    // One line came while the window was open, one after closing and one on the new screen.
    // showChatWindow moves the same window, so all three rows remain.
    EXPECT_EQ(3, rowsOf("tableAll")) << "rows received while closed stay";
}
