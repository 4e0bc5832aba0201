/*
 * Places a model by having it build its tree under the component's own object on Awake.
 */
#include "platform/engine/render/ModelInstance.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void ModelInstance::Awake() {
    if (built || !model) return;
    model->InstantiateInto(sceneObject());
    built = true;
}

void ModelInstance::Describe(TypeBuilder<ModelInstance>& t) { PAGELUME_FIELDS(t, model, built); }

}  // namespace engine
