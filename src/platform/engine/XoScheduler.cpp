/*
 * Keeps timed global functions and per-element schedules in one list and runs the due ones when
 * update is called with a frame's time. Unscheduling only marks an entry; the list shrinks at the
 * end of update, so a callback may schedule or unschedule while the entries are being walked.
 * Elements are held weakly, so a schedule does not keep its element alive.
 */
#include "platform/engine/XoScheduler.h"

#include <algorithm>

#include "platform/base/XoObject.h"
#include "platform/ui/XoUIElement.h"

namespace {
// Frames of 1/60 s add up to a little less than a whole second in floating point.
constexpr double kEpsilon = 1e-7;
}  // namespace

int XoScheduler::scheduleGlobal(const std::string& key, GlobalFn fn, double interval) {
    // The older entry is marked first, so a key has at most one live entry and its time starts
    // again from 0.
    unscheduleGlobal(key);
    auto e = std::make_shared<Entry>();
    e->id = m_nextId++;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = interval < 0 ? 0 : interval;
    m_entries.push_back(e);
    return e->id;
}

void XoScheduler::unscheduleGlobal(int id) {
    for (auto& e : m_entries)
        if (e->id == id) e->removed = true;
}

// Element entries keep a method name in the same field, so they are passed over here even when the
// names are equal.
void XoScheduler::unscheduleGlobal(const std::string& key) {
    for (auto& e : m_entries)
        if (!e->elementPtr && e->key == key) e->removed = true;
}

bool XoScheduler::isScheduled(const std::string& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return !e->removed && !e->elementPtr && e->key == key; });
}

void XoScheduler::scheduleElement(const std::shared_ptr<XoUIElement>& element, const std::string& method,
                                  double interval) {
    unscheduleElement(element.get());
    auto e = std::make_shared<Entry>();
    e->id = m_nextId++;
    e->key = method;
    e->element = element;
    e->elementPtr = element.get();
    e->interval = interval < 0 ? 0 : interval;
    m_entries.push_back(e);
}

void XoScheduler::scheduleElement(const std::shared_ptr<XoUIElement>& element, ElementFn fn, double interval) {
    scheduleElement(element, std::string(), interval);
    // Relies on the call above having pushed its entry last. The entry's key is empty, and fire
    // looks at elementFn before it looks at the key.
    m_entries.back()->elementFn = std::move(fn);
}

void XoScheduler::unscheduleElement(const XoUIElement* element) {
    for (auto& e : m_entries)
        if (e->elementPtr == element) e->removed = true;
}

bool XoScheduler::hasElementSchedule(const XoUIElement* element) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return !e->removed && e->elementPtr == element; });
}

bool XoScheduler::fire(Entry& e, double dt) {
    e.elapsed += dt;
    if (e.interval > 0 && e.elapsed + kEpsilon < e.interval) return false;
    double elapsed = e.elapsed;
    // Time past the interval is dropped, not carried over: with interval 1 and frames of 0.4 the
    // call comes on the third frame with 1.2, and counting restarts at 0.
    e.elapsed = 0;
    if (e.fn) {
        auto fn = e.fn;
        fn(elapsed);
        return true;
    }
    // The locked pointer keeps the element alive until the call returns, even if the callback lets
    // go of it elsewhere.
    auto el = e.element.lock();
    if (!el) {
        e.removed = true;
        return false;
    }
    if (e.elementFn) {
        auto fn = e.elementFn;
        fn(el.get(), elapsed);
        return true;
    }
    XoCall call;
    call.element = el.get();
    call.delta = elapsed;
    el->callHandler(e.key, call);
    return true;
}

void XoScheduler::update(double dt) {
    auto snapshot = m_entries;  // entries added during this frame start next frame
    for (auto& e : snapshot) {
        // The snapshot shares its entries with m_entries, so one unscheduled by an earlier
        // callback of this frame is skipped too.
        if (e->removed) continue;
        if (e->elementPtr) {
            auto el = e->element.lock();
            if (!el) {
                e->removed = true;
                continue;
            }
            // No time is added while paused, so the element goes on later with the elapsed time it
            // had.
            if (!el->isRunning()) continue;  // paused while off the running scene
        }
        fire(*e, dt);
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->removed; }),
                    m_entries.end());
}
