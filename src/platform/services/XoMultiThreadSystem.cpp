#include "platform/services/XoMultiThreadSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoUISystem.h"

namespace {
const char* kHook = "services.http";

enum AbortReason { ABORT_NONE = 0, ABORT_CONNECT_TIMEOUT = 1, ABORT_TIMEOUT = 2, ABORT_SHUTDOWN = 3 };

// Real-time ceilings given to curl itself, only for a frame loop that has stopped
// measuring; the limits that count are measured on the director's clock.
long safetyMillis(double seconds) { return (long)((seconds * 2 + 5) * 1000); }

// One transfer, owned by the worker once handed over.
struct Job {
    std::shared_ptr<XoHTTPTask> task;
    std::string url;
    bool toFile = false;
    std::string finalPath, tempPath;
    double connectTimeout = 10, timeout = 60;
    long long maxSize = 0;

    CURL* easy = nullptr;
    FILE* file = nullptr;
    std::string body;
    long long received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    char errbuf[CURL_ERROR_SIZE] = {0};
};

void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

// The worker thread and its curl handles. Everything here but the queue runs on the worker.
class XoHTTPWorker {
public:
    explicit XoHTTPWorker(XoMultiThreadSystem& system) : m_system(system) {
        curlGlobalInit();
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { run(); });
    }
    ~XoHTTPWorker() {
        {
            std::lock_guard<std::mutex> lock(m_system.m_mutex);
            m_stop = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    // Main thread.
    void start(std::unique_ptr<Job> job) {
        {
            std::lock_guard<std::mutex> lock(m_system.m_mutex);
            m_incoming.push_back(std::move(job));
        }
        wake();
    }
    void wake() { curl_multi_wakeup(m_multi); }
    // Under the system's mutex.
    bool idleLocked() const { return m_incoming.empty() && m_active == 0; }

private:
    static size_t onWrite(char* data, size_t size, size_t n, void* user) {
        Job* job = static_cast<Job*>(user);
        size_t bytes = size * n;
        if (job->received + (long long)bytes > job->maxSize) {
            job->tooLarge = true;
            return 0;  // curl stops the transfer
        }
        if (job->toFile) {
            if (std::fwrite(data, 1, bytes, job->file) != bytes) {
                job->writeFailed = true;
                return 0;
            }
        } else {
            job->body.append(data, bytes);
        }
        job->received += (long long)bytes;
        return bytes;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        Job* job = static_cast<Job*>(user);
        return job->task->m_abort.load() != ABORT_NONE ? 1 : 0;
    }

    static int onConnected(void* user, char*, char*, int, int) {
        static_cast<Job*>(user)->task->m_connected = true;
        return CURL_PREREQFUNC_OK;
    }

    void run() {
        std::list<std::unique_ptr<Job>> jobs;
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(m_system.m_mutex);
                if (m_stop) break;
                fresh.swap(m_incoming);
                m_active = jobs.size() + fresh.size();
            }
            for (auto& j : fresh) {
                if (begin(*j))
                    jobs.push_back(std::move(j));
                else
                    finish(*j, CURLE_FAILED_INIT);
            }
            for (auto it = jobs.begin(); it != jobs.end();) {
                if ((*it)->task->m_abort.load() != ABORT_NONE) {
                    finish(**it, CURLE_ABORTED_BY_CALLBACK);
                    it = jobs.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(jobs.begin(), jobs.end(), [&](auto& j) { return j->easy == msg->easy_handle; });
                if (it == jobs.end()) continue;
                CURLcode code = msg->data.result;  // read before the handle goes
                finish(**it, code);
                jobs.erase(it);
            }
            {
                std::lock_guard<std::mutex> lock(m_system.m_mutex);
                m_active = jobs.size();
            }
            m_system.m_changed.notify_all();
            if (jobs.empty()) {
                std::lock_guard<std::mutex> lock(m_system.m_mutex);
                if (m_stop) break;
                if (!m_incoming.empty()) continue;
            }
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Shut down: transfers in flight end without a result; no partial file stays.
        for (auto& j : jobs) discard(*j);
        std::lock_guard<std::mutex> lock(m_system.m_mutex);
        for (auto& j : m_incoming) discard(*j);
        m_incoming.clear();
        m_active = 0;
    }

    bool begin(Job& j) {
        if (j.toFile) {
            j.file = std::fopen(j.tempPath.c_str(), "wb");
            if (!j.file) {
                std::snprintf(j.errbuf, sizeof j.errbuf, "cannot write %s", j.tempPath.c_str());
                return false;
            }
        }
        j.easy = curl_easy_init();
        if (!j.easy) return false;
        CURL* e = j.easy;
        curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "quizclient");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, j.errbuf);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &j);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &j);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, &j);
        // The size cap is applied to the decoded bytes in onWrite: a declared length
        // is the compressed size and may exceed the cap for a small file.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, safetyMillis(j.connectTimeout));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, safetyMillis(j.timeout));
        if (curl_multi_add_handle(m_multi, e) != CURLM_OK) return false;
        return true;
    }

    void closeFile(Job& j) {
        if (j.file && std::fclose(j.file) != 0) j.writeFailed = true;
        j.file = nullptr;
    }

    void removeTemp(Job& j) {
        if (j.tempPath.empty()) return;
        std::error_code ec;
        std::filesystem::remove(j.tempPath, ec);
    }

    void release(Job& j) {
        if (j.easy) {
            curl_multi_remove_handle(m_multi, j.easy);
            curl_easy_cleanup(j.easy);
            j.easy = nullptr;
        }
    }

    void discard(Job& j) {
        release(j);
        closeFile(j);
        removeTemp(j);
    }

    void finish(Job& j, CURLcode code) {
        XoHTTPResult r;
        r.taskId = j.task->getTaskId();
        r.sizeSoFar = j.received;
        curl_off_t length = -1;
        if (j.easy) {
            curl_easy_getinfo(j.easy, CURLINFO_RESPONSE_CODE, &r.httpStatus);
            curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        }
        r.totalSize = length >= 0 ? (long long)length : j.received;
        release(j);
        closeFile(j);

        int abort = j.task->m_abort.load();
        bool ok = code == CURLE_OK && abort == ABORT_NONE && r.httpStatus >= 200 && r.httpStatus < 300 &&
                  !j.writeFailed && !j.tooLarge;
        if (ok && j.toFile) {
            std::error_code ec;
            std::filesystem::rename(j.tempPath, j.finalPath, ec);
            if (ec) {
                ok = false;
                std::snprintf(j.errbuf, sizeof j.errbuf, "cannot rename to %s: %s", j.finalPath.c_str(),
                              ec.message().c_str());
                code = CURLE_WRITE_ERROR;
            }
        }
        if (ok) {
            r.finished = true;
            r.body = std::move(j.body);
        } else {
            r.failed = true;
            if (abort == ABORT_CONNECT_TIMEOUT)
                r.error = "connect time-out";
            else if (abort == ABORT_TIMEOUT)
                r.error = "time-out";
            else if (j.tooLarge)
                r.error = "larger than " + std::to_string(j.maxSize) + " bytes";
            else if (j.writeFailed)
                r.error = "cannot write the file";
            else if (code != CURLE_OK)
                r.error = std::string(curl_easy_strerror(code)) + (j.errbuf[0] ? std::string(": ") + j.errbuf : "");
            else
                r.error = "HTTP status " + std::to_string(r.httpStatus);
            removeTemp(j);
        }
        if (j.toFile) r.filePath = j.finalPath;
        m_system.post(j.task, std::move(r));
    }

    XoMultiThreadSystem& m_system;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
    // Under the system's mutex.
    bool m_stop = false;
    std::vector<std::unique_ptr<Job>> m_incoming;
    size_t m_active = 0;
};

