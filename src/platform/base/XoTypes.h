#pragma once
// Small value types of the platform layer.
#include <cstdint>

struct XoPoint {
    double x = 0, y = 0;
    bool operator==(const XoPoint&) const = default;
};
struct XoSize {
    double width = 0, height = 0;
    bool operator==(const XoSize&) const = default;
};
struct XoColor {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const XoColor&) const = default;
};

// Platform ids reported by getPlatformInfo.
enum : int { PLATFORM_UNKNOW = 0, PLATFORM_IOS = 1, PLATFORM_ANDROID = 2, PLATFORM_WIN32 = 3 };
