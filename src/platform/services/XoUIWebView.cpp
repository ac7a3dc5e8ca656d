/*
 * Carries the outcome of a page load from a back end to the handler named in the layout. setURL()
 * gives each load a new serial number and passes it to the installed back end, or refuses the
 * address itself. Outcomes travel through the main queue to report(), which compares the serial
 * and the open state before it calls a handler.
 */
#include "platform/services/XoUIWebView.h"

#include "platform/base/XoLog.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMainQueue.h"

void XoUIWebView::reportLater(const std::weak_ptr<XoUIWebView>& view, Event event, int serial) {
    // The queued closure holds only a weak pointer, so a waiting outcome does not keep a removed
    // view alive; if the view is gone, nothing happens.
    XoMainQueue::getInstance().post([view, event, serial] {
        if (auto live = view.lock()) live->report(event, serial);
    });
}

void XoWebViewFailingBackend::load(const std::shared_ptr<XoUIWebView>& view, const std::string& url) {
    xolog("web view %s: no web engine here", XoHTTPTask::loggable(url).c_str());
    XoUIWebView::reportLater(view, XoUIWebView::EVENT_FAILED, view->getLoadSerial());
}

void XoScriptedWebViewBackend::load(const std::shared_ptr<XoUIWebView>& view, const std::string& url) {
    // The serial is stored with the load, so an outcome posted after the view has moved on to
    // another address is recognised as old.
    m_loads.push_back({view, url, view->getLoadSerial()});
}

bool XoScriptedWebViewBackend::post(size_t index, int event) {
    // Loads are numbered from 0 in the order they came and are not removed, so one load can be
    // reported first as loaded and later as closed.
    if (index >= m_loads.size()) return false;
    XoUIWebView::reportLater(m_loads[index].view, (XoUIWebView::Event)event, m_loads[index].serial);
    return true;
}
bool XoScriptedWebViewBackend::loaded(size_t index) { return post(index, XoUIWebView::EVENT_LOADED); }
bool XoScriptedWebViewBackend::failed(size_t index) { return post(index, XoUIWebView::EVENT_FAILED); }
bool XoScriptedWebViewBackend::closed(size_t index) { return post(index, XoUIWebView::EVENT_CLOSED); }

XoWebViewSystem::XoWebViewSystem() : m_backend(std::make_shared<XoWebViewFailingBackend>()) {}

void XoWebViewSystem::setBackend(std::shared_ptr<XoWebViewBackend> backend) {
    // A null back end restores the failing one, which keeps m_backend non-null for backend() to
    // dereference.
    m_backend = backend ? std::move(backend) : std::make_shared<XoWebViewFailingBackend>();
}

XoAttr XoUIWebView::setAttribute(const std::string& key, const std::string& value) {
    if (key == "FinishFunctionName") return m_sFinish = value, XoAttr::Applied;
    if (key == "FailedFunctionName") return m_sFailed = value, XoAttr::Applied;
    if (key == "CloseFunctionName") return m_sClose = value, XoAttr::Applied;
    return XoUIElement::setAttribute(key, value);
}

std::vector<std::string> XoUIWebView::getHandlerNames() const {
    auto v = XoUIElement::getHandlerNames();
    for (const std::string* n : {&m_sFinish, &m_sFailed, &m_sClose})
        if (!n->empty()) v.push_back(*n);
    return v;
}

void XoUIWebView::setURL(const std::string& url) {
    // The back end and the queue need a shared or weak pointer to this view, which exists only
    // while a shared_ptr owns it.
    auto self = std::static_pointer_cast<XoUIWebView>(weak_from_this().lock());
    if (!self) {
        xoerror("web view: an element not held by the tree cannot load");
        return;
    }
    m_url = url;
    // Raised before the load starts, so outcomes of earlier loads no longer match: after a second
    // setURL the serial is 2 and a late report with 1 is dropped.
    ++m_serial;
    m_loading = m_open = true;
    if (!XoHTTPTask::isAllowedURL(url)) {
        xoerror("web view refused (only http and https): %s", XoHTTPTask::loggable(url).c_str());
        // Refusal takes the same delayed path as a back end's failure, so the handler does not run
        // inside setURL().
        reportLater(self, EVENT_FAILED, m_serial);
        return;
    }
    XoWebViewSystem::getInstance().backend().load(self, url);
}

void XoUIWebView::report(Event event, int loadSerial) {
    if (loadSerial != m_serial || !m_open) return;  // an older load, or this page has ended
    // A second "loaded" is ignored, while a close or a failure after loading still gets through
    // because m_open is still true.
    if (event == EVENT_LOADED && !m_loading) return;
    m_loading = false;
    if (event != EVENT_LOADED) m_open = false;
    // The flags are already updated here, so a view outside the scene still stops counting as
    // loading.
    if (!isRunning()) return;  // left the scene: nobody to tell
    const std::string& handler = event == EVENT_LOADED ? m_sFinish : event == EVENT_FAILED ? m_sFailed : m_sClose;
    if (!handler.empty()) callHandler(handler);
}
