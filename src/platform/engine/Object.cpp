/*
 * Gives each object its id from an atomic counter and clears its shared handle on destruction.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::~Object() { handle_->target = nullptr; }

}  // namespace engine
