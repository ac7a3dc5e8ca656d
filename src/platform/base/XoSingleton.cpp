#include "platform/base/XoSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/base/XoLog.h"

namespace {
struct Destroyer {
    std::string typeName;
    std::function<void()> destroy;
};
std::vector<Destroyer>& destroyers() {
    static std::vector<Destroyer> d;
    return d;
}
bool g_tearing = false;

std::string readable(const char* mangled) {
    int status = 0;
    char* s = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && s ? s : mangled;
    std::free(s);
    return name;
}

void destroyAll(std::vector<Destroyer> list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->destroy();
}
}  // namespace

namespace XoSingletons {
void registerDestroyer(const char* typeName, std::function<void()> destroy) {
    std::string name = readable(typeName);
    if (g_tearing) xoerror("global object %s made while all global objects are torn down", name.c_str());
    destroyers().push_back({std::move(name), std::move(destroy)});
}

std::vector<std::string> resetAll() {
    g_tearing = true;
    destroyAll(std::exchange(destroyers(), {}));
    // A destructor that reached a global object no longer (or not yet) made has
    // made it anew: that is a fault of the destructor, reported here. The late
    // objects go too, so the next client starts fresh.
    std::vector<std::string> late;
    for (int round = 0; round < 8 && !destroyers().empty(); ++round) {
        for (const auto& d : destroyers()) late.push_back(d.typeName);
        destroyAll(std::exchange(destroyers(), {}));
    }
    g_tearing = false;
    return late;
}
bool tearingDown() { return g_tearing; }
}  // namespace XoSingletons
