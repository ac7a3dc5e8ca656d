#include "core/screen/TScreenScope.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/XoSingleton.h"

namespace {
// How many open scopes hold each processor.
std::map<const void*, int>& holders() {
    static std::map<const void*, int> counts;
    return counts;
}
}  // namespace

TScreenScope::~TScreenScope() { release(); }

void TScreenScope::onDisconnect(XoObject* object, TNetManager::Listener fn) {
    TNetManager::getInstance().addOnDisconnectedEventCallback(object, fn);
    atRelease([object, fn] { TNetManager::getInstance().delOnDisconnectedEventCallback(object, fn); });
}

void TScreenScope::onConnect(XoObject* object, TNetManager::Listener fn) {
    TNetManager::getInstance().addOnConnectedEventCallback(object, fn);
    atRelease([object, fn] { TNetManager::getInstance().delOnConnectedEventCallback(object, fn); });
}

void TScreenScope::atRelease(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }

bool TScreenScope::holds(const void* p) const {
    return std::find(m_processors.begin(), m_processors.end(), p) != m_processors.end();
}

void TScreenScope::hold(const void* p) {
    m_processors.push_back(p);
    ++holders()[p];
}

bool TScreenScope::heldElsewhere(const void* p) {
    auto it = holders().find(p);
    return it != holders().end() && it->second > 0;
}

void TScreenScope::release() {
    auto undo = std::exchange(m_undo, {});
    // This scope lets go of its processors before any is unregistered, so
    // each undo sees only the other scopes' holds.
    for (const void* p : std::exchange(m_processors, {}))
        if (auto it = holders().find(p); it != holders().end() && --it->second <= 0) holders().erase(it);
    if (XoSingletons::tearingDown()) return;
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
}
