// Motion and drawing effects: objects that move, turn and draw over time on the
// virtual clock, and the ones that follow a finger or the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "lessons/motion/DirectionalArrowScript.h"
#include "lessons/motion/SpriteDuplicateToExtrude.h"
#include "lessons/motion/ChangeColor.h"
#include "lessons/motion/rotate_globe.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Common base of the tests below. It owns the page and its virtual-clock world, so objects,
// scripts and log entries start afresh for each test.
class MotionTest : public ::testing::Test {
protected:
    LessonFixture page;
    TestWorld& test = page.test();

    /// The degrees a rotation turns its object's forward about the vertical.
    static float Yaw(const Quaternion& q) {
        // Measured from +Z toward +X, so a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives -90.
        // Results lie between -180 and 180, and the tilt of the forward is ignored, which is why
        // tests check the up vector separately.
        const Vector3 forward = q * Vector3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    static std::shared_ptr<Material> NamedMaterial(const std::string& name) {
        // A new instance on each call, so two materials of the same name still compare as
        // different pointers and painting one leaves the others alone.
        auto material = std::make_shared<Material>("Standard");
        material->name = name;
        return material;
    }
};

// ---- motion over time --------------------------------------------------------

// Each row: a script on an object at local (-0.5, 2, 0), run for some seconds after
// it first ran; the pose it then has, as a function of the seconds since it first
// ran and of the seconds since the scene loaded (when the script was added).
struct TimedRow {
    const char* script;
    nlohmann::ordered_json fields;
    double seconds;
    std::function<void(const Transform&, float t, float T)> check;
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
};

class TimedMotion : public MotionTest, public ::testing::WithParamInterface<TimedRow> {};

TEST_P(TimedMotion, PoseAfterSomeSeconds) {
    const TimedRow& row = GetParam();
    SceneObject& object = page.Object("Moving");
    object.transform().SetLocalPosition(Vector3(-0.5f, 2, 0));
    page.Script(object, row.script, row.fields);
    // The script's first frame has to pass before the start time is read, since the first of the
    // two times counts from there.
    test.RunFrames(1);
    const double began = Time::time();
    test.RunFor(row.seconds);
    // Passes times read from the clock, not row.seconds, so the expected pose still fits when the
    // run ends on a whole frame slightly off the requested length.
    row.check(object.transform(), static_cast<float>(Time::time() - began), static_cast<float>(Time::time()));
}

// Only the hovering row uses the time since the first run. The other three compare against the
// time since the scene loaded, because their motion already counts the first frame.
INSTANTIATE_TEST_SUITE_P(
    Motion, TimedMotion,
    ::testing::Values(
        TimedRow{"Spinner", {{"EulersPerSecond", {0, 90, 0}}}, 1,
                 [](const Transform& t, float, float sinceAdded) { EXPECT_NEAR(t.localEulerAngles().y, 90 * sinceAdded, 0.01f); },
                 "SpinnerTurnsItsDegreesPerSecond"},
        TimedRow{"RandomRotate", {{"rotateSpeed", 0.5}}, 0.5,
                 [](const Transform& t, float, float sinceAdded) {
                     // Each frame turns 30 degrees a second about every axis.
                     EXPECT_GT(glm::degrees(glm::angle(t.localRotation())), 30 * sinceAdded);
                     // One axis alone would give 30 degrees a second, and three equal turns merged
                     // into one would give 30 × √3, about 52. After half a second the total must
                     // therefore lie between 15 and about 26 degrees.
                     EXPECT_LT(glm::degrees(glm::angle(t.localRotation())), 30 * std::sqrt(3.0f) * sinceAdded + 0.01f);
                 },
                 "RandomRotateTumblesAboutEveryAxis"},
        TimedRow{"HoveringAnimationScript", {{"amplitude", 0.25}, {"frequency", kPi / 2}, {"xShift", 0.5}}, 1,
                 [](const Transform& t, float s, float) {
                     // After one second the phase is π/2 - 0.5, whose sine is about 0.878, so the
                     // object stands near 2 + 0.25 × 0.878 = 2.219.
                     EXPECT_NEAR(t.localPosition().y, 2 + 0.25f * std::sin(kPi / 2 * s - 0.5f), 1e-4f);
                     EXPECT_FLOAT_EQ(t.localPosition().x, -0.5f);
                 },
                 "HoveringBobsAboutItsStartHeight"},
        TimedRow{"MaskBoomerang", {{"speed", 2}}, 0.6,
                 [](const Transform& t, float, float sinceLoad) {
                     // At about 0.6 seconds this is 0.5 × sin(1.2), roughly 0.466. The height of 2
                     // that the object was given does not survive, as the next check shows.
                     EXPECT_NEAR(t.localPosition().x, 0.5f * std::sin(sinceLoad * 2), 1e-4f);
                     EXPECT_EQ(t.localPosition().y, 0) << "the mask flies along x only";
                 },
                 "MaskBoomerangSwingsOnTheSceneClock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, TheMobileHangsNearlyStillUntilATapSpinsIt) {
    SceneObject& mobile = page.Box("Mobile", {0, 0, 0});
    page.Script(mobile, "HangingMobileSpinning", {});
    // Steps the world frame by frame and keeps the largest turn seen. The seconds are counted in
    // sixtieths, so 5 seconds means about 300 frames.
    const auto largestTurnPerFrame = [&](double seconds) {
        float largest = 0;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            const Quaternion before = mobile.transform().rotation();
            test.RunFrames(1);
            // The inverse of the old rotation times the new one is the turn made in this frame
            // alone, whatever the object's pose was before it.
            largest = std::max(largest, glm::degrees(glm::angle(glm::inverse(before) * mobile.transform().rotation())));
        }
        return largest;
    };
    // The limit is 100 / 110, about 0.91 degrees a frame, plus a small tolerance. It is an upper
    // bound because the mobile still sways a little.
    EXPECT_LT(largestTurnPerFrame(5), 100.0f / 110 + 0.01f) << "a spin that began 100 seconds ago has died down";
    page.TapOn("Mobile");
    // 100 / 11.25 is about 8.9, so 8 leaves some room below the peak. Both limits fit 100 / (10 +
    // s) for a spin s seconds old, which puts this peak at 1.25 seconds, inside the 1.5 watched.
    EXPECT_GT(largestTurnPerFrame(1.5), 8) << "a fresh spin: up to 100/11.25 degrees a frame a quarter swing in";
    EXPECT_NEAR(glm::dot(mobile.transform().up(), Vector3(0, 1, 0)), 1, 1e-5f) << "about its vertical only";
}

// ---- drawing -----------------------------------------------------------------------

TEST_F(MotionTest, TheLightBeamIsATruncatedConeTintedInItsOwnMaterial) {
    SceneObject& beam = page.Object("Beam");
    // Kept in a variable so the last check can show that the tint went to the renderer's own copy
    // and not to this one.
    auto shared = NamedMaterial("Beam");
    beam.AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    page.Script(beam, "VolumetricLightCylinder",
                {{"sides", 8}, {"lowerBaseDiameter", 2}, {"higherBaseDiameter", 1}, {"height", 3},
                 {"higherBaseOffset", {0.5, -0.5}}});
    test.RunFrames(1);
    const Mesh& mesh = *beam.GetComponent<MeshFilter>()->sharedMesh;
    // Two centres and two rings of eight: index 0 is the lower centre, 1 to 8 the lower ring, 9
    // the upper centre and 10 to 17 the upper ring.
    ASSERT_EQ(mesh.vertices.size(), 18u);
    EXPECT_EQ(mesh.vertices[0], Vector3(0, 0, 0)) << "the lower centre";
    // The fields give diameters, so a lower base of 2 puts the ring at radius 1. Eight sides are
    // 45 degrees apart, which brings the third ring vertex onto +Z.
    EXPECT_NEAR(glm::distance(mesh.vertices[1], Vector3(1, 0, 0)), 0, 1e-5f) << "ring vertex 0 at 0 degrees";
    EXPECT_NEAR(glm::distance(mesh.vertices[3], Vector3(0, 0, 1)), 0, 1e-5f) << "ring vertex 2 at 90 degrees";
    EXPECT_EQ(mesh.vertices[9], Vector3(0.5f, 3, -0.5f)) << "the upper centre around its offset";
    // The upper radius is 0.5 and its centre is shifted by 0.5 along x, so the first upper vertex
    // lands at x 0.5 + 0.5 = 1.
    EXPECT_NEAR(glm::distance(mesh.vertices[10], Vector3(1, 3, -0.5f)), 0, 1e-5f);
    // Four triangles a side: two in the wall, one in the lower cap and one in the upper. Eight
    // sides at three indices a triangle give 96.
    EXPECT_EQ(mesh.triangles.size(), 8u * 4 * 3) << "a wall of two triangles a side and both caps";
    auto* renderer = beam.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material()->color(), Color::FromRgba8(255, 255, 255, 100));
    EXPECT_EQ(shared->color(), Color::White()) << "the shared material keeps its colour";
}

TEST_F(MotionTest, CircleLineDrawsAClosedCircleStartingAtTwentyDegrees) {
    SceneObject& ring = page.Object("Ring");
    auto* line = ring.AddComponent<LineRenderer>();
    page.Script(ring, "CircleLine", {{"radius", 2}, {"pointCount", 4}});
    test.RunFrames(1);
    // One position more than pointCount, because the last repeats the first to close the ring.
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_FALSE(line->useWorldSpace);
    // Four points are 90 degrees apart, so the second stands at 20 + 90 = 110. Angles run from +Z
    // toward +X, hence sine for x and cosine for z.
    const float a = glm::radians(20.0f), b = glm::radians(110.0f);
    EXPECT_NEAR(glm::distance(line->GetPosition(0), Vector3(std::sin(a) * 2, 0, std::cos(a) * 2)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(line->GetPosition(1), Vector3(std::sin(b) * 2, 0, std::cos(b) * 2)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(line->GetPosition(4), line->GetPosition(0)), 0, 1e-5f) << "the circle closes";
}

TEST_F(MotionTest, LineScalerKeepsTheLineAsThickAsItsObjectIsLarge) {
    SceneObject& parent = page.Object("Parent");
    SceneObject& object = page.Object("Line", &parent);
    auto* line = object.AddComponent<LineRenderer>();
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    page.Script(object, "LineScaler", {});
    test.RunFrames(1);
    // The parent is scaled and the line's own object is not, so the widths must follow the world
    // scale: 0.2 × 3 = 0.6 and 0.1 × 3 = 0.3.
    parent.transform().SetLocalScale(Vector3(3));
    test.RunFrames(1);
    EXPECT_FLOAT_EQ(line->startWidth, 0.6f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.3f);
}

TEST_F(MotionTest, TheSpriteGrowsBlackLayersOneStepAFrameTheNewestRearOneInTheExtrudeMaterial) {
    // Created inactive so that the sprite, depth and edge material are set before the script
    // wakes. Activating the picture already paints it black, turns it and adds the first layers.
    SceneObject& picture = page.Object("Picture", nullptr, false);
    auto* sprite = picture.AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2));
    const auto own = NamedMaterial("Own"), edge = NamedMaterial("Edge");
    sprite->SetSharedMaterial(own);
    auto* script = picture.AddComponent<SpriteDuplicateToExtrude>();
    script->depth = 2;
    script->theMaterial = edge;
    picture.SetActive(true);
    EXPECT_EQ(sprite->color, Color::Black());
    // A turn of one degree about each of two perpendicular axes combines to about √2 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(picture.transform().localRotation())), std::sqrt(2.0f), 0.01f);
    // Reads the children again at each call, because the list grows from frame to frame. Layers
    // appear in the order they were made: even indices in front, odd ones at the rear.
    const auto layers = [&] { return picture.transform().children(); };
    const auto materialOf = [&](std::size_t i) { return layers()[i]->sceneObject().GetComponent<SpriteRenderer>()->sharedMaterial(); };
    EXPECT_EQ(layers().size(), 2u) << "the first step at once";
    test.RunFrames(1);
    ASSERT_EQ(layers().size(), 4u) << "one step a frame";
    // Index 1 is the rear layer of the first step and index 3 that of the second. Only the newest
    // rear layer may wear the edge material, so the earlier one has to be changed back as the
    // stack grows.
    EXPECT_EQ(materialOf(1), own) << "the earlier rear copy goes back to the sprite's material";
    EXPECT_EQ(materialOf(3), edge);
    // One more frame would finish the growth. The two extra frames show that it stops there.
    test.RunFrames(3);
    ASSERT_EQ(layers().size(), 6u) << "depth 2: three steps";
    for (std::size_t i = 0; i < 6; ++i) {
        const Transform& layer = *layers()[i];
        EXPECT_EQ(layer.sceneObject().name, "depth");
        // Both layers of a step lie equally far from the sprite: indices 0 and 1 at -0.0001 and
        // 0.0001, indices 4 and 5 at -0.0003 and 0.0003.
        EXPECT_NEAR(layer.localPosition().z, (i % 2 ? 1.0f : -1.0f) * static_cast<float>(i / 2 + 1) * 0.0001f, 1e-8f);
        EXPECT_EQ(layer.sceneObject().GetComponent<SpriteRenderer>()->color, Color::Black());
        EXPECT_EQ(materialOf(i), i == 5 ? edge : own) << i;
    }
}

TEST_F(MotionTest, AnObjectWithoutASpriteStaysFlat) {
    SceneObject& picture = page.Object("Picture");
    // The renderer is there but has no sprite, so the script must neither add layers nor apply its
    // small starting turn.
    picture.AddComponent<SpriteRenderer>();
    page.Script(picture, "SpriteDuplicateToExtrude", {});
    test.RunFrames(3);
    EXPECT_EQ(picture.transform().childCount(), 0);
    EXPECT_EQ(picture.transform().localRotation(), Quaternion(1, 0, 0, 0));
}

// ---- colours -------------------------------------------------------------------

TEST_F(MotionTest, ChangeMatColorOnEnablePaintsItsColourOrARandomBrightOne) {
    // Three cases on separate materials: a given colour, a random one, and a given colour with the
    // change at start switched off.
    SceneObject& fixed = page.Object("Fixed");
    fixed.AddComponent<MeshRenderer>()->SetSharedMaterial(NamedMaterial("Body"));
    page.Script(fixed, "ChangeMatColorOnEnable", {{"color", "#FF8000"}});
    SceneObject& random = page.Object("Random");
    random.AddComponent<MeshRenderer>()->SetSharedMaterial(NamedMaterial("Body"));
    page.Script(random, "ChangeMatColorOnEnable", {{"randonColor", true}});
    SceneObject& kept = page.Object("Kept");
    kept.AddComponent<MeshRenderer>()->SetSharedMaterial(NamedMaterial("Body"));
    page.Script(kept, "ChangeMatColorOnEnable", {{"color", "#FF0000"}, {"changeColorOnStart", false}});
    test.RunFrames(1);
    EXPECT_EQ(fixed.GetComponent<MeshRenderer>()->material()->GetColor("_Color"), *Color::Parse("#FF8000"));
    const Color c = random.GetComponent<MeshRenderer>()->material()->GetColor("_Color");
    // At full brightness the largest channel is 1 and the smallest is 1 minus the saturation, so a
    // saturation from 0.5 to 0.75 leaves the smallest between 0.5 and 0.25.
    const float brightest = std::max({c.r, c.g, c.b}), palest = std::min({c.r, c.g, c.b});
    EXPECT_FLOAT_EQ(brightest, 1) << "value 1";
    EXPECT_GE(palest, 0.25f - 1e-5f) << "saturation at most 0.75";
    EXPECT_LE(palest, 0.5f + 1e-5f) << "saturation at least 0.5";
    EXPECT_EQ(kept.GetComponent<MeshRenderer>()->material()->GetColor("_Color"), Color::White());
}

TEST_F(MotionTest, ChangeMatColorOnEnableWithoutARendererWarnsAndDoesNothing) {
    page.Script(page.Object("Bare"), "ChangeMatColorOnEnable", {});
    test.RunFrames(1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "No attached renderer on gameobject Bare"));
}

