/*
 * Runs the resource update over the start scene, from the check to the reload. checkUpdate adds a
 * hidden layer and starts the update manager, whose callbacks drive the rest: one decides between
 * a new client, a download and nothing to do, one reports progress, and one ends the download.
 * Progress reports only set the target percentage, and a timer moves the bar towards it. m_Root
 * stands for the live layer; while it is null, check results and progress reports are dropped.
 */
#include "net/TSceneAutoUpdate.h"

#include <cinttypes>
#include <cstdio>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdConnect.h"
#include "net/TIpdData.h"
#include "net/TSceneSelectIpd.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/services/KEngine.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
constexpr double kTickSeconds = 0.2;
// Slightly shorter than the tick, so that one move of the bar ends before the next tick may start
// another.
constexpr double kMoveSeconds = 0.19;
constexpr long long kKB = 1024;
constexpr long long kMB = 1024 * 1024;

// Hundredths of a unit, cut after the second decimal, as "12.34".
std::string twoDecimals(long long bytes, long long unit) {
    if (bytes < 0) bytes = 0;
    long long whole = bytes / unit;
    // Taking the remainder first keeps the product small, and integer division cuts instead of
    // rounding: 2047 bytes in KB give 1 and 1023 * 100 / 1024 = 99, so "1.99".
    long long hundredths = (bytes % unit) * 100 / unit;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", whole, hundredths);
    return buf;
}

XoUIProgress* progressBar(XoUIElement* root) {
    return XoUIElement::castTo<XoUIProgress>(getChildElementByName(root, "SceneAutoUpdate_Progress"));
}
}  // namespace

XO_REGISTER_GLOBAL(TSceneAutoUpdate);

TSceneAutoUpdate::TSceneAutoUpdate() : TScreen("TSceneAutoUpdate") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(progressTick);
}

TSceneAutoUpdate::~TSceneAutoUpdate() {
    // The update manager must not call a listener that is gone.
    if (XoUpdateManager::exists()) XoUpdateManager::getInstance().cancel();
}

std::string TSceneAutoUpdate::sizeText(long long sizeDone, long long totalSize) {
    // The total alone picks the unit, so both figures share it: 524288 of 1572864 bytes reads
    // "0.50MB/1.50MB". A total of exactly 1048576 is still shown in KB, as "1024.00KB".
    bool mb = totalSize > kMB;
    long long unit = mb ? kMB : kKB;
    const char* name = mb ? "MB" : "KB";
    return std::string(TClientText::Msg_UpdateFileSize) + twoDecimals(sizeDone, unit) + name + "/" +
           twoDecimals(totalSize, unit) + name;
}

void TSceneAutoUpdate::checkUpdate(XoObject* sender, Callback callback) {
    if (m_Root && XoUpdateManager::getInstance().getState() != XoUpdateManager::STATE_IDLE) {
        xologx("an update check is already under way");
        return;
    }
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr layer = frame ? createRootElement("SceneAutoUpdate") : nullptr;
    if (!layer) {
        xologx("the update layer cannot be shown");
        return;
    }
    // Stays hidden during the check, so the layer is seen only if a download follows.
    layer->setVisible(false);
    frame->addChild(layer, kZOrder);
    m_Root = layer.get();
    // Stored before update is called, because the check's result is answered from these fields.
    m_sender = sender;
    m_callback = std::move(callback);

    // The address held by TIpdData comes first; a missing or empty one falls back on the settings.
    std::string url = TIpdData::getInstance().m_updateUrl2.value_or("");
    if (url.empty()) url = XoSettings::current().updateManifestUrl;
    if (!XoUpdateManager::getInstance().update(url, this)) xologx("an update check is already under way");
}

void TSceneAutoUpdate::checkUpdateCallback(bool updateNeeded, const std::string& newClientUrl, int, long long) {
    if (!m_Root) return;
    // This branch calls neither the callback nor showUpdateFinished, so the start does not go on
    // with a client that is too old.
    if (!newClientUrl.empty()) {
        // Only a new client helps: the player is sent to its download page.
        std::string url = newClientUrl;
        // The lambda holds its own copy of the address, since the box is answered after the
        // reference passed in may have ended.
        TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_VersionTooLow, this, [url](XoObject*, int code) {
            if (code == RET_CONFIRM) PemGameCmUtil::openURL(url);
        });
        return;
    }
    if (updateNeeded) {
        setMainTip(TClientText::Msg_UpdateLoading);
        // Clears what an earlier download left, so that the first sized report starts the timer
        // and the bar begins at 0.
        updating = false;
        per = 0;
        if (XoUIProgress* bar = progressBar(m_Root)) {
            bar->stopAllActions();
            bar->setPercentage(0);
        }
        m_Root->setVisible(true);
        XoUpdateManager::getInstance().doUpdateDownload(true);
        return;
    }
    // Copied out before the layer goes. The callback may call checkUpdate again, which overwrites
    // m_callback, and the function being run must not be replaced under itself.
    XoObject* sender = m_sender;
    Callback callback = m_callback;
    endLayer();
    if (sender && callback)
        callback(sender);
    else
        TSceneSelectIpd::getInstance().showUpdateFinished();
}

