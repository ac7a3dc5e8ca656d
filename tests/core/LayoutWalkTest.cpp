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
#include "hub/TUIMatch.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "settings/TCommonRegluation.h"
#include "settings/TSceneCompleteInfo.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TSceneQuestionUpload.h"
#include "settings/TSceneSetting.h"
#include "tests/hub/DuelModeTestSupport.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/mail/MailSupport.h"
#include "tests/modes/ModesTestSupport.h"

using namespace hubtest;

namespace {
enum class Kind { Screen, PopUp };

struct Layout {
    const char* name;  // the layout, found by name on the running scene
    Kind kind;
    // How a player opens it from the hub, with the data it needs.
    std::function<void(class Walk&)> open;
    // Empty: it must pass. Otherwise what it lacks (the remote issues fill these).
    const char* gap;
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
    void invited() {
        push(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattleOk, invitation(77, 2002));
        h.frame();
    }

    // ---- the profile card, the membership overlay and the earlier friends screen ----
    // Another player's card over the friends screen (its first friend's head),
    // a friend who is online and free, so every ring button takes touches.
    void profileCard() {
        ASSERT_NO_FATAL_FAILURE(friends());
        tap("UIButtonHead");
        TMessage::FRIEND_CheckFriendInfoOk m;
        m.serverName = "一区", m.playerId = 5001, m.playerName = "玩家1", m.playerLevel = 12, m.playerTitle = "博学者";
        m.playerGold = 12000, m.playCount = 120, m.winCount = 72, m.winnIng = 60, m.fleeIng = 2;
        m.ringAnswerCount = 480, m.exp = 84, m.upgraDeexp = 120, m.isFriend = 1, m.isOnline = true;
        server.push(m);
        drain();
        h.advance(1);  // the ring buttons settle
    }
    // The membership overlay over the hub, as its top-bar button opens it, with its offers.
    void membership() {
        // The other tabs' data, asked for as the arrows show them and answered
        // at once, as the server does between two key presses.
        h.addPump([this] { server.pump(); });
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPrivilege, [](ScriptedServer& s, auto&) {
            s.push(TMessage::VIP_GetVipPrivilegeOk{.name = XoVectorString({"金色身份", "经验加成"}),
                                                   .desc = XoVectorString({"名字金色", "经验多一成"}),
                                                   .icon = XoVectorString({"vip/vip_ico1.png", "vip/vip_ico2.png"}),
                                                   .shopItemId = 951,
                                                   .shopItemIcon = "vip/card.png",
                                                   .shopItemName = "会员卡"});
        });
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipInfo, [](ScriptedServer& s, auto&) {
            const XoVectorString row(std::vector<std::string>(10, "Y"));
            s.push(TMessage::VIP_GetVipInfoOk{.name = XoVectorString({"金色身份"}),
                                              .goldenIdentity = row,
                                              .expAddition = row,
                                              .goldAddition = row,
                                              .shopDiscount = row,
                                              .vipImage = row,
                                              .vipLottery = row,
                                              .freeLottery = row,
                                              .propAddition = row,
                                              .curVipLevel = 2});
        });
        server.answer(TProtocol::MAIN_VIP, TProtocol::VIP_GetVipGroupInfo, [](ScriptedServer& s, auto&) {
            s.push(TMessage::VIP_GetVipGroupInfoOk{.currentLevel = 2,
                                                   .rank = 12,
                                                   .currentExp = 500,
                                                   .deadline = "2027-01-31",
                                                   .todayGrowth = 15,
                                                   .currentGrowthMsg = "明日成长+15",
                                                   .allLevelExp = XoVectorInt(std::vector<int32_t>{400, 1150}),
                                                   .vipRemark = "每日登录获得成长值",
                                                   .shopItemId = 951,
                                                   .icon = "vip/card.png",
                                                   .shopItemName = "会员卡"});
        });
        XoUIElementPtr root = createRootElement("SceneVIP");
        ASSERT_TRUE(root);
        h.runningFrame()->addChild(root);
        drain();
        server.push(TMessage::VIP_GetVipPreferentialOK{
            .shopItemId = 951, .shopItemIcon = "vip/card.png", .shopItemName = "会员卡"});
        drain();
    }
    void earlierFriends() {
        replaceScene("SceneFriend");
        drain();
        push(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk,
             friendtest::friendList(friendtest::numberedRows(2), 0));
        drain();
    }
    // ---- end of the block ----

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
        if (!e->isVisible() || e->getScale() == 0) return;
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
        std::vector<const XoUIElement*> buttons;
        shownButtons(root, buttons);
        std::set<const XoUIElement*> marked;
        auto note = [&] {
            const XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
            if (!ring || !ring->getParent() || !marked.insert(ring->getParent()).second) return;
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
        sweep('L', 'R');
        for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
        sweep('R', 'L');
        if (running() != screen) return {"the arrows left it for " + running()};
        // Nothing of the layout lies under or over the top bar of the screen
        // (a pop-up may lie over it, drawn above it).
        const XoUIElement* bar = nullptr;
        for (const char* name : {"LayerTopInfoStyle2", "LayerTopInfoStyle1"})
            if (const XoUIElement* b = h.find(name); b && b->isVisible()) bar = b;
        if (bar && l.kind == Kind::PopUp && drawnAbove(root, bar)) bar = nullptr;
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
    {"ScenePersonalPack", Kind::Screen, [](Walk& w) { w.pressPanel(16); },
     "the profile card's pen, Weibo, titles, share, upload and information buttons and the return button have no "
     "key path"},
    {"SceneMission", Kind::Screen, [](Walk& w) { w.pressPanel(21); }, "its return button has no key path"},
    {"ScenePallowFriend", Kind::Screen, [](Walk& w) { w.friends(); }, "its charm button lies where the top bar is"},
    {"SceneEmail", Kind::Screen, [](Walk& w) { w.mailbox(); }, "its close button lies where the top bar is"},
    {"SceneSendContent", Kind::PopUp, [](Walk& w) { w.reader(); }, ""},
    {"SceneSendEmail", Kind::PopUp, [](Walk& w) { w.compose(false); }, ""},
    {"UIContainerFriendMini", Kind::PopUp, [](Walk& w) { w.compose(true); }, ""},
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
    // The profile card, the membership overlay and the earlier friends screen.
    {"ScenePersonalInfo", Kind::PopUp, [](Walk& w) { w.profileCard(); }, ""},
    {"SceneVIP", Kind::PopUp, [](Walk& w) { w.membership(); },
     "each tab the arrows show asks for its data behind the loading box, and the walk's next key comes in the same "
     "frame as the answer, so the box takes it (the membership test walks its controls with the answers between)"},
    {"SceneFriend", Kind::Screen, [](Walk& w) { w.earlierFriends(); }, ""},
};

class LayoutWalk : public Walk, public ::testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(SetTopBox, LayoutWalk, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });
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
