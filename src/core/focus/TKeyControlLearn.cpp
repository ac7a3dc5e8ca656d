/*
 * Puts a help pop-up under the owner's root and holds a raw pointer to it, set on entering and
 * cleared on leaving, through which returnActionCallback removes it.
 */
#include "core/focus/TKeyControlLearn.h"

#include "core/SceneFunctions.h"

XO_REGISTER_GLOBAL(TKeyControlLearn);

TKeyControlLearn::TKeyControlLearn() : TScreen("TKeyControlLearn") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(returnActionCallback);
}

XoUIElementPtr TKeyControlLearn::createKeyControlLearn(TElementOwner owner) {
    if (!owner.root) return nullptr;
    auto layer = createRootElement("KeyControlLearn");
    if (!layer) return nullptr;
    owner.root->addChild(layer);
    return layer;
}

void TKeyControlLearn::onEnter(XoUIElement* element) { m_Root = element; }

void TKeyControlLearn::onExit(XoUIElement* element) {
    // A pop-up that leaves after another has entered must not clear the newer one's pointer.
    if (element == m_Root) m_Root = nullptr;
}

void TKeyControlLearn::returnActionCallback() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
