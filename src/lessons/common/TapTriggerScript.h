#pragma once
// A tap-anywhere page that sets one animator trigger per accepted tap. The input
// rule is the page's: every tap, once per visit, or closed for some seconds after
// each tap (a timer counted up every frame).
#include <limits>
#include <optional>
#include <string>

#include "lessons/common/InputGate.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/animation/Animator.h"

class TapTriggerScript : public TapAnywhereScript {
public:
    /// The animator the trigger is set on.
    engine::Ref<engine::Animator> anim;
    InputGate gate;

    void Update() override;

protected:
    /// closeSeconds: none for every tap; infinity for once per visit.
    explicit TapTriggerScript(std::string trigger, std::optional<float> closeSeconds = std::nullopt)
        : trigger_(std::move(trigger)), closeSeconds_(closeSeconds) {}
    void OnTap() override;

private:
    std::string trigger_;
    std::optional<float> closeSeconds_;
};

/// Every tap.
inline constexpr std::optional<float> kEveryTap = std::nullopt;
/// Once per visit (canInput never returns).
inline constexpr std::optional<float> kOncePerVisit = std::numeric_limits<float>::infinity();
