// Remote-control focus: the confirm/cancel box's keys, the focus ring, moving
// over a screen's rows, the tear-down, desktop keys and the help pop-up.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/focus/WMType.h"
#include "platform/ui/XoUIButton.h"
#include "tests/core/MsgTestSupport.h"
#include "tests/core/RemoteKeySupport.h"

namespace {
// What a screen reads of the focus it cannot write: only the named moves do.
#define READ_ONLY(field, value)                                                                               \
    static_assert(!std::is_assignable_v<decltype((std::declval<TGlobal_Frame_Setting_STB&>().field)), value>, \
                  #field " is written by the named moves alone")
// Each use is checked at compile time: the double parentheses inside decltype keep the member an
// lvalue of a non-const object, so a field that a screen could assign directly stops the build
// instead of failing a test later.
READ_ONLY(m_Save_Top_Select_flag, bool);
READ_ONLY(m_Save_Middle_Select_flag, bool);
READ_ONLY(m_Save_Bottom_Select_flag, bool);
READ_ONLY(m_LockSelectState, bool);
READ_ONLY(m_Save_Top_Select_Index, std::string);
READ_ONLY(m_Save_Middle_Select_Index, std::string);
READ_ONLY(m_Save_Bottom_Select_Index, std::string);
READ_ONLY(m_Save_Select_Index_Get_From_Server, std::string);
READ_ONLY(m_Select_Scene_Name, std::string);
READ_ONLY(m_Pre_Select_Scene_Name, std::string);
// The type goes through as one macro argument because it holds no comma. A type such as a map
// would be split at its comma and would need an alias first.
READ_ONLY(m_FocusTable, std::vector<std::vector<std::string>>);
READ_ONLY(m_ElementFlag, std::string);
READ_ONLY(m_SelectIndex, int);
READ_ONLY(m_TotleItemNumber, int);
READ_ONLY(m_bPopUpMsgBox, bool);
READ_ONLY(m_Direct_Enter_Skill_Page, bool);
READ_ONLY(m_Direct_Enter_Shop_Page, bool);
READ_ONLY(m_PopUpMsgBoxFocus, std::string);
#undef READ_ONLY

// Builds the layout text of one button. PushFunctionName must match a method that TSceneFocusDemo
// binds with XO_BIND, so renaming onPress means changing both places. std::to_string writes six
// decimals, so 0.3 becomes "0.300000".
std::string button(const std::string& name, double x, double y) {
    return "<Element Type=\"XoUIButton\" Name=\"" + name + "\" PushFunctionName=\"onPress\" RelativePosition=\"" +
           std::to_string(x) + "," + std::to_string(y) + "\" RelativeSize=\"0.1,0.1\"/>";
}

// A screen that takes part in focus the customary way: an open box first, then
// the confirm/cancel box, then its own rows; OK presses the focused button.
class TSceneFocusDemo : public XoSingleton<TSceneFocusDemo>, public XoObject {
public:
    // The object name has to be the same text that the fixture registers and passes to addScreen,
    // since the layout refers to its object by that name. The handlers are bound here, before a
    // screen is shown.
    TSceneFocusDemo() : XoObject("TSceneFocusDemo") {
        XO_BIND(onEnter);
        XO_BIND(onExit);
        XO_BIND(onKeyArrowClicked);
        XO_BIND(onKeyEnterClicked);
        XO_BIND(onKeyBackClicked);
        XO_BIND(onKeyboardClicked);
        XO_BIND(onPress);
    }
    // Prepares the focus in a fixed order: the table comes first because focusCell picks its cell
    // out of it.
    void onEnter(XoUIElement* e) {
        m_Root = e;
        auto* frame = XoUIElement::castTo<XoUIFrame>(e);
        if (frame) frame->setEnableKeypad(true);
        auto& stb = TGlobal_Frame_Setting_STB::getInstance();
        // The rows have two, three and one cells, so a move between them can meet a shorter row,
        // where the column has to be cut back.
        stb.setFocusTable({{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}});
        stb.setSceneName(e->getName());
        // Row and cell count from zero here, so 1, 0 is b1, with one row above it and one below.
        // m_SelectIndex counts from one instead.
        stb.focusCell(this, 1, 0, 1.0, FOUCE_TYPE2);
    }
    // Ends the focus state together with the screen and drops the borrowed root pointer, which
    // must not be used once the element tree has gone.
    void onExit(XoUIElement*) {
        TGlobal_Frame_Setting_STB::getInstance().OnExitSTB();
        m_Root = nullptr;
    }
    // Offers a key to the one-button box, then to the confirm/cancel box, then to the screen. A
    // box that used the key returns true, and the early return keeps that same press from also
    // moving the focus behind the box or counting as a back.
    void key(int code) {
        auto& stb = TGlobal_Frame_Setting_STB::getInstance();
        if (stb.CommonMessageBoxYesOption(this, code)) return;
        if (stb.CommonMessageBoxYesNoOption(this, code)) return;
        if (code == KEY_OK) {
            // The focused button is looked up by name at the time of the press, so m_ElementFlag
            // alone decides what OK does. A name that gives no button presses nothing.
            if (auto* b = getChildButtonByName(m_Root, stb.m_ElementFlag)) b->press();
        } else if (code == KEY_EXIT) {
            // Counts only the backs that neither box took, which is how a test tells a cancelled
            // box from a back that reached the screen.
            backs++;
        } else if (!stb.LeftRightKeyOption(this, code, 1.0, FOUCE_TYPE2)) {
            // Also reached by a left or right that could not move, such as left on b1, because
            // LeftRightKeyOption returns false for it. The vertical move does not use such a key
            // either, so the focus stays.
            stb.UpDownKeyOption(this, code, 1.0, FOUCE_TYPE2);
        }
    }
    // The arrow, OK, back and desktop handlers all end in key(), so every kind of input meets the
    // boxes and the rows in the same order.
    void onKeyArrowClicked(XoUIElement*, int k) { key(k); }
    void onKeyEnterClicked(XoUIElement*) { key(KEY_OK); }
    void onKeyBackClicked(XoUIElement*) { key(KEY_EXIT); }
    void onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
        // A result of 0 means that the message has no remote key. It covers the release of a key
        // too, so pressing and letting go acts once and not twice.
        if (int k = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam)) key(k);
    }
    // Names are kept in the order of the presses. Neither entering nor leaving the screen empties
    // the list, so a test that compares all of it must allow for presses made before.
    void onPress(XoUIElement* e) { pressed.push_back(e->getName()); }

