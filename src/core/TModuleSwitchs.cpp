#include "core/TModuleSwitchs.h"

bool* TModuleSwitchs::byPosition(int n) {
    bool* order[kSwitchCount] = {
        &newActivityOpen, &upLoadQuestionOpen, &perfectInfOpen, &weiboShareOpen,     &exchangeCodeOpen,
        &vipOpen,         &giftPackageOpen,    &lotteryOpen,    &accountBindingOpen, &hegemonyModeOpen,
        &techOpen,        &weiboInSettingOpen, &freeGoldOpen,   &loadingTipsOpen};
    if (n < 1 || n > kSwitchCount) return nullptr;
    return order[n - 1];
}

void TModuleSwitchs::init(const std::optional<std::vector<bool>>& list) {
    if (!list) return;
    for (int n = 1; n <= kSwitchCount && n <= (int)list->size(); ++n) *byPosition(n) = (*list)[n - 1];
}
