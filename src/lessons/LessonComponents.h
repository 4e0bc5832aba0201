#pragma once
// Registers every lesson script, family by family.
namespace engine {
class TypeRegistry;
}

void RegisterLessonComponents(engine::TypeRegistry& registry);
