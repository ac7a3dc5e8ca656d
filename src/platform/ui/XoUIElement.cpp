/*
 * Keeps a tree of shared elements: a parent owns its children through shared pointers, and each
 * child points back with a raw pointer that removal and the parent's destruction clear. Sizes and
 * positions are worked out on demand by walking up the parents. Enter and exit calls spread
 * downwards, while handler calls climb to the nearest bound element. A global counter records
 * edits of drawn state, and one counter per element records edits of its subtree, which tells
 * getChildElement whether its name index still holds. Handlers may change the tree, so enter and
 * exit walk copies of the child list.
 */
#include "platform/ui/XoUIElement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/base/XoLog.h"
#include "platform/base/XoSingleton.h"
#include "platform/engine/XoScheduler.h"
#include "platform/ui/XoUIAction.h"

// Names of a subtree, each to its first element depth first, as of one revision.
struct XoUIElement::NameIndex {
    // The owner's m_treeRevision when the index was built; the index may be read only while the
    // two are equal.
    uint64_t revision = 0;
    // Raw pointers, usable because removing a descendant raises the revision of every ancestor, so
    // an index that names it no longer matches.
    std::unordered_map<std::string, XoUIElement*> first;
};

XoUIElement::XoUIElement() { noteChange(); }

// A child can outlive its parent when someone else shares it, so its back pointer is cleared
// rather than left dangling.
XoUIElement::~XoUIElement() {
    noteChange();
    for (auto& c : m_children) c->m_pParent = nullptr;
}

void XoUIElement::insertChild(const XoUIElementPtr& child) {
    // Stable: a child goes after every sibling of the same or lower order.
    auto it = std::upper_bound(m_children.begin(), m_children.end(), child->m_iZOrder,
                               [](int z, const XoUIElementPtr& c) { return z < c->m_iZOrder; });
    // With sibling orders 0, 0, 5, a new child of order 0 goes in at index 2, just before the 5.
    m_children.insert(it, child);
    noteTreeChange();
}

// A null child passes on with order 0, and the overload with the order turns it away.
void XoUIElement::addChild(const XoUIElementPtr& child) { addChild(child, child ? child->m_iZOrder : 0); }

void XoUIElement::addChild(const XoUIElementPtr& child, int zOrder, int tag) {
    // Set before attaching, because a running parent enters the child at once and its onEnter may
    // look at the tag.
    if (child) child->m_iTag = tag;
    addChild(child, zOrder);
}

void XoUIElement::addChild(const XoUIElementPtr& child, int zOrder) {
    if (!child || child.get() == this) return;
    // Moving an element takes a removal first; a refused child leaves both trees as they were.
    if (child->m_pParent) {
        xoerror("addChild: element %s already has a parent", child->m_sName.c_str());
        return;
    }
    // Adding an ancestor would close a cycle: the upward walks would not end and the shared
    // pointers would keep each other alive.
    for (const XoUIElement* p = this; p; p = p->m_pParent)
        if (p == child.get()) {
            xoerror("addChild: element %s would contain itself", child->m_sName.c_str());
            return;
        }
    child->m_iZOrder = zOrder;
    child->m_pParent = this;
    insertChild(child);
    noteChange();
    // Comes last, so that the child's enter handlers find its parent and siblings in place.
    if (m_bRunning) child->onEnter();
}

// Takes the element out of the sorted list and inserts it again, so it lands behind siblings that
// already have the new order.
void XoUIElement::setZOrder(int z) {
    if (z == m_iZOrder) return;
    m_iZOrder = z;
    noteChange();
    if (!m_pParent) return;
    auto& sib = m_pParent->m_children;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    // The list may hold the only reference; without this copy the erase would destroy the element
    // in the middle of its own method.
    XoUIElementPtr self = *it;
    sib.erase(it);
    m_pParent->insertChild(self);  // counts the change
}

namespace {
// A walk that visits more elements than this leaves an index behind.
constexpr size_t kIndexAfterVisits = 128;
}  // namespace

// Each ancestor may hold an index covering this element, so the whole chain up to the root is
// counted, not just this one.
void XoUIElement::noteTreeChange() {
    for (XoUIElement* e = this; e; e = e->m_pParent) ++e->m_treeRevision;
}

XoUIElement* XoUIElement::findByName(std::string_view name, size_t& visited) const {
    for (auto& c : m_children) {
        ++visited;
        if (c->m_sName == name) return c.get();
        if (auto* f = c->findByName(name, visited)) return f;
    }
    return nullptr;
}

