/*
 * Maps linear progress to eased progress and translates curves to and from their XML names. apply
 * pins both ends before it selects a formula, so the formulas only see values strictly between 0
 * and 1. Both name lookups walk the same table.
 */
#include "platform/ui/XoUIEasing.h"

#include <cmath>

namespace XoUIEasing {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Four parabolas with the same steepness, each shifted to its own lowest point and raised by a
// constant. For t = 0.5 the second applies: t becomes about -0.0455, its square times 7.5625 is
// 0.015625, and the result is 0.765625.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

struct Named {
    const char* name;
    XoUIEase ease;
};
// A new curve needs an entry here as well as a case in apply; without it fromName refuses the name
// and name() answers "None".
constexpr Named kNames[] = {
    {"None", XoUIEase::None},
    {"EaseIn", XoUIEase::EaseIn},
    {"EaseOut", XoUIEase::EaseOut},
    {"EaseInOut", XoUIEase::EaseInOut},
    {"SineIn", XoUIEase::SineIn},
    {"SineOut", XoUIEase::SineOut},
    {"SineInOut", XoUIEase::SineInOut},
    {"ExponentialIn", XoUIEase::ExponentialIn},
    {"ExponentialOut", XoUIEase::ExponentialOut},
    {"ExponentialInOut", XoUIEase::ExponentialInOut},
    {"ElasticIn", XoUIEase::ElasticIn},
    {"ElasticOut", XoUIEase::ElasticOut},
    {"ElasticInOut", XoUIEase::ElasticInOut},
    {"BackIn", XoUIEase::BackIn},
    {"BackOut", XoUIEase::BackOut},
    {"BounceIn", XoUIEase::BounceIn},
    {"BounceOut", XoUIEase::BounceOut},
};
}  // namespace

double apply(XoUIEase ease, double rate, double t) {
    // Written as a negation so that NaN also gives 0. The pinned ends matter because some formulas
    // miss them: ExponentialIn at 0 would give 2^-10, about 0.001.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    double power = rate > 0 ? rate : 2;
    switch (ease) {
        case XoUIEase::None: return t;
        case XoUIEase::EaseIn: return std::pow(t, power);
        case XoUIEase::EaseOut: return std::pow(t, 1 / power);
        // t now runs 0..2, and the second half mirrors the first: with power 2, 0.75 becomes 1.5
        // and gives 1 - 0.5 * 0.25 = 0.875.
        case XoUIEase::EaseInOut: t *= 2; return t < 1 ? 0.5 * std::pow(t, power) : 1 - 0.5 * std::pow(2 - t, power);
        case XoUIEase::SineIn: return 1 - std::cos(t * kPi / 2);
        case XoUIEase::SineOut: return std::sin(t * kPi / 2);
        case XoUIEase::SineInOut: return 0.5 * (1 - std::cos(t * kPi));
        case XoUIEase::ExponentialIn: return std::pow(2, 10 * (t - 1));
        case XoUIEase::ExponentialOut: return 1 - std::pow(2, -10 * t);
        case XoUIEase::ExponentialInOut:
            return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
        case XoUIEase::ElasticIn: {
            // The shift by a quarter period puts the sine at -1 when u reaches 0, so the negated
            // product arrives at 1 whatever the period.
            double p = rate > 0 ? rate : 0.3, u = t - 1;
            return -std::pow(2, 10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
        }
        case XoUIEase::ElasticOut: {
            double p = rate > 0 ? rate : 0.3;
            return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
        }
        case XoUIEase::ElasticInOut: {
            double p = rate > 0 ? rate : 0.45, u = 2 * t - 1, s = p / 4;
            // At u = 0 the sine is -1, so both halves come to 0.5 and join without a jump.
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / p);
            return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
        }
        // Dips below 0 first: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case XoUIEase::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case XoUIEase::BackOut: {
            double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case XoUIEase::BounceIn: return 1 - bounceOut(1 - t);
        case XoUIEase::BounceOut: return bounceOut(t);
    }
    return t;
}

// An absent rate type is a valid None, while an unknown or differently cased name gives nullopt so
// the caller can tell them apart.
std::optional<XoUIEase> fromName(const std::string& n) {
    if (n.empty()) return XoUIEase::None;
    for (const auto& e : kNames)
        if (n == e.name) return e.ease;
    return std::nullopt;
}

const char* name(XoUIEase ease) {
    for (const auto& e : kNames)
        if (e.ease == ease) return e.name;
    return "None";
}
}  // namespace XoUIEasing
