#include "hub/TSceneIslandNew.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "hub/TUIIslandPanel.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalPack.h"

XO_REGISTER_GLOBAL(TSceneIslandNew);

namespace {
constexpr const char* kPageContainer = "QmPageContainerIsland";
constexpr const char* kFloor = "QmImageFloor";
constexpr const char* kArmature = "QmImageMode";
constexpr const char* kArmatureSel = "QmImageMode_sel";
// The scale action of a graded page.
constexpr int kScaleTag = 0x15a;

XoArmature* armatureOf(XoUIElement* page, const char* name) {
    return page ? XoUIElement::castTo<XoArmature>(page->getChildElement(name)) : nullptr;
}
}  // namespace

TSceneIslandNew::TSceneIslandNew() : TScreen("TSceneIslandNew") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    bind("onCurrentIndexCallback",
         static_cast<void (TSceneIslandNew::*)(XoUIElement*, int)>(&TSceneIslandNew::onCurrentIndexCallback));
    XO_BIND(onButtonArmature);
    XO_BIND(finishAnimationCallback);
    XO_BIND(onButtonSetting);
    XO_BIND(onEndGotoPage);
}

XoUIPageContainer* TSceneIslandNew::pageContainer() const {
    return m_Root ? XoUIElement::castTo<XoUIPageContainer>(m_Root->getChildElement(kPageContainer)) : nullptr;
}

XoUIElement* TSceneIslandNew::page(int index) const {
    XoUIPageContainer* c = pageContainer();
    return c ? c->getPage(index) : nullptr;
}

// ---- entry and exit ----

void TSceneIslandNew::onEnter(XoUIElement* root) {
    saveCurScene("SceneIsland");
    m_Root = root;
    m_Sender = nullptr;
    m_CallbackFunction = nullptr;
    m_Setting_VIP_Selected = false;
    m_BottomItemCount.reset();
    m_PageCount = 3;

    // Without programme mode its page goes.
    XoUIPageContainer* container = pageContainer();
    if (container) container->layoutPages();
    if (!TModuleSwitchs::getInstance().hegemonyModeOpen && container && container->getPage(2)) {
        container->removePage(2);
        m_PageCount = 2;
    }

    auto& gift = TProtocolProcessorUINewbieGift::getInstance();
    gift.unregAll();
    gift.regAll();
    gift.Send_TASK_TiroStatus(TGlobal::getInstance().m_tPlayer.playerId.value_or(0));

    TAudioManager::getInstance().playBGM(TAudioResource::bg_island);
    TGlobal::getInstance().changeChatChannel(Chat_Channel_Island);
    init();
    m_scope.schedule(root, this, &TSceneIslandNew::scheduleTime, kTrackInterval);
    TCommon_UI_Click::getInstance().createUIClick();
}

void TSceneIslandNew::init() {
    if (auto bar = TLayerTopInfoStyle2::getInstance().createLayer(this, true)) bar->setZOrder(-1);
    if (auto panel = TUIIslandPanel::getInstance().createIslandPanel(
            this, TUIIslandPanel::UI_ISLAND_PANEL + TUIIslandPanel::UI_TALK_BUTTON, false))
        panel->setZOrder(-1);

    XoUIPageContainer* container = pageContainer();
    m_PageElement = container ? container->getInnerContainer() : nullptr;
    if (m_PageElement) m_LastPageElementPosX = m_PageElement->getPosition().x;
    m_ImageFloor = m_Root ? m_Root->getChildElement(kFloor) : nullptr;

    initSTB();

    m_LastPageIndex = 1;
    m_LastPageIndexAnimation = 1;
    if (container) container->showPage(1);
    for (int i = 0; i < m_PageCount; ++i) {
        XoUIElement* p = page(i);
        if (!p) continue;
        gradePage(p, std::abs(1 - i), false);
        XoArmature* a = armatureOf(p, kArmature);
        XoArmature* b = armatureOf(p, kArmatureSel);
        if (a && b) {
            const int ani = i == 1 ? ANI_CURRENT : ANI_NORMAL;
            playAnimation(a, ani);
            playAnimation(b, ani);
        }
    }
}

