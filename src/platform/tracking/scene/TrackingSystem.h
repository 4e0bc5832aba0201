#pragma once
// The tracking SDK inside the engine: the AR camera device, the image tracker, the state
// manager, the started notification, and target objects that follow their pages. At the
// start of every frame it hands the tracker's results to the main thread, puts the picture
// they were found in behind the AR camera and asks for the next camera picture; the frame
// loop never waits on vision (unless lockstep is on).
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/tracking/CameraDevice.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/scene/CameraBackground.h"
#include "platform/tracking/scene/StateManager.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

namespace tracking {

class ARBehaviour;

/// Reached with `engine::World::Current().System<TrackingSystem>()`.
class TrackingSystem : public engine::EngineSystem {
public:
    /// Routes the library's log lines to the engine log and resolves packaged datasets
    /// under the engine's resources folder.
    TrackingSystem();
    ~TrackingSystem() override;

    /// Hands results to trackables, moves target objects, shows their picture behind the
    /// AR camera, runs started callbacks and requests the next picture.
    void BeginFrame() override;

    /// The AR camera device.
    CameraDevice& Camera() { return camera_; }

    /// The image tracker.
    ImageTracker& Tracker() { return tracker_; }

    /// The list of trackable components.
    StateManager& States() { return states_; }

    /// The camera picture drawn behind the engine camera on the AR behaviour's object.
    const CameraBackground& Background() const { return background_; }

    /// What the camera opens when AR starts with the camera not initialised (default: webcam 0).
    void SetFrameSourceFactory(std::function<std::unique_ptr<FrameSource>()> factory);

    /// Lockstep: each frame waits for the picture requested the frame before, so headless
    /// runs on the virtual clock are deterministic. Off by default.
    void SetLockstep(bool on) { lockstep_ = on; }

    /// Starts the camera and the tracker for this AR behaviour (called when it is enabled).
    void StartAR(ARBehaviour& behaviour);

    /// Stops the tracker and the camera (called when the AR behaviour is disabled).
    void StopAR(ARBehaviour& behaviour);

    /// True after the started notification until AR stops.
    bool IsStarted() const { return started_; }

    /// Adds a callback run each time AR has started (camera and tracker running); returns its id.
    int RegisterStartedCallback(std::function<void()> callback);

    /// Removes a started callback.
    void UnregisterStartedCallback(int id);

    /// The renderer's legacy-rendering condition; the renderer asks it through UsesLegacyRendering.
    void SetLegacyRenderingCondition(std::function<bool()> condition) { legacyCondition_ = std::move(condition); }

    /// Asks the legacy-rendering condition (false when none is set).
    bool UsesLegacyRendering() const { return legacyCondition_ && legacyCondition_(); }

    /// A new dataset of the tracker.
    std::shared_ptr<DataSet> CreateDataSet() { return tracker_.CreateDataSet(); }

    /// Activates a loaded dataset and creates one target object per image target, named
    /// "New Game Object", carrying a TrackableBehaviour.
    bool ActivateDataSet(const std::shared_ptr<DataSet>& dataSet);

    /// Deactivates a dataset; its targets lose their pose.
    bool DeactivateDataSet(const std::shared_ptr<DataSet>& dataSet) { return tracker_.DeactivateDataSet(dataSet); }

    /// Destroys an inactive dataset; with `destroyObjects` its remaining target objects go too.
    bool DestroyDataSet(const std::shared_ptr<DataSet>& dataSet, bool destroyObjects);

    /// The active datasets.
    std::vector<std::shared_ptr<DataSet>> ActiveDataSets() const { return tracker_.ActiveDataSets(); }

private:
    void Deliver(const FrameResult& result);
    void Place(const FrameResult& result);
    void ShowPicture(const FrameResult& result);

    CameraDevice camera_;
    ImageTracker tracker_;
    StateManager states_;
    CameraBackground background_;
    std::function<std::unique_ptr<FrameSource>()> sourceFactory_;
    std::function<bool()> legacyCondition_;
    std::vector<std::pair<int, std::function<void()>>> startedCallbacks_;
    int nextCallbackId_ = 1;
    engine::Ref<ARBehaviour> arBehaviour_;
    bool startPending_ = false;
    bool started_ = false;
    bool lockstep_ = false;
    bool requested_ = false;
};

}  // namespace tracking
