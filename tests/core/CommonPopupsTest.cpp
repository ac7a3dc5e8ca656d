// The level-up pop-up, the web view and the click overlay.
#include <gtest/gtest.h>

#include "core/popup/TCommon_UI_Click.h"
#include "core/popup/TUILevelUp.h"
#include "core/popup/TUIWebView.h"
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoArmature.h"
#include "testkit/RecordingObject.h"
#include "tests/core/MsgTestSupport.h"

class CommonPopups : public MsgScreenTest {
protected:
    CommonPopups() {
        registerRecordingObjects();
        addScreen("SceneButtons", "TSceneAlpha",
                  "<Element Type=\"XoUIButton\" Name=\"under\" PushFunctionName=\"onPress\" "
                  "RelativePosition=\"0.3,0.3\" RelativeSize=\"0.2,0.2\"/>");
        backend = std::make_shared<XoScriptedWebViewBackend>();
        XoWebViewSystem::getInstance().setBackend(backend);
    }
    TUILevelUp& levelUp() { return TUILevelUp::getInstance(); }
    TUIWebView& web() { return TUIWebView::getInstance(); }
    TCommon_UI_Click& click() { return TCommon_UI_Click::getInstance(); }
    int countNamed(const XoUIElement* e, const std::string& name) {
        int n = 0;
        for (auto& c : e->getChildren()) n += (c->getName() == name) + countNamed(c.get(), name);
        return n;
    }
    // Seconds a level-up stays: one play of its animation, then the run time.
    double levelUpTime(int kind) {
        auto* data = XoArmatureDataManager::getInstance().getArmatureData(*TUILevelUp::armatureOf(kind));
        return (data && data->findAnimation(0) ? data->findAnimation(0)->getDuration() : 0) + TUILevelUp::kRunTime;
    }
    std::shared_ptr<XoScriptedWebViewBackend> backend;
};

TEST_F(CommonPopups, LevelUpKinds) {
    struct Case {
        int kind;
        std::optional<std::string> armature;
    } cases[] = {{TUILevelUp::LEVEL_UP, "text_lvup"},
                 {TUILevelUp::VIP_UP, "text_vipup"},
                 {TUILevelUp::SKILL_UP, "text_skillup"},
                 {3, std::nullopt},
                 {-1, std::nullopt}};
    for (auto& c : cases) {
        EXPECT_EQ(TUILevelUp::armatureOf(c.kind), c.armature);
        auto pop = levelUp().createLevelUp(c.kind);
        EXPECT_EQ(pop != nullptr, c.armature.has_value()) << c.kind;
        if (!pop) {
            EXPECT_EQ(levelUp().m_Root, nullptr);
            continue;
        }
        EXPECT_EQ(levelUp().m_levelUpType, c.kind);
        EXPECT_EQ(levelUp().m_Root, pop.get());
        auto* armature = XoUIElement::castTo<XoArmature>(pop->getChildren().front().get());
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getArmatureName(), *c.armature);
        h.advance(levelUpTime(c.kind) + 0.05);
        EXPECT_EQ(levelUp().m_Root, nullptr) << c.kind;
        EXPECT_EQ(h.find("QmContainerLevelUp"), nullptr);
    }
}

TEST_F(CommonPopups, ASecondLevelUpWhileOneIsOpenShowsNothing) {
    auto first = levelUp().createLevelUp(TUILevelUp::LEVEL_UP);
    ASSERT_TRUE(first);
    h.advance(1);
    EXPECT_EQ(levelUp().createLevelUp(TUILevelUp::VIP_UP), nullptr);
    EXPECT_EQ(countNamed(h.runningFrame(), "QmContainerLevelUp"), 1);
    EXPECT_EQ(levelUp().m_levelUpType, TUILevelUp::LEVEL_UP);
    h.advance(levelUpTime(TUILevelUp::LEVEL_UP) - 1 - 0.05);
    EXPECT_NE(levelUp().m_Root, nullptr);  // still on its own time
    h.advance(0.1);
    EXPECT_EQ(levelUp().m_Root, nullptr);
    // After it removed itself the next one shows.
    EXPECT_TRUE(levelUp().createLevelUp(TUILevelUp::VIP_UP));
    EXPECT_EQ(levelUp().m_levelUpType, TUILevelUp::VIP_UP);
}

TEST_F(CommonPopups, LevelUpGoesWithTheScreenAndNeedsOne) {
    ASSERT_TRUE(levelUp().createLevelUp(TUILevelUp::SKILL_UP));
    replaceScene("SceneTwo", false);
    h.frame();
    EXPECT_EQ(levelUp().m_Root, nullptr);
    EXPECT_TRUE(levelUp().createLevelUp(TUILevelUp::LEVEL_UP));
    replaceSceneByNewScene(std::make_shared<XoScene>(1280, 720));
    h.frame();
    EXPECT_EQ(levelUp().createLevelUp(TUILevelUp::LEVEL_UP), nullptr);  // no running frame
}

TEST_F(CommonPopups, LevelUpAnimationNeedsItsParts) {
    auto c = createRootElement("QmContainerLevelUp");
    TUILevelUp::playAnimation(nullptr, std::string("text_lvup"), 1, std::nullopt);
    TUILevelUp::playAnimation(c.get(), std::nullopt, 1, std::nullopt);
    TUILevelUp::playAnimation(c.get(), std::string("text_lvup"), -1, std::nullopt);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    TUILevelUp::playAnimation(c.get(), std::string("text_lvup"), 1, std::nullopt);
    ASSERT_EQ(c->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildren().front()->getNumberOfRunningActions(), 1u);
}

