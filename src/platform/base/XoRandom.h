#pragma once
// The client's one source of random numbers. The client seeds it where it
// chooses; tests replace the draws with their own function.
#include <cstdint>
#include <functional>
#include <random>

#include "platform/base/XoSingleton.h"

class XoRandom : public XoSingleton<XoRandom> {
public:
    // A draw from lo to hi, both included (tests).
    using Source = std::function<int(int lo, int hi)>;

    void seed(uint64_t value) {
        m_engine.seed(value);
        m_lastSeed = value;
        ++m_seedCount;
    }
    // A whole number from lo to hi, both included; lo when hi < lo.
    int next(int lo, int hi) {
        if (hi < lo) return lo;
        if (m_source) return m_source(lo, hi);
        return std::uniform_int_distribution<int>(lo, hi)(m_engine);
    }
    // Replaces the draws (none: the seeded generator again).
    void setSource(Source source) { m_source = std::move(source); }

    uint64_t lastSeed() const { return m_lastSeed; }
    int seedCount() const { return m_seedCount; }

private:
    std::mt19937_64 m_engine{0};
    Source m_source;
    uint64_t m_lastSeed = 0;
    int m_seedCount = 0;
};
