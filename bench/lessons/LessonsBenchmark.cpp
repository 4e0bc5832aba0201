// Physics steps of the lesson pages whose scripts keep many bodies moving: a
// sungka game played to its end by two computer players (98 pebbles as bodies),
// and the gas page with its molecules bouncing while the plunger goes down and up.
// Frames and physics steps of the touch games: the frog page with its flies and
// the rope page with its jointed segments.
#include <benchmark/benchmark.h>

#include <chrono>

#include "lessons/common/LessonLabel.h"
#include "lessons/minigames/ARFrogEatController.h"
#include "lessons/minigames/RopeController.h"
#include "lessons/pressure/PlungerScript.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/InputSystem.h"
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

/// Times one frame of the page (with the physics steps that fall into it).
double TimedFrame(LessonFixture& page) {
    const auto start = std::chrono::steady_clock::now();
    page.test().RunFrames(1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The frog page seen from above: a pond to tap, the frog with its capture zones
/// and tongue, and the fly template.
ARFrogEatController& BuildFrogPage(LessonFixture& page) {
    page.camera().transform().SetPosition(Vector3(0, 3, 0));
    page.camera().transform().LookAt(Vector3(0), Vector3(0, 0, 1));
    SceneObject& field = page.Object("Field");
    page.Box("Pond", Vector3(0), &field).transform().SetLocalScale(Vector3(3, 0.01f, 3));
    SceneObject& frog = page.Object("Frog", &field);
    page.AnimatorWith(frog, {"EatFront", "EatLeft", "EatRight"}, 0.5f);
    SceneObject& fly = page.Object("Fly", &field, false);
    page.Script(fly, "FlyMovement", {{"minSpeed", 0.2}, {"maxSpeed", 0.4}, {"minDelay", 0.3}, {"maxDelay", 1}});
    page.Script(fly, "SphereCollider", {{"radius", 0.02}});
    page.Script(fly, "Rigidbody", {{"isKinematic", true}});
    auto& game = dynamic_cast<ARFrogEatController&>(page.Script(
        page.Object("Frog game", &field), "ARFrogEatController",
        {{"frogObj", {{"ref", "Frog"}}}, {"frogAni", {{"ref", "Frog"}}}, {"flyPrefab", {{"ref", "Fly"}}}, {"frogTurnSpeed", 60},
         {"frogBehaviorTime", 2}}));
    const struct {
        const char *name, *type, *trigger;
        Vector3 at, size;
    } zones[] = {{"Front", "CaptureRange", "EatFront", {0, 0.2f, 0.35f}, {0.2f, 0.4f, 0.5f}},
                 {"Left", "CaptureRange", "EatLeft", {-0.35f, 0.2f, 0}, {0.5f, 0.4f, 0.2f}},
                 {"Right", "CaptureRange", "EatRight", {0.35f, 0.2f, 0}, {0.5f, 0.4f, 0.2f}},
                 {"Tongue", "EatFly", "", {0, 0.2f, 0.4f}, {0.05f, 0.4f, 0.3f}}};
    for (const auto& zone : zones) {
        SceneObject& volume = page.Object(zone.name, &frog);
        volume.transform().SetLocalPosition(zone.at);
        page.Script(volume, "BoxCollider", {{"isTrigger", true}, {"size", {zone.size.x, zone.size.y, zone.size.z}}});
        Json fields = {{"TouchScript", {{"ref", "Frog game"}}}};
        if (*zone.trigger) fields["dirAni"] = zone.trigger;
        page.Script(volume, zone.type, fields);
    }
    return game;
}

// The frog page with twelve flies: a finger calls a new fly whenever the frog has
// eaten one. Argument 0 times whole frames, 1 the physics steps alone.
void BM_FrogPageWithFlies(benchmark::State& state) {
    LessonFixture page;
    Random::InitState(7);
    ARFrogEatController& game = BuildFrogPage(page);
    InputSystem& input = page.test().input();
    bool fingerDown = false;
    long long eaten = 0;
    std::size_t flies = 0;
    for (auto _ : state) {
        // A finger down on one frame and up on the next: one tap, one fly.
        if (fingerDown) {
            input.EndTouch(0, page.ScreenCentre());
            fingerDown = false;
        } else if (game.flyList.size() < 12) {
            input.BeginTouch(0, page.ScreenCentre() + Vector2(Random::Range(-150.0f, 150.0f), Random::Range(-150.0f, 150.0f)));
            fingerDown = true;
        }
        eaten += game.flyList.size() < flies;
        flies = game.flyList.size();
        if (state.range(0) == 0) {
            state.SetIterationTime(TimedFrame(page));
        } else {
            page.test().RunFrames(1);
            state.SetIterationTime(TimedStep());
        }
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "one frame" : "one step") + ", 12 flies; " + std::to_string(eaten) + " eaten");
}
BENCHMARK(BM_FrogPageWithFlies)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The rope page: a rope of 20 jointed segments between a kinematic holder and its
// end point, a finger swinging it up and down. Argument 0 times whole frames, 1
// the physics steps alone.
void BM_RopePageSwinging(benchmark::State& state) {
    LessonFixture page;
    SceneObject& holder = page.Object("Rope");
    page.Script(holder, "Rigidbody", {{"isKinematic", true}});
    page.Script(holder, "HingeJoint", Json::object());
    SceneObject& segment = page.Object("Segment", nullptr, false);
    page.Script(segment, "Rigidbody", {{"mass", 0.05}});
    page.Script(segment, "SphereCollider", {{"radius", 0.04}});
    page.Script(segment, "HingeJoint", Json::object());
    SceneObject& end = page.Object("End");
    page.Script(end, "Rigidbody", {{"isKinematic", true}});
    auto& rope = dynamic_cast<RopeController&>(page.Script(
        holder, "RopeController",
        {{"segment", {{"ref", "Segment"}}}, {"endPoint", {{"ref", "End"}}}, {"length", 20}, {"gapDistance", 0.1},
         {"moveSpeed", 1}, {"moveLimitY", 0.3}}));
    page.Script(holder, "ARRopeLoader", Json::object());
    page.test().RunFor(1.5);  // the loader builds the rope after its start
    const Vector2 centre = page.ScreenCentre();
    page.test().input().BeginTouch(0, centre);
    long long frame = 0;
    for (auto _ : state) {
        // Up for a second, down for a second.
        const float swing = static_cast<float>(frame % 120 < 60 ? frame % 60 : 60 - frame % 60);
        page.test().input().MoveTouch(0, centre + Vector2(0, 4 * swing));
        ++frame;
        if (state.range(0) == 0) {
            state.SetIterationTime(TimedFrame(page));
        } else {
            page.test().RunFrames(1);
            state.SetIterationTime(TimedStep());
        }
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "one frame" : "one step") + ", " + std::to_string(rope.segments.size()) + " segments");
}
BENCHMARK(BM_RopePageSwinging)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
