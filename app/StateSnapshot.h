#pragma once
// The app's state as the automation script's snapshot step writes it: the menu
// stack, the open question, the splash, the shelf's buttons, the book view and
// the AR screen. The format is documented in docs/automation.md.
#include <nlohmann/json_fwd.hpp>

struct StateSnapshot {
    /// The current state as one JSON object.
    static nlohmann::ordered_json Take();
};
