#pragma once
// The rename pen "SceneModifyPen": a small pop-up under its owner's root in
// which the player types a new role name and sends it with
// PLAYER_ChangeAvatar. The owner's callback gets (owner, 1) after a
// successful rename and (owner, 0) when the player cancels. Its processor
// TProtocolProcessorSceneModifyPen is registered while it is open.
#include "core/TCallback.h"
#include "core/TElementOwner.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorSceneModifyPen.h"

class XoUIElement;

class TSceneModifyPen : public XoSingleton<TSceneModifyPen>,
                        public TScreen,
                        public TProtocolProcessorSceneModifyPen::Screen {
public:
    static constexpr const char* kLayoutName = "SceneModifyPen";
    // The longest name, in characters.
    static constexpr int kMaxNameLength = 12;

    TSceneModifyPen();

    // Adds the pop-up under the owner's root and returns it; the callback is
    // kept first, and without an owner nothing more happens.
    XoUIElement* createModifyPen(TElementOwner owner, TCallback::Fn callback = nullptr);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root);
    void onTextChanged(XoUIElement* box);
    void OnSureBtnClick(XoUIElement* button);
    void OnCancelBtnClick(XoUIElement* button);

    // The server took the name: tip, the backpack reloads, the callback, and the pop-up goes.
    void SureBtnBack() override;

    XoUIElement* m_Root = nullptr;
    XoObject* m_Sender = nullptr;
    TCallback::Fn m_ChooseFunction;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Open, the pen takes every key: the arrows walk over the name box and
    // the two buttons, OK presses (on the box it opens the keyboard); back cancels.
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
    // The confirm button takes touches exactly while the box holds a text.
    void updateConfirm();
    void close(bool renamed);
};