TEST_F(MotionTest, EachColourButtonPutsItsMaterialOnTheBody) {
    SceneObject& body = page.Object("Body");
    auto* renderer = body.AddComponent<MeshRenderer>();
    auto& script = page.Script(body, "ChangeColor", {});
    std::vector<std::shared_ptr<Material>> materials;
    for (const char* name : {"Red", "Violet", "Yellow", "Green"}) materials.push_back(NamedMaterial(name));
    static_cast<ChangeColor&>(script).BodyColorMat = materials;
    // Pairs each operation with its place in the list set above. The buttons are pressed out of
    // list order, and no two presses in a row expect the same material.
    const std::pair<const char*, int> buttons[] = {{"VioletColor", 1}, {"GreenColor", 3}, {"RedColor", 0}, {"YellowColor", 2}};
    for (const auto& [operation, index] : buttons) {
        ASSERT_TRUE(InvokeOperation(script, operation, {}));
        EXPECT_EQ(renderer->sharedMaterial(), materials[static_cast<std::size_t>(index)]) << operation;
    }
    // Shrinks only the script's copy of the list, so index 3 no longer exists there. The last
    // button pressed was yellow, and materials still holds it at index 2 for the comparison.
    static_cast<ChangeColor&>(script).BodyColorMat.resize(2);
    InvokeOperation(script, "GreenColor", {});
    EXPECT_EQ(renderer->sharedMaterial(), materials[2]) << "a list without that material leaves the body as it is";
}

