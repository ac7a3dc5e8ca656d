#pragma once
// Where the pending buy came from, read by the buy-result push: 1 is the shop
// (from the start; the shop sets it again before each buy it sends).
#include "platform/base/XoSingleton.h"

struct TBuyItem : XoSingleton<TBuyItem> {
    int m_buyItemType = 1;
};
