/*
 * Sets up the client's global state for one test and then drives it by hand. start() clears what
 * an earlier test left before it installs the temporary folder, log sink and manual clock, and the
 * destructor takes them down again. advance() and swipe() both move time through frame(), which
 * keeps pumps, clock and director in step. Input goes to the UI system's dispatch calls, while
 * lookups read the running scene. All of this state is shared by the process, so two harnesses
 * must not be alive at once.
 */
#include "testkit/ClientHarness.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/ClientObjects.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSettings.h"
#include "platform/base/XoSingleton.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"

namespace {
// The process id keeps parallel test processes apart and the counter keeps harnesses within one
// process apart, as in quizclient-test-4242-0 and then quizclient-test-4242-1. A folder left
// behind by an earlier process with the same id is removed first.
std::filesystem::path makeTempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("quizclient-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

ClientHarness::ClientHarness() : ClientHarness(Options{}) {}
ClientHarness::ClientHarness(Options options) { start(options); }

namespace {
// Every global object torn down, and none made while that ran: a destructor
// that makes a global object anew is a fault, and fails the test run.
void resetClient() {
    auto late = XoSingletons::resetAll();
    if (late.empty()) return;
    std::string names;
    for (const auto& n : late) names += " " + n;
    std::fprintf(stderr, "ClientHarness: global objects made during the tear-down:%s\n", names.c_str());
    std::abort();
}
}  // namespace

void ClientHarness::start(Options options) {
    resetClient();
    XoObjectRegistry::getInstance().clear();
    XoSettings::reset();
    m_dir = makeTempDir();
    XoSettings::current().platform = options.platform;
    // Lies inside m_dir, so the destructor's remove_all takes it away too.
    XoSettings::current().writableDir = (m_dir / "writable").string();
    std::filesystem::create_directories(XoSettings::current().writableDir);
    XoSettings::current().resourceDir = QUIZ_SOURCE_DIR "/res";
    m_log = std::make_shared<std::vector<std::string>>();
    // The sink holds its own reference to the vector, so it stays valid for as long as the sink is
    // installed. It is set ahead of the registration and layout loading below so that their lines
    // are captured as well.
    auto log = m_log;
    XoLog::setQuiet(options.quiet);
    XoLog::setSink([log](XoLogLevel, const std::string& line) { log->push_back(line); });
    m_clock = std::make_shared<XoManualClock>();
    XoDirector::getInstance().setClock(m_clock);
    registerClientObjects();
    if (options.loadLayouts) XoLayoutStore::getInstance().loadDirectory(XoSettings::current().resourceDir + "/layouts");
}

ClientHarness::~ClientHarness() {
    // Pumps go first, so whatever their callbacks hold is let go while the globals still exist.
    // The log sink is removed only after the tear-down, which may still log.
    m_pumps.clear();
    resetClient();
    XoObjectRegistry::getInstance().clear();
    XoLog::setSink(nullptr);
    XoLog::setQuiet(false);
    XoSettings::reset();
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(m_dir, ec);
}

void ClientHarness::addPump(std::function<void()> p) { m_pumps.push_back(std::move(p)); }

void ClientHarness::pump() {
    // Runs over a copy, because a pump may call addPump() and so reallocate m_pumps during the
    // loop. A pump added that way first runs at the next pump().
    auto pumps = m_pumps;
    for (auto& p : pumps) p();
}

// The first pump delivers input before the frame sees it, and the second handles what the frame
// itself caused. The clock moves ahead of runFrame(), so code reading the time inside the frame
// gets the new value.
void ClientHarness::frame(double dt) {
    pump();
    m_clock->advance(dt);
    XoDirector::getInstance().runFrame(dt);
    pump();
}

void ClientHarness::frame() { frame(kFrame); }

void ClientHarness::advance(double seconds) {
    // Whole frames; a remainder under a frame (beyond rounding) becomes one short frame.
    long long n = (long long)(seconds / kFrame + 1e-6);
    // For 0.025 s, n is 1 and a short frame of about 0.0083 s follows. For 0.1 s, n is 6 and the
    // rest is only rounding, so no further frame runs.
    for (long long i = 0; i < n; ++i) frame(kFrame);
    double rest = seconds - n * kFrame;
    if (rest > 1e-9) frame(rest);
}

bool ClientHarness::keyArrow(int key) { return XoUISystem::getInstance().dispatchKeyArrow(key); }
bool ClientHarness::keyOk() { return XoUISystem::getInstance().dispatchKeyEnter(); }
bool ClientHarness::keyBack() { return XoUISystem::getInstance().dispatchKeyBack(); }
bool ClientHarness::keyboard(int message, int virtualKey) {
    return XoUISystem::getInstance().dispatchKeyboard(message, virtualKey, 0);
}

bool ClientHarness::touchAt(XoPoint world) {
    auto& ui = XoUISystem::getInstance();
    // Two separate statements, so the release is sent even when nobody took the press; joining the
    // calls with || would skip it after a successful press.
    bool began = ui.dispatchTouchBegan(world);
    bool ended = ui.dispatchTouchEnded(world);
    return began || ended;
}

void ClientHarness::swipe(XoPoint from, XoPoint to, int steps) {
    auto& ui = XoUISystem::getInstance();
    ui.dispatchTouchBegan(from);
    if (steps < 1) steps = 1;
    for (int k = 1; k <= steps; ++k) {
        // With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and 100, so the last move is
        // already at the release point.
        const double t = (double)k / steps;
        ui.dispatchTouchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frame();
    }
    ui.dispatchTouchEnded(to);
}

bool ClientHarness::touch(const std::string& name) {
    XoUIElement* e = find(name);
    if (!e) return false;
    XoSize s = e->getContentSize();
    return touchAt(e->convertToWorldSpace({s.width / 2, s.height / 2}));
}

XoUIFrame* ClientHarness::runningFrame() const { return XoUISystem::getInstance().getRunningFrame(); }

XoUIElement* ClientHarness::find(const std::string& name) const {
    XoScene* s = XoDirector::getInstance().getRunningScene();
    return s ? s->getChildElement(name) : nullptr;
}

XoUIElementPtr ClientHarness::showLayout(const std::string& layoutName) {
    auto scene = XoUISystem::getInstance().createSceneWithLayout(layoutName);
    if (!scene) return nullptr;
    XoDirector::getInstance().replaceScene(scene);
    // replaceScene() leaves the new scene pending; the swap makes it the running one before the
    // caller looks anything up.
    XoDirector::getInstance().swapPendingScene();
    return scene->getChildren().front();
}

bool ClientHarness::logContains(const std::string& part) const { return logCount(part) > 0; }

int ClientHarness::effectsAsked(const std::string& part) const {
    int n = 0;
    for (auto& l : *m_log)
        if (l.find("--effect file is not exist! fn:") != std::string::npos && l.find(part) != std::string::npos) ++n;
    // Without a recording engine only the log lines count. clearLog() empties the first source but
    // not the recorded calls, so those keep adding to the result.
    if (auto* rec = XoAudioEngine::getInstance().recording())
        for (auto& c : rec->calls())
            if (c.rfind("playEffect ", 0) == 0 && c.find(part) != std::string::npos) ++n;
    return n;
}

int ClientHarness::logCount(const std::string& part) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the part twice adds one.
    for (auto& l : *m_log)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}