    // Borrowed, not owned: set at entry and null again after the exit.
    XoUIElement* m_Root = nullptr;
    std::vector<std::string> pressed;
    int backs = 0;
};
}  // namespace

// Offers the same elements as two screens. SceneFocus is bound to the demo object, which sets up
// its focus at entry; ScenePlain has no object, so a test on it makes each focus call itself and
// nothing tears the focus down on leaving.
class Focus : public MsgScreenTest {
protected:
    Focus() {
        // The factory hands out the address of the singleton, so the object that the layout binds
        // is the one whose pressed and backs a test reads.
        XoObjectRegistry::getInstance().registerObject("TSceneFocusDemo",
                                                       [] { return &TSceneFocusDemo::getInstance(); });
        // a1 and a2 lie inside the container rowA while the other buttons sit directly under the
        // root, so a lookup by name has to go below the first level. The rows lie at heights 0.8,
        // 0.5 and 0.2, from top to bottom in the order of the focus table.
        std::string body =
            "<Element Type=\"XoUIContainer\" Name=\"rowA\" RelativePosition=\"0.5,0.8\" "
            "RelativeSize=\"1,0.2\">" +
            button("a1", 0.3, 0.5) + button("a2", 0.6, 0.5) + "</Element>" + button("b1", 0.2, 0.5) +
            button("b2", 0.4, 0.5) + button("b3", 0.6, 0.5) + button("c1", 0.5, 0.2);
        addScreen("SceneFocus", "TSceneFocusDemo", body);
        addScreen("ScenePlain", "", body);
    }
    // Runs one frame after the switch, before a test looks for elements or reads the focus of the
    // new screen.
    void show(const char* name) {
        replaceScene(name, false);
        h.frame();
    }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    XoUIElement* ring() { return stb().getCheckBox(); }
    XoUIElement* root() { return h.runningFrame(); }
    // The picture is two levels down: the first child of the check box is its look, and the first
    // child of that look carries the file. Where there is no picture to name, a text in brackets
    // comes back, so a failed comparison tells what was absent.
    std::string ringPictureShown() {
        XoUIElement* r = ring();
        if (!r) return "(no ring)";
        auto* look = XoUIElement::castTo<XoUICheckBox>(r) ? r->getChildren().front().get() : nullptr;
        return look && !look->getChildren().empty() ? look->getChildren().front()->getFile() : "(no picture)";
    }
    // Counts by name through the whole tree below e, without e itself. This finds a ring left
    // behind under another element, which getCheckBox() would not show because it knows one ring
    // at most.
    int ringsUnder(XoUIElement* e) {
        int n = 0;
        for (auto& c : e->getChildren())
            n += (c->getName() == TGlobal_Frame_Setting_STB::kCheckBoxName) + ringsUnder(c.get());
        return n;
    }
};

