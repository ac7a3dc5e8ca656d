#pragma once
// Minimal lottery screen: the event-draw record that the island panel fills
// and the lottery screen reads when it opens. The screen comes with the
// lottery.
#include <optional>
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneLottery : public XoSingleton<TSceneLottery>, public XoObject {
public:
    TSceneLottery() : XoObject("TSceneLottery") {}
    struct HuoDong {
        bool hasHuoDong = false;
        std::optional<std::string> lotteryItem;
        int lotteryItemNum = 0;
    } huoDong;
};
