#pragma once
// What the personal centre's tests share: a client connected to a scripted
// server as player 7, frames, and lookups of what the screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

class PersonalCentreFixture : public ::testing::Test {
protected:
    PersonalCentreFixture() : server(h) {
        TNetManager::getInstance().Init();
        server.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands);
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        // The embedded own profile card asks for the own record; a test may take it.
        server.ignore(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo);
    }
    void SetUp() override {
        TNetManager::getInstance().connectServer(server.address(), server.port(), nullptr, nullptr);
        ASSERT_TRUE(until([] { return TNetManager::getInstance().isConnected(); }));
        ASSERT_TRUE(server.waitForClient());
        TGlobal::getInstance().m_tPlayer.playerId = 7;
    }
    bool until(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) h.frame();
        return done();
    }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    // Shown: it and every element above it visible.
    static bool shown(const XoUIElement* e) {
        if (!e) return false;
        for (const XoUIElement* p = e; p; p = p->getParent())
            if (!p->isVisible()) return false;
        return true;
    }
    bool visible(const std::string& name) const { return shown(h.find(name)); }
    bool touchable(const std::string& name) const {
        XoUIElement* e = h.find(name);
        return e && e->isTouchEnabled();
    }
    std::string label(const std::string& name) const {
        auto* l = h.findAs<XoUILabelTTF>(name);
        return l ? l->getText() : "(none)";
    }
    std::string file(const std::string& name) const {
        XoUIElement* e = h.find(name);
        return e ? e->getFile() : "(none)";
    }
    bool loadingShown() const { return h.find("MsgBoxLoading") != nullptr; }
    // The text of the box of that layout shown now.
    std::string boxText(const char* box) const {
        XoUIElement* e = h.find(box);
        auto* l = e ? XoUIElement::castTo<XoUILabelTTF>(e->getChildElement("TextField")) : nullptr;
        return l ? l->getText() : "(none)";
    }
    std::string tip() const { return boxText("MsgBoxAutoDisappear"); }
    std::string question() const { return boxText("MsgBoxConfirmCancel"); }
    // A touch at the middle of the element.
    void touchElement(XoUIElement* e) {
        ASSERT_NE(nullptr, e);
        XoSize s = e->getContentSize();
        h.touchAt(e->convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    ClientHarness h;
    ScriptedServer server;
};
