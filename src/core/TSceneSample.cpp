#include "core/TSceneSample.h"

#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(TSceneSample);

TSceneSample::TSceneSample() : TScreen("TSceneSample") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
}

void TSceneSample::onEnter(XoUIElement* root) { m_Root = root; }

void TSceneSample::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
}
