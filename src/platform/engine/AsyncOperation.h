#pragma once
// An engine operation that runs across frames (a bundle open, a scene load or
// unload). Its state changes only on the main thread, at a fixed point of the
// frame, so a frame task that awaits it sees the same outcome as everybody else:
//
//   AssetBundleCreateRequest open = AssetBundle::LoadFromFileAsync(path);
//   co_await open;
//   if (auto bundle = open.assetBundle()) ...
//
// Copies share one state: the engine finishes the operation it handed out.
#include <memory>

namespace engine {

/// The shared state of one operation; operations with a result derive from it.
struct OperationState {
    virtual ~OperationState() = default;
    bool done = false;
    float progress = 0;
};

class AsyncOperation {
public:
    /// An operation with a state of its own, not done yet.
    AsyncOperation() : state_(std::make_shared<OperationState>()) {}
    explicit AsyncOperation(std::shared_ptr<OperationState> state) : state_(std::move(state)) {}

    /// True once the operation has finished, whether it succeeded or not.
    bool IsDone() const { return state_->done; }
    /// 0 to 1; 1 once done.
    float progress() const { return state_->progress; }

    /// Marks the operation finished (the engine calls it on the main thread).
    void Finish() const {
        state_->progress = 1;
        state_->done = true;
    }
    /// An operation that is finished already (nothing to wait for).
    static AsyncOperation Finished() {
        AsyncOperation operation;
        operation.Finish();
        return operation;
    }

protected:
    std::shared_ptr<OperationState> state_;
};

}  // namespace engine
