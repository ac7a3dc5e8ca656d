// The screen scaffold: the shared key steps before a screen's own keys, the
// hand-over of keys to an open pop-up, and the scope that releases at exit
// what a screen registered at entry.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/WMType.h"
#include "core/screen/TKeyOwners.h"
#include "core/screen/TScreen.h"
#include "net/TProtocol.h"
#include "platform/base/XoSingleton.h"
#include "tests/core/MsgTestSupport.h"
#include "tests/core/RemoteKeySupport.h"

namespace {
// A screen that records the keys left to it.
class TSceneProbe : public XoSingleton<TSceneProbe>, public TScreen {
public:
    // The probe's layout names this object, and the entry and exit calls reach it through these
    // bindings.
    TSceneProbe() : TScreen("TSceneProbe") {
        XO_BIND(onEnter);
        XO_BIND(onExit);
        XO_BIND(tick);
    }
    // The keypad is switched on for the root so that remote keys arrive, and m_Root is what
    // keyRoot() hands to the scaffold.
    void onEnter(XoUIElement* root) {
        m_Root = root;
        root->setEnableKeypad(true);
    }
    // The scope lets go first and the pointer is cleared afterwards, so nothing registered at
    // entry, such as a schedule on the root, is left when the root is forgotten.
    void onExit(XoUIElement*) {
        m_scope.release();
        m_Root = nullptr;
    }
    void tick(XoUIElement*, double) { ++ticks; }
    void lost() { ++lostCount; }
    XoUIElement* m_Root = nullptr;
    std::vector<int> keys;
    int ticks = 0, lostCount = 0;
    // Opens the protected scope to the tests, which register things on it from outside.
    TScreenScope& scope() { return m_scope; }

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override {
        // A key is recorded only if no open pop-up of that name took it, so the list holds just
        // what was left to the screen.
        if (!keyToPopUp(m_Root, "PopUpProbe", key)) keys.push_back(key);
    }
};

// A processor that counts its registrations.
struct ProcessorProbe {
    // The first value is a flag that says whether the processor is registered now. The other two
    // count calls, so registering twice gives registered 1 but regs 2.
    int registered = 0, regs = 0, unregs = 0;
    void regAll() { ++regs, registered = 1; }
    void unregAll() { ++unregs, registered = 0; }
};

// A pop-up over it, bound by instance, that records what it is handed.
class TPopUpProbe : public TScreen {
public:
    TPopUpProbe() : TScreen("TPopUpProbe") {}
    XoUIElement* m_Root = nullptr;
    std::vector<int> keys;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override { keys.push_back(key); }
};

// Each test starts with the probe screen entered and running. The registry hands out the
// singleton, so probe() is the same object that the layout binds.
class ScreenScaffold : public MsgScreenTest {
protected:
    ScreenScaffold() {
        // Must come before the screen is built, since the layout names this object.
        XoObjectRegistry::getInstance().registerObject("TSceneProbe", [] { return &TSceneProbe::getInstance(); });
        addScreen("SceneProbe", "TSceneProbe");
        replaceScene("SceneProbe", false);
        h.frame();
    }
    TSceneProbe& probe() { return TSceneProbe::getInstance(); }
};
}  // namespace

TEST_F(ScreenScaffold, WithNoBoxOpenEachKeyReachesTheScreenOnce) {
    // Eight events give six keys. The remote's left, OK and back come as KEY_LEFT, KEY_OK and
    // KEY_EXIT. On the keyboard, down, a and s come as KEY_DOWN, KEY_OK and KEY_EXIT, while the
    // release of a and the press of b leave nothing.
    h.keyArrow(KEY_LEFT);
    h.keyOk();
    h.keyBack();
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_down);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_a);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_s);
    h.keyboard(WMType::WM_KEYUP, KEYType::key_a);
    h.keyboard(WMType::WM_KEYDOWN, KEYType::key_b);
    EXPECT_EQ((std::vector<int>{KEY_LEFT, KEY_OK, KEY_EXIT, KEY_DOWN, KEY_OK, KEY_EXIT}), probe().keys)
        << "desktop key-downs come as the remote's keys; key-ups and other keys are dropped";
}

