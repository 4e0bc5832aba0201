#pragma once
// Runs the frame tasks of a world: starts them, resumes each wait at its place in
// the frame, ends them with their owner, and logs a task that fails.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FrameTask.h"

namespace engine {

class TaskScheduler {
public:
    ~TaskScheduler();

    /// Starts a task owned by a component and runs it until its first wait.
    TaskRef Start(Component& owner, FrameTask task, std::string invokeName = {});
    /// Starts a task as the child of another: the parent resumes when it ends.
    /// Returns false when the child ended at once (the parent goes on without waiting).
    bool StartChild(TaskState& parent, FrameTask task, std::shared_ptr<TaskState>& childOut);

    /// Stops a task and the child it waits on.
    void Stop(TaskState& state);
    /// Stops every task of the owner (of that delayed-call name when given).
    void StopOwnedBy(const Component& owner, const std::string* invokeName = nullptr);
    /// Stops every delayed call of the owner.
    void StopInvokes(const Component& owner);
    bool HasInvoke(const Component& owner, const std::string& invokeName) const;
    /// Stops the tasks whose owner is being destroyed.
    void StopTasksOfDestroyedOwners();

    // The places in the frame where waits end.
    void ResumePhysicsStep();
    void ResumeFrame(long long frame, double gameTime, double realTime);
    void ResumeEndOfFrame();

    /// Number of tasks not yet ended.
    size_t LiveCount() const;
    /// Counts the resume passes; a task resumes at most once per pass.
    unsigned long long CurrentTick() const { return tick_; }

private:
    void ResumeWhere(const std::function<bool(const TaskState&)>& due);
    void Resume(const std::shared_ptr<TaskState>& state);
    void Finish(const std::shared_ptr<TaskState>& state);
    void Collect();
    std::shared_ptr<TaskState> Adopt(FrameTask& task, Component* owner, std::string invokeName);

    std::vector<std::shared_ptr<TaskState>> tasks_;
    unsigned long long tick_ = 1;
    int passDepth_ = 0;  // while a pass walks the list, ended tasks are collected after it
};

}  // namespace engine
