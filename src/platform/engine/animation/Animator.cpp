/*
 * Plays a controller's states and poses the object from them. Advance moves the clocks of each
 * layer, collects clip events, starts or finishes transitions, then blends the layers into one
 * pose, applies it and sends the events last. Parameter values, layer times and behaviour
 * instances live in a Runtime that is built on demand and replaced when the controller changes,
 * which is why the other methods reach it through runtime(). State behaviours are called in the
 * middle of the layer update and may themselves call Play or rebind the animator.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/AnimatorRuntime.h"

namespace engine {

namespace {

using ParamType = AnimatorControllerParameterType;

// Tells whether normalized time passed the exit time in this step. The start is excluded and the
// end included, so steps that follow each other don't count the same moment twice. From 1 up the
// exit time is a single moment; below 1 it repeats: with 0.75, a step from 1.7 to 1.8 crosses
// 1.75. The loop looks at no more than 100 plays, which bounds the work of a huge step.
bool Crossed(float from, float to, float exitTime) {
    if (exitTime >= 1) return from < exitTime && exitTime <= to;
    // Below 1 the exit time comes once in every play.
    for (float k = std::floor(from); k <= std::floor(to) && k < std::floor(from) + 100; ++k)
        if (from < k + exitTime && k + exitTime <= to) return true;
    return false;
}

}  // namespace

// Matches the bare state name as well as the one qualified by its layer, such as "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are taken as unsigned, so characters above 127 hash alike whether char is signed or
    // not; the multiplication wraps by design.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

// Copies what changes during play out of the shared controller. The parameters, layers and states
// keep the controller's order, so an index found there is valid here too. Behaviours are made anew
// for each runtime, and name hashes are computed once because every state info needs them. Without
// a controller all lists stay empty.
Animator::Runtime::Runtime(std::shared_ptr<AnimatorController> c) : controller(std::move(c)) {
    if (!controller) return;
    for (const auto& p : controller->parameters) parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& layer : controller->layers) {
        Layer l;
        l.current = layer.defaultState;
        l.weight = layer.defaultWeight;
        layers.push_back(l);
        auto& perState = behaviours.emplace_back();
        auto& layerHashes = hashes.emplace_back();
        for (const auto& state : layer.states) {
            auto& list = perState.emplace_back();
            for (const auto& make : state.behaviours) list.push_back(make());
            AnimatorStateInfo info;
            info.shortNameHash = StringToHash(state.name);
            info.fullPathHash = StringToHash(layer.name + "." + state.name);
            info.tagHash = StringToHash(state.tag);
            layerHashes.push_back(info);
        }
    }
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& t) { PAGELUME_FIELDS(t, controller, speed, updateMode); }

void Animator::OnEnable() { AnimationSystem::Current().Add(*this); }
// Only leaves the update list; the runtime is kept, so an animator enabled again goes on from
// where it was.
void Animator::OnDisable() { AnimationSystem::Current().Remove(*this); }

// Compares controllers on each call, so assigning the field is enough to start afresh at the next
// use. The replaced runtime is retired rather than freed, since a behaviour it owns may be the one
// making the change.
Animator::Runtime& Animator::runtime() const {
    if (!runtime_ || runtime_->controller != controller) {
        retired_ = std::move(runtime_);
        runtime_ = std::make_unique<Runtime>(controller);
    }
    return *runtime_;
}

// Drops the state without building a new one; the next runtime() call starts from the default
// states and parameter values.
void Animator::Rebind() { retired_ = std::move(runtime_); }

// ---- parameters ----------------------------------------------------------------

namespace {

// The parameter of that name and type, or nullptr with a warning.
Animator::Runtime::Parameter* Find(const Animator& a, Animator::Runtime& r, std::string_view name,
                                   std::initializer_list<ParamType> types, const char* operation) {
    // Having no controller ends in the same warning as an unknown name.
    const int i = r.controller ? r.controller->FindParameter(name) : -1;
    if (i < 0) {
        LogWarning(std::string(operation) + ": the animator of '" + a.name() + "' has no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    if (std::find(types.begin(), types.end(), r.controller->parameters[i].type) == types.end()) {
        LogWarning(std::string(operation) + ": the parameter '" + std::string(name) + "' of the animator of '" + a.name() +
                   "' is of another type");
        return nullptr;
    }
    // Points into the runtime, so it is for use at once: a rebind replaces the values.
    return &r.parameters[i];
}

}  // namespace

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

int Animator::parameterCount() const { return controller ? static_cast<int>(controller->parameters.size()) : 0; }

void Animator::SetTrigger(std::string_view name) {
    auto* p = Find(*this, runtime(), name, {ParamType::Trigger}, "SetTrigger");
    if (!p) return;
    p->b = true;
    // Triggers set are also recorded for TakeTriggersSet. If nobody takes them, the oldest is
    // dropped at 64, so the list can't grow without end.
    constexpr std::size_t kKeptTriggers = 64;
    if (triggersSet_.size() == kKeptTriggers) triggersSet_.erase(triggersSet_.begin());
    triggersSet_.emplace_back(name);
}

std::vector<std::string> Animator::TakeTriggersSet() { return std::exchange(triggersSet_, {}); }

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(*this, runtime(), name, {ParamType::Trigger}, "ResetTrigger")) p->b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(*this, runtime(), name, {ParamType::Bool}, "SetBool")) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    // A trigger can be read like a bool; it is true from SetTrigger until a transition uses it or
    // it is reset.
    auto* p = Find(*this, runtime(), name, {ParamType::Bool, ParamType::Trigger}, "GetBool");
    return p && p->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(*this, runtime(), name, {ParamType::Int}, "SetInteger")) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto* p = Find(*this, runtime(), name, {ParamType::Int}, "GetInteger");
    return p ? p->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(*this, runtime(), name, {ParamType::Float}, "SetFloat")) p->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto* p = Find(*this, runtime(), name, {ParamType::Float}, "GetFloat");
    return p ? p->f : 0;
}

// ---- states --------------------------------------------------------------------

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? controller->layers[layer].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller->layers[i].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? runtime().layers[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 accepts a weight too, but BuildPose plays it at full weight regardless.
    if (layer >= 0 && layer < layerCount()) runtime().layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

namespace {

// State speed, its optional parameter and the animator's speed multiply: 2 * 0.5 * 1 gives 1. A
// parameter name the controller doesn't have counts as 1.
float StateSpeed(const Animator& a, const Animator::Runtime& r, const AnimatorState& s) {
    float multiplier = 1;
    if (!s.speedParameter.empty())
        if (int i = r.controller->FindParameter(s.speedParameter); i >= 0) multiplier = r.parameters[i].f;
    return s.speed * multiplier * a.speed;
}

// Normalized time isn't wrapped: 3 seconds into a 2-second clip is 1.5. The length is the playing
// time at the present speed, so the same clip at speed 0.5 takes 4 seconds, and at speed 0 it is
// infinite.
AnimatorStateInfo InfoOf(const Animator& a, const Animator::Runtime& r, int layer, int state, float time) {
    const AnimatorState& s = r.controller->layers[layer].states[state];
    AnimatorStateInfo info = r.hashes[layer][state];
    const float length = StateClipLength(s);
    const float speed = StateSpeed(a, r, s);
    info.normalizedTime = time / length;
    info.speed = speed;
    info.length = speed != 0 ? length / std::abs(speed) : std::numeric_limits<float>::infinity();
    info.loop = s.motion && s.motion->loop;
    return info;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Runtime& r = runtime();
    return InfoOf(*this, r, layer, r.layers[layer].current, r.layers[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // Without a running transition the info stays at its defaults.
    if (layer < 0 || layer >= layerCount() || runtime().layers[layer].next < 0) return {};
    const Runtime& r = runtime();
    return InfoOf(*this, r, layer, r.layers[layer].next, r.layers[layer].nextTime);
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return "";
    const Runtime& r = runtime();
    const auto& states = r.controller->layers[static_cast<std::size_t>(layer)].states;
    const int current = r.layers[static_cast<std::size_t>(layer)].current;
    return current >= 0 && current < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(current)].name : "";
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && runtime().layers[layer].next >= 0;
}

namespace {

enum class Hook { Enter, Update, Exit };

void CallBehaviours(Animator& a, Animator::Runtime& r, int layer, int state, float time, Hook hook) {
    auto& list = r.behaviours[layer][state];
    if (list.empty()) return;
    // Taken once before the hooks, so each behaviour in the list sees the same time even if an
    // earlier one changes the animator.
    const AnimatorStateInfo info = InfoOf(a, r, layer, state, time);
    for (size_t i = 0; i < list.size(); ++i) {
        // A standard exception is logged and the remaining behaviours still run.
        try {
            if (hook == Hook::Enter) list[i]->OnStateEnter(a, info, layer);
            else if (hook == Hook::Update) list[i]->OnStateUpdate(a, info, layer);
            else list[i]->OnStateExit(a, info, layer);
        } catch (const std::exception& e) {
            LogError("a state behaviour of the animator of '" + a.name() + "' failed: " + e.what());
        }
    }
}

bool Holds(const Animator::Runtime& r, const AnimatorCondition& c) {
    const int i = r.controller->FindParameter(c.parameter);
    // A condition on an unknown parameter fails in every mode, IfNot included.
    if (i < 0) return false;
    const auto& p = r.parameters[i];
    const bool isInt = r.controller->parameters[i].type == ParamType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return p.b;
        case AnimatorConditionMode::IfNot: return !p.b;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals: return value == c.threshold;
        case AnimatorConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

}  // namespace

// Jumps to a state at once, without a blend. A negative layer searches them all and takes the
// first that has the state; otherwise only the given one is searched, and an index past the end
// leads to the warning.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Runtime& r = runtime();
    int state = -1;
    for (int l = layer < 0 ? 0 : layer; l < layerCount() && state < 0 && (layer < 0 || l == layer); ++l)
        if ((state = controller->layers[l].FindState(stateName)) >= 0) layer = l;
    if (state < 0) {
        LogWarning("Play: the animator of '" + name() + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    Runtime::Layer& l = r.layers[layer];
    // Exit is sent only to states that were entered, so a Play before the first update doesn't
    // exit a default state that never began. A transition under way has two entered states, and
    // both get it.
    if (l.entered) {
        if (l.next >= 0) CallBehaviours(*this, r, layer, l.next, l.nextTime, Hook::Exit);
        CallBehaviours(*this, r, layer, l.current, l.time, Hook::Exit);
    }
    l.current = state;
    // The start is given as a share of the clip: 0.5 of a 2-second clip begins at 1 second.
    l.time = normalizedTime * StateClipLength(controller->layers[layer].states[state]);
    l.fresh = true;
    l.entered = true;
    l.next = -1;
    // Starting a state also ends an earlier StopPlayback.
    r.stopped = false;
    CallBehaviours(*this, r, layer, state, l.time, Hook::Enter);
}

// Advance then returns early, leaving the last applied pose in place and the clocks still until
// Play.
void Animator::StopPlayback() { runtime().stopped = true; }

// ---- the update ----------------------------------------------------------------

namespace {

// Ends a transition: the old state exits while it is still the current one, then the next state
// moves up with the time it has already played. Its Enter hook ran when the transition began and
// isn't repeated.
void Complete(Animator& a, Animator::Runtime& r, int layer) {
    Animator::Runtime::Layer& l = r.layers[layer];
    CallBehaviours(a, r, layer, l.current, l.time, Hook::Exit);
    l.current = l.next;
    l.time = l.nextTime;
    l.fresh = l.nextFresh;
    l.next = -1;
}

void Begin(Animator& a, Animator::Runtime& r, int layer, const AnimatorStateTransition& t) {
    // The triggers named in the conditions are used up before the Enter hook runs, so one set
    // again by that hook is kept for another transition.
    for (const AnimatorCondition& c : t.conditions)
        if (int i = r.controller->FindParameter(c.parameter);
            i >= 0 && r.controller->parameters[i].type == ParamType::Trigger)
            r.parameters[i].b = false;
    Animator::Runtime::Layer& l = r.layers[layer];
    const auto& states = r.controller->layers[layer].states;
    l.next = t.destination;
    l.nextTime = t.offset * StateClipLength(states[t.destination]);
    l.nextFresh = true;
    l.elapsed = 0;
    const float sourceSeconds = InfoOf(a, r, layer, l.current, l.time).length;
    // A duration that isn't fixed is a share of the source state's playing time: 0.25 of 4 seconds
    // gives 1 second.
    l.duration = t.hasFixedDuration ? t.duration : t.duration * sourceSeconds;
    CallBehaviours(a, r, layer, l.next, l.nextTime, Hook::Enter);
    // The Enter hook may have called Play, which clears next, so that is checked again. The
    // negated test also catches the NaN from a share of 0 times an infinite length.
    if (l.next >= 0 && !(l.duration > 0)) Complete(a, r, layer);
}

// The first transition whose exit time and conditions hold, any-state ones first.
void Evaluate(Animator& a, Animator::Runtime& r, int layer, float fromNormalized, float toNormalized) {
    const AnimatorControllerLayer& def = r.controller->layers[layer];
    const int current = r.layers[layer].current;
    auto ready = [&](const AnimatorStateTransition& t, bool anyState) {
        // An any-state transition would otherwise restart its own target as long as its conditions
        // hold.
        if (anyState && !t.canTransitionToSelf && t.destination == current) return false;
        if (t.hasExitTime && !Crossed(fromNormalized, toNormalized, t.exitTime)) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(r, c); });
    };
    // List order is priority, and at most one transition begins per layer and update.
    for (const auto& t : def.anyStateTransitions)
        if (ready(t, true)) return Begin(a, r, layer, t);
    for (const auto& t : def.states[current].transitions)
        if (ready(t, false)) return Begin(a, r, layer, t);
}

void AdvanceLayer(Animator& a, Animator::Runtime& r, int layer, float seconds) {
    Animator::Runtime::Layer& l = r.layers[layer];
    const auto& states = r.controller->layers[layer].states;
    // The default state is entered at the first update rather than when the runtime is built, so
    // its behaviours get a ready animator.
    if (!l.entered) {
        l.entered = true;
        CallBehaviours(a, r, layer, l.current, l.time, Hook::Enter);
    }
    const float length = StateClipLength(states[l.current]);
    const float from = l.time;
    l.time += seconds * StateSpeed(a, r, states[l.current]);
    // Events are gathered before any transition is handled, so those in the last stretch of a
    // state still fire.
    CollectEvents(states[l.current], from, l.time, l.fresh, r.pendingEvents);
    // A fresh state starts a hair earlier, because Crossed excludes the start of a step and an
    // exit time of 0 would be missed.
    const float fromNormalized = l.fresh ? from / length - 1e-6f : from / length;
    l.fresh = false;
    if (l.next >= 0) {
        const float nextFrom = l.nextTime;
        l.nextTime += seconds * StateSpeed(a, r, states[l.next]);
        CollectEvents(states[l.next], nextFrom, l.nextTime, l.nextFresh, r.pendingEvents);
        l.nextFresh = false;
        // The blend advances with the animator's speed alone, whatever the speeds of the two
        // states.
        l.elapsed += seconds * a.speed;
        if (l.elapsed >= l.duration) Complete(a, r, layer);
    } else {
        // Reached only with no transition running, so a blend isn't interrupted by another
        // transition; Play can still cut it short.
        Evaluate(a, r, layer, fromNormalized, l.time / length);
    }
    // Indices are read again here: after Complete the current state is the new one, and a
    // transition just begun gives both states an update.
    CallBehaviours(a, r, layer, l.current, l.time, Hook::Update);
    if (l.next >= 0) CallBehaviours(a, r, layer, l.next, l.nextTime, Hook::Update);
}

void BuildPose(Animator& a, Animator::Runtime& r) {
    r.pose.Reset(r.bindings.size());
    for (size_t layer = 0; layer < r.layers.size(); ++layer) {
        const Animator::Runtime::Layer& l = r.layers[layer];
        // The bottom layer is the base the others are blended onto, so it ignores its weight.
        const float weight = layer == 0 ? 1.0f : l.weight;
        if (weight <= 0) continue;
        const auto& states = r.controller->layers[layer].states;
        r.layerPose.Reset(r.bindings.size());
        SampleState(a, r, states[l.current], l.time, r.layerPose);
        if (l.next >= 0) {
            r.nextPose.Reset(r.bindings.size());
            SampleState(a, r, states[l.next], l.nextTime, r.nextPose);
            // The share grows with elapsed time: 0.2 of a 0.8-second transition is 0.25. The two
            // states are mixed first, so the layer's weight applies to the result as a whole.
            BlendPose(r, r.layerPose, r.nextPose, l.duration > 0 ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f);
        }
        BlendPose(r, r.pose, r.layerPose, weight);
    }
}

}  // namespace

void Animator::Advance(float seconds) {
    // No hook of the replaced runtime is running at this point, so it can go now.
    retired_.reset();
    Runtime& r = runtime();
    if (!controller || r.stopped) return;
    // Behaviours may rebind the animator or change its controller: the old runtime
    // stays alive (retired) and this update stops.
    for (size_t layer = 0; layer < r.layers.size() && &r == runtime_.get(); ++layer) AdvanceLayer(*this, r, layer, seconds);
    // After a rebind neither the pose nor the events gathered in the old runtime are used; the new
    // one starts with the next update.
    if (&r != runtime_.get()) return;
    BuildPose(*this, r);
    ApplyPose(r, r.pose);
    std::vector<AnimationEvent> events;
    // Moved to a local list, as a receiver may rebind the animator or change its controller while
    // the events are being sent. They go out after the pose is applied, so receivers see the
    // object as posed for this frame.
    events.swap(r.pendingEvents);
    for (const AnimationEvent& e : events) {
        // A receiver may destroy the object; the remaining events are then dropped.
        if (IsDestroying()) break;
        SendMessage(sceneObject(), e.functionName, e.argument);
    }
}

}  // namespace engine