// Each case opens a box of its own and feeds it keys one at a time. The second case also shows
// that left stops at confirm instead of wrapping to cancel, and back cancels even while confirm
// has the focus.
TEST_F(Focus, ConfirmCancelBoxTakesTheKeys) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        // One entry for each key, in the same order; the loop indexes both lists with the same i,
        // so they must be equally long. Up and down count as used although they change nothing,
        // which keeps them from the screen behind.
        std::vector<bool> used;
        std::optional<int> result;  // callback code, none: still open
        // The button name left in m_PopUpMsgBoxFocus after the last key, read even when the box
        // has already closed.
        std::string focus;
    } cases[] = {
        {"OK at once confirms", {KEY_OK}, {true}, RET_CONFIRM, "btnConfirm"},
        {"left twice keeps confirm", {KEY_LEFT, KEY_LEFT, KEY_OK}, {true, true, true}, RET_CONFIRM, "btnConfirm"},
        {"right then OK cancels", {KEY_RIGHT, KEY_OK}, {true, true}, RET_CANCEL, "btnCancel"},
        {"right, left, OK confirms", {KEY_RIGHT, KEY_LEFT, KEY_OK}, {true, true, true}, RET_CONFIRM, "btnConfirm"},
        {"back cancels on confirm", {KEY_EXIT}, {true}, RET_CANCEL, "btnConfirm"},
        {"up and down do nothing", {KEY_UP, KEY_DOWN}, {true, true}, std::nullopt, "btnConfirm"},
        {"other codes are not used", {37, 0, 10, 13}, {false, false, false, false}, std::nullopt, "btnConfirm"},
    };
    // A new box starts on confirm whatever the case before left behind: the case ending on
    // btnCancel is followed by one that goes right, then left, and confirms.
    for (auto& c : cases) {
        Calls calls;
        msgs().showAlertWithYesAndNo("sure?", nullptr, calls.fn());
        h.frame();
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(stb().CommonMessageBoxYesNoOption(root(), c.keys[i]), c.used[i]) << c.what << " key " << i;
        EXPECT_EQ(stb().m_PopUpMsgBoxFocus, c.focus) << c.what;
        if (c.result) {
            EXPECT_EQ(calls.codes(), std::vector<int>{*c.result}) << c.what;
            // A decision has to take the box out of the element tree as well as call back, and the
            // callback comes exactly once.
            EXPECT_EQ(h.find("MsgBoxConfirmCancel"), nullptr) << c.what;
        } else {
            EXPECT_TRUE(calls.got.empty()) << c.what;
            // A box without a decision is still open here and is closed by hand, so that the next
            // case starts with its own box alone.
            msgs().clearMsg(MSG_TYPE_CONFIRMCANCEL);
        }
    }
}

// Status 1 is the look of the focused button and 0 that of the other, so after each move exactly
// one of the two must show 1.
TEST_F(Focus, ButtonLooksFollowTheBoxFocus) {
    msgs().showAlertWithYesAndNo("sure?");
    h.frame();
    auto* confirm = h.findAs<XoUIButton>("btnConfirm");
    auto* cancel = h.findAs<XoUIButton>("btnCancel");
    stb().CommonMessageBoxYesNoOption(root(), KEY_RIGHT);
    EXPECT_EQ(confirm->getButtonStatus(), 0);
    EXPECT_EQ(cancel->getButtonStatus(), 1);
    stb().CommonMessageBoxYesNoOption(root(), KEY_LEFT);
    EXPECT_EQ(confirm->getButtonStatus(), 1);
    EXPECT_EQ(cancel->getButtonStatus(), 0);
    // The last focus stays after the box closes, until the next box opens.
    stb().CommonMessageBoxYesNoOption(root(), KEY_RIGHT);
    // OK closes the box, so the confirm and cancel pointers are not used after this line; only the
    // stored name is read.
    stb().CommonMessageBoxYesNoOption(root(), KEY_OK);
    EXPECT_EQ(stb().m_PopUpMsgBoxFocus, "btnCancel");
}

TEST_F(Focus, WithoutABoxNoKeyIsUsed) {
    msgs().showAlertWithYes("a one-button box is not the confirm/cancel box");
    h.frame();
    // The focus is put on cancel by hand because a newly opened box starts on confirm: a key that
    // wrongly reset or moved the focus would then show.
    stb().focusBoxButton("btnCancel");
    for (int key : {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_OK, KEY_EXIT}) {
        EXPECT_FALSE(stb().CommonMessageBoxYesNoOption(root(), key)) << key;
        EXPECT_EQ(stb().m_PopUpMsgBoxFocus, "btnCancel");
    }
    // The one-button box is still there after all six keys, OK and back included, since this
    // method leaves that box to CommonMessageBoxYesOption.
    EXPECT_NE(shown(MSG_TYPE_CONFIRM), nullptr);
    // A null owner is accepted and the key is reported as not used.
    EXPECT_FALSE(stb().CommonMessageBoxYesNoOption(nullptr, KEY_OK));
}

// Types 1 to 7 each choose the picture of their own number, so 5 gives sel5.png. No type, 0, 8 and
// -2 lie outside that range and fall back to the first picture.
TEST_F(Focus, RingPictureByFocusType) {
    show("ScenePlain");
    struct Case {
        std::optional<int> type;
        const char* picture;
    } cases[] = {{std::nullopt, "ui/common/sel1.png"},
                 {1, "ui/common/sel1.png"},
                 {2, "ui/common/sel2.png"},
                 {3, "ui/common/sel3.png"},
                 {4, "ui/common/sel4.png"},
                 {5, "ui/common/sel5.png"},
                 {6, "ui/common/sel6.png"},
                 {7, "ui/common/sel7.png"},
                 {0, "ui/common/sel1.png"},
                 {8, "ui/common/sel1.png"},
                 {-2, "ui/common/sel1.png"}};
    for (auto& c : cases) {
        // No tear-down runs between the cases, so each call must take away the ring of the one
        // before, which the count of one confirms.
        stb().CreateFocusCheckBox(root(), std::string("b2"), 1.0, nullptr, c.type);
        // The -99 only labels the case without a type in a failure message and is never passed to
        // the ring.
        EXPECT_EQ(ringPictureShown(), c.picture) << c.type.value_or(-99);
        EXPECT_EQ(ringsUnder(root()), 1);
    }
}

TEST_F(Focus, RingIsDrawnAboveTheElementAndReplacedByTheNextCall) {
    show("ScenePlain");
    stb().CreateFocusCheckBox(root(), std::string("a1"), 0.5, nullptr, FOUCE_TYPE3);
    XoUIElement* a1 = h.find("a1");
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getParent(), a1) << "the ring is the element's own top-most child";
    EXPECT_EQ(ring()->getAnchorPoint(), (XoPoint{0.5, 0.5}));
    EXPECT_EQ(ring()->getName(), "XoUICheckBoxGlobleStb");
    EXPECT_EQ(ring()->getDrawHint(), XoDrawHint::FocusRing) << "the renderer knows the ring by its hint";
    expectRingOn(h, "a1", 0.5);
    // a1 is inside rowA and b3 directly under the root, so the old ring has to be removed from a
    // different parent than the one that gets the new ring.
    stb().CreateFocusCheckBox(root(), std::string("b3"), 2.0);
    EXPECT_EQ(ringsUnder(root()), 1);
    expectRingOn(h, "b3", 2.0);
}

TEST_F(Focus, RingFollowsTheScaleOfTheElementAndLetsItsTouchesThrough) {
    show("SceneFocus");
    // The touch at the end is compared with the whole list, so presses kept from before must go
    // first.
    TSceneFocusDemo::getInstance().pressed.clear();
    XoUIElement* b2 = h.find("b2");
    // The element is scaled before the ring is made and again afterwards. The ring has to fit both
    // times without a second call, which works because it is a child and takes on the scale of its
    // parent.
    b2->setScale(1.5);
    stb().CreateFocusCheckBox(root(), std::string("b2"), 0.8);
    expectRingOn(h, "b2", 0.8);
    b2->setScale(1.1);  // the element grows as it is focused: its ring with it
    expectRingOn(h, "b2", 0.8);
    h.touch("b2");
    EXPECT_EQ(std::vector<std::string>{"b2"}, TSceneFocusDemo::getInstance().pressed)
        << "a touch on the ringed element reaches it";
}

TEST_F(Focus, RingInAnElementThatClipsGoesJustAboveIt) {
    show("ScenePlain");
    XoUIElement* rowA = h.find("rowA");
    // An element that clips cuts its children at its own edge, and a ring around the outside would
    // be lost there. The ring therefore becomes a sibling under the same parent.
    rowA->setClippingEnabled(true);
    stb().CreateFocusCheckBox(root(), std::string("rowA"), 1.0);
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getParent(), rowA->getParent());
    expectRingOn(h, "rowA", 1.0);
}

