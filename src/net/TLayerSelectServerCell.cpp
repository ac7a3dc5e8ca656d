#include "net/TLayerSelectServerCell.h"

#include "net/TLayerSelectServer.h"

TLayerSelectServerCell::TLayerSelectServerCell() : XoObject("TLayerSelectServerCell") {
    bind("onEnter", &TLayerSelectServerCell::onEnter);
    bind("onExit", &TLayerSelectServerCell::onExit);
    bind("onSelectServer", &TLayerSelectServerCell::onSelectServer);
}

void TLayerSelectServerCell::onEnter(XoUIElement* root) { m_Root = root; }

void TLayerSelectServerCell::onExit(XoUIElement* root) {
    if (root == m_Root) m_Root = nullptr;
}

void TLayerSelectServerCell::onSelectServer(XoUIElement* button) {
    TLayerSelectServer::getInstance().onSelectServer(button);
}
