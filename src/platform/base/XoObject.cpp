/*
 * Calls methods and functions by name. An object maps names to callables, and the registry maps
 * object names to factories, keeps numbered instances and holds global functions; callQualified
 * joins the two by resolving "object:method" and calling it. A name that is not found is logged
 * and answered with false, not thrown. During singleton teardown, calls and object lookups do
 * nothing. XoRegistrations collects steps and later applies them to a registry in the order they
 * were added.
 */
#include "platform/base/XoObject.h"

#include "platform/base/XoLog.h"
#include "platform/base/XoSingleton.h"

bool XoObject::hasMethod(std::string_view name) const { return m_methods.find(name) != m_methods.end(); }

bool XoObject::callMethod(std::string_view name, const XoCall& call) {
    if (XoSingletons::tearingDown()) return false;
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        // A string_view need not end in a zero byte, so its length is passed along.
        xoerror("object %s has no method %.*s", m_sObjectName.c_str(), (int)name.size(), name.data());
        return false;
    }
    auto fn = it->second;  // the call may rebind methods of this object
    fn(call);
    return true;
}

namespace {
XoObjectRegistry* g_registry = nullptr;
}

XoObjectRegistry& XoObjectRegistry::getInstance() {
    // Lives for the whole process; registrations are made once at start-up and
    // the objects they make are global objects that reset with the client.
    if (!g_registry) g_registry = new XoObjectRegistry();
    return *g_registry;
}

void XoObjectRegistry::registerObject(const std::string& name, Factory factory) {
    // A later registration under the same name replaces the earlier one.
    m_factories[name] = std::move(factory);
}
bool XoObjectRegistry::isRegistered(const std::string& name) const { return m_factories.count(name) > 0; }

XoObject* XoObjectRegistry::findObject(const std::string& name) {
    if (XoSingletons::tearingDown()) return nullptr;
    auto it = m_factories.find(name);
    if (it == m_factories.end()) return nullptr;
    // The factory runs at each lookup, and the registry neither keeps nor frees what it returns.
    return it->second();
}

// The registry shares ownership of the instance. An index is not given out again after
// removeInstance, only after clear. The raw pointer from findInstance is good only while somebody
// still holds the instance.
int XoObjectRegistry::addInstance(std::shared_ptr<XoObject> instance) {
    int idx = m_nextIndex++;
    m_instances[idx] = std::move(instance);
    return idx;
}
void XoObjectRegistry::removeInstance(int index) { m_instances.erase(index); }
XoObject* XoObjectRegistry::findInstance(int index) const {
    auto it = m_instances.find(index);
    return it == m_instances.end() ? nullptr : it->second.get();
}

void XoObjectRegistry::registerFunction(const std::string& name, XoObject::Method fn) {
    m_functions[name] = std::move(fn);
}
bool XoObjectRegistry::hasFunction(const std::string& name) const { return m_functions.count(name) > 0; }
bool XoObjectRegistry::callFunction(const std::string& name, const XoCall& call) {
    if (XoSingletons::tearingDown()) return false;
    auto it = m_functions.find(name);
    if (it == m_functions.end()) {
        xoerror("no global function %s", name.c_str());
        return false;
    }
    // Copied as in callMethod: the function may register another under its own name, which would
    // replace the callable while it runs.
    auto fn = it->second;
    fn(call);
    return true;
}

static bool splitQualified(const std::string& q, std::string& obj, std::string& method) {
    auto pos = q.find(':');
    // The first colon divides, and both sides need at least one character: "a:b:c" gives object
    // "a" and method "b:c", while "ab", ":b" and "a:" fail.
    if (pos == std::string::npos || pos == 0 || pos + 1 >= q.size()) return false;
    obj = q.substr(0, pos);
    method = q.substr(pos + 1);
    return true;
}

// A miss is silent here, unlike in callQualified, but the object's factory still runs.
bool XoObjectRegistry::hasQualified(const std::string& q) {
    std::string o, m;
    if (!splitQualified(q, o, m)) return false;
    XoObject* obj = findObject(o);
    return obj && obj->hasMethod(m);
}

bool XoObjectRegistry::callQualified(const std::string& q, const XoCall& call) {
    std::string o, m;
    if (!splitQualified(q, o, m)) {
        xoerror("bad handler name \"%s\" (want object:method)", q.c_str());
        return false;
    }
    return callQualified(o, m, call);
}

bool XoObjectRegistry::callQualified(const std::string& o, std::string_view m, const XoCall& call) {
    XoObject* obj = findObject(o);
    if (!obj) {
        xoerror("handler %s:%.*s: no object %s", o.c_str(), (int)m.size(), m.data(), o.c_str());
        return false;
    }
    return obj->callMethod(m, call);
}

// Factories and functions stay registered. Numbering starts at 1 again, so an index kept from
// before may name a different instance.
void XoObjectRegistry::clear() {
    m_instances.clear();
    m_nextIndex = 1;
}

namespace XoRegistrations {
namespace {
struct Kept {
    std::string name;
    Step step;
};
// The local static is built on first use, so add works from static initialisers of other source
// files in whatever order they run.
std::vector<Kept>& kept() {
    static std::vector<Kept> k;
    return k;
}
}  // namespace
bool add(const char* name, Step step) {
    kept().push_back({name, step});
    return true;
}
void applyAll(XoObjectRegistry& registry) {
    // A step must not call add, since a growing vector would invalidate this loop. Names are not
    // checked for duplicates: a step added twice runs twice.
    for (const auto& k : kept()) k.step(registry);
}
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& k : kept()) out.push_back(k.name);
    return out;
}
}  // namespace XoRegistrations
