#include "core/focus/TKeyControlLearn.h"

#include "core/SceneFunctions.h"

TKeyControlLearn::TKeyControlLearn() : XoObject("TKeyControlLearn") {
    bind("onEnter", &TKeyControlLearn::onEnter);
    bind("onExit", &TKeyControlLearn::onExit);
    bind("returnActionCallback", &TKeyControlLearn::returnActionCallback);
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
    if (element == m_Root) m_Root = nullptr;
}

void TKeyControlLearn::returnActionCallback() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
