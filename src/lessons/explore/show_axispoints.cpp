/*
 * Works out two label texts from a grid marker's name. OnTriggerEnter gives Read the name of the
 * object touched; Read cuts it at " - ", splits the second part into words and lets two helpers
 * word the labels. A name that Read turns down leaves both labels as they were.
 */
#include "lessons/explore/show_axispoints.h"

#include <map>
#include <sstream>
#include <vector>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/physics/Collider.h"

namespace {

/// The longitude label of a meridian, by its number and mark ("", "K", or the
/// copy number of the 45 meridian's repeated names).
std::optional<std::string> LongitudeOf(const std::string& longitude, const std::string& mark, int copy) {
    if (longitude == "121") return "121 S";
    if (longitude == "180") return "180";
    if (longitude == "0") return "0";
    if (longitude == "90") return mark == "K" ? "90 K" : "90 S";
    if (longitude != "45") return std::nullopt;
    // Here the copy number alone decides and the mark is ignored: "30 - 45 N (2)" becomes "135 K",
    // and a name without a number counts as copy 0. A copy above 3 has no label, so Read gives
    // none.
    static const std::map<int, std::string> copies = {{0, "45 S"}, {1, "45 K"}, {2, "135 K"}, {3, "135 S"}};
    const auto found = copies.find(copy);
    return found == copies.end() ? std::nullopt : std::optional(found->second);
}

/// The latitude label: its number with the hemisphere's letter, "0 E" on the equator.
std::string LatitudeOf(const std::string& latitude, const std::string& hemisphere) {
    if (hemisphere == "EQ" || latitude == "0") return "0 E";
    if (hemisphere == "N") return latitude + " H";
    if (hemisphere == "S") return latitude + " T";
    return latitude;
}

}  // namespace

std::optional<show_axispoints::AxisPoint> show_axispoints::Read(const std::string& markerName) {
    // The poles' names hold no " - " and would be turned down below, so they are matched first.
    if (markerName == "90N") return AxisPoint{"0", "90 H"};
    if (markerName == "90S") return AxisPoint{"90 T", "0"};
    const auto dash = markerName.find(" - ");
    if (dash == std::string::npos) return std::nullopt;
    const std::string latitude = markerName.substr(0, dash);
    std::istringstream rest(markerName.substr(dash + 3));
    std::vector<std::string> words;
    for (std::string word; rest >> word;) words.push_back(word);
    if (words.empty()) return std::nullopt;
    int copy = 0;
    // Only a single character in parentheses counts as a copy number. It is taken off here so that
    // the loop below does not read it as the hemisphere.
    if (words.back().size() == 3 && words.back().front() == '(' && words.back().back() == ')') {
        copy = words.back()[1] - '0';
        words.pop_back();
    }
    std::string mark, hemisphere;
    // Word 0 is the longitude. Of the others, "K" is the mark and the last remaining word becomes
    // the hemisphere.
    for (std::size_t i = 1; i < words.size(); ++i) (words[i] == "K" ? mark : hemisphere) = words[i];
    const auto longitude = LongitudeOf(words[0], mark, copy);
    if (!longitude) return std::nullopt;
    // The content names this one marker with a leading space on its label.
    const std::string shownLongitude = markerName == "45 - 45 N" ? " " + *longitude : *longitude;
    return AxisPoint{shownLongitude, LatitudeOf(latitude, hemisphere)};
}

void show_axispoints::OnTriggerEnter(engine::Collider& other) {
    const auto point = Read(other.sceneObject().name);
    if (!point) return;
    LessonLabel::SetText(longitudeLabel.get(), point->longitude);
    LessonLabel::SetText(latitudeLabel.get(), point->latitude);
}