// Looks in the index when it is current and walks the tree otherwise. The element itself is not a
// candidate, only its descendants.
XoUIElement* XoUIElement::getChildElement(std::string_view name) const {
    if (m_nameIndex && m_nameIndex->revision == m_treeRevision) {
        auto it = m_nameIndex->first.find(std::string(name));
        // A miss in a current index is final, so absent names cost no walk either.
        return it == m_nameIndex->first.end() ? nullptr : it->second;
    }
    m_nameIndex.reset();
    size_t visited = 0;
    XoUIElement* found = findByName(name, visited);
    // What counts is the elements visited, not the size of the tree: a name found at the third
    // element builds no index, however many follow.
    if (visited <= kIndexAfterVisits) return found;
    // A big subtree: its names are indexed once, in the walk's own order.
    auto index = std::make_unique<NameIndex>();
    index->revision = m_treeRevision;
    std::vector<const XoUIElement*> stack{this};
    while (!stack.empty()) {
        const XoUIElement* e = stack.back();
        stack.pop_back();
        if (e != this) index->first.emplace(e->m_sName, const_cast<XoUIElement*>(e));
        // Pushed in reverse so that the first child is popped first: children A and B come out as
        // A, A's descendants, then B. As emplace keeps the first entry of a repeated name, the
        // index agrees with findByName.
        for (auto it = e->m_children.rbegin(); it != e->m_children.rend(); ++it) stack.push_back(it->get());
    }
    m_nameIndex = std::move(index);
    return found;
}

// Looks at direct children only; of equal tags, the first in z-order wins.
XoUIElement* XoUIElement::getChildByTag(int tag) const {
    for (auto& c : m_children)
        if (c->m_iTag == tag) return c.get();
    return nullptr;
}

void XoUIElement::removeChild(XoUIElement* child, bool cleanupChild) {
    if (!child) return;
    auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return;
    XoUIElementPtr keep = *it;  // alive until the exit calls and clean-up are over
    // Exit runs while the child is still attached, so its handlers can reach a bound ancestor
    // through the parent pointer.
    if (keep->m_bRunning) keep->onExit();
    if (cleanupChild) keep->cleanup();
    // The exit calls may have changed the list: find the child again.
    auto again = std::find(m_children.begin(), m_children.end(), keep);
    if (again != m_children.end()) m_children.erase(again);
    keep->m_pParent = nullptr;
    noteTreeChange();
    noteChange();
}

void XoUIElement::removeFromParentAndCleanup(bool cleanupSelf) {
    if (m_pParent) {
        // The parent may have held the last reference, so this element can be gone when the call
        // returns; touch no member after it.
        m_pParent->removeChild(this, cleanupSelf);
    } else if (cleanupSelf) {
        cleanup();
    }
}

void XoUIElement::removeAllChildren(bool cleanupChildren) {
    // A copy, as removeChild erases from m_children while the loop runs.
    auto children = m_children;
    for (auto& c : children) removeChild(c.get(), cleanupChildren);
}

std::optional<XoSize> XoUIElement::getOriginSize() const { return std::nullopt; }

// An absolute size wins, then the picture's own size if known, then the fraction of the parent:
// 0.5 by 0.25 in an 800 by 600 parent gives 400 by 150. A root without the first two falls back to
// its absolute size.
XoSize XoUIElement::getContentSize() const {
    if (m_bUseAbsSize) return m_absSize;
    if (m_bUseOriginSize)
        if (auto o = getOriginSize()) return *o;
    if (!m_pParent) return m_absSize;
    XoSize p = m_pParent->getContentSize();
    return {p.width * m_relSize.width, p.height * m_relSize.height};
}

XoPoint XoUIElement::getPosition() const {
    if (!m_pParent) return {m_relPos.x * m_absSize.width, m_relPos.y * m_absSize.height};
    XoSize p = m_pParent->getContentSize();
    return {m_relPos.x * p.width, m_relPos.y * p.height};
}

void XoUIElement::setPosition(XoPoint pt) {
    XoSize p = m_pParent ? m_pParent->getContentSize() : m_absSize;
    // The inverse of getPosition: x 200 in a parent 800 wide is stored as 0.25, and so follows
    // later changes of the parent's size. A side of length 0 stores 0 instead of dividing by it.
    change(m_relPos, {p.width != 0 ? pt.x / p.width : 0, p.height != 0 ? pt.y / p.height : 0});
}

