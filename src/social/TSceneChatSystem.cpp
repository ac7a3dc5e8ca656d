#include "social/TSceneChatSystem.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "platform/ui/XoUIContainer.h"

void TSceneChatSystem::showChatWindow(std::optional<int> type, XoUIElement* frame) {
    m_calls.record("showChatWindow", type ? std::to_string(*type) : std::string("none"));
    XoUIElement* target = frame ? frame : getRunningFrame();
    if (!target || !TGlobal::getInstance().m_tPlayer.playerId) return;
    if (!m_Root) {
        m_Root = std::make_shared<XoUIContainer>();
        m_Root->setName(kWindowName);
    }
    if (m_Root->getParent() != target) {
        m_Root->removeFromParentAndCleanup(false);
        target->addChild(m_Root, kZOrder);
    }
    m_Root->setVisible(!(type && *type == -1));
}

XO_REGISTER_GLOBAL(TSceneChatSystem);
