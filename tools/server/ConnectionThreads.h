#pragma once
// Task queue for httplib that gives every connection its own thread, so that
// hanging or slow requests never starve the others.
#include <httplib.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace tools {

/// One thread per accepted connection; finished threads are joined as new ones start.
class ConnectionThreads : public httplib::TaskQueue {
public:
    ~ConnectionThreads() override;

    /// Runs `fn` (the handling of one connection) on a new thread.
    void enqueue(std::function<void()> fn) override;

    /// Joins every thread; called by httplib when the server stops.
    void shutdown() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinished();

    std::mutex mutex;
    std::list<Worker> workers;
};

}  // namespace tools
