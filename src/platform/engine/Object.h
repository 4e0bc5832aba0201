#pragma once
// Base of scene objects and components: an instance id and the liveness handle
// that weak references (Ref<T>) read.
#include <cstdint>
#include <memory>

namespace engine {

class Object;

/// Shared by an object and every Ref to it; cleared when the object is freed.
struct ObjectHandle {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the life of the process.
    std::uint64_t InstanceId() const { return id_; }
    /// True from Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    /// The handle weak references share.
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class World;
    std::uint64_t id_;
    bool destroying_ = false;
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
