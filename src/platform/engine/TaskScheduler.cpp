#include "platform/engine/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace detail {

void WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->wait = kind;
    state->waitFrame = Time::frameCount();
    state->waitTick = World::Current().tasks().CurrentTick();
    state->until = until;
    state->ready = std::move(ready);
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    if (!World::Current().tasks().StartChild(*state, std::move(*child), childState)) return false;
    state->wait = WaitKind::Child;
    return true;
}

double GameTimeNow() { return Time::time(); }
double RealTimeNow() { return Time::unscaledTime(); }

}  // namespace detail

void TaskRef::Stop() const {
    if (state_ && World::HasCurrent()) World::Current().tasks().Stop(*state_);
}

TaskScheduler::~TaskScheduler() {
    for (auto& s : tasks_)
        if (s->handle) s->handle.destroy();
}

std::shared_ptr<TaskState> TaskScheduler::Adopt(FrameTask& task, Component* owner, std::string invokeName) {
    auto handle = task.Release();
    auto state = handle.promise().state;
    state->handle = handle;
    state->owner = owner;
    state->ownerName = owner ? owner->name() + " (" + owner->TypeName() + ")" : "";
    state->invokeName = std::move(invokeName);
    tasks_.push_back(state);
    return state;
}

TaskRef TaskScheduler::Start(Component& owner, FrameTask task, std::string invokeName) {
    if (!task.valid()) return {};
    auto state = Adopt(task, &owner, std::move(invokeName));
    Resume(state);
    Collect();
    return TaskRef(state);
}

bool TaskScheduler::StartChild(TaskState& parent, FrameTask task, std::shared_ptr<TaskState>& childOut) {
    if (!task.valid()) return false;
    auto state = Adopt(task, parent.owner.get(), {});
    // The parent's shared record is held by the scheduler's list; find it to link.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& s) { return s.get() == &parent; });
    if (it != tasks_.end()) state->parent = *it;
    parent.child = state;
    childOut = state;
    Resume(state);
    if (state->done) {
        parent.child.reset();
        state->parent.reset();
        return false;
    }
    return true;
}

void TaskScheduler::Stop(TaskState& state) {
    if (state.done || state.stopped) return;
    state.stopped = true;
    if (state.child) Stop(*state.child);
    // A parent waiting on this task goes on next frame.
    if (state.parent && state.parent->wait == WaitKind::Child && !state.parent->stopped) {
        state.parent->child.reset();
        state.parent->wait = WaitKind::Frame;
        state.parent->waitFrame = Time::frameCount();
    }
    if (!state.running) Collect();
}

void TaskScheduler::StopOwnedBy(const Component& owner, const std::string* invokeName) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (s->owner.get() != &owner) continue;
        if (invokeName && s->invokeName != *invokeName) continue;
        Stop(*s);
    }
}

void TaskScheduler::StopInvokes(const Component& owner) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (s->owner.get() == &owner && !s->invokeName.empty()) Stop(*s);
    }
}

void TaskScheduler::StopTasksOfDestroyedOwners() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        const Component* owner = s->owner.get();
        if (!owner || owner->IsDestroying()) Stop(*s);
    }
}

bool TaskScheduler::HasInvoke(const Component& owner, const std::string& invokeName) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& s) {
        return !s->done && !s->stopped && s->owner.get() == &owner && s->invokeName == invokeName;
    });
}

void TaskScheduler::ResumePhysicsStep() {
    ResumeWhere([](const TaskState& s) { return s.wait == WaitKind::PhysicsStep; });
}

void TaskScheduler::ResumeFrame(long long frame, double gameTime, double realTime) {
    ResumeWhere([&](const TaskState& s) {
        switch (s.wait) {
            case WaitKind::Frame: return s.waitFrame < frame;
            case WaitKind::GameTime: return gameTime >= s.until;
            case WaitKind::RealTime: return realTime >= s.until;
            case WaitKind::Poll: return s.ready && s.ready();
            default: return false;
        }
    });
}

void TaskScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const TaskState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void TaskScheduler::ResumeWhere(const std::function<bool(const TaskState&)>& due) {
    const unsigned long long tick = ++tick_;
    ++passDepth_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (s->done || s->stopped || s->running || s->waitTick >= tick) continue;
        const Component* owner = s->owner.get();
        if (!owner || owner->IsDestroying()) {
            Stop(*s);
            continue;
        }
        if (!due(*s)) continue;
        Resume(s);
    }
    --passDepth_;
    Collect();
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    if (state->stopped || state->done) return;
    Component* owner = state->owner.get();
    if (!owner || owner->IsDestroying()) {
        state->stopped = true;
        return;
    }
    state->wait = WaitKind::None;
    state->ready = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) Finish(state);
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& state) {
    state->done = true;
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const std::exception& e) {
            LogError("frame task of " + state->ownerName + " failed: " + e.what());
        } catch (...) {
            LogError("frame task of " + state->ownerName + " failed");
        }
    }
    auto parent = std::move(state->parent);
    if (parent && parent->child == state) {
        parent->child.reset();
        if (parent->wait == WaitKind::Child) Resume(parent);
    }
}

void TaskScheduler::Collect() {
    if (passDepth_ > 0) return;
    auto ended = [](const std::shared_ptr<TaskState>& s) { return (s->done || s->stopped) && !s->running; };
    std::vector<std::shared_ptr<TaskState>> finished;
    for (auto& s : tasks_)
        if (ended(s)) finished.push_back(s);
    if (finished.empty()) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), ended), tasks_.end());
    for (auto& s : finished) {
        s->done = true;
        s->parent.reset();
        s->child.reset();
        if (s->handle) std::exchange(s->handle, {}).destroy();  // runs the task's destructors
    }
}

size_t TaskScheduler::LiveCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace engine
