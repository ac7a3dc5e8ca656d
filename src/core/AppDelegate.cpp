/*
 * Takes the client from launch to its start scene, then into the background and back. The host
 * calls applicationDidFinishLaunching before main, so the updater's user data is 0 when start-up
 * begins. On iOS main loads and starts the client itself; on Android and the desktop build it
 * shows the splash, and startFromSplash does the rest. That user data is the loaded flag which
 * callbacksActive reads, so off iOS the background and foreground callbacks do nothing until
 * startFromSplash has set it.
 */
#include "core/AppDelegate.h"

#include "core/SceneFunctions.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "net/TNetManager.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/KEngine.h"
#include "platform/services/PemPlAdapterManager.h"
#include "platform/services/XoAnalyticsGA.h"
#include "platform/services/XoUpdateManager.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"

namespace quiz {
std::optional<std::string> g_sIosToken;
XoAdapter* g_MsgTranserObj = nullptr;
XoAdapterCallbackPtr g_disIosSysNotifyCB;

namespace {
constexpr const char* kMemoryWarning = "MemoryWarning:";
constexpr const char* kDeviceToken = "DeviceToken:";

int platform() { return XoUISystem::getInstance().getPlatformInfo(); }

// Android and the desktop build act only once the splash has loaded the client.
bool callbacksActive() { return platform() == PLATFORM_IOS || XoUpdateManager::getInstance().getUserData() != 0; }

// Platforms other than iOS and Android return before the two calls below, so neither is made with
// an empty channel.
void startAnalytics() {
    std::string channel;
    if (platform() == PLATFORM_IOS)
        channel = "AppStore";
    else if (platform() == PLATFORM_ANDROID)
        channel = std::to_string(TDefaultServerData::getInstance().channel);
    else
        return;
    const std::string& appId = XoSettings::current().analyticsAppId;
    XoGameAnalytics::onStart(appId, channel);
    XoAnalyticsGA::setConfig(appId, channel);
}

// Everything after loading: start-up proper, then the start scene.
void startClient() {
    init();
    startAnalytics();
    // With the check on, a client that is not connected yet would be sent to SceneLogin instead.
    replaceScene("SceneSelectIpd", false);
}

// iOS: memory warnings and the push token come through the adapter "MsgTranser".
void bindIosAdapter() {
    g_MsgTranserObj = PemPlAdapterManager::sharedPemPlAdapterManager().createAdapter("MsgTranser");
    // Without the adapter the callback stays unset, and start-up goes on all the same.
    if (!g_MsgTranserObj) return;
    // Held in a global so that the callback outlives this function.
    g_disIosSysNotifyCB = XoAdapterCallback::create(&disIosSysNotify);
    g_MsgTranserObj->callMethodByName("bindObject", g_disIosSysNotifyCB, "");
}

// A message of the iOS system as a log line, the device token masked.
std::string loggable(const std::string& message) {
    // For "DeviceToken:ab12" the marker is found at 0 and from is 12, so only "ab12" is masked;
    // text up to and including the marker stays readable.
    size_t at = message.find(kDeviceToken);
    if (at == std::string::npos) return message;
    size_t from = at + std::char_traits<char>::length(kDeviceToken);
    return message.substr(0, from) + XoLog::mask(message.substr(from));
}
}  // namespace

void init() {
    TNetManager::getInstance().Init();
    TGlobal::getInstance().Init();
}

void replaceToSplashScene() {
    XoSize size = XoDirector::getInstance().getWinSize();
    auto scene = std::make_shared<XoScene>(size.width, size.height);
    // The splash gets no message layer.
    if (auto root = XoUISystem::getInstance().createElement("splash")) scene->addChild(root);
    // Reached even when the splash layout could not be made; the new scene is then empty.
    replaceSceneByNewScene(scene);
}

void main() {
    // Cleared before bindIosAdapter runs, so a token delivered while it binds is not wiped.
    g_sIosToken.reset();
    g_MsgTranserObj = nullptr;
    g_disIosSysNotifyCB.reset();
    int p = platform();
    if (p == PLATFORM_IOS) {
        bindIosAdapter();
        KEngine::getInstance().loadUIAndScriptFiles();
        startClient();
    } else if (p == PLATFORM_ANDROID || p == PLATFORM_WIN32) {
        replaceToSplashScene();
    }
}

void startFromSplash() {
    KEngine::getInstance().loadUIAndScriptFiles();
    // Set only after loading has returned, because from here on callbacksActive lets the callbacks
    // through on every platform.
    XoUpdateManager::getInstance().setUserData(1);
    startClient();
}

void applicationDidFinishLaunching() { XoUpdateManager::getInstance().setUserData(0); }

void applicationDidEnterBackground() {
    if (!callbacksActive()) return;
    // Without a connection only the message is skipped; sound, analytics and saving are still
    // handled below.
    if (TNetManager::getInstance().m_bConnected) {
        TProtocolProcessorGlobal::getInstance().Send_ACCOUNT_ToBackGround(TToolFunction::localTimeText());
        // Out before the host suspends the client.
        KMutiRegSocket::getInstance().breath();
    }
    auto& audio = TAudioManager::getInstance();
    audio.setBackgroundMusicState(false);
    audio.setEffectState(false);
    audio.setMuteState(false);
    XoAnalyticsGA::getInstance().onPause();
    // The host may end a client in the background: what waits is saved now.
    TToolFunction::flushSavedFiles();
    TGlobal::getInstance().gcOnEnter();
}

void applicationWillEnterForeground() {
    if (!callbacksActive()) return;
    if (TNetManager::getInstance().m_bConnected)
        TProtocolProcessorGlobal::getInstance().Send_ACCOUNT_FromBackGround(TToolFunction::localTimeText());
    TGlobal::getInstance().applySoundSetting();
    XoAnalyticsGA::getInstance().onResume();
    // The labels are redone by a delayed action on the frame, not within this callback; with no
    // running frame the step is skipped.
    if (XoUIFrame* frame = getRunningFrame()) {
        auto wait = XoUIActionDelayTime::create(0.01);
        wait->setFinishCall([](const XoCall& c) { updateStrokeTTF(c.element); });
        frame->runUIAction(wait);
    }
}

void disIosSysNotify(XoObject*, const std::optional<std::string>& message) {
    if (!message) return;
    xologx("disIosSysNotify: %s", loggable(*message).c_str());
    // The markers may stand anywhere in the text, and a message holding both counts as a memory
    // warning only. The token is everything after its marker: "DeviceToken:ab12" stores "ab12",
    // and nothing after the colon stores an empty string, which still differs from no token.
    if (message->find(kMemoryWarning) != std::string::npos) {
        TGlobal::getInstance().gcOnEnter();
    } else if (size_t at = message->find(kDeviceToken); at != std::string::npos) {
        g_sIosToken = message->substr(at + std::char_traits<char>::length(kDeviceToken));
    }
}

void updateStrokeTTF(XoUIElement* element) {
    if (!element) return;
    if (auto* label = XoUIElement::castTo<XoUIStrokeTTF>(element)) {
        // The text is copied first, so the argument does not depend on the label's own string
        // while setText changes it.
        label->setText(std::string(label->getText()));
        // The walk ends at an outlined label; elements below it are not visited.
        return;
    }
    auto children = element->getChildren();
    for (auto& c : children) updateStrokeTTF(c.get());
}
}  // namespace quiz
