#pragma once
// Chooses the camera AR films with and hands it to the tracking system.
#include "AppCommandLine.h"

/// The camera of --camera, or by default the first webcam when a window is open and
/// that webcam opens, else the synthetic camera (then with its panel); the choice is
/// logged. Runs on the virtual clock step the tracker in lockstep with the frames.
void SetUpCamera(const AppOptions& options);
