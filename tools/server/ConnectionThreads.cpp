/*
 * Runs each task on its own thread, which sets a shared flag as its last step. Each enqueue first
 * joins the threads already flagged, so finished ones do not pile up, and shutdown joins whatever
 * is left.
 */
#include "server/ConnectionThreads.h"

namespace tools {

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    JoinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([fn = std::move(fn), done] {
        fn();
        *done = true;
    });
    workers.push_back({std::move(thread), std::move(done)});
}

void ConnectionThreads::shutdown() {
    std::list<Worker> stopping;
    {
        std::lock_guard lock(mutex);
        // Emptying the list under the lock lets the joins run without it and leaves nothing for a
        // second shutdown.
        stopping.swap(workers);
    }
    for (Worker& worker : stopping) worker.thread.join();
}

void ConnectionThreads::JoinFinished() {
    for (auto it = workers.begin(); it != workers.end();) {
        if (!*it->done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = workers.erase(it);
    }
}

}  // namespace tools
