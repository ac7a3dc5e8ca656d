#pragma once
// The client's identity, sent with the directory request and at login.
#include <string>

#include "platform/base/XoSingleton.h"

class TDefaultServerData : public XoSingleton<TDefaultServerData> {
public:
    std::string version = "3.0.1";
    // "iOS" on iOS, "mini" elsewhere; set at start-up.
    std::string device = "mini";
    int channel = 8001;
    std::string language = "zh-cn";
    std::string area = "CN";
};
