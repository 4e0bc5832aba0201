#pragma once
// The tracker on real pictures: photographs and printed manual pages filmed by a simulated
// webcam over busy tables (the set scripts/tracking-eval makes).
#include <filesystem>
#include <functional>
#include <string>

namespace tracking::bench {

/// Receives one figure: what was measured, its goal ("" for none), the value, and whether
/// the goal was met (1), missed (0) or there is none (-1).
using AddFigure = std::function<void(std::string measure, std::string goal, std::string value, int met)>;

/// Measures cold recognition by tilt, size and camera effect, recall by database size, busy
/// tables and wrong poses on the set in `folder`; false when the set cannot be read.
/// `quick` leaves out the 10,000-page database; `explain` prints, for every frame of a cold
/// trial that misses a manual page, why it was not found.
bool RealPictureFigures(const std::filesystem::path& folder, bool quick, const AddFigure& add, bool explain = false);

}  // namespace tracking::bench
