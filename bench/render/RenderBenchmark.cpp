// Frame times of drawing: headless (nothing drawn) and into a 540 x 960
// offscreen image (Mesa's software renderer here), with many textured meshes,
// live particles, a shelf-like page of covers with titles, and text layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/text/RichTextBlock.h"
#include "platform/text/RichTextLabel3D.h"

using namespace engine;

namespace {

// A world with a camera; offscreen when asked (the benchmark is skipped when
// no offscreen context can be made).
std::unique_ptr<World> MakeWorld(benchmark::State& state, bool offscreen) {
    auto world = std::make_unique<World>(std::make_unique<VirtualClock>());
    if (offscreen) {
        std::string error;
        if (!world->System<RenderSystem>().StartOffscreen({540, 960}, &error)) {
            state.SkipWithError(("no offscreen context: " + error).c_str());
            return nullptr;
        }
    }
    auto& camera = CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -30});
    camera.AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    CreateObject("Sun").AddComponent<Light>();
    return world;
}

void AddTexturedMeshes(int count) {
    auto picture = std::make_shared<Texture2D>(64, 64, Color::White());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Color::Red() : Color::White());
    auto material = std::make_shared<Material>("Standard");
    material->SetMainTexture(picture);
    auto cube = Mesh::Cube();
    for (int i = 0; i < count; ++i) {
        auto& o = CreateObject("Box");
        o.transform().SetPosition({(i % 40 - 20) * 0.8f, (i / 40 - 12) * 1.4f, 0});
        o.transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0});
        o.AddComponent<MeshFilter>()->sharedMesh = cube;
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
}

void RunFrames(benchmark::State& state, World& world) {
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
}

void BM_Frame1000TexturedMeshes(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    AddTexturedMeshes(1000);
    RunFrames(state, *world);
    state.SetLabel(state.range(0) ? "offscreen 540x960" : "headless");
}
BENCHMARK(BM_Frame1000TexturedMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame2000Particles(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    auto* effect = CreateObject("Effect").AddComponent<ParticleSystem>();
    effect->settings.maxParticles = 2000;
    effect->settings.startLifetime = 1000;
    effect->settings.startSize = 0.5f;
    effect->settings.shape.shapeType = ParticleShapeType::Sphere;
    effect->settings.shape.radius = 8;
    effect->settings.startSpeed = 0.1f;
    effect->Emit(2000);
    RunFrames(state, *world);
    state.SetLabel(std::string(state.range(0) ? "offscreen 540x960" : "headless") + ", " +
                   std::to_string(effect->particleCount()) + " particles");
}
BENCHMARK(BM_Frame2000Particles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Forty cover pictures with a two-line title under each, as a shelf page holds.
void BM_FrameShelfOf40Covers(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    auto cover = Sprite::Create(std::make_shared<Texture2D>(128, 180, Color{0.3f, 0.5f, 0.8f, 1}), {0, 0, 128, 180},
                                {0.5f, 0.5f}, 40);
    for (int i = 0; i < 40; ++i) {
        auto& book = CreateObject("Book");
        book.transform().SetPosition({(i % 5 - 2) * 4.0f, (3 - i / 5) * 6.0f, 0});
        book.AddComponent<SpriteRenderer>()->sprite = cover;
        auto& title = CreateObject("Title", &book.transform());
        title.transform().SetLocalPosition({0, -3, 0});
        auto* label = title.AddComponent<text::RichTextLabel3D>();
        label->text = "<b>Science " + std::to_string(i + 1) + "</b>\nLearner's Material";
        label->fontSize = 6;
        label->boxSize = {36, 14};
        label->alignment = TextAlignment::Center;
    }
    RunFrames(state, *world);
    state.SetLabel(state.range(0) ? "offscreen 540x960" : "headless");
}
BENCHMARK(BM_FrameShelfOf40Covers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RichTextLayout(benchmark::State& state) {
    text::RichTextBlock block;
    if (!block.font()) return state.SkipWithError("no system font");
    const std::string lesson =
        "A <color=yellow><b>steam engine</b></color> uses external heat to generate work. Tap the pump to start.\n"
        "High-pressure steam turns the fans inside the <color=yellow><b>turbine</b></color>, generating electricity.";
    TextLayoutSettings s;
    s.boxSize = {400, 200};
    s.enableAutoSizing = true;
    s.fontSizeMin = 10;
    s.fontSizeMax = 40;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // a changed text each time, so every layout is built anew
        block.SetText(flip ? lesson : lesson + "!");
        benchmark::DoNotOptimize(block.Layout().glyphs.size());
    }
}
BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