namespace {
constexpr double kPi = 3.14159265358979323846;
}

XoPoint XoUIElement::convertToWorldSpace(XoPoint local) const {
    XoSize s = getContentSize();
    double x = (local.x - m_anchor.x * s.width) * m_scaleX;
    double y = (local.y - m_anchor.y * s.height) * m_scaleY;
    // Rotation is clockwise in degrees, as on screen with y up.
    double r = -m_rotation * kPi / 180.0;
    // At 90 degrees the point (10, 0) from the anchor becomes (0, -10), a clockwise quarter turn.
    double rx = x * std::cos(r) - y * std::sin(r);
    double ry = x * std::sin(r) + y * std::cos(r);
    XoPoint pos = getPosition();
    XoPoint inParent{pos.x + rx, pos.y + ry};
    if (!m_pParent) return inParent;
    return m_pParent->convertToWorldSpace(inParent);
}

// Undoes convertToWorldSpace in reverse order: the outermost parent first, then position,
// rotation, scale and anchor at each level.
XoPoint XoUIElement::convertToNodeSpace(XoPoint world) const {
    XoPoint inParent = m_pParent ? m_pParent->convertToNodeSpace(world) : world;
    XoPoint pos = getPosition();
    double x = inParent.x - pos.x, y = inParent.y - pos.y;
    double r = m_rotation * kPi / 180.0;
    double rx = x * std::cos(r) - y * std::sin(r);
    double ry = x * std::sin(r) + y * std::cos(r);
    XoSize s = getContentSize();
    double sx = m_scaleX != 0 ? rx / m_scaleX : 0;
    double sy = m_scaleY != 0 ? ry / m_scaleY : 0;
    return {sx + m_anchor.x * s.width, sy + m_anchor.y * s.height};
}