// ---- particles ------------------------------------------------------------------

class ParticleMotionTest : public MotionTest {
protected:
    /// A still effect with one live particle at a world point.
    /// (Add the effect's scripts first: adding one clears the live particles.)
    ParticleSystem& EffectWithParticleAt(SceneObject& object, Vector3 worldPoint) {
        // The emitter is moved off the origin so that local and world positions differ, and a
        // script that mixes them up is caught.
        object.transform().SetPosition(Vector3(1, 0, 0));
        auto* effect = object.GetComponent<ParticleSystem>();
        // Playback, emission and gravity are all switched off, so whatever the particle does
        // afterwards comes from the script under test.
        effect->Stop();
        effect->settings.emissionEnabled = false;
        effect->settings.gravityModifier = 0;
        Particle p;
        // World (1, 1, 0) is stored as (0, 1, 0), because the emitter stands at (1, 0, 0) without
        // turn or scale.
        p.position = worldPoint - Vector3(1, 0, 0);  // local simulation space
        // Far longer than these tests run, so the particle cannot expire before it is read back.
        p.remainingLifetime = p.startLifetime = 100;
        effect->SetParticles({p});
        return *effect;
    }
};

TEST_F(ParticleMotionTest, ParticlesSpeedUpTowardTheTarget) {
    SceneObject& target = page.Object("Target");
    // Straight above the particle, so the pull has no sideways part and the x velocity should stay
    // at zero.
    target.transform().SetPosition(Vector3(1, 5, 0));
    SceneObject& emitter = page.Object("Emitter");
    emitter.AddComponent<ParticleSystem>();
    page.Script(emitter, "particle_seek", {{"target", {{"ref", "Target"}}}, {"force", 6}});
    ParticleSystem& effect = EffectWithParticleAt(emitter, Vector3(1, 1, 0));
    // Half a second at 6 units per second squared gives a speed of 3 and about 0.75 units of
    // travel. The target is 4 units away, so the particle does not reach it and the direction of
    // the pull holds.
    test.RunFor(0.5);
    std::vector<Particle> particles;
    ASSERT_EQ(effect.GetParticles(particles), 1);
    EXPECT_NEAR(particles[0].velocity.x, 0, 1e-4f);
    EXPECT_NEAR(particles[0].velocity.y, 6 * 0.5f, 0.2f) << "force × seconds toward the target";
    EXPECT_GT(particles[0].position.y, 0.5f);
}

