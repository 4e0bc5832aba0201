// The cost of one frame of the engine: many idle components, many waiting tasks.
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

void BM_FrameWithIdleObjects(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    for (int i = 0; i < state.range(0); ++i) CreateObject("O").AddComponent<Idle>();
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

FrameTask WaitForever() {
    for (;;) co_await NextFrame();
}

void BM_ResumeTasksWaitingOneFrame(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    auto* host = CreateObject("Host").AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) host->StartTask(WaitForever());
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    state.SetLabel(std::to_string(state.range(0)) + " tasks");
}
BENCHMARK(BM_ResumeTasksWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
