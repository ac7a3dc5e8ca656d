/*
 * Turns the result of a game-server connection into the next screen and keeps the heartbeat
 * countdown. A failed connection raises one alert whose answer leads back to the server selection
 * screen; a successful one registers the login handlers and continues the login. Before raising
 * the alert, the code searches both the waiting messages and the open boxes, so repeated failures
 * do not stack up. The remaining methods react to an alert's answer or report the player's current
 * interface to the chat system.
 */
#include "core/TGlobal.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/msgbox/TMsgBoxBase.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneLogin.h"
#include "platform/ui/XoUISystem.h"
#include "social/TProtocolProcessorSceneChatSystem.h"

namespace {
// Recognises the alert by its type, sender and text together. The sender and text must stay the
// same as those fnStartSocketCb passes to showAlertWithYes, or the duplicate check stops matching.
bool isConnectionAlert(const TMsg& m, const XoObject* global) {
    return m.m_iType == MSG_TYPE_CONFIRM && m.m_tSender == global && m.m_sMsg == TClientText::Msg_ShowTipNoConnection;
}

// The lost connection's alert is open or waiting to open.
bool connectionAlertPending(const XoObject* global) {
    const TMsgManager& msgs = TMsgManager::getInstance();
    for (const TMsg& m : msgs.m_tMsgList)
        if (isConnectionAlert(m, global)) return true;
    // Slots count from 1 to PRI_COUNT inclusive, and a slot may be empty, hence the null test
    // below.
    for (int slot = 1; slot <= PRI_COUNT; ++slot) {
        const TMsgBoxBase* box = msgs.getMsgBox(slot);
        // A box that is already closing does not count: the player has answered it, so a new
        // failure must be able to raise a fresh alert.
        if (box && !box->isClosing() && isConnectionAlert(box->m_msg, global)) return true;
    }
    return false;
}
}  // namespace

XO_REGISTER_GLOBAL(TGlobal);

TGlobal::TGlobal() : XoObject("TGlobal") {}

void TGlobal::resetHandshakeCountDown() { m_nHandshakeCountDown = TConfig::getInstance().m_nHandshakeInterval; }

// Does not stop at zero: without a reset the value goes on to -1, -2 and so on, so the caller has
// to act on it and restart the countdown.
int TGlobal::countDownHandshake() { return --m_nHandshakeCountDown; }

void TGlobal::fnStartSocketCb(int code) {
    // Done before the code is looked at, so the loading box ends on every outcome, including codes
    // the switch ignores and a failure whose alert is already pending.
    TMsgManager::getInstance().endLoadding();
    switch (code) {
        case RET_FAILED:
        case RET_DISCONNECT:
        case RET_TIMEOUT:
            // A drop seen twice (the drop itself, then a screen switch's check) tells the player once.
            if (connectionAlertPending(this)) break;
            // The callback ignores its result code, so whichever way the alert reports back, the
            // player goes to the server selection screen. Passing this as the sender is what lets
            // isConnectionAlert find the alert later.
            TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_ShowTipNoConnection, this, [](XoObject*, int) {
                TGlobal::getInstance().socketFailProcess();
            });
            break;
        case RET_SUCCESS:
            // Unregistering first keeps a reconnect from registering the login handlers a second
            // time. Both calls come before backStartgame so that the handlers are in place when
            // the login continues.
            TProtocolProcessorSceneLogin::getInstance().unregAll();
            TProtocolProcessorSceneLogin::getInstance().regAll();
            TSceneLogin::getInstance().backStartgame();
            break;
        default: break;
    }
}

// The connection check is off because the connection is known to be down here: with it on,
// replaceScene would run the drop path again and show the login screen instead.
void TGlobal::socketFailProcess() { replaceScene("SceneSelectIpd", false); }

void TGlobal::showRoleActorRepeat(int code) {
    // Codes other than RET_CONFIRM leave the player on the current screen. The switch keeps the
    // default connection check.
    if (code == RET_CONFIRM) replaceScene("SceneLogin");
}

void TGlobal::changeChatChannel(int interfaceId) {
    bool android = XoUISystem::getInstance().getPlatformInfo() == PLATFORM_ANDROID;
    TProtocolProcessorSceneChatSystem::getInstance().Send_CHAT_ChangeChannel(interfaceId, android);
}
