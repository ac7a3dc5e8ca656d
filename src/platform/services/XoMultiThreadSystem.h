#pragma once
// The task runner of XoUISystem: HTTP tasks run with libcurl on one worker
// thread; their results are queued and handed to their callbacks on the main
// thread at the start of each frame. The time limits are measured there too,
// on the director's clock: a task past its limit is stopped by the worker and
// reported as failed.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/services/XoHTTPTask.h"

class XoHTTPWorker;

class XoMultiThreadSystem : public XoSingleton<XoMultiThreadSystem> {
public:
    XoMultiThreadSystem();
    ~XoMultiThreadSystem();

    // Starts the task. False when it cannot run (no task, already added, an
    // address other than http or https, a file name that leaves the writable
    // folder): such a task still reports its failure once, from a later frame.
    bool addTask(const std::shared_ptr<XoHTTPTask>& task);
    bool addDownloadTask(const std::shared_ptr<XoHTTPTask>& task) { return addTask(task); }

    // Tasks added and not yet delivered.
    size_t getTaskCount() const { return m_live.size(); }

    // Frame work: marks overdue tasks, then delivers every result that is in.
    void update();

    // For tests and shut-down: block the calling thread (never the worker) until
    // the worker has nothing left to do, or until the task has a result. Each
    // wait ends after `ceilingSeconds` of real time at most; false then.
    bool waitIdle(double ceilingSeconds = 10);
    bool waitForResult(const XoHTTPTask& task, double ceilingSeconds = 10);

private:
    friend class XoHTTPWorker;
    void post(std::shared_ptr<XoHTTPTask> task, XoHTTPResult result);  // worker or main thread
    void checkTimeLimits();
    void deliverResults();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<std::shared_ptr<XoHTTPTask>, XoHTTPResult>> m_results;  // under m_mutex
    std::vector<std::shared_ptr<XoHTTPTask>> m_live;                              // main thread: added, not delivered
    std::unique_ptr<XoHTTPWorker> m_worker;  // last: its thread uses the members above
};
