#pragma once
// Objects called by name. Layouts name the object a root or element is bound to
// and the methods its handlers call; the socket layer names message handlers as
// "object:method". An XoObject publishes its callable methods in a table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/XoTypes.h"

class XoUIElement;
struct XoMessageFields;  // decoded fields of a message (socket layer)

// The arguments of one named call; each kind of call fills what it has.
struct XoCall {
    XoUIElement* element = nullptr;           // element that calls (frame for key calls)
    double delta = 0;                         // schedule: seconds since the last call
    XoPoint point{};                          // touch position
    int key = 0;                              // arrow key, or key message
    int wparam = 0, lparam = 0;               // desktop key message parameters
    const XoMessageFields* fields = nullptr;  // message handler fields
    void* data = nullptr;                     // action finish data
};

class XoObject {
public:
    using Method = std::function<void(const XoCall&)>;

    explicit XoObject(std::string objectName = "") : m_sObjectName(std::move(objectName)) {}
    virtual ~XoObject() = default;
    XoObject(const XoObject&) = delete;
    XoObject& operator=(const XoObject&) = delete;

    const std::string& getObjectName() const { return m_sObjectName; }
    bool hasMethod(std::string_view name) const;
    // Calls the named method; a missing one is logged and gives false.
    bool callMethod(std::string_view name, const XoCall& call);

protected:
    void bindMethod(const std::string& name, Method fn) { m_methods[name] = std::move(fn); }

    // Typed registrations for the usual handler shapes.
    template <class C>
    void bind(const std::string& name, void (C::*fn)()) {
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall&) { (self->*fn)(); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*)) {
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*, double)) {  // schedules
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element, c.delta); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*, XoPoint)) {  // touch began
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element, c.point); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*, int)) {  // arrow keys
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element, c.key); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*, int, int, int)) {  // desktop keys
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element, c.key, c.wparam, c.lparam); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(XoUIElement*, void*)) {  // finish with data
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) { (self->*fn)(c.element, c.data); });
    }
    template <class C>
    void bind(const std::string& name, void (C::*fn)(const XoMessageFields&)) {  // message handlers
        C* self = static_cast<C*>(this);
        bindMethod(name, [self, fn](const XoCall& c) {
            if (c.fields) (self->*fn)(*c.fields);
        });
    }

private:
    std::string m_sObjectName;
    std::unordered_map<std::string, Method> m_methods;
};

// Resolves object names to objects and global function names to functions.
class XoObjectRegistry {
public:
    using Factory = std::function<XoObject*()>;
    static XoObjectRegistry& getInstance();

    // A named object made (or fetched) by its factory on first lookup.
    void registerObject(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const;
    XoObject* findObject(const std::string& name);

    // Instances bound one by one (setObjectIndex): index > 0, 0 means none.
    int addInstance(std::shared_ptr<XoObject> instance);
    void removeInstance(int index);
    XoObject* findInstance(int index) const;

    // Global functions called by name (action finish functions and the like).
    void registerFunction(const std::string& name, XoObject::Method fn);
    bool hasFunction(const std::string& name) const;
    bool callFunction(const std::string& name, const XoCall& call);

    // "object:method": resolves and calls; a missing object or method is logged, false.
    bool callQualified(const std::string& qualified, const XoCall& call);
    bool hasQualified(const std::string& qualified);

    void clear();

private:
    std::unordered_map<std::string, Factory> m_factories;
    std::unordered_map<int, std::shared_ptr<XoObject>> m_instances;
    std::unordered_map<std::string, XoObject::Method> m_functions;
    int m_nextIndex = 1;
};
