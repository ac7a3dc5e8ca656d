#pragma once
// Minimal global push processor: the two background notices. Replaced by the
// full processor of the pushes that stay registered for the run.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorGlobal : public XoSingleton<TProtocolProcessorGlobal>, public TProtocolProcessorBase {
public:
    TProtocolProcessorGlobal() : TProtocolProcessorBase("TProtocolProcessorGlobal") {}
    // The local time "%H:%M" as the client went to the background / came back; no loading box.
    void Send_ACCOUNT_ToBackGround(const std::string& time);
    void Send_ACCOUNT_FromBackGround(const std::string& time);
};
