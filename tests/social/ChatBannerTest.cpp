// The chat banners: the two queues with their cap, one banner per queue at a
// time, the horn's hold, scroll and fade on the manual clock, the colour
// cycle, the scroll-out rise and leave, and closing by type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SceneFunctions.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUILabelTTF.h"
#include "social/TChatMsgBoxCommon.h"
#include "social/TChatMsgManager.h"
#include "testkit/ClientHarness.h"

namespace {
// The horn types 1 and 2 share the world queue and type 3 uses the private one, so the tests watch
// two current banners side by side. The harness is a member and is therefore built before the
// constructor body runs, and gtest makes a new fixture for each test. A scene has to be running
// first, because the banners are looked up among the children of the running frame.
class ChatBanner : public ::testing::Test {
protected:
    ChatBanner() {
        replaceScene("SceneSample", false);
        h.frame();
    }
    TChatMsgManager& m() { return TChatMsgManager::getInstance(); }
    // Null while no horn is up. The pointer is borrowed from the manager, so fetch it again after
    // any frame or close that may end the banner.
    TChatMsgBoxCommon* horn() { return m().m_tCurrentWorldSysMsgBox.get(); }
    TChatMsgBoxCommon* scroll() { return m().m_tCurrentPrivateMsgBox.get(); }
    int bannersOnScreen(const char* layout) {
        int n = 0;
        // Adds 1 for each direct child whose name equals the layout's; nested elements are not
        // counted.
        for (auto& c : h.runningFrame()->getChildren()) n += c->getName() == layout;
        return n;
    }
    // Seconds from now until the horn banner leaves (at most `limit`).
    double hornLife(double limit = 30) {
        double t = 0;
        while (horn() && t < limit) {
            h.frame();
            t += ClientHarness::kFrame;
        }
        return t;
    }
    ClientHarness h;
};
}  // namespace

TEST_F(ChatBanner, OtherTypesAreDroppedAndEachQueueHoldsAtMost35) {
    m().sendMsg(0, "x", 5);
    m().sendMsg(4, "x", 5);
    EXPECT_TRUE(m().m_tMsgQueueWorld.empty());
    EXPECT_TRUE(m().m_tMsgQueuePrivate.empty());
    m().sendMsg(1, "on screen", 5);
    h.frame();
    ASSERT_TRUE(horn());
    // Odd numbers go out as type 1 and even ones as type 2, yet all 36 land in the same queue.
    // With a cap of 35, "waiting 0" is the one pushed out.
    for (int i = 0; i < 36; ++i) m().sendMsg(i % 2 ? 1 : 2, "waiting " + std::to_string(i), 5);
    ASSERT_EQ(35u, m().m_tMsgQueueWorld.size());
    EXPECT_EQ("waiting 1", m().m_tMsgQueueWorld.front()->m_sMsg) << "the oldest waiting one made room";
    EXPECT_EQ("on screen", horn()->getMsgContent()) << "the banner on screen stays";
    EXPECT_TRUE(m().m_tMsgQueuePrivate.empty());
}

TEST_F(ChatBanner, HornMessagesShowOneAfterAnotherBesideAScrollOut) {
    m().sendMsg(1, "plain", 5);
    m().sendMsg(2, "colour", 5);
    m().sendMsg(1, "system", 5);
    m().sendMsg(3, "current", 5);
    h.frame();
    ASSERT_TRUE(horn());
    ASSERT_TRUE(scroll());
    EXPECT_EQ("plain", horn()->getMsgContent());
    EXPECT_EQ("current", scroll()->getMsgContent());
    EXPECT_EQ(1, bannersOnScreen("MsgBoxSona"));
    EXPECT_EQ(1, bannersOnScreen("MsgBoxScrollOut"));
    EXPECT_EQ(20, *horn()->getMsgTimeOut()) << "every banner gets 20 s";
    EXPECT_EQ(90001, horn()->m_uiThis->getZOrder());
    std::vector<std::string> shown = {"plain"};
    for (int i = 0; i < 60 * 20 && shown.size() < 3; ++i) {
        // A change of pointer marks a new banner. A frame with no horn between two banners is
        // fine: before is then null and the next banner still counts.
        auto* before = horn();
        h.frame();
        if (horn() && horn() != before) shown.push_back(horn()->getMsgContent());
    }
    EXPECT_EQ((std::vector<std::string>{"plain", "colour", "system"}), shown);
}

