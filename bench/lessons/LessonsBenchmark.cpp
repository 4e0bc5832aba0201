// Physics steps of the lesson pages whose scripts keep many bodies moving: a
// sungka game played to its end by two computer players (98 pebbles as bodies),
// and the gas page with its molecules bouncing while the plunger goes down and up.
#include <benchmark/benchmark.h>

#include <chrono>

#include "lessons/common/LessonLabel.h"
#include "lessons/pressure/PlungerScript.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "support/SungkaBoard.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

/// Times one physics step of the current world.
double TimedStep() {
    const auto start = std::chrono::steady_clock::now();
    PhysicsWorld::Current().FixedStep(kStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool GameOver(const SceneObject* log) {
    const std::string text = LessonLabel::Text(log);
    return text.ends_with(" WINS!") || text == "IT'S A TIE!";
}

/// Player 1 played by the computer too: a random non-empty house whenever a tap is awaited.
void PlayForPlayerOne(SungkaScript& game) {
    if (game.player1.isMoving || !game.player1.HousesTappable()) return;
    std::vector<int> candidates;
    for (const SungkaHouse& house : game.player1.houses)
        if (house.pebbleCount() > 0) candidates.push_back(house.number);
    if (!candidates.empty()) game.OnHouseTap(candidates[Random::Range(0, static_cast<int>(candidates.size()))]);
}

void BM_SungkaGameToItsEnd(benchmark::State& state) {
    std::unique_ptr<LessonFixture> page;
    SungkaScript* game = nullptr;
    long long steps = 0, games = 0;
    for (auto _ : state) {
        if (!page || GameOver(FindObject("MoveLog"))) {
            games += page != nullptr;
            page.reset();
            page = std::make_unique<LessonFixture>();
            Random::InitState(static_cast<std::uint32_t>(games + 1));
            game = &SungkaBoard::Build(*page, 4);
        }
        PlayForPlayerOne(*game);
        page->test().RunFrames(1);
        state.SetIterationTime(TimedStep());
        ++steps;
    }
    state.SetLabel("98 pebbles, one step; " + std::to_string(games) + " games ended in " + std::to_string(steps) + " steps");
}
BENCHMARK(BM_SungkaGameToItsEnd)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60000);

// The gas page: 40 molecules in a closed container of world scale 2, the plunger
// pushed down and pulled up in turn.
void BM_PlungerPageWithMolecules(benchmark::State& state) {
    LessonFixture page;
    Random::InitState(5);
    SceneObject& container = page.Object("Container");
    container.transform().SetLocalScale(Vector3(2));
    const float h = 1.0f, t = 0.1f;
    for (auto [position, size] : std::vector<std::pair<Vector3, Vector3>>{
             {{0, -h - t / 2, 0}, {2, t, 2}}, {{0, h + t / 2, 0}, {2, t, 2}}, {{-h - t / 2, 0, 0}, {t, 2, 2}},
             {{h + t / 2, 0, 0}, {t, 2, 2}}, {{0, 0, -h - t / 2}, {2, 2, t}}, {{0, 0, h + t / 2}, {2, 2, t}}}) {
        SceneObject& wall = page.Object("Wall");
        wall.transform().SetPosition(position);
        page.Script(wall, "BoxCollider", {{"size", {size.x, size.y, size.z}}});
    }
    SceneObject& gas = page.Object("Gas");
    for (int i = 0; i < 40; ++i) {
        SceneObject& molecule = page.Object("Molecule", &gas);
        molecule.transform().SetLocalPosition(Random::insideUnitSphere() * 0.8f);
        page.Script(molecule, "SphereCollider", {{"radius", 0.03}});
        page.Script(molecule, "Rigidbody", {{"useGravity", false}});
        page.Script(molecule, "MoleculeBounceScript", Json::object());
    }
    auto& plunger = dynamic_cast<PlungerScript&>(
        page.Script(page.Object("Plunger"), "PlungerScript", {{"container", {{"ref", "Container"}}}, {"gasMoleculesParent", {{"ref", "Gas"}}}}));
    page.test().RunFor(2);  // the molecules start bouncing after 1.5 s
    long long frame = 0;
    for (auto _ : state) {
        if (frame++ % 150 == 0) plunger.StartPlungerMove(frame / 150 % 2 == 0);
        page.test().RunFrames(1);
        state.SetIterationTime(TimedStep());
    }
    state.SetLabel("40 molecules, one step");
}
BENCHMARK(BM_PlungerPageWithMolecules)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
