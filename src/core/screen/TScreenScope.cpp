#include "core/screen/TScreenScope.h"

#include <algorithm>
#include <utility>

#include "platform/base/XoSingleton.h"

TScreenScope::~TScreenScope() { release(); }

void TScreenScope::onDisconnect(XoObject* object, TNetManager::Listener fn) {
    TNetManager::getInstance().addOnDisconnectedEventCallback(object, fn);
    atRelease([object, fn] { TNetManager::getInstance().delOnDisconnectedEventCallback(object, fn); });
}

void TScreenScope::atRelease(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }

bool TScreenScope::holds(const void* p) const {
    return std::find(m_processors.begin(), m_processors.end(), p) != m_processors.end();
}

void TScreenScope::release() {
    auto undo = std::exchange(m_undo, {});
    m_processors.clear();
    if (XoSingletons::tearingDown()) return;
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
}
