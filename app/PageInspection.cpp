/*
 * Resolves slash-separated object paths in the current world and turns what they lead to into
 * JSON. Inspect runs Find for each path, hands the object to Describe, and adds the clips that
 * Playing reads from the sound manager. Absent objects, labels, materials, animators and videos
 * become null rather than missing keys, so a reader can rely on the layout. Inspecting is not
 * purely a read: it takes the animator's pending triggers.
 */
#include "PageInspection.h"

#include <sstream>

#include "core/SoundManager.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/video/VideoPlayer.h"

namespace {

using Json = nlohmann::ordered_json;

Json Vector(const engine::Vector3& v) { return Json::array({v.x, v.y, v.z}); }

engine::SceneObject* ChildNamed(const engine::SceneObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->sceneObject().name == name) return &child->sceneObject();
    return nullptr;
}

/// The first object of that name, active ones first, in creation order.
engine::SceneObject* Named(const std::string& name) {
    if (engine::SceneObject* active = engine::FindObject(name)) return active;
    for (const auto& object : engine::World::Current().objects())
        if (object->name == name) return object.get();
    return nullptr;
}

Json Describe(engine::SceneObject& object) {
    Json found;
    found["active"] = object.activeInHierarchy();
    found["position"] = Vector(object.transform().position());
    found["localScale"] = Vector(object.transform().localScale());
    found["localEulerAngles"] = Vector(object.transform().localEulerAngles());
    found["text"] = LessonLabel::HasLabel(&object) ? Json(LessonLabel::PlainText(&object)) : Json(nullptr);
    const engine::Renderer* renderer = object.GetComponent<engine::Renderer>();
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    found["material"] = material ? Json(material->name) : Json(nullptr);
    // TakeTriggersSet hands over the triggers gathered since the previous call, so describing the
    // same object again reports only those set in between.
    if (auto* animator = object.GetComponent<engine::Animator>())
        found["animator"] = {{"state", animator->GetCurrentStateName(0)}, {"triggers", animator->TakeTriggersSet()}};
    else
        found["animator"] = nullptr;
    if (auto* video = object.GetComponent<engine::VideoPlayer>())
        found["video"] = {{"playing", video->isPlaying()}, {"frame", video->frame()}, {"time", video->time()}};
    else
        found["video"] = nullptr;
    return found;
}

Json Playing() {
    Json playing = Json::array();
    // Without a sound manager the list is empty; Exists is asked before Instance is dereferenced.
    if (!SoundManager::Exists()) return playing;
    SoundManager& sounds = *SoundManager::Instance();
    std::vector<engine::AudioSource*> channels = {sounds.mainAudSrc.get(), sounds.bgAudSrc.get()};
    for (const auto& additive : sounds.additiveAudSrcs) channels.push_back(additive.get());
    // Names come out in the order main, background, additive, and a clip playing on two channels
    // is listed twice.
    for (engine::AudioSource* channel : channels)
        if (channel && channel->isPlaying() && channel->clip) playing.push_back(channel->clip->name);
    return playing;
}

}  // namespace

// For "Page/Body/Head", Named looks for "Page" anywhere in the world, then ChildNamed steps to its
// direct child "Body" and on to "Head". The first match at each step is final, with no second try
// through another object of the same name. An empty path yields no names and so null.
engine::SceneObject* PageInspection::Find(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) names.push_back(name);
    if (names.empty()) return nullptr;
    engine::SceneObject* object = Named(names.front());
    for (std::size_t i = 1; object && i < names.size(); ++i) object = ChildNamed(*object, names[i]);
    return object;
}

Json PageInspection::Inspect(const std::vector<std::string>& paths) {
    Json objects = Json::object();
    for (const std::string& path : paths) {
        engine::SceneObject* object = Find(path);
        objects[path] = object ? Describe(*object) : Json(nullptr);
    }
    return {{"objects", objects}, {"playing", Playing()}};
}