// An element placed by a corner or an edge (its anchor point there): the ring
// lies around its box, not around that point, whether it goes inside the
// element or beside it (an element that clips, scaled).
TEST_F(Focus, RingIsCentredOnTheBoxOfAnElementAnchoredOnAnEdge) {
    show("ScenePlain");
    // The same rowA goes through both placements, and the call in the second pass replaces the
    // ring of the first.
    for (bool clips : {false, true}) {
        SCOPED_TRACE(clips ? "beside an element that clips" : "inside the element");
        XoUIElement* rowA = h.find("rowA");
        rowA->setClippingEnabled(clips);
        // With the anchor on a corner, the element's position is that corner. A ring centred on
        // the position would lie half a box off in both directions.
        rowA->setAnchorPoint(0, 1);
        // Only the ring beside the element needs the scale worked into it, as it does not inherit
        // it: at 1.2 it must be 1.2 times as large to fit the box. A ring inside grows with its
        // parent.
        rowA->setScale(clips ? 1.2 : 1.0);
        stb().CreateFocusCheckBox(root(), std::string("rowA"), 1.0);
        ASSERT_NE(ring(), nullptr);
        expectRingOn(h, "rowA", 1.0);
    }
}

TEST_F(Focus, NameNotFoundRemovesTheOldRingAndPlacesNone) {
    show("ScenePlain");
    stb().CreateFocusCheckBox(root(), std::string("b1"), 1.0);
    ASSERT_NE(ring(), nullptr);
    // Tries a name that matches no element and then no name at all; both must end without a ring
    // and with the same log line.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>("missing"), std::optional<std::string>()}) {
        // Cleared in each pass, so the line found below comes from this call and not from the pass
        // before.
        h.clearLog();
        stb().CreateFocusCheckBox(root(), name, 1.0);
        EXPECT_EQ(ring(), nullptr);
        EXPECT_EQ(ringsUnder(root()), 0);
        EXPECT_TRUE(h.logContains("CreateFocusCheckBox: no element"));
        // Puts a ring back, so that the next pass, and the call without an owner after the loop,
        // again have an old ring to remove.
        stb().CreateFocusCheckBox(root(), std::string("b1"), 1.0);
    }
    // An owner without a root finds nothing either.
    stb().CreateFocusCheckBox(nullptr, std::string("b1"), 1.0);
    EXPECT_EQ(ringsUnder(root()), 0);
}

TEST_F(Focus, TearDownClearsTheStateAndTheRing) {
    show("ScenePlain");
    auto& s = stb();
    using Row = TGlobal_Frame_Setting_STB::Row;
    s.setFocusTable({{"b1", "b2"}});
    // Gives all three rows a saved entry, so the tear-down has something to clear in each. Middle
    // comes last and is the row left on.
    for (Row row : {Row::Top, Row::Bottom, Row::Middle}) s.focusRow(row, std::string("b1"), 1);
    // Fills what focusRow does not: the lock and the cell of the list.
    s.focusListCell("b1", 1);
    s.setSceneName("ScenePlain");
    s.CreateFocusCheckBox(root(), s.m_ElementFlag, 1.0);
    s.OnExitSTB();
    EXPECT_EQ(s.m_SelectIndex, 0);
    EXPECT_FALSE(s.m_Save_Top_Select_flag || s.m_Save_Middle_Select_flag || s.m_Save_Bottom_Select_flag);
    EXPECT_FALSE(s.m_LockSelectState);
    EXPECT_FALSE(s.m_ElementFlag || s.m_Save_Top_Select_Index || s.m_Save_Middle_Select_Index ||
                 s.m_Save_Bottom_Select_Index || s.m_Save_Select_Index_Get_From_Server);
    EXPECT_TRUE(s.m_FocusTable.empty());
    EXPECT_EQ(ring(), nullptr);
    EXPECT_EQ(ringsUnder(root()), 0);
    // The tear-down moves the current scene name into the previous one before clearing it, so the
    // next screen can still tell where the player came from.
    EXPECT_EQ(s.m_Pre_Select_Scene_Name, "ScenePlain");
    EXPECT_FALSE(s.m_Select_Scene_Name);
    // The next call has nothing to remove and places its ring.
    s.CreateFocusCheckBox(root(), std::string("b2"), 1.0);
    // One ring, and on a live element: the tear-down kept no reference to the old one that this
    // call could stumble over.
    EXPECT_EQ(ringsUnder(root()), 1);
}

