// Clip tracks to objects: finding each track's target once, sampling states into
// poses, blending them and writing them out; clip events between two times.
#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimatorRuntime.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

using Kind = AnimationBinding::Kind;

// Poses keep a quaternion as x, y, z, w, so channel 3 is w, while this constructor is passed w
// first.
Quaternion AsQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 AsVector(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

// The prefixes must stand at the very start. A name that matches nothing here is taken for a
// component field.
Kind KindOf(const std::string& property) {
    if (property == "localPosition") return Kind::LocalPosition;
    if (property == "localRotation") return Kind::LocalRotation;
    if (property == "localEulerAngles") return Kind::LocalEuler;
    if (property == "localScale") return Kind::LocalScale;
    if (property == "active") return Kind::Active;
    if (property.rfind("material.", 0) == 0) return Kind::Material;
    if (property.rfind("blendShape.", 0) == 0) return Kind::BlendShape;
    return Kind::Field;
}

// The named component, or the object's first of type T (any type for T = Component
// with a field of that name).
template <class T>
T* FindTarget(SceneObject& object, const std::string& typeName, const std::string& field) {
    // A named component of another type becomes null through the cast. The field isn't checked on
    // this path; Resolve does that itself.
    if (!typeName.empty()) return dynamic_cast<T*>(object.GetComponent(typeName));
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && (field.empty() || (c->type() && c->type()->FindField(field))))
            return t;
    return nullptr;
}

// Finds what a track drives, once. An empty path means the animator's own object, and a path that
// leads nowhere returns the binding as constructed.
AnimationBinding Resolve(Animator& animator, const AnimationTrack& track) {
    AnimationBinding b;
    Transform* target = track.path.empty() ? &animator.transform() : animator.transform().Find(track.path);
    if (!target) return b;
    SceneObject& object = target->sceneObject();
    b.object = &object;
    b.property = track.property;
    b.kind = KindOf(track.property);
    switch (b.kind) {
        case Kind::Material:
            // Drops the nine characters of "material.", so "material._Color" becomes "_Color". The
            // blend shape case drops eleven in the same way.
            b.property = track.property.substr(9);
            b.component = FindTarget<Renderer>(object, track.component, "");
            break;
        case Kind::BlendShape:
            b.property = track.property.substr(11);
            b.component = FindTarget<SkinnedMeshRenderer>(object, track.component, "");
            break;
        case Kind::Field: {
            Component* c = FindTarget<Component>(object, track.component, track.property);
            b.component = c && c->type() && c->type()->FindField(track.property) ? c : nullptr;
            break;
        }
        // Transform properties and the active flag need no component, so they must leave before
        // the check below marks them invalid.
        default: return b;
    }
    if (!b.component) b.kind = Kind::Invalid;
    return b;
}

// Renderers take animated material values in their property block (this renderer only).
bool WriteMaterial(AnimationBinding& b, const Vector4& v, std::uint8_t mask) {
    auto* renderer = dynamic_cast<Renderer*>(b.component.alive());
    if (!renderer) return false;
    // Only the first channel is driven, so the property is written as a single float; any other
    // mask is written as a colour.
    if (mask == 1) {
        renderer->propertyBlock.SetFloat(b.property, v.x);
        return true;
    }
    // Channels outside the mask keep the colour read here: mask 8 replaces alpha alone.
    Color c = renderer->propertyBlock.GetColor(b.property, renderer->sharedMaterial() ? renderer->sharedMaterial()->GetColor(b.property) : Color::White());
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (int i = 0; i < 4; ++i)
        if (mask & (1 << i)) *channels[i] = v[i];
    renderer->propertyBlock.SetColor(b.property, c);
    return true;
}

bool WriteBlendShape(AnimationBinding& b, const Vector4& v) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(b.component.alive());
    if (!skinned || !skinned->sharedMesh) return false;
    // The index is looked up at the first write and kept in the binding, so later frames skip the
    // search by name.
    if (b.shape < 0) b.shape = skinned->sharedMesh->GetBlendShapeIndex(b.property);
    if (b.shape < 0) return false;
    skinned->SetBlendShapeWeight(b.shape, v.x);
    return true;
}

