#pragma once
// The client and the local server in one process: the client started as the
// host starts it, on the harness's manual clock, the server pumped between
// frames on the same clock (so its robot wait passes with the client's time).
// Walks the road to the hub (quick start, a new role with a random name) and
// plays whole duels against the local server's robot, answering with the
// remote's OK on the player's turns, to the settlement panel.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "hub/TSceneActivityMode.h"
#include "hub/TUIIslandPanel.h"
#include "match/TSceneQuestion.h"
#include "match/tGameOver.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/host/XoHost.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "tools/local-server/LocalServer.h"

class LocalPlay {
public:
    // `verbose`: the server's log, a line for each message, kept in `log`.
    explicit LocalPlay(ClientHarness& h, bool verbose = false)
        : server([this, verbose](const std::string& line) {
              if (verbose) log.push_back(line);
          }),
          m_h(h) {
        LocalServerOptions o;
        o.httpPort = 0;
        o.gamePort = 0;
        o.verbose = verbose;
        m_started = server.start(o, m_why);
        server.game().setClock([this] { return (int64_t)(m_h.clock().now() * 1000); });
        m_h.addPump([this] { server.pump(0); });
        XoSettings::loadText(server.clientSettings());
    }
    bool started() const { return m_started; }
    const std::string& why() const { return m_why; }

    static std::string running() { return XoHost::layoutNameOf(XoDirector::getInstance().getRunningScene()); }

    // Frames of 1/60 s until `done`, at most `seconds` of the client's time.
    // Waits on the HTTP worker do not move the clock.
    bool until(const std::function<bool()>& done, double seconds) {
        const int frames = (int)(seconds * 60);
        auto* tasks = XoUISystem::getInstance().getMultiThreadSystem();
        for (int i = 0; i < frames && !done(); ++i) {
            if (tasks->getTaskCount() > 0) tasks->waitIdle();
            m_h.frame();
        }
        return done();
    }
    bool untilScreen(const std::string& layout, double seconds) {
        return until([&] { return running() == layout; }, seconds);
    }

    // Start-up, the directory, quick start, a new role: the hub.
    bool toHub() {
        if (!m_started) return false;
        quiz::applicationDidFinishLaunching();
        quiz::main();
        if (!untilScreen("SceneLogin", 10)) return fail("no login screen");
        m_h.keyOk();  // quick start
        if (!until([&] { return m_h.find("SceneCreateActor") != nullptr; }, 10)) return fail("no create-role pop-up");
        m_h.keyArrow(4);  // LEFT: a random name
        m_h.advance(1);
        m_h.keyOk();  // create the role
        if (!untilScreen("SceneIsland", 10)) return fail("no hub");
        return true;
    }
    // The hub with its button panel built, two seconds on (its slide done).
    bool toHubWithPanel() {
        if (!toHub()) return false;
        if (!until([] { return TUIIslandPanel::getInstance().m_Root != nullptr; }, 5)) return fail("no hub panel");
        m_h.advance(2);
        return true;
    }

    // The duel-mode screen, as the hub's duel page opens it, with the server's menu shown.
    bool toDuelMode() {
        replaceScene("SceneActivityMode");
        return until(
                   [] {
                       return running() == "SceneActivityMode" && TSceneActivityMode::getInstance().m_tMenuInformation;
                   },
                   10) ||
               fail("no duel-mode menu");
    }
    // Quick start on the duel-mode screen: the pairing on the server's default room.
    void quickStart() { TSceneActivityMode::getInstance().onQuickStartgame(nullptr); }

    // From the pairing to the settlement panel: OK every half second on the
    // match screen picks the focused answer on the player's turns.
    bool playToSettlement(double seconds = 600) {
        if (!untilScreen("SceneLoading", 30)) return fail("no loading screen");
        if (!untilScreen("SceneQuestion", 60)) return fail("no match screen");
        bool shown = until(
            [&] {
                if (settlementShown()) return true;
                if (running() == "SceneQuestion" && ++m_frames % 30 == 0) m_h.keyOk();
                return false;
            },
            seconds);
        return shown || fail("no settlement panel");
    }
    static bool settlementShown() {
        XoUIFrame* f = getRunningFrame();
        return f && f->getChildElement("globalRewardContainer");
    }

    // Counts the log lines that hold `text`.
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;  // declared before the server, which writes into it
    LocalServer server;

private:
    bool fail(const std::string& why) {
        m_why = why + " (running: " + running() + ")";
        return false;
    }
    ClientHarness& m_h;
    bool m_started = false;
    std::string m_why;
    int m_frames = 0;
};