void TSceneIslandNew::onExit(XoUIElement*) {
    m_scope.release();
    m_ImageFloor = nullptr;
    m_PageElement = nullptr;
    m_Sender = nullptr;
    m_CallbackFunction = nullptr;
    m_Root = nullptr;
    m_BottomItemCount.reset();
    OnExitSTB();
    TGlobal_Frame_Setting_STB::getInstance().m_Direct_Enter_Shop_Page = false;
    TGlobal::getInstance().gcOnExit();
}

// ---- pages ----

void TSceneIslandNew::gradePage(XoUIElement* p, int distance, bool animate) {
    if (distance < 0 || distance > 3) return;
    const Grade& g = kGrades[distance];
    p->setZOrder(-distance);
    XoArmature* a = armatureOf(p, kArmature);
    XoArmature* b = armatureOf(p, kArmatureSel);
    if (a && b) {
        const uint8_t grey = (uint8_t)g.grey();
        a->setColor({grey, grey, grey});
        b->setColor({grey, grey, grey});
    }
    p->stopActionByTag(kScaleTag);
    if (!animate) {
        p->setScale(g.scale);
        return;
    }
    auto scale = XoUIActionScaleTo::create(kScaleSeconds, g.scale, g.scale);
    scale->setTag(kScaleTag);
    p->runUIAction(scale);
}

void TSceneIslandNew::scheduleTime(XoUIElement*, double) {
    if (!m_PageElement || !m_PageElement->getParent()) return;
    const double p = m_PageElement->getPosition().x;
    const double dx = p - m_LastPageElementPosX;
    m_LastPageElementPosX = p;
    const double W = m_PageElement->getContentSize().width;
    const double C = m_PageElement->getParent()->getContentSize().width;
    const int N = m_PageCount;
    if (W <= 0 || N <= 0) return;
    const double x = p + W / 2 - C / 2;
    if (x >= 0 && x <= W && m_ImageFloor) m_ImageFloor->setSkewX(m_ImageFloor->getSkewX() + dx * kSkewPerPoint);
    const double q = ((x / (W / N)) * 3 - 1) / 3;
    if (!std::isfinite(q)) return;
    const int a = (int)std::trunc(q);
    const int index = N - 1 - a;
    if (index >= 0 && index <= N - 1 && index != m_LastPageIndex) {
        changePage(index);
        m_LastPageIndex = index;
    }
}

void TSceneIslandNew::changePage(int index) {
    for (int i = 0; i < m_PageCount; ++i)
        if (XoUIElement* p = page(i)) gradePage(p, std::abs(index - i), true);
}

void TSceneIslandNew::onCurrentIndexCallback(XoUIElement*, int index) { onCurrentIndexCallback(index); }

void TSceneIslandNew::onCurrentIndexCallback(int index) {
    if (index == m_LastPageIndexAnimation) return;
    auto play = [this](int i, int ani) {
        if (i < 0 || i >= m_PageCount) return;
        XoUIElement* p = page(i);
        playAnimation(armatureOf(p, kArmature), ani);
        playAnimation(armatureOf(p, kArmatureSel), ani);
    };
    play(m_LastPageIndexAnimation, ANI_NORMAL);
    play(index, ANI_CURRENT);
    m_LastPageIndexAnimation = index;
}

void TSceneIslandNew::playAnimation(XoArmature* armature, int index,
                                    void (TSceneIslandNew::*finish)(XoUIElement*, void*), std::optional<int> data) {
    if (!armature) return;
    std::vector<XoUIActionPtr> steps{XoUIArmatureAnimationById::create(index)};
    auto seq = XoUIActionSequence::create(std::move(steps));
    if (finish && data) {
        seq = XoUIActionSequence::create(
            {XoUIArmatureAnimationById::create(index), XoUIActionDelayTime::create(kTouchWait)});
        seq->setFinishFunction(this, finish);
        seq->setFinishFunctionData(reinterpret_cast<void*>(static_cast<intptr_t>(*data)));
    }
    armature->runUIAction(seq);
}

