// Saved-table reader: any bytes give a value or nothing, never a crash. What it
// reads can be saved, and the saved text reads back; after one more round the
// text is stable (numbers that differ beyond 14 digits meet in the first one).
#include <cstdlib>
#include <string_view>

#include "core/saved/TSavedValue.h"
#include "fuzz/FuzzTarget.h"

QUIZ_FUZZ_TARGET(saved_table) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TSavedValue v = TSavedValue::parse(text);
    if (v.isNone()) return 0;
    auto first = TSavedValue::write(v);
    if (!first) std::abort();
    TSavedValue v2 = TSavedValue::parse(*first);
    if (v2.isNone()) std::abort();
    auto second = TSavedValue::write(v2);
    if (!second) std::abort();
    auto third = TSavedValue::write(TSavedValue::parse(*second));
    if (!third || *third != *second) std::abort();
    return 0;
}