bool WriteField(AnimationBinding& b, const Vector4& v, std::uint8_t mask, LoadContext& context) {
    Component* c = b.component.alive();
    const FieldInfo* field = c && c->type() ? c->type()->FindField(b.property) : nullptr;
    if (!field) return false;
    void* self = c->type()->self(*c);
    // The highest driven channel sets the size. Mask 5 (x and z) needs three values, with y filled
    // in from the field below.
    const int count = mask >= 8 ? 4 : mask >= 4 ? 3 : mask >= 2 ? 2 : 1;
    Json value = count == 1 ? Json(v.x) : Json::array();
    if (count > 1) {
        // Channels the clip does not drive keep the field's current values.
        Json current;
        SaveContext save;
        field->write(self, current, save);
        // With mask 5, pose values 1 and 3 for x and z, and a field holding [7, 8, 9], the result
        // is [1, 8, 3].
        for (int i = 0; i < count; ++i)
            value.push_back((mask & (1 << i)) || !current.is_array() || i >= static_cast<int>(current.size()) ||
                                    !current[i].is_number()
                                ? v[i]
                                : current[i].get<float>());
    }
    // The context is shared by all field writes of the runtime, so errors from an earlier attempt
    // are cleared first.
    context.errors.clear();
    // fieldForm remembers which form the field accepted: 1 for numbers, 2 for a boolean. Until one
    // has worked both are tried, numbers first; after that the other is skipped.
    if (b.fieldForm != 2 && field->read(self, value, context)) {
        b.fieldForm = 1;
        return true;
    }
    context.errors.clear();
    if (b.fieldForm != 1 && count == 1 && field->read(self, Json(v.x >= 0.5f), context)) {
        b.fieldForm = 2;
        return true;
    }
    return false;
}

// Channels of the pose replace those of the current value.
Vector3 Merge(const Vector3& current, const Vector4& v, std::uint8_t mask) {
    Vector3 out = current;
    for (int i = 0; i < 3; ++i)
        if (mask & (1 << i)) out[i] = v[i];
    return out;
}

// A target that is gone or refuses the value turns the binding Invalid, and ApplyPose then passes
// over it in later frames.
void Write(AnimationBinding& b, const Vector4& v, std::uint8_t mask, LoadContext& context) {
    SceneObject* o = b.object.alive();
    if (!o) {
        b.kind = Kind::Invalid;
        return;
    }
    Transform& t = o->transform();
    switch (b.kind) {
        case Kind::LocalPosition:
            // Writes only when the merged value differs, so a clip holding still doesn't keep
            // setting the transform.
            if (Vector3 p = Merge(t.localPosition(), v, mask); p != t.localPosition()) t.SetLocalPosition(p);
            break;
        case Kind::LocalScale:
            if (Vector3 s = Merge(t.localScale(), v, mask); s != t.localScale()) t.SetLocalScale(s);
            break;
        case Kind::LocalEuler: t.SetLocalRotation(QuaternionFromEuler(Merge(t.localEulerAngles(), v, mask))); break;
        case Kind::LocalRotation:
            // A quaternion makes sense only with all four channels, and one of zero length can't
            // be normalised.
            if (mask == 0xF && glm::length(v) > 0) t.SetLocalRotation(glm::normalize(AsQuaternion(v)));
            break;
        case Kind::Active:
            if ((v.x >= 0.5f) != o->activeSelf()) o->SetActive(v.x >= 0.5f);
            break;
        case Kind::Material:
            if (!WriteMaterial(b, v, mask)) b.kind = Kind::Invalid;
            break;
        case Kind::BlendShape:
            if (!WriteBlendShape(b, v)) b.kind = Kind::Invalid;
            break;
        case Kind::Field:
            if (!WriteField(b, v, mask, context)) b.kind = Kind::Invalid;
            break;
        case Kind::Invalid: break;
    }
}

}  // namespace

// The result is above zero even without a clip or with an empty one (1 second then), so it can be
// divided by to get normalised time.
float StateClipLength(const AnimatorState& state) {
    const float length = state.motion ? state.motion->Duration() : 0;
    return length > 0 ? length : 1.0f;
}

// Looks up by the track's address first, then by path, component and property. Tracks of different
// clips that drive the same property thus share one index, which lets BlendPose mix poses slot by
// slot. An address entry holds only while the clip's tracks stay where they are.
int BindTrack(Animator& animator, Animator::Runtime& r, const AnimationTrack& track) {
    if (auto it = r.trackBinding.find(&track); it != r.trackBinding.end()) return it->second;
    // The separator keeps different splits apart: path "a" with component "bc" must not equal "ab"
    // with "c".
    const std::string key = track.path + '\x1f' + track.component + '\x1f' + track.property;
    int index;
    if (auto it = r.bindingIndex.find(key); it != r.bindingIndex.end()) {
        index = it->second;
    } else {
        AnimationBinding b = Resolve(animator, track);
        index = b.kind == Kind::Invalid ? -1 : static_cast<int>(r.bindings.size());
        if (index >= 0) r.bindings.push_back(std::move(b));
        // A failure is remembered as -1 too, so a missing target isn't searched for every frame.
        r.bindingIndex[key] = index;
    }
    r.trackBinding[&track] = index;
    return index;
}

