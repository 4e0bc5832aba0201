/*
 * Turns lip-sync JSON into checked keys and back. Parse stops at the first problem, putting the
 * entry's index before the message ReadKey returns, so a caller gets a whole document or none.
 * Write neither checks nor sorts, and its rounding means a round trip can change values slightly.
 */
#include "platform/lipsync/LipSyncDocument.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace lipsync {
namespace {

using Json = nlohmann::ordered_json;
using DocumentResult = engine::Result<LipSyncDocument>;

// The value to 1/perUnit, written as the shortest decimal that reads back to it.
double Rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

// Reads one key; an empty string when it is sound, else what is wrong with it.
std::string ReadKey(const Json& entry, MouthShapeKey& key) {
    if (!entry.is_object()) return "is not an object";
    const auto time = entry.find("time");
    const std::optional<float> seconds = time == entry.end() ? std::nullopt : engine::FloatOf(*time);
    if (!seconds || *seconds < 0) return "needs \"time\": seconds from 0";
    const auto shape = entry.find("shape");
    const std::optional<Viseme> viseme =
        shape != entry.end() && shape->is_string() ? ParseViseme(shape->get<std::string>()) : std::nullopt;
    if (!viseme) return "needs \"shape\": one of Rest, AI, E, O, U, WQ, MBP, FV, L, Etc";
    key.time = *seconds;
    key.shape = *viseme;
    key.intensity = 1;
    if (const auto intensity = entry.find("intensity"); intensity != entry.end()) {
        // Tested as a number first, since get<double> throws on a string or object.
        if (!intensity->is_number() || !(intensity->get<double>() >= 0 && intensity->get<double>() <= 1))
            return "has an \"intensity\" outside 0 to 1";
        key.intensity = intensity->get<float>();
    }
    return {};
}

}  // namespace

bool LipSyncDocument::IsConfinedPath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    const std::filesystem::path p(path);
    // On Windows "C:a.wav" has a root name and "/a.wav" a root directory, yet neither is absolute,
    // so all three are tested.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path parts are compared: "a..b.wav" passes, while "x/../a.wav" is refused even though
    // it would end up inside the folder.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

engine::Result<LipSyncDocument> LipSyncDocument::Parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into a failure.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return DocumentResult::Fail("not valid JSON");
    if (!json.is_object()) return DocumentResult::Fail("a lip-sync document is a JSON object");
    LipSyncDocument document;
    const auto audio = json.find("audio");
    if (audio == json.end() || !audio->is_string())
        return DocumentResult::Fail("needs \"audio\": the sound file's name");
    document.audio = audio->get<std::string>();
    if (!IsConfinedPath(document.audio))
        return DocumentResult::Fail("\"audio\" must name a file in the document's folder, not " + audio->dump());
    const auto shapes = json.find("shapes");
    if (shapes == json.end() || !shapes->is_array()) return DocumentResult::Fail("needs \"shapes\": an array of keys");
    for (std::size_t i = 0; i < shapes->size(); ++i) {
        MouthShapeKey key;
        if (std::string problem = ReadKey((*shapes)[i], key); !problem.empty())
            return DocumentResult::Fail("shapes[" + std::to_string(i) + "] " + problem);
        document.shapes.push_back(key);
    }
    std::stable_sort(document.shapes.begin(), document.shapes.end(),
                     [](const MouthShapeKey& a, const MouthShapeKey& b) { return a.time < b.time; });
    return DocumentResult::Ok(std::move(document));
}

std::string LipSyncDocument::Write() const {
    Json shapeArray = Json::array();
    for (const MouthShapeKey& key : shapes) {
        // A float 0.12 widened to double is about 0.119999997 and would print that way; rounding
        // to 120 thousandths and dividing gives 0.12.
        Json entry = {{"time", Rounded(key.time, 1000)}, {"shape", std::string(VisemeName(key.shape))}};
        // Left out at exactly 1 because ReadKey fills in 1 when it is missing; 0.996 is still
        // written, as 1.0.
        if (key.intensity != 1) entry["intensity"] = Rounded(key.intensity, 100);
        shapeArray.push_back(std::move(entry));
    }
    // The ordered JSON type keeps "audio" ahead of "shapes". The audio name must be valid UTF-8,
    // or dump throws.
    return Json{{"audio", audio}, {"shapes", std::move(shapeArray)}}.dump(4) + "\n";
}

}  // namespace lipsync
