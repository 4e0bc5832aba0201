/*
 * Sets the material's colour once, at Start, and only warns when the object has no renderer to
 * colour.
 */
#include "lessons/motion/ChangeMatColorOnEnable.h"

#include "platform/engine/ColorHsv.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Renderer.h"

void ChangeMatColorOnEnable::Start() {
    auto* renderer = sceneObject().GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::LogWarning("No attached renderer on gameobject " + name());
        return;
    }
    // The random pick overwrites the color field itself, even when changeColorOnStart is off and
    // the material stays untouched.
    if (randonColor) color = engine::RandomColorHsv(0, 1, 0.5f, 0.75f, 1, 1);
    if (changeColorOnStart)
        if (engine::Material* material = renderer->material()) material->SetColor("_Color", color);
}
