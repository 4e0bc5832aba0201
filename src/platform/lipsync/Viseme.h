#pragma once
// The mouth shapes a lip-sync track is made of: nine visemes, each the look of
// the mouth for a class of speech sounds, plus rest (the closed, neutral mouth).
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/engine/TypeRegistry.h"

namespace lipsync {

enum class Viseme {
    Rest,  ///< silence: the neutral mouth
    AI,    ///< open vowels: "a" of father, "i" of I
    E,     ///< spread vowels: "e" of bed, "ee" of see
    O,     ///< rounded open: "o" of go
    U,     ///< rounded narrow: "oo" of food
    WQ,    ///< pursed lips: "w", "qu"
    MBP,   ///< closed lips: "m", "b", "p"
    FV,    ///< lower lip to the teeth: "f", "v"
    L,     ///< tongue up behind the teeth: "l"
    Etc,   ///< other consonants, the mouth half open: c d g k n r s t th y z
};

/// The number of mouth shapes, rest included.
inline constexpr std::size_t kVisemeCount = 10;

/// The shape's name as documents write it ("Rest", "AI", ... "Etc").
std::string_view VisemeName(Viseme viseme);
/// The shape of that name (exact, case-sensitive), or nothing.
std::optional<Viseme> ParseViseme(std::string_view name);

}  // namespace lipsync

namespace engine {

class LoadContext;
class SaveContext;
template <class T, class Enable>
struct FieldCodec;

/// Mouth shapes are written by name in documents.
template <>
struct FieldCodec<lipsync::Viseme, void> {
    static bool Read(const Json& v, lipsync::Viseme& out, LoadContext& c);
    static Json Write(lipsync::Viseme v, SaveContext& s);
};

}  // namespace engine
