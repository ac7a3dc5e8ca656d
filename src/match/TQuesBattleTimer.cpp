/*
 * Shows the hundredths it is handed as seconds and hundredths, so 6150 becomes "61:50"; without a
 * label it does nothing.
 */
#include "match/TQuesBattleTimer.h"

#include <cmath>
#include <cstdio>

#include "match/TMatchActions.h"

void TQuesBattleTimer::setTime(double t) {
    auto* label = labelTime();
    if (!label) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d", (int)(t / 100), (int)std::fmod(t, 100));
    setMatchLabelText(label, buf);
}
