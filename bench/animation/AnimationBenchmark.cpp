// 200 animators playing at once, as a busy page might have them.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/Animator.h"

using namespace engine;

namespace {

// A looping two-second clip turning, moving and scaling two parts, keyed 30 times.
std::shared_ptr<AnimationClip> Clip(const char* name) {
    // Each track gets 31 keys, k = 0 to 30, spaced 1/15 second apart, so the last key lies at 30 /
    // 15 = 2 seconds. The paths are relative to the animated object and must match the children
    // that the benchmark creates.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    for (const char* path : {"Body", "Body/Head"}) {
        AnimationTrack position, rotation, scale;
        position.path = rotation.path = scale.path = path;
        position.property = "localPosition";
        rotation.property = "localRotation";
        scale.property = "localScale";
        // Every key is stored four values wide; the channel count says how many are used, so the
        // trailing 0 of positions and scales is padding.
        position.channels = scale.channels = 3;
        rotation.channels = 4;
        for (int k = 0; k <= 30; ++k) {
            const float t = k / 15.0f;
            for (AnimationTrack* track : {&position, &rotation, &scale}) track->times.push_back(t);
            position.values.emplace_back(std::sin(t), std::cos(t), 0, 0);
            // The angle runs from 0 at the first key to 360 at t = 2, so the pose at the loop's
            // end meets its start.
            const Quaternion q = AngleAxis(t * 180, Vector3(0, 1, 0));
            rotation.values.emplace_back(q.x, q.y, q.z, q.w);
            scale.values.emplace_back(1 + t * 0.1f, 1, 1, 0);
        }
        clip->tracks.insert(clip->tracks.end(), {position, rotation, scale});
    }
    return clip;
}

// Two states that alternate: the "go" trigger leads from Idle to Walk, and Walk returns by exit
// time alone, without a condition.
std::shared_ptr<AnimatorController> Controller() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters.push_back({"go", AnimatorControllerParameterType::Trigger});
    AnimatorControllerLayer layer;
    AnimatorState idle, walk;
    idle.name = "Idle";
    idle.motion = Clip("Idle");
    walk.name = "Walk";
    walk.motion = Clip("Walk");
    AnimatorStateTransition toWalk;
    // Destinations are indices into layer.states, so 1 means Walk and 0 Idle only as long as the
    // list below keeps that order.
    toWalk.destination = 1;
    toWalk.conditions.push_back({AnimatorConditionMode::If, "go", 0});
    idle.transitions.push_back(toWalk);
    AnimatorStateTransition toIdle;
    toIdle.destination = 0;
    toIdle.hasExitTime = true;
    toIdle.exitTime = 0.9f;
    walk.transitions.push_back(toIdle);
    // The states are copied here, so their transitions must be added beforehand; the layer is
    // copied in the same way.
    layer.states = {idle, walk};
    controller->layers.push_back(layer);
    return controller;
}

// All animators share one controller, while each has its own Body and Head to write to. Setup
// stays outside the timed loop, which calls Animate directly instead of running whole frames, so
// other systems do not enter the measurement.
void BM_AnimatorsPlaying(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    const auto controller = Controller();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = CreateObject("Character");
        SceneObject& body = CreateObject("Body", &o.transform());
        CreateObject("Head", &body.transform());
        auto* a = o.AddComponent<Animator>();
        a->controller = controller;
        animators.push_back(a);
    }
    auto& system = AnimationSystem::Current();
    // Counts iterations to stagger the triggers. At frame 10 the start index is 10 / 10 % 10 = 1,
    // so animators 1, 11, ... 191 are triggered, 20 of 200; frame 20 takes 2, 12 and so on, and
    // frame 100 wraps to 0.
    int frame = 0;
    for (auto _ : state) {
        // Every tenth frame a tenth of the characters start walking (and blend).
        if (++frame % 10 == 0)
            for (size_t i = frame / 10 % 10; i < animators.size(); i += 10) animators[i]->SetTrigger("go");
        system.Animate(1.0f / 60);
    }
    state.SetLabel(std::to_string(state.range(0)) + " animators, one frame");
}
// The argument 200 arrives as state.range(0), the number of characters.
BENCHMARK(BM_AnimatorsPlaying)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
