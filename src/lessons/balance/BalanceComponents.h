#pragma once
// Registers the balance and weighing lesson scripts.
namespace engine {
class TypeRegistry;
}

void RegisterBalanceComponents(engine::TypeRegistry& registry);
