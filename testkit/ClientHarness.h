#pragma once
// A fresh client per test: every global object rebuilt, a manual clock moved by
// the test, key and touch injection, lookups on the running frame, captured log
// lines and a temporary writable folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoLog.h"
#include "platform/engine/XoClock.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIElement.h"

class ClientHarness {
public:
    struct Options {
        int platform = PLATFORM_ANDROID;
        bool loadLayouts = true;  // every res/layouts file
        bool quiet = true;        // keep the log off stderr (it is still captured)
    };
    ClientHarness();
    explicit ClientHarness(Options options);
    ~ClientHarness();
    ClientHarness(const ClientHarness&) = delete;
    ClientHarness& operator=(const ClientHarness&) = delete;

    static constexpr double kFrame = 1.0 / 60;
    // Runs frames of 1/60 s on the manual clock until `seconds` have passed.
    void advance(double seconds);
    // Runs one frame (1/60 s).
    void frame();
    // Runs one frame of exactly dt seconds.
    void frame(double dt);
    XoManualClock& clock() { return *m_clock; }
    // Called between frames (the scripted servers pump here).
    void addPump(std::function<void()> pump);
    void pump();

    // Remote keys and desktop key messages, to the running frame.
    bool keyArrow(int key);
    bool keyOk();
    bool keyBack();
    bool keyboard(int message, int virtualKey);
    // A press and release in the middle of the named element of the running scene.
    bool touch(const std::string& elementName);
    bool touchAt(XoPoint world);
    // A drag: a press at `from`, `steps` moves towards `to` with a frame after
    // each, and the release at `to`.
    void swipe(XoPoint from, XoPoint to, int steps = 6);

    XoUIFrame* runningFrame() const;
    XoUIElement* find(const std::string& name) const;
    template <class T>
    T* findAs(const std::string& name) const {
        return XoUIElement::castTo<T>(find(name));
    }
    // Builds the layout into a new scene and makes it the running one (takes effect now).
    XoUIElementPtr showLayout(const std::string& layoutName);

    const std::vector<std::string>& logLines() const { return *m_log; }
    bool logContains(const std::string& part) const;
    int logCount(const std::string& part) const;
    void clearLog() { m_log->clear(); }
    // Effects asked for whose path holds `part`: played (a call of the recording
    // audio) or refused as a missing file (the audio manager's log line).
    int effectsAsked(const std::string& part) const;

    const std::filesystem::path& writableDir() const { return m_dir; }

private:
    void start(Options options);
    std::shared_ptr<XoManualClock> m_clock;
    std::shared_ptr<std::vector<std::string>> m_log;
    std::vector<std::function<void()>> m_pumps;
    std::filesystem::path m_dir;
};
