#pragma once
// Calling operations by name: on one component, on an object, and messages sent to
// an object, its descendants or its ancestors. Every component there that has an
// operation of that name runs it.
#include <string_view>

#include "platform/engine/Argument.h"

namespace engine {

class Component;
class SceneObject;

/// How a message by name treats objects on which no component has the operation.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// Calls the named operation of one component; false when it has none.
bool InvokeOperation(Component& component, std::string_view operation, const Argument& argument = {});
/// Calls it on every component of the object that has it (and the object's own
/// SetActive); false when none did.
bool InvokeOperation(SceneObject& object, std::string_view operation, const Argument& argument = {});
/// Messages by operation name: to one object, to it and every descendant, to it and
/// every ancestor. Inactive objects receive nothing. With RequireReceiver an error
/// line names the operation when no component anywhere had it.
void SendMessage(SceneObject& object, std::string_view operation, const Argument& argument = {},
                 SendMessageOptions options = SendMessageOptions::RequireReceiver);
void BroadcastMessage(SceneObject& object, std::string_view operation, const Argument& argument = {},
                      SendMessageOptions options = SendMessageOptions::RequireReceiver);
void SendMessageUpwards(SceneObject& object, std::string_view operation, const Argument& argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

}  // namespace engine
