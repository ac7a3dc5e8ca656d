#pragma once
// The client's entry points, called by the host program: `main` once when the
// host has started, and the three application callbacks. The rest of start-up
// lives here too.
//
// Start-up order on every platform: layouts loaded, network manager started,
// global state initialised, analytics started (iOS with "AppStore", Android
// with the channel number, the desktop build not at all), then the start scene
// "SceneSelectIpd" requested without the connection check. Android and the
// desktop build run these steps in the splash one second after `main` and set
// the loaded flag (the resource updater's user data) to 1 right after loading;
// iOS runs them inside `main`.
#include <memory>
#include <optional>
#include <string>

class XoAdapter;
class XoAdapterCallback;
class XoObject;
class XoUIElement;

namespace quiz {
void main();
// Loaded flag 0.
void applicationDidFinishLaunching();
// While connected: the local time to the server, sent at once; sound off,
// analytics paused, caches released. Android and desktop: only once loaded.
void applicationDidEnterBackground();
// While connected: the local time to the server; sound restored, analytics
// resumed, outlined labels of the running frame re-rendered 0.01 s later.
void applicationWillEnterForeground();

// The network manager, then the global state.
void init();
// Shows the layout "splash" in a new scene the size of the window.
void replaceToSplashScene();
// The start-up step the splash runs one second after main.
void startFromSplash();
// The iOS system's messages: "MemoryWarning:" releases caches, "DeviceToken:<token>" stores the token.
void disIosSysNotify(XoObject* ignored, const std::optional<std::string>& message);
// Sets the text of every outlined label below the element again.
void updateStrokeTTF(XoUIElement* element);
// The device's push token reported by iOS; stored only, never sent.
extern std::optional<std::string> g_sIosToken;
// The iOS adapter "MsgTranser" and the callback bound to it, held for the run.
extern XoAdapter* g_MsgTranserObj;
extern std::shared_ptr<XoAdapterCallback> g_disIosSysNotifyCB;
}  // namespace quiz
