/*
 * Starts a harness without a layout and expects no running frame after a second.
 */
#include <gtest/gtest.h>

#include "testkit/ClientHarness.h"

TEST(Smoke, HarnessStarts) {
    ClientHarness h;
    h.advance(1.0);
    EXPECT_EQ(nullptr, h.runningFrame());
}
