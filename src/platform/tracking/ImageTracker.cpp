/*
 * Runs vision work on one worker thread and exchanges data with the caller through fields guarded
 * by `mutex_`. Calls store a job, a flag or a setting, and those that need work done then wake the
 * worker; Run takes everything waiting, works unlocked and hands the outcome to Publish, from
 * where Poll collects it. The processor is touched by the worker alone after construction, so
 * resets and dataset changes are requested by flag. A generation number, raised by Stop, tells
 * results of the stopped session from later ones.
 */
#include "platform/tracking/ImageTracker.h"

#include "platform/tracking/CameraDevice.h"
#include "platform/tracking/TrackingLog.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <utility>

namespace tracking {

ImageTracker::ImageTracker(TrackerSettings settings) : processor_(settings) {
    // OpenCV's thread count is process-wide, so this also affects OpenCV work outside the tracker;
    // zero or less leaves the setting alone.
    if (settings.visionThreads > 0) cv::setNumThreads(settings.visionThreads);
}

// The flag is set under the lock so that the worker cannot miss it between testing its wait
// condition and falling asleep. The join waits for a round in progress; a job still waiting is
// abandoned.
ImageTracker::~ImageTracker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// The worker copies the pointer for a whole round and uses it unlocked, so the previous camera
// must stay alive until that round has ended.
void ImageTracker::SetCamera(CameraDevice* camera) {
    std::lock_guard lock(mutex_);
    camera_ = camera;
}

void ImageTracker::SetIntrinsics(const CameraIntrinsics& intrinsics) {
    std::lock_guard lock(mutex_);
    intrinsics_ = intrinsics;
}

bool ImageTracker::Start() {
    std::lock_guard lock(mutex_);
    active_ = true;
    return true;
}

void ImageTracker::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!active_) return;
        active_ = false;
        ++generation_;  // a frame in flight now is discarded
        // Resetting the processor here would race with the worker, so the worker is asked to do it
        // and passes on the resulting status changes through Publish.
        resetPending_ = true;
        outbox_.targets.clear();
    }
    // Wake locks the same non-recursive mutex, so the lock above must be released first; the inner
    // block is there for that.
    Wake();
}

bool ImageTracker::IsActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

std::shared_ptr<DataSet> ImageTracker::CreateDataSet() {
    auto ds = std::make_shared<DataSet>();
    std::lock_guard lock(mutex_);
    created_.push_back(ds);
    return ds;
}

bool ImageTracker::ActivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    {
        std::lock_guard lock(mutex_);
        if (!dataSet || !dataSet->IsLoaded()) return false;
        if (std::find(created_.begin(), created_.end(), dataSet) == created_.end()) return false;
        if (std::find(active_sets_.begin(), active_sets_.end(), dataSet) != active_sets_.end()) return false;
        active_sets_.push_back(dataSet);
        setsChanged_ = true;
    }
    Wake();
    return true;
}

bool ImageTracker::DeactivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(active_sets_.begin(), active_sets_.end(), dataSet);
        if (it == active_sets_.end()) return false;
        active_sets_.erase(it);
        setsChanged_ = true;
        // Takes the set's targets out of the outbox at once instead of waiting for the next
        // result; status changes already queued stay.
        std::erase_if(outbox_.targets, [&](const TargetResult& t) { return t.dataSet == dataSet.get(); });
    }
    Wake();
    return true;
}

// Drops only the tracker's own reference: the object lives on while the caller, or a worker round
// that copied the pointer, still holds it.
bool ImageTracker::DestroyDataSet(const std::shared_ptr<DataSet>& dataSet) {
    std::lock_guard lock(mutex_);
    if (std::find(active_sets_.begin(), active_sets_.end(), dataSet) != active_sets_.end()) return false;
    auto it = std::find(created_.begin(), created_.end(), dataSet);
    if (it == created_.end()) return false;
    created_.erase(it);
    return true;
}

std::vector<std::shared_ptr<DataSet>> ImageTracker::ActiveDataSets() const {
    std::lock_guard lock(mutex_);
    return active_sets_;
}

void ImageTracker::RequestFrame(double time) {
    {
        std::lock_guard lock(mutex_);
        // There is a single slot, so a job the worker has not yet taken is overwritten and at most
        // one waits behind the one in progress.
        pending_ = Job{true, time, {}};
    }
    Wake();
}

