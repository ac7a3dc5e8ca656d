#pragma once
// "The owner" of the shared screen pieces (focus ring, top bar, help pop-up):
// an object with a root element `m_Root` (a screen, a bar, a panel's
// controller), or an element itself. Converts from either, so callers pass
// `this` or an element.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/base/XoObject.h"
#include "platform/ui/XoUIElement.h"

struct TElementOwner {
    XoUIElement* root = nullptr;  // where the piece goes, and where names are looked up
    XoObject* object = nullptr;   // the owner object, when it is one

    TElementOwner() = default;
    TElementOwner(std::nullptr_t) {}
    TElementOwner(XoUIElement* element) : root(element) {}
    TElementOwner(const XoUIElementPtr& element) : root(element.get()) {}
    template <class O>
    requires(!std::derived_from<O, XoUIElement> && requires(O * o) { o->m_Root; }) TElementOwner(O* owner) {
        if (!owner) return;
        root = rootOf(owner->m_Root);
        if constexpr (std::derived_from<O, XoObject>) object = owner;
    }

    explicit operator bool() const { return root != nullptr; }

private:
    static XoUIElement* rootOf(XoUIElement* e) { return e; }
    template <class E>
    static XoUIElement* rootOf(const std::shared_ptr<E>& e) {
        return e.get();
    }
    template <class E>
    static XoUIElement* rootOf(const std::weak_ptr<E>& e) {
        return e.lock().get();
    }
};
