#pragma once
// Global objects of the client. Each is reached through T::getInstance(); the
// instance is made on first use and every instance can be torn down together
// (XoSingletons::resetAll), so a test starts from a fresh client.
#include <functional>
#include <memory>

namespace XoSingletons {
// Registers a destroyer; called in reverse order of creation by resetAll.
void registerDestroyer(std::function<void()> destroy);
// Destroys every global object made so far.
void resetAll();
// True while resetAll runs: named calls are suppressed then.
bool tearingDown();
}  // namespace XoSingletons

template <class T>
class XoSingleton {
public:
    static T& getInstance() {
        if (!s_instance) {
            s_instance = new T();
            XoSingletons::registerDestroyer([] { destroy(); });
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
