/*
 * Places the focus ring on the return button at entry, leads OK and back through that button's own
 * handler to backScene, and clears the focus and scope on exit.
 */
#include "hub/TSceneFree.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(TSceneFree);

namespace {
TGlobal_Frame_Setting_STB& focus() { return TGlobal_Frame_Setting_STB::getInstance(); }
constexpr double kRingScale = 1;
}  // namespace

TSceneFree::TSceneFree() : TScreen("TSceneFree") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onButtonReturn);
}

void TSceneFree::onEnter(XoUIElement* root) {
    m_Root = root;
    if (!root) return;
    root->setEnableKeypad(true);
    focus().focusElement(this, kReturnButton, kRingScale);
}

void TSceneFree::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of a root that has already been replaced stops here, with its schedule off, so the
    // focus, scope and m_Root of the newer entry stay.
    if (root != m_Root) return;
    focus().OnExitSTB();
    m_scope.release();
    m_Root = nullptr;
}

void TSceneFree::onButtonReturn(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    backScene();
}

void TSceneFree::onKey(int key) {
    if (key == KEY_OK || key == KEY_EXIT) onButtonReturn(nullptr);
}
