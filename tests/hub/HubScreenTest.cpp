// The hub screen: entry with the switches, the grading of its mode pages,
// swipes and tracking on the manual clock, the slide to a page, the pages
// opening their modes, and the exit question.
#include <cmath>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "hub/TProtocolProcessorUIIslandPanel.h"
#include "platform/engine/XoDirector.h"
#include "tests/hub/HubTestSupport.h"

using namespace hubtest;

namespace {
class HubScreen : public HubFixture {
protected:
    void expectGrade(int i, double scale, int grey, int z) {
        XoUIElement* p = page(i);
        ASSERT_NE(nullptr, p) << i;
        EXPECT_NEAR(scale, p->getScaleX(), 1e-9) << "page " << i;
        EXPECT_NEAR(scale, p->getScaleY(), 1e-9) << "page " << i;
        EXPECT_EQ(z, p->getZOrder()) << "page " << i;
        for (const char* name : {"QmImageMode", "QmImageMode_sel"}) {
            XoArmature* a = armature(i, name);
            ASSERT_NE(nullptr, a);
            EXPECT_EQ((XoColor{(uint8_t)grey, (uint8_t)grey, (uint8_t)grey}), a->getColor()) << "page " << i;
        }
    }
    int animation(int i) {
        XoArmature *a = armature(i), *b = armature(i, "QmImageMode_sel");
        EXPECT_EQ(a->getCurrentAnimationId(), b->getCurrentAnimationId()) << "both armatures play alike";
        return a->getCurrentAnimationId();
    }
    // A point on the page strip above the pages' buttons, this many pages right of the centre.
    XoPoint onStrip(double pages) {
        auto* c = hub().pageContainer();
        XoSize s = c->getContentSize();
        return c->convertToWorldSpace({s.width / 2 + pages * s.width * c->getPageWidth(), s.height * 0.8});
    }
};
}  // namespace

TEST_F(HubScreen, LoginLeadsToTheHubWithItsThreePagesGradedAroundTheStagePage) {
    enterHub();
    EXPECT_EQ("SceneIsland", g().m_sPrveSceneName.value_or(""));
    EXPECT_EQ(3, hub().m_PageCount);
    EXPECT_EQ(1, hub().pageContainer()->getCurrentPage());
    h.frame();
    expectGrade(0, 0.81, 127, -1);
    expectGrade(1, 1, 255, 0);
    expectGrade(2, 0.81, 127, -1);
    EXPECT_EQ(0, animation(0));
    EXPECT_EQ(1, animation(1));
    EXPECT_EQ(0, animation(2));
    // The top bar and the opened panel are under the hub.
    EXPECT_NE(nullptr, h.find("LayerTopInfoStyle2"));
    ASSERT_NE(nullptr, panel().m_Root);
    EXPECT_EQ(-1, panel().m_Root->getZOrder());
    EXPECT_TRUE(panel().m_isShowPanel);
}

TEST_F(HubScreen, WithoutProgrammeModeTheHubHasTwoPages) {
    enterHub(without(allOn(), {10}));
    EXPECT_EQ(2, hub().m_PageCount);
    EXPECT_EQ(2, hub().pageContainer()->getPageCount());
    EXPECT_EQ(nullptr, page(2));
    h.frame();
    expectGrade(0, 0.81, 127, -1);
    expectGrade(1, 1, 255, 0);
    int calls = 0;
    hub().gotoPage(2, 0.5, &hub(), [&](XoObject*) { ++calls; });
    h.advance(1);
    EXPECT_EQ(0, calls);
    EXPECT_EQ(nullptr, hub().m_Sender);
    // A swipe to the right stops at the last page there is.
    h.swipe(onStrip(0), onStrip(-1.4));
    h.advance(0.5);
    EXPECT_EQ(1, hub().m_LastPageIndex);
}

