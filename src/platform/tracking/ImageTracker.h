#pragma once
// The image tracker: datasets to recognise, start and stop, and a worker thread that
// processes camera pictures; results are collected on the caller's thread by Poll.
#include "platform/tracking/DataSet.h"
#include "platform/tracking/FrameProcessor.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tracking {

class CameraDevice;

/// Recognises and follows the targets of its active datasets. All calls are made from one
/// (the main) thread; vision work runs on the tracker's own worker thread.
class ImageTracker {
public:
    /// A stopped tracker with no datasets.
    explicit ImageTracker(TrackerSettings settings = {});
    ~ImageTracker();
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    /// The camera whose pictures RequestFrame processes (not owned; null detaches).
    void SetCamera(CameraDevice* camera);

    /// The intrinsics used for submitted pictures when no camera is set.
    void SetIntrinsics(const CameraIntrinsics& intrinsics);

    /// Starts recognition with the active datasets.
    bool Start();

    /// Stops recognition; targets with a pose report a change to NO_POSE.
    void Stop();

    /// True between Start and Stop.
    bool IsActive() const;

    /// A new, empty dataset owned by this tracker.
    std::shared_ptr<DataSet> CreateDataSet();

    /// Adds a loaded dataset of this tracker to those recognised; false when it is not
    /// loaded, not this tracker's, or already active.
    bool ActivateDataSet(const std::shared_ptr<DataSet>& dataSet);

    /// Removes a dataset from those recognised; its targets lose their pose.
    bool DeactivateDataSet(const std::shared_ptr<DataSet>& dataSet);

    /// Forgets an inactive dataset; false when it is active or not this tracker's.
    bool DestroyDataSet(const std::shared_ptr<DataSet>& dataSet);

    /// The active datasets in activation order.
    std::vector<std::shared_ptr<DataSet>> ActiveDataSets() const;

    /// Asks the worker to take the camera's picture for `time` and process it. Never waits:
    /// while the worker is busy, the newest request replaces an older waiting one.
    void RequestFrame(double time);

    /// Like RequestFrame, with a picture given directly instead of taken from the camera.
    void SubmitFrame(Frame frame);

    /// Everything the worker produced since the previous call, with the picture the poses
    /// belong to; never waits.
    FrameResult Poll();

    /// Waits until every requested frame has been processed (deterministic headless runs).
    void WaitUntilIdle();

    /// The newest camera picture the worker took, if any (shared, not copied).
    std::shared_ptr<const Frame> LatestFrame() const;

private:
    struct Job {
        bool fromCamera = true;
        double time = 0;
        Frame frame;
    };
    void Run();
    void Publish(FrameResult result, std::shared_ptr<const Frame> frame, std::uint64_t generation, bool processed);
    void Wake();

    FrameProcessor processor_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::thread worker_;
    CameraDevice* camera_ = nullptr;
    CameraIntrinsics intrinsics_;
    bool active_ = false;
    bool quit_ = false;
    bool busy_ = false;
    bool resetPending_ = false;
    bool setsChanged_ = false;
    std::uint64_t generation_ = 0;
    std::optional<Job> pending_;
    std::vector<std::shared_ptr<DataSet>> created_, active_sets_;
    FrameResult outbox_;
    std::shared_ptr<const Frame> latest_;
};

}  // namespace tracking