void SampleState(Animator& animator, Animator::Runtime& r, const AnimatorState& state, float time, AnimationPose& pose) {
    if (!state.motion) return;
    const AnimationClip& clip = *state.motion;
    const float length = clip.Duration();
    // The time is in seconds. A looping clip of length 2 is sampled at 1 for time 5; for time -0.5
    // fmod gives -0.5, which the next line lifts to 1.5. Without looping the time stays at the
    // nearest end.
    float t = length > 0 ? (clip.loop ? std::fmod(time, length) : std::clamp(time, 0.0f, length)) : 0.0f;
    if (t < 0) t += length;
    for (const AnimationTrack& track : clip.tracks) {
        const int index = BindTrack(animator, r, track);
        if (index < 0) continue;
        // BindTrack may just have added a binding, so the pose has to grow before its slot is
        // used.
        if (pose.values.size() < r.bindings.size()) {
            pose.values.resize(r.bindings.size(), Vector4(0));
            pose.masks.resize(r.bindings.size(), 0);
        }
        const Vector4 v = track.Sample(t);
        // A track can drive part of a property: with firstChannel 1 and one channel it fills y and
        // sets mask bit 2. Separate tracks for x, y and z so add up in one slot.
        for (int c = 0; c < track.channels && track.firstChannel + c < 4; ++c) {
            pose.values[index][track.firstChannel + c] = v[c];
            pose.masks[index] |= static_cast<std::uint8_t>(1 << (track.firstChannel + c));
        }
    }
}

// Both poses must come from this runtime, since slot i is taken as r.bindings[i]. Weight 0 keeps
// the first pose and 1 takes the second, where both drive a channel.
void BlendPose(const Animator::Runtime& r, AnimationPose& into, const AnimationPose& from, float weight) {
    if (into.values.size() < from.values.size()) {
        into.values.resize(from.values.size(), Vector4(0));
        into.masks.resize(from.values.size(), 0);
    }
    for (size_t i = 0; i < from.values.size(); ++i) {
        const std::uint8_t both = into.masks[i] & from.masks[i];
        // Two complete rotations turn along the arc between them instead of being mixed number by
        // number.
        if (r.bindings[i].kind == Kind::LocalRotation && both == 0xF) {
            into.values[i] = AsVector(glm::slerp(AsQuaternion(into.values[i]), AsQuaternion(from.values[i]), weight));
        } else {
            for (int c = 0; c < 4; ++c) {
                const std::uint8_t bit = 1 << c;
                // From 2 towards 6 at weight 0.25 gives 3. A channel that only the second pose
                // drives is taken over whole, whatever the weight, as there is nothing to mix it
                // with.
                if (both & bit)
                    into.values[i][c] += (from.values[i][c] - into.values[i][c]) * weight;
                else if (from.masks[i] & bit)
                    into.values[i][c] = from.values[i][c];
            }
        }
        // Joined last, because the mixing above needs to know what the first pose drove before.
        into.masks[i] |= from.masks[i];
    }
}

// Slots with an empty mask were not driven by any sampled track and leave their target alone.
void ApplyPose(Animator::Runtime& r, const AnimationPose& pose) {
    for (size_t i = 0; i < pose.values.size() && i < r.bindings.size(); ++i)
        if (pose.masks[i] && r.bindings[i].kind != Kind::Invalid) Write(r.bindings[i], pose.values[i], pose.masks[i], r.fieldContext);
}

// The window leaves out its start and includes its end, so windows that follow on from each other
// don't fire an event twice. includeStart is for an event lying exactly on the start, such as one
// at time 0. A window running backwards collects nothing.
void CollectEvents(const AnimatorState& state, float from, float to, bool includeStart, std::vector<AnimationEvent>& out) {
    if (!state.motion || state.motion->events.empty() || to < from) return;
    const AnimationClip& clip = *state.motion;
    const float length = clip.Duration();
    auto inWindow = [&](float t) { return (t > from || (includeStart && t == from)) && t <= to; };
    if (!clip.loop || length <= 0) {
        for (const AnimationEvent& e : clip.events)
            if (inWindow(e.time)) out.push_back(e);
        return;
    }
    // A looping clip fires its events once per play that the window covers.
    const int first = static_cast<int>(std::floor(from / length));
    // With length 2, an event at 0.5 and a window from 1.5 to 4.6, plays 0 to 2 are tried at 0.5,
    // 2.5 and 4.5, and the last two fire. The cap limits one call to 101 plays, however long the
    // step.
    const int last = std::min(static_cast<int>(std::floor(to / length)), first + 100);
    for (int k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip.events)
            if (inWindow(e.time + k * length)) out.push_back(e);
}

}  // namespace engine
