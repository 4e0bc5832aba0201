// The cost of one frame of the engine: many idle components, many waiting tasks,
// parents awaiting children, and starting many tasks at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

struct Idle : Behaviour {
    void Update() override {}
};

// Frames of a world with one component of type C on each of n objects.
template <class C>
void RunFramesWithObjects(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    for (int i = 0; i < state.range(0); ++i) CreateObject("O").AddComponent<C>();
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    state.SetLabel(std::to_string(state.range(0)) + " objects");
}

void BM_FrameWithIdleObjects(benchmark::State& state) { RunFramesWithObjects<Idle>(state); }
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components with no frame hook of their own (the common case for data holders).
struct Passive : Behaviour {};

void BM_FrameWithHooklessObjects(benchmark::State& state) { RunFramesWithObjects<Passive>(state); }
BENCHMARK(BM_FrameWithHooklessObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

FrameTask WaitForever() {
    for (;;) co_await NextFrame();
}

FrameTask AwaitChildForever() { co_await WaitForever(); }

// Frames of a world running n tasks made by start.
void RunFramesWithTasks(benchmark::State& state, FrameTask (*start)(), const char* what) {
    World world(std::make_unique<VirtualClock>());
    auto* host = CreateObject("Host").AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) host->StartTask(start());
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    state.SetLabel(std::to_string(state.range(0)) + " " + what);
}

void BM_ResumeTasksWaitingOneFrame(benchmark::State& state) { RunFramesWithTasks(state, WaitForever, "tasks"); }
BENCHMARK(BM_ResumeTasksWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each parent task awaits a child that waits a frame at a time: per frame the
// children resume and the parents must cost nothing.
void BM_FrameWithTasksAwaitingChildren(benchmark::State& state) {
    RunFramesWithTasks(state, AwaitChildForever, "parents");
}
BENCHMARK(BM_FrameWithTasksAwaitingChildren)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting many tasks in one frame (a scene whose objects each start one).
void BM_StartTasks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            World world(std::make_unique<VirtualClock>());
            auto* host = CreateObject("Host").AddComponent<Idle>();
            state.ResumeTiming();
            for (int i = 0; i < state.range(0); ++i) host->StartTask(WaitForever());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " tasks");
}
BENCHMARK(BM_StartTasks)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
