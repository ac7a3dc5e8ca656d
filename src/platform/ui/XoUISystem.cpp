/*
 * Builds elements, scenes and actions from layouts or XML text, and routes keys and touches to the
 * running scene. A key is offered to text input, then to the process-wide filter, then to the
 * running frame's handler, and stops at the first that takes it. A touch goes to a list of
 * elements found when it begins; the begin, move and end calls share that list, so they must come
 * in that order. The list holds weak references, so an element may disappear in mid-touch.
 */
#include "platform/ui/XoUISystem.h"

#include <pugixml.hpp>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBoxInput.h"
#include "platform/ui/XoUIXmlBuilder.h"

XoUIElementPtr XoUISystem::createElement(const std::string& layoutName) {
    const std::string* xml = XoLayoutStore::getInstance().getLayout(layoutName);
    if (!xml) {
        xoerror("no layout %s", layoutName.c_str());
        return nullptr;
    }
    auto root = XoUIXmlBuilder::build(*xml, layoutName);
    if (root) root->setLayoutName(layoutName);
    return root;
}

std::shared_ptr<XoScene> XoUISystem::createSceneWithLayout(const std::string& layoutName) {
    auto root = createElement(layoutName);
    if (!root) return nullptr;
    XoSize size = XoDirector::getInstance().getWinSize();
    auto scene = std::make_shared<XoScene>(size.width, size.height);
    scene->addChild(root);
    return scene;
}

XoUIElementPtr XoUISystem::createUIElementFromXmlText(const std::string& xml) {
    return XoUIXmlBuilder::build(xml, "(xml text)");
}

// Two steps can fail, each with its own log line: text that is not well formed is reported with
// the parser's offset, and a root that gives no action with the reason left in err.
XoUIActionPtr XoUISystem::createUIActionFromXmlText(const std::string& xml) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        xoerror("action XML not well formed at offset %d: %s", (int)res.offset, res.description());
        return nullptr;
    }
    std::string err;
    auto a = XoUIXmlBuilder::buildAction(doc.document_element(), err);
    if (!a) xoerror("action XML: %s", err.c_str());
    return a;
}

int XoUISystem::getPlatformInfo() const { return XoSettings::current().platform; }

void XoUISystem::setAnimationInterval(double seconds) { XoDirector::getInstance().setAnimationInterval(seconds); }

// Only the first child is looked at, so a frame added behind another child is not found.
XoUIFrame* XoUISystem::getRunningFrame() const {
    XoScene* scene = XoDirector::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return XoUIElement::castTo<XoUIFrame>(scene->getChildren().front().get());
}

// The bound object's name wins; the frame's own name stands in when no object is bound or its name
// is empty.
std::string XoUISystem::getRunningUIObjectName() const {
    XoUIFrame* f = getRunningFrame();
    if (!f) return "";
    if (XoObject* o = f->getBoundObject()) return o->getObjectName().empty() ? f->getObjectName() : o->getObjectName();
    return f->getObjectName();
}

bool XoUISystem::screenShot(const std::string& file, double scale) {
    if (!m_screenShot) {
        xoerror("screenShot %s: no drawing back end", file.c_str());
        return false;
    }
    return m_screenShot(file, scale);
}

XoUISystem::KeyFilter& XoUISystem::keyFilter() {
    static KeyFilter filter;
    return filter;
}

void XoUISystem::setKeyFilter(KeyFilter filter) { keyFilter() = std::move(filter); }

bool XoUISystem::dispatchKey(const char* method, XoCall call) {
    XoUIFrame* frame = getRunningFrame();
    if (!frame) return false;
    // Holds the frame until the key is dealt with, since a handler may replace the running scene
    // and the frame with it.
    XoUIElementPtr keep = frame->getSharedPtr();
    call.element = frame;
    // The desktop's typing holds the keys; OK opens a focused edit box; then the client's filter.
    auto& text = XoTextInput::getInstance();
    if (text.takeKey(method, call) || text.openFocused(method, call)) return true;
    // The filter is copied before the call, so one that installs another filter while it runs does
    // not destroy itself.
    if (KeyFilter filter = keyFilter(); filter && filter(method, call)) return true;
    // The keypad switch guards only the frame's own handler; the steps above work without it.
    if (!frame->isKeypadEnabled()) return false;
    XoObject* obj = frame->findHandlerObject();
    if (!obj || !obj->hasMethod(method)) return false;
    return obj->callMethod(method, call);
}

bool XoUISystem::dispatchKeyArrow(int key) {
    XoCall c;
    c.key = key;
    return dispatchKey("onKeyArrowClicked", c);
}
bool XoUISystem::dispatchKeyEnter() { return dispatchKey("onKeyEnterClicked", XoCall{}); }
bool XoUISystem::dispatchKeyBack() { return dispatchKey("onKeyBackClicked", XoCall{}); }
bool XoUISystem::dispatchKeyboard(int message, int wparam, int lparam) {
    XoCall c;
    c.key = message;
    c.wparam = wparam;
    c.lparam = lparam;
    return dispatchKey("onKeyboardClicked", c);
}

namespace {
// Adds an element after its children, the last child first, so out runs from topmost down: a
// parent P holding A, then B, gives B, A, P. An invisible element hides its whole subtree, but a
// parent that misses the point does not keep its children from being tested.
void collectTargets(XoUIElement* e, XoPoint p, std::vector<XoUIElement*>& out) {
    if (!e->isVisible()) return;
    const auto& ch = e->getChildren();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) collectTargets(it->get(), p, out);
    if ((e->isTouchEnabled() || e->isTouchContainerEnabled()) && e->containsWorldPoint(p)) out.push_back(e);
}
}  // namespace

std::vector<XoUIElement*> XoUISystem::touchTargetsAt(XoPoint world) const {
    std::vector<XoUIElement*> all, out;
    if (XoScene* s = XoDirector::getInstance().getRunningScene()) collectTargets(s, world, all);
    for (XoUIElement* e : all) {
        out.push_back(e);
        // The cut comes after the swallowing element, which still gets the touch: for B, A, P with
        // A swallowing, the result is B, A.
        if (e->isTouchSwallow()) break;
    }
    return out;
}

bool XoUISystem::dispatchTouchBegan(XoPoint world) {
    m_touched.clear();
    auto targets = touchTargetsAt(world);
    // Weak references to all targets are taken before the first handler runs, since a handler may
    // destroy a later target.
    for (XoUIElement* e : targets) m_touched.push_back(e->weak_from_this());
    for (auto& w : m_touched)
        if (auto e = w.lock()) e->onTouchBegan(world);
    return !targets.empty();
}

void XoUISystem::dispatchTouchMoved(XoPoint world) {
    // Walks a copy, because a claim rewrites m_touched. If a button lies over a strip and only the
    // strip claims the move, the list becomes just the strip, and elements below it do not see
    // this move.
    auto touched = m_touched;
    for (auto& w : touched) {
        auto e = w.lock();
        if (!e || !e->isRunning() || !e->onTouchMoved(world)) continue;
        m_touched.clear();
        m_touched.push_back(e);
        return;
    }
}

bool XoUISystem::dispatchTouchEnded(XoPoint world) {
    // The list is emptied before the handlers run, so a touch begun by a handler keeps its own
    // list, and a second end without a begin reaches nothing.
    auto touched = std::move(m_touched);
    m_touched.clear();
    bool any = false;
    for (auto& w : touched) {
        auto e = w.lock();
        // A touch counts as a press only when it ends on the element it began on.
        if (!e || !e->isRunning() || !e->containsWorldPoint(world)) continue;
        e->onTouchEnded(world);
        any = true;
    }
    return any;
}