void TSceneAutoUpdate::updateVersionCallback(const std::string&, long long totalSize, long long sizeDone) {
    if (!m_Root) return;
    // A total of 0 after sized reports marks the change from downloading to installing. Before any
    // sized report it changes nothing.
    if (totalSize != 0) {
        if (!updating) {
            updating = true;
            setMainTip(TClientText::Msg_UpdateLoading);
            if (XoUIElement* tip = getChildElementByName(m_Root, "SceneAutoUpdate_MainTip")) {
                m_scope.schedule(tip, this, &TSceneAutoUpdate::progressTick, kTickSeconds);
                progressTick(tip, 0);
            }
        }
        if (XoUILabelTTF* size = getChildLabelTTFByName(m_Root, "SceneAutoUpdate_FileSize"))
            size->setText(sizeText(sizeDone, totalSize));
        // For example, 512 of 2048 bytes give 25. The result is held within 0 to 100, whatever
        // sizes are reported.
        double p = totalSize > 0 ? 100.0 * (double)sizeDone / (double)totalSize : 0;
        per = p < 0 ? 0 : (p > 100 ? 100 : p);
        XoUIProgress* bar = progressBar(m_Root);
        // When the target falls below what is shown, the bar jumps back at once instead of sliding
        // backwards.
        if (bar && per < bar->getPercentage()) {
            bar->stopAllActions();
            bar->setPercentage(per);
        }
    } else if (updating) {
        setMainTip(TClientText::Msg_UpdateInstalling);
        updating = false;
    }
}

void TSceneAutoUpdate::progressTick(XoUIElement*, double) {
    XoUIProgress* bar = progressBar(m_Root);
    if (!bar || bar->getPercentage() == per) return;
    // Drops a move still running, so that the new one starts from the percentage shown now.
    bar->stopAllActions();
    bar->runUIAction(XoUIActionProgressFromTo::create(kMoveSeconds, bar->getPercentage(), per));
}

void TSceneAutoUpdate::updateFinishCallback(bool error) {
    if (error) {
        xologx("the resource update failed");
        if (m_Root) m_Root->setVisible(false);
        // The handler ignores its code, so the start scene restarts whichever answer it is given.
        TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_UpdateFail, this,
                                                    [](XoObject*, int) { TSceneSelectIpd::restart(); });
        return;
    }
    // The next start compares the server's version with what is installed now.
    std::string version = XoUpdateManager::getInstance().getManifest().version;
    // The manifest's version is preferred, then the one held by TIpdData. With neither, nothing is
    // saved. A failed save is logged and the reload still follows.
    if (version.empty()) version = TIpdData::getInstance().m_version.value_or("");
    if (!version.empty() && !TIpdConnect::saveResourceVersion(version))
        xologx("the installed resource version could not be saved");
    KEngine::getInstance().reloadAll();
    TSceneSelectIpd::getInstance().showUpdateFinished();
}

void TSceneAutoUpdate::onEnter(XoUIElement* root) { m_Root = root; }

void TSceneAutoUpdate::onExit(XoUIElement* root) {
    m_scope.release();
    // An exit of some other root, or one after endLayer has cleared m_Root, leaves the update
    // manager alone.
    if (!root || root != m_Root) return;
    m_Root = nullptr;
    // The layer dies with the start scene's frame; so does a check or download under way.
    if (XoUpdateManager::exists()) {
        auto state = XoUpdateManager::getInstance().getState();
        if (state != XoUpdateManager::STATE_IDLE) XoUpdateManager::getInstance().cancel();
    }
}

void TSceneAutoUpdate::endLayer() {
    XoUIElement* root = m_Root;
    // Cleared before the removal, so that an onExit run by it finds no match and does not cancel
    // the manager from within its own callback.
    m_Root = nullptr;
    if (root) root->removeFromParentAndCleanup(true);
}

void TSceneAutoUpdate::setMainTip(const char* text) {
    if (XoUILabelTTF* tip = getChildLabelTTFByName(m_Root, "SceneAutoUpdate_MainTip")) tip->setText(text);
}
