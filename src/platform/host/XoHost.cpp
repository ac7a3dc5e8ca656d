/*
 * Watches the director's running scene from a frame hook and acts on what it finds: it traces a
 * new screen, takes its picture after a delay, plays the keys script and ends the run on time. The
 * scene is noticed first in each frame, so the picture and the script work with the current one.
 * The script reaches the screen through callbacks that search the running scene's shown elements
 * by name and tag.
 */
#include "platform/host/XoHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/render/XoRenderer.h"
#include "platform/ui/XoUIContainer.h"

namespace {
// "NAME" or "NAME:TAG": an element's name and the tag it must have.
struct NameAndTag {
    std::string name;
    std::optional<int> tag;
    explicit NameAndTag(const std::string& written) : name(written) {
        // The last colon splits, so "list:item:3" is the name "list:item" with tag 3. Text such as
        // ":5", "a:" or "a:b" stays whole as a name without a tag.
        const size_t colon = written.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == written.size()) return;
        const std::string digits = written.substr(colon + 1);
        // Nine digits at most keep the number within an int, so atoi cannot overflow. A sign is
        // not a digit, so "a:-1" is a plain name.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return;
        name = written.substr(0, colon);
        tag = std::atoi(digits.c_str());
    }
    bool matches(const XoUIElement& e) const { return e.getName() == name && (!tag || e.getTag() == *tag); }
};

// Every shown element under `e` of that name and tag (visible with every element
// up to `e`), in tree order.
void collectShown(const XoUIElement& e, const NameAndTag& wanted, std::vector<const XoUIElement*>& out) {
    for (const auto& child : e.getChildren()) {
        if (!child->isVisible()) continue;
        // A parent goes in before its children, and `e` itself is never tested.
        if (wanted.matches(*child)) out.push_back(child.get());
        collectShown(*child, wanted, out);
    }
}
}  // namespace

XoHost::XoHost(Options options, XoRenderer* renderer, XoHostInput& input)
    : m_opt(std::move(options)), m_renderer(renderer), m_input(input) {
    m_trace = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    m_start = XoDirector::getInstance().now();
    // The hook holds a bare pointer to this host, which is why the destructor removes it and the
    // host cannot be copied.
    XoDirector::getInstance().addFrameHook(kHookKey, [this](double dt) { frameStart(dt); });
}

XoHost::~XoHost() {
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHookKey);
}

std::string XoHost::layoutNameOf(const XoScene* scene) {
    if (!scene || scene->getChildren().empty()) return "scene";
    // Only the scene's first child names the screen; later children have no say.
    const XoUIElement* frame = scene->getChildren().front().get();
    if (!frame->getLayoutName().empty()) return frame->getLayoutName();
    if (!frame->getName().empty()) return frame->getName();
    if (!frame->getObjectName().empty()) return frame->getObjectName();
    return "scene";
}

std::string XoHost::fileNameFor(const std::string& layoutName) {
    std::string s = layoutName;
    for (char& c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                  c == '.';
        if (!ok) c = '_';
    }
    // "." and ".." pass the character test but mean folders. Distinct names can share one file:
    // "a/b" and "a_b" both give "a_b".
    if (s.empty() || s == "." || s == "..") s = "scene";
    return s;
}

void XoHost::frameStart(double dt) {
    auto& director = XoDirector::getInstance();
    double now = director.now();

    // A new screen entered at the swap of the last frame.
    auto running = director.getRunningSceneShared();
    // Scenes are compared by identity, so a second scene of the same layout counts as a new screen
    // and is traced again.
    if (running && running != m_scene.lock()) {
        m_scene = running;
        m_sceneName = layoutNameOf(running.get());
        if (m_opt.traceScenes && m_trace) m_trace("scene " + m_sceneName);
        // Counted from the frame it entered in, as the screen's own schedules are.
        if (!m_opt.screenShotDir.empty()) m_shotAt = now - dt + m_opt.screenShotDelay;
    }

    // Its picture, once the delay has passed and while it still runs.
    if (m_shotAt && now + 1e-3 >= *m_shotAt) {
        // Cleared before the attempt, so a picture that fails is not tried again every frame.
        m_shotAt.reset();
        if (m_renderer && running && running == m_scene.lock()) {
            std::string path =
                (std::filesystem::path(m_opt.screenShotDir) / (fileNameFor(m_sceneName) + ".png")).string();
            if (m_renderer->screenShot(path, 1.0)) m_written.push_back(path);
        }
    }

    if (m_opt.keys) {
        XoKeyScript::Actions actions;
        actions.screenShot = [this](const std::string& file) {
            if (m_renderer && m_renderer->screenShot(file, 1.0)) m_written.push_back(file);
        };
        actions.quit = [] { XoDirector::getInstance().end(); };
        // The captured pointer keeps the scene alive while the script runs. A name is present when
        // it is the layout's own or that of a shown element.
        actions.present = [running](const std::string& name) {
            if (!running) return false;
            if (layoutNameOf(running.get()) == name) return true;
            std::vector<const XoUIElement*> found;
            collectShown(*running, NameAndTag(name), found);
            return !found.empty();
        };
        actions.locate = [running](const std::string& name) -> std::optional<XoPoint> {
            if (!running) return std::nullopt;
            std::vector<const XoUIElement*> found;
            collectShown(*running, NameAndTag(name), found);
            if (found.empty()) return std::nullopt;
            // Of several matches the last in tree order is taken, and its middle is the point: a
            // size of 100 by 40 gives (50, 20) before the change to world space.
            const XoSize size = found.back()->getContentSize();
            return found.back()->convertToWorldSpace({size.width / 2, size.height / 2});
        };
        actions.open = m_opt.openScreen;
        actions.timedOut = [this](const std::string& step) {
            // rfind with position 0 is a test for a prefix, so the first word of the step picks
            // the reason.
            const char* why = step.rfind("tap ", 0) == 0    ? ": not shown"
                              : step.rfind("open ", 0) == 0 ? ": cannot be opened"
                              : step.rfind("type ", 0) == 0 ? ": no edit box takes typing"
                                                            : ": not there at the limit";
            if (m_trace) m_trace("keys: " + step + why);
        };
        m_opt.keys->run(now, m_input, actions);
    }

    // Time counts from the host's construction. end only sets the director's flag, and it comes
    // after the script has had its turn in this frame.
    if (m_opt.quitAfter > 0 && now - m_start + 1e-6 >= m_opt.quitAfter) director.end();
}
