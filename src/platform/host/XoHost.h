#pragma once
// The host's work at the start of every frame: noticing a new screen (a line
// "scene <layout name>" when tracing, a picture of it one second later when a
// screenshot folder is given), playing the keys script and ending the run
// after its time. Installed as a director frame hook, so it runs before the
// scheduler, the actions and the scene swap of the frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/XoHostInput.h"
#include "platform/host/XoKeyScript.h"

class XoRenderer;
class XoScene;

class XoHost {
public:
    struct Options {
        bool traceScenes = false;
        std::string screenShotDir;  // empty: no screen pictures
        double screenShotDelay = 1.0;
        double quitAfter = 0;  // seconds; 0: never
        std::optional<XoKeyScript> keys;
        // How the keys script's `open` switches screens (the client's own switch); none: it cannot.
        std::function<bool(const std::string& layout)> openScreen;
    };
    static constexpr const char* kHookKey = "host";

    // The renderer takes the screen pictures; it and the input outlive the host.
    XoHost(Options options, XoRenderer* renderer, XoHostInput& input);
    ~XoHost();
    XoHost(const XoHost&) = delete;
    XoHost& operator=(const XoHost&) = delete;

    // Where trace lines go (standard output by default).
    void setTraceSink(std::function<void(const std::string&)> sink) { m_trace = std::move(sink); }
    // The frame hook (public for tests that drive it by hand).
    void frameStart(double dt);

    // A screen's layout name: its frame's name, else the name of the object
    // the frame is bound to, else "scene".
    static std::string layoutNameOf(const XoScene* scene);
    // A layout name as a file name: characters other than letters, digits,
    // '-', '_' and '.' become '_' (so a name cannot leave the folder).
    static std::string fileNameFor(const std::string& layoutName);
    const std::vector<std::string>& screenShotsWritten() const { return m_written; }

private:
    Options m_opt;
    XoRenderer* m_renderer;
    XoHostInput& m_input;
    std::function<void(const std::string&)> m_trace;
    std::weak_ptr<XoScene> m_scene;
    std::string m_sceneName;
    std::optional<double> m_shotAt;
    double m_start = 0;
    std::vector<std::string> m_written;
};
