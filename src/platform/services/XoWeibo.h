#pragma once
// The Weibo wrappers XoSinaWeibo and XoTencentWeibo. Each operation is handed
// to a back end; its report (result 1 success, 0 failure, -1 cancelled, and a
// text: the profile as JSON, or the service's answer) comes back on the main
// thread on a later frame, to the finish callback set at that moment (none: the
// report is dropped). Revoking reports nothing.
//
// No Weibo service is reachable from here: the default back end reports failure.
// Tests install XoScriptedWeiboBackend and deliver any result and text.
// Application keys and secrets are never logged in the clear.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

enum : int { XO_WEIBO_SINA = 1, XO_WEIBO_TENCENT = 2 };

using XoWeiboReport = std::function<void(int result, const std::string& text)>;

struct XoWeiboConfig {
    std::string appKey, appSecret, redirectUri;
};

struct XoWeiboRequest {
    enum Op { UsersShow, Send, SendWithImage, Revoke };
    int service = XO_WEIBO_SINA;
    Op op = UsersShow;
    std::string text;       // status text
    std::string address;    // picture address (Send)
    std::string imagePath;  // full path of a picture (SendWithImage)
    std::string appKey;     // the configured key (never the secret)
};

class XoWeiboBackend {
public:
    virtual ~XoWeiboBackend() = default;
    // Starts the operation; `report` is called at most once, on a later frame.
    virtual void start(const XoWeiboRequest& request, const XoWeiboConfig& config, XoWeiboReport report) = 0;
};

// No service reachable: every operation but revoking reports failure (0, "").
class XoWeiboFailingBackend : public XoWeiboBackend {
public:
    void start(const XoWeiboRequest& request, const XoWeiboConfig& config, XoWeiboReport report) override;
};

// Records the operations; the test answers them in order.
class XoScriptedWeiboBackend : public XoWeiboBackend {
public:
    void start(const XoWeiboRequest& request, const XoWeiboConfig& config, XoWeiboReport report) override;
    const std::vector<XoWeiboRequest>& requests() const { return m_requests; }
    size_t openCount() const { return m_open.size(); }
    // Answers the oldest open operation; its report comes on the next frame. False when none is open.
    bool reply(int result, const std::string& text);

private:
    std::vector<XoWeiboRequest> m_requests;
    std::vector<XoWeiboReport> m_open;
};

// The back end and the wrappers' state, rebuilt with the client.
class XoWeiboService : public XoSingleton<XoWeiboService> {
public:
    XoWeiboService();
    ~XoWeiboService();
    void setBackend(std::shared_ptr<XoWeiboBackend> backend);
    XoWeiboBackend& backend() { return *m_backend; }
    const XoWeiboConfig& sinaConfig() const { return m_sina; }
    XoWeiboReport sinaFinish() const { return m_sinaFinish; }

private:
    friend class XoSinaWeibo;
    friend class XoTencentWeibo;
    std::shared_ptr<XoWeiboBackend> m_backend;
    XoWeiboConfig m_sina;
    bool m_sinaConfigured = false;
    XoWeiboReport m_sinaFinish;
    std::unique_ptr<class XoTencentWeibo> m_tencent;
};

class XoSinaWeibo {
public:
    // Configures the wrapper (the first argument is unused); an empty key leaves it unconfigured.
    static void create(const std::string& unused, const std::string& appKey, const std::string& appSecret,
                       const std::string& redirectUri);
    static bool isConfigured();
    // Who gets the next report; none drops it.
    static void setWeiboFinishCallBack(XoWeiboReport callback);
    // Signs the player in when needed; reports (result, the profile as JSON).
    static void getUsersShow();
    static void sendWeiboWithLocalImg(const std::string& text, const std::string& fullPath);
    static void sendWeibo(const std::string& text, const std::string& address);
    static void revokeOAuth();
};

class XoTencentWeibo {
public:
    // Configures the wrapper; with an empty key there is still none.
    static void initWeiboConfig(const std::string& unused, const std::string& appKey, const std::string& appSecret,
                                const std::string& redirectUri);
    // The wrapper, or none until configured.
    static XoTencentWeibo* getInstance();

    void setFinishCallback(XoWeiboReport callback) { m_finish = std::move(callback); }
    void getUserShow();
    void sendWeibo(const std::string& text, const std::string& address);
    void sendWeiboWithLocalImg(const std::string& text, const std::string& fullPath);
    void revokeOAuth();

    explicit XoTencentWeibo(XoWeiboConfig config) : m_config(std::move(config)) {}

private:
    void start(XoWeiboRequest request);
    XoWeiboConfig m_config;
    XoWeiboReport m_finish;
};