TEST_F(ScreenScaffold, AnOpenOneButtonBoxTakesOkAndBackFirst) {
    Calls calls;
    msgs().showAlertWithYes("a", nullptr, calls.fn());
    h.frame();
    h.keyArrow(KEY_UP);  // arrows pass the one-button box
    // With a single button there is nothing to cancel, so back answers RET_CONFIRM, just as OK
    // would. The screen sees the arrow but not this key.
    h.keyBack();
    h.frame();
    EXPECT_EQ(std::vector<int>{RET_CONFIRM}, calls.codes());
    EXPECT_EQ(std::vector<int>{KEY_UP}, probe().keys);
}

TEST_F(ScreenScaffold, AnOpenYesNoBoxTakesEveryRemoteKey) {
    Calls calls;
    msgs().showAlertWithYesAndNo("a", nullptr, calls.fn());
    h.frame();
    // The box has no use for down, yet it does not pass it on. Right then moves the focus from
    // confirm to cancel, and OK answers with the focused button.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_RIGHT);
    h.keyOk();
    h.frame();
    EXPECT_EQ(std::vector<int>{RET_CANCEL}, calls.codes()) << "right moved the focus to cancel";
    EXPECT_TRUE(probe().keys.empty());
}

TEST_F(ScreenScaffold, KeysGoToAnOpenPopUpAsTheHostGivesThemToAScreen) {
    auto popup = std::make_shared<TPopUpProbe>();
    auto root = std::make_shared<XoUIContainer>();
    // The probe screen hands its keys to a pop-up by this name, and the object index set next ties
    // the element to this very instance rather than to a registered singleton.
    root->setName("PopUpProbe");
    root->setObjectIndex(XoObjectRegistry::getInstance().addInstance(popup));
    popup->m_Root = root.get();
    h.runningFrame()->addChild(root, 10);
    h.keyArrow(KEY_RIGHT);
    h.keyOk();
    h.keyBack();
    EXPECT_EQ((std::vector<int>{KEY_RIGHT, KEY_OK, KEY_EXIT}), popup->keys);
    EXPECT_TRUE(probe().keys.empty());
    root->removeFromParentAndCleanup(true);
    h.keyOk();
    EXPECT_EQ(std::vector<int>{KEY_OK}, probe().keys) << "closed: the screen has the keys again";
}

