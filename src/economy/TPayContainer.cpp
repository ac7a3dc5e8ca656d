/*
 * Shows the pushed promotion as a pop-up over the running screen and carries out its jump.
 * CreatePayContainer adds the layout, onEnter records its root, and init fills it from
 * m_tTableInfo, which must be set beforehand. Closing only empties and hides the root; m_Root and
 * the promotion are dropped when the root leaves the screen. Each path that closes the pop-up also
 * gives the focus ring back to the screen below.
 */
#include "economy/TPayContainer.h"

#include "core/AnalyticsInterface.h"
#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "economy/TSceneNewShop.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoAdvertising.h"
#include "progress/TSceneAchievement.h"

XO_REGISTER_GLOBAL(TPayContainer);

namespace {
constexpr int kZOrder = 12;
constexpr int kOverlayZOrder = 10;

// A layout over the running screen; none when it cannot be built.
XoUIElement* addOverRunning(const char* layout, std::optional<int> zOrder) {
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr root = frame ? createRootElement(layout) : nullptr;
    if (!root) {
        xologx("the layout %s cannot be shown", layout);
        return nullptr;
    }
    // Without a given order the layout keeps the one it was built with.
    if (zOrder) root->setZOrder(*zOrder);
    frame->addChild(root);
    // The local owning pointer ends here, so the returned raw pointer is good only while the frame
    // holds the child.
    return root.get();
}

// The screens a jump switches to, by interface id.
const char* sceneOf(int interfaceId) {
    switch (interfaceId) {
        case Chat_Channel_Island: return "SceneIsland";
        case Chat_Channel_1V1: return "SceneActivityMode";
        case Chat_Channel_WorldKing: return "SceneHallZhanShen";
        case Chat_Channel_SubjectPackage: return "ScenePointAnswer";
        case Chat_Channel_Rangking: return "SceneRanking";
        case Chat_Channel_Mail: return "SceneEmail";
        case Chat_Channel_Frind: return "ScenePallowFriend";
        case Chat_Channel_Mission: return "SceneMission";
        case Chat_Channel_Gift: return "SceneGift";
        case Chat_Channel_Lottery: return "SceneLottery";
        case Chat_Channel_Active: return "SceneLiveness";
        case Chat_Channel_PackageBag: return "ScenePersonalPack";
        default: return nullptr;
    }
}
}  // namespace

TPayContainer::TPayContainer() : TScreen("TPayContainer") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onActionBtnClick);
    XO_BIND(onCloseBtnClick);
}

TPayContainer::~TPayContainer() = default;

void TPayContainer::CreatePayContainer() {
    // The pop-up on screen goes first: only the newest one can be seen and closed.
    removePopUp();
    addOverRunning(kLayoutName, kZOrder);
}

void TPayContainer::removePopUp() {
    XoUIElement* old = m_Root;
    if (!old) return;
    m_walk.giveRingBack();
    // Cleared before the removal so that onExit for the old root fails its root test. Otherwise it
    // would reset m_tTableInfo, which already holds the new promotion, and init would find nothing
    // to show.
    m_Root = nullptr;
    old->removeFromParentAndCleanup(true);
}

void TPayContainer::onEnter(XoUIElement* root) {
    m_Root = root;
    if (root) root->disableSchedule();
    init();
}

