// quizclient: the host program. Reads the settings, opens the window (or runs
// headless), starts the client through its entry points and runs the frame
// loop at the animation interval: events, then the director's frame (network
// pump, scheduler, actions, deferred scene swap, drawing), then the window.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/HostWindow.h"
#include "core/AppDelegate.h"
#include "core/ClientObjects.h"
#include "core/SceneFunctions.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/audio/XoSDLAudio.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/base/XoSingleton.h"
#include "platform/engine/XoDirector.h"
#include "platform/host/XoHost.h"
#include "platform/host/XoHostOptions.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBoxInput.h"
#include "platform/ui/XoUISystem.h"

namespace {
// Builds a layout into a new scene the size of the window and runs it.
bool showLayout(const std::string& name) {
    auto scene = XoUISystem::getInstance().createSceneWithLayout(name);
    if (!scene) return false;
    XoDirector::getInstance().runWithScene(scene);
    return true;
}

bool loadSettings(const XoHostOptions& options) {
    if (!options.configFile.empty() && !XoSettings::loadFile(options.configFile)) return false;
    if (!options.platform.empty()) XoSettings::current().platform = XoSettings::platformFromName(options.platform);
    if (!options.deviceId.empty()) XoSettings::current().deviceId = options.deviceId;
    return true;
}

int run(const XoHostOptions& options) {
    if (!loadSettings(options)) return 1;
    std::string error;
    std::optional<XoKeyScript> keys;
    if (!options.keys.empty()) {
        auto text = XoHostOptions::keysText(options.keys, error);
        if (text) keys = XoKeyScript::parse(*text, error);
        if (!keys) {
            std::fprintf(stderr, "quizclient: --keys: %s\n", error.c_str());
            return 2;
        }
    }
    const XoSettings& settings = XoSettings::current();

    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // The input method's long compositions come whole (SDL_TEXTEDITING_EXT).
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quizclient: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int result = 0;
    {
        auto& director = XoDirector::getInstance();
        director.setWinSize({(double)settings.windowWidth, (double)settings.windowHeight});

        // The window first: the renderer draws through it. Headless runs, and a
        // machine where no window opens, draw in software on a surface.
        std::unique_ptr<HostWindow> window;
        if (!options.headless) {
            window = HostWindow::open("quizclient", settings.windowWidth, settings.windowHeight);
            if (!window) xoerror("host: no window (%s): running without one", SDL_GetError());
        }
        XoSDLRenderer::Options ro;
        ro.width = settings.windowWidth;
        ro.height = settings.windowHeight;
        ro.fontFile = settings.fontFile;
        ro.window = window ? window->window() : nullptr;
        bool known = true;
        ro.windowDrawing = XoSDLRenderer::windowDrawingFromName(settings.windowRenderer, known);
        if (!known)
            xoerror("host: windowRenderer %s is not auto, software or accelerated: auto",
                    settings.windowRenderer.c_str());
        XoSDLRenderer renderer(ro);
        if (!renderer.isReady()) {
            result = 1;
        } else {
            renderer.installMeasure();
            XoRender::install(&renderer);
            XoAudioEngine::getInstance().setBackend(std::make_unique<XoSDLAudio>());

            XoHostInput input(XoHostKeys::modeForPlatform(settings.platform));
            input.setSceneSize(director.getWinSize());
            if (window) input.setWindowSize(window->pixelWidth(), window->pixelHeight());
            XoHostInput::Callbacks callbacks;
            callbacks.enterBackground = [] { quiz::applicationDidEnterBackground(); };
            callbacks.enterForeground = [] { quiz::applicationWillEnterForeground(); };
            callbacks.quit = [] { XoDirector::getInstance().end(); };
            callbacks.redraw = [&renderer] { renderer.invalidate(); };
            callbacks.deviceReset = [&renderer] { renderer.clearCaches(); };
            callbacks.clipboard = [] {
                std::string text;
                if (char* c = SDL_GetClipboardText()) {
                    text = c;
                    SDL_free(c);
                }
                return text;
            };
            input.setCallbacks(callbacks);
            // SDL's text input (and with it the input method) runs only while an edit box is typed into.
            SDL_StopTextInput();
            XoTextInput::setHostTyping([&input](bool on, double x, double y, double w, double h) {
                if (!on) {
                    SDL_StopTextInput();
                    return;
                }
                // The input method's window goes under the box: scene points to window pixels.
                XoPoint top = input.toPixels({x, y + h});
                XoPoint bottom = input.toPixels({x + w, y});
                SDL_Rect r{(int)top.x, (int)top.y, (int)(bottom.x - top.x), (int)(bottom.y - top.y)};
                SDL_SetTextInputRect(&r);
                SDL_StartTextInput();
            });

            XoHost::Options ho;
            ho.traceScenes = options.traceScenes;
            ho.screenShotDir = options.screenShotDir;
            ho.quitAfter = options.quitAfter;
            ho.keys = std::move(keys);
            ho.openScreen = [](const std::string& layout) {
                return XoLayoutStore::getInstance().hasLayout(layout) && replaceScene(layout) != nullptr;
            };
            XoHost host(std::move(ho), &renderer, input);

            registerClientObjects();
            XoLayoutStore::getInstance().loadDirectory(settings.resourceDir + "/layouts");
            quiz::applicationDidFinishLaunching();
            if (!options.layout.empty()) {
                if (!showLayout(options.layout)) xoerror("host: no layout %s", options.layout.c_str());
            } else {
                quiz::main();
                // Until the client shows a screen of its own: the splash, else the first layout there is.
                if (!director.getRunningScene() && !director.hasPendingScene()) {
                    auto& store = XoLayoutStore::getInstance();
                    auto names = store.names();
                    std::string first = store.hasLayout("splash") ? "splash" : names.empty() ? "" : names.front();
                    if (!first.empty() && showLayout(first))
                        xolog("host: the client showed no screen; showing layout %s", first.c_str());
                }
            }

            using clock = std::chrono::steady_clock;
            while (!director.isEnded()) {
                auto frameStart = clock::now();
                SDL_Event e;
                while (SDL_PollEvent(&e)) input.handle(e);
                if (director.isEnded()) break;
                // Draws (and presents in the window) only when something changed.
                director.mainLoopStep();
                auto next = frameStart + std::chrono::duration<double>(director.getAnimationInterval());
                std::this_thread::sleep_until(next);
            }
            XoTextInput::setHostTyping(nullptr);
            XoAudioEngine::getInstance().end();
        }
        XoRender::install(nullptr);
        // The client's objects go before the SDL objects they may hold.
        XoSingletons::resetAll();
    }
    IMG_Quit();
    SDL_Quit();
    return result;
}
}  // namespace

int main(int argc, char** argv) {
    XoHostOptions options;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!XoHostOptions::parse(args, options, error)) {
        std::fprintf(stderr, "quizclient: %s\n%s", error.c_str(), XoHostOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(XoHostOptions::usage().c_str(), stdout);
        return 0;
    }
    return run(options);
}
