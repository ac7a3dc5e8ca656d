#pragma once
// The feature switches the server sends after role login, by position; all on
// until then.
#include <optional>
#include <vector>

#include "platform/base/XoSingleton.h"

class TModuleSwitchs : public XoSingleton<TModuleSwitchs> {
public:
    static constexpr int kSwitchCount = 14;

    bool newActivityOpen = true;     // 1 latest activities
    bool upLoadQuestionOpen = true;  // 2 question upload
    bool perfectInfOpen = true;      // 3 profile form
    bool weiboShareOpen = true;      // 4 Weibo sharing
    bool exchangeCodeOpen = true;    // 5 gift codes
    bool vipOpen = true;             // 6 membership
    bool giftPackageOpen = true;     // 7 gift packs
    bool lotteryOpen = true;         // 8 lottery
    bool accountBindingOpen = true;  // 9 account binding
    bool hegemonyModeOpen = true;    // 10 programme mode
    bool techOpen = true;            // 11 tutorial
    bool weiboInSettingOpen = true;  // 12 Weibo link of the about page
    bool freeGoldOpen = true;        // 13 free gold
    bool loadingTipsOpen = true;     // 14 tip line of the loading screen

    // Sets switch n to element n of the list (n = 1..14; the vector's element 0
    // is switch 1). Elements past the fourteenth are not read; a shorter list
    // leaves the missing switches as they are. No list changes nothing.
    void init(const std::optional<std::vector<bool>>& list);

    // Switch n (1..14) by position; nullptr outside.
    bool* byPosition(int n);
};
