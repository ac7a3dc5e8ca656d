#pragma once
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

// A row of the list: keeps the row's root while it exists; its select button
// goes to the pop-up.
class TLayerSelectServerCell : public XoSingleton<TLayerSelectServerCell>, public TScreen {
public:
    TLayerSelectServerCell();
    XoUIElement* m_Root = nullptr;
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onSelectServer(XoUIElement* button);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}
};
