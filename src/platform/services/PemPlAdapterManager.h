#pragma once
// Adapters through which the host's system reports to the client. The one the
// client uses is "MsgTranser": iOS hands it memory warnings
// ("MemoryWarning:...") and the push token ("DeviceToken:<token>") as texts,
// which it passes to the callback bound with callMethodByName("bindObject", ...).
// Here the host (or a test) delivers such texts with `deliver`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/XoSingleton.h"

class XoObject;

// A client function wrapped for an adapter: called as function(object, message).
class XoAdapterCallback {
public:
    using Fn = std::function<void(XoObject* object, const std::optional<std::string>& message)>;
    static std::shared_ptr<XoAdapterCallback> create(Fn fn);
    explicit XoAdapterCallback(Fn fn) : m_fn(std::move(fn)) {}
    void call(XoObject* object, const std::optional<std::string>& message) const {
        if (m_fn) m_fn(object, message);
    }

private:
    Fn m_fn;
};
using XoAdapterCallbackPtr = std::shared_ptr<XoAdapterCallback>;

class XoAdapter {
public:
    explicit XoAdapter(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const { return m_name; }
    // "bindObject" stores the callback (the text argument is not used); any
    // other method is logged and does nothing. True when the method was known.
    bool callMethodByName(const std::string& method, const XoAdapterCallbackPtr& callback, const std::string& text);
    // A message of the system, to the bound callback; false when none is bound.
    bool deliver(const std::optional<std::string>& message);
    bool isBound() const { return m_callback != nullptr; }

private:
    std::string m_name;
    XoAdapterCallbackPtr m_callback;
};

class PemPlAdapterManager : public XoSingleton<PemPlAdapterManager> {
public:
    static PemPlAdapterManager& sharedPemPlAdapterManager() { return getInstance(); }
    // The adapter of that name (the same one on every call), or none when the
    // host has no such adapter (logged).
    XoAdapter* createAdapter(const std::string& name);
    // The adapters the host offers; "MsgTranser" by default.
    void setAvailable(const std::string& name, bool available);
    XoAdapter* findAdapter(const std::string& name) const;

private:
    std::set<std::string> m_available{"MsgTranser"};
    std::map<std::string, std::unique_ptr<XoAdapter>> m_adapters;
};