TEST_F(ParticleMotionTest, TheWindTailTakesTheColourOfTheMarkerItsHeadPasses) {
    SceneObject& start = page.Object("Start");
    start.transform().SetPosition(Vector3(0, 0, 0));
    SceneObject& change = page.Object("Change");
    change.transform().SetPosition(Vector3(3, 0, 0));
    SceneObject& tail = page.Object("Tail");
    auto* tailEffect = tail.AddComponent<ParticleSystem>();
    tailEffect->settings.playOnAwake = false;
    SceneObject& arrow = page.Object("Arrow");
    arrow.AddComponent<ParticleSystem>();
    page.Script(arrow, "WindArrowColorScript",
                {{"startTransform", {{"ref", "Start"}}}, {"pointOfChange", {{"ref", "Change"}}},
                 {"tailEffect", {{"ref", "Tail"}}}, {"firstColor", "#00FF00"}, {"secondColor", "#FF0000"}});
    // World x 0.05 is just beside the start marker at 0, which should give the tail its first
    // colour.
    ParticleSystem& head = EffectWithParticleAt(arrow, Vector3(0.05f, 0, 0));
    test.RunFrames(1);
    EXPECT_EQ(tailEffect->settings.startColor.max, Color::Green());
    std::vector<Particle> particles;
    head.GetParticles(particles);
    particles[0].position = Vector3(1.5f, 0, 0);  // world (2.5, 0, 0): near neither marker
    // GetParticles fills a copy, so the moved particle has to be written back before the script
    // can see it.
    head.SetParticles(particles);
    test.RunFrames(1);
    EXPECT_EQ(tailEffect->settings.startColor.max, Color::Green());
    // Local x 2.05 is world 3.05, just past the marker at 3, so the second colour takes over.
    particles[0].position = Vector3(2.05f, 0, 0);
    head.SetParticles(particles);
    test.RunFrames(1);
    EXPECT_EQ(tailEffect->settings.startColor.max, Color::Red());
}

