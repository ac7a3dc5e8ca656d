// The remote-control walk of the set-top box's screens and pop-ups: each
// layout of the table is opened as a player would open it, with the data it
// needs, and walked with the arrows alone. Every enabled button it shows must
// be reached by the arrows with the focus ring seen on it (in the drawn
// picture), a pop-up must take every key while it is open (the screen under
// it gets none), and back must close the pop-up or leave the screen. Each
// button must also be seen and touched where it is: a touch in its middle
// reaches it, no two buttons lie over each other, and no text, button or tick
// box of a screen lies where its top bar is (a pop-up may, drawn above it).
//
// Every screen shows the top bar's membership and sound buttons: its walk
// reaches them too.
//
// A layout that cannot pass yet is listed with what it lacks: the walk still
// runs it and fails when it passes, so the table says what is true. No layout
// of this client is shown only on iOS or the desktop: every one opens on the
// set-top box too, so the table holds them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/TClientText.h"
#include "core/screen/TKeyOwners.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIMatch.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "settings/TCommonRegluation.h"
#include "settings/TSceneCompleteInfo.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TSceneQuestionUpload.h"
#include "settings/TSceneSetting.h"
#include "social/TSceneChat.h"
#include "social/TSceneChatSystem.h"
#include "tests/hub/DuelModeTestSupport.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/mail/MailSupport.h"
#include "tests/modes/ModesTestSupport.h"

using namespace hubtest;