// ScenePlain has no object that calls OnExitSTB on leaving, so the ring goes only because its
// element tree goes. getCheckBox() must then return null rather than a pointer to a removed
// element.
TEST_F(Focus, RingGoesWithItsElementTree) {
    show("ScenePlain");
    stb().CreateFocusCheckBox(root(), std::string("b1"), 1.0);
    show("SceneTwo");
    EXPECT_EQ(ring(), nullptr);
    stb().CreateFocusCheckBox(root(), std::string("b1"), 1.0);  // nothing to remove, nothing found
    EXPECT_EQ(ring(), nullptr);
}

// A flat list is a table of one row, so both kinds go through the same two methods. A move to
// another row takes that row's saved entry if it has one, else the same column, cut to the row's
// length: from b3, up gives a2, and down again gives b3 and not b2.
TEST_F(Focus, FlatListAndRowsWithTheSameSteps) {
    show("ScenePlain");
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> table;
        std::string start;
        std::vector<int> keys;
        // One entry for each key, telling whether either method moved the focus.
        std::vector<bool> moved;
        std::string end;
        // The position within the row, counted from one: b3 is 3, whichever row it stands in.
        int index;
    } cases[] = {
        {"flat: left on the first stays", {{"b1", "b2", "b3"}}, "b1", {KEY_LEFT}, {false}, "b1", 1},
        {"flat: right to the end, no wrap",
         {{"b1", "b2", "b3"}},
         "b1",
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         {true, true, false},
         "b3",
         3},
        {"flat: up and down have no row", {{"b1", "b2", "b3"}}, "b2", {KEY_UP, KEY_DOWN}, {false, false}, "b2", 2},
        {"rows: down keeps the column", {{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "a2", {KEY_DOWN}, {true}, "b2", 2},
        {"rows: down to a shorter row takes its last",
         {{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}},
         "b3",
         {KEY_DOWN},
         {true},
         "c1",
         1},
        {"rows: back up returns to the saved entry",
         {{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}},
         "b3",
         {KEY_UP, KEY_DOWN},
         {true, true},
         "b3",
         3},
        {"rows: up past the top stays", {{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}}, "a1", {KEY_UP}, {false}, "a1", 1},
        {"rows: left on a row's first stays",
         {{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}},
         "b1",
         {KEY_LEFT},
         {false},
         "b1",
         1},
    };
    for (auto& c : cases) {
        auto& s = stb();
        // Forgets the saved entries of the case before. Otherwise a remembered b3 would win over
        // the column rule in the next case.
        s.OnExitSTB();
        s.setFocusTable(c.table);
        // Finds the start cell as row and column counted from zero, which is what focusCell takes.
        auto at = [&]() {
            for (size_t r = 0; r < c.table.size(); ++r)
                for (size_t k = 0; k < c.table[r].size(); ++k)
                    if (c.table[r][k] == c.start) return std::make_pair((int)r, (int)k);
            return std::make_pair(-1, -1);
        }();
        // Stops the test if the start cannot be focused, since the keys that follow would then run
        // from some other place.
        ASSERT_TRUE(s.focusCell(root(), at.first, at.second, 1.0)) << c.what;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The second method runs only when the first did not move, the same order as in
            // TSceneFocusDemo::key, so one key never makes two moves.
            bool moved = s.LeftRightKeyOption(root(), c.keys[i], 1.0) || s.UpDownKeyOption(root(), c.keys[i], 1.0);
            EXPECT_EQ(moved, c.moved[i]) << c.what << " key " << i;
        }
        EXPECT_EQ(s.m_ElementFlag, c.end) << c.what;
        EXPECT_EQ(s.m_SelectIndex, c.index) << c.what;
        ASSERT_NE(ring(), nullptr) << c.what;
        EXPECT_EQ(ring()->getParent(), h.find(c.end)) << c.what;
        EXPECT_EQ(ringsUnder(root()), 1) << c.what;
    }
}

