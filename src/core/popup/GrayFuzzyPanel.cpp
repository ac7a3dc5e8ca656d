/*
 * Puts one dark, touch-taking image over a parent and holds it only weakly; adding starts by
 * removing the last one, so both methods work through the same pointer.
 */
#include "core/popup/GrayFuzzyPanel.h"

#include "core/SceneFunctions.h"
#include "platform/ui/XoUISystem.h"

XoUIElementPtr GrayFuzzyPanel::addGrayPanel(XoUIElement* parent, int zOrder) {
    removeGrayPanel();
    if (!parent) parent = getRunningFrame();
    if (!parent) return nullptr;
    auto panel = XoUISystem::getInstance().createUIElementFromXmlText(
        std::string("<Element Type=\"XoUIImage\" Name=\"") + kName +
        "\" File=\"ui/common/bg_black.png\" Opacity=\"150\" TouchContainerEnable=\"True\" "
        "RelativePosition=\"0.5,0.5\" RelativeSize=\"1,1\" AnchorPoint=\"0.5,0.5\"/>");
    if (!panel) return nullptr;
    parent->addChild(panel, zOrder);
    m_panel = panel;
    return panel;
}

void GrayFuzzyPanel::removeGrayPanel() {
    // The lock fails once the panel is gone; then only the pointer is reset.
    if (auto panel = m_panel.lock()) panel->removeFromParentAndCleanup(true);
    m_panel.reset();
}