TEST_F(MotionTest, TheCycloneSpreadsItsArmsEvenlyAround) {
    SceneObject& arm = page.Object("Arm", nullptr, false);
    arm.AddComponent<ParticleSystem>()->settings.playOnAwake = false;
    SceneObject& cyclone = page.Object("Cyclone");
    page.Script(cyclone, "CycloneArmSpawner", {{"armTemplate", {{"ref", "Arm"}}}, {"noOfArms", 3}});
    // Counted with no frame run, so the arms must exist as soon as the script is attached. ASSERT
    // guards the loop, which reads three children by index.
    ASSERT_EQ(cyclone.transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto* effect = cyclone.transform().GetChild(i)->sceneObject().GetComponent<ParticleSystem>();
        // 360 / 3 puts the arms at 0, 120 and 240 degrees about the vertical, all with the same
        // tilt of -90.
        EXPECT_EQ(effect->settings.shape.rotation, Vector3(-90, 120.0f * static_cast<float>(i), 0)) << i;
    }
}

// ---- fingers, pointer and camera ------------------------------------------------------

TEST_F(MotionTest, ASwipeTurnsTheModelAgainstTheFingerAboutTheVertical) {
    SceneObject& model = page.Object("Model");
    page.Script(model, "swipeRotate", {{"rotateSpeedModifier", 0.5}});
    // The finger moves 40 pixels across and 30 up, so the checks can show that only the sideways
    // part counts.
    test.TouchDrag(page.ScreenCentre(), page.ScreenCentre() + Vector2(40, 30), 4);
    EXPECT_NEAR(Yaw(model.transform().rotation()), -20, 0.01f) << "40 pixels right × 0.5";
    EXPECT_NEAR(glm::dot(model.transform().up(), Vector3(0, 1, 0)), 1, 1e-5f) << "vertical movement does not tilt it";
}

TEST_F(MotionTest, DraggingTheGlobeTurnsItAboutTheChosenAxisOnly) {
    SceneObject& globe = page.Box("Globe", {0, 0, 0});
    auto& script = static_cast<rotate_globe&>(page.Script(globe, "rotate_globe", {{"rotSpeed", 100}, {"rotSpeed2", 100}}));
    test.RunFrames(1);
    const Vector2 centre = page.ScreenCentre();
    test.Drag(centre, centre + Vector2(30, 0), 3);
    // Compared exactly and not within a tolerance, since the globe must not have been turned at
    // all.
    EXPECT_EQ(globe.transform().rotation(), Quaternion(1, 0, 0, 0)) << "no axis chosen yet";
    script.xAxisBool();
    test.Drag(centre, centre + Vector2(30, 40), 3);
    // 30 pixels across, times the pointer sensitivity, times rotSpeed 100, times π / 180. The 40
    // pixels of upward movement are left out, because the chosen axis ignores them.
    const float degrees = 30 * InputSystem::kPointerAxisSensitivity * 100 * 0.017453292f;
    EXPECT_NEAR(Yaw(globe.transform().rotation()), -degrees, 1e-3f);
    EXPECT_NEAR(glm::dot(globe.transform().up(), Vector3(0, 1, 0)), 1, 1e-5f);
    globe.transform().SetPosition(Vector3(100, 0, 0));
    test.RunFor(0.1);  // the collider follows at the next physics step
    // The globe now stands at x 100, so the press at the screen centre misses it. The yaw must
    // remain what the drag before left.
    test.Drag(centre, centre + Vector2(30, 0), 3);
    EXPECT_NEAR(Yaw(globe.transform().rotation()), -degrees, 1e-3f) << "a drag that starts off the globe";
}

TEST_F(MotionTest, TheGlobesShareTheAxisChoiceAndAFreshPageClearsIt) {
    SceneObject& first = page.Box("Globe1", {-1, 0, 0});
    SceneObject& second = page.Box("Globe2", {1, 0, 0});
    auto& one = static_cast<rotate_globe&>(page.Script(first, "rotate_globe", {}));
    page.Script(second, "rotate_globe", {});
    test.RunFrames(1);
    // The axis is chosen through the first globe's script and the drag is made on the second,
    // which can only turn if the choice is common to both.
    one.yAxisBool();
    const Vector2 at = *test.ScreenPointOf("Globe2");
    test.Drag(at, at + Vector2(0, 40), 4);
    const Vector3 up = second.transform().up();
    // Tipping about the x axis moves the up vector within the y-z plane: z changes and x stays at
    // zero.
    EXPECT_GT(std::abs(up.z), 0.1f) << "the second globe tips about its right axis";
    EXPECT_NEAR(up.x, 0, 1e-5f);
}

TEST_F(MotionTest, TheCompassPinPointsAlongTheLevelLineFromTheCamera) {
    SceneObject& compass = page.Object("Compass");
    compass.transform().SetPosition(Vector3(3, -4, 0));
    SceneObject& pin = page.Object("Pin", &compass);
    page.Script(compass, "ARCompassController", {{"pin", {{"ref", "Pin"}}}});
    test.RunFrames(1);
    // The horizontal part of the way from the camera, at x 0 and z -10, to the compass at x 3 and
    // z 0. The compass's height of -4 drops out.
    const Vector3 expected = glm::normalize(Vector3(3, 0, 10));
    EXPECT_NEAR(glm::distance(pin.transform().forward(), expected), 0, 1e-5f);
    // Directly above the compass the horizontal part has no length and so no direction, and the
    // pin has to keep the one it had.
    page.camera().transform().SetPosition(Vector3(3, 5, 0));
    test.RunFrames(1);
    EXPECT_NEAR(glm::distance(pin.transform().forward(), expected), 0, 1e-5f) << "straight above: the pin stays";
}