// Table rows 0, 1 and 2 stand for top, middle and bottom. The walk goes a2, b2, c1: the column is
// kept on the way down until the last row has only one cell.
TEST_F(Focus, RowFlagsFollowTheFocusedRow) {
    show("ScenePlain");
    auto& s = stb();
    s.setFocusTable({{"a1", "a2"}, {"b1", "b2", "b3"}, {"c1"}});
    s.focusCell(root(), 0, 1, 1.0);
    EXPECT_TRUE(s.m_Save_Top_Select_flag);
    EXPECT_EQ(s.m_Save_Top_Select_Index, "a2");
    s.UpDownKeyOption(root(), KEY_DOWN, 1.0);
    EXPECT_FALSE(s.m_Save_Top_Select_flag);
    EXPECT_TRUE(s.m_Save_Middle_Select_flag);
    s.UpDownKeyOption(root(), KEY_DOWN, 1.0);
    EXPECT_TRUE(s.m_Save_Bottom_Select_flag);
    EXPECT_FALSE(s.m_Save_Middle_Select_flag);
    EXPECT_EQ(s.m_Save_Bottom_Select_Index, "c1");
}

// The named moves keep one row's flag on and say what each leaves alone.
TEST_F(Focus, NamedMovesKeepOneRowOnAndTheirOwnFields) {
    using Row = TGlobal_Frame_Setting_STB::Row;
    // Works on the state alone, with no screen shown: these moves draw no ring and need no element
    // of the given name.
    auto& s = stb();
    s.OnExitSTB();
    auto rows = [&] {
        return std::vector<bool>{s.m_Save_Top_Select_flag, s.m_Save_Middle_Select_flag, s.m_Save_Bottom_Select_flag};
    };
    s.focusRow(Row::Top, std::string("a1"), 2);
    EXPECT_EQ(rows(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(s.m_ElementFlag, "a1");
    EXPECT_EQ(s.savedEntry(Row::Top), "a1");
    // Into another row: the element, the saved entries and the index stay unless given.
    s.enterRow(Row::Bottom);
    // Without an index, enterRow changes the row flags only; a1 and 2 remain from the focusRow
    // call above.
    EXPECT_EQ(rows(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(s.m_ElementFlag, "a1");
    EXPECT_EQ(s.m_SelectIndex, 2);
    // A given index is taken even when it is 0, so 0 does not mean "leave it as it is".
    s.enterRow(Row::Middle, 0);
    EXPECT_EQ(rows(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.m_SelectIndex, 0);
    // A list under the bottom row: that row alone, held, its cell the element.
    s.focusListCell("cell3", 4, Row::Bottom);
    EXPECT_EQ(rows(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(s.m_LockSelectState);
    EXPECT_EQ(s.m_Save_Select_Index_Get_From_Server, "cell3");
    EXPECT_EQ(s.m_ElementFlag, "cell3");
    EXPECT_EQ(s.m_SelectIndex, 4);
    // The cell of a list is kept in its own field and not as the saved entry of the row, so
    // returning to the bottom row does not look for cell3 in the table.
    EXPECT_FALSE(s.savedEntry(Row::Bottom));
    // A row of the table made again grows the table to hold it.
    s.setFocusRow(2, {"c1"});
    // Setting row 2 of an empty table makes three rows, with 0 and 1 empty. Filling row 0
    // afterwards replaces it in place, so the size stays 3.
    EXPECT_EQ(s.m_FocusTable, (std::vector<std::vector<std::string>>{{}, {}, {"c1"}}));
    s.setFocusRow(0, {"a1", "a2"});
    EXPECT_EQ(s.m_FocusTable[0], (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(s.m_FocusTable.size(), 3u);
    // The tear-down forgets the list's cell too.
    s.OnExitSTB();
    EXPECT_FALSE(s.m_Save_Select_Index_Get_From_Server);
    EXPECT_EQ(rows(), (std::vector<bool>{false, false, false}));
}

// Only a key-down message is translated. The release of key_a, a character message and keys
// without a remote meaning, key_numpad4 among them, give 0, which callers take as no key.
TEST_F(Focus, DesktopKeys) {
    struct Case {
        int message, key, remote;
    } cases[] = {
        {WMType::WM_KEYDOWN, KEYType::key_left, KEY_LEFT},
        {WMType::WM_KEYDOWN, KEYType::key_up, KEY_UP},
        {WMType::WM_KEYDOWN, KEYType::key_right, KEY_RIGHT},
        {WMType::WM_KEYDOWN, KEYType::key_down, KEY_DOWN},
        {WMType::WM_KEYDOWN, KEYType::key_a, KEY_OK},
        {WMType::WM_KEYDOWN, KEYType::key_s, KEY_EXIT},
        {WMType::WM_KEYUP, KEYType::key_a, 0},
        {WMType::WM_CHAR, KEYType::key_left, 0},
        {WMType::WM_KEYDOWN, KEYType::key_b, 0},
        {WMType::WM_KEYDOWN, KEYType::key_numpad4, 0},
    };
    for (auto& c : cases) EXPECT_EQ(TGlobal_Frame_Setting_STB::desktopKeyToRemote(c.message, c.key), c.remote);
    // These are the message numbers of Windows and, below, its virtual key codes. Digits and
    // letters equal their ASCII capitals, so 0 is 48 and Z is 90.
    EXPECT_EQ(WMType::WM_KEYDOWN, 256);
    EXPECT_EQ(WMType::WM_KEYUP, 257);
    EXPECT_EQ(WMType::WM_CHAR, 258);
    EXPECT_EQ(KEYType::key_0, 48);
    EXPECT_EQ(KEYType::key_9, 57);
    EXPECT_EQ(KEYType::key_z, 90);
    EXPECT_EQ(KEYType::key_numpad9, 105);
    EXPECT_EQ(KEYType::key_numpad_multiply, 106);
    EXPECT_EQ(KEYType::key_numpad_add, 107);
    // The step from 107 to 109 is no slip: in the Windows codes 108 belongs to the separator key.
    EXPECT_EQ(KEYType::key_numpad_sub, 109);
    EXPECT_EQ(KEYType::key_numpad_divide, 111);
}

TEST_F(Focus, AScreenDrivenByTheRemoteKeys) {
    auto& demo = TSceneFocusDemo::getInstance();
    show("SceneFocus");
    EXPECT_EQ(stb().m_ElementFlag, "b1");
    EXPECT_EQ(stb().m_Select_Scene_Name, "SceneFocus");
    // The focus goes from b1 to b2 and b3, and the third press finds no cell to its right, so OK
    // presses b3 once.
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_RIGHT);  // the row's end: stays
    h.keyOk();
    EXPECT_EQ(demo.pressed, std::vector<std::string>{"b3"});
    h.keyArrow(KEY_UP);
    EXPECT_EQ(stb().m_ElementFlag, "a2");
    // The desktop keys take the same way as the remote ones: left moves from a2 to a1, and A
    // stands for OK and presses it.
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_left);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    EXPECT_EQ(demo.pressed, (std::vector<std::string>{"b3", "a1"}));
    // An open confirm/cancel box takes the keys first; the screen's focus stays.
    Calls calls;
    msgs().showAlertWithYesAndNo("leave?", nullptr, calls.fn());
    h.frame();
    // The box uses both arrows. Right moves its own focus to cancel, while the screen stays on a1.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(stb().m_ElementFlag, "a1");
    h.keyBack();
    EXPECT_EQ(calls.codes(), std::vector<int>{RET_CANCEL});
    EXPECT_EQ(demo.backs, 0);
    // A one-button box takes OK and back; arrows reach the screen.
    msgs().showAlertWithYes("info", nullptr, calls.fn());
    h.frame();
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(stb().m_ElementFlag, "a2");
    // A box with one button has nothing to cancel, so back closes it with RET_CONFIRM, the second
    // code in the list.
    h.keyBack();
    EXPECT_EQ(calls.codes(), (std::vector<int>{RET_CANCEL, RET_CONFIRM}));
    EXPECT_EQ(demo.pressed.size(), 2u);
    // With no box left, the same key now reaches the screen and counts as its first back.
    h.keyBack();
    EXPECT_EQ(demo.backs, 1);
    // Leaving the screen tears the focus down.
    show("SceneTwo");
    // Replacing the scene runs onExit of the demo screen, which calls OnExitSTB; no call in the
    // test itself clears the focus.
    EXPECT_FALSE(stb().m_ElementFlag);
    EXPECT_EQ(stb().m_Pre_Select_Scene_Name, "SceneFocus");
    EXPECT_EQ(ring(), nullptr);
}

TEST_F(Focus, KeyControlLearnPopUp) {
    show("ScenePlain");
    auto& learn = TKeyControlLearn::getInstance();
    // Without a parent nothing is created and m_Root stays null, so closing afterwards has nothing
    // to do.
    EXPECT_EQ(learn.createKeyControlLearn(nullptr), nullptr);
    EXPECT_EQ(learn.m_Root, nullptr);
    learn.returnActionCallback();  // none open: nothing
    auto pop = learn.createKeyControlLearn(root());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getParent(), root());
    EXPECT_EQ(learn.m_Root, pop.get());
    EXPECT_NE(h.find("ArrowKey"), nullptr);
    learn.returnActionCallback();
    EXPECT_EQ(learn.m_Root, nullptr);
    // The tree is searched instead of asking pop, because the local pointer still refers to the
    // element after it has been taken off the screen.
    EXPECT_EQ(h.find("KeyControlLearn"), nullptr);
}
