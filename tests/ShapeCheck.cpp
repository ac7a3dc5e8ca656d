// Linked into every test program: a shape fault (a message written or read
// against its shape in the client's table) fails the running test.
#include <gtest/gtest.h>

#include "platform/socket/XoWireCodec.h"

namespace {
class ShapeFaultsFail : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        XoShape::setHook([](const std::string& line) { ADD_FAILURE() << "shape fault: " << line; });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { XoShape::setHook(nullptr); }
};

[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShapeFaultsFail);
    return true;
}();
}  // namespace