TEST_F(HubScreen, ASwipeTowardsTheProgrammePageGradesItCurrentAndLeansTheFloor) {
    enterHub();
    h.frame();
    XoUIElement* floor = h.find("QmImageFloor");
    ASSERT_NE(nullptr, floor);
    const double pageWidth = hub().pageContainer()->getContentSize().width * hub().pageContainer()->getPageWidth();

    h.swipe(onStrip(0), onStrip(-1));
    // The drag ended exactly on page 2: the tracking graded it on the way.
    h.advance(0.05);
    EXPECT_EQ(2, hub().m_LastPageIndex);
    h.advance(0.3);
    expectGrade(0, 0.765, 51, -2);
    expectGrade(1, 0.81, 127, -1);
    expectGrade(2, 1, 255, 0);
    EXPECT_NEAR(-pageWidth * TSceneIslandNew::kSkewPerPoint, floor->getSkewX(), 1e-6);
    // The strip came to rest on page 2: the current-page animation moved there.
    EXPECT_EQ(2, hub().pageContainer()->getCurrentPage());
    EXPECT_EQ(0, animation(1));
    EXPECT_EQ(1, animation(2));
    EXPECT_EQ(2, hub().m_LastPageIndexAnimation);
    // The same index again changes nothing.
    hub().onCurrentIndexCallback(2);
    EXPECT_EQ(1, animation(2));
    // A drag from a page does not press it.
    EXPECT_EQ("SceneIsland", running());
    h.advance(2);
    EXPECT_EQ("SceneIsland", running());
}

TEST_F(HubScreen, AShortSwipeSettlesBackAndPageThreeGradesPastTheLast) {
    enterHub();
    h.frame();
    h.swipe(onStrip(0), onStrip(-0.3));
    h.advance(0.5);
    EXPECT_EQ(1, hub().pageContainer()->getCurrentPage());
    EXPECT_EQ(1, hub().m_LastPageIndex);
    expectGrade(1, 1, 255, 0);

    hub().changePage(3);
    h.advance(0.2);
    expectGrade(0, 0.7, 25, -3);
    expectGrade(1, 0.765, 51, -2);
    expectGrade(2, 0.81, 127, -1);
    // Index 3 moves the animation off every page.
    hub().onCurrentIndexCallback(3);
    h.frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, animation(i)) << i;
}

TEST_F(HubScreen, GotoPageSlidesOnePageInHalfASecondThenCallsOnce) {
    enterHub();
    h.frame();
    XoUIElement* strip = hub().m_PageElement;
    ASSERT_NE(nullptr, strip);
    const double x0 = strip->getPosition().x;
    const double pageWidth = strip->getContentSize().width / 3;
    int calls = 0;
    XoObject* got = nullptr;
    hub().gotoPage(0, 0.5, &hub(), [&](XoObject* s) { ++calls, got = s; });
    h.advance(0.45);
    EXPECT_EQ(0, calls);
    h.advance(0.1);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(&hub(), got);
    EXPECT_NEAR(x0 + pageWidth, strip->getPosition().x, 1e-6);
    EXPECT_EQ(0, hub().m_LastPageIndex) << "the tracking graded the pages it passed";
    h.advance(1);
    EXPECT_EQ(1, calls);

    // Outside the pages, or with a negative time: nothing, and nothing is called.
    struct Case {
        int index;
        double seconds;
    } cases[] = {{-1, 0.5}, {3, 0.5}, {1, -0.1}};
    for (const auto& c : cases) {
        hub().m_Sender = nullptr;
        hub().gotoPage(c.index, c.seconds, &hub(), [&](XoObject*) { ++calls; });
        h.advance(1);
        EXPECT_EQ(nullptr, hub().m_Sender) << c.index;
        EXPECT_EQ(1, calls) << c.index;
    }
}

