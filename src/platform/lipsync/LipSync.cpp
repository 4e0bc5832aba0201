/*
 * Drives a mouth from the playback position of an audio source. Play ends whatever runs, then
 * Begin starts the sound, at once or from a delayed task; LateUpdate samples the clip at the
 * source's time and passes the shape through Show to blendables and bones. A set clip_ means a
 * clip is playing, and both Stop and LateUpdate clear it through End. Bone rests must be recorded
 * before a clip's first shape is applied, because bone poses are computed as offsets from them.
 */
#include "platform/lipsync/LipSync.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/lipsync/BlendSystem.h"
#include "platform/lipsync/LipSyncClip.h"

namespace lipsync {
namespace {

// A source that stops no further than this (plus the frame's own time) from
// the clip's end has played it out; one that stops earlier was stopped.
constexpr float kEndTolerance = 0.1f;

}  // namespace

void LipSync::Describe(engine::TypeBuilder<LipSync>& t) {
    t.Base<engine::Behaviour>();
    PAGELUME_FIELDS(t, audioSource, blendSystem, poses, blendTime, onFinishedPlaying);
    PAGELUME_OPERATIONS(t, Stop);
}

void LipSync::Play(std::shared_ptr<LipSyncClip> clip, float delay) {
    // Comes before the checks, so even a refused call stops the clip playing and cancels one that
    // waits.
    Stop();
    if (!clip) {
        engine::LogWarning("LipSync on '" + name() + "' was given no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        engine::LogWarning("LipSync on '" + name() + "' is disabled or inactive; '" + clip->name + "' does not play");
        return;
    }
    if (delay > 0)
        pending_ = StartTask(PlayAfter(std::move(clip), delay));
    else
        Begin(std::move(clip));
}

// Takes the clip by value: the coroutine has to own it across the wait, after Play has returned.
engine::FrameTask LipSync::PlayAfter(std::shared_ptr<LipSyncClip> clip, float delay) {
    co_await engine::Seconds(delay);
    Begin(std::move(clip));
}

void LipSync::Begin(std::shared_ptr<LipSyncClip> clip) {
    engine::AudioSource& source = Source();
    RememberBoneRests();
    clip_ = std::move(clip);
    // Held apart from audioSource, so changing that field during a clip leaves Stop and LateUpdate
    // with the source that was started.
    playingSource_ = &source;
    lastTime_ = 0;
    source.SetClip(clip_->audio());
    source.Play();
    if (BlendSystem* system = ReadyBlendSystem()) WarnOfMissingBlendables(*system);
}

engine::AudioSource& LipSync::Source() {
    if (engine::AudioSource* source = audioSource.alive()) return *source;
    engine::AudioSource* own = sceneObject().GetComponent<engine::AudioSource>();
    if (!own) {
        own = sceneObject().AddComponent<engine::AudioSource>();
        own->playOnAwake = false;
    }
    audioSource = own;
    return *own;
}

void LipSync::Stop() {
    StopTask(pending_);
    pending_ = {};
    if (!clip_) return;
    // A source that has since been given another sound is left playing.
    if (engine::AudioSource* source = playingSource_.alive(); source && source->clip == clip_->audio()) source->Stop();
    End(false);
}

void LipSync::LateUpdate() {
    if (!clip_) return;
    engine::AudioSource* source = playingSource_.alive();
    if (!source || source->clip != clip_->audio()) return End(false);
    if (source->isPlaying()) {
        // Kept because a stopped source reads 0, while ReachedEnd needs the last position seen.
        lastTime_ = source->time();
        Show(clip_->ShapeAt(lastTime_, blendTime));
    } else if (source->time() == 0) {  // stopped; a paused source keeps its time and the mouth holds
        End(ReachedEnd());
    }
}

// With a 2 s clip and a 0.016 s frame the limit is 0.116 s: last seen at 1.95 it has 0.05 left and
// counts as finished, last seen at 1.5 it has 0.5 left and counts as stopped. Must run before End,
// which drops the clip and resets lastTime_.
bool LipSync::ReachedEnd() const {
    return clip_->length() - lastTime_ <= engine::Time::unscaledDeltaTime() + kEndTolerance;
}

void LipSync::OnDisable() { Stop(); }

void LipSync::End(bool finished) {
    clip_.reset();
    playingSource_.reset();
    lastTime_ = 0;
    Show(MouthShape{});
    // Comes last, with the playing state already cleared, so a listener can call Play and nothing
    // here wipes out the clip it starts.
    if (finished) onFinishedPlaying.Invoke();
}

void LipSync::Show(const MouthShape& shape) {
    // Stored even without a ready blend system, so currentShape still follows the sound.
    shape_ = shape;
    if (BlendSystem* system = ReadyBlendSystem()) {
        ApplyBlendables(*system, shape);
        ApplyBones(shape);
    }
}

BlendSystem* LipSync::ReadyBlendSystem() {
    if (!blendSystem.alive()) blendSystem = sceneObject().GetComponent<BlendSystem>();
    BlendSystem* system = blendSystem.alive();
    return system && system->isReady && system->IsEnabled() ? system : nullptr;
}

void LipSync::ApplyBlendables(BlendSystem& system, const MouthShape& shape) const {
    // Weights are summed before anything is written, since poses may share a blendable and
    // separate writes would let the last pose win. Shape weights 0.6 and 0.4 with blendable
    // weights 100 and 50 give 60 + 20 = 80. Poses at weight 0 still enter their blendables, which
    // is what brings these back to 0.
    std::vector<std::pair<int, float>> values;  // blendable index, summed weight
    for (const MouthPose& pose : poses)
        for (const BlendableWeight& b : pose.blendables) {
            const int index = system.FindBlendable(b.blendable);
            if (index < 0) continue;
            auto it = std::find_if(values.begin(), values.end(), [index](const auto& v) { return v.first == index; });
            if (it == values.end()) it = values.insert(values.end(), {index, 0.0f});
            it->second += shape[pose.shape] * b.weight;
        }
    for (const auto& [index, value] : values) system.SetBlendableValue(index, std::clamp(value, 0.0f, 100.0f));
}

void LipSync::ApplyBones(const MouthShape& shape) {
    for (const BoneRest& rest : boneRests_) {
        engine::Transform* bone = rest.bone.alive();
        if (!bone) continue;
        // Starts from the rest pose and not from the bone's current one, so offsets don't pile up
        // from frame to frame, and a bone that no pose moves now returns to rest.
        engine::Vector3 position = rest.localPosition;
        engine::Quaternion rotation = rest.localRotation;
        for (const MouthPose& pose : poses) {
            const float weight = std::clamp(shape[pose.shape], 0.0f, 1.0f);
            if (weight == 0) continue;
            for (const BonePose& target : pose.bones) {
                if (target.bone.get() != bone) continue;
                position += weight * (target.localPosition - rest.localPosition);
                // The turn from rest to target, in the rest pose's own frame. Slerping from
                // identity takes a share of it: a 20 degree turn at weight 0.5 adds 10 degrees,
                // and at weight 1 a single pose lands on its target rotation.
                const engine::Quaternion turn = glm::inverse(rest.localRotation) * target.localRotation;
                rotation = rotation * glm::slerp(engine::Quaternion(1, 0, 0, 0), turn, weight);
            }
        }
        bone->SetLocalPosition(position);
        bone->SetLocalRotation(glm::normalize(rotation));
    }
}

// The face is at rest whenever a clip begins, so the bones' poses then are their rest poses.
void LipSync::RememberBoneRests() {
    for (const MouthPose& pose : poses)
        for (const BonePose& target : pose.bones) {
            engine::Transform* bone = target.bone.alive();
            // Each bone is recorded once and its first rest is kept for later clips, even when
            // several poses move it.
            const bool known = std::any_of(boneRests_.begin(), boneRests_.end(),
                                           [bone](const BoneRest& r) { return r.bone.get() == bone; });
            if (bone && !known) boneRests_.push_back({bone, bone->localPosition(), bone->localRotation()});
        }
}

void LipSync::WarnOfMissingBlendables(const BlendSystem& system) {
    if (warnedOfBlendables_) return;
    for (const MouthPose& pose : poses)
        for (const BlendableWeight& b : pose.blendables)
            if (system.FindBlendable(b.blendable) < 0) {
                engine::LogWarning("LipSync on '" + name() + "': its blend system has no blendable '" + b.blendable +
                                   "'");
                // Set without leaving the loops, so one pass reports all the missing names and
                // later clips stay quiet.
                warnedOfBlendables_ = true;
            }
}

}  // namespace lipsync
