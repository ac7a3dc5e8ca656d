#pragma once
// The hub tests' fixture: a client logged in on a scripted server up to the
// hub, with the hub's entry requests taken, and lookups of the hub's pages and
// the panel's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneFunctions.h"
#include "core/TModuleSwitchs.h"
#include "hub/TSceneIslandNew.h"
#include "hub/TUIIslandPanel.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

namespace hubtest {

using logintest::islandState;
using logintest::running;

// Every feature switch on, and one switch (1..14) off.
inline std::vector<bool> allOn() { return std::vector<bool>(TModuleSwitchs::kSwitchCount, true); }
inline std::vector<bool> without(std::vector<bool> flags, std::initializer_list<int> offPositions) {
    for (int n : offPositions) flags[(size_t)n - 1] = false;
    return flags;
}

using logintest::giftStatus;
using logintest::invitation;

using ::pressKeys;

class HubFixture : public logintest::LoginFixture {
protected:
    // Login, the hub state with these switches, the hub on screen; the entry's
    // requests are taken in their order (newbie gift, interface id, the panel's
    // four) and, unless told otherwise, the gift's status answered as claimed
    // (its loading box takes the touches until then).
    void enterHub(const std::vector<bool>& switches = allOn(), bool answerTheGift = true) {
        loginToRole();
        push(islandState(switches));
        h.frame();
        ASSERT_EQ("SceneIsland", running());
        takeEntryRequests();
        if (answerTheGift) answerGift();
    }
    void takeEntryRequests() {
        // A switch asked for takes effect at the next frame, the entry's requests go out with the one after.
        h.frame();
        h.frame();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery))
            << server.lastError();
    }
    // The duel-mode screen's entry requests, in their order: the panel's four,
    // the menu, the interface id.
    void takeDuelEntryRequests() {
        h.frame();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery))
            << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_GetMenuList)) << server.lastError();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel)) << server.lastError();
    }
    // The hub entered anew (from wherever the test led); its requests taken,
    // the gift answered and its focus set up.
    void reenterHub() {
        h.frame();
        while (server.next()) {
        }
        replaceScene("SceneIsland");
        takeEntryRequests();
        answerGift();
        h.advance(0.3);
    }
    // The gift's status answered: the loading box ends.
    void answerGift(bool claimed = true) { push(giftStatus(claimed)); }

    TSceneIslandNew& hub() { return TSceneIslandNew::getInstance(); }
    TUIIslandPanel& panel() { return TUIIslandPanel::getInstance(); }
    XoUIElement* page(int i) { return hub().page(i); }
    XoArmature* armature(int i, const char* name = "QmImageMode") {
        XoUIElement* p = page(i);
        return p ? XoUIElement::castTo<XoArmature>(p->getChildElement(name)) : nullptr;
    }
    // The panel's button of that tag, wherever it stands.
    XoUIElement* button(int tag) {
        XoUIElement* root = panel().m_Root;
        return root ? find(root, tag) : nullptr;
    }
    // A touch in the middle of an element.
    bool press(XoUIElement* e) {
        if (!e) return false;
        XoSize s = e->getContentSize();
        return h.touchAt(e->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    std::string text(const std::string& label) {
        auto* l = h.findAs<XoUILabelAtlasFont>(label);
        return l ? l->getText() : "(none)";
    }

private:
    static XoUIElement* find(XoUIElement* e, int tag) {
        for (const auto& c : e->getChildren()) {
            if (XoUIElement::castTo<XoUIButton>(c.get()) && c->getTag() == tag) return c.get();
            if (XoUIElement* f = find(c.get(), tag)) return f;
        }
        return nullptr;
    }
};

}  // namespace hubtest
