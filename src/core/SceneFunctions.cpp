/*
 * Switches screens, finds and changes elements by name, and sends requests to the server.
 * replaceScene builds a frame with its message layer and hands it to the director in a new scene.
 * saveCurScene and backScene share m_sPrveSceneName of TGlobal, so backScene returns to whatever
 * name was saved last. The setChild helpers do nothing when the lookup finds no element, so
 * callers need not test for one.
 */
#include "core/SceneFunctions.h"

#include "core/ClientConstants.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TNetManager.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"

XoUIElementPtr replaceScene(const std::string& layoutName, bool check) {
    if (check && !TNetManager::getInstance().isConnected()) {
        TNetManager::getInstance().checkNetWorkState();
        // The inner call passes false; with the check on it would find no connection again and
        // recurse without end. The caller gets null although SceneLogin has been requested.
        replaceScene("SceneLogin", false);
        return nullptr;
    }
    TGlobal::getInstance().gcOnEnter();
    auto& director = XoDirector::getInstance();
    XoSize size = director.getWinSize();
    auto scene = std::make_shared<XoScene>(size.width, size.height);
    auto frame = createRootElementWithMsgManager(layoutName);
    // An unknown layout leaves the running scene and its sound effects alone, though gcOnEnter has
    // already run by then.
    if (!frame) return nullptr;
    scene->addChild(frame);
    TAudioManager::getInstance().unloadAllEffect();
    // Both take effect at the frame's swap point, after the caller has returned.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return frame;
}

void saveCurScene(const std::string& layoutName) { TGlobal::getInstance().m_sPrveSceneName = layoutName; }

// "SceneIsland" stands in only when no name was ever saved; a saved empty name is used as it is.
XoUIElementPtr backScene() { return replaceScene(TGlobal::getInstance().m_sPrveSceneName.value_or("SceneIsland")); }

// Does the bare swap, with no connection check, cache release or message layer; a null scene is
// logged and the running one stays.
void replaceSceneByNewScene(const std::shared_ptr<XoScene>& scene) {
    if (!scene) {
        xolog("Replace Null Scene");
        return;
    }
    // Before the first scene runs there is nothing to replace, so runWithScene starts it.
    auto& director = XoDirector::getInstance();
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

XoScene* getRunningScene() { return XoDirector::getInstance().getRunningScene(); }

XoUIFrame* getRunningFrame() { return XoUISystem::getInstance().getRunningFrame(); }

std::string getRunningFrameObjectName() { return XoUISystem::getInstance().getRunningUIObjectName(); }

XoUIElementPtr createRootElement(const std::string& layoutName) {
    return XoUISystem::getInstance().createElement(layoutName);
}

XoUIElementPtr createRootElementWithMsgManager(const std::string& layoutName) {
    auto root = createRootElement(layoutName);
    if (!root) return nullptr;
    auto layer = createRootElement(UI_MSGMANAGER);
    // A missing layer is logged but does not stop the screen: the root is returned without it.
    if (!layer) {
        xologx("createRootElementWithMsgManager %s: no message layer", layoutName.c_str());
        return root;
    }
    // The high order keeps the layer above children added with a lower one.
    root->addChild(layer, MSG_MANAGER_ZORDER);
    return root;
}

XoUIElement* findChildElement(const XoUIElement* root, TChildName name) {
    // The name may be null, so it is tested before it is dereferenced.
    if (!root || !name.get()) return nullptr;
    return root->getChildElement(*name.get());
}

XoUIElement* getChildElementByName(const XoUIElement* root, TChildName name) { return findChild(root, name); }
XoUIContainer* getChildUIContainerByName(const XoUIElement* root, TChildName name) {
    return findChild<XoUIContainer>(root, name);
}
XoUILabelTTF* getChildLabelTTFByName(const XoUIElement* root, TChildName name) {
    return findChild<XoUILabelTTF>(root, name);
}
XoUIButton* getChildButtonByName(const XoUIElement* root, TChildName name) { return findChild<XoUIButton>(root, name); }
XoUIEditBox* getChildEditBoxByName(const XoUIElement* root, TChildName name) {
    return findChild<XoUIEditBox>(root, name);
}
XoUICheckBox* getChildCheckBoxByName(const XoUIElement* root, TChildName name) {
    return findChild<XoUICheckBox>(root, name);
}

void setChildVisible(const XoUIElement* root, TChildName name, bool visible) {
    if (XoUIElement* e = findChildElement(root, name)) e->setVisible(visible);
}
void setChildText(const XoUIElement* root, TChildName name, const std::string& text) {
    if (auto* l = findChild<XoUILabelTTF>(root, name)) l->setText(text);
}
void setChildFile(const XoUIElement* root, TChildName name, const std::string& file) {
    if (XoUIElement* e = findChildElement(root, name)) e->setFile(file);
}

XoUIContainer* getPanel(const std::string& name) {
    XoUIFrame* frame = getRunningFrame();
    // A frame without children is treated like no frame at all.
    if (!frame || frame->getChildrenCount() == 0) return nullptr;
    return getChildUIContainerByName(frame, name);
}

void sendProtocol(const KProtocolSenderPtr& builder, bool showLoading) {
    // A null builder leaves the handshake countdown and the loading message untouched.
    if (!builder) return;
    TGlobal::getInstance().resetHandshakeCountDown();
    KMutiRegSocket::getInstance().send(builder);
    if (showLoading) {
        // The loading message of an earlier request is ended before a new one is shown. With
        // showLoading false, one already on screen is left as it is.
        TMsgManager::getInstance().endLoadding();
        TMsgManager::getInstance().showLoadding();
    }
}
