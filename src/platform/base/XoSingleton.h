#pragma once
// Global objects of the client. Each is reached through T::getInstance(); the
// instance is made on first use and every instance can be torn down together
// (XoSingletons::resetAll), so a test starts from a fresh client.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace XoSingletons {
// Registers a destroyer; called in reverse order of creation by resetAll.
void registerDestroyer(const char* typeName, std::function<void()> destroy);
// Destroys every global object made so far. A global object made while that
// runs (a destructor reached an object already gone) is an error: it is
// logged, destroyed too, and its type named in the result, which is empty when
// the tear-down was clean. The test kit fails on a non-empty result.
std::vector<std::string> resetAll();
// True while resetAll runs: named calls are suppressed then.
bool tearingDown();
}  // namespace XoSingletons

template <class T>
class XoSingleton {
public:
    static T& getInstance() {
        if (!s_instance) {
            s_instance = new T();
            XoSingletons::registerDestroyer(typeid(T).name(), [] { destroy(); });
        }
        return *s_instance;
    }
    static bool exists() { return s_instance != nullptr; }
    static void destroy() {
        T* p = s_instance;
        s_instance = nullptr;
        delete p;
    }

protected:
    XoSingleton() = default;
    ~XoSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};
