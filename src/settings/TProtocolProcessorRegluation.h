#pragma once
// The rules processor: asks for a bulletin of a genre and hands its text to
// the rules pop-up.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

// The rules request and its reply, for the rules pop-up.
class TProtocolProcessorRegluation : public XoSingleton<TProtocolProcessorRegluation>, public TProtocolProcessorBase {
public:
    TProtocolProcessorRegluation();
    void regAll();
    void unregAll() { clearReg(); }
    // With the loading box; nothing while not connected.
    void Send_BULLETINT_GetBulletin(int genre);
    // To the pop-up, then the loading box ends.
    void Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec);

    // The rules pop-up that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void GetBulletinOk(const std::string& text, int genre) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