TEST_F(ChatBanner, ANarrowHornHoldsFadesAndIsGoneAfterFourSeconds) {
    m().showSonaTip("短");
    h.frame();
    ASSERT_TRUE(horn());
    EXPECT_EQ(0, horn()->scrollTarget());
    XoPoint root = horn()->m_uiThis->getRelativePosition();
    EXPECT_DOUBLE_EQ(0.5, root.x);
    EXPECT_DOUBLE_EQ(0.8, root.y);
    // With nothing to scroll, only the fixed phases remain: 2 s before the scroll would start, 1 s
    // of hold and 1 s of fade.
    EXPECT_NEAR(4.0, hornLife(), 2 * ClientHarness::kFrame);
}

TEST_F(ChatBanner, AWideHornScrollsOneClipWidthEvery3Point2Seconds) {
    // Measure the clip with a first banner, then send a text twice its width.
    m().showSonaTip("a");
    h.frame();
    ASSERT_TRUE(horn());
    const double W = horn()->m_uiThis->getChildElement("TextScissor")->getContentSize().width;
    // The measuring banner has to go first, or the wide text would wait in the queue behind it.
    m().closeMsgBox(1);
    std::string text;
    while (text.size() < 4096) {
        text += "ab";
        XoUILabelTTF probe;
        probe.setFontSize(24);
        probe.setText(text);
        if (probe.getLabelContentSize().width >= 2 * W) break;
    }
    m().showSonaTip(text);
    h.frame();
    ASSERT_TRUE(horn());
    const double L = horn()->getLabel()->getLabelContentSize().width;
    // Positions are fractions of the clip width. With W = 400 and L = 800 the target is (400 - 800
    // - 20) / 400 = -1.05, so the scroll takes 3.2 * 1.05 = 3.36 s, and the text's end stops 20
    // units short of the clip's right edge.
    const double mx = (W - L - 20) / W;
    EXPECT_NEAR(mx, horn()->scrollTarget(), 1e-9);
    EXPECT_NEAR(3.2 * std::fabs(mx), horn()->scrollDuration(), 1e-9);
    h.advance(2 + horn()->scrollDuration() + 0.05);
    ASSERT_TRUE(horn());
    EXPECT_NEAR(mx, horn()->getLabel()->getRelativePosition().x, 1e-6) << "the end of the text stops inside the clip";
    EXPECT_NEAR(2.0 - 0.05, hornLife(), 2 * ClientHarness::kFrame) << "hold 1 s, fade 1 s";
}

TEST_F(ChatBanner, AHornWhoseScrollOutlastsItIsClosedByTheTimeOut) {
    m().showSonaTip(std::string(400, 'w'));
    h.frame();
    ASSERT_TRUE(horn());
    // The fixed phases take 4 s, so a scroll longer than 16 s would carry the banner past its 20 s
    // time out.
    ASSERT_GT(horn()->scrollDuration(), 16);
    EXPECT_NEAR(20.0, hornLife(), 2 * ClientHarness::kFrame);
}

TEST_F(ChatBanner, TheColourHornCyclesTwelveColoursFromTheFirst) {
    m().showColorSonaTip("彩色");
    h.frame();
    ASSERT_TRUE(horn());
    // Looks the horn up on each call, so it also reads the second banner further down.
    auto colour = [&] { return horn()->getLabel()->getFontColor(); };
    EXPECT_EQ(TChatMsgBoxCommon::TextColorTable[0], colour()) << "first frame";
    // Frame 1 has already shown entry 0. Frame 12 shows entry 11 and frame 13 shows 12 % 12 = 0,
    // which proves the wrap.
    for (int frame = 2; frame <= 13; ++frame) {
        h.frame();
        EXPECT_EQ(TChatMsgBoxCommon::TextColorTable[(frame - 1) % 12], colour()) << frame;
    }
    // A second colour banner starts at the first colour again.
    m().closeMsgBox(2);
    m().showColorSonaTip("再来");
    h.frame();
    ASSERT_TRUE(horn());
    EXPECT_EQ(TChatMsgBoxCommon::TextColorTable[0], colour());
}

