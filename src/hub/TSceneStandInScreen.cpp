/*
 * Sends the return button, the remote's OK and back and their desktop keys through onReturn, which
 * replaces the scene with SceneIsland; m_Root is set by onEnter and cleared by onExit.
 */
#include "hub/TSceneStandInScreen.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(TSceneStandInScreen);

TSceneStandInScreen::TSceneStandInScreen() : XoObject("TSceneStandInScreen") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onReturn);
    XO_BIND(onKeyEnterClicked);
    XO_BIND(onKeyBackClicked);
    XO_BIND(onKeyboardClicked);
}

void TSceneStandInScreen::onEnter(XoUIElement* root) {
    m_Root = root;
    if (root) root->setEnableKeypad(true);
    m_calls.record("onEnter", root ? root->getName() : std::string());
}

void TSceneStandInScreen::onExit(XoUIElement*) { m_Root = nullptr; }

void TSceneStandInScreen::onReturn(XoUIElement*) { replaceScene("SceneIsland"); }

void TSceneStandInScreen::onKeyEnterClicked(XoUIElement* frame) { onReturn(frame); }

void TSceneStandInScreen::onKeyBackClicked(XoUIElement* frame) { onReturn(frame); }

void TSceneStandInScreen::onKeyboardClicked(XoUIElement* frame, int message, int wparam, int) {
    // Desktop input is turned into a remote key first, so only what maps to KEY_OK or KEY_EXIT
    // leaves the screen; anything else is ignored.
    const int key = TGlobal_Frame_Setting_STB::desktopKeyToRemote(message, wparam);
    if (key == KEY_OK || key == KEY_EXIT) onReturn(frame);
}
