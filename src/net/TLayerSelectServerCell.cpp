/*
 * Passes a press on a server row to the screen that shows the rows, through one object shared by
 * all rows.
 */
#include "net/TLayerSelectServerCell.h"

#include "net/TLayerSelectServer.h"
#include "settings/TSceneSystemSetting.h"

XO_REGISTER_GLOBAL(TLayerSelectServerCell);

TLayerSelectServerCell::TLayerSelectServerCell() : TScreen("TLayerSelectServerCell") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelectServer);
}

void TLayerSelectServerCell::onEnter(XoUIElement* root) { m_Root = root; }

void TLayerSelectServerCell::onExit(XoUIElement* root) {
    // Rows share m_Root, so a leaving row clears it only if no later row has replaced it.
    if (root == m_Root) m_Root = nullptr;
}

void TLayerSelectServerCell::onSelectServer(XoUIElement* button) {
    // The rows serve the login screen's list and the settings pop-up's server tab.
    TLayerSelectServer& list = TLayerSelectServer::getInstance();
    // An open list comes first, even when the settings pop-up exists too.
    if (list.isOpen() || !TSceneSystemSetting::getInstance().m_Root)
        list.onSelectServer(button);
    else
        TSceneSystemSetting::getInstance().onSelectServer(button);
}
