#pragma once
// The smallest screen controller, the pattern every screen starts from: it
// keeps its root while it is shown, gets its keys one at a time after the
// shared steps (core/screen/TScreen.h), and on leaving releases what it
// registered and forgets its root. Shown by the layout "SceneSample"
// (quizclient --layout SceneSample).
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class TSceneSample : public XoSingleton<TSceneSample>, public TScreen {
public:
    static constexpr const char* kLayoutName = "SceneSample";

    TSceneSample();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // The screen's root while it is shown.
    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The sample moves no focus of its own.
    void onKey(int) override {}
};
