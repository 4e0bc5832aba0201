/*
 * Converts mouth shapes to and from their names through one table, and builds the document field
 * codec on those two lookups, so that saved names can be read back.
 */
#include "platform/lipsync/Viseme.h"

#include <array>

#include "platform/engine/FieldCodec.h"

namespace lipsync {
namespace {

// Indexed by the enum's numeric value, so the order here must follow the enum; a swapped pair
// would change the meaning of saved documents.
constexpr std::array<std::string_view, kVisemeCount> kNames = {"Rest", "AI",  "E",  "O", "U",
                                                               "WQ",   "MBP", "FV", "L", "Etc"};

}  // namespace

std::string_view VisemeName(Viseme viseme) {
    // A negative value becomes a huge index in this cast, so the one upper bound check covers both
    // sides.
    const auto index = static_cast<std::size_t>(viseme);
    return index < kNames.size() ? kNames[index] : std::string_view("Rest");
}

std::optional<Viseme> ParseViseme(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Viseme>(i);
    return std::nullopt;
}

}  // namespace lipsync

namespace engine {

bool FieldCodec<lipsync::Viseme, void>::Read(const Json& v, lipsync::Viseme& out, LoadContext& c) {
    std::optional<lipsync::Viseme> viseme = v.is_string() ? lipsync::ParseViseme(v.get<std::string>()) : std::nullopt;
    // On a wrong type or an unknown name `out` keeps its value.
    if (!viseme) return c.TypeError("a mouth shape (Rest, AI, E, O, U, WQ, MBP, FV, L or Etc)", v);
    out = *viseme;
    return true;
}

Json FieldCodec<lipsync::Viseme, void>::Write(lipsync::Viseme v, SaveContext&) {
    return std::string(lipsync::VisemeName(v));
}

}  // namespace engine