TEST_F(HubScreen, ATouchedPageOpensItsModeAfterItsAnimationAndHalfASecondItsButtonAtOnce) {
    enterHub();
    h.frame();
    ASSERT_TRUE(press(page(0)->getChildElement("QmImageMode")));
    h.frame();
    EXPECT_EQ(2, armature(0)->getCurrentAnimationId());
    EXPECT_EQ(2, armature(0, "QmImageMode_sel")->getCurrentAnimationId());
    const double touched = armature(0)->getAnimationDuration(TSceneIslandNew::ANI_TOUCHED);
    h.advance(touched + TSceneIslandNew::kTouchWait - 0.1);
    EXPECT_EQ("SceneIsland", running());
    h.advance(0.2);
    EXPECT_EQ("SceneActivityMode", running());
    EXPECT_EQ(nullptr, hub().m_Root);
    EXPECT_EQ(nullptr, hub().m_PageElement);

    // Back on the duel screen (its menu still on its way) returns to the hub,
    // entered anew on page 1.
    takeDuelEntryRequests();
    h.keyBack();
    h.frame();
    ASSERT_EQ("SceneIsland", running());
    ASSERT_NE(nullptr, hub().m_Root);
    takeEntryRequests();
    answerGift();
    EXPECT_EQ(1, hub().m_LastPageIndex);
    ASSERT_TRUE(h.touch("QmButtonMode2"));
    h.frame();
    EXPECT_EQ("SceneHallZhanShen", running());
}

TEST_F(HubScreen, ClickIslandOpensEachModeAndNothingElse) {
    enterHub();
    struct Case {
        int index;
        const char* screen;
    } cases[] = {{0, "SceneActivityMode"}, {1, "ScenePointAnswer"}, {2, "SceneHallZhanShen"}, {3, "SceneIsland"}};
    for (const auto& c : cases) {
        replaceScene("SceneIsland");
        h.frame();
        hub().clickIsland(c.index);
        h.frame();
        EXPECT_EQ(c.screen, running()) << c.index;
    }
    // Without the connection the login screen shows instead.
    replaceScene("SceneIsland");
    h.frame();
    server.drop();
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    hub().clickIsland(1);
    h.frame();
    EXPECT_EQ("SceneLogin", running());
}

TEST_F(HubScreen, BackAsksWhetherToQuitCancelKeepsTheHubConfirmEndsTheApplication) {
    enterHub();
    h.keyBack();
    h.frame();
    EXPECT_EQ(TClientText::Msg_ExitSysterm, boxText("MsgBoxConfirmCancel"));
    // Back on the open question cancels it.
    h.keyBack();
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("SceneIsland", running());
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    // The desktop's S asks as the remote's back does; the question opens on
    // cancel, so OK pressed at once keeps the player in the game.
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_s);
    h.frame();
    ASSERT_TRUE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("btnCancel", TGlobal_Frame_Setting_STB::getInstance().m_PopUpMsgBoxFocus);
    h.keyOk();
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    // Left then OK confirms: the application ends.
    h.keyBack();
    h.frame();
    h.keyArrow(KEY_LEFT);
    h.keyOk();
    h.frame();
    EXPECT_TRUE(XoDirector::getInstance().isEnded());
}

TEST_F(HubScreen, ExitLeavesTheHubsHoldsAndTheShopFlag) {
    enterHub();
    TGlobal_Frame_Setting_STB::getInstance().openShopPageDirectly();
    hub().gotoPage(0, 0.5, &hub(), [](XoObject*) {});
    hub().clickIsland(1);
    h.frame();
    EXPECT_EQ(nullptr, hub().m_Root);
    EXPECT_EQ(nullptr, hub().m_ImageFloor);
    EXPECT_EQ(nullptr, hub().m_Sender);
    EXPECT_FALSE(hub().m_CallbackFunction);
    EXPECT_FALSE(TGlobal_Frame_Setting_STB::getInstance().m_Direct_Enter_Shop_Page);
    EXPECT_EQ(nullptr, panel().m_Root);
    EXPECT_TRUE(TProtocolProcessorUIIslandPanel::getInstance().processorList.empty());
}

TEST_F(HubScreen, BackWhileTheLoadingBoxShowsAsksOnceWhenItHasGone) {
    enterHub(allOn(), false);
    ASSERT_TRUE(loadingShown());
    h.keyBack();
    h.keyBack();
    h.keyBack();
    answerGift();
    h.frame();
    EXPECT_EQ(TClientText::Msg_ExitSysterm, boxText("MsgBoxConfirmCancel"));
    h.keyBack();
    h.advance(2);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel")) << "one question, not one per press";
    // Answered, back asks again.
    h.keyBack();
    h.frame();
    EXPECT_TRUE(boxText("MsgBoxConfirmCancel"));
}
