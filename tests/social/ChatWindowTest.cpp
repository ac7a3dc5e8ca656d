// The chat window: the live chat handlers, every received line kind reaching
// its list, banner or dot, the row text shown as sent, the window held across
// screens and built anew for another role, the handlers registered afresh
// after a reconnect, sending, the horn counts, the type chooser and the quick
// phrases.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/socket/XoWireCodec.h"

#include "core/TClientText.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TChatMsgBoxCommon.h"
#include "social/TProtocolProcessorSceneChatSystem.h"
#include "social/TSceneChat.h"
#include "tests/input/TypingSupport.h"
#include "tests/social/ChatTestSupport.h"

using namespace chattest;

namespace {
constexpr const char* kWorld = "SceneChatSystem_WorldFrame";
constexpr const char* kSystem = "SceneChatSystem_SystemFrame";
constexpr const char* kCurrent = "SceneChatSystem_CurFrame";
using T = TSceneChatSystem;

TProtocolProcessorSceneChatSystem& chatProcessor() { return TProtocolProcessorSceneChatSystem::getInstance(); }

// The window already exists, hidden, when a test body starts. A test pushes a line or calls a
// handler and then reads rows, banners, dots and labels back; one that needs the window on show
// calls showChatWindow itself.
class ChatWindow : public ChatFixture {
protected:
    // The newest banner message of a queue (waiting, else on screen), or "".
    std::string lastBanner(int type) {
        // Type 3 has a queue and a slot of its own; types 1 and 2 share the world ones. The number
        // at the front of the result is the message's own type, so lastBanner(1) returns "2
        // 路人甲:你好" for a colour horn.
        auto& q = type == 3 ? banners().m_tMsgQueuePrivate : banners().m_tMsgQueueWorld;
        if (!q.empty()) return std::to_string(q.back()->m_iType) + " " + q.back()->m_sMsg;
        auto& slot = type == 3 ? banners().m_tCurrentPrivateMsgBox : banners().m_tCurrentWorldSysMsgBox;
        return slot ? std::to_string(slot->getMsgType()) + " " + slot->getMsgContent() : "";
    }
    // Counts waiting and showing messages together, so the sum does not change when a message
    // moves from its queue to the screen between two calls.
    int bannerCount() {
        return (int)(banners().m_tMsgQueueWorld.size() + banners().m_tMsgQueuePrivate.size()) +
               (banners().m_tCurrentWorldSysMsgBox ? 1 : 0) + (banners().m_tCurrentPrivateMsgBox ? 1 : 0);
    }
    XoUIFreeTextBox* rowText(const char* listName, int row) {
        auto* l = list(listName);
        XoUIElement* r = l ? l->getElement(row) : nullptr;
        return r ? XoUIElement::castTo<XoUIFreeTextBox>(r->getChildElement("SceneChatSystem_RowText")) : nullptr;
    }
    // A failed ASSERT in a void helper ends the helper only. The failure is recorded, but the
    // calling test goes on with its next line.
    void handler(const std::string& element, const std::string& method) {
        XoUIElement* e = inWindow(element);
        ASSERT_NE(nullptr, e) << element;
        ASSERT_TRUE(e->callHandler(method)) << method;
    }
    std::optional<ScriptedMessage> sentLine() {
        h.frame();
        return server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    }
};
}  // namespace

TEST_F(ChatWindow, TheWindowsBuildingRegistersTheThreeChatHandlersOnce) {
    ASSERT_TRUE(chat().m_Root);
    EXPECT_EQ(TSceneChatSystem::kWindowName, chat().m_Root->getName());
    EXPECT_FALSE(chat().m_Root->isVisible());
    EXPECT_EQ(h.runningFrame(), chat().m_Root->getParent());
    // The size and the loop complete each other: a handler registered twice would raise the size,
    // and one registered under another name or sub-command fails in the loop.
    EXPECT_EQ(3u, chatProcessor().processorList.size());
    for (auto [sub, name] : {std::pair{TProtocol::CHAT_ReceiveMessage, "Parse_CHAT_ReceiveMessage"},
                             {TProtocol::CHAT_GetShortcutListOk, "Parse_CHAT_GetShortcutListOk"},
                             {TProtocol::CHAT_GetHornNumberOk, "Parse_CHAT_GetHornNumberOk"}})
        EXPECT_TRUE(
            isHandlerRegistered(std::string("TProtocolProcessorSceneChatSystem:") + name, TProtocol::MAIN_CHAT, sub))
            << name;
}

