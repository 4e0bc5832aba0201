/*
 * Animates the planets and fills the information panel from one fixed table of bodies. The
 * constructor passes the table's hitbox names to the base class, and the part index that comes
 * back in OnPart picks the row of the same table. Update moves planets and hitboxes before the
 * base class handles taps.
 */
#include "lessons/explore/ARSolarSystemController.h"

#include <array>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

struct Body {
    const char* hitbox;
    const char* name;
    const char* description;
};

// Row order is the part index used by OnPart. The array size must equal the number of rows,
// because a spare row would hold null pointers, from which HitboxNames cannot build a string.
const std::array<Body, 9> kBodies = {{
    {"toggleMercury", "Mercury", "This is the planet closest to the Sun."},
    {"toggleVenus", "Venus", "This is the hottest planet in the solar system."},
    {"toggleEarth", "Earth", "This is the planet that can sustain life."},
    {"toggleMars", "Mars", "This is the red planet, covered in rusty dust."},
    {"toggleJupiter", "Jupiter", "This is the largest planet in the solar system."},
    {"toggleSaturn", "Saturn", "This is the planet with the widest rings."},
    {"toggleUranus", "Uranus", "This is the planet that spins on its side."},
    {"toggleNeptune", "Neptune", "This is the planet farthest from the Sun."},
    {"toggleSun", "Sun", "This is the star at the centre of the solar system."},
}};

std::vector<std::string> HitboxNames() {
    std::vector<std::string> names;
    for (const Body& b : kBodies) names.emplace_back(b.hitbox);
    return names;
}

}  // namespace

ARSolarSystemController::ARSolarSystemController() : PartLabelTaps(HitboxNames()) {}

void ARSolarSystemController::Awake() {
    PartLabelTaps::Awake();
    ObjectSwitch::SetShown(panelUI, false);
    ObjectSwitch::SetShown(LabelList, false);
}

void ARSolarSystemController::Update() {
    const float dt = engine::Time::deltaTime();
    // The lists are matched by index, and a planet lacking its speed, hitbox or orbit stands
    // still. A spin of 30 with a global factor of 2 turns it 1.2 degrees in a frame of 0.02
    // seconds.
    for (std::size_t i = 0; i < PlanetList.size() && i < RotateRevolveSpeed.size(); ++i) {
        engine::SceneObject* planet = PlanetList[i].get();
        engine::SceneObject* hitbox = i < HitboxList.size() ? HitboxList[i].get() : nullptr;
        engine::SceneObject* orbit = i < OrbitList.size() ? OrbitList[i].get() : nullptr;
        if (!planet || !hitbox || !orbit) continue;
        const engine::Vector3 up(0, 1, 0);
        planet->transform().Rotate(up, RotateRevolveSpeed[i].x * globalRotateSpeed * dt);
        orbit->transform().Rotate(up, RotateRevolveSpeed[i].y * globalRevolveSpeed * dt);
        // Copied after both rotations, so the hitbox has the planet's position of this frame when
        // the tap is tested below.
        hitbox->transform().SetPosition(planet->transform().position());
    }
    PartLabelTaps::Update();
}

// Without a part index the panel still opens, but keeps the text it had.
void ARSolarSystemController::OnPart(std::optional<std::size_t> part, engine::SceneObject&) {
    if (part) {
        LessonLabel::SetText(planetText.get(), kBodies[*part].name);
        LessonLabel::SetText(descText.get(), kBodies[*part].description);
    }
    ObjectSwitch::SetShown(panelUI, true);
}
