/*
 * Drives coroutines through the frame. Start or StartChild adopts a task and runs it to its first
 * wait; the awaiter then writes the wait into the task's state and Enqueue files it in the queue
 * of one place. The Resume passes take that queue, run what is due and put the rest back. A task
 * that finishes or is stopped goes through MarkEnded into ended_, and Collect destroys its
 * coroutine later, when no pass is running. The passDepth_ counter shared by passes, walks and
 * Collect is what makes starting and stopping tasks from inside a task possible.
 */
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

// The wait fields must be filled before Enqueue, which picks the queue by state.wait. waitFrame
// holds the present frame so that ResumeFrame can tell a wait begun in this frame from an older
// one.
void WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->wait = kind;
    state->waitFrame = Time::frameCount();
    state->until = until;
    state->ready = std::move(ready);
    World::Current().tasks().Enqueue(*state);
}

// Returning false lets the parent run on without suspending. The wait becomes Child only after
// StartChild returns: if the child finishes inside that call, Finish still sees the parent's wait
// as None and does not resume a coroutine that is already running.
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

// ---- queues --------------------------------------------------------------------

void TaskScheduler::Queue::Push(Waiting waiting) {
    // Only notes that the order is broken and leaves the sorting to the next pass. With orders 3
    // and 7 queued, pushing 5 clears inOrder, and Sort later gives 3, 5, 7.
    if (!entries.empty() && entries.back().order > waiting.order) inOrder = false;
    entries.push_back(std::move(waiting));
}

void TaskScheduler::Queue::Sort() {
    if (inOrder) return;
    std::stable_sort(entries.begin(), entries.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
    inOrder = true;
}

void TaskScheduler::Enqueue(TaskState& state) {
    Place place;
    switch (state.wait) {
        case WaitKind::PhysicsStep: place = kPhysicsStep; break;
        case WaitKind::EndOfFrame: place = kEndOfFrame; break;
        case WaitKind::Frame:
        case WaitKind::GameTime:
        case WaitKind::RealTime:
        case WaitKind::Poll: place = kFrame; break;
        default: return;  // a child's end resumes it
    }
    // The entry carries the number of this suspension. When the task begins another wait the
    // counter moves on, so an entry made at 4 no longer matches a task at 5 and the pass drops it.
    queues_[place].Push({state.shared_from_this(), state.order, ++state.suspensions});
}

// ---- starting and stopping -------------------------------------------------------

std::shared_ptr<TaskState> TaskScheduler::Adopt(FrameTask& task, Component* owner, std::string invokeName) {
    // Release hands the coroutine over to the state; from here on Collect or the destructor
    // destroys it.
    auto handle = task.Release();
    auto state = handle.promise().state;
    state->handle = handle;
    state->owner = owner;
    // Kept as text so that Finish can name the owner in an error line without needing the owner
    // itself.
    state->ownerName = owner ? owner->name() + " (" + owner->TypeName() + ")" : "";
    state->invokeName = std::move(invokeName);
    state->order = nextOrder_++;
    tasks_.push_back(state);
    return state;
}

TaskRef TaskScheduler::Start(Component& owner, FrameTask task, std::string invokeName) {
    if (!task.valid()) return {};
    auto state = Adopt(task, &owner, std::move(invokeName));
    Resume(state);
    // Frees the task if it has already ended. Inside a pass this does nothing, and the pass
    // collects when it is over.
    Collect();
    return TaskRef(state);
}

bool TaskScheduler::StartChild(TaskState& parent, FrameTask task, std::shared_ptr<TaskState>& childOut) {
    if (!task.valid()) return false;
    // The child gets the parent's owner, so it ends with the same component, but no invoke name.
    auto state = Adopt(task, parent.owner.get(), {});
    state->parent = parent.shared_from_this();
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
    // Set before the child is stopped: the child's own Stop then finds its parent stopped and does
    // not queue it again.
    state.stopped = true;
    MarkEnded(state);
    if (state.child) Stop(*state.child);
    // A parent waiting on this task goes on next frame.
    if (state.parent && state.parent->wait == WaitKind::Child && !state.parent->stopped) {
        state.parent->child.reset();
        state.parent->wait = WaitKind::Frame;
        state.parent->waitFrame = Time::frameCount();
        Enqueue(*state.parent);
    }
    Collect();
}

template <class Visit>
void TaskScheduler::ForEachLive(Visit visit) {
    // Stopping frees coroutines whose destructors may start or stop tasks: the list
    // is only read by index here and freed tasks are dropped once the walk is over.
    ++passDepth_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (!s->done && !s->stopped) visit(*s);
    }
    --passDepth_;
    Collect();
}

void TaskScheduler::StopOwnedBy(const Component& owner, const std::string* invokeName) {
    ForEachLive([&](TaskState& s) {
        if (s.owner.get() == &owner && (!invokeName || s.invokeName == *invokeName)) Stop(s);
    });
}

void TaskScheduler::StopInvokes(const Component& owner) {
    ForEachLive([&](TaskState& s) {
        // An empty invoke name marks a task that is not a delayed call, and those are left
        // running.
        if (s.owner.get() == &owner && !s.invokeName.empty()) Stop(s);
    });
}

