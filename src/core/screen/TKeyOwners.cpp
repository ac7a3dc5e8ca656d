#include "core/screen/TKeyOwners.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/ClientConstants.h"

namespace {
struct Entry {
    std::weak_ptr<XoUIElement> element;
    TKeyOwners::Handler handler;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

bool shown(const XoUIElement* e) {
    for (; e; e = e->getParent())
        if (!e->isVisible()) return false;
    return true;
}

// Drops the entries of elements that have left the running scene.
void prune() {
    auto& list = entries();
    std::erase_if(list, [](const Entry& entry) {
        auto e = entry.element.lock();
        return !e || !e->isRunning();
    });
}

Entry* topEntry() {
    prune();
    auto& list = entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto e = it->element.lock(); e && shown(e.get())) return &*it;
    return nullptr;
}
}  // namespace

void TKeyOwners::open(XoUIElement* element, Handler handler) {
    if (!element || !handler) return;
    close(element);
    entries().push_back({element->weak_from_this(), std::move(handler)});
}

void TKeyOwners::close(XoUIElement* element) {
    std::erase_if(entries(), [element](const Entry& entry) {
        auto e = entry.element.lock();
        return !e || e.get() == element;
    });
}

XoUIElement* TKeyOwners::top() {
    Entry* entry = topEntry();
    return entry ? entry->element.lock().get() : nullptr;
}

bool TKeyOwners::deliver(int key) {
    Entry* entry = topEntry();
    if (!entry) return false;
    XoUIElementPtr keep = entry->element.lock();
    Handler handler = entry->handler;  // the handler may open or close owners
    if (!handler(key) && key == KEY_EXIT && keep->getParent()) keep->removeFromParentAndCleanup(true);
    return true;
}
