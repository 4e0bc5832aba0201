/*
 * Delivers named operations to components by looking the name up in the component's TypeInfo and
 * invoking it. The message functions pick the objects (one, a subtree or the parent chain) and
 * skip inactive ones, while a persistent call names its target and makes no such check. All of
 * them go through InvokeOperation, whose result says that a receiver was found, not that the
 * operation succeeded.
 */
#include "platform/engine/Messages.h"

#include <string>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

bool InvokeOperation(Component& component, std::string_view operation, const Argument& argument) {
    const TypeInfo* type = component.type();
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    if (!op) return false;
    try {
        op->invoke(component, argument);
    } catch (const std::exception& e) {
        LogError("operation " + std::string(operation) + " of '" + component.name() + "' failed: " + e.what());
    }
    return true;
}

bool InvokeOperation(SceneObject& object, std::string_view operation, const Argument& argument) {
    if (operation == "SetActive") {
        // The object handles SetActive itself only for a bool argument; with another type the name
        // is offered to the components like any other.
        if (auto* b = std::get_if<bool>(&argument)) {
            object.SetActive(*b);
            return true;
        }
    }
    bool received = false;
    // Index loop: an operation may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // The call stands left of || so that it runs for each component; the other way round, the
        // first receiver would short-circuit the rest.
        if (!c.IsDestroying()) received = InvokeOperation(c, operation, argument) || received;
    }
    return received;
}

namespace {

void ReportMissing(const SceneObject& object, std::string_view operation, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        LogError("message " + std::string(operation) + " sent to '" + object.name + "' has no receiver");
}

}  // namespace

void SendMessage(SceneObject& object, std::string_view operation, const Argument& argument, SendMessageOptions options) {
    if (!object.activeInHierarchy()) return;
    if (!InvokeOperation(object, operation, argument)) ReportMissing(object, operation, options);
}

void BroadcastMessage(SceneObject& object, std::string_view operation, const Argument& argument,
                      SendMessageOptions options) {
    // Receivers are gathered before any operation runs, so one that changes the hierarchy can't
    // disturb the walk. Each Ref is resolved and its active state tested just before delivery,
    // because an earlier operation may have altered either.
    std::vector<Ref<SceneObject>> receivers;
    object.VisitSubtree(false, [&](const SceneObject& o) { receivers.emplace_back(const_cast<SceneObject*>(&o)); });
    bool received = false;
    for (auto& r : receivers)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy()) received = InvokeOperation(*o, operation, argument) || received;
    if (!received) ReportMissing(object, operation, options);
}

void SendMessageUpwards(SceneObject& object, std::string_view operation, const Argument& argument,
                        SendMessageOptions options) {
    std::vector<Ref<SceneObject>> receivers;
    // Starts at the object itself and ends at the root. The chain is fixed up front, so
    // reparenting during delivery doesn't change who is asked.
    for (Transform* t = &object.transform(); t; t = t->parent()) receivers.emplace_back(&t->sceneObject());
    bool received = false;
    for (auto& r : receivers)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy()) received = InvokeOperation(*o, operation, argument) || received;
    if (!received) ReportMissing(object, operation, options);
}

void InvokePersistentCall(const PersistentCall& call, const Argument& eventArgument) {
    Object* target = call.target.get();
    // A target that is gone or being destroyed is passed over without a log line, unlike one that
    // lacks the operation.
    if (!target || target->IsDestroying()) return;
    // An argument stored in the call wins over the event's: a stored false is delivered even when
    // the event passes true. monostate marks that none is stored.
    const Argument& argument = std::holds_alternative<std::monostate>(call.argument) ? eventArgument : call.argument;
    bool found = false;
    if (auto* component = dynamic_cast<Component*>(target))
        found = InvokeOperation(*component, call.operation, argument);
    else if (auto* object = dynamic_cast<SceneObject*>(target))
        found = InvokeOperation(*object, call.operation, argument);
    if (!found) LogError("callback " + call.operation + " has no receiver");
}

}  // namespace engine
