#pragma once
// A JSON number read as a float the way every document reader of the engine reads
// one: beyond the float range it is refused (it would become infinity).
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

/// The number as a float, or nothing when it is not a number or lies beyond the float range.
inline std::optional<float> FloatOf(const nlohmann::ordered_json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine
