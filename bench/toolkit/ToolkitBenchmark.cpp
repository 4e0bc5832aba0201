// Frame times of an experience's display pieces drawn into a 1080 x 1920
// offscreen image (Mesa's software renderer here): 20 glowing objects with the
// glow module on the main camera, and the same frame without the glow.
#include <benchmark/benchmark.h>

#include <memory>

#include "ar/AddGlowModuleToARCam.h"
#include "ar/GlowObjectCmd.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSystem.h"

using namespace engine;

namespace {

// 20 lit cubes in a grid before the main camera, each able to glow.
std::unique_ptr<World> MakeWorld(benchmark::State& state, bool glowing) {
    RegisterEngineComponents(TypeRegistry::Global());
    auto world = std::make_unique<World>(std::make_unique<VirtualClock>());
    std::string error;
    if (!world->System<RenderSystem>().StartOffscreen({1080, 1920}, &error)) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return nullptr;
    }
    auto& camera = CreateObject("ARCamera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 0, -14});
    camera.AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    CreateObject("Sun").AddComponent<Light>();
    if (glowing) CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    auto material = std::make_shared<Material>("Standard");
    auto cube = Mesh::Cube();
    for (int i = 0; i < 20; ++i) {
        auto& o = CreateObject("Part");
        o.transform().SetPosition({(i % 4 - 1.5f) * 2.0f, (i / 4 - 2.0f) * 2.5f, 0});
        o.transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0});
        o.AddComponent<MeshFilter>()->sharedMesh = cube;
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        auto* glow = o.AddComponent<GlowObjectCmd>();
        glow->GlowColor = {1, 0.8f, 0.2f, 1};
        glow->StartGlow();
    }
    for (int i = 0; i < 30; ++i) world->RunFrame();  // the glow colours reach their targets
    return world;
}

void BM_FrameWithGlowingObjects(benchmark::State& state) {
    const bool glowing = state.range(0) != 0;
    auto world = MakeWorld(state, glowing);
    if (!world) return;
    for (auto _ : state) {
        world->RunFrame();
        Graphics::Finish();  // the frame counts once it is drawn, not once it is queued
    }
    state.SetLabel(glowing ? "20 glowing, offscreen 1080x1920" : "no glow, offscreen 1080x1920");
    QualitySettings::SetAntiAliasing(0);
}
BENCHMARK(BM_FrameWithGlowingObjects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