// The cases run one after another against the same window, so rows, banners and dots pile up. Each
// case therefore compares with a snapshot taken just before its line. The window is not opened in
// this test, which is why even a current line starts its dot.
TEST_F(ChatWindow, EveryReceivedLineKindReachesItsListBannerAndDot) {
    struct Case {
        const char* what;
        int channel, subChannel, headId;
        const char* list;    // the list that gains a row, or none
        int bannerQueue;     // 1 horn, 3 scroll-out, 0 none
        const char* banner;  // the banner text
        int dot;             // the dot that starts blinking, or 0
    } cases[] = {
        {"server notice on the private channel", 4, 0, -1, nullptr, 0, "", 0},
        {"system", 5, 0, -1, kSystem, 1, "1 你好", 1},
        {"plain world horn", 0, 0, 12, kWorld, 1, "1 路人甲:你好", 0},
        {"colour world horn", 0, 1, 12, kWorld, 1, "2 路人甲:你好", 0},
        {"current", 1, 0, 12, kCurrent, 3, "3 路人甲:你好", 3},
        {"private", 4, 0, 12, nullptr, 0, "", 2},
        {"guild", 2, 0, 12, nullptr, 0, "", 0},
        {"team", 3, 0, 12, nullptr, 0, "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        int before[] = {rows(kWorld), rows(kSystem), rows(kCurrent)};
        int bannersBefore = bannerCount();
        bool dotsBefore[] = {false, dotBlinks(1), dotBlinks(2), dotBlinks(3)};
        ChatLine l;
        l.channel = c.channel;
        l.subChannel = c.subChannel;
        l.headId = c.headId;
        pushLine(l);
        const char* lists[] = {kWorld, kSystem, kCurrent};
        // All three lists are checked, so a row in a wrong list fails too. The plain horn takes
        // the world list from 0 to 1 row, the colour horn from 1 to 2. Without a list name the
        // three counts must stay as they were.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(before[i] + (c.list && std::string(c.list) == lists[i] ? 1 : 0), rows(lists[i])) << lists[i];
        if (c.bannerQueue) {
            EXPECT_EQ(c.banner, lastBanner(c.bannerQueue));
        } else {
            EXPECT_EQ(bannersBefore, bannerCount()) << "no banner";
        }
        // A dot once started goes on blinking through later cases. At the private line dots 1 and
        // 3 already blink from the system and current lines, and c.dot is 2, so all three are
        // expected on. The guild and team lines then expect the same three.
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(dotsBefore[d] || d == c.dot, dotBlinks(d)) << "dot " << d;
    }
}

TEST_F(ChatWindow, ReceivedTextShowsEveryMarkupCharacterAsSent) {
    ChatLine l;
    l.text = "<T C=\"255,0,0\" S=\"99\">&amp;&lt;\"'</T> a<b & c>";
    pushLine(l);
    auto* text = rowText(kWorld, 0);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(l.text, text->getText());
    // Were the tag read as markup, there would be a run of colour 255,0,0 and size 99, and the
    // text after it would be another run. One run in the row's own black and size 24 rules that
    // out.
    ASSERT_EQ(1u, text->getRuns().size()) << "one run: the sender's markup is plain text";
    EXPECT_EQ((XoColor{0, 0, 0}), text->getRuns()[0].color);
    EXPECT_EQ(24, text->getRuns()[0].size);
    EXPECT_EQ(l.text, XoUIFreeTextBox::parse(XoUIFreeTextBox::escape(l.text), {}, 24)[0].text);
}

TEST_F(ChatWindow, RowsShowTheTimeTheSideAndKeepTheNewest50) {
    ChatLine own;
    own.senderId = player().playerId.value();
    own.senderName = player().playerName;
    own.text = "我自己";
    pushLine(own);
    XoUIElement* row = list(kWorld)->getElement(0);
    auto* time = XoUIElement::castTo<XoUILabelTTF>(row->getChildElement("SceneChatSystem_RowTime"));
    ASSERT_NE(nullptr, time);
    EXPECT_EQ("09:05", time->getText());
    bool me = false;
    for (auto& c : row->getChildren())
        if (auto* b = XoUIElement::castTo<XoUI9Image>(c.get())) me = b->getFile() == "ui/chat/dialog_box_me.png";
    EXPECT_TRUE(me) << "the player's own line is a right row";
    XoUIElement* head = row->getChildElement("SceneChatSystem_RowHeadFrame");
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(own.senderId, head->getTag());

    // With the player's own line first, 51 lines are pushed. At the limit of 50 rows the own line
    // is dropped, which leaves 第1行 at index 0 and 第50行 at index 49.
    for (int i = 1; i <= 50; ++i) {
        ChatLine l;
        l.text = "第" + std::to_string(i) + "行";
        pushLine(l);
    }
    EXPECT_EQ(50, rows(kWorld));
    EXPECT_EQ("第1行", rowText(kWorld, 0)->getText()) << "the oldest row went";
    EXPECT_EQ("第50行", rowText(kWorld, 49)->getText());
}

TEST_F(ChatWindow, DotsBlinkForTypesNotOnShowAndStopWhenShownOrClosed) {
    chat().showChatWindow(T::Current);
    ASSERT_TRUE(chat().m_Root->isVisible());
    ChatLine sys;
    sys.channel = 5;
    pushLine(sys);
    ChatLine cur;
    cur.channel = 1;
    pushLine(cur);
    EXPECT_TRUE(dotBlinks(1));
    EXPECT_FALSE(dotBlinks(3)) << "current is on show";
    // Menu 1 switches from Current to System. That stops dot 1, and as Current is no longer on
    // show, the next current line starts dot 3, which the same line did not do above.
    handler("SceneChatSystem_ChatMenu1", "onChatMenu");
    EXPECT_EQ(T::System, chat().m_iChatTypeIndex);
    EXPECT_FALSE(dotBlinks(1));
    pushLine(cur);
    EXPECT_TRUE(dotBlinks(3));
    ChatLine priv;
    priv.channel = 4;
    pushLine(priv);
    EXPECT_TRUE(dotBlinks(2));
    chat().onChatBack(nullptr);
    // The hidden state and the tab's scale are read 0.3 seconds after the back call, not at once.
    // A closing that took longer would fail here.
    h.advance(0.3);
    EXPECT_FALSE(chat().m_Root->isVisible());
    EXPECT_EQ(1.0, inWindow("ChatSystemTab")->getScale());
    for (int d = 1; d <= 3; ++d) {
        EXPECT_FALSE(dotBlinks(d)) << d;
        // Opacity is checked as well as blinking: a dot stopped halfway through a blink would
        // otherwise stay partly visible.
        EXPECT_EQ(0, inWindow("SceneChatSystem_ChatTip" + std::to_string(d))->getOpacity());
    }
}

TEST_F(ChatWindow, TheEmptyListTextFollowsTheListOnShow) {
    chat().showChatWindow(T::WorldWithColor);
    EXPECT_TRUE(inWindow("SceneChatSystem_NoMessageCon")->isVisible());
    EXPECT_EQ(TClientText::get("chat_NoMessageWorld"), labelIn("SceneChatSystem_NoMessageTip"));
    pushLine(ChatLine());
    EXPECT_FALSE(inWindow("SceneChatSystem_NoMessageCon")->isVisible());
    chat().changeChatType(T::System);
    EXPECT_EQ(TClientText::get("chat_NoMessageSystem"), labelIn("SceneChatSystem_NoMessageTip"));
}

TEST_F(ChatWindow, TheWindowIsKeptAcrossScreensWithItsListsAndLastType) {
    XoUIElementPtr window = chat().m_Root;
    pushLine(ChatLine());
    XoLayoutStore::getInstance().addLayout("SceneTwo", "<Element Type=\"XoUIFrame\" Name=\"SceneTwo\"/>");
    replaceScene("SceneTwo", false);
    h.frame();
    h.frame();
    EXPECT_EQ(nullptr, window->getParent()) << "the old screen took it off its frame";
    ChatLine cur;
    cur.channel = 1;
    pushLine(cur);
    EXPECT_EQ(1, rows(kCurrent)) << "lines go on filling a window on no screen";
    // Without an argument the type last shown is used, or World if there was none. The same call
    // attaches the window to the running frame and sets its z-order, which is needed here because
    // the old screen had let go of it.
    chat().showChatWindow();
    EXPECT_EQ(window, chat().m_Root);
    EXPECT_EQ(h.runningFrame(), window->getParent());
    EXPECT_EQ(TSceneChatSystem::kZOrder, window->getZOrder());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(T::World, chat().m_iChatTypeIndex) << "the first opening shows World";
    EXPECT_EQ(1, rows(kWorld));
    chat().changeChatType(T::Current);
    chat().hideChatWindows(false);
    replaceScene("SceneSample", false);
    h.frame();
    // -1 attaches the window to the new screen's frame but leaves it hidden, and it does not count
    // as a type last shown: the next plain call still opens Current.
    chat().showChatWindow(-1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(h.runningFrame(), window->getParent());
    chat().showChatWindow();
    EXPECT_EQ(T::Current, chat().m_iChatTypeIndex) << "later openings show the type last shown";
}

TEST_F(ChatWindow, AnotherRolesLoginBuildsANewWindowThatStartsAfresh) {
    chat().showChatWindow(T::Current);
    pushLine(ChatLine());
    XoUIElementPtr old = chat().m_Root;
    EXPECT_EQ("4", labelIn("SceneChatSystem_HornNum"));
    RoleLogin other;
    other.playerId = 2002;  // same horn counts as the first role
    push(other.roleLogin());
    ASSERT_TRUE(chat().m_Root);
    EXPECT_NE(old, chat().m_Root);
    EXPECT_EQ(nullptr, old->getParent()) << "the old role's window left the screen";
    int windows = 0;
    for (auto& c : h.runningFrame()->getChildren()) windows += c->getName() == TSceneChatSystem::kWindowName;
    EXPECT_EQ(1, windows);
    EXPECT_FALSE(chat().m_Root->isVisible());
    EXPECT_EQ(0, rows(kWorld)) << "the received lists went with the old window";
    EXPECT_EQ(3u, chatProcessor().processorList.size());
    ChatLine sys;
    sys.channel = 5;
    pushLine(sys);
    EXPECT_TRUE(dotBlinks(1));
    chat().showChatWindow();
    EXPECT_EQ(T::Current, chat().m_iChatTypeIndex) << "the type last shown is kept";
    // Labels refreshed only on a change of count would stay unset here, as 4 and 2 equal the first
    // role's counts. A new window has to fill its labels in any case.
    EXPECT_EQ("4", labelIn("SceneChatSystem_HornNum")) << "the new labels show the counts, though equal";
    EXPECT_EQ("2", labelIn("SceneChatSystem_ColorHornNum1"));

    // The same player again keeps the window and its lists.
    XoUIElementPtr kept = chat().m_Root;
    push(other.roleLogin());
    EXPECT_EQ(kept, chat().m_Root);
    EXPECT_EQ(1, rows(kSystem));
}

TEST_F(ChatWindow, AReconnectAfterADropRegistersTheHandlersAfreshExactlyOnce) {
    auto reconnect = [&] {
        // Taken before connecting, because isConnected() may still be true from the connection
        // being replaced. Waiting for the server's count to rise makes sure that the new
        // connection is the one meant.
        int accepted = server.acceptedCount();
        net().connectServer(server.address(), server.port());
        ASSERT_TRUE(until([&] { return net().isConnected() && server.acceptedCount() > accepted; }));
    };
    h.clearLog();
    reconnect();  // a connect without a drop before it
    // A connect over a live connection leaves bDisCon false, and nothing is registered again. A
    // drop that the client has noticed sets the flag, and the next connect clears it and registers
    // the handlers.
    EXPECT_FALSE(chat().bDisCon);
    EXPECT_EQ(0, h.logCount("chat handlers registered afresh"));

    server.drop();
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    EXPECT_TRUE(chat().bDisCon);
    reconnect();
    EXPECT_FALSE(chat().bDisCon);
    EXPECT_EQ(1, h.logCount("chat handlers registered afresh"));
    EXPECT_EQ(3u, chatProcessor().processorList.size());
    pushLine(ChatLine());
    EXPECT_EQ(1, rows(kWorld)) << "one handler: one row";
    reconnect();
    EXPECT_EQ(1, h.logCount("chat handlers registered afresh"));
}

TEST_F(ChatWindow, SendingGoesOutByTypeAndEmptiesTheBox) {
    chat().showChatWindow(T::World);
    struct Case {
        int type;
        // World and WorldWithColor share channel 0 and differ in the sub-channel, 0 for the plain
        // horn and 1 for the colour one. Current is channel 1 with sub-channel 0.
        int channel, subChannel;
        const char* name;
    } cases[] = {{T::World, 0, 0, "世界"}, {T::WorldWithColor, 0, 1, "世界"}, {T::Current, 1, 0, "当前"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        chat().changeChatType(c.type);
        input()->setText("一句话");
        handler("SceneChatSystem_SendContent", "onSendContent");
        auto m = sentLine();
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.channel, m->fields.getInt(0));
        EXPECT_EQ(c.subChannel, m->fields.getInt(1));
        EXPECT_EQ(c.name, m->fields.getString(2));
        EXPECT_EQ("一句话", m->fields.getString(3));
        EXPECT_EQ("", input()->getText());
    }
    EXPECT_EQ(0, rows(kWorld)) << "a sent line shows only when it comes back";

    // From System the chooser's type is used, and the window switches to it.
    chat().changeChatType(T::System);
    input()->setText("从系统");
    handler("SceneChatSystem_SendContent", "onSendContent");
    auto m = sentLine();
    ASSERT_TRUE(m);
    // The loop ended on Current, so that is the type the chooser still holds while System is
    // shown, and the line goes out on channel 1.
    EXPECT_EQ(1, m->fields.getInt(0));
    EXPECT_EQ(T::Current, chat().m_iChatTypeIndex);
}

TEST_F(ChatWindow, ALineTypedOnTheKeyboardGoesOut) {
    chat().showChatWindow(T::World);
    h.frame();
    typing::typeInto(h, input(), "gg all, 1 more?", typing::Way::Keyboard);
    handler("SceneChatSystem_SendContent", "onSendContent");
    auto m = sentLine();
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ("gg all, 1 more?", m->fields.getString(3));
}

TEST_F(ChatWindow, ALineThatCannotGoOutStaysInTheBox) {
    chat().showChatWindow(T::World);
    // Empty: a tip, nothing sent.
    handler("SceneChatSystem_SendContent", "onSendContent");
    h.frame();
    EXPECT_EQ(TClientText::get("chat_ContentNULL"), boxText("MsgBoxAutoDisappear").value_or("(none)"));
    // Private without a partner: a tip, the text stays.
    chat().changeChatType(T::Private);
    input()->setText("悄悄话");
    handler("SceneChatSystem_SendContent", "onSendContent");
    EXPECT_EQ("悄悄话", input()->getText());
    EXPECT_TRUE(server.expectNothing());
    // No plain horn left: the line goes out, the text stays.
    push(TMessage::CHAT_GetHornNumberOk{.hornNum = 0, .colorHornNum = -1});
    chat().changeChatType(T::World);
    input()->setText("没喇叭");
    handler("SceneChatSystem_SendContent", "onSendContent");
    EXPECT_TRUE(sentLine());
    EXPECT_EQ("没喇叭", input()->getText());
    // The connection down: nothing goes out and the typed line stays.
    server.drop();
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    // Current empties its box after a send that works, whereas World with its count at 0 keeps the
    // text anyway. On World the last check would therefore say nothing about the connection.
    chat().changeChatType(T::Current);
    input()->setText("断线了");
    handler("SceneChatSystem_SendContent", "onSendContent");
    EXPECT_EQ("断线了", input()->getText());
}

TEST_F(ChatWindow, HornCountsChangeOnlyWhereTheyAreGiven) {
    chat().showChatWindow(T::WorldWithColor);
    EXPECT_EQ("2", labelIn("SceneChatSystem_ChatNum"));
    EXPECT_TRUE(inWindow("SceneChatSystem_ChatNum1")->isVisible());
    // A count of -1 means that the message does not give it: the plain count stays 4 while the
    // colour count goes from 2 to 9. ChatNum follows to 9 as well, because the colour type is on
    // show.
    push(TMessage::CHAT_GetHornNumberOk{.hornNum = -1, .colorHornNum = 9});
    EXPECT_EQ(4, player().hornNum);
    EXPECT_EQ(9, player().colorHornNum);
    EXPECT_EQ("4", labelIn("SceneChatSystem_HornNum"));
    EXPECT_EQ("9", labelIn("SceneChatSystem_ColorHornNum1"));
    EXPECT_EQ("9", labelIn("SceneChatSystem_ChatNum"));
    // The world tab means World: the plain horn and its count.
    handler("SceneChatSystem_ChatMenu0", "onChatMenu");
    EXPECT_EQ(T::World, chat().m_iChatTypeIndex);
    EXPECT_EQ("shopitems/suona.png", inWindow("SceneChatSystem_ChatTypePng1")->getFile());
    EXPECT_EQ("4", labelIn("SceneChatSystem_ChatNum1"));
    chat().changeChatType(T::Private);
    EXPECT_FALSE(inWindow("SceneChatSystem_ChatNum")->isVisible());
    EXPECT_FALSE(inWindow("SceneChatSystem_ChatTypePng")->isVisible());
}

TEST_F(ChatWindow, TheTypeChooserOpensClosesAndSwitchesWhileOpen) {
    chat().showChatWindow(T::World);
    auto arrows = [&] {
        return std::pair{inWindow("SceneChatSystem_ChatTypeArrow")->getRotation(),
                         inWindow("SceneChatSystem_ChatTypeArrow1")->getRotation()};
    };
    XoUIElement* chooser = inWindow("SceneChatSystem_ChooseTypeContainer");
    handler("SceneChatSystem_ChatType", "onChooseType");
    h.frame();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(std::make_pair(180.0, 180.0), arrows());
    handler("SceneChatSystem_ChooseType3", "onChooseTypeMenu");
    EXPECT_EQ(T::Current, chat().m_iChatTypeIndex);
    handler("SceneChatSystem_ChooseType1", "onChooseTypeMenu");
    EXPECT_EQ(T::World, chat().m_iChatTypeIndex);
    EXPECT_TRUE(chooser->isVisible()) << "the chooser stays open";
    handler("SceneChatSystem_ChooseTypeBg", "onChooseTypeBg");
    h.frame();
    EXPECT_FALSE(chooser->isVisible());
    // Closed means 360 here, not 0: the arrows turn on from 180 in the same direction, so a
    // comparison with 0 would fail.
    EXPECT_EQ(std::make_pair(360.0, 360.0), arrows());
    handler("SceneChatSystem_ChatType", "onChooseType");
    // Two presses with no frame between them: the second must already take the chooser as open and
    // close it again.
    handler("SceneChatSystem_ChatType", "onChooseType");
    h.frame();
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(ChatWindow, QuickPhrasesAreFetchedOnceAndFillAtLeastSixCells) {
    chat().showChatWindow(T::World);
    auto* table = XoUIElement::castTo<XoUITableContainer>(inWindow("SceneChatSystem_QuickNoteTab"));
    XoUIElement* menu = inWindow("SceneChatSystem_QuickNoteContainer");
    auto cellText = [&](int i) {
        XoUIElement* c = table->getCellElement(i);
        auto* l = c ? XoUIElement::castTo<XoUILabelTTF>(c->getChildElement("SceneChatSystem_QuickNoteTTF1")) : nullptr;
        return l ? l->getText() : "(none)";
    };
    // -1 means not fetched yet, 0 means fetched and empty. The first press asks the server because
    // of the -1; the end of the test shows that 0 does not ask again.
    EXPECT_EQ(-1, chat().m_tQuickNote.count);
    handler("SceneChatSystem_QuickNote", "onQuickNote");
    h.frame();
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_GetShortcutList));
    XoVectorString three;
    for (auto* p : {"你好", "再见", "加油"}) three.push(p);
    push(TMessage::CHAT_GetShortcutListOk{.phrases = three});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(3, chat().m_tQuickNote.count);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(6, table->getCellCount());
    EXPECT_EQ("再见", cellText(1));
    EXPECT_EQ("", cellText(5));
    EXPECT_EQ(4, table->getCellElement(4)->getTag());
    // An empty cell only closes the menu; a phrase replaces the typed text.
    input()->setText("已输入");
    ASSERT_TRUE(table->getCellElement(4)->callHandler("onQuickNoteSel"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ("已输入", input()->getText());
    handler("SceneChatSystem_QuickNote", "onQuickNote");
    EXPECT_TRUE(menu->isVisible()) << "built at once from the store";
    ASSERT_TRUE(table->getCellElement(2)->callHandler("onQuickNoteSel"));
    EXPECT_EQ("加油", input()->getText());
    EXPECT_TRUE(server.expectNothing()) << "nothing is sent by picking";
    handler("SceneChatSystem_QuickNote", "onQuickNote");
    handler("SceneChatSystem_QuickNoteBg", "onQuickNoteBg");
    EXPECT_FALSE(menu->isVisible());

    XoVectorString eight;
    for (int i = 0; i < 8; ++i) eight.push("短语" + std::to_string(i));
    // An answer that follows no request is taken too: it replaces the stored phrases and rebuilds
    // the cells, eight this time because the minimum of six is exceeded.
    push(TMessage::CHAT_GetShortcutListOk{.phrases = eight});
    EXPECT_EQ(8, table->getCellCount());
    EXPECT_EQ("短语7", cellText(7));

    push(TMessage::CHAT_GetShortcutListOk{.phrases = XoVectorString()});
    EXPECT_EQ(0, chat().m_tQuickNote.count);
    EXPECT_EQ(6, table->getCellCount());
    // The background press leaves the menu closed, so that the next press is an opening, the
    // moment at which phrases not yet fetched are asked for.
    handler("SceneChatSystem_QuickNoteBg", "onQuickNoteBg");
    handler("SceneChatSystem_QuickNote", "onQuickNote");
    h.frame();
    EXPECT_TRUE(server.expectNothing()) << "an empty list counts as fetched";
}

TEST_F(ChatWindow, A65535PhraseListCostsWhatAScreenfulCosts) {
    chat().showChatWindow(T::World);
    auto* table = XoUIElement::castTo<XoUITableContainer>(inWindow("SceneChatSystem_QuickNoteTab"));
    ASSERT_NE(nullptr, table);
    // Sends a list of n phrases, runs a frame so that the table can build what is in view, and
    // returns how many cells it made. The results of two fills are compared directly, so the count
    // has to start anew with each list.
    auto fill = [&](int n) {
        XoVectorString words;
        for (int i = 0; i < n; ++i) words.push("短语" + std::to_string(i));
        push(TMessage::CHAT_GetShortcutListOk{.phrases = words});
        h.frame();
        return table->getCellsMade();
    };
    auto text = [&](XoUIElement* c) {
        auto* l = c ? XoUIElement::castTo<XoUILabelTTF>(c->getChildElement("SceneChatSystem_QuickNoteTTF1")) : nullptr;
        return l ? l->getText() : "(none)";
    };
    const long long screenful = fill(20);
    EXPECT_EQ(20, table->getCellCount());
    const long long huge = fill(65535);
    // Cut to what a screen can use, with one line; the rows built are the same screenful.
    EXPECT_EQ((int)XoWire::kMaxListRows, table->getCellCount());
    EXPECT_EQ(1, h.logCount("cut to the first"));
    EXPECT_EQ(screenful, huge);
    EXPECT_LE(huge, 2 * XoUITableContainer::kSpareRows + 8) << "a view of about six rows and the spares";
    // Scrolling far down builds only what comes into view, reusing the rows left behind.
    const size_t children = table->getChildrenCount();
    // Row 4000 has to lie below kMaxListRows, or it would have been cut away. showCellElement
    // scrolls to a row and returns it, whereas getCellElement gives null for a row that is not
    // built at present, as the check on row 0 shows.
    EXPECT_EQ("短语4000", text(table->showCellElement(4000)));
    EXPECT_EQ(nullptr, table->getCellElement(0)) << "the first rows are out of view";
    // Subtracting huge leaves the rows made by the scroll: a jump over thousands of rows may cost
    // one more screenful and the spares, not the rows in between.
    EXPECT_LE(table->getCellsMade() - huge, huge + XoUITableContainer::kSpareRows + 1);
    EXPECT_LE(table->getChildrenCount(), children + XoUITableContainer::kSpareRows + 1) << "rows are reused";
    // A reused row must act on its new index. If it kept the phrase it was first built for, the
    // box would get the text of one of the first rows.
    EXPECT_TRUE(table->getCellElement(4000)->callHandler("onQuickNoteSel"));
    EXPECT_EQ("短语4000", input()->getText());
}

TEST_F(ChatWindow, ARowsHeadOpensTheProfileCardAndClosesTheWindowAtOnce) {
    chat().showChatWindow(T::World);
    pushLine(ChatLine());
    XoUIElement* head = list(kWorld)->getElement(0)->getChildElement("SceneChatSystem_RowHeadFrame");
    ASSERT_NE(nullptr, head);
    ASSERT_TRUE(head->callHandler("showPersonalInformation"));
    EXPECT_EQ(3003, TScenePersonalInfo::getInstance().m_PlayerId);
    ASSERT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root) << "the card of that player, on the running frame";
    EXPECT_EQ(h.runningFrame(), TScenePersonalInfo::getInstance().m_Root->getParent());
    // No frame runs between the click and this check, whereas the closing by onChatBack is given
    // 0.3 seconds in the test of the dots.
    EXPECT_FALSE(chat().m_Root->isVisible());
}

TEST_F(ChatWindow, TheEarlierProcessorReadsTheSameLineBesideTheLiveOne) {
    auto& earlier = TProtocolProcessorChat::getInstance();
    earlier.regAll();
    // The second call must add nothing; two entries would bring a line into the earlier window
    // twice, where one row is expected below.
    earlier.regAll();
    EXPECT_EQ(1u, earlier.processorList.size());
    h.clearLog();
    ChatLine l;
    l.channel = 5;
    pushLine(l);
    EXPECT_EQ(1, rows(kSystem));
    EXPECT_FALSE(TSceneChat::getInstance().winSceneChat) << "the earlier window is not built: the line is lost";
    TSceneChat::getInstance().onBtnChatClick(nullptr);
    pushLine(l);
    // The first line reached the live list alone, the second reaches both windows: two rows here,
    // one in tableSys. The earlier window does not catch up on the first line.
    EXPECT_EQ(2, rows(kSystem));
    auto* earlierSystem =
        XoUIElement::castTo<XoUIFreeListContainer>(TSceneChat::getInstance().winSceneChat->getChildElement("tableSys"));
    ASSERT_NE(nullptr, earlierSystem);
    EXPECT_EQ(1, earlierSystem->getElementCount());
    earlier.Send_CHAT_SendMessage(0, 0, "世界", "旧窗口");
    auto m = sentLine();
    ASSERT_TRUE(m);
    EXPECT_EQ("旧窗口", m->fields.getString(3));
    earlier.unregAll();
    EXPECT_TRUE(earlier.processorList.empty());
}

// The rows as the player sees them: a line of another player, the player's
// own and a system line each lie inside their list, clear of the horn counts,
// the close button and the horn banner that the line brings, and their black
// text stands out from its bubble in the drawn picture.
TEST_F(ChatWindow, RowsLieInsideTheirListAndTheirTextStandsOutFromItsBubble) {
    ChatLine other, own, notice;
    own.senderId = player().playerId.value();
    own.senderName = player().playerName;
    own.text = "我自己说的话";
    notice.channel = 5;
    notice.text = "系统通知";
    for (const ChatLine* l : {&other, &own, &notice}) pushLine(*l);
    XoSDLRenderer renderer{XoSDLRenderer::Options{}};
    auto boxOf = [](const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        // Two opposite corners are converted and put in order, so the box keeps a positive size
        // even if an element is mirrored by a negative scale.
        const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
        return XoRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    // The darkest and the lightest tenth of the text's pixels, as luminance.
    auto contrast = [&](const XoRect& r) {
        SDL_Surface* s = renderer.surface();
        std::vector<double> lum;
        // World y grows upwards, while picture rows grow downwards from the top of a picture 720
        // high. A box with y 100 and height 30 covers rows 590 to 619.
        for (int y = (int)(720 - r.y - r.h); y < (int)(720 - r.y); ++y)
            for (int x = (int)r.x; x < (int)(r.x + r.w); ++x) {
                Uint8 cr, cg, cb;
                // Pixels are read as 32-bit values, so the surface must have four bytes per pixel.
                // The row is found in bytes through the pitch, which can be larger than the width
                // times four.
                SDL_GetRGB(((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x], s->format, &cr, &cg, &cb);
                // Undoes the display gamma, approximated as 2.2, because the luminance weights
                // apply to linear light.
                auto lin = [](Uint8 c) { return std::pow(c / 255.0, 2.2); };
                lum.push_back(0.2126 * lin(cr) + 0.7152 * lin(cg) + 0.0722 * lin(cb));
            }
        // A box without pixels gives 0, which fails the limit of 4.5 instead of indexing an empty
        // vector.
        if (lum.empty()) return 0.0;
        std::sort(lum.begin(), lum.end());
        // Percentiles keep a few stray pixels from deciding: of 1000 sorted values it takes index
        // 900 and index 100. Black on white gives 1.05 / 0.05 = 21, equal colours give 1. The text
        // has to cover more than a tenth of its box for the darker value to fall on the letters.
        return (lum[lum.size() * 9 / 10] + 0.05) / (lum[lum.size() / 10] + 0.05);
    };
    for (auto [type, listName, count] : {std::tuple{T::World, kWorld, 2}, {T::System, kSystem, 1}}) {
        SCOPED_TRACE(listName);
        chat().showChatWindow(type);
        h.advance(0.5);
        ASSERT_EQ(count, rows(listName));
        const XoRect area = boxOf(list(listName));
        // The line's horn banner shows over the window meanwhile.
        const XoUIElement* banner = h.find(TChatMsgBoxCommon::MSG_NODENAME_SONA);
        ASSERT_NE(nullptr, banner);
        for (int i = 0; i < count; ++i) {
            XoUIElement* row = list(listName)->getElement(i);
            for (const auto& piece : row->getChildren()) {
                const XoRect box = boxOf(piece.get());
                const bool inside = box.x >= area.x - 1 && box.y >= area.y - 1 &&
                                    box.x + box.w <= area.x + area.w + 1 && box.y + box.h <= area.y + area.h + 1;
                EXPECT_TRUE(inside) << piece->getName() << " of row " << i << " lies outside the list";
                // The element has to exist as well as stay clear of the row, so a renamed one
                // fails instead of passing unnoticed.
                for (const char* above :
                     {"SceneChatSystem_HornNum", "SceneChatSystem_ColorHornNum", "SceneChatSystem_HornIcon",
                      "SceneChatSystem_ColorHornIcon", "SceneChatSystem_Back"})
                    EXPECT_TRUE(inWindow(above) && boxOf(inWindow(above)).intersect(box).empty())
                        << piece->getName() << " of row " << i << " lies under " << above;
                EXPECT_TRUE(boxOf(banner).intersect(box).empty())
                    << piece->getName() << " of row " << i << " lies under the horn banner";
            }
        }
        // Drawn once per list, after the window has been switched to this type. The contrast loop
        // below reads the pixels of this very picture, so the drawing has to come before it.
        renderer.drawScene(XoDirector::getInstance().getRunningScene());
        for (int i = 0; i < count; ++i) {
            XoUIElement* text = list(listName)->getElement(i)->getChildElement("SceneChatSystem_RowText");
            ASSERT_NE(nullptr, text);
            EXPECT_GE(contrast(boxOf(text)), 4.5) << "row " << i << " is hard to read over its bubble";
        }
    }
}
