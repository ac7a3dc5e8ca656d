/*
 * Connects to the server directory, settles on a game server and moves on to the login screen or
 * an update. One second after entry scheduleTime connects by itself or, in a debug build, lists
 * the endpoints and waits for a tap. Both ways end in pcb_onConnectIpd and, on success, in
 * chooseServer, which settles the server record before the version is checked. A failed connect or
 * a directory without an open server shows an alert that starts the screen over. m_root is null
 * after exit, and results that come later are dropped by that sign.
 */
#include "net/TSceneSelectIpd.h"

#include <filesystem>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TSceneIslandNew.h"
#include "net/TIpdConnect.h"
#include "net/TSceneAutoUpdate.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUILabelTTF.h"
#include "settings/TInsertAdvertisement.h"
#include "settings/TUITeachPanel.h"

namespace {
constexpr int kSelectorFontSize = 30;
constexpr double kSelectorRowHeight = 50;

}  // namespace

XO_REGISTER_GLOBAL(TSceneSelectIpd);

TSceneSelectIpd::TSceneSelectIpd() : TScreen("TSceneSelectIpd", {.arrows = false}) {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onTouchIpdLabel);
    XO_BIND(onDeleteAccount);
    XO_BIND(onDecFPS);
    XO_BIND(onIncFPS);
    XO_BIND(onTeachReset);
    XO_BIND(onScreenAd);
    XO_BIND(onShortAd);
}

void TSceneSelectIpd::onEnter(XoUIElement* root) {
    m_root = root;
    // Emptied until scheduleTime fills it, so that no entry of an earlier visit can be picked.
    m_ipdServerList.clear();
    m_scope.schedule(root, this, &TSceneSelectIpd::scheduleTime, 1.0);
    // The keys are on in the debug build too: its desktop shortcut comes through them.
    root->setEnableKeypad(true);
    if (!TConfig::getInstance().m_bAppDebug) {
        if (XoUIElement* front = getChildElementByName(root, "SelectIpdFront")) front->setVisible(false);
        if (XoUIElement* bg = getChildElementByName(root, "ipdBg")) bg->setVisible(true);
        // pcb_onConnectIpd takes this box down again, whatever the result code.
        TMsgManager::getInstance().showLoaddingWithTimeOut(-1);
    }
}

void TSceneSelectIpd::onExit(XoUIElement*) {
    m_scope.release();
    m_root = nullptr;
}

void TSceneSelectIpd::scheduleTime(XoUIElement* element, double) {
    // The schedule would come round every second; switched off in its first run, it asks the
    // directory only once.
    if (element) element->disableSchedule();
    // A missing list counts as an empty one, and the debug page then shows no entries.
    m_ipdServerList = TIpdConnect::getInstance().getIpdServerList().value_or(std::vector<XoDirectoryEndpoint>{});
    if (!TConfig::getInstance().m_bAppDebug) {
        // Without address and port the choice of endpoint is left to TIpdConnect; a tap on the
        // debug page passes both.
        TIpdConnect::getInstance().connectToIpd(std::nullopt, std::nullopt,
                                                TCallback::of(this, &TSceneSelectIpd::pcb_onConnectIpd).fn, this);
        return;
    }
    showDebugSelector();
}

void TSceneSelectIpd::pcb_onConnectIpd(int code) {
    // Comes before the root check, or the loading box would stay up when the result arrives after
    // the screen has gone.
    TMsgManager::getInstance().endLoadding();
    if (!m_root) {
        xolog("TSceneSelectIpd: directory result after the screen has gone");
        return;
    }
    if (code != RET_SUCCESS) {
        // The callback ignores its code, so the screen starts over however the box is answered.
        TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_ShowTipNoConnection, this,
                                                    [](XoObject*, int) { restart(); });
        return;
    }
    chooseServer();
}

void TSceneSelectIpd::chooseServer() {
    TIpdConnect& ipd = TIpdConnect::getInstance();
    // Only whether the file holds a table matters here; the id is taken from TIpdData. A table
    // without an id leads to the else branch, which picks an open server.
    TSavedValue saved = TToolFunction::readFileToTable(TConfig::getInstance().m_sSaveFileIpdSet);
    // A saved record without a server id cannot be found in the list again: it counts as none.
    if (saved.isTable() && TIpdData::getInstance().m_serviceId) {
        ipd.updateIpdData();
    } else {
        auto open = ipd.getServerByFlag();
        // Returning here keeps the player from reaching the login screen without a chosen server.
        if (!open) {
            xologx("server directory: no server open for entry");
            TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_ShowTipAllServerFail, this,
                                                        [](XoObject*, int) { restart(); });
            return;
        }
        ipd.setIpadData(*open);
    }

    // Only the default case opens the login screen directly. Case 1 stays on this screen, even
    // after the address has been opened, and cases 2 and 3 hand over to the updater;
    // showUpdateFinished leads from there to the login.
    switch (ipd.checkHasUpdateVersion()) {
        case 1:
            TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_VersionTooLow, this, [](XoObject*, int code) {
                if (code == RET_CONFIRM) PemGameCmUtil::openURL(TIpdData::getInstance().m_updateUrl.value_or(""));
            });
            break;
        case 2:
        case 3: TSceneAutoUpdate::getInstance().checkUpdate(nullptr, nullptr); break;
        default: replaceScene("SceneLogin", false); break;
    }
}

void TSceneSelectIpd::showUpdateFinished() {
    TMsgManager::getInstance().showAlertWithYes(TClientText::Msg_UpdateFinish, this, [](XoObject*, int code) {
        if (code == RET_CONFIRM) replaceScene("SceneLogin", false);
    });
}