XoMultiThreadSystem::XoMultiThreadSystem() : m_worker(std::make_unique<XoHTTPWorker>(*this)) {
    XoDirector::getInstance().addFrameHook(kHook, [this](double) { update(); });
}

XoMultiThreadSystem::~XoMultiThreadSystem() {
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHook);
    m_worker.reset();  // joins the worker; results not yet delivered are dropped
}

XoMultiThreadSystem* XoUISystem::getMultiThreadSystem() { return &XoMultiThreadSystem::getInstance(); }

bool XoMultiThreadSystem::addTask(const std::shared_ptr<XoHTTPTask>& task) {
    if (!task) {
        xoerror("HTTP: no task to add");
        return false;
    }
    if (task->m_added) {
        xoerror("HTTP task %d is added already", task->getTaskId());
        return false;
    }
    task->m_added = true;
    task->m_startTime = XoDirector::getInstance().now();
    m_live.push_back(task);

    auto refuse = [&](const std::string& why) {
        XoHTTPResult r;
        r.taskId = task->getTaskId();
        r.failed = true;
        r.error = why;
        post(task, std::move(r));
        return false;
    };
    if (!XoHTTPTask::isAllowedURL(task->getURL())) return refuse("only http and https addresses are fetched");

    auto job = std::make_unique<Job>();
    job->task = task;
    job->url = task->getURL();
    job->connectTimeout = task->getConnectTimeout();
    job->timeout = task->getTimeout();
    job->maxSize = task->getMaxSize();
    if (task->isFileTask()) {
        const std::string& name = task->localName();
        if (!XoFileUtil::isSafeRelativePath(name)) return refuse("file name refused: " + name);
        std::string dir = XoFileUtil::getInstance().getWritablePath();
        if (dir.empty()) return refuse("no writable folder");
        static std::atomic<unsigned> serial{0};
        job->toFile = true;
        job->finalPath = dir + name;
        job->tempPath = job->finalPath + ".part" + std::to_string(++serial);
    }
    m_worker->start(std::move(job));
    return true;
}

