/*
 * Stores the type descriptions and answers lookups by content name or C++ type. The registry owns
 * each entry, while both maps hold plain pointers to it, so entries stay at one address as more
 * are added. RegisterEngineComponents fills it with the engine's components and also sets up the
 * separate asset loader table.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/AnimationComponents.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/ContentAssetLoaders.h"
#include "platform/engine/assets/MediaAssetLoaders.h"
#include "platform/engine/audio/AudioComponents.h"
#include "platform/engine/physics/PhysicsComponents.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/video/VideoComponents.h"
#include "platform/engine/ui/UiComponents.h"

namespace engine {

// A linear search in which the first match wins, so with a repeated name the entry described
// earlier is the one used.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& op : operations)
        if (op.name == operationName) return &op;
    return nullptr;
}

// Compares each entry's own name along the base chain, which exists only where a description
// called Base. An extra name given by a repeated registration is not seen here.
bool TypeInfo::Is(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // The passed description is discarded when the type is known; callers must go on with the
    // returned reference.
    if (TypeInfo* existing = const_cast<TypeInfo*>(Find(info->type))) return *existing;
    TypeInfo& added = *info;
    // Assignment lets the newest type take over a name already in use. The earlier type keeps its
    // entry and can still be found by C++ type.
    byName_[added.name] = &added;
    byType_.emplace(added.type, &added);
    types_.push_back(std::move(info));
    return added;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}

void RegisterEngineComponents(TypeRegistry& registry) {
    // These two come first because Base copies only from types that are already registered.
    registry.Register<Transform>("Transform");
    registry.Register<Behaviour>("Behaviour");
    RegisterAudioComponents(registry);
    RegisterVideoComponents(registry);
    RegisterUiComponents(registry);
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterMediaAssetLoaders(AssetLoaders::Global());
    RegisterContentAssetLoaders(AssetLoaders::Global());
}

}  // namespace engine