TEST_F(MotionTest, OnATiltedPageTheCompassPinStaysLevelWithThePage) {
    SceneObject& pageObject = page.Object("Page");
    // A turn of -90 about x carries the page's up from (0, 1, 0) to (0, 0, -1), toward the camera,
    // so level with the page now means the x-y plane and not the ground.
    pageObject.transform().SetRotation(AngleAxis(-90, Vector3(1, 0, 0)));  // standing up, facing the camera
    SceneObject& compass = page.Object("Compass", &pageObject);
    compass.transform().SetPosition(Vector3(2, 0, 0));
    SceneObject& pin = page.Object("Pin", &compass);
    page.Script(compass, "ARCompassController", {{"pin", {{"ref", "Pin"}}}});
    test.RunFrames(1);
    const Vector3 needle = pin.transform().forward();
    EXPECT_NEAR(glm::dot(needle, pageObject.transform().up()), 0, 1e-5f) << "in the page's plane";
    const Vector3 seen = compass.transform().position() - page.camera().transform().position();
    // Subtracting the part of the sight line that runs along the page's up leaves its shadow on
    // the page. It is normalised because the pin's forward is a unit vector.
    const Vector3 alongPage = glm::normalize(seen - glm::dot(seen, pageObject.transform().up()) * pageObject.transform().up());
    EXPECT_NEAR(glm::distance(needle, alongPage), 0, 1e-5f) << "away from the viewer";
}

TEST_F(MotionTest, DraggingSidewaysMovesTheSunAndTheFlowerTurnsToItAboutTheVertical) {
    SceneObject& sun = page.Object("Sun");
    sun.transform().SetLocalPosition(Vector3(2, 1, 0));
    SceneObject& head = page.Object("Head");
    page.Script(page.Object("Sunflower"), "SunflowerScript", {{"lightObject", {{"ref", "Sun"}}}, {"flowerHead", {{"ref", "Head"}}}});
    const Vector2 centre = page.ScreenCentre();
    test.TouchDrag(centre, centre + Vector2(100, 0), 4);
    EXPECT_NEAR(sun.transform().localPosition().z, 1, 1e-4f) << "100 pixels × 0.01";
    // Two steps of 100 pixels would add 1 each. From z 1 the first already reaches 2, beyond the
    // limit, so both are refused and the sun stays put.
    test.TouchDrag(centre, centre + Vector2(200, 0), 2);
    EXPECT_NEAR(sun.transform().localPosition().z, 1, 1e-4f) << "a step past 1.99 is refused";
    // The head turns gradually, so it gets time to arrive, and the check below allows half a
    // degree.
    test.RunFor(5);
    // The sun ends at x 2 and z 1 from the head, which is a yaw of about 63.4 degrees.
    EXPECT_NEAR(Yaw(head.transform().rotation()), glm::degrees(std::atan2(2.0f, 1.0f)), 0.5f);
    EXPECT_NEAR(glm::dot(head.transform().up(), Vector3(0, 1, 0)), 1, 1e-4f) << "the head does not tip toward the sun";
}

// ---- the train and the fault ---------------------------------------------------------

TEST_F(MotionTest, TheTrainsLabelRidesAlongAndReadsTheDistanceInWholeTens) {
    SceneObject& train = page.Box("Train", {0, 0, 0});
    Animator& anim = page.AnimatorWith(train, {"StartTrain", "ResetTrain"});
    SceneObject& label = page.Label("Length");
    // One unit above the train, an offset the label has to keep as the train moves.
    label.transform().SetPosition(Vector3(0, 1, 0));
    SceneObject& measure = page.Object("Measure");
    auto* line = measure.AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    page.Script(page.Object("Reference"), "TrainReferencePointScript",
                {{"train", {{"ref", "Train"}}}, {"trainAnim", {{"ref", "Train"}}}, {"lengthLabel", {{"ref", "Length"}}},
                 {"measuringLine", {{"ref", "Measure", }, {"component", "LineRenderer"}}}});
    test.RunFrames(1);
    page.ClickOn("Train");
    EXPECT_EQ(LessonFixture::TriggersSet(anim), std::vector<std::string>{"StartTrain"});
    // The position is rounded to a whole number before it is multiplied by ten, with halves going
    // to the even neighbour: 2.5 reads 20 and 3.5 reads 40. Below zero, -1.6 rounds to -2 and
    // reads -20.
    const std::pair<float, const char*> distances[] = {{2.5f, "20 cm"}, {3.5f, "40 cm"}, {3.4f, "30 cm"}, {-1.6f, "-20 cm"}};
    for (const auto& [z, text] : distances) {
        train.transform().SetLocalPosition(Vector3(0, 0, z));
        test.RunFrames(1);
        EXPECT_EQ(LessonLabel::Text(&label), text) << z;
    }
    // Still the last position of the loop, z -1.6, so the line's first point follows the train
    // itself.
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, -1.6f));
    EXPECT_NEAR(glm::distance(label.transform().position(), Vector3(0, 1, -1.6f)), 0, 1e-5f) << "the label rides along";
    // The next click must find the run over. Together the three clicks show that start and reset
    // alternate.
    test.RunFor(1.5);
    page.ClickOn("Train");
    EXPECT_EQ(LessonFixture::TriggersSet(anim), std::vector<std::string>{"ResetTrain"}) << "an ended run is set back";
    test.RunFor(1.5);
    page.ClickOn("Train");
    EXPECT_EQ(LessonFixture::TriggersSet(anim), std::vector<std::string>{"StartTrain"});
}

