/*
 * Runs posted jobs one at a time on a single thread and keeps their completions in posting order
 * until TakeFinished collects them. One mutex guards the queue, the counter and the results.
 */
#include "platform/engine/assets/AssetWorker.h"

#include <exception>

namespace engine {

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; join then waits for the one in hand.
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AssetWorker::Post(Job job, Fault fault) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(job), std::move(fault));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::vector<AssetWorker::Completion> AssetWorker::TakeFinished(bool waitForAll) {
    std::unique_lock lock(mutex_);
    if (waitForAll) finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    std::vector<Completion> taken;
    taken.swap(done_);
    return taken;
}

size_t AssetWorker::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + done_.size();
}

void AssetWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [job, fault] = std::move(queue_.front());
        queue_.pop_front();
        // Raised before the lock is released, so a waiting TakeFinished does not mistake the empty
        // queue for finished work.
        ++running_;
        lock.unlock();
        Completion completion;
        try {
            completion = job();
        } catch (const std::exception& e) {  // out of memory, for one: the job fails, the thread goes on
            // Copies the text, because the exception is gone by the time the completion runs.
            completion = [onFault = fault, reason = std::string(e.what())] { onFault(reason); };
        }
        lock.lock();
        --running_;
        if (completion) done_.push_back(std::move(completion));
        finished_.notify_all();
    }
}

}  // namespace engine
