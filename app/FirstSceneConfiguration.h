#pragma once
// The command line's overrides of the first scene's GameManager configuration,
// written into the scene document before it loads, so GameManager wakes with them.
#include <nlohmann/json_fwd.hpp>

struct AppOptions;

/// Sets the given fields of every GameManager component in the document; warns when
/// an override is given and the document has no GameManager.
void ApplyCommandLineConfiguration(nlohmann::ordered_json& document, const AppOptions& options);

/// A preview of one experience has no shelf: its screens are the AR screen's.
void ApplyPreviewConfiguration(nlohmann::ordered_json& document);
