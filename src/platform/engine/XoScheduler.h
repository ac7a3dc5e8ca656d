#pragma once
// Run-long entries (global functions called at an interval for the whole run)
// and element schedules (a bound object's method called with the element).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoUIElement;

class XoScheduler : public XoSingleton<XoScheduler> {
public:
    using GlobalFn = std::function<void(double elapsed)>;

    // interval 0 means every frame. Gives an id for unscheduleGlobal.
    int scheduleGlobal(const std::string& key, GlobalFn fn, double interval);
    void unscheduleGlobal(int id);
    void unscheduleGlobal(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // One schedule per element; calls its bound method (element, elapsed).
    void scheduleElement(const std::shared_ptr<XoUIElement>& element, const std::string& method, double interval);
    // The same with the call itself (element, elapsed) in place of a method name.
    using ElementFn = std::function<void(XoUIElement* element, double elapsed)>;
    void scheduleElement(const std::shared_ptr<XoUIElement>& element, ElementFn fn, double interval);
    void unscheduleElement(const XoUIElement* element);
    bool hasElementSchedule(const XoUIElement* element) const;

    void update(double dt);

private:
    struct Entry {
        int id = 0;
        std::string key;  // global key, or method name of an element schedule
        GlobalFn fn;
        ElementFn elementFn;
        std::weak_ptr<XoUIElement> element;
        const XoUIElement* elementPtr = nullptr;
        double interval = 0;
        double elapsed = 0;
        bool removed = false;
    };
    bool fire(Entry& e, double dt);
    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_nextId = 1;
};
