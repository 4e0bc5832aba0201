#pragma once
// Shared set-up for the tracking tests: a temporary folder and a small dataset of generated pages.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/Image.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tracking::testing {

/// Printed width of the test pages, in metres.
constexpr float kPageWidth = 0.2f;

/// The generated page for a seed (283 x 400 pixels, the working size).
Image TestPage(int seed);

/// The names of the pages in the shared dataset; "Page1" is written in lower case on purpose.
std::vector<std::string> TestPageNames();

/// Path of the shared dataset's `.xml`, built once per test run from three pages.
const std::string& SharedDataSet();

/// 640 x 480 intrinsics with a 60 degree horizontal field of view.
CameraIntrinsics TestIntrinsics();

}  // namespace tracking::testing
