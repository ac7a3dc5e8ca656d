#pragma once
// Ease curves of the actions: progress 0..1 in, eased progress out. Every
// curve gives exactly 0 at 0 and 1 at 1; Elastic and Back overshoot between.
#include <optional>
#include <string>

#include "platform/ui/XoUIAction.h"

namespace XoUIEasing {
// rate: the power of EaseIn/EaseOut/EaseInOut (2 when not above 0), the period
// of the Elastic curves (0.3, or 0.45 for ElasticInOut, when not above 0);
// the other curves do not read it.
double apply(XoUIEase ease, double rate, double t);
// The RateType names ("EaseIn", "SineOut", ...); "" and "None" give None.
std::optional<XoUIEase> fromName(const std::string& name);
const char* name(XoUIEase ease);
}  // namespace XoUIEasing
