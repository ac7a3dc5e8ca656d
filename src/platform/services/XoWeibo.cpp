/*
 * Turns each Weibo call into an XoWeiboRequest, stamps it with service and application key, and
 * hands it to the back end held by XoWeiboService. Both wrappers pass a report that looks up the
 * finish callback only when the answer arrives. Sina's state sits directly in the service, and its
 * calls fail while no key is set; Tencent's is an object that exists only once initWeiboConfig has
 * been given a key. Configuring therefore comes before the first operation.
 */
#include "platform/services/XoWeibo.h"

#include "platform/base/XoLog.h"
#include "platform/services/XoMainQueue.h"

namespace {
const char* serviceName(int service) { return service == XO_WEIBO_TENCENT ? "Tencent Weibo" : "Sina Weibo"; }

const char* opName(XoWeiboRequest::Op op) {
    switch (op) {
        case XoWeiboRequest::UsersShow: return "profile";
        case XoWeiboRequest::Send: return "post";
        case XoWeiboRequest::SendWithImage: return "post with picture";
        case XoWeiboRequest::Revoke: return "revoke";
    }
    // Reached only by a value outside the enum; with no default case above, a compiler can warn
    // when a new Op lacks a name.
    return "?";
}

XoWeiboRequest makeRequest(XoWeiboRequest::Op op, const std::string& text = "", const std::string& address = "",
                           const std::string& image = "") {
    XoWeiboRequest r;
    r.op = op;
    r.text = text;
    r.address = address;
    r.imagePath = image;
    return r;
}
}  // namespace

void XoWeiboFailingBackend::start(const XoWeiboRequest& request, const XoWeiboConfig&, XoWeiboReport report) {
    xolog("%s %s: no service is reachable", serviceName(request.service), opName(request.op));
    // Revoking has no report by contract, and calling an empty std::function would throw, so both
    // stop here.
    if (request.op == XoWeiboRequest::Revoke || !report) return;
    // Posted rather than called, so the caller has returned before it hears of the failure.
    XoMainQueue::getInstance().post([report] { report(0, ""); });
}

void XoScriptedWeiboBackend::start(const XoWeiboRequest& request, const XoWeiboConfig&, XoWeiboReport report) {
    m_requests.push_back(request);
    // A Revoke is recorded but not opened: after UsersShow, Revoke and Send there are three
    // requests and two open reports, and the second reply answers the Send.
    if (request.op != XoWeiboRequest::Revoke) m_open.push_back(std::move(report));
}

bool XoScriptedWeiboBackend::reply(int result, const std::string& text) {
    if (m_open.empty()) return false;
    XoWeiboReport report = std::move(m_open.front());
    m_open.erase(m_open.begin());
    // An empty report still counts as answered: it has left the list and the result is true,
    // though nothing is posted.
    if (report) XoMainQueue::getInstance().post([report, result, text] { report(result, text); });
    return true;
}

XoWeiboService::XoWeiboService() : m_backend(std::make_shared<XoWeiboFailingBackend>()) {}
// Defined here because destroying m_tencent needs the complete XoTencentWeibo, which the header
// defines only after the service.
XoWeiboService::~XoWeiboService() = default;

// Null brings back a failing back end, so backend() has an object to dereference.
void XoWeiboService::setBackend(std::shared_ptr<XoWeiboBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_shared<XoWeiboFailingBackend>();
}

// ---- Sina Weibo ----

namespace {
void startSina(XoWeiboRequest request) {
    XoWeiboService& svc = XoWeiboService::getInstance();
    request.service = XO_WEIBO_SINA;
    // The report goes to the finish callback current when it arrives.
    XoWeiboReport report = [](int result, const std::string& text) {
        // The service may be gone by the time a report arrives; it is then dropped without calling
        // getInstance.
        if (!XoWeiboService::exists()) return;
        // sinaFinish returns a copy, so the callback may set another one while it runs.
        XoWeiboReport finish = XoWeiboService::getInstance().sinaFinish();
        if (finish) finish(result, text);
    };
    if (!XoSinaWeibo::isConfigured()) {
        xoerror("Sina Weibo %s: not configured", opName(request.op));
        if (request.op != XoWeiboRequest::Revoke) XoMainQueue::getInstance().post([report] { report(0, ""); });
        return;
    }
    request.appKey = svc.sinaConfig().appKey;
    svc.backend().start(request, svc.sinaConfig(), report);
}
}  // namespace

