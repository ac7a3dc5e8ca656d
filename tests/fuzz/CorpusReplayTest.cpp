// Replays every kept corpus entry and crasher of every fuzz target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

// A target's name is also its corpus directory name, so a target registered without a directory
// fails here. The check for an empty target list comes first because the loop would otherwise pass
// without replaying anything.
TEST(FuzzCorpus, EveryEntryOfEveryTargetRunsCleanly) {
    ASSERT_FALSE(quizfuzz::targets().empty());
    for (const auto& [name, fn] : quizfuzz::targets()) {
        fs::path dir = fs::path(QUIZ_SOURCE_DIR) / "fuzz" / "corpus" / name;
        ASSERT_TRUE(fs::is_directory(dir)) << "no corpus for fuzz target " << name;
        int entries = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            ClientHarness harness;  // each entry starts from a fresh client
            std::ifstream in(e.path(), std::ios::binary);
            // The parentheses around the first iterator keep this line from being parsed as a
            // function declaration.
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            SCOPED_TRACE(e.path().string());
            EXPECT_EQ(0, fn(bytes.data(), bytes.size()));
            ++entries;
        }
        EXPECT_GT(entries, 0) << "empty corpus for " << name;
    }
}
