/*
 * Passes its own enabling and disabling on to the ModelRotator found in Awake; without one on the
 * object, both callbacks do nothing.
 */
#include "toolkit/RotatorLoader.h"

#include "platform/engine/SceneObject.h"

void RotatorLoader::Describe(engine::TypeBuilder<RotatorLoader>& t) { t.Field("enabled", &RotatorLoader::enabled); }

void RotatorLoader::Awake() { TouchScript = sceneObject().GetComponent<ModelRotator>(); }

void RotatorLoader::OnEnable() {
    if (TouchScript) TouchScript->SetEnabled(true);
}

void RotatorLoader::OnDisable() {
    if (TouchScript) TouchScript->SetEnabled(false);
}
