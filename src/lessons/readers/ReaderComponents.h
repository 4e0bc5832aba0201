#pragma once
// Registers the page-through readers.
namespace engine {
class TypeRegistry;
}

void RegisterReaderComponents(engine::TypeRegistry& registry);
