#pragma once
// The score wall ("SceneFree"), opened by the island panel's free button: a
// page of offers that earn free gold. No server message describes offers, so
// it says that none are open now; its return button, OK and back go back to
// the screen that opened it.
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class TSceneFree : public XoSingleton<TSceneFree>, public TScreen {
public:
    static constexpr const char* kLayoutName = "SceneFree";
    static constexpr const char* kReturnButton = "SceneFree_Return";

    TSceneFree();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onButtonReturn(XoUIElement* button);

    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // One control: the arrows keep the ring on it, OK and back return.
    void onKey(int key) override;
};