void XoMultiThreadSystem::post(std::shared_ptr<XoHTTPTask> task, XoHTTPResult result) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        task->m_resultReady = true;
        m_results.emplace_back(std::move(task), std::move(result));
    }
    m_changed.notify_all();
}

void XoMultiThreadSystem::update() {
    checkTimeLimits();
    deliverResults();
}

void XoMultiThreadSystem::checkTimeLimits() {
    double now = XoDirector::getInstance().now();
    bool any = false;
    for (auto& t : m_live) {
        if (t->m_resultReady.load() || t->m_abort.load() != ABORT_NONE) continue;
        double elapsed = now - t->m_startTime;
        int reason = ABORT_NONE;
        if (!t->m_connected.load() && elapsed >= t->getConnectTimeout())
            reason = ABORT_CONNECT_TIMEOUT;
        else if (elapsed >= t->getTimeout())
            reason = ABORT_TIMEOUT;
        if (reason != ABORT_NONE) {
            t->m_abort = reason;
            any = true;
        }
    }
    if (any) m_worker->wake();
}

void XoMultiThreadSystem::deliverResults() {
    std::vector<std::pair<std::shared_ptr<XoHTTPTask>, XoHTTPResult>> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ready.swap(m_results);
    }
    for (auto& [task, result] : ready) {
        if (task->m_delivered) continue;
        task->m_delivered = true;
        task->m_result = result;
        m_live.erase(std::remove(m_live.begin(), m_live.end(), task), m_live.end());
        if (result.failed)
            xoerror("HTTP task %d %s failed: %s", result.taskId, XoHTTPTask::loggable(task->getURL()).c_str(),
                    result.error.c_str());
        task->deliver(task->m_result);
    }
}

bool XoMultiThreadSystem::waitIdle(double ceilingSeconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double>(ceilingSeconds),
                              [&] { return m_worker->idleLocked(); });
}

bool XoMultiThreadSystem::waitForResult(const XoHTTPTask& task, double ceilingSeconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double>(ceilingSeconds),
                              [&] { return task.m_resultReady.load(); });
}
