#pragma once
// An ordered list of callbacks (an editor-wired event): calls bound in content,
// each naming a target and an operation, then listeners added by code.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Argument.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

/// A call bound in content: the operation of the target (an object or a component).
struct PersistentCall {
    Ref<Object> target;
    std::string operation;
    /// A fixed argument given in content; when empty the event's own argument is passed.
    Argument argument;
};

/// Calls the bound operation; declared here, defined with the type registry.
void InvokePersistentCall(const PersistentCall& call, const Argument& eventArgument);

/// Turns an event argument into the by-name argument form.
template <class T>
Argument ToArgument(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, std::string> || std::is_same_v<U, float>)
        return Argument(value);
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return Argument(static_cast<int>(value));
    else if constexpr (std::is_floating_point_v<U>)
        return Argument(static_cast<float>(value));
    else if constexpr (std::is_pointer_v<U>)
        return Argument(Ref<std::remove_pointer_t<U>>(value));
    else
        return Argument(value);
}

template <class... Args>
class CallbackList {
    static_assert(sizeof...(Args) <= 1, "callback lists take no argument or one");

public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    /// Calls the content-bound calls, then the listeners, in order.
    void Invoke(Args... args) const {
        Argument eventArgument;
        if constexpr (sizeof...(Args) == 1) eventArgument = (ToArgument(args), ...);
        const auto calls = persistentCalls;
        for (const auto& call : calls) InvokePersistentCall(call, eventArgument);
        const auto listeners = listeners_;
        for (const auto& l : listeners) l.second(args...);
    }

    size_t ListenerCount() const { return listeners_.size(); }

    std::vector<PersistentCall> persistentCalls;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
