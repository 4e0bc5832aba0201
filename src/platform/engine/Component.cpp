/*
 * Links a component to its surroundings: name, transform and active state come through the owning
 * object, so owner_ must be set first, while tasks and delayed calls go to the current world's
 * task runner with this component as their owner. A delayed call is itself a task that waits and
 * then invokes the operation by name.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Messages.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name; }

std::string Component::TypeName() const { return type_ ? type_->name : typeid(*this).name(); }

bool Component::IsActiveAndEnabled() const { return owner_->activeInHierarchy() && IsEnabled(); }

TaskRef Component::StartTask(FrameTask task) { return World::Current().tasks().Start(*this, std::move(task)); }

void Component::StopTask(const TaskRef& task) {
    if (task && task.state()->owner.get() == this) World::Current().tasks().Stop(*task.state());
}

void Component::StopAllTasks() { World::Current().tasks().StopOwnedBy(*this); }

namespace {

// Parameters are taken by value because they must survive the wait. The target is fetched again
// afterwards, and a null result skips the call.
FrameTask DelayedCall(Ref<Component> target, std::string operation, float seconds) {
    co_await Seconds(seconds);
    if (Component* c = target.get()) InvokeOperation(*c, operation);
}

}  // namespace

void Component::Invoke(const std::string& operation, float seconds) {
    // The name is passed along as well, since CancelInvoke and IsInvoking look calls up by it.
    World::Current().tasks().Start(*this, DelayedCall(this, operation, seconds), operation);
}

void Component::CancelInvoke(const std::string& operation) {
    World::Current().tasks().StopOwnedBy(*this, &operation);
}

void Component::CancelInvoke() { World::Current().tasks().StopInvokes(*this); }

bool Component::IsInvoking(const std::string& operation) const {
    return World::Current().tasks().HasInvoke(*this, operation);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already changed here, so the refresh sees the new value; without a current world
    // only the flag changes.
    if (World::HasCurrent()) World::Current().RefreshEnabled(*this);
}

}  // namespace engine