void TSceneIslandNew::onButtonArmature(XoUIElement* p) {
    if (!p) return;
    TAudioManager::getInstance().playEffectClickOk();
    playAnimation(armatureOf(p, kArmature), ANI_TOUCHED, &TSceneIslandNew::finishAnimationCallback, p->getTag());
    if (XoArmature* b = armatureOf(p, kArmatureSel))
        b->runUIAction(XoUIActionSequence::create(
            {XoUIArmatureAnimationById::create(ANI_TOUCHED), XoUIActionDelayTime::create(kTouchWait)}));
}

void TSceneIslandNew::finishAnimationCallback(XoUIElement*, void* data) {
    clickIsland(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

void TSceneIslandNew::onButtonSetting(XoUIElement* button) {
    if (!button) return;
    TAudioManager::getInstance().playEffectClickOk();
    clickIsland(button->getTag());
}

void TSceneIslandNew::clickIsland(int index) {
    switch (index) {
        case 0: replaceScene("SceneActivityMode"); break;
        case 1: replaceScene("ScenePointAnswer"); break;
        case 2: replaceScene("SceneHallZhanShen"); break;
        default: break;
    }
}

void TSceneIslandNew::gotoPage(int index, double seconds, XoObject* sender, PageFn function) {
    if (index < 0 || index > m_PageCount - 1 || seconds < 0 || !m_PageElement || !m_PageElement->getParent()) return;
    m_Sender = sender;
    m_CallbackFunction = std::move(function);
    const double W = m_PageElement->getContentSize().width;
    const double C = m_PageElement->getParent()->getContentSize().width;
    const double x = m_PageElement->getPosition().x + (W / m_PageCount) * (m_LastPageIndex - index);
    auto move = XoUIActionMoveTo::create(seconds, {C > 0 ? x / C : 0, m_PageElement->getRelativePosition().y});
    auto seq = XoUIActionSequence::create({move});
    seq->setFinishFunction(this, &TSceneIslandNew::onEndGotoPage);
    m_PageElement->stopAllActions();
    m_PageElement->runUIAction(seq);
}

void TSceneIslandNew::onEndGotoPage(XoUIElement*) {
    if (m_Sender && m_CallbackFunction) m_CallbackFunction(m_Sender);
}

// ---- the exit question ----

void TSceneIslandNew::askExit() {
    if (m_bExitAsked) return;
    m_bExitAsked = true;
    TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::Msg_ExitSysterm, this, [](XoObject*, int code) {
        TSceneIslandNew& hub = TSceneIslandNew::getInstance();
        hub.m_bExitAsked = false;
        hub.ExitSysterm(code);
    });
}

void TSceneIslandNew::ExitSysterm(int code) {
    if (code != RET_CONFIRM) return;
    xologx("exit confirmed: the application ends");
    XoDirector::getInstance().end();
}

// ---- remote control ----

void TSceneIslandNew::initSTB() {
    if (m_Root) m_Root->setEnableKeypad(true);
}

void TSceneIslandNew::OnExitSTB() { TGlobal_Frame_Setting_STB::getInstance().OnExitSTB(); }

void TSceneIslandNew::ReInitShopBottomTable() {
    if (!m_Root) return;
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    if (stb.m_FocusTable.size() < 3) stb.m_FocusTable.resize(3);
    stb.m_FocusTable[0] = {"store", "package"};
    stb.m_Save_Top_Select_Index = "store";
    std::vector<std::string>& bottom = stb.m_FocusTable[2];
    if (!stb.m_LockSelectState) {
        bottom.clear();
        for (int i = 0; i < stb.m_TotleItemNumber; ++i)
            bottom.push_back("SceneNewShopTableItemCheckbox" + std::to_string(i));
        if (bottom.empty()) return;
        stb.m_Save_Select_Index_Get_From_Server = bottom.front();
        stb.CreateFocusCheckBox(this, bottom.front(), 1, nullptr, FOUCE_TYPE5);
    } else if (TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag) {
        bottom.clear();
        for (int k = 0; findChildElement(m_Root, "sceneNewShop_showBuyCheckBox" + std::to_string(k)); ++k)
            bottom.push_back("sceneNewShop_showBuyCheckBox" + std::to_string(k));
        if (!bottom.empty()) stb.m_Save_Select_Index_Get_From_Server = bottom.front();
    }
}

void TSceneIslandNew::onKey(int key) {
    if (key == KEY_EXIT) askExit();
}
