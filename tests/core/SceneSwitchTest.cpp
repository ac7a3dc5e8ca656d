/*
 * Drives the screen-switch functions through a client harness and checks which screen runs
 * afterwards. The fixture fills the layout store with small hand-made screens, two of them bound
 * to recording objects, so a switch can be followed by frame name and by the calls those objects
 * log. A switch request builds a frame, and the director swaps it in at the next frame step, so
 * the tests ask for a switch, step a frame and then look. The scripted server gives the connected
 * state, and the login callback held by the network manager decides whether a refused connection
 * check also raises an alert.
 */
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TSceneSample.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TNetManager.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"
#include "testkit/RecordingObject.h"
#include "testkit/ScriptedServer.h"

namespace {
// Builds a frame holding a panel, with a label "title" and a button "ok" inside it. The lookup
// test relies on these names and on the nesting. With an object name the frame is bound to that
// object, whose recorded calls then show entry and exit.
std::string screen(const char* name, const char* object = nullptr) {
    std::string xml = std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\"";
    if (object) xml += std::string(" ObjectName=\"") + object + "\"";
    return xml +
           "><Element Type=\"XoUIContainer\" Name=\"panel\">"
           "<Element Type=\"XoUILabelTTF\" Name=\"title\" Text=\"t\"/>"
           "<Element Type=\"XoUIButton\" Name=\"ok\"/></Element></Element>";
}
}  // namespace

class SceneSwitch : public ::testing::Test {
protected:
    // The recording objects are registered before any layout that names them is built, so
    // TSceneAlpha and TSceneBeta can be found when their screens are created.
    SceneSwitch() {
        registerRecordingObjects();
        auto& store = XoLayoutStore::getInstance();
        // Plain stand-ins for the screens the switches lead to.
        for (const char* name : {"SceneIsland", "SceneLogin", "SceneSelectIpd", "SceneActivityMode"})
            store.addLayout(name, screen(name));
        store.addLayout("SceneAlpha", screen("SceneAlpha", "TSceneAlpha"));
        store.addLayout("SceneBeta", screen("SceneBeta", "TSceneBeta"));
    }
    // Gives a readable text when nothing is running, so a failed comparison prints "(none)" and
    // does not go through a null frame.
    std::string running() const {
        XoUIFrame* f = getRunningFrame();
        return f ? f->getName() : "(none)";
    }
    // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
    // test goes on with its next line.
    void connect() { ASSERT_TRUE(server.connectClient()) << server.lastError(); }
    // The callback the login screen connects with, held by the network manager
    // while its connect is under way (to a port that never answers).
    void storeLoginCallback() {
        TNetManager::getInstance().connectServer(
            unanswered.address(), unanswered.port(),
            [](XoObject*, int code) { TGlobal::getInstance().fnStartSocketCb(code); }, &TGlobal::getInstance());
    }
    // The harness comes first because the server takes it in its own constructor. Members go in
    // reverse order, so both servers are gone before the harness is.
    ClientHarness h;
    ScriptedServer server{h};
    ScriptedServer unanswered{ScriptedServer::Mode::Unanswered};
};

TEST_F(SceneSwitch, FirstScreenStartsTheEngineAndCarriesTheMessageLayer) {
    EXPECT_EQ(getRunningScene(), nullptr);
    EXPECT_EQ(getRunningFrame(), nullptr);
    // The returned pointer is the frame that will be shown, although nothing runs yet. Holding it
    // lets the test compare it with the running frame after the swap.
    auto frame = replaceScene("SceneAlpha", false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(getRunningScene(), nullptr);  // not before the frame's swap point
    h.frame();
    EXPECT_EQ(getRunningFrame(), frame.get());
    EXPECT_EQ(getRunningFrameObjectName(), "TSceneAlpha");
    XoUIElement* layer = getChildElementByName(frame.get(), UI_MSGMANAGER);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getParent(), frame.get());
    EXPECT_EQ(layer->getZOrder(), MSG_MANAGER_ZORDER);
    EXPECT_EQ(layer->getObjectName(), "TMsgManager");
    // The scene is the window's size and holds the frame alone.
    XoScene* scene = getRunningScene();
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getContentSize(), XoDirector::getInstance().getWinSize());
}

