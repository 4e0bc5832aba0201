#pragma once
// The lip-sync component of a character: plays lip-sync clips through the
// character's audio source and moves its mouth with them.
//
// While a clip plays, the mouth follows the source's playback position: every
// frame, after the animators, the shape of that moment is turned into the
// poses' blend-system values and bone poses (through a ready blend system
// only). A clip that plays to its end raises onFinishedPlaying once; a clip
// stopped early (Stop, disabling the component, the source stopped or given
// another sound) raises nothing. Either way the face goes back to rest.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/lipsync/MouthPose.h"
#include "platform/lipsync/MouthShape.h"

namespace engine {
class AudioSource;
}

namespace lipsync {

class BlendSystem;
class LipSyncClip;

class LipSync : public engine::Behaviour {
public:
    // Editor-set fields.
    /// The source the clips' sound plays through; set it before Play to change
    /// it. None: the object's own source (one is added when it has none).
    engine::Ref<engine::AudioSource> audioSource;
    /// None: the object's own blend system, when it has one.
    engine::Ref<BlendSystem> blendSystem;
    /// The face for each viseme; visemes without a pose (and Rest) leave the
    /// face as it is.
    std::vector<MouthPose> poses;
    /// Seconds a mouth shape takes to blend into the next.
    float blendTime = 0.08f;
    /// Raised once each time a clip has played to its end.
    engine::CallbackList<> onFinishedPlaying;

    /// Plays a clip after `delay` seconds of game time (0: now), replacing what
    /// plays or waits to play. Refused with a warning for no clip, or while the
    /// component is disabled or its object inactive.
    void Play(std::shared_ptr<LipSyncClip> clip, float delay = 0);
    /// Stops the clip playing (its sound too) or waiting to play; the face rests.
    void Stop();
    /// True from the moment a clip's sound starts until it ends or is stopped.
    bool isPlaying() const { return clip_ != nullptr; }
    /// The clip playing, or null.
    const std::shared_ptr<LipSyncClip>& playingClip() const { return clip_; }
    /// The mouth shape shown this frame (rest when nothing plays).
    const MouthShape& currentShape() const { return shape_; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<LipSync>& t);

private:
    struct BoneRest {
        engine::Ref<engine::Transform> bone;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
    };

    engine::FrameTask PlayAfter(std::shared_ptr<LipSyncClip> clip, float delay);
    void Begin(std::shared_ptr<LipSyncClip> clip);
    engine::AudioSource& Source();
    /// Whether the source stopped at the clip's end rather than being stopped.
    bool ReachedEnd() const;
    void End(bool finished);
    void Show(const MouthShape& shape);
    /// The blend system (the object's own when none is set) when it is ready and enabled.
    BlendSystem* ReadyBlendSystem();
    void ApplyBlendables(BlendSystem& system, const MouthShape& shape) const;
    void ApplyBones(const MouthShape& shape);
    void RememberBoneRests();
    void WarnOfMissingBlendables(const BlendSystem& system);

    engine::TaskRef pending_;
    std::shared_ptr<LipSyncClip> clip_;
    engine::Ref<engine::AudioSource> playingSource_;
    float lastTime_ = 0;
    MouthShape shape_;
    std::vector<BoneRest> boneRests_;
    bool warnedOfBlendables_ = false;
};

}  // namespace lipsync
