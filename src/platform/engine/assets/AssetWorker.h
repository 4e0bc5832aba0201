#pragma once
// The thread that reads bundle files and scene documents. A job runs on the
// worker and returns the step that finishes it on the main thread; finished
// steps are taken in the order the jobs were posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AssetWorker {
public:
    /// The main-thread step of a finished job.
    using Completion = std::function<void()>;
    /// The worker-thread part of a job: it must touch no scene object.
    using Job = std::function<Completion()>;
    /// The main-thread step of a job that failed with an exception (its text).
    using Fault = std::function<void(const std::string& reason)>;

    AssetWorker() = default;
    /// Lets the job in hand end, drops the queued ones and joins the thread.
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    /// Queues a job (the thread starts with the first one).
    void Post(Job job, Fault fault);
    /// The main-thread steps of the jobs finished so far, in posting order. With
    /// waitForAll it first waits until every posted job has finished (a virtual
    /// clock does so: frames take no time while the disk does).
    std::vector<Completion> TakeFinished(bool waitForAll);
    /// Jobs posted and not yet taken.
    size_t PendingCount() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::pair<Job, Fault>> queue_;
    std::vector<Completion> done_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
