// Every object that registers in its own file is in the registry of a
// running client: a file left out of the program (a linker that drops an
// object file nothing references) fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/base/XoObject.h"
#include "testkit/ClientHarness.h"

namespace {
// The names in XO_REGISTER_GLOBAL(...) lines of the client's sources.
std::set<std::string> registeredInSources() {
    std::set<std::string> names;
    const std::regex line(R"(^XO_REGISTER_GLOBAL\((\w+)\);)");
    for (const auto& f : std::filesystem::recursive_directory_iterator(QUIZ_SOURCE_DIR "/src")) {
        if (f.path().extension() != ".cpp") continue;
        std::ifstream in(f.path());
        std::string text;
        while (std::getline(in, text)) {
            std::smatch m;
            if (std::regex_search(text, m, line)) names.insert(m[1]);
        }
    }
    return names;
}
}  // namespace

TEST(Registration, EveryObjectOfTheSourcesIsRegistered) {
    ClientHarness h;
    auto names = registeredInSources();
    ASSERT_FALSE(names.empty()) << "the sources were not found";
    for (const auto& name : names) {
        EXPECT_TRUE(XoObjectRegistry::getInstance().isRegistered(name)) << name;
        XoObject* object = XoObjectRegistry::getInstance().findObject(name);
        ASSERT_NE(nullptr, object) << name;
        EXPECT_EQ(name, object->getObjectName());
    }
}