struct SwipeRow {
    // Positive means the finger's final movement is up the screen, negative down.
    float lastVerticalStep;
    const char* trigger;
    const char* label;
};

class FaultSwipes : public MotionTest, public ::testing::WithParamInterface<SwipeRow> {};

TEST_P(FaultSwipes, TheLastVerticalMovementChoosesTheFault) {
    SceneObject& ground = page.Object("Ground");
    Animator& anim = page.AnimatorWith(ground, {"RightLateral", "LeftLateral"});
    page.Label("FaultName");
    page.Script(ground, "LateralFaultsController", {{"anim", {{"ref", "Ground"}}}, {"faultLabel", {{"ref", "FaultName"}}}});
    test.RunFrames(1);
    const Vector2 centre = page.ScreenCentre();
    test.HoldTouch(centre);
    // Goes the opposite way first, so that the move back to the centre height is the step under
    // test. For a row of 20 the finger drops to -20 and then rises by 20; a script that took the
    // first movement would choose the other fault.
    test.MoveTouch(centre + Vector2(5, -GetParam().lastVerticalStep));
    test.MoveTouch(centre + Vector2(10, 0));
    // Lifts at the point already reached, so no further movement replaces the last step.
    test.LiftTouch(centre + Vector2(10, 0));
    EXPECT_EQ(LessonFixture::TriggersSet(anim), std::vector<std::string>{GetParam().trigger});
    EXPECT_EQ(LessonLabel::Text(FindObject("FaultName")), GetParam().label);
    test.TouchDrag(centre, centre + Vector2(0, 50), 2);
    EXPECT_TRUE(LessonFixture::TriggersSet(anim).empty()) << "only while the ground rests in Idle";
}

INSTANTIATE_TEST_SUITE_P(Motion, FaultSwipes,
                         ::testing::Values(SwipeRow{20, "RightLateral", "Right-Lateral Fault"},
                                           SwipeRow{-20, "LeftLateral", "Left-Lateral Fault"}));

TEST_F(MotionTest, ATapWithoutMovementIsNoSwipe) {
    SceneObject& ground = page.Object("Ground");
    Animator& anim = page.AnimatorWith(ground, {"RightLateral", "LeftLateral"});
    page.Script(ground, "LateralFaultsController", {{"anim", {{"ref", "Ground"}}}});
    test.RunFrames(1);
    // Pressing and lifting at one point gives no vertical step, so there is no direction to choose
    // a fault by.
    page.TapAnywhere();
    EXPECT_TRUE(LessonFixture::TriggersSet(anim).empty());
}

// ---- the path arrow --------------------------------------------------------------------

class ArrowTest : public MotionTest {
protected:
    /// A path through anchors at these x positions (in a row along x, unturned), a
    /// coloured head and an inactive tail template.
    DirectionalArrowScript& Arrow(std::initializer_list<float> anchors, nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
        SceneObject& points = page.Object("Points");
        // The anchors share one name. Their order as children of Points sets the order of the
        // path.
        for (float x : anchors) page.Object("Anchor", &points).transform().SetLocalPosition(Vector3(x, 0, 0));
        head = &page.Object("Head");
        head->AddComponent<MeshRenderer>()->SetSharedMaterial(NamedMaterial("Head"));
        SceneObject& tail = page.Object("Tail", nullptr, false);
        tail.AddComponent<MeshRenderer>()->SetSharedMaterial(NamedMaterial("Tail"));
        // Written after the caller's fields, so a test passes only the settings it cares about and
        // the scene references are filled in here.
        fields["points"] = {{"ref", "Points"}};
        fields["arrowHead"] = {{"ref", "Head"}};
        fields["arrowTail"] = {{"ref", "Tail"}};
        arrow = &page.Object("Arrow");
        // The path is ready when this returns: the path test reads it without running a frame.
        return static_cast<DirectionalArrowScript&>(page.Script(*arrow, "DirectionalArrowScript", fields));
    }
    // Looked up by name at each call, because enabling the script again replaces the holder. The
    // holder must exist, since the result is dereferenced.
    Transform& Tails() const { return *arrow->transform().Find("ArrowTails"); }
    SceneObject* head = nullptr;
    SceneObject* arrow = nullptr;
};

TEST_F(ArrowTest, ThePathSamplesEachCurveAndListsEveryPointOnce) {
    // Two points inside each curve plus its ends make four samples. Two curves give eight, less
    // the joint they share, which leaves seven.
    const auto& script = Arrow({0, 1, 2}, {{"noOfPointsPerCurve", 2}});
    const auto& path = script.path();
    ASSERT_EQ(path.size(), 7u) << "two curves of four samples, the shared joint once";
    EXPECT_EQ(path.front(), Vector3(0, 0, 0));
    EXPECT_EQ(path[3], Vector3(1, 0, 0));
    EXPECT_EQ(path.back(), Vector3(2, 0, 0));
    // Handles 0.1 either side along x: the first curve's control points are 0, 0.1, 0.9 and 1.
    const float t = 1.0f / 3;
    // The cubic Bézier formula at a third of the first curve. The term for the first control point
    // is missing because that point is 0. It comes to 0.044 + 0.2 + 0.037, about 0.281.
    const float x = 3 * (1 - t) * (1 - t) * t * 0.1f + 3 * (1 - t) * t * t * 0.9f + t * t * t;
    EXPECT_NEAR(path[1].x, x, 1e-6f);
    // A strictly rising x also proves that the joint at 1 is not listed twice.
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].x, path[i - 1].x);
}