void TaskScheduler::StopTasksOfDestroyedOwners() {
    ForEachLive([&](TaskState& s) {
        const Component* owner = s.owner.get();
        if (!owner || owner->IsDestroying()) Stop(s);
    });
}

bool TaskScheduler::HasInvoke(const Component& owner, const std::string& invokeName) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& s) {
        return !s->done && !s->stopped && s->owner.get() == &owner && s->invokeName == invokeName;
    });
}

// ---- the passes ------------------------------------------------------------------

void TaskScheduler::ResumePhysicsStep() {
    ResumeWhere(kPhysicsStep, [](const TaskState&) { return true; });
}

void TaskScheduler::ResumeFrame(long long frame, double gameTime, double realTime) {
    ResumeWhere(kFrame, [&](const TaskState& s) {
        switch (s.wait) {
            // The comparison is strict, so a wait begun in frame 7 is not due in frame 7 and
            // resumes in frame 8.
            case WaitKind::Frame: return s.waitFrame < frame;
            case WaitKind::GameTime: return gameTime >= s.until;
            case WaitKind::RealTime: return realTime >= s.until;
            // A poll without a function is never due.
            case WaitKind::Poll: return s.ready && s.ready();
            default: return false;
        }
    });
}

void TaskScheduler::ResumeEndOfFrame() {
    ResumeWhere(kEndOfFrame, [](const TaskState&) { return true; });
}

// Takes the place's queue as this pass's batch: a task that waits again while the
// pass runs joins the fresh queue and so resumes at most once per pass.
template <class Due>
void TaskScheduler::ResumeWhere(Place place, Due due) {
    Queue& queue = queues_[place];
    queue.Sort();
    // Takes over the storage of the last pass to save an allocation. A pass started inside this
    // one finds passBatch_ empty and works with a vector of its own.
    std::vector<Waiting> batch = std::exchange(passBatch_, {});
    batch.swap(queue.entries);
    ++passDepth_;
    for (Waiting& waiting : batch) {
        TaskState& s = *waiting.state;
        if (s.done || s.stopped || s.suspensions != waiting.suspension) continue;
        const Component* owner = s.owner.get();
        if (!owner || owner->IsDestroying()) {
            Stop(s);
            continue;
        }
        // A task that is not due goes back with its old suspension number, so the entry stays
        // valid. If a task started during this pass has already queued order 9, putting back order
        // 5 clears inOrder and the next pass sorts.
        if (due(s))
            Resume(waiting.state);
        else
            queue.Push(std::move(waiting));
    }
    --passDepth_;
    batch.clear();
    passBatch_ = std::move(batch);
    Collect();
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    if (state->stopped || state->done) return;
    Component* owner = state->owner.get();
    if (!owner || owner->IsDestroying()) {
        state->stopped = true;
        MarkEnded(*state);
        return;
    }
    // The old wait is wiped before resuming, because the coroutine writes its next wait during the
    // call. The running flag keeps Collect from destroying a coroutine that stops itself while its
    // code is still on the stack.
    state->wait = WaitKind::None;
    state->ready = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) Finish(state);
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& state) {
    MarkEnded(*state);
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
    // Moving the link out breaks the ownership cycle between parent and child and keeps the parent
    // alive while it resumes.
    auto parent = std::move(state->parent);
    if (parent && parent->child == state) {
        parent->child.reset();
        // The parent goes on at once, within the same pass, and even after a child that failed.
        if (parent->wait == WaitKind::Child) Resume(parent);
    }
}

// ---- freeing ---------------------------------------------------------------------

void TaskScheduler::MarkEnded(TaskState& state) {
    // A task that stops itself and then runs to its end comes here twice but must enter ended_
    // once.
    if (state.ended) return;
    state.ended = true;
    ended_.push_back(state.shared_from_this());
}

// Frees the coroutines of ended tasks (running their destructors), except one
// still running (it stopped itself): that one is freed once it has suspended.
void TaskScheduler::Collect() {
    if (passDepth_ > 0 || ended_.empty()) return;
    // Destructors run by destroy may start or stop tasks. The raised depth makes their Collect
    // calls return at once, and the loop picks up whatever they add to ended_.
    ++passDepth_;
    std::vector<std::shared_ptr<TaskState>> stillRunning;
    while (!ended_.empty()) {
        auto batch = std::exchange(ended_, {});
        for (auto& s : batch) {
            if (s->running) {
                stillRunning.push_back(std::move(s));
                continue;
            }
            s->done = true;
            s->parent.reset();
            s->child.reset();
            // The handle is emptied before the coroutine is destroyed, so code run by its
            // destructors finds no handle left to destroy again.
            if (s->handle) std::exchange(s->handle, {}).destroy();
            ++freedInList_;
        }
    }
    ended_ = std::move(stillRunning);
    --passDepth_;
    // Freed tasks leave the list in bulk, so each start or end costs a constant share.
    if (freedInList_ * 2 > tasks_.size()) {
        std::erase_if(tasks_, [](const auto& s) { return s->ended && !s->handle && !s->running; });
        freedInList_ = 0;
    }
}

size_t TaskScheduler::LiveCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace engine
