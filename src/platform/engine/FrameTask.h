#pragma once
// Frame tasks: C++20 coroutines that the engine resumes across frames.
//
//   FrameTask Fade(Ref<Image> image) {
//       while (image && image->alpha < 1) { image->alpha += Time::deltaTime(); co_await NextFrame(); }
//   }
//
// A task belongs to the component that started it (Component::StartTask) and ends
// when that component is destroyed or stops it. Take parameters by value: a
// reference parameter dangles after the first wait. `co_yield value` records the
// task's result without waiting; callers read it once the task has ended.
// Lambdas written inside a co_await expression must own nothing (see
// AwaitableCondition): await a named object instead.
#include <any>
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"

namespace engine {

class Component;

// ---- waits -------------------------------------------------------------------

/// Resume on the next frame, after Update.
struct NextFrame {};
/// Resume at the end of this frame, after rendering.
struct EndOfFrame {};
/// Resume after the next physics step.
struct NextPhysicsStep {};
/// Resume once this many seconds of game time have passed.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
/// Resume once this many seconds of real (unscaled) time have passed.
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
/// A condition that Until and While accept. GCC 12 destroys a lambda written
/// inside a co_await expression twice, with its captures: one that owns something
/// (a Ref, a shared_ptr, a string) would release it twice. So a condition is a
/// named object, or a temporary that owns nothing (captures of pointers,
/// references, this, numbers). Name an owning lambda first:
///   auto ready = [door] { return door->open; };
///   co_await Until(ready);
template <class F>
concept AwaitableCondition = std::invocable<std::remove_cvref_t<F>&> &&
                             (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

/// Resume on the first frame where the condition holds.
struct Until {
    template <AwaitableCondition F>
    explicit Until(F&& c) : condition(std::forward<F>(c)) {}
    std::function<bool()> condition;
};
/// Resume on the first frame where the condition no longer holds.
struct While {
    template <AwaitableCondition F>
    explicit While(F&& c) : condition(std::forward<F>(c)) {}
    std::function<bool()> condition;
};

/// An engine operation (bundle open, scene load, web request) that a task can await.
template <class T>
concept Operation = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};
/// A wait object polled once per frame until keepWaiting() is false.
template <class T>
concept WaitObject = requires(T& w) {
    { w.keepWaiting() } -> std::convertible_to<bool>;
};

enum class WaitKind { None, Frame, EndOfFrame, GameTime, RealTime, PhysicsStep, Poll, Child };

class FrameTask;

/// The shared record of one running task, read by the scheduler and by TaskRef.
struct TaskState : std::enable_shared_from_this<TaskState> {
    std::coroutine_handle<> handle;
    Ref<Component> owner;
    std::string ownerName;
    std::string invokeName;  // set for delayed calls (Component::Invoke)
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;
    unsigned long long order = 0;       // start order: tasks due in one pass resume in it
    unsigned long long suspensions = 0; // counts waits: a queued entry of an earlier wait is stale
    double until = 0;
    std::function<bool()> ready;
    std::shared_ptr<TaskState> parent;  // the task awaiting this one
    std::shared_ptr<TaskState> child;   // the task this one awaits
    std::any result;
    bool hasResult = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    bool ended = false;  // handed to the scheduler to be freed
    std::exception_ptr error;
};

/// A handle to a started task: whether it ended, its result, stopping it.
class TaskRef {
public:
    TaskRef() = default;
    explicit TaskRef(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}

    /// True once the task has ended (finished, failed or stopped); true for an empty ref.
    bool IsDone() const { return !state_ || state_->done || state_->stopped; }
    bool HasResult() const { return state_ && state_->hasResult; }
    /// The last value the task yielded; T() when there is none of that type.
    template <class T>
    T Result() const {
        if (!HasResult()) return T();
        if (const T* v = std::any_cast<T>(&state_->result)) return *v;
        return T();
    }
    /// Stops the task (it is not resumed again).
    void Stop() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<TaskState>& state() const { return state_; }

private:
    std::shared_ptr<TaskState> state_;
};

// ---- the coroutine type ----------------------------------------------------------

namespace detail {

struct WaitAwaiter {
    WaitAwaiter(TaskState* s, WaitKind k, double u = 0, std::function<bool()> r = {})
        : state(s), kind(k), until(u), ready(std::move(r)) {}
    TaskState* state;
    WaitKind kind;
    double until;
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    TaskState* state;
    FrameTask* child;
    std::shared_ptr<TaskState> childState;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

double GameTimeNow();
double RealTimeNow();

}  // namespace detail

class FrameTask {
public:
    struct promise_type {
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();

        FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { state->error = std::current_exception(); }

        template <class T>
        std::suspend_never yield_value(T&& value) {
            state->result = std::any(std::forward<T>(value));
            state->hasResult = true;
            return {};
        }

        detail::WaitAwaiter await_transform(NextFrame) { return {state.get(), WaitKind::Frame}; }
        detail::WaitAwaiter await_transform(EndOfFrame) { return {state.get(), WaitKind::EndOfFrame}; }
        detail::WaitAwaiter await_transform(NextPhysicsStep) { return {state.get(), WaitKind::PhysicsStep}; }
        detail::WaitAwaiter await_transform(Seconds s) {
            return {state.get(), WaitKind::GameTime, detail::GameTimeNow() + s.seconds};
        }
        detail::WaitAwaiter await_transform(RealSeconds s) {
            return {state.get(), WaitKind::RealTime, detail::RealTimeNow() + s.seconds};
        }
        detail::WaitAwaiter await_transform(Until u) { return {state.get(), WaitKind::Poll, 0, std::move(u.condition)}; }
        detail::WaitAwaiter await_transform(While w) {
            return {state.get(), WaitKind::Poll, 0, [c = std::move(w.condition)] { return !c(); }};
        }
        detail::ChildAwaiter await_transform(FrameTask&& child) { return {state.get(), &child, nullptr}; }
        // Operations and wait objects (a TaskRef is an operation). A temporary lives
        // until the co_await expression ends, so capturing it by reference is safe.
        template <class Op>
            requires Operation<std::remove_cvref_t<Op>>
        detail::WaitAwaiter await_transform(Op&& op) {
            return {state.get(), WaitKind::Poll, 0, [&op] { return static_cast<bool>(op.IsDone()); }};
        }
        template <class W>
            requires(WaitObject<std::remove_cvref_t<W>> && !Operation<std::remove_cvref_t<W>>)
        detail::WaitAwaiter await_transform(W&& w) {
            return {state.get(), WaitKind::Poll, 0, [&w] { return !static_cast<bool>(w.keepWaiting()); }};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~FrameTask() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit FrameTask(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
