#pragma once
// The smallest screen controller, the pattern every screen starts from: it
// keeps its root while it is shown, and on leaving stops the root's schedule
// and forgets it. Shown by the layout "SceneSample" (quizclient --layout SceneSample).
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneSample : public XoSingleton<TSceneSample>, public XoObject {
public:
    static constexpr const char* kLayoutName = "SceneSample";

    TSceneSample();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // The screen's root while it is shown.
    XoUIElement* m_Root = nullptr;
};