TEST_F(ChatBanner, AScrollOutRisesHoldsAndLeavesFasterAloneThanWithAnotherWaiting) {
    m().showScrollOutTip("一行");
    h.frame();
    ASSERT_TRUE(scroll());
    // The label belongs to the banner, so it is read only before the loop that waits for the
    // banner to leave.
    auto* label = scroll()->getLabel();
    EXPECT_EQ((XoPoint{0, 1}), label->getAnchorPoint()) << "it hangs below the clip and rises";
    EXPECT_LT(label->getRelativePosition().y, 1);
    h.advance(0.15);
    EXPECT_NEAR(1.0, label->getRelativePosition().y, 1e-9) << "its top meets the clip's top";
    double t = 0.15;
    while (scroll() && t < 5) h.frame(), t += ClientHarness::kFrame;
    EXPECT_NEAR(2.1, t, 2 * ClientHarness::kFrame);

    // A second one arriving while the first shows: the first leaves in 0.2 s after its hold.
    m().showScrollOutTip("第一");
    h.frame();
    auto* first = scroll();
    ASSERT_TRUE(first);
    m().showScrollOutTip("第二");
    h.frame();
    EXPECT_TRUE(first->haveNewMsgToShow());
    // The frame that brought the second message in already counts towards the first banner's life.
    // The frame that first showed it is left out, as in the measurement above.
    t = ClientHarness::kFrame;
    while (scroll() == first && t < 5) h.frame(), t += ClientHarness::kFrame;
    EXPECT_NEAR(2.3, t, 3 * ClientHarness::kFrame);
    // The slot stays empty for the rest of the frame in which the first banner leaves; the waiting
    // one is taken up a frame later.
    EXPECT_FALSE(scroll());
    h.frame();
    ASSERT_TRUE(scroll()) << "the second shows on the next frame";
    EXPECT_EQ("第二", scroll()->getMsgContent());
    EXPECT_FALSE(scroll()->haveNewMsgToShow());
}

TEST_F(ChatBanner, AScrollOutTallerThanItsClipShowsItsLastLines) {
    m().showScrollOutTip(std::string(2000, 'x'));
    h.frame();
    ASSERT_TRUE(scroll());
    const double H = scroll()->m_uiThis->getChildElement("TextScissor")->getContentSize().height;
    const double T = scroll()->getLabel()->getLabelContentSize().height;
    ASSERT_GT(T, H);
    h.advance(0.15);
    // The label is anchored at its top and y counts clip heights upwards. With T = 300 and H = 100
    // it stops at y = 3, so its foot is at 3 - 3 = 0, the clip's lower edge.
    EXPECT_NEAR(T / H, scroll()->getLabel()->getRelativePosition().y, 1e-9) << "its foot meets the clip's foot";
}

TEST_F(ChatBanner, ClosingByTypeRemovesOnlyThatQueuesBannerAndTheNextFollows) {
    m().showSonaTip("horn 1");
    m().showSonaTip("horn 2");
    m().showScrollOutTip("scroll 1");
    h.frame();
    m().closeMsgBox(3);
    EXPECT_FALSE(scroll());
    EXPECT_TRUE(horn());
    EXPECT_EQ(0, bannersOnScreen("MsgBoxScrollOut"));
    // Type 2 also closes a horn opened by showSonaTip, since closing goes by queue and not by the
    // exact type.
    m().closeMsgBox(2);
    EXPECT_FALSE(horn());
    m().closeMsgBox(std::nullopt);
    m().clearMsgBox();  // nothing on screen: nothing happens
    h.frame();
    // Closing took down only the banner on screen; the message still waiting behind it survived
    // and shows now.
    ASSERT_TRUE(horn());
    EXPECT_EQ("horn 2", horn()->getMsgContent());
    m().init();
    EXPECT_FALSE(horn());
    EXPECT_TRUE(m().m_tMsgQueueWorld.empty());
}

TEST_F(ChatBanner, ABannerLeavesWithItsScreenAndTheNextShowsOnTheNewOne) {
    m().showSonaTip("one");
    m().showSonaTip("two");
    h.frame();
    ASSERT_TRUE(horn());
    XoLayoutStore::getInstance().addLayout("SceneTwo", "<Element Type=\"XoUIFrame\" Name=\"SceneTwo\"/>");
    replaceScene("SceneTwo", false);
    h.frame();
    h.frame();
    ASSERT_TRUE(horn());
    EXPECT_EQ("two", horn()->getMsgContent());
    // The banner must hang on the frame now running, not on the one that was replaced.
    EXPECT_EQ(h.runningFrame(), horn()->m_uiThis->getParent());
}
