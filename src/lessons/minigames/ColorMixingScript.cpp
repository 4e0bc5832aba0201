/*
 * Mixes two tapped colours in a small state held by firstColor and secondColor: both empty, one
 * set, or both set. OnTapped starts one Mix task at a time; Mix clears a finished pair if needed,
 * stores the new colour, lets Identify play the ray and tint the sphere, and names the result half
 * a second later.
 */
#include "lessons/minigames/ColorMixingScript.h"

#include <map>
#include <utility>

#include "lessons/common/LessonLabel.h"

using namespace engine;

namespace {
struct Mixture {
    Color color;
    const char* name;
};

/// The mixes of two different colours, either way round.
const std::map<std::pair<std::string, std::string>, Mixture>& Mixtures() {
    // Each key holds its two names in alphabetical order, which the lookup in Identify relies on.
    static const std::map<std::pair<std::string, std::string>, Mixture> mixtures = {
        {{"Blue", "Red"}, {Color{1, 0, 1, 1}, "Purple"}},
        {{"Red", "Yellow"}, {Color{1, 0.3f, 0, 1}, "Orange"}},
        {{"Blue", "Yellow"}, {Color::Green(), "Green"}},
    };
    return mixtures;
}

void SetStartColor(ParticleSystem* effect, Color color) {
    if (effect) effect->settings.startColor = MinMaxColor(color);
}
}  // namespace

void ColorMixingScript::Start() { LessonLabel::SetText(colorName.get(), ""); }

void ColorMixingScript::OnTapped(SceneObject& hit) {
    if (isMixingStarted) return;
    isMixingStarted = true;
    StartTask(Mix(hit.name));
}

// The colour is taken by value, so the task keeps its own copy across the waits.
FrameTask ColorMixingScript::Mix(std::string colour) {
    if (!firstColor.empty() && !secondColor.empty()) {
        // Emptying both names lets the same tap go on below as the first colour of a new mix.
        ClearMix();
        co_await RealSeconds{0.25f};
    }
    // Tapping the first colour again changes nothing; the step just ends.
    if (firstColor.empty() || colour != firstColor) {
        (firstColor.empty() ? firstColor : secondColor) = colour;
        Identify();
        co_await RealSeconds{0.5f};
        // After a first colour currentColorName is still empty, so the label stays blank.
        LessonLabel::SetText(colorName.get(), currentColorName);
    }
    isMixingStarted = false;
}

void ColorMixingScript::ClearMix() {
    firstColor.clear();
    secondColor.clear();
    currentColorName.clear();
    SetStartColor(mixSphere.get(), Color::White());
    LessonLabel::SetText(colorName.get(), "");
    // Stop only ends emission; Clear also removes the particles still in flight.
    for (ParticleSystem* ray : {redRay.get(), blueRay.get(), yellowRay.get()})
        if (ray) ray->Stop(), ray->Clear();
}

void ColorMixingScript::Identify() {
    if (secondColor.empty()) {
        static const std::map<std::string, Color> pure = {
            {"Red", Color::Red()}, {"Blue", Color::Blue()}, {"Yellow", Color::Yellow()}};
        const auto colour = pure.find(firstColor);
        if (colour == pure.end()) return;
        SetStartColor(mixSphere.get(), colour->second);
        if (ParticleSystem* ray = RayOf(firstColor)) ray->Play();
        return;
    }
    if (ParticleSystem* ray = RayOf(secondColor)) ray->Play();
    // Sorting makes the order of taps irrelevant: Yellow then Blue looks up (Blue, Yellow) and
    // gives Green.
    const auto key = firstColor < secondColor ? std::pair(firstColor, secondColor) : std::pair(secondColor, firstColor);
    const auto mixture = Mixtures().find(key);
    if (mixture == Mixtures().end()) return;
    SetStartColor(mixSphere.get(), mixture->second.color);
    currentColorName = mixture->second.name;
}

ParticleSystem* ColorMixingScript::RayOf(const std::string& colour) const {
    if (colour == "Red") return redRay.get();
    if (colour == "Blue") return blueRay.get();
    if (colour == "Yellow") return yellowRay.get();
    return nullptr;
}