TEST_F(SceneSwitch, SwapIsDeferredPastTheCallingHandler) {
    replaceScene("SceneAlpha", false);
    h.frame();
    // Taken at two moments: seenAfterCall inside the key handler, right after the switch was asked
    // for, and seenOnEnter when the new screen enters. The first must still name the old screen
    // and the second already the new one.
    std::string seenAfterCall, seenOnEnter;
    XoUIElementPtr returned;
    TSceneAlpha::getInstance().hook = [&](const std::string& method, const XoCall&) {
        if (method != "onKeyEnterClicked") return;
        returned = replaceScene("SceneBeta", false);
        seenAfterCall = running();
    };
    TSceneBeta::getInstance().hook = [&](const std::string& method, const XoCall&) {
        // The empty check keeps the first entry's value, so a later entry could not overwrite it.
        if (method == "onEnter" && seenOnEnter.empty()) seenOnEnter = running();
    };
    getRunningFrame()->setEnableKeypad(true);
    // Drops the calls logged while the screen entered, so the list read below starts with the key
    // press.
    TSceneAlpha::getInstance().calls.clear();
    ASSERT_TRUE(h.keyOk());
    EXPECT_EQ(seenAfterCall, "SceneAlpha");
    EXPECT_EQ(running(), "SceneAlpha");
    h.frame();
    EXPECT_EQ(running(), "SceneBeta");
    EXPECT_EQ(getRunningFrame(), returned.get());
    EXPECT_EQ(seenOnEnter, "SceneBeta");
    // The old frame left before the new one entered.
    auto& a = TSceneAlpha::getInstance().calls;
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.back(), "TSceneAlpha.onExit SceneAlpha");
    EXPECT_EQ(TSceneBeta::getInstance().calls.front(), "TSceneBeta.onEnter SceneBeta");
}

TEST_F(SceneSwitch, CheckWhileDisconnectedShowsTheLoginScreen) {
    replaceScene("SceneAlpha", false);
    h.frame();
    // The check is on when the second argument is left out. The result is null although a switch
    // does follow, because it stands for the screen that was asked for, not for the login screen
    // shown instead.
    EXPECT_EQ(replaceScene("SceneIsland"), nullptr);
    h.frame();
    EXPECT_EQ(running(), "SceneLogin");
    // No connection callback stored: no alert.
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
}

TEST_F(SceneSwitch, CheckWhileDisconnectedWithTheLoginCallbackAlertsAndLeadsToTheStartScene) {
    auto& g = TGlobal::getInstance();
    // With the callback stored, the same refused check as in the test before also raises an alert,
    // sent in the name of TGlobal.
    storeLoginCallback();
    replaceScene("SceneAlpha", false);
    h.frame();
    EXPECT_EQ(replaceScene("SceneIsland", true), nullptr);
    h.frame();
    EXPECT_EQ(running(), "SceneLogin");
    auto& list = TMsgManager::getInstance().m_tMsgList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_iType, MSG_TYPE_CONFIRM);
    EXPECT_EQ(list[0].m_sMsg, TClientText::Msg_ShowTipNoConnection);
    EXPECT_EQ(list[0].m_tSender, &g);
    // Confirming the alert goes back to the start scene, without the check.
    ASSERT_TRUE(list[0].m_fnCallback);
    // The callback is copied before it is called, so the function stays alive even if confirming
    // changes the message list that holds the original.
    auto cb = list[0].m_fnCallback;
    cb(list[0].m_tSender, RET_CONFIRM);
    h.frame();
    EXPECT_EQ(running(), "SceneSelectIpd");
}

