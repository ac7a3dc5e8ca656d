// A processor and a screen never include each other: the processor declares
// the interface a screen implements and registers (its m_screen), and the
// screen includes the processor, never the other way round as well. The test
// reads the client's sources: a processor (a TProtocolProcessor* file) whose
// header or source includes a screen's header (a header of a class deriving
// from TScreen), while that screen's header or source includes the
// processor's header, is a circle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Module {
    std::set<std::string> includes;  // the quoted headers of its .h and .cpp, without ".h"
    bool screen = false;             // its header declares a class deriving from TScreen
};

// Each module of src/ by its path without the extension ("mail/TSceneEmail").
std::map<std::string, Module> readSources() {
    const fs::path src = fs::path(QUIZ_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\.h")");
    const std::regex screen(R"(\bpublic\s+TScreen\b)");
    std::map<std::string, Module> modules;
    for (const auto& f : fs::recursive_directory_iterator(src)) {
        const auto ext = f.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::string name = fs::relative(f.path(), src).replace_extension().generic_string();
        Module& m = modules[name];
        std::ifstream in(f.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch hit;
            if (std::regex_search(line, hit, include)) m.includes.insert(hit[1]);
            if (ext == ".h" && std::regex_search(line, screen)) m.screen = true;
        }
    }
    return modules;
}

bool isProcessor(const std::string& name) {
    return fs::path(name).filename().string().rfind("TProtocolProcessor", 0) == 0;
}

std::set<std::string> circles(const std::map<std::string, Module>& modules) {
    std::set<std::string> found;
    for (const auto& [name, m] : modules) {
        if (!isProcessor(name)) continue;
        for (const auto& other : m.includes) {
            auto it = modules.find(other);
            if (it == modules.end() || !it->second.screen || isProcessor(other)) continue;
            if (it->second.includes.count(name)) found.insert(name + " <-> " + other);
        }
    }
    return found;
}
}  // namespace

TEST(ProcessorScreenIncludes, NoProcessorAndScreenIncludeEachOther) {
    const auto modules = readSources();
    // The reader sees the screens and their includes of their processors.
    int screens = 0, screensWithProcessor = 0;
    for (const auto& [name, m] : modules) {
        if (!m.screen) continue;
        ++screens;
        for (const auto& i : m.includes) screensWithProcessor += isProcessor(i) && modules.count(i);
    }
    ASSERT_GT(screens, 20) << "the sources were not found";
    ASSERT_GT(screensWithProcessor, 20);
    for (const auto& c : circles(modules)) ADD_FAILURE() << "a processor and a screen include each other: " << c;
}
