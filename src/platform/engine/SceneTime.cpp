/*
 * Subtracts the scene's load time from the current game time, or zero when the object has no
 * scene.
 */
#include "platform/engine/SceneTime.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {

double TimeSinceSceneLoaded(const SceneObject& object) {
    const Scene* scene = object.scene();
    return Time::time() - (scene ? scene->loadTime() : 0);
}

}  // namespace engine