void TPayContainer::init() {
    // With no promotion stored the layout stays as built and the keys are not taken.
    if (!m_Root || !m_tTableInfo) return;
    const TableInfo& t = *m_tTableInfo;
    setChildFile(m_Root, "payPic", t.m_sIcon);
    setChildVisible(m_Root, "cancelButton", false);
    XoUIElement* action = findChildElement(m_Root, "actionButton");
    if (!action) return;
    if (t.m_nTipType == TIP_JUMP) {
        action->setVisible(true);
        // Centres the join button across the pop-up and keeps the layout's height for it.
        action->setRelativePosition(0.5, action->getRelativePosition().y);
        setChildFile(m_Root, "tableBtnPic1", "ui/pay/butt_join.png");
        setChildFile(m_Root, "tableBtnPic2", "ui/pay/butt_join.png");
    } else {
        action->setVisible(false);
    }
    // It takes the keys. A jump promotion's ring starts on its join button
    // and the arrows walk it and the close button; a picture promotion has
    // its close control alone, which back presses (OK does nothing there).
    m_walk.reset();
    takeKeys(m_Root);
    if (t.m_nTipType != TIP_JUMP) return;
    m_walk.takeRing();
    m_walk.focus(action);
}

// The root stays a hidden child of the frame and m_Root still points to it, so a second close is
// harmless and the next CreatePayContainer removes it.
void TPayContainer::empty() {
    if (!m_Root) return;
    m_Root->removeAllChildren();
    m_Root->setVisible(false);
    m_walk.giveRingBack();
}

void TPayContainer::onKey(int key) {
    if (!m_Root) return;
    // Back is handled before the kind is looked at, since both kinds can be closed by it.
    if (key == KEY_EXIT) return onCloseBtnClick(nullptr);
    if (m_tTableInfo && m_tTableInfo->m_nTipType == TIP_JUMP) m_walk.onKey(m_Root, key);
}

void TPayContainer::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // A pop-up replaced by a newer one leaves the newer promotion alone.
    if (!root || root != m_Root) return;
    m_Root = nullptr;
    m_tTableInfo.reset();
}

// Switching off also forgets the root, so its later exit no longer matches m_Root and the stored
// promotion survives. Switching on sets the flag and does not show what was stored meanwhile.
void TPayContainer::SetPayContainerFlag(bool flag) {
    if (!flag && m_Root) {
        empty();
        m_Root = nullptr;
    }
    m_bFlag = flag;
}

void TPayContainer::onCloseBtnClick(XoUIElement*) { empty(); }

void TPayContainer::onActionBtnClick(XoUIElement*) {
    if (!m_Root || !m_tTableInfo || m_tTableInfo->m_nTipType != TIP_JUMP) return;
    // The id is copied out first because a jump can change the screen, and the pop-up's exit then
    // clears the promotion.
    const int id = m_tTableInfo->m_nInterfaceId;
    // The ring goes back before the target opens, so the pop-up holds no focus when the new screen
    // takes over.
    empty();
    jumpTo(id);
}

// Three ways to open a target: the shop and achievements through their own screens' create calls,
// some layouts laid over the running screen, and the rest by replacing the scene. For the shop and
// for scenes true means the call was made; for overlays it means a root was really created.
bool TPayContainer::jumpTo(int interfaceId) {
    switch (interfaceId) {
        case Chat_Channel_Shop:
            TSceneNewShop::getInstance().createNewShopContainer(&TPayContainer::getInstance());
            return true;
        case Chat_Channel_VIP: return addOverRunning("SceneVIP", std::nullopt) != nullptr;
        case Chat_Channel_Achievement: {
            XoUIElement* root = TSceneAchievement::getInstance().createAchievement(&TPayContainer::getInstance());
            if (root) root->setZOrder(kOverlayZOrder);
            return root != nullptr;
        }
        case Chat_Channel_UpLoad: return addOverRunning("SceneQuestionUpload", kOverlayZOrder) != nullptr;
        case Chat_Channel_CompleteInfo: return addOverRunning("SceneCompleteInfo", kOverlayZOrder) != nullptr;
        default: break;
    }
    const char* scene = sceneOf(interfaceId);
    if (!scene) return false;
    replaceScene(scene, false);
    return true;
}

void TPayContainer::JumpScoreWall() {
    XoAdvertising::getInstance().showInterstitial();
    // Reported without looking at the advert's outcome, so the event counts requests, not adverts
    // seen.
    AnalyticsInterface::adDialogShow();
}
