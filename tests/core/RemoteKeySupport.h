#pragma once
// A remote key, or on the desktop build the key that stands for it, to the
// running frame: for key tables that run in both key modes.
#include <map>

#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/WMType.h"
#include "testkit/ClientHarness.h"

// Remote keys and desktop keys by what they stand for.
enum class RemoteKey { L, R, U, D, OK, BACK };

inline void pressRemoteKey(ClientHarness& h, RemoteKey k, bool desktop) {
    using K = RemoteKey;
    if (desktop) {
        static const std::map<K, int> kCodes = {{K::L, KEYType::key_left}, {K::R, KEYType::key_right},
                                                {K::U, KEYType::key_up},   {K::D, KEYType::key_down},
                                                {K::OK, KEYType::key_a},   {K::BACK, KEYType::key_s}};
        h.keyboard(WMType::WM_KEYDOWN, kCodes.at(k));
    } else if (k == K::OK) {
        h.keyOk();
    } else if (k == K::BACK) {
        h.keyBack();
    } else {
        h.keyArrow(k == K::L ? KEY_LEFT : k == K::R ? KEY_RIGHT : k == K::U ? KEY_UP : KEY_DOWN);
    }
}
