#pragma once
// The start scene "SceneSelectIpd": asks the server directory one second after
// entry, settles the server the player will use, compares versions and sends
// the player to the download page, the resource update or the login screen.
// Debug builds (m_bAppDebug of TConfig) show a selector of directory endpoints
// and a few debug buttons instead.
#include <vector>

#include "core/screen/TScreen.h"
#include "platform/base/XoSettings.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneSelectIpd : public XoSingleton<TSceneSelectIpd>, public TScreen {
public:
    TSceneSelectIpd();

    // The screen's root while it is shown.
    XoUIElement* m_root = nullptr;
    // The directory endpoints of the debug selector, taken one second after entry.
    std::vector<XoDirectoryEndpoint> m_ipdServerList;

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // One second after entry, once.
    void scheduleTime(XoUIElement* element, double elapsed);
    // Result of the directory request.
    void pcb_onConnectIpd(int code);

    // Desktop: A pressed down touches the selector entry "serverName6".
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam) override;

    // The step after a resource update that needs nothing more: the alert
    // "升级完成,点击确认继续." and, on its confirm, the login screen.
    void showUpdateFinished();
    // Another round from the start: this screen entered afresh.
    static void restart();

    // Debug selector and buttons.
    void onTouchIpdLabel(XoUIElement* label);
    void onDeleteAccount(XoUIElement* button);
    void onDecFPS(XoUIElement* button);
    void onIncFPS(XoUIElement* button);
    void onTeachReset(XoUIElement* button);
    // An advert of trigger point 1 (full screen), respectively 2 (its own size).
    void onScreenAd(XoUIElement* button);
    void onShortAd(XoUIElement* button);

protected:
    XoUIElement* keyRoot() const override { return m_root; }
    // OK and back go to the create-role pop-up when it is open; back with
    // nothing open asks whether to leave the game. The arrows do nothing.
    void onKey(int key) override;

private:
    void chooseServer();
    void showDebugSelector();
    void setLabel(const char* name, const std::string& text);
};
