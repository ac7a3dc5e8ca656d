#pragma once
// The gift-code pop-up "LayerConversionCode": four boxes of five letters or
// digits (ASCII only), sent as one code joined by hyphens; the server grants
// what the code stands for. While a code is unanswered a second send does
// nothing; a refusal (shown as the server's tip) lets the player send again.
#include <string>

#include "core/screen/TScreen.h"
#include "economy/TProtocolProcessorConversionCode.h"
#include "platform/base/XoSingleton.h"

class TLayerConversionCode : public XoSingleton<TLayerConversionCode>,
                             public TScreen,
                             public TProtocolProcessorConversionCode::Screen {
public:
    static constexpr const char* kLayoutName = "LayerConversionCode";
    static constexpr int kGroups = 4, kGroupLength = 5;

    TLayerConversionCode();

    XoUIElement* m_Root = nullptr;
    // A code was sent and neither its answer nor its refusal has come.
    bool m_bWaiting = false;

    // ---- host calls and handlers ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void checkConversionCode(XoUIElement* box);
    void clickSendCode(XoUIElement* button);
    void clickclosecode(XoUIElement* button);
    void sendCode(XoUIElement* = nullptr);
    void closeCode(XoUIElement* = nullptr);
    // The server's answer (its text is not shown).
    void SendExchangeCodeOk(const std::string& text) override;

    // Five ASCII letters or digits.
    static bool validGroup(const std::string& group);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    void press(const char* picture, void (TLayerConversionCode::*then)(XoUIElement*));
    void refused();
    std::string group(int i) const;
};
