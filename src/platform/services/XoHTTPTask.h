#pragma once
// HTTP tasks, run by the multi-thread system of XoUISystem (getMultiThreadSystem):
// the transfer runs on the system's worker thread, the result comes back on the
// main thread from the frame loop, exactly once per task. Only http and https
// addresses are fetched, also through redirects. Each task has a connect time
// limit, a total time limit (both on the director's clock) and a size cap.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class XoMultiThreadSystem;

// What a finished task reports. Exactly one of finished and failed is true.
struct XoHTTPResult {
    int taskId = 0;
    std::string body;         // info task: the body (empty when failed)
    std::string filePath;     // file task: full path of the file (it exists only when finished)
    long long totalSize = 0;  // the declared length, else the bytes received
    long long sizeSoFar = 0;  // bytes received
    bool finished = false;
    bool failed = false;
    long httpStatus = 0;  // the last response's status, 0 when none came
    std::string error;    // why it failed, for the log
};

class XoHTTPTask : public std::enable_shared_from_this<XoHTTPTask> {
public:
    virtual ~XoHTTPTask() = default;
    XoHTTPTask(const XoHTTPTask&) = delete;
    XoHTTPTask& operator=(const XoHTTPTask&) = delete;

    int getTaskId() const { return m_taskId; }
    const std::string& getURL() const { return m_url; }
    // Limits; set before the task is added. Defaults come from the settings.
    void setConnectTimeout(double seconds) { m_connectTimeout = seconds; }
    void setTimeout(double seconds) { m_timeout = seconds; }
    void setMaxSize(long long bytes) { m_maxSize = bytes; }
    double getConnectTimeout() const { return m_connectTimeout; }
    double getTimeout() const { return m_timeout; }
    long long getMaxSize() const { return m_maxSize; }

    // True once the result has been handed to the callback.
    bool isDelivered() const { return m_delivered; }
    // True once the worker has a result for the task (it may not be delivered yet).
    bool hasResult() const { return m_resultReady.load(); }
    // The result once delivered.
    const XoHTTPResult& getResult() const { return m_result; }

    // http or https with a host; anything else is refused.
    static bool isAllowedURL(const std::string& url);
    // The address without its query and fragment, for the log.
    static std::string loggable(const std::string& url);

protected:
    XoHTTPTask(int taskId, std::string url, double timeout, long long maxSize);
    virtual void deliver(const XoHTTPResult& r) = 0;
    virtual bool isFileTask() const { return false; }
    virtual const std::string& localName() const;

private:
    friend class XoMultiThreadSystem;
    friend class XoHTTPWorker;
    int m_taskId;
    std::string m_url;
    double m_connectTimeout;
    double m_timeout;
    long long m_maxSize;

    // Main thread.
    bool m_added = false;
    bool m_delivered = false;
    double m_startTime = 0;
    XoHTTPResult m_result;
    // Shared with the worker.
    std::atomic<int> m_abort{0};  // an abort reason, 0 none
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_resultReady{false};
};

// GET of a text: the callback gets (task id, body, finished, failed).
class XoHTTPInfoTask : public XoHTTPTask {
public:
    using Callback = std::function<void(int taskId, const std::string& body, bool finished, bool failed)>;
    static std::shared_ptr<XoHTTPInfoTask> create(int taskId, const std::string& url, Callback callback);

protected:
    XoHTTPInfoTask(int taskId, const std::string& url, Callback callback);
    void deliver(const XoHTTPResult& r) override;

private:
    Callback m_callback;
};

// Download of a file to a name relative to the writable folder (its folder must
// exist). The body goes to a temporary file that replaces the named one only when
// complete, so a failed download never leaves a partial file under the name.
// The callback gets (task id, full path, total size, size so far, finished, failed).
class XoHTTPFileTask : public XoHTTPTask {
public:
    using Callback = std::function<void(int taskId, const std::string& fullPath, long long totalSize,
                                        long long sizeSoFar, bool finished, bool failed)>;
    static std::shared_ptr<XoHTTPFileTask> create(int taskId, const std::string& url, const std::string& localName,
                                                  Callback callback);
    const std::string& getLocalName() const { return m_localName; }

protected:
    XoHTTPFileTask(int taskId, const std::string& url, const std::string& localName, Callback callback);
    void deliver(const XoHTTPResult& r) override;
    bool isFileTask() const override { return true; }
    const std::string& localName() const override { return m_localName; }

private:
    std::string m_localName;
    Callback m_callback;
};
