#pragma once
// The in-app web view element. setURL loads an address (http and https only);
// the page's outcome calls the handler the layout names, on the element's bound
// object, on a later frame: FinishFunctionName when loaded, FailedFunctionName
// when it cannot load, CloseFunctionName when the user closes it. A view that
// has left the scene hears nothing more.
//
// No web engine runs here: the default back end reports every load as failed.
// Tests install XoScriptedWebViewBackend and report any outcome.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class XoUIWebView;

class XoWebViewBackend {
public:
    virtual ~XoWebViewBackend() = default;
    // Starts loading; the outcome is reported with XoUIWebView::report.
    virtual void load(const std::shared_ptr<XoUIWebView>& view, const std::string& url) = 0;
};

class XoWebViewFailingBackend : public XoWebViewBackend {
public:
    void load(const std::shared_ptr<XoUIWebView>& view, const std::string& url) override;
};

class XoScriptedWebViewBackend : public XoWebViewBackend {
public:
    struct Load {
        std::weak_ptr<XoUIWebView> view;
        std::string url;
        int serial = 0;  // which load of the view
    };
    void load(const std::shared_ptr<XoUIWebView>& view, const std::string& url) override;
    const std::vector<Load>& loads() const { return m_loads; }
    // Reports the outcome of load `index` on the next frame; false for no such load.
    bool loaded(size_t index);
    bool failed(size_t index);
    bool closed(size_t index);

private:
    bool post(size_t index, int event);
    std::vector<Load> m_loads;
};

class XoWebViewSystem : public XoSingleton<XoWebViewSystem> {
public:
    XoWebViewSystem();
    void setBackend(std::shared_ptr<XoWebViewBackend> backend);
    XoWebViewBackend& backend() { return *m_backend; }

private:
    std::shared_ptr<XoWebViewBackend> m_backend;
};

class XoUIWebView : public XoUIElement {
public:
    enum Event { EVENT_LOADED = 0, EVENT_FAILED = 1, EVENT_CLOSED = 2 };

    const char* getTypeName() const override { return "XoUIWebView"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    std::vector<std::string> getHandlerNames() const override;

    void setURL(const std::string& url);
    const std::string& getURL() const { return m_url; }
    bool isLoading() const { return m_loading; }  // until loaded, failed or closed
    bool isOpen() const { return m_open; }        // until failed or closed

    void setFinishFunctionName(const std::string& n) { m_sFinish = n; }
    void setFailedFunctionName(const std::string& n) { m_sFailed = n; }
    void setCloseFunctionName(const std::string& n) { m_sClose = n; }

    // The outcome of the current load, from the back end (main thread): calls the
    // event's handler now. An outcome for an older load of the view is dropped.
    void report(Event event, int loadSerial);
    int getLoadSerial() const { return m_serial; }
    // Reports an outcome of the view's load `loadSerial` on the next frame.
    static void reportLater(const std::weak_ptr<XoUIWebView>& view, Event event, int loadSerial);

private:
    std::string m_url;
    std::string m_sFinish, m_sFailed, m_sClose;
    bool m_loading = false, m_open = false;
    int m_serial = 0;
};
