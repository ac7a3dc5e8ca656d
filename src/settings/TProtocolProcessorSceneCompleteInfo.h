#pragma once
// The profile form's two requests: the personal data the server keeps beside
// the account, read and saved. Registered while the form is open. The texts
// are the player's own: nothing of them is logged.
#include <array>
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneCompleteInfo : public XoSingleton<TProtocolProcessorSceneCompleteInfo>,
                                            public TProtocolProcessorBase {
public:
    // email, realName, school, cardId, phone, qq, intro, speExp
    using Texts = std::array<std::string, 8>;

    TProtocolProcessorSceneCompleteInfo();

    void regAll();
    void unregAll() { clearReg(); }

    // Both with the loading box; nothing while not connected.
    void Send_ACCOUNT_GetInfo();
    void Send_ACCOUNT_UpdateAccountInfo(const Texts& texts);

    // The eight texts into the form, then the loading box closes.
    void Parse_ACCOUNT_GetInfoOk(const TMessage::ACCOUNT_GetInfoOk& rec);
    // The loading box closes and the form reports the save.
    void Parse_ACCOUNT_UpdateAccountInfoOk(const TMessage::ACCOUNT_UpdateAccountInfoOk& rec);

    // The profile form that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void enterDataBack(const Texts& texts) = 0;
        virtual void updateDataCompleted() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
