#pragma once
// A session driven by a script: a JSON array of steps (wait, tap, answer, type,
// back, screenshot, snapshot, quit) run one after the other as a frame task of
// this component, for whole-program tests and the headless demo. The step table
// is a contract documented in docs/automation.md.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Result.h"

class AutomationScript final : public engine::Behaviour {
public:
    /// The exit status of a run whose step failed.
    static constexpr int kFailedStepStatus = 3;

    /// Reads a script file; the error names what is wrong with it.
    static engine::Result<nlohmann::ordered_json> Read(const std::filesystem::path& file);

    /// The steps to run.
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    /// Where screenshot steps write their pictures.
    std::filesystem::path screenshotFolder = ".";
    /// The run's exit status once the script has ended: 0, or kFailedStepStatus.
    std::optional<int> exitStatus;

    /// Starts the steps.
    void Start() override;

private:
    engine::FrameTask RunSteps();
};
