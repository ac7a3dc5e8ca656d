#pragma once
// Objects called by name. Layouts name the object a root or element is bound to
// and the methods its handlers call; the socket layer names message handlers as
// "object:method". An XoObject publishes its callable methods in a table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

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
    const void* record = nullptr;             // or the message's record, read for its handler
    const char* recordType = nullptr;         // the record's type name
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

    // One of this object's own member functions as a call: what C++ code
    // schedules or finishes takes this, never a method name in a string. Once
    // the object is gone the call does nothing.
    template <class C, class F>
    Method methodCall(F C::*fn) {
        return [alive = std::weak_ptr<int>(m_alive), call = adapt(static_cast<C*>(this), fn)](const XoCall& c) {
            if (alive.lock()) call(c);
        };
    }

protected:
    void bindMethod(const std::string& name, Method fn) { m_methods[name] = std::move(fn); }
    // Publishes a member function under a name; XO_BIND names it once.
    template <class C, class F>
    void bind(const std::string& name, F C::*fn) {
        bindMethod(name, adapt(static_cast<C*>(this), fn));
    }

    // The call shapes of the usual handlers.
    template <class C>
    static Method adapt(C* self, void (C::*fn)()) {
        return [self, fn](const XoCall&) { (self->*fn)(); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*)) {
        return [self, fn](const XoCall& c) { (self->*fn)(c.element); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*, double)) {  // schedules
        return [self, fn](const XoCall& c) { (self->*fn)(c.element, c.delta); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*, XoPoint)) {  // touch began
        return [self, fn](const XoCall& c) { (self->*fn)(c.element, c.point); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*, int)) {  // arrow keys
        return [self, fn](const XoCall& c) { (self->*fn)(c.element, c.key); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*, int, int, int)) {  // desktop keys
        return [self, fn](const XoCall& c) { (self->*fn)(c.element, c.key, c.wparam, c.lparam); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(XoUIElement*, void*)) {  // finish with data
        return [self, fn](const XoCall& c) { (self->*fn)(c.element, c.data); };
    }
    template <class C>
    static Method adapt(C* self, void (C::*fn)(const XoMessageFields&)) {  // message handlers
        return [self, fn](const XoCall& c) {
            if (c.fields) (self->*fn)(*c.fields);
        };
    }

private:
    // Looked up by a string_view without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string m_sObjectName;
    std::unordered_map<std::string, Method, NameHash, std::equal_to<>> m_methods;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Publishes the member function `fn` of the class whose constructor this is,
// under its own name: XO_BIND(onEnter) in TSceneLogin's constructor binds
// "onEnter" to &TSceneLogin::onEnter.
#define XO_BIND(fn) this->bind(#fn, &std::remove_cvref_t<decltype(*this)>::fn)
// A member function and its name, for tables of handlers: XO_NAMED(TSceneLogin, onEnter)
// gives "onEnter", &TSceneLogin::onEnter.
#define XO_NAMED(Class, fn) #fn, &Class::fn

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
    // The same with the two names split already.
    bool callQualified(const std::string& object, std::string_view method, const XoCall& call);
    bool hasQualified(const std::string& qualified);

    void clear();

private:
    std::unordered_map<std::string, Factory> m_factories;
    std::unordered_map<int, std::shared_ptr<XoObject>> m_instances;
    std::unordered_map<std::string, XoObject::Method> m_functions;
    int m_nextIndex = 1;
};

// Registrations written where each object is defined (XO_REGISTER_GLOBAL in
// its own .cpp file) and applied to the registry in one go at start-up. The
// client library is linked whole, so that no such file is left out.
namespace XoRegistrations {
using Step = void (*)(XoObjectRegistry& registry);
// Keeps a registration under a name; gives true (for the static that holds it).
bool add(const char* name, Step step);
// Applies every registration kept so far.
void applyAll(XoObjectRegistry& registry);
// The names of the registrations kept so far.
std::vector<std::string> names();
}  // namespace XoRegistrations

// Registers the global object T (T::getInstance()) under its class name.
#define XO_REGISTER_GLOBAL(T)                                                                                \
    [[maybe_unused]] static const bool xoRegistered_##T = XoRegistrations::add(#T, [](XoObjectRegistry& r) { \
        r.registerObject(#T, [] { return static_cast<XoObject*>(&T::getInstance()); });                      \
    })
// Registers a global function (action finish functions and the like) under its name.
#define XO_REGISTER_FUNCTION(name, fn)                         \
    [[maybe_unused]] static const bool xoRegisteredFn_##name = \
        XoRegistrations::add(#name, [](XoObjectRegistry& r) { r.registerFunction(#name, fn); })
