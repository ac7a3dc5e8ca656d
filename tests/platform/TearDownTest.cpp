// Tearing the client down: a global object made while all of them are torn
// down is a fault of some destructor, and is reported, not hidden.
#include <gtest/gtest.h>

#include "platform/base/XoSingleton.h"

namespace teardown {
struct TLate : XoSingleton<TLate> {};
struct TReachesLate : XoSingleton<TReachesLate> {
    ~TReachesLate() { TLate::getInstance(); }
};
struct TClean : XoSingleton<TClean> {};
}  // namespace teardown

using namespace teardown;

TEST(TearDown, ACleanTearDownReportsNothing) {
    TClean::getInstance();
    EXPECT_TRUE(XoSingletons::resetAll().empty());
    EXPECT_FALSE(TClean::exists());
}

TEST(TearDown, AnObjectMadeByADestructorIsNamedAndGoesToo) {
    TReachesLate::getInstance();
    auto late = XoSingletons::resetAll();
    EXPECT_EQ(std::vector<std::string>{"teardown::TLate"}, late);
    EXPECT_FALSE(TReachesLate::exists());
    EXPECT_FALSE(TLate::exists()) << "the next client starts fresh";
    EXPECT_TRUE(XoSingletons::resetAll().empty());
}
