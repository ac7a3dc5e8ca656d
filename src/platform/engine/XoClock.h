#pragma once
// The director's clock. Real runs read a monotonic clock; tests move a manual one.
#include <chrono>

class XoClock {
public:
    virtual ~XoClock() = default;
    virtual double now() const = 0;  // seconds, monotonic
};

class XoRealClock : public XoClock {
public:
    XoRealClock() : m_start(std::chrono::steady_clock::now()) {}
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class XoManualClock : public XoClock {
public:
    double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};
