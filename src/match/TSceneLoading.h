#pragma once
// Stand-in of the loading screen's controller: whether the loading screen is
// shown, which the pushes and pop-ups of other parts wait on. The screen itself
// comes with the match.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneLoading : public XoSingleton<TSceneLoading>, public XoObject {
public:
    TSceneLoading() : XoObject("TSceneLoading") {}
    // The loading screen's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
};
