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
/// `quick` leaves out the 10,000-page database. `diagnose` >= 0 instead prints why the
/// trials of that cold case (0 for the first row) fail.
bool RealPictureFigures(const std::filesystem::path& folder, bool quick, const AddFigure& add, int diagnose = -1);

}  // namespace tracking::bench
