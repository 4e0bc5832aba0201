#pragma once
// Runs the frame tasks of a world: starts them, resumes each wait at its place in
// the frame, ends them with their owner, and logs a task that fails.
//
// Each place in the frame (physics step, frame, end of frame) has its own queue of
// the tasks waiting there, so a pass costs only the tasks waiting at that place: a
// task awaiting a child waits in no queue and is resumed when the child ends.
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
    /// Files a task that has just begun a wait (its wait fields set) under the place it waits for.
    void Enqueue(TaskState& state);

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

private:
    enum Place { kPhysicsStep, kFrame, kEndOfFrame, kPlaces };
    /// One queued wait; stale once its task has ended or begun another wait.
    struct Waiting {
        std::shared_ptr<TaskState> state;
        unsigned long long order;
        unsigned long long suspension;
    };
    /// The tasks waiting at one place, kept in start order.
    struct Queue {
        std::vector<Waiting> entries;
        bool inOrder = true;
        void Push(Waiting waiting);
        void Sort();
    };

    template <class Due>
    void ResumeWhere(Place place, Due due);
    template <class Visit>
    void ForEachLive(Visit visit);
    void Resume(const std::shared_ptr<TaskState>& state);
    void Finish(const std::shared_ptr<TaskState>& state);
    void MarkEnded(TaskState& state);
    void Collect();
    std::shared_ptr<TaskState> Adopt(FrameTask& task, Component* owner, std::string invokeName);

    std::vector<std::shared_ptr<TaskState>> tasks_;  // every task not yet freed, in start order
    std::vector<std::shared_ptr<TaskState>> ended_;  // ended tasks whose coroutines are not yet freed
    size_t freedInList_ = 0;                         // freed tasks still in tasks_, dropped in bulk
    Queue queues_[kPlaces];
    std::vector<Waiting> passBatch_;  // reused by each pass
    unsigned long long nextOrder_ = 0;
    int passDepth_ = 0;  // while a pass runs, ended tasks are freed after it
};

}  // namespace engine
