#pragma once
// The synthetic camera in the app: it holds the current dataset's pages in front of
// the camera (keys 1-9: page N in dataset order, 0: take it away; automation steps do
// the same through the camera) and, while AR runs, prints a one-line hint at the
// bottom of the screen.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tracking/scene/SyntheticCamera.h"

namespace engine {
class SceneObject;
}

namespace tracking {

/// The synthetic camera with its keys and its hint.
class SyntheticCameraPanel final : public engine::Behaviour {
public:
    /// The hint's text.
    static constexpr const char* kHint = "Synthetic camera: keys 1-9 show page N, 0 hides it";

    /// The panel of the running app, or null when another camera is the source.
    static SyntheticCameraPanel* Instance;

    /// The camera whose pictures AR films (shared with the tracking system's source factory).
    std::shared_ptr<SyntheticCamera> camera = std::make_shared<SyntheticCamera>();

    /// Builds the hint's canvas (hidden until AR runs).
    void Awake() override;
    /// Keys to pages; the hint shown while AR runs.
    void Update() override;
    void OnDestroy() override;

private:
    void BuildHint();

    engine::Ref<engine::SceneObject> hint_;
};

}  // namespace tracking
