#include "platform/services/XoHTTPTask.h"

#include <algorithm>
#include <cctype>

#include "platform/base/XoSettings.h"

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}
const std::string kNone;
}  // namespace

XoHTTPTask::XoHTTPTask(int taskId, std::string url, double timeout, long long maxSize)
    : m_taskId(taskId),
      m_url(std::move(url)),
      m_connectTimeout(XoSettings::current().connectTimeoutSeconds),
      m_timeout(timeout),
      m_maxSize(maxSize) {}

const std::string& XoHTTPTask::localName() const { return kNone; }

bool XoHTTPTask::isAllowedURL(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = colon + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.empty() || authority.front() == ':') return false;
    // No control bytes or spaces anywhere in the address.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string XoHTTPTask::loggable(const std::string& url) {
    size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

std::shared_ptr<XoHTTPInfoTask> XoHTTPInfoTask::create(int taskId, const std::string& url, Callback callback) {
    return std::shared_ptr<XoHTTPInfoTask>(new XoHTTPInfoTask(taskId, url, std::move(callback)));
}

XoHTTPInfoTask::XoHTTPInfoTask(int taskId, const std::string& url, Callback callback)
    : XoHTTPTask(taskId, url, XoSettings::current().httpTimeoutSeconds, XoSettings::current().httpMaxBodyBytes),
      m_callback(std::move(callback)) {}

void XoHTTPInfoTask::deliver(const XoHTTPResult& r) {
    if (m_callback) m_callback(r.taskId, r.body, r.finished, r.failed);
}

std::shared_ptr<XoHTTPFileTask> XoHTTPFileTask::create(int taskId, const std::string& url, const std::string& localName,
                                                       Callback callback) {
    return std::shared_ptr<XoHTTPFileTask>(new XoHTTPFileTask(taskId, url, localName, std::move(callback)));
}

XoHTTPFileTask::XoHTTPFileTask(int taskId, const std::string& url, const std::string& localName, Callback callback)
    : XoHTTPTask(taskId, url, XoSettings::current().downloadTimeoutSeconds, XoSettings::current().downloadMaxBytes),
      m_localName(localName),
      m_callback(std::move(callback)) {}

void XoHTTPFileTask::deliver(const XoHTTPResult& r) {
    if (m_callback) m_callback(r.taskId, r.filePath, r.totalSize, r.sizeSoFar, r.finished, r.failed);
}