// Loads the same screen anew, so that the one-second start and the directory connect run again.
void TSceneSelectIpd::restart() { replaceScene("SceneSelectIpd", false); }

void TSceneSelectIpd::onKey(int key) {
    // The confirm/cancel box opens with its confirm button focused, and this screen moves no focus.
    if (keyToPopUp(m_root, "SceneCreateActor", key)) return;
    if (key == KEY_EXIT)
        TMsgManager::getInstance().showAlertWithYesAndNo(
            TClientText::Msg_ExitSysterm, &TSceneIslandNew::getInstance(),
            [](XoObject*, int code) { TSceneIslandNew::getInstance().ExitSysterm(code); });
}

void TSceneSelectIpd::onKeyboardClicked(XoUIElement*, int message, int wparam, int) {
    if (message != WMType::WM_KEYDOWN || wparam != KEYType::key_a) return;
    // The entry exists only once the debug page has listed at least six endpoints; until then the
    // key does nothing.
    if (XoUIElement* entry = getChildElementByName(m_root, "serverName6")) onTouchIpdLabel(entry);
}

// ---- debug page ----

void TSceneSelectIpd::showDebugSelector() {
    if (!m_root) return;
    setLabel("labelVersion", TDefaultServerData::getInstance().version);
    XoUIElement* front = getChildElementByName(m_root, "SelectIpdFront");
    // Without the front panel the entries are placed on the root and measured by its size.
    XoUIElement* panel = front ? front : m_root;
    XoSize area = panel->getContentSize();
    for (size_t i = 0; i < m_ipdServerList.size(); ++i) {
        // Names and tags count from 1, the list from 0: the third endpoint becomes serverName3
        // with tag 3, and onTouchIpdLabel reads it back as entry 2.
        int pos = (int)i + 1;
        auto label = std::make_shared<XoUILabelTTF>();
        label->setName("serverName" + std::to_string(pos));
        label->setTag(pos);
        label->setText(m_ipdServerList[i].serverName);
        label->setFontSize(kSelectorFontSize);
        label->setUseAbsSize(true);
        // A label is 40 high in a row of 50, which leaves a gap of 10 between neighbours.
        label->setAbsContentSize(area.width * 0.6, kSelectorRowHeight - 10);
        label->setTouchEnable(true);
        // The handler is given by name, so this text has to match the one bound in the
        // constructor.
        label->setTouchEndedFunction("onTouchIpdLabel");
        panel->addChild(label, 10);
        // Rows go down from the top edge: in a panel 600 high the first is placed at 550 and the
        // second at 500.
        label->setPosition({area.width / 2, area.height - kSelectorRowHeight * pos});
    }
    if (XoUIElement* bg = getChildElementByName(m_root, "ipdBg")) bg->setVisible(false);
    if (front) front->setVisible(true);
}

void TSceneSelectIpd::onTouchIpdLabel(XoUIElement* label) {
    if (!label) return;
    int pos = label->getTag();
    // The tag is checked before it serves as an index; with five endpoints only 1 to 5 pass.
    if (pos < 1 || pos > (int)m_ipdServerList.size()) return;
    const XoDirectoryEndpoint& e = m_ipdServerList[pos - 1];
    TMsgManager::getInstance().showLoadding();
    TIpdConnect::getInstance().connectToIpd(e.serverIP, e.serverPort,
                                            TCallback::of(this, &TSceneSelectIpd::pcb_onConnectIpd).fn, this);
}

void TSceneSelectIpd::setLabel(const char* name, const std::string& text) {
    if (XoUILabelTTF* l = getChildLabelTTFByName(m_root, name)) l->setText(text);
}

void TSceneSelectIpd::onDeleteAccount(XoUIElement*) {
    const std::string& name = TConfig::getInstance().m_sSaveFileAccount;
    std::string path = TToolFunction::getWriteablePath() + name;
    std::error_code ec;
    // Has to be asked before the removal. Without a writable path the bare file name would be
    // looked up in the working directory, so that case counts as not there; a failed lookup does
    // too, as ec keeps it from throwing.
    bool existed = !TToolFunction::getWriteablePath().empty() && std::filesystem::exists(path, ec);
    bool deleted = TToolFunction::removeFile(name);
    setLabel("FileExist", existed ? "True" : "False");
    setLabel("DeleteResult", deleted ? "True" : "False");
    setLabel("AccountPath", path);
    // Cleared whether or not a file was removed, or the account would live on in memory.
    TGlobal::getInstance().m_tAccount = TGlobal::Account{};
}

// No bound on the rate is kept here; the handlers only pass on a step of 5.
void TSceneSelectIpd::onDecFPS(XoUIElement*) { TGlobal::getInstance().DecFPS(5); }
void TSceneSelectIpd::onIncFPS(XoUIElement*) { TGlobal::getInstance().IncFPS(5); }

// Changes only the fields in memory; nothing is written to a file here.
void TSceneSelectIpd::onTeachReset(XoUIElement*) {
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    teach.m_open = true;
    teach.m_hasRun = std::map<int, bool>{};
}

void TSceneSelectIpd::onScreenAd(XoUIElement*) {
    TInsertAdvertisement::getInstance().CreateInsertAdvertisement(this, 1);
}
void TSceneSelectIpd::onShortAd(XoUIElement*) {
    TInsertAdvertisement::getInstance().CreateInsertAdvertisement(this, 2);
}
