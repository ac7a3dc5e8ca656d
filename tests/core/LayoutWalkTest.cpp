// The remote-control walk of the set-top box's screens and pop-ups: each
// layout of the table is opened as a player would open it, with the data it
// needs, and walked with the arrows alone. Every enabled button it shows must
// be reached by the arrows with the focus ring seen on it (in the drawn
// picture), a pop-up must take every key while it is open (the screen under
// it gets none), and back must close the pop-up or leave the screen.
//
// Every screen but the hub also shows the top bar's membership and sound
// buttons, which no other screen's keys reach yet.
//
// A layout that cannot pass yet is listed with what it lacks: the walk still
// runs it and fails when it passes, so the table says what is true. No layout
// of this client is shown only on iOS or the desktop: every one opens on the
// set-top box too, so the table holds them all.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/TClientText.h"
#include "core/screen/TKeyOwners.h"
#include "hub/TUIMatch.h"
#include "platform/ui/XoUIButton.h"
#include "tests/hub/HubTestSupport.h"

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
        // A sweep: to the top row, then each row from its left end to its right end.
        // Rows of up to a dozen, and rows of a right-hand column that each
        // step down walks (as the hub's panel column into its bottom row).
        note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int row = 0; row < 10; ++row) {
            for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
            for (int i = 0; i < 12; ++i) pressKeys(h, "R", false), note();
            pressKeys(h, "D", false), note();
        }
        // Then down the left-hand column (a column of tabs).
        for (int i = 0; i < 12; ++i) pressKeys(h, "L", false), note();
        for (int i = 0; i < 8; ++i) pressKeys(h, "U", false), note();
        for (int i = 0; i < 10; ++i) pressKeys(h, "D", false), note();
        if (running() != screen) return {"the arrows left it for " + running()};
        for (const XoUIElement* b : buttons) {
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
    {"ScenePallowFriend", Kind::Screen, [](Walk& w) { w.pressPanel(22); }, "its return button has no key path"},
    {"SceneEmail", Kind::Screen, [](Walk& w) { w.pressPanel(23); },
     "its tabs, rows, ticks and buttons take no keys yet; back leaves it"},
    {"SceneRanking", Kind::Screen, [](Walk& w) { w.pressPanel(24); },
     "its return button lies under the top bar, and the walk does not reach the top bar's membership and sound "
     "buttons; back returns"},
    {"SceneActivityMode", Kind::Screen, [](Walk& w) { w.keysThenDrain("LO"); },
     "only the room cards and quick start are in its focus list: the island panel, the rules, the return and the "
     "page arrows have no key path"},
    {"ScenePointAnswer", Kind::Screen, [](Walk& w) { w.keysThenDrain("O"); },
     "its record arrows, jump, start, rankings, rules and close buttons have no key path"},
    {"SceneGift", Kind::Screen, [](Walk& w) { w.pressPanel(11); },
     "its pager arrows and return button have no key path"},
    {"SceneFree", Kind::Screen, [](Walk& w) { w.pressPanel(17); }, ""},
    {"SceneLottery", Kind::Screen, [](Walk& w) { w.pressPanel(12); }, "its record and report buttons have no key path"},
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
