#include "platform/engine/render/Material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    if (shader) name = shader->name;
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

int Material::renderQueue() const {
    if (renderQueueOverride >= 0) return renderQueueOverride;
    return shader ? shader->renderQueue() : RenderQueue::Geometry;
}

}  // namespace engine
