#pragma once
// A remote key, or on the desktop build the key that stands for it, to the
// running frame: for key tables that run in both key modes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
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

// Keys by letter (L R U D the arrows, O OK, B back), a frame after each, on
// the remote or as the desktop keys that stand for them.
inline void pressKeys(ClientHarness& h, const std::string& seq, bool desktop) {
    using K = RemoteKey;
    for (char c : seq) {
        const K k = c == 'L' ? K::L : c == 'R' ? K::R : c == 'U' ? K::U : c == 'D' ? K::D : c == 'O' ? K::OK : K::BACK;
        pressRemoteKey(h, k, desktop);
        h.frame();
    }
}

// The focus ring stands on the named element: in its parent, at its place, at the scale.
inline void expectRingOn(ClientHarness& h, const std::string& name, double scale) {
    XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
    XoUIElement* e = h.find(name);
    ASSERT_NE(nullptr, ring) << name;
    ASSERT_NE(nullptr, e) << name;
    EXPECT_EQ(e->getParent(), ring->getParent()) << name;
    EXPECT_EQ(e->getRelativePosition(), ring->getRelativePosition()) << name;
    EXPECT_DOUBLE_EQ(scale, ring->getScale()) << name;
}
