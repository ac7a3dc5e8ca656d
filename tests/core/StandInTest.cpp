// The call log of a stand-in object keeps only its last few calls.
#include <gtest/gtest.h>

#include <string>

#include "core/TStandIn.h"
#include "testkit/ClientHarness.h"

TEST(StandIn, TheCallLogKeepsItsLastCallsOnly) {
    ClientHarness h;
    TStandInCalls calls;
    const std::string big(200 * 1024, 'x');
    // Calls are numbered from 0, so of kKept + 10 the numbers 0 to 9 drop out and 10 is the oldest
    // left.
    for (size_t i = 0; i < TStandInCalls::kKept + 10; ++i) calls.record("push", (int)i, big);
    ASSERT_EQ(TStandInCalls::kKept, calls.size());
    EXPECT_EQ(0u, calls.lines.front().rfind("push 10 ", 0)) << "the oldest held is the 11th";
    EXPECT_EQ(0u, calls.last().rfind("push " + std::to_string(TStandInCalls::kKept + 9) + " ", 0));
    // The recorded text is far longer than a line may be, so each line is cut to exactly the
    // limit.
    for (const auto& line : calls.lines) EXPECT_EQ(TStandInCalls::kMaxLine, line.size());
}