bool XoUIElement::containsWorldPoint(XoPoint world) const {
    // Scaled to nothing (itself or a parent, as while a pop-in starts from
    // scale 0) it covers no point; the conversion below would map every point
    // onto its anchor and so into it.
    for (const XoUIElement* e = this; e; e = e->m_pParent)
        if (e->m_scaleX == 0 || e->m_scaleY == 0) return false;
    XoPoint p = convertToNodeSpace(world);
    XoSize s = getContentSize();
    // Edges count as inside, so a point on the border of two touching elements lies in both.
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void XoUIElement::onTouchBegan(XoPoint world) {
    if (m_sTouchBegan.empty()) return;
    XoCall c;
    c.element = this;
    c.point = world;
    callHandler(m_sTouchBegan, c);
}

void XoUIElement::onTouchEnded(XoPoint world) {
    if (m_sTouchEnded.empty()) return;
    XoCall c;
    c.element = this;
    c.point = world;
    callHandler(m_sTouchEnded, c);
}

std::vector<std::string> XoUIElement::getHandlerNames() const {
    std::vector<std::string> v;
    if (!m_sTouchBegan.empty()) v.push_back(m_sTouchBegan);
    if (!m_sTouchEnded.empty()) v.push_back(m_sTouchEnded);
    return v;
}

// The index takes precedence: when its instance is not found, the name is not tried.
XoObject* XoUIElement::getBoundObject() const {
    auto& reg = XoObjectRegistry::getInstance();
    if (m_iObjectIndex > 0) return reg.findInstance(m_iObjectIndex);
    if (!m_sObjectName.empty()) return reg.findObject(m_sObjectName);
    return nullptr;
}

XoObject* XoUIElement::findHandlerObject() const {
    // The nearest bound element decides, even if its object cannot be found; the search does not
    // go on to a higher one.
    for (const XoUIElement* e = this; e; e = e->m_pParent)
        if (e->isBound()) return e->getBoundObject();
    return nullptr;
}

bool XoUIElement::callHandler(const std::string& method, XoCall call) {
    if (method.empty() || XoSingletons::tearingDown()) return false;
    XoObject* obj = findHandlerObject();
    if (!obj) {
        xoerror("element %s: no bound object for handler %s", m_sName.c_str(), method.c_str());
        return false;
    }
    // A caller may already have named another element, which is kept.
    if (!call.element) call.element = this;
    // Keep the element alive while its handler runs: the handler may remove it.
    XoUIElementPtr keep = weak_from_this().lock();
    return obj->callMethod(method, call);
}

bool XoUIElement::callHandler(const std::string& method) { return callHandler(method, XoCall{}); }

// The lock gives null when no shared pointer owns the element, as in its constructor, where
// shared_from_this would throw.
void XoUIElement::enableSchedule(const std::string& method, double seconds) {
    auto self = weak_from_this().lock();
    if (!self) {
        xoerror("enableSchedule on an element that is not shared: %s", m_sName.c_str());
        return;
    }
    XoScheduler::getInstance().scheduleElement(self, method, seconds);
}

void XoUIElement::enableSchedule(XoObject::Method call, double seconds) {
    auto self = weak_from_this().lock();
    if (!self) {
        xoerror("enableSchedule on an element that is not shared: %s", m_sName.c_str());
        return;
    }
    XoScheduler::getInstance().scheduleElement(
        self,
        [call = std::move(call)](XoUIElement* e, double elapsed) {
            XoCall c;
            c.element = e;
            c.delta = elapsed;
            call(c);
        },
        seconds);
}

void XoUIElement::disableSchedule() {
    if (XoScheduler::exists()) XoScheduler::getInstance().unscheduleElement(this);
}

void XoUIElement::runUIAction(const std::shared_ptr<XoUIAction>& action) {
    if (!action) return;
    if (!weak_from_this().lock()) {
        xoerror("runUIAction on an element that is not shared: %s", m_sName.c_str());
        return;
    }
    auto& manager = XoUIActionManager::getInstance();
    if (std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end()) {
        // Run again from its own finish call: it starts over with the next frame.
        if (!action->isDone()) {
            xoerror("runUIAction: action %s already runs on %s", action->getTypeName(), m_sName.c_str());
            return;
        }
    } else {
        // Progress flags live in the action itself, so one object cannot run on two elements at
        // once; once done or stopped it may be used again.
        if (action->m_bStarted && !action->isDone() && !action->isStopped()) {
            xoerror("runUIAction: action %s already runs on another element", action->getTypeName());
            return;
        }
        m_actions.push_back(action);
    }
    action->m_bStarted = false;
    action->m_bDone = false;
    // Run during the actions' own update: it takes its first step with the next frame.
    action->m_iQueuedInUpdate = manager.isUpdating() ? manager.getUpdateSerial() : 0;
    manager.add(this);
}

void XoUIElement::stopAllActions() {
    // Moved out first, so that a stop call that alters m_actions does not disturb the loop.
    auto actions = std::move(m_actions);
    m_actions.clear();
    for (auto& a : actions) a->stop();
}

void XoUIElement::stopActionByTag(int tag) {
    auto it = std::find_if(m_actions.begin(), m_actions.end(), [tag](const auto& a) { return a->getTag() == tag; });
    if (it == m_actions.end()) return;
    auto a = *it;
    m_actions.erase(it);
    a->stop();
}

std::shared_ptr<XoUIAction> XoUIElement::getActionByTag(int tag) const {
    for (auto& a : m_actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t XoUIElement::getNumberOfRunningActions() const { return m_actions.size(); }

void XoUIElement::onEnter() {
    if (m_bRunning) return;
    // Set before any handler runs: a child added by onEnter is then entered by addChild at once,
    // and the loop below meets it as already running and does nothing.
    m_bRunning = true;
    XoUIElementPtr keep = weak_from_this().lock();
    onEnterRunning();
    if (isBound()) {
        if (XoObject* obj = getBoundObject(); obj && obj->hasMethod("onEnter")) {
            XoCall c;
            c.element = this;
            obj->callMethod("onEnter", c);
        }
    }
    // Handlers may add or remove children, so the loop walks a copy and skips those that no longer
    // belong here.
    auto children = m_children;
    for (auto& c : children)
        if (c->m_pParent == this) c->onEnter();
}

void XoUIElement::onExit() {
    if (!m_bRunning) return;
    // Cleared first, so a handler that removes this element again does not start a second round of
    // exit calls.
    m_bRunning = false;
    XoUIElementPtr keep = weak_from_this().lock();
    if (isBound()) {
        if (XoObject* obj = getBoundObject(); obj && obj->hasMethod("onExit")) {
            XoCall c;
            c.element = this;
            obj->callMethod("onExit", c);
        }
    }
    auto children = m_children;
    for (auto& c : children)
        if (c->m_pParent == this) c->onExit();
}

// Leaves the tree, the bindings and the running state alone, so a detached element can be added
// again later.
void XoUIElement::cleanup() {
    stopAllActions();
    disableSchedule();
    for (auto& c : m_children) c->cleanup();
}
