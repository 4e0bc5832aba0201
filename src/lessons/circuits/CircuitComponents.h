#pragma once
// Registers the circuits and magnets: circuits with their current, switches and
// bulbs, the electromagnet, motor and generator, magnets and the gold-foil beam.
namespace engine {
class TypeRegistry;
}

void RegisterCircuitComponents(engine::TypeRegistry& registry);
