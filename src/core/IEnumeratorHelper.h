#pragma once
// The result convention of frame tasks: a task that produces a result yields it as
// its last value (co_yield); the caller waits for the task to end and then reads it.
#include <any>
#include <string>
#include <typeinfo>

#include "platform/engine/FrameTask.h"
#include "platform/engine/Log.h"

template <class T>
struct IEnumeratorHelper {
    /// The last value the task yielded; T() (false, none) when it yielded nothing.
    /// A value of another type is a programming error: it is logged and T() returned.
    static T GetResult(const engine::TaskRef& ienumerator) {
        if (!ienumerator.HasResult()) return T();
        const std::any& result = ienumerator.state()->result;
        if (const T* value = std::any_cast<T>(&result)) return *value;
        engine::LogError(std::string("GetResult: the task yielded a ") + result.type().name() + ", not a " +
                         typeid(T).name());
        return T();
    }
};
