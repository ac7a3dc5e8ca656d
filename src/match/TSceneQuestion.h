#pragma once
// Stand-in of the match screen's controller: whether a match screen is shown,
// which the level-up pop-up waits on. The screen itself comes with the match.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneQuestion : public XoSingleton<TSceneQuestion>, public XoObject {
public:
    TSceneQuestion() : XoObject("TSceneQuestion") {}
    // The match screen's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
};
