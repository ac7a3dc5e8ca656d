#include "platform/services/PemPlAdapterManager.h"

#include "platform/base/XoLog.h"

std::shared_ptr<XoAdapterCallback> XoAdapterCallback::create(Fn fn) {
    return std::make_shared<XoAdapterCallback>(std::move(fn));
}

bool XoAdapter::callMethodByName(const std::string& method, const XoAdapterCallbackPtr& callback, const std::string&) {
    if (method != "bindObject") {
        xoerror("adapter %s: no method %s", m_name.c_str(), method.c_str());
        return false;
    }
    m_callback = callback;
    return true;
}

bool XoAdapter::deliver(const std::optional<std::string>& message) {
    if (!m_callback) return false;
    auto keep = m_callback;  // the call may bind another one
    keep->call(nullptr, message);
    return true;
}

XoAdapter* PemPlAdapterManager::createAdapter(const std::string& name) {
    if (!m_available.count(name)) {
        xoerror("no adapter %s", name.c_str());
        return nullptr;
    }
    auto& a = m_adapters[name];
    if (!a) a = std::make_unique<XoAdapter>(name);
    return a.get();
}

void PemPlAdapterManager::setAvailable(const std::string& name, bool available) {
    if (available)
        m_available.insert(name);
    else
        m_available.erase(name);
}

XoAdapter* PemPlAdapterManager::findAdapter(const std::string& name) const {
    auto it = m_adapters.find(name);
    return it == m_adapters.end() ? nullptr : it->second.get();
}