void XoSinaWeibo::create(const std::string&, const std::string& appKey, const std::string& appSecret,
                         const std::string& redirectUri) {
    XoWeiboService& svc = XoWeiboService::getInstance();
    svc.m_sina = {appKey, appSecret, redirectUri};
    // An empty key also undoes an earlier configuration, whereas initWeiboConfig then keeps the
    // wrapper it has. The finish callback stays in either case.
    svc.m_sinaConfigured = !appKey.empty();
    xolog("Sina Weibo configured with key %s", XoLog::mask(appKey).c_str());
}

bool XoSinaWeibo::isConfigured() { return XoWeiboService::getInstance().m_sinaConfigured; }

void XoSinaWeibo::setWeiboFinishCallBack(XoWeiboReport callback) {
    XoWeiboService::getInstance().m_sinaFinish = std::move(callback);
}

void XoSinaWeibo::getUsersShow() { startSina(makeRequest(XoWeiboRequest::UsersShow)); }
void XoSinaWeibo::sendWeiboWithLocalImg(const std::string& text, const std::string& fullPath) {
    startSina(makeRequest(XoWeiboRequest::SendWithImage, text, "", fullPath));
}
void XoSinaWeibo::sendWeibo(const std::string& text, const std::string& address) {
    startSina(makeRequest(XoWeiboRequest::Send, text, address));
}
void XoSinaWeibo::revokeOAuth() { startSina(makeRequest(XoWeiboRequest::Revoke)); }

// ---- Tencent Weibo ----

void XoTencentWeibo::initWeiboConfig(const std::string&, const std::string& appKey, const std::string& appSecret,
                                     const std::string& redirectUri) {
    XoWeiboService& svc = XoWeiboService::getInstance();
    if (appKey.empty()) {
        xoerror("Tencent Weibo: no application key");
        return;
    }
    // A second call replaces the wrapper: pointers from an earlier getInstance dangle, the finish
    // callback has to be set again, and reports still under way look up the new object.
    svc.m_tencent = std::make_unique<XoTencentWeibo>(XoWeiboConfig{appKey, appSecret, redirectUri});
    xolog("Tencent Weibo configured with key %s", XoLog::mask(appKey).c_str());
}

XoTencentWeibo* XoTencentWeibo::getInstance() { return XoWeiboService::getInstance().m_tencent.get(); }

void XoTencentWeibo::start(XoWeiboRequest request) {
    request.service = XO_WEIBO_TENCENT;
    request.appKey = m_config.appKey;
    XoWeiboReport report = [](int result, const std::string& text) {
        if (!XoWeiboService::exists()) return;
        XoTencentWeibo* w = XoTencentWeibo::getInstance();
        if (w && w->m_finish) {
            XoWeiboReport finish = w->m_finish;  // the callback may replace itself
            finish(result, text);
        }
    };
    XoWeiboService::getInstance().backend().start(request, m_config, report);
}

void XoTencentWeibo::getUserShow() { start(makeRequest(XoWeiboRequest::UsersShow)); }
void XoTencentWeibo::sendWeibo(const std::string& text, const std::string& address) {
    start(makeRequest(XoWeiboRequest::Send, text, address));
}
void XoTencentWeibo::sendWeiboWithLocalImg(const std::string& text, const std::string& fullPath) {
    start(makeRequest(XoWeiboRequest::SendWithImage, text, "", fullPath));
}
void XoTencentWeibo::revokeOAuth() { start(makeRequest(XoWeiboRequest::Revoke)); }
