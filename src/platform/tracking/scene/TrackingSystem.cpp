/*
 * Drives the camera and the tracker from the engine's frame loop and carries tracking results into
 * the scene. StartAR only marks a start as pending; BeginFrame completes it once the camera runs.
 * Each frame polls one result, uses it for statuses, poses and background alike, and then requests
 * the next picture. Trackables are found through the state manager by dataset and target name.
 */
#include "platform/tracking/scene/TrackingSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/tracking/TrackingLog.h"
#include "platform/tracking/WebcamSource.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/CameraSpace.h"
#include "platform/tracking/scene/TrackableBehaviour.h"

namespace tracking {

TrackingSystem::TrackingSystem() {
    SetLogSink([](LogLevel level, const std::string& line) {
        switch (level) {
            case LogLevel::Info: engine::Log(line); break;
            case LogLevel::Warning: engine::LogWarning(line); break;
            case LogLevel::Error: engine::LogError(line); break;
        }
    });
    DataSet::SetPackagedRoot(engine::Resources::folder());
    sourceFactory_ = [] { return std::make_unique<WebcamSource>(0); };
    // The tracker is given the address of a member, which the destructor takes back before the
    // members go.
    tracker_.SetCamera(&camera_);
}

TrackingSystem::~TrackingSystem() {
    tracker_.SetCamera(nullptr);
    // An empty sink replaces the one set in the constructor, so library lines stop going to the
    // engine log.
    SetLogSink({});
}

void TrackingSystem::SetFrameSourceFactory(std::function<std::unique_ptr<FrameSource>()> factory) {
    // Takes effect at the next StartAR that finds the camera uninitialised; a camera already
    // initialised keeps its source.
    sourceFactory_ = std::move(factory);
}

void TrackingSystem::StartAR(ARBehaviour& behaviour) {
    arBehaviour_ = &behaviour;
    // A camera initialised earlier is reused without asking the factory again. On failure nothing
    // is started and no start is pending, so the started callbacks do not run.
    if (!camera_.IsInitialized() && !camera_.Init(sourceFactory_())) {
        engine::LogError("AR cannot start: the camera did not initialise");
        return;
    }
    camera_.Start();
    tracker_.Start();
    startPending_ = true;
}

void TrackingSystem::StopAR(ARBehaviour& behaviour) {
    // Only the behaviour that started AR last may stop it. If A starts and then B, disabling A
    // leaves the camera running for B.
    if (arBehaviour_.get() != &behaviour) return;
    if (auto* camera = behaviour.sceneObject().GetComponent<engine::Camera>()) background_.Clear(*camera);
    tracker_.Stop();
    camera_.Stop();
    startPending_ = false;
    started_ = false;
}

int TrackingSystem::RegisterStartedCallback(std::function<void()> callback) {
    startedCallbacks_.emplace_back(nextCallbackId_, std::move(callback));
    return nextCallbackId_++;
}

void TrackingSystem::UnregisterStartedCallback(int id) {
    std::erase_if(startedCallbacks_, [id](const auto& c) { return c.first == id; });
}

bool TrackingSystem::ActivateDataSet(const std::shared_ptr<DataSet>& dataSet) {
    // Objects are made only after the tracker has accepted the dataset, so a refusal leaves the
    // scene as it was.
    if (!tracker_.ActivateDataSet(dataSet)) return false;
    for (const auto& target : dataSet->Targets()) {
        engine::SceneObject& object = engine::CreateObject("New Game Object");
        object.AddComponent<TrackableBehaviour>()->Bind(dataSet.get(), target.name);
    }
    return true;
}

bool TrackingSystem::DestroyDataSet(const std::shared_ptr<DataSet>& dataSet, bool destroyObjects) {
    if (!tracker_.DestroyDataSet(dataSet)) return false;
    // Objects are matched by dataset address, so one bound to another dataset since then stays in
    // the scene.
    if (destroyObjects)
        for (TrackableBehaviour* t : states_.GetTrackableBehaviours())
            if (t->GetDataSet() == dataSet.get()) engine::Destroy(&t->sceneObject());
    return true;
}

void TrackingSystem::BeginFrame() {
    // Waits only if the previous frame asked for a picture; otherwise there is no requested result
    // to wait for.
    if (lockstep_ && requested_) tracker_.WaitUntilIdle();
    FrameResult result = tracker_.Poll();
    // Statuses go out before the objects are moved, so a status listener still sees the previous
    // frame's pose.
    Deliver(result);
    Place(result);
    ShowPicture(result);
    if (startPending_ && camera_.IsStarted()) {
        startPending_ = false;
        // Set before the callbacks run, so that IsStarted is already true inside them. Clearing
        // the pending mark first makes them run once per start.
        started_ = true;
        const auto callbacks = startedCallbacks_;  // a callback may unregister itself
        for (const auto& c : callbacks) c.second();
    }
    // Read after the callbacks, since one of them may have stopped AR; no picture is then
    // requested.
    requested_ = camera_.IsStarted();
    if (requested_) tracker_.RequestFrame(engine::Time::realtimeSinceStartup());
}

void TrackingSystem::Deliver(const FrameResult& result) {
    // Several components may stand for the same target, and each gets the change unless it is
    // being destroyed.
    for (const StatusChange& change : result.changes)
        for (TrackableBehaviour* t : states_.Of(change.dataSet, change.name))
            if (!t->IsDestroying()) t->ApplyStatus(change.current);
}

// Target objects with a pose follow it, relative to the AR camera's object.
void TrackingSystem::Place(const FrameResult& result) {
    ARBehaviour* ar = arBehaviour_.alive();
    if (!ar) return;
    const engine::Transform& cameraTransform = ar->transform();
    for (const TargetResult& target : result.targets) {
        // The fourth column of the matrix is the offset from the camera and the upper 3 x 3 part
        // is the rotation. With an unrotated, unscaled camera at (1, 0, 0) and an offset of (0, 0,
        // 2), the object lands at (1, 0, 2). The camera's rotation must stand on the left, because
        // the target's rotation is given in camera space.
        glm::mat4 local = TargetInCameraSpace(target.pose);
        for (TrackableBehaviour* t : states_.Of(target.dataSet, target.name)) {
            if (t->IsDestroying()) continue;
            engine::Transform& transform = t->transform();
            transform.SetPosition(cameraTransform.TransformPoint(glm::vec3(local[3])));
            transform.SetRotation(cameraTransform.rotation() * glm::quat_cast(glm::mat3(local)));
        }
    }
}

// The picture the poses just placed were found in, so the experience never lags the page.
void TrackingSystem::ShowPicture(const FrameResult& result) {
    ARBehaviour* ar = arBehaviour_.alive();
    // StopAR clears the background, so nothing may be drawn again for a disabled behaviour or a
    // stopped camera.
    if (!ar || !ar->IsActiveAndEnabled() || !camera_.IsStarted()) return;
    if (auto* camera = ar->sceneObject().GetComponent<engine::Camera>())
        background_.Show(*camera, result.frame, camera_.Intrinsics());
}

}  // namespace tracking
