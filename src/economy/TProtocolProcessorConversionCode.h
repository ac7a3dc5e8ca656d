#pragma once
// The conversion-code processor: sends a code and hands the reply's text to
// the conversion-code pop-up.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorConversionCode : public XoSingleton<TProtocolProcessorConversionCode>,
                                         public TProtocolProcessorBase {
public:
    TProtocolProcessorConversionCode();
    void regAll();
    void unregAll() { clearReg(); }
    // The joined code, without the loading box; nothing while disconnected.
    void Send_EXCHANGECODE_SendExchangeCode(const std::string& code);
    void Parse_EXCHANGECODE_SendExchangeCodeOk(const TMessage::EXCHANGECODE_SendExchangeCodeOk& rec);

    // The conversion-code pop-up that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void SendExchangeCodeOk(const std::string& text) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