TEST_F(ArrowTest, TheHeadRunsThePathAtItsSpeedLeavingTailMarksThatShrinkAway) {
    Arrow({0, 1, 2}, {{"speed", 1}, {"arrowHeadSizeMultiplier", 2}, {"arrowHeadColor", "#FF0000"}, {"arrowTailColor", "#0000FF"}});
    EXPECT_EQ(head->transform().localScale(), Vector3(2));
    EXPECT_EQ(head->GetComponent<MeshRenderer>()->material()->GetColor("_Color"), Color::Red());
    test.RunFor(1);
    EXPECT_NEAR(head->transform().position().x, 1, 0.05f) << "one unit a second";
    EXPECT_NEAR(glm::distance(head->transform().forward(), Vector3(1, 0, 0)), 0, 1e-4f) << "looking where it goes";
    ASSERT_GT(Tails().childCount(), 0);
    // The last child is the newest mark, so it has had the least time to shrink and should still
    // show its full scale.
    const SceneObject& mark = Tails().GetChild(Tails().childCount() - 1)->sceneObject();
    EXPECT_TRUE(mark.activeInHierarchy());
    EXPECT_EQ(mark.GetComponent<MeshRenderer>()->material()->GetColor("_Color"), Color::Blue());
    EXPECT_EQ(mark.transform().localScale(), Vector3(2)) << "scaled like the head";
    const int marksNow = Tails().childCount();
    test.RunFor(0.8);
    // The head keeps leaving marks during these 0.8 seconds, so the count stays this close to the
    // earlier one only if old marks go about as fast as new ones come.
    EXPECT_LE(Tails().childCount(), marksNow + 3) << "the first marks have shrunk away";
    // 2.3 seconds in all at one unit a second on a path 2 units long: the head should be about 0.3
    // into its second lap.
    test.RunFor(0.5);
    EXPECT_LT(head->transform().position().x, 0.5f) << "after the last point it starts again from the first";
}

TEST_F(ArrowTest, EnablingAgainStartsAFreshTailHolderAndTheHeadAtTheStart) {
    Arrow({0, 1});
    test.RunFor(0.5);
    Transform* first = &Tails();
    arrow->GetComponent<DirectionalArrowScript>()->SetEnabled(false);
    arrow->GetComponent<DirectionalArrowScript>()->SetEnabled(true);
    // Checked before a frame runs, so enabling itself must put the head back.
    EXPECT_LT(head->transform().position().x, 0.02f) << "back at the start (and its first step taken)";
    test.RunFrames(1);
    EXPECT_NE(&Tails(), first);
    int holders = 0;
    // Counts the holders by name after a frame has passed, which shows that the former one went
    // and did not stay beside the new one.
    for (const Transform* child : arrow->transform().children()) holders += child->sceneObject().name == "ArrowTails";
    EXPECT_EQ(holders, 1);
}

TEST_F(ArrowTest, LosingThePageMidRunLeavesNoMarksBehind) {
    Arrow({0, 1, 2});
    SceneObject& points = *FindObject("Points");
    // Moves the head and the anchors under the arrow, so that destroying it takes away everything
    // the run depends on at one stroke.
    head->transform().SetParent(&arrow->transform());
    points.transform().SetParent(&arrow->transform());
    // Long enough to have marks on the path that are still fading when the arrow is destroyed.
    test.RunFor(0.7);
    ASSERT_GT(Tails().childCount(), 0);
    Destroy(arrow);
    // Gives fades that were under way time to touch a destroyed object, if they were still
    // running.
    test.RunFor(1);
    EXPECT_FALSE(FindObject("ArrowTails"));
    EXPECT_FALSE(FindObject("Tail") || FindObject("Head")) << "the copies went with the page (the template stays hidden)";
    EXPECT_EQ(test.log().Count(LogLevel::Error, ""), 0) << "the marks' fading ends with the page";
}

TEST_F(ArrowTest, TwoEqualAnchorsInARowGiveTheHeadNoZeroLengthLook) {
    // Two anchors at the same place give a stretch with no length and so no direction to look
    // along. Normalising that would put NaN into the head's rotation, which the loop checks on
    // each frame.
    Arrow({0, 1, 1, 2});
    const auto& path = arrow->GetComponent<DirectionalArrowScript>()->path();
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_NE(path[i], path[i - 1]) << i;
    float furthest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        test.RunFrames(1);
        const Quaternion q = head->transform().rotation();
        ASSERT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z)) << frame;
        // The furthest point is kept because the head starts again after the end, so its position
        // on the final frame could be anywhere along the path.
        furthest = std::max(furthest, head->transform().position().x);
    }
    EXPECT_GT(furthest, 1.9f) << "on past the doubled anchor";
}

TEST_F(ArrowTest, FewerThanTwoAnchorsGiveNoPathAndTheHeadStays) {
    Arrow({1});
    // Placed well away from the only anchor, so that any step along a path would show.
    head->transform().SetPosition(Vector3(5, 0, 0));
    test.RunFor(1);
    EXPECT_TRUE(arrow->GetComponent<DirectionalArrowScript>()->path().empty());
    EXPECT_EQ(head->transform().position(), Vector3(5, 0, 0));
    // The holder itself is still made, since Tails would otherwise have nothing to return. It just
    // stays empty.
    EXPECT_EQ(Tails().childCount(), 0);
}

}  // namespace
