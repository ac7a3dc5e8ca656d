#include "net/TLayerSelectServerCell.h"

#include "net/TLayerSelectServer.h"

XO_REGISTER_GLOBAL(TLayerSelectServerCell);

TLayerSelectServerCell::TLayerSelectServerCell() : XoObject("TLayerSelectServerCell") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelectServer);
}

void TLayerSelectServerCell::onEnter(XoUIElement* root) { m_Root = root; }

void TLayerSelectServerCell::onExit(XoUIElement* root) {
    if (root == m_Root) m_Root = nullptr;
}

void TLayerSelectServerCell::onSelectServer(XoUIElement* button) {
    TLayerSelectServer::getInstance().onSelectServer(button);
}
