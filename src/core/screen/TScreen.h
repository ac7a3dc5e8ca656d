#pragma once
// The scaffold of a screen (and of a pop-up that takes keys). The host's key
// calls arrive here and run the steps every screen shares, in this order:
//   1. an open one-button box ("MsgBoxConfirm") takes OK and back;
//   2. an open yes/no box ("MsgBoxConfirmCancel") takes the arrows, OK and back;
//   3. what is left goes to the screen's onKey, one remote key at a time.
// Desktop key-downs come as the remote's keys (arrows, A as OK, S as back).
// The client's key filter (TGlobal_Frame_Setting_STB::openMsgBoxKeyFilter)
// runs steps 1 and 2 for OK and back before the host's call arrives; the same
// steps here cover the arrows and keys handed on or called directly.
// A screen keeps what it registers at entry in m_scope, which it releases at
// exit. A pop-up or overlay calls takeKeys(root) at its entry: while it is
// open it alone takes the keys (core/screen/TKeyOwners.h), and its onKey
// takes back by closing itself.
//
// A new screen:
//   class TSceneX : public XoSingleton<TSceneX>, public TScreen {
//       TSceneX() : TScreen("TSceneX") { XO_BIND(onEnter); XO_BIND(onExit); }
//       void onEnter(XoUIElement* root) { m_Root = root; m_scope.onDisconnect(...); }
//       void onExit(XoUIElement*) { m_scope.release(); m_Root = nullptr; }
//       XoUIElement* keyRoot() const override { return m_Root; }
//       void onKey(int key) override { ... }
//   };
//   XO_REGISTER_GLOBAL(TSceneX);   // in TSceneX.cpp
#include <string>
#include <string_view>

#include "core/screen/TScreenScope.h"
#include "platform/base/XoObject.h"

class TScreen : public XoObject {
public:
    // Where a screen's own keys differ from the shared steps.
    struct KeyRules {
        bool arrows = true;            // the screen takes the arrow keys at all
        bool boxesTakeArrows = true;   // an open yes/no box takes the arrows before the screen
        bool okConfirmsYesNo = false;  // OK on an open yes/no box presses yes, whichever button is focused
    };

    explicit TScreen(std::string objectName, KeyRules rules);
    explicit TScreen(std::string objectName) : TScreen(std::move(objectName), KeyRules{}) {}

    // ---- host calls (bound here) ----
    void onKeyEnterClicked(XoUIElement* frame);
    void onKeyBackClicked(XoUIElement* frame);
    void onKeyArrowClicked(XoUIElement* frame, int arrow);
    // Key-downs of the arrows, A and S as the remote's keys; a screen whose
    // desktop keys differ overrides this.
    virtual void onKeyboardClicked(XoUIElement* frame, int message, int wparam, int lparam);

    // Runs the shared steps for a remote key (KEY_LEFT..KEY_DOWN, KEY_OK, KEY_EXIT), then onKey.
    void handleKey(int key);
    // Gives a remote key to the pop-up whose element of that name is open under
    // the root, as the host gives keys to a screen (onKeyEnterClicked,
    // onKeyBackClicked, onKeyArrowClicked of its bound object). False when none is open.
    static bool keyToPopUp(XoUIElement* root, std::string_view popUpName, int key);
    static bool isOpen(XoUIElement* root, std::string_view name);
    // The element (the pop-up's root) takes every key while it is open, the
    // last opened on top; its keys run handleKey. It gives them back when it
    // leaves the running scene, however it closes.
    void takeKeys(XoUIElement* root);

protected:
    // The root under which open boxes and pop-ups are found.
    virtual XoUIElement* keyRoot() const = 0;
    // A remote key that no open box took.
    virtual void onKey(int key) = 0;
    // The box steps alone (1 and 2): true when an open box took the key.
    bool boxTakesKey(int key);

    // What the screen registered since its entry.
    TScreenScope m_scope;

private:
    KeyRules m_keyRules;
};
