#pragma once
// The rules pop-up "CommonRegluation": one rule text that the server keeps,
// chosen by its genre (the modes' and the lottery draws' rules), shown in a
// scrolling list under the owner's root. One pop-up at a time; its processor
// TProtocolProcessorRegluation is registered exactly while it is open. It
// takes the remote's keys while it is open.
#include <functional>

#include "core/TElementOwner.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorRegluation.h"

class XoUIElement;

class TCommonRegluation : public XoSingleton<TCommonRegluation>,
                          public TScreen,
                          public TProtocolProcessorRegluation::Screen {
public:
    static constexpr const char* kLayoutName = "CommonRegluation";
    // Called with the owner when the player closes the pop-up.
    using CloseFn = std::function<void(XoObject* owner)>;

    TCommonRegluation();

    // Adds the pop-up under the owner's root and asks for the rules of that
    // genre under the loading box; none without an owner (nothing is sent).
    XoUIElement* createRegluation(TElementOwner owner, CloseFn onClose, int genre);

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void OnReturnClick(XoUIElement* button);
    void scheduleTime(XoUIElement* root);

    // The reply of the processor: a text of the genre asked for is appended to
    // the list, shown from its top; other genres are other screens' replies.
    void GetBulletinOk(const std::string& text, int genre) override;
    // Calls the close callback and removes the pop-up.
    void returnActionCallback();

    XoUIElement* m_Root = nullptr;
    XoObject* m_Sender = nullptr;
    CloseFn m_ChooseFunction;
    // The genre asked for by the open pop-up.
    int m_iGenre = 0;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Open, the pop-up takes every key: the ring stands on its close button,
    // which OK presses; back closes it too.
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
};
