#pragma once
// What a screen (or a pop-up) registers at entry, held in one place and
// released together at exit: its disconnect listener, error callbacks,
// processor registrations and schedules. A screen starts its scope in onEnter
// and releases it in onExit; nothing it registered through the scope can be
// left behind for the next screen.
#include <functional>
#include <vector>

#include "net/TNetManager.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoObject.h"
#include "platform/ui/XoUIElement.h"

class TScreenScope {
public:
    TScreenScope() = default;
    ~TScreenScope();
    TScreenScope(const TScreenScope&) = delete;
    TScreenScope& operator=(const TScreenScope&) = delete;

    // The lost connection calls fn(object) until the release.
    void onDisconnect(XoObject* object, TNetManager::Listener fn);
    // A new connection calls fn(object) until the release.
    void onConnect(XoObject* object, TNetManager::Listener fn);
    // A refusal of the request (main, sub) calls the sender's method until the release.
    template <class C>
    void onRefusal(int mainId, int subId, C* sender, void (C::*method)()) {
        TProtocolProcessorError::getInstance().regErrorCallBack(mainId, subId, sender, method);
        atRelease([mainId, subId] { TProtocolProcessorError::getInstance().unregErrorCallBack(mainId, subId); });
    }
    // The processor's handlers registered (anew, when they already were) until
    // the release. A processor that several open scopes hold (a screen and the
    // pop-ups over it) stays registered until the last of them releases it.
    template <class P>
    void processor(P& p) {
        processor(p, [](P& q) { q.regAll(); });
    }
    // The same with one of the processor's sets of handlers in place of all
    // (set is called with the processor: &P::regFallProtocal, or a function).
    template <class P, class Set>
    void processor(P& p, Set set) {
        p.unregAll();
        more(p, set);
    }
    // Adds a set of handlers to those the processor has (nothing is
    // unregistered first); all of them go at the release.
    template <class P, class Set>
    void more(P& p, Set set) {
        std::invoke(set, p);
        if (holds(&p)) return;
        hold(&p);
        atRelease([&p] {
            if (!heldElsewhere(&p)) p.unregAll();
        });
    }
    // The screen named as the one a processor hands its replies to (the
    // processor's m_screen, of the interface the processor declares) until
    // the release. The processor never includes the screen.
    template <class Screen, class Self>
    void repliesTo(Screen*& slot, Self* self) {
        Screen* mine = self;
        slot = mine;
        atRelease([&slot, mine] {
            if (slot == mine) slot = nullptr;
        });
    }
    // The object's method called on the element every `seconds` until the release.
    template <class C, class F>
    void schedule(XoUIElement* element, C* object, F C::*fn, double seconds) {
        if (!element) return;
        element->enableSchedule(object, fn, seconds);
        atRelease([weak = element->weak_from_this()] {
            if (auto e = weak.lock()) e->disableSchedule();
        });
    }
    // Any other undo step, run at the release (the last added first).
    void atRelease(std::function<void()> undo);

    // Runs every undo step and forgets them; also at destruction. During the
    // tear-down of the whole client nothing is undone (the objects go anyway).
    void release();
    bool empty() const { return m_undo.empty(); }

private:
    bool holds(const void* p) const;
    void hold(const void* p);
    static bool heldElsewhere(const void* p);
    std::vector<std::function<void()>> m_undo;
    std::vector<const void*> m_processors;
};