TEST_F(SceneSwitch, WithoutTheCheckSwitchesWhileDisconnected) {
    storeLoginCallback();
    // The login callback is stored here too, so the empty message list shows that it is the check
    // that raises the alert, not the callback's presence.
    EXPECT_TRUE(replaceScene("SceneIsland", false));
    h.frame();
    EXPECT_EQ(running(), "SceneIsland");
    EXPECT_TRUE(TMsgManager::getInstance().m_tMsgList.empty());
}

TEST_F(SceneSwitch, ConnectedCheckPasses) {
    connect();
    EXPECT_TRUE(replaceScene("SceneIsland"));
    h.frame();
    EXPECT_EQ(running(), "SceneIsland");
}

TEST_F(SceneSwitch, UnbuildableLayoutKeepsTheRunningScreen) {
    // Two ways to fail: a name that has no layout, and a layout that is there but whose root type
    // is unknown. Both must give null and leave no pending scene behind, or the running screen
    // would be lost at the next frame.
    XoLayoutStore::getInstance().addLayout("SceneBroken", "<Element Type=\"NoSuchType\"/>");
    replaceScene("SceneAlpha", false);
    h.frame();
    XoUIFrame* before = getRunningFrame();
    EXPECT_EQ(replaceScene("NoSuchLayout", false), nullptr);
    EXPECT_EQ(replaceScene("SceneBroken", false), nullptr);
    EXPECT_FALSE(XoDirector::getInstance().hasPendingScene());
    h.advance(0.1);
    EXPECT_EQ(getRunningFrame(), before);
}

TEST_F(SceneSwitch, MissingMessageLayerIsLoggedAndTheScreenStillBuilds) {
    // A store without the message layer.
    auto keep = *XoLayoutStore::getInstance().getLayout(UI_MSGMANAGER);
    XoLayoutStore::getInstance().clear();
    XoLayoutStore::getInstance().addLayout("SceneAlpha", screen("SceneAlpha"));
    auto root = createRootElementWithMsgManager("SceneAlpha");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildElement(UI_MSGMANAGER), nullptr);
    EXPECT_TRUE(h.logContains("no message layer"));
    EXPECT_EQ(createRootElementWithMsgManager("Nothing"), nullptr);
    // The layer is back in the store before the last build. Its absence from that root then shows
    // that createRootElement does not add it, rather than that it could not be found.
    XoLayoutStore::getInstance().addLayout(UI_MSGMANAGER, keep);
    // createRootElement builds without the layer.
    auto bare = createRootElement("SceneAlpha");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getChildElement(UI_MSGMANAGER), nullptr);
}

TEST_F(SceneSwitch, BackSceneGoesToTheRememberedScreen) {
    connect();
    // No name is remembered at first, and backScene then falls back to SceneIsland.
    EXPECT_FALSE(TGlobal::getInstance().m_sPrveSceneName);
    backScene();
    h.frame();
    EXPECT_EQ(running(), "SceneIsland");
    // Remembers the name it is given, not the screen that is running, which is still SceneIsland
    // here.
    saveCurScene("SceneActivityMode");
    EXPECT_EQ(TGlobal::getInstance().m_sPrveSceneName, "SceneActivityMode");
    // Moves to a third screen, so that the arrival at SceneActivityMode can only come from
    // backScene.
    replaceScene("SceneAlpha");
    h.frame();
    backScene();
    h.frame();
    EXPECT_EQ(running(), "SceneActivityMode");
    // backScene runs the check.
    TNetManager::getInstance().closeConnect();
    EXPECT_EQ(backScene(), nullptr);
    h.frame();
    EXPECT_EQ(running(), "SceneLogin");
}

