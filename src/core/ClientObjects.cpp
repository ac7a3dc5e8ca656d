#include "core/ClientObjects.h"

#include "core/AppDelegate.h"
#include "core/TGlobal.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/SystemAnimationUtil.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/popup/TUILevelUp.h"
#include "core/popup/TUIWebView.h"
#include "core/splash.h"
#include "core/topbar/TLayerTopInfoStyle1.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TUINewbieGift.h"
#include "hub/TSceneIslandNew.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdConnect.h"
#include "net/TLayerSelectServer.h"
#include "net/TLayerSelectServerCell.h"
#include "net/TNetManager.h"
#include "net/TProtocolProcessorError.h"
#include "net/TProtocolProcessorGlobal.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "net/TSceneAutoUpdate.h"
#include "net/TSceneCreateActor.h"
#include "net/TSceneLogin.h"
#include "net/TSceneSelectIpd.h"
#include "platform/base/XoObject.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TUITeachPanel.h"
#include "social/TChatMsgManager.h"
#include "social/TProtocolProcessorSceneChatSystem.h"
#include "social/TSceneChatSystem.h"

namespace {
// A global object found by its name.
template <class T>
void registerGlobal(const char* name) {
    XoObjectRegistry::getInstance().registerObject(name, [] { return static_cast<XoObject*>(&T::getInstance()); });
}
}  // namespace

void registerClientObjects() {
    static bool done = false;
    if (done) return;
    done = true;

    // Application core.
    registerGlobal<TGlobal>("TGlobal");
    registerGlobal<TMsgManager>("TMsgManager");
    registerGlobal<TKeyControlLearn>("TKeyControlLearn");
    registerGlobal<TUILevelUp>("TUILevelUp");
    registerGlobal<TUIWebView>("TUIWebView");
    registerGlobal<TCommon_UI_Click>("TCommon_UI_Click");
    registerGlobal<TLayerTopInfoStyle1>("TLayerTopInfoStyle1");
    registerGlobal<TLayerTopInfoStyle2>("TLayerTopInfoStyle2");
    registerGlobal<SystemAnimationUtil>("SystemAnimationUtil");
    registerGlobal<splash>("splash");
    XoObjectRegistry::getInstance().registerFunction("updateStrokeTTF",
                                                     [](const XoCall& c) { quiz::updateStrokeTTF(c.element); });

    // Network connection and entry flow.
    registerGlobal<TNetManager>("TNetManager");
    registerGlobal<TProtocolProcessorError>("TProtocolProcessorError");
    registerGlobal<TProtocolProcessorSample>("TProtocolProcessorSample");
    registerGlobal<TProtocolProcessorGlobal>("TProtocolProcessorGlobal");
    registerGlobal<TProtocolProcessorSceneLogin>("TProtocolProcessorSceneLogin");
    registerGlobal<TSceneLogin>("TSceneLogin");
    registerGlobal<TSceneCreateActor>("TSceneCreateActor");
    registerGlobal<TIpdConnect>("TIpdConnect");
    registerGlobal<TSceneSelectIpd>("TSceneSelectIpd");
    registerGlobal<TSceneAutoUpdate>("TSceneAutoUpdate");
    registerGlobal<TLayerSelectServer>("TLayerSelectServer");
    registerGlobal<TLayerSelectServerCell>("TLayerSelectServerCell");

    // Island hub, duel mode and challenges.
    registerGlobal<TSceneIslandNew>("TSceneIslandNew");

    // Chat and friends.
    registerGlobal<TChatMsgManager>("TChatMsgManager");
    registerGlobal<TProtocolProcessorSceneChatSystem>("TProtocolProcessorSceneChatSystem");
    registerGlobal<TSceneChatSystem>("TSceneChatSystem");

    // Player progression.
    registerGlobal<TScenePersonalInfo>("TScenePersonalInfo");

    // Shop, lottery, membership and gift packs.
    registerGlobal<TUINewbieGift>("TUINewbieGift");

    // Mail, rankings and Weibo sharing.
    registerGlobal<TWeiboInterface>("TWeiboInterface");

    // Settings, tutorial and side pop-ups.
    registerGlobal<TUITeachPanel>("TUITeachPanel");
}
