#include "platform/base/XoSingleton.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> d;
    return d;
}
bool g_tearing = false;
}  // namespace

namespace XoSingletons {
void registerDestroyer(std::function<void()> destroy) { destroyers().push_back(std::move(destroy)); }
void resetAll() {
    g_tearing = true;
    // A destructor may touch another global object and make it anew; loop until none is left.
    for (int round = 0; round < 16 && !destroyers().empty(); ++round) {
        auto list = std::move(destroyers());
        destroyers().clear();
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
    }
    g_tearing = false;
}
bool tearingDown() { return g_tearing; }
}  // namespace XoSingletons