void ImageTracker::SubmitFrame(Frame frame) {
    {
        std::lock_guard lock(mutex_);
        double time = frame.timestamp;
        pending_ = Job{false, time, std::move(frame)};
    }
    Wake();
}

// Targets are copied and stay in the outbox, so polls between two frames repeat the last poses,
// while changes are cleared so that each is delivered once.
FrameResult ImageTracker::Poll() {
    std::lock_guard lock(mutex_);
    FrameResult out = outbox_;
    out.frame = latest_;
    outbox_.changes.clear();
    return out;
}

void ImageTracker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // The worker empties the slot and the flags before it starts, so without `busy_` this wait
    // would end while a frame is still being processed.
    idle_.wait(lock, [&] { return !busy_ && !pending_ && !resetPending_ && !setsChanged_; });
}

std::shared_ptr<const Frame> ImageTracker::LatestFrame() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void ImageTracker::Wake() {
    {
        std::lock_guard lock(mutex_);
        // The thread is created on the first wake, so a tracker that was never given work has
        // none.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

// The picture and the results found in it are published together, so a poll never
// pairs poses with another frame's picture.
void ImageTracker::Publish(FrameResult result, std::shared_ptr<const Frame> frame, std::uint64_t generation,
                           bool processed) {
    std::lock_guard lock(mutex_);
    if (frame) latest_ = std::move(frame);
    // A picture from before a Stop is still worth showing and has been stored above, but its poses
    // and changes belong to the ended session.
    if (generation != generation_) return;
    if (processed) {
        outbox_.timestamp = result.timestamp;
        outbox_.targets = std::move(result.targets);
        outbox_.trackingMs = result.trackingMs;
        outbox_.searchMs = result.searchMs;
    }
    outbox_.changes.insert(outbox_.changes.end(), result.changes.begin(), result.changes.end());
}

void ImageTracker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return quit_ || pending_ || resetPending_ || setsChanged_; });
        if (quit_) return;
        busy_ = true;
        // Requests are taken and settings copied in one locked step. Calls made during the round
        // can then raise the flags again for the next one, and setters need not wait for vision
        // work. The copied shared pointers keep the datasets alive meanwhile.
        bool reset = std::exchange(resetPending_, false);
        bool setsChanged = std::exchange(setsChanged_, false);
        std::vector<std::shared_ptr<const DataSet>> sets(active_sets_.begin(), active_sets_.end());
        std::optional<Job> job = std::exchange(pending_, std::nullopt);
        bool active = active_;
        CameraDevice* camera = camera_;
        CameraIntrinsics intrinsics = intrinsics_;
        std::uint64_t generation = generation_;
        lock.unlock();

        FrameResult result;
        if (reset) result.changes = processor_.Reset();
        if (setsChanged) {
            auto dropped = processor_.SetDataSets(sets);
            result.changes.insert(result.changes.end(), dropped.begin(), dropped.end());
        }
        Frame frame;
        // A submitted picture is moved out of the job, and the comma expression then yields true;
        // a camera job without a camera yields no frame.
        bool haveFrame = job && (job->fromCamera ? camera && camera->Read(job->time, frame)
                                                 : (frame = std::move(job->frame), true));
        // While stopped, a picture is still taken and published for display, but no targets are
        // looked for.
        bool processed = haveFrame && active;
        if (processed) {
            processor_.SetIntrinsics(camera ? camera->Intrinsics() : intrinsics);
            try {
                FrameResult next = processor_.Process(frame);
                // The reset and the dataset switch came before this frame, so their changes go in
                // front. If Process throws, `result` still holds them and they are published
                // without new poses.
                next.changes.insert(next.changes.begin(), result.changes.begin(), result.changes.end());
                result = std::move(next);
            } catch (const std::exception& e) {
                // A picture the vision code cannot handle is skipped, never the end of the app.
                LogError(std::string("a camera picture could not be processed: ") + e.what());
                processed = false;
            }
        }

        std::shared_ptr<const Frame> picture = haveFrame ? std::make_shared<const Frame>(std::move(frame)) : nullptr;
        Publish(std::move(result), std::move(picture), generation, processed);
        lock.lock();
        // Cleared only after Publish, so results are already in the outbox when WaitUntilIdle
        // returns.
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace tracking