namespace {
// A part: a menu of an open pop-up that holds the pop-up's keys while it is
// open (the chat window's type chooser); the arrows stay inside it.
enum class Kind { Screen, PopUp, Part };

struct Layout {
    const char* name;  // the layout, found by name on the running scene
    Kind kind;
    // How a player opens it from the hub, with the data it needs.
    std::function<void(class Walk&)> open;
    // Empty: it must pass. Otherwise what it lacks (the remote issues fill these).
    const char* gap;
    // The test's name where one layout is walked in more than one state (else its name).
    const char* label = nullptr;
};

class Walk : public HubFixture {
public:
    void SetUp() override {
        enterHub();
        h.advance(0.3);
    }
    void drain() {
        h.advance(0.5);
        while (server.next()) {
        }
    }
    void pressPanel(int tag) {
        ASSERT_TRUE(press(button(tag))) << tag;
        drain();
    }
    void keysThenDrain(const std::string& keys) {
        pressKeys(h, keys, false);
        drain();
    }
    void pressNamed(const std::string& name) {
        auto* b = XoUIElement::castTo<XoUIButton>(h.find(name));
        ASSERT_TRUE(b) << name;
        b->press();
        drain();
    }
    // The friends screen with two friends on its list.
    void friends() {
        pressPanel(22);
        push(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk,
             friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    // The mailbox with two mails in its inbox, the first with an attachment.
    void mailbox() {
        pressPanel(23);
        mailtest::MailRow a, b;
        a.id = 11, a.type = 0, a.attached = true;
        b.id = 12;
        push(TProtocol::MAIN_MAIL, TProtocol::MAIL_GetInboxMailOk, mailtest::mailList({a, b}));
        drain();
    }
    // The first mail open in the reader, its attachment shown.
    void reader() {
        ASSERT_NO_FATAL_FAILURE(mailbox());
        auto* table = XoUIElement::castTo<XoUITableContainer>(h.find("MsgtableContainer"));
        ASSERT_TRUE(table && table->getCellElement(0));
        auto* row = XoUIElement::castTo<XoUIButton>(table->getCellElement(0)->getChildElement("ButtonItem"));
        ASSERT_TRUE(row);
        row->press();
        drain();
        mailtest::MailContent c;
        c.itemId = {1}, c.icon = {"ui/common/gold.png"}, c.itemNum = {200}, c.type = 4;
        push(TProtocol::MAIN_MAIL, TProtocol::MAIL_GetMailContentOk, c.fields());
        drain();
    }
    // The compose pop-up over the mailbox; with the chooser: its friend chooser open over it with two friends.
    void compose(bool chooser) {
        ASSERT_NO_FATAL_FAILURE(mailbox());
        ASSERT_NO_FATAL_FAILURE(pressNamed("ButtonWrite"));
        if (!chooser) return;
        ASSERT_NO_FATAL_FAILURE(pressNamed("ButtonFriendsList"));
        push(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk,
             friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    void rankings() {
        pressPanel(24);
        push(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecordOk, modestest::topRecord(5));
        drain();
    }
    // Presses a button of the running screen by name.
    void tap(const std::string& name) {
        ASSERT_TRUE(press(h.find(name))) << name;
        drain();
    }
    // The profile card in the personal centre, then one of its buttons.
    void fromProfileCard(const std::string& name) {
        pressPanel(16);
        tap(name);
    }
    void questionUpload() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_Upload");
        XoVectorInt ids;
        XoVectorString names;
        for (int i = 0; i < 3; ++i) ids.push(11 * (i + 1)), names.push("类别" + std::to_string(i));
        push(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectTypeOk,
             XoFieldWriter().writeInts(ids).writeStrings(names).writeString("提示"));
        drain();
    }
    // The duel mode's rules (over the screen's own buttons and under its top
    // bar, as they once lay), with their text.
    void rules() {
        keysThenDrain("LO");
        push(TProtocol::MAIN_ROOM, TProtocol::ROOM_GetMenuListOk, duel::Menu(4).fields());
        drain();
        tap("SceneActivityMode_Rule");
        push(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk,
             XoFieldWriter().writeString("规则").writeInt(TCommonRegluation::getInstance().m_iGenre));
        drain();
    }
    void profileForm() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_Information");
        XoFieldWriter texts;
        for (int i = 0; i < 8; ++i) texts.writeString(i == 0 ? "a@b.c" : "");
        push(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetInfoOk, texts);
        drain();
    }
    void earlierSettings() {
        replaceScene(TSceneSetting::kLayoutName);
        drain();
    }
    // The chat window on its private page with two partners.
    void privateChat() {
        pressPanel(TUIIslandPanel::kTalkTag);
        tap("SceneChatSystem_ChatMenu2");
        TSceneChatSystem::getInstance().addPrivateBack(5005, "丙", 12, 0, false);
        TSceneChatSystem::getInstance().addPrivateBack(5006, "丁", 12, 0, false);
        drain();
    }
    // The chat window's quick phrases, with three.
    void quickPhrases() {
        pressPanel(TUIIslandPanel::kTalkTag);
        pressNamed("SceneChatSystem_QuickNote");
        XoVectorString three;
        for (const char* p : {"你好", "再见", "加油"}) three.push(p);
        push(TProtocol::MAIN_CHAT, TProtocol::CHAT_GetShortcutListOk, XoFieldWriter().writeStrings(three));
        drain();
    }
    // The settings pop-up on one of its tabs.
    void settingsTab(int tab) {
        pressPanel(25);
        pressNamed("settingTab" + std::to_string(tab));
    }
    // Another player's profile card, opened from a friend's head on the friends screen.
    void friendsCard() {
        friends();
        pressNamed("UIButtonHead");
        TMessage::FRIEND_CheckFriendInfoOk m{.isFriend = 1, .isOnline = true, .isBattle = false};
        m.serverName = "一区", m.playerId = 5001, m.playerName = "玩家1", m.playerHeadIcon = 12, m.playerLevel = 7;
        server.push(m);
        h.advance(1);  // the ring buttons settle
        drain();
    }
    // The give pop-up over the hub as the shop's buy window opens it, for a good of the shop.
    void giveAndAsk(bool give) {
        TSceneSendAndDemand::Request r;
        r.give = give, r.itemId = 3101, r.priceId = 2, r.name = "幸运草", r.icon = "ui/shop/clover.png";
        r.costType = 0, r.itemNum = 3, r.price = 30, r.showType = 1;
        XoUIElementPtr popUp =
            TSceneSendAndDemand::getInstance().createSceneSendAndDemand(&TSceneNewShop::getInstance(), r);
        ASSERT_TRUE(popUp);
        h.runningFrame()->addChild(popUp, 10);
        drain();
    }
    // The share pop-up from the profile card's share button, with the server's text.
    void share() {
        fromProfileCard("XoUIButton_ScenePersonalInfo_WeiboShare");
        push(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfoOk,
             XoFieldWriter()
                 .writeString("分享")
                 .writeString("")
                 .writeString("")
                 .writeString("")
                 .writeString("")
                 .writeString(""));
        drain();
    }
    // The activity bulletin from the hub's panel, its page loaded.
    void bulletin() {
        auto web = std::make_shared<XoScriptedWebViewBackend>();
        XoWebViewSystem::getInstance().setBackend(web);
        pressPanel(14);
        push(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk,
             XoFieldWriter().writeString("http://127.0.0.1/notice").writeInt(4));
        h.frame();
        ASSERT_FALSE(web->loads().empty());
        web->loaded(0);
        drain();
    }
    void TearDown() override {
        XoWebViewSystem::getInstance().setBackend(std::make_shared<XoWebViewFailingBackend>());
        HubFixture::TearDown();
    }
    // A friend comes online: his reminder slides in over the hub.
    void friendOnline() {
        push(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_LoginRemind,
             XoFieldWriter()
                 .writeString("上线了")
                 .writeInt(3003)
                 .writeString("老朋友")
                 .writeInt(36)
                 .writeInt(9)
                 .writeInt(1)
                 .writeBoolean(false));
        drain();
    }
    void invited() {
        push(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattleOk, invitation(77, 2002));
        h.frame();
    }

    // The enabled buttons the layout shows: visible all the way up, taking
    // touches, with a size on screen, and not part of the focus ring.
    static void shownButtons(const XoUIElement* e, std::vector<const XoUIElement*>& out) {
        if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
        if (XoUIElement::castTo<XoUIButton>(const_cast<XoUIElement*>(e)) && e->isTouchEnabled()) {
            const XoSize s = e->getContentSize();
            if (s.width > 0 && s.height > 0) out.push_back(e);
            return;  // a button's looks are not buttons of their own
        }
        for (const auto& c : e->getChildren()) shownButtons(c.get(), out);
    }

    // The texts and tick boxes shown.
    static void shownTexts(const XoUIElement* e, std::vector<const XoUIElement*>& out) {
        if (!e->isVisible() || e->getDrawHint() == XoDrawHint::FocusRing || e->getScale() == 0) return;
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(const_cast<XoUIElement*>(e)); l && !l->getText().empty())
            out.push_back(e);
        if (XoUIElement::castTo<XoUICheckBox>(const_cast<XoUIElement*>(e))) out.push_back(e);
        for (const auto& c : e->getChildren()) shownTexts(c.get(), out);
    }
    // Whether everything of e is drawn after everything of under.
    static bool drawnAbove(const XoUIElement* e, const XoUIElement* under) {
        const std::vector<XoDrawItem> items = XoDrawList::build(XoDirector::getInstance().getRunningScene());
        int lastUnder = -1, firstOver = -1;
        for (int i = 0; i < (int)items.size(); ++i) {
            if (isWithin(items[i].element, under)) lastUnder = i;
            if (firstOver < 0 && isWithin(items[i].element, e)) firstOver = i;
        }
        return firstOver > lastUnder;
    }
    static XoRect boxOf(const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        const XoPoint a = e->convertToWorldSpace({0, 0}), b = e->convertToWorldSpace({s.width, s.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // Walks the open layout; what keeps it from passing.
    std::vector<std::string> walk(const Layout& l) {
        std::vector<std::string> problems;
        XoUIElement* root = h.find(l.name);
        if (!root || !root->isVisible()) return {"it did not open"};
        XoUIElementPtr keep = root->getSharedPtr();
        const std::string screen = running();
        if (l.kind == Kind::PopUp && TKeyOwners::top() != root) problems.push_back("it does not take the keys");
        if (l.kind == Kind::Part && !(TKeyOwners::top() && isWithin(root, TKeyOwners::top())))
            problems.push_back("the pop-up it is part of does not take the keys");
        std::vector<const XoUIElement*> buttons;
        shownButtons(root, buttons);
        std::set<const XoUIElement*> marked;
        bool keyed = false;  // a key was pressed: a part's ring must stay inside it
        auto note = [&] {
            const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
            if (!ring || !ring->getParent() || !marked.insert(ring->getParent()).second) return;
            if (keyed && l.kind == Kind::Part && !isWithin(ring->getParent(), root))
                problems.push_back("the arrows leave it for " + ring->getParent()->getName());
            for (const std::string& p : ringProblems(ring->getParent(), std::nullopt))
                problems.push_back(ring->getParent()->getName() + ": " + p);
        };
        // A sweep: to the top row and along it, then each row from its left end
        // to its right end, a row down each time (rows of up to a dozen, and
        // rows of a right-hand column that each step down walks, as the hub's
        // panel column into its bottom row); then down the left-hand column (a
        // column of tabs); then the rows again from their right ends.
        auto sweep = [&](char first, char second) {
            for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
            for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, second), false), note();
            for (int row = 0; row < 10; ++row) {
                for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, first), false), note();
                for (int i = 0; i < 12; ++i) pressKeys(h, std::string(1, second), false), note();
                pressKeys(h, "D", false), note();
            }
        };
        note();
        keyed = true;
        sweep('L', 'R');
        for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
        sweep('R', 'L');
        // Last, down to the bottom row and along it, each way from there.
        for (const char* way : {"R", "L"}) {
            for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
            for (int i = 0; i < 12; ++i) pressKeys(h, way, false), note();
        }
        if (running() != screen) return {"the arrows left it for " + running()};
        // Nothing of the layout lies under or over the top bar of the screen
        // (a pop-up may lie over it, drawn above it).
        const XoUIElement* bar = nullptr;
        for (const char* name : {"LayerTopInfoStyle2", "LayerTopInfoStyle1"})
            if (const XoUIElement* b = h.find(name); b && b->isVisible()) bar = b;
        if (bar && l.kind != Kind::Screen && drawnAbove(root, bar)) bar = nullptr;
        std::vector<const XoUIElement*> seen;
        shownTexts(root, seen);
        seen.insert(seen.end(), buttons.begin(), buttons.end());
        for (const XoUIElement* e : seen) {
            if (!bar || isWithin(e, bar)) continue;
            const XoRect both = boxOf(e).intersect(boxOf(bar));
            if (both.w > 2 && both.h > 2) problems.push_back(e->getName() + " lies where the top bar is");
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const XoRect both = boxOf(buttons[i]).intersect(boxOf(buttons[j]));
                if (both.w > 2 && both.h > 2)
                    problems.push_back(buttons[i]->getName() + " and " + buttons[j]->getName() +
                                       " lie over each other");
            }
        for (const XoUIElement* b : buttons) {
            // A touch in its middle presses it: nothing drawn over it takes the touch.
            const XoSize size = b->getContentSize();
            const auto targets =
                XoUISystem::getInstance().touchTargetsAt(b->convertToWorldSpace({size.width / 2, size.height / 2}));
            if (std::none_of(targets.begin(), targets.end(), [&](const XoUIElement* t) { return isWithin(t, b); }))
                problems.push_back(b->getName() + " is covered where it is touched" +
                                   (targets.empty() ? std::string() : " by " + targets.back()->getName()));
            bool reached = false;
            for (const XoUIElement* m : marked) reached = reached || isWithin(m, b) || isWithin(b, m);
            if (!reached) problems.push_back(b->getName() + " is not reached by the arrows");
        }
        pressKeys(h, "B", false);
        h.advance(0.5);
        const bool closed = !keep->getParent() || !keep->isVisible() || !h.find(l.name);
        const bool quitAsked = boxText("MsgBoxConfirmCancel") == std::string(TClientText::Msg_ExitSysterm);
        if (!closed && running() == screen && !quitAsked) problems.push_back("back neither closes nor leaves it");
        return problems;
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += "\n  " + p;
    return s;
}

const Layout kLayouts[] = {
    {"SceneIsland", Kind::Screen, [](Walk&) {}, ""},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.pressPanel(25); }, ""},
    {"ChatSystemFrame", Kind::PopUp, [](Walk& w) { w.pressPanel(TUIIslandPanel::kTalkTag); }, ""},
    {TUIMatch::kLayoutName, Kind::PopUp, [](Walk& w) { w.invited(); },
     "OK agrees and back refuses, but no ring shows which of its two buttons OK presses"},
    {"ScenePersonalPack", Kind::Screen, [](Walk& w) { w.pressPanel(16); }, ""},
    {"SceneMission", Kind::Screen, [](Walk& w) { w.pressPanel(21); }, "its return button has no key path"},
    {"ScenePallowFriend", Kind::Screen, [](Walk& w) { w.friends(); }, ""},
    {"SceneEmail", Kind::Screen, [](Walk& w) { w.mailbox(); }, ""},
    {"SceneSendContent", Kind::PopUp, [](Walk& w) { w.reader(); }, ""},
    {"SceneSendEmail", Kind::PopUp, [](Walk& w) { w.compose(false); }, ""},
    {"UIContainerFriendMini", Kind::PopUp, [](Walk& w) { w.compose(true); }, ""},
    {"ChatSystemFrame", Kind::PopUp, [](Walk& w) { w.privateChat(); }, "", "ChatSystemFrame_Private"},
    {"SceneChatSystem_ChooseTypeContainer", Kind::Part,
     [](Walk& w) {
         w.pressPanel(TUIIslandPanel::kTalkTag);
         w.pressNamed("SceneChatSystem_ChatType");
     },
     ""},
    {"SceneChatSystem_QuickNoteContainer", Kind::Part, [](Walk& w) { w.quickPhrases(); }, ""},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(1); }, "", "SceneSystemSetting_Tab1"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(2); }, "", "SceneSystemSetting_Tab2"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(3); }, "", "SceneSystemSetting_Tab3"},
    {"SceneSystemSetting", Kind::PopUp, [](Walk& w) { w.settingsTab(4); }, "", "SceneSystemSetting_Tab4"},
    {"ScenePersonalInfo", Kind::PopUp, [](Walk& w) { w.friendsCard(); }, "", "ScenePersonalInfo_OfAFriend"},
    {TSceneSendAndDemand::kLayoutName, Kind::PopUp, [](Walk& w) { w.giveAndAsk(true); }, "", "SendAndDemand_Give"},
    {TSceneSendAndDemand::kLayoutName, Kind::PopUp, [](Walk& w) { w.giveAndAsk(false); }, "", "SendAndDemand_Ask"},
    {"LayerShareWeibo", Kind::PopUp, [](Walk& w) { w.share(); }, ""},
    {"UIWebView", Kind::PopUp, [](Walk& w) { w.bulletin(); }, "", "UIWebView_Bulletin"},
    {"QmContainerPallowFriendRemind", Kind::PopUp, [](Walk& w) { w.friendOnline(); },
     "a passing notice, not a pop-up: it shows for under four seconds and leaves the keys to the screen under "
     "it; its charm, chat and challenge buttons are touch shortcuts to what the friends screen and the player "
     "card give by keys"},
    {"SceneFriend", Kind::Screen, [](Walk& w) { replaceScene("SceneFriend"), w.drain(); },
     "an earlier friends screen that no live screen opens (the live one is ScenePallowFriend): it takes no keys"},
    {"ChatMain", Kind::PopUp, [](Walk& w) { TSceneChat::getInstance().showChatWindow(), w.drain(); },
     "the earlier chat window, which no live screen opens (the live one is ChatSystemFrame): it takes no keys"},
    {"SceneRanking", Kind::Screen, [](Walk& w) { w.rankings(); }, ""},
    {"SceneActivityMode", Kind::Screen, [](Walk& w) { w.keysThenDrain("LO"); },
     "only the room cards and quick start are in its focus list: the island panel, the rules, the return and the "
     "page arrows have no key path"},
    {"ScenePointAnswer", Kind::Screen, [](Walk& w) { w.keysThenDrain("O"); },
     "its record arrows, jump, start, rankings, rules and close buttons have no key path"},
    {TCommonRegluation::kLayoutName, Kind::PopUp, [](Walk& w) { w.rules(); }, ""},
    {TSceneModifyPen::kLayoutName, Kind::PopUp, [](Walk& w) { w.fromProfileCard("UIButtonSignbroadPen"); }, ""},
    {TSceneQuestionUpload::kLayoutName, Kind::PopUp, [](Walk& w) { w.questionUpload(); }, ""},
    {TSceneCompleteInfo::kLayoutName, Kind::PopUp, [](Walk& w) { w.profileForm(); }, ""},
    {TSceneSetting::kLayoutName, Kind::Screen, [](Walk& w) { w.earlierSettings(); }, ""},
    {"SceneGift", Kind::Screen, [](Walk& w) { w.pressPanel(11); },
     "its pager arrows and return button have no key path"},
    {"SceneLottery", Kind::Screen, [](Walk& w) { w.pressPanel(12); }, "its record and report buttons have no key path"},
};

class LayoutWalk : public Walk, public ::testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(SetTopBox, LayoutWalk, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    return std::string(info.param.label ? info.param.label : info.param.name);
});
}  // namespace

TEST_P(LayoutWalk, EveryButtonIsReachedWithItsRingSeenAndBackClosesOrLeaves) {
    const Layout& l = GetParam();
    ASSERT_NO_FATAL_FAILURE(l.open(*this));
    const std::vector<std::string> problems = walk(l);
    if (*l.gap == 0) {
        EXPECT_TRUE(problems.empty()) << l.name << ":" << joined(problems);
    } else {
        EXPECT_FALSE(problems.empty()) << l.name << " passes now: take it off the gaps (" << l.gap << ")";
        std::cerr << "[ gap ] " << l.name << ": " << l.gap << joined(problems) << "\n";
    }
}