TEST_F(ScreenScaffold, TheScopeReleasesAtExitAllThatWasRegisteredAtEntry) {
    auto& scope = probe().scope();
    auto& net = TNetManager::getInstance();
    auto& error = TProtocolProcessorError::getInstance();
    ProcessorProbe processor;
    // The count is compared as a difference, because other listeners may already be in the list.
    size_t listeners = net.onDisconnectedEventCallbackList.size();
    scope.onDisconnect(&probe(), TNetManager::method<&TSceneProbe::lost>());
    scope.onRefusal(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login, &probe(), &TSceneProbe::lost);
    scope.processor(processor);
    scope.processor(processor);  // again: registered anew, released once
    // At 0.5 seconds the ticks fall at 0.5 and 1.0, so a run of 1.01 seconds gives two, with a
    // small margin for rounding.
    scope.schedule(probe().m_Root, &probe(), &TSceneProbe::tick, 0.5);
    h.advance(1.01);
    EXPECT_EQ(2, probe().ticks);
    EXPECT_EQ(listeners + 1, net.onDisconnectedEventCallbackList.size());
    EXPECT_TRUE(error.hasErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
    EXPECT_EQ(1, processor.registered);

    // Leaving the screen calls the probe's onExit, which releases the scope. The checks that
    // follow go through the four kinds of registration made above.
    replaceScene("SceneOne", false);
    h.frame();
    EXPECT_TRUE(scope.empty());
    EXPECT_EQ(listeners, net.onDisconnectedEventCallbackList.size());
    EXPECT_FALSE(error.hasErrorCallBack(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login));
    EXPECT_EQ(0, processor.registered);
    EXPECT_EQ(2, processor.regs);
    EXPECT_EQ(3, processor.unregs) << "once before each registration, once at exit";
    // Two more seconds would add four ticks if the schedule had survived the switch.
    h.advance(2);
    EXPECT_EQ(2, probe().ticks);
    scope.release();  // nothing left: nothing happens
}

namespace {
// Pop-ups that take the keys while they are open: one on the scaffold, one
// with a plain handler that leaves back unused.
struct OpenPopUps {
    std::shared_ptr<TPopUpProbe> scaffold = std::make_shared<TPopUpProbe>();
    XoUIElementPtr scaffoldRoot = std::make_shared<XoUIContainer>();
    XoUIElementPtr plainRoot = std::make_shared<XoUIContainer>();
    std::vector<int> plainKeys;

    // Opens the scaffold pop-up, which hands over its keys with takeKeys, under the given element.
    // The root must be set before that, since keyRoot() returns it.
    void openScaffold(XoUIElement* under) {
        scaffoldRoot->setName("PopUpScaffold");
        scaffold->m_Root = scaffoldRoot.get();
        under->addChild(scaffoldRoot, 10);
        scaffold->takeKeys(scaffoldRoot.get());
    }
    void openPlain(XoUIElement* under) {
        plainRoot->setName("PopUpPlain");
        under->addChild(plainRoot, 20);
        // The handler's result says whether it used the key. For KEY_EXIT it says no, and the key
        // owner then closes the pop-up itself. The handler holds this, so the struct must live as
        // long as keys can still reach the pop-up.
        TKeyOwners::open(plainRoot.get(), [this](int key) {
            plainKeys.push_back(key);
            return key != KEY_EXIT;
        });
    }
};
}  // namespace

TEST_F(ScreenScaffold, TheTopMostOpenPopUpAloneTakesTheKeysAndBackClosesOnlyIt) {
    for (bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop keys" : "remote keys");
        // Both rounds share the one probe, so what the first round left must go before the second
        // begins.
        probe().keys.clear();
        OpenPopUps p;
        p.openScaffold(h.runningFrame());
        p.openPlain(p.scaffoldRoot.get());  // a pop-up opened over the pop-up
        // The letters stand for single keys: R is right, O is OK and B is back. The last one
        // closes the plain pop-up, after its handler has seen it.
        pressKeys(h, "ROB", desktop);
        EXPECT_EQ((std::vector<int>{KEY_RIGHT, KEY_OK, KEY_EXIT}), p.plainKeys);
        EXPECT_EQ(nullptr, p.plainRoot->getParent()) << "back closed the top-most pop-up";
        EXPECT_NE(nullptr, p.scaffoldRoot->getParent()) << "and only it";
        EXPECT_TRUE(p.scaffold->keys.empty());
        pressKeys(h, "DO", desktop);
        EXPECT_EQ((std::vector<int>{KEY_DOWN, KEY_OK}), p.scaffold->keys) << "the one under it has the keys again";
        EXPECT_TRUE(probe().keys.empty()) << "no key reached the screen under the pop-ups";
        p.scaffoldRoot->removeFromParentAndCleanup(true);  // closed by its own button
        // With no pop-up left, back is an ordinary key again and reaches the screen as KEY_EXIT.
        pressKeys(h, "LB", desktop);
        EXPECT_EQ((std::vector<int>{KEY_LEFT, KEY_EXIT}), probe().keys) << "all closed: the screen has the keys";
    }
}

TEST_F(ScreenScaffold, ABoxOverAnOpenPopUpTakesItsKeysFirst) {
    OpenPopUps p;
    p.openPlain(h.runningFrame());
    Calls calls;
    msgs().showAlertWithYesAndNo("a", nullptr, calls.fn());
    h.frame();
    // Right moves the box's focus to cancel and OK presses it, so the box is closed again before
    // the next key is sent.
    pressKeys(h, "RO", false);
    EXPECT_EQ(std::vector<int>{RET_CANCEL}, calls.codes()) << "the box took the arrow and OK";
    EXPECT_TRUE(p.plainKeys.empty());
    pressKeys(h, "U", false);
    EXPECT_EQ(std::vector<int>{KEY_UP}, p.plainKeys) << "the box closed: the pop-up has the keys again";
    EXPECT_TRUE(probe().keys.empty());
}

TEST_F(ScreenScaffold, APopUpGivesTheKeysBackWhenItIsHiddenOrItsScreenGoes) {
    OpenPopUps p;
    p.openPlain(h.runningFrame());
    // Hiding only suspends the pop-up: up goes to the screen meanwhile, and once it is visible
    // again down goes to the pop-up, with no second open call.
    p.plainRoot->setVisible(false);
    pressKeys(h, "U", false);
    p.plainRoot->setVisible(true);
    pressKeys(h, "D", false);
    EXPECT_EQ(std::vector<int>{KEY_UP}, probe().keys) << "hidden, it let the key pass";
    EXPECT_EQ(std::vector<int>{KEY_DOWN}, p.plainKeys);
    // The same screen is built anew in a new frame. The pop-up belonged to the old frame and goes
    // with it, so its entry must leave the key owners too.
    replaceScene("SceneProbe", false);
    h.frame();
    probe().keys.clear();
    pressKeys(h, "L", false);
    EXPECT_EQ(std::vector<int>{KEY_LEFT}, probe().keys) << "the screen switch closed the pop-up";
    EXPECT_EQ(nullptr, TKeyOwners::top());
}

TEST_F(ScreenScaffold, AProcessorThatAScreenAndItsPopUpHoldStaysUntilTheLastLetsGo) {
    ProcessorProbe processor;
    {
        // Two scopes hold one processor, and it is unregistered when the last holder lets go. The
        // order is tried both ways: first the pop-up leaves before the screen, then, after it is
        // opened again, the screen leaves before the pop-up.
        TScreenScope screen, popUp;
        screen.processor(processor);
        popUp.processor(processor);
        popUp.release();
        EXPECT_EQ(1, processor.registered) << "the screen under the closed pop-up still holds it";
        popUp.processor(processor);  // opened again
        screen.release();
        EXPECT_EQ(1, processor.registered) << "the pop-up still holds it";
        popUp.release();
        EXPECT_EQ(0, processor.registered);
        // Registered once more without a release() call, so that only the scope's destructor at
        // the closing brace can undo it.
        screen.processor(processor);
    }
    EXPECT_EQ(0, processor.registered) << "a scope that goes releases too";
}

TEST_F(ScreenScaffold, AScreenNamedAsAProcessorsReplyTargetIsForgottenAtItsRelease) {
    struct Target {
        virtual void reply() = 0;

    protected:
        // Protected and not virtual: a Target is held only as a plain pointer and cannot be
        // deleted through it.
        ~Target() = default;
    };
    struct Shown : Target {
        int replies = 0;
        void reply() override { ++replies; }
    };
    Target* slot = nullptr;
    Shown first, second;
    TScreenScope a, b;
    a.repliesTo(slot, &first);
    EXPECT_EQ(&first, slot);
    // The slot holds one target, and the newest name wins. A release clears the slot only while it
    // still names the scope's own target, so a's release changes nothing and b's sets it to null.
    b.repliesTo(slot, &second);  // a newer pop-up of the same kind
    a.release();
    EXPECT_EQ(&second, slot) << "the older one's release leaves the newer one named";
    b.release();
    EXPECT_EQ(nullptr, slot);
}
