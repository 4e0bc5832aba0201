#pragma once
// A behaviour attached to an animator state: the animator calls it as the state
// is entered, updated and left. Types are registered by name for controller
// documents; each animator gets its own instances.
//
//   struct lmao : engine::StateMachineBehaviour {
//       void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo&, int) override { ... }
//   };
//   engine::StateMachineBehaviour::Register<lmao>("lmao");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/TypeBuilder.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    /// Every animator update while the state plays (also while blending).
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    /// Registers a behaviour type; its fields (when it has Describe) come from documents.
    template <class T>
    static void Register(const std::string& name) {
        const TypeInfo* fields = nullptr;
        if constexpr (DescribedRecord<T>) fields = &RecordInfo<T>();
        AddType(name, [] { return std::make_unique<T>(); }, fields,
                [](StateMachineBehaviour* b) -> void* { return static_cast<T*>(b); });
    }
    /// A factory making the named type with the given field values; empty (and
    /// error set) for an unknown type or bad fields.
    static Factory Prepare(std::string_view typeName, const Json& fields, std::string& error);
    /// Every registered type: its name and its fields (null for a type without), in name order.
    static std::vector<std::pair<std::string, const TypeInfo*>> RegisteredTypes();

private:
    static void AddType(const std::string& name, std::function<std::unique_ptr<StateMachineBehaviour>()> make,
                        const TypeInfo* fields, void* (*self)(StateMachineBehaviour*));
};

}  // namespace engine
