#pragma once
// The screens the hub and its panel open that are not built yet (the mode
// screens, tasks, friends, mail, rankings, gift packs, lottery, personal
// centre) stand in with one small layout each, bound to this object: the
// screen's name on an empty background, with the remote's OK and back (and a
// touch on the return button) going back to the hub. Each is replaced by its
// own screen when that is built.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneStandInScreen : public XoSingleton<TSceneStandInScreen>, public XoObject {
public:
    TSceneStandInScreen();
    XoUIElement* m_Root = nullptr;

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    // Back to the hub.
    void onReturn(XoUIElement* sender);
    void onKeyEnterClicked(XoUIElement* frame);
    void onKeyBackClicked(XoUIElement* frame);
    void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam);

    // "onEnter <layout name>" at each entry.
    TStandInCalls m_calls;
};