TEST_F(SceneSwitch, ReplaceSceneByNewScene) {
    // A null scene is refused with a log line, and after the next frame there is still no running
    // scene.
    replaceSceneByNewScene(nullptr);
    EXPECT_TRUE(h.logContains("Replace Null Scene"));
    h.frame();
    EXPECT_EQ(getRunningScene(), nullptr);
    // The scene is put together by hand, without the message layer or the connection check. Its
    // child then counts as the running frame.
    auto scene = std::make_shared<XoScene>(1280, 720);
    scene->addChild(createRootElement("SceneBeta"));
    replaceSceneByNewScene(scene);
    h.frame();
    EXPECT_EQ(getRunningScene(), scene.get());
    EXPECT_EQ(running(), "SceneBeta");
    auto other = std::make_shared<XoScene>(1280, 720);
    replaceSceneByNewScene(other);
    h.frame();
    EXPECT_EQ(getRunningScene(), other.get());
    EXPECT_EQ(getRunningFrame(), nullptr);  // a scene without a child has no frame
}

TEST_F(SceneSwitch, TheSampleControllerKeepsItsRootAndStopsItsScheduleOnLeaving) {
    ASSERT_TRUE(replaceScene(TSceneSample::kLayoutName, false));
    h.frame();
    TSceneSample& sample = TSceneSample::getInstance();
    XoUIFrame* root = getRunningFrame();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, sample.m_Root);
    // Keeps the root alive after the screen switch below takes it out of the scene.
    auto keep = root->getSharedPtr();
    int ticks = 0;
    // An interval of 0 fires on each frame, so the one step that follows gives exactly one tick.
    root->enableSchedule([&](const XoCall&) { ++ticks; }, 0);
    h.frame();
    EXPECT_EQ(1, ticks);
    // Its exit call stops the root's schedule (here while the root is still shown).
    sample.onExit(root);
    EXPECT_EQ(nullptr, sample.m_Root);
    // Half a second would bring many more ticks if the schedule were still running.
    h.advance(0.5);
    EXPECT_EQ(1, ticks) << "the schedule stopped";
    // Entered again, then left by a screen switch.
    sample.onEnter(root);
    replaceScene("SceneAlpha", false);
    h.frame();
    EXPECT_EQ(nullptr, sample.m_Root);
}

TEST_F(SceneSwitch, ElementLookups) {
    // This root is built but not shown, so the lookups below search the given element, while
    // getPanel, which needs a running frame, still finds nothing.
    auto root = createRootElement("SceneAlpha");
    ASSERT_TRUE(root);
    EXPECT_EQ(getChildElementByName(nullptr, "title"), nullptr);
    EXPECT_EQ(getChildElementByName(root.get(), std::nullopt), nullptr);
    EXPECT_EQ(getChildElementByName(root.get(), "missing"), nullptr);
    // The label sits inside "panel", so the search must go deeper than the root's direct children.
    ASSERT_NE(getChildElementByName(root.get(), "title"), nullptr);
    EXPECT_NE(getChildLabelTTFByName(root.get(), "title"), nullptr);
    EXPECT_NE(getChildButtonByName(root.get(), "ok"), nullptr);
    EXPECT_NE(getChildUIContainerByName(root.get(), "panel"), nullptr);
    // Found, but of another class.
    EXPECT_EQ(getChildButtonByName(root.get(), "title"), nullptr);
    EXPECT_EQ(getChildEditBoxByName(root.get(), "ok"), nullptr);
    EXPECT_EQ(getChildCheckBoxByName(root.get(), "ok"), nullptr);
    EXPECT_EQ(getChildUIContainerByName(root.get(), "title"), nullptr);
    EXPECT_EQ(getChildLabelTTFByName(nullptr, "title"), nullptr);

    EXPECT_EQ(getPanel("panel"), nullptr);  // no running frame
    replaceScene("SceneAlpha", false);
    h.frame();
    EXPECT_NE(getPanel("panel"), nullptr);
    // The name exists in the running frame, but it is a label, not a container.
    EXPECT_EQ(getPanel("title"), nullptr);
}
