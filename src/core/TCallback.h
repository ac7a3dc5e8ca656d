#pragma once
// A result callback: a function together with the object it belongs to (the
// sender), called as function(sender, result code) with the RET_ codes. An
// absent function means no call.
#include <functional>
#include <utility>

class XoObject;

struct TCallback {
    using Fn = std::function<void(XoObject* sender, int code)>;

    TCallback() = default;
    TCallback(XoObject* s, Fn f) : sender(s), fn(std::move(f)) {}
    // A member of the sender's class as the function: TCallback::of(&TGlobal::getInstance(),
    // &TGlobal::fnStartSocketCb).
    template <class C>
    static TCallback of(C* owner, void (C::*method)(int code)) {
        if (!owner || !method) return {};
        return TCallback(owner, [owner, method](XoObject*, int code) { (owner->*method)(code); });
    }

    XoObject* sender = nullptr;
    Fn fn;

    explicit operator bool() const { return static_cast<bool>(fn); }
    // Calls the function with the sender; nothing when it is absent.
    void operator()(int code) const {
        if (fn) fn(sender, code);
    }
};
