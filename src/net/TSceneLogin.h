#pragma once
// Minimal login screen controller: the login step after a connect. Replaced by
// the full login screen.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneLogin : public XoSingleton<TSceneLogin>, public XoObject {
public:
    TSceneLogin() : XoObject("TSceneLogin") {}
    // Logs in on the connection just made.
    void backStartgame();
};
