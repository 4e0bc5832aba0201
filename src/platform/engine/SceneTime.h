#pragma once
// How long the scene an object belongs to has been loaded, in game seconds.
namespace engine {
class SceneObject;

/// Game seconds since the object's scene was made (since start-up without a scene).
double TimeSinceSceneLoaded(const SceneObject& object);

}  // namespace engine
