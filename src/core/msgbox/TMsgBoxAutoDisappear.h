#pragma once
// The tip: its text for 1 second, then the text and its background fade out
// over 0.5 s; the box closes with RET_TIMEOUT when the background's fade ends.
#include <memory>

#include "core/msgbox/TMsgBoxBase.h"

class TMsgBoxAutoDisappear : public TMsgBoxBase {
public:
    static constexpr int MSG_TIMEOUT = 1;
    static constexpr const char* MSG_NODENAME = "MsgBoxAutoDisappear";
    static constexpr int MSG_ZORDER = 10001;

    TMsgBoxAutoDisappear();
    // The box on the message layer, or none (no message, no layer, or the layout fails).
    static std::shared_ptr<TMsgBoxBase> create(XoUIElement* layer, const TMsg* msg);
    // Starts the two fades.
    void timeOutCallback() override;
    // The background's fade has ended.
    void FadeToFinish(XoUIElement* element);
    // The fade handed to the UI framework; the background's names FadeToFinish.
    static std::string fadeXml(bool withFinish);

protected:
    void prepareMessage() override;
};