TEST_F(CommonPopups, WebViewLoadedEndsTheLoadingBoxAndStays) {
    auto view = web().createUIWebView("https://example.org/help");
    ASSERT_TRUE(view);
    EXPECT_EQ(web().m_Root, view.get());
    EXPECT_EQ(web().m_url, "https://example.org/help");
    ASSERT_EQ(backend->loads().size(), 1u);
    EXPECT_EQ(backend->loads()[0].url, "https://example.org/help");
    h.frame();
    ASSERT_NE(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_EQ(shown(MSG_TYPE_LOADING)->getMsgTimeOut(), 100);
    backend->loaded(0);
    h.frame();
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_NE(h.find("UIWebView"), nullptr);
    // Closed by the user.
    backend->closed(0);
    h.frame();
    EXPECT_EQ(h.find("UIWebView"), nullptr);
    EXPECT_EQ(web().m_Root, nullptr);
}

TEST_F(CommonPopups, AFailedPageLeavesNeitherTheViewNorALoadingBox) {
    ASSERT_TRUE(web().createUIWebView("https://example.org/broken"));
    h.frame();
    backend->failed(0);
    h.advance(0.5);
    EXPECT_EQ(h.find("UIWebView"), nullptr);
    EXPECT_FALSE(msgs().hasShownBox());
    EXPECT_TRUE(msgs().m_tMsgList.empty());
    web().closeWindow();  // none open: nothing
}

TEST_F(CommonPopups, APageThatNeverAnswersKeepsTheLoadingBoxUntilItsTimeOut) {
    ASSERT_TRUE(web().createUIWebView("https://example.org/slow"));
    h.frame();
    h.advance(99);
    EXPECT_NE(shown(MSG_TYPE_LOADING), nullptr);
    h.advance(1.1);
    EXPECT_EQ(shown(MSG_TYPE_LOADING), nullptr);
    EXPECT_EQ(text("MsgBoxAutoDisappear"), "联网超时,请重试!");
    EXPECT_NE(h.find("UIWebView"), nullptr);
}

TEST_F(CommonPopups, WebViewNeedsARunningFrame) {
    replaceSceneByNewScene(std::make_shared<XoScene>(1280, 720));
    h.frame();
    EXPECT_EQ(web().createUIWebView("https://example.org"), nullptr);
    EXPECT_TRUE(backend->loads().empty());
}

TEST_F(CommonPopups, ClickOverlayOncePerFrame) {
    replaceScene("SceneButtons", false);
    h.frame();
    click().createUIClick();
    click().createUIClick();
    EXPECT_EQ(countNamed(h.runningFrame(), "commonUIClickCont"), 1);
    XoUIElement* overlay = h.find("commonUIClickCont");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(click().m_Root, overlay);
    EXPECT_EQ(overlay->getZOrder(), 10010);
    EXPECT_EQ(overlay->getParent(), h.runningFrame());
    EXPECT_FALSE(h.find("running_ui_click")->isVisible());
    // A new screen gets its own.
    replaceScene("SceneTwo", false);
    h.frame();
    EXPECT_EQ(click().m_Root, nullptr);
    click().createUIClick();
    EXPECT_EQ(countNamed(h.runningFrame(), "commonUIClickCont"), 1);
}

TEST_F(CommonPopups, TouchesRestartTheClickAnimationAndStillReachTheButton) {
    replaceScene("SceneButtons", false);
    h.frame();
    click().createUIClick();
    auto& alpha = TSceneAlpha::getInstance();
    alpha.calls.clear();
    ASSERT_TRUE(h.touch("under"));
    auto* anim = h.findAs<XoArmature>("running_ui_click");
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isVisible());
    XoUIElement* under = h.find("under");
    XoSize s = under->getContentSize();
    XoPoint first = under->convertToWorldSpace({s.width / 2, s.height / 2});
    EXPECT_NEAR(anim->convertToWorldSpace({anim->getContentSize().width / 2, anim->getContentSize().height / 2}).x,
                first.x, 1e-6);
    EXPECT_EQ(alpha.calls, std::vector<std::string>{"TSceneAlpha.onPress under"});
    h.frame();
    EXPECT_EQ(anim->getCurrentAnimationId(), 0);
    EXPECT_TRUE(anim->isPlaying());
    // A second touch elsewhere, soon after: the animation starts again there.
    h.advance(0.1);
    XoPoint second{1000, 600};
    h.touchAt(second);
    XoPoint centre = anim->convertToWorldSpace({anim->getContentSize().width / 2, anim->getContentSize().height / 2});
    EXPECT_NEAR(centre.x, second.x, 1e-6);
    EXPECT_NEAR(centre.y, second.y, 1e-6);
    h.frame();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_LE(anim->getCurrentFrame(), 1);
    EXPECT_EQ(alpha.calls.size(), 1u);
}

TEST_F(CommonPopups, ClickWithoutTheAnimationDoesNothing) {
    click().createUIClick();
    h.find("running_ui_click")->removeFromParentAndCleanup(true);
    click().onUIClick(nullptr, {10, 10});
    EXPECT_EQ(h.find("running_ui_click"), nullptr);
}
