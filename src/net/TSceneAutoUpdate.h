#pragma once
// The resource update layer "SceneAutoUpdate" over the start scene: hands the
// manifest address to the update manager, shows the download's progress and
// sizes, and has the host reload everything when the download has finished.
// What is downloaded is data only, checked against the manifest.
#include <functional>
#include <string>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/services/XoUpdateManager.h"

class XoUIElement;

class TSceneAutoUpdate : public XoSingleton<TSceneAutoUpdate>, public TScreen, public XoUpdateListener {
public:
    using Callback = std::function<void(XoObject* sender)>;
    static constexpr int kZOrder = 1000;

    TSceneAutoUpdate();
    ~TSceneAutoUpdate() override;

    // The layer while it exists.
    XoUIElement* m_Root = nullptr;
    // True while a download with a known total size is being shown.
    bool updating = false;
    // The percentage the bar moves towards, 0 to 100.
    double per = 0;
    XoObject* m_sender = nullptr;
    Callback m_callback;

    // Starts the check. The callback, given with its sender, is called as
    // callback(sender) when there is nothing to download; without one the
    // start scene's finishing step follows. While a check or download is under
    // way a second call does nothing. A finished download keeps the version it
    // installed, which the next start's version check compares against.
    void checkUpdate(XoObject* sender, Callback callback);

    void checkUpdateCallback(bool updateNeeded, const std::string& newClientUrl, int fileCount,
                             long long totalSize) override;
    void updateVersionCallback(const std::string& version, long long totalSize, long long sizeDone) override;
    void updateFinishCallback(bool error) override;

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // Every 0.2 seconds while sized progress is shown: moves the bar towards per.
    void progressTick(XoUIElement* element, double elapsed);

    // "文件大小：" and the size done and the total, in KB or (a total above
    // 1024 x 1024 bytes) MB, each with two decimals cut after the second.
    static std::string sizeText(long long sizeDone, long long totalSize);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The start scene keeps the keys while the layer is shown.
    void onKey(int) override {}

private:
    void endLayer();
    void setMainTip(const char* text);
};
