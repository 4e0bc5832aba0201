#pragma once
// A weak handle to a scene object or component: reads as empty once the object
// has been destroyed (freed at the end of the frame it was destroyed in).
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->Handle() : nullptr), ptr_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The object, or nullptr once it has been freed.
    T* get() const { return handle_ && handle_->target ? ptr_ : nullptr; }
    /// The object when it lives and has not been destroyed this frame.
    T* alive() const {
        T* p = get();
        return p && !p->IsDestroying() ? p : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace engine
