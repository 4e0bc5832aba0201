/*
 * Turns an animation clip's JSON into an AnimationClip, or into an error that names the clip and
 * the place. Text is parsed first and handed on as a document; the clip's own settings are read,
 * then its curves, then its events, and the first failure drops the whole clip. One reader goes
 * through the entire document, carrying the current place and the first error, so the place has to
 * be set before each curve or event is read. Curves end up with keys in time order, which sampling
 * and the duration rely on.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace engine {

namespace {

// Reading fails with a message naming where in the document it went wrong.
struct ClipReader {
    // The place put in front of an error. FromDocument sets it anew for each curve and event, and
    // Track adds the property once that is known.
    std::string where;
    std::string error;

    // Keeps only the first message, so a caller may fail again with a broader one without hiding
    // the cause: for an event time of "abc", "an event time must be a number" survives the later
    // "an event needs a \"time\"". Returning false lets callers fail in one statement.
    bool Fail(const std::string& message) {
        if (error.empty()) error = where + ": " + message;
        return false;
    }

    bool Number(const Json& v, float& out, const char* what) {
        if (!v.is_number()) return Fail(std::string(what) + " must be a number");
        const auto number = FloatOf(v);
        if (!number) return Fail(std::string(what) + " must be finite");
        out = *number;
        return true;
    }

    // A key value: a number, a boolean or an array of 2 to 4 numbers.
    bool Value(const Json& v, Vector4& out, int& channels) {
        // Channels the key doesn't give stay 0; a boolean or a plain number fills x alone.
        out = Vector4(0);
        if (v.is_boolean()) {
            out.x = v.get<bool>() ? 1.0f : 0.0f;
            channels = 1;
            return true;
        }
        if (v.is_number()) {
            channels = 1;
            return Number(v, out.x, "a key value");
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 4) return Fail("a key value must be a number, a boolean or [x, y(, z(, w))]");
        channels = static_cast<int>(v.size());
        for (int i = 0; i < channels; ++i)
            if (!Number(v[i], out[i], "a key value")) return false;
        return true;
    }

    // "localPosition.y" -> property "localPosition", channel 1.
    static void SplitChannel(AnimationTrack& track) {
        // A suffix counts only when exactly one character follows the last dot. In
        // "material._Color.a" the dot is at 15 and the size is 17, so it is split off;
        // "blendShape.Smile" is left whole.
        const size_t dot = track.property.rfind('.');
        if (dot == std::string::npos || dot + 2 != track.property.size()) return;
        static const std::string xyzw = "xyzw", rgba = "rgba";
        const char c = track.property.back();
        // Both spellings map to the same channels: y and g give 1, w and a give 3. Another letter
        // leaves the property as written.
        const size_t i = xyzw.find(c) != std::string::npos ? xyzw.find(c) : rgba.find(c);
        if (i == std::string::npos) return;
        track.firstChannel = static_cast<int>(i);
        track.property.resize(dot);
    }

    bool Track(const Json& c, AnimationTrack& track) {
        if (!c.is_object()) return Fail("a curve must be an object");
        if (!c.contains("property") || !c["property"].is_string()) return Fail("a curve needs a \"property\"");
        track.property = c["property"].get<std::string>();
        where += " (" + track.property + ")";
        if (c.contains("path") && !c["path"].is_string()) return Fail("\"path\" must be a string");
        if (c.contains("component") && !c["component"].is_string()) return Fail("\"component\" must be a string");
        track.path = c.value("path", "");
        track.component = c.value("component", "");
        SplitChannel(track);
        const std::string mode = c.value("interpolation", "linear");
        if (mode == "linear") track.interpolation = Interpolation::Linear;
        else if (mode == "step") track.interpolation = Interpolation::Step;
        else return Fail("\"interpolation\" must be \"linear\" or \"step\"");
        if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) return Fail("a curve needs \"keys\"");
        // -1 until the first key sets the number of values that the remaining keys must match.
        int channels = -1;
        for (const Json& key : c["keys"]) {
            if (!key.is_object() || !key.contains("time") || !key.contains("value"))
                return Fail("each key is {\"time\": t, \"value\": v}");
            float time;
            Vector4 value;
            int n;
            if (!Number(key["time"], time, "a key time") || !Value(key["value"], value, n)) return false;
            if (channels >= 0 && n != channels) return Fail("every key needs the same number of values");
            // Equal times pass, so two keys at one time make a jump; keys out of order are refused
            // because Sample does a binary search.
            if (!track.times.empty() && time < track.times.back()) return Fail("keys must be in time order");
            channels = n;
            track.times.push_back(time);
            track.values.push_back(value);
        }
        track.channels = channels;
        // The suffix is already gone here, so "localRotation.x" with single numbers is refused
        // too: a quaternion can't be keyed by channel.
        if (track.IsRotation() && channels != 4) return Fail("localRotation keys are quaternions [x, y, z, w]");
        // The values must fit in four channels from the first one on: three values from ".y" end
        // at 1 + 3 = 4 and pass, three from ".z" reach 5 and fail.
        if (track.firstChannel + channels > 4) return Fail("too many values for the chosen channel");
        return true;
    }

    bool Event(const Json& e, AnimationEvent& event) {
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string())
            return Fail("an event needs a \"function\" name");
        event.functionName = e["function"].get<std::string>();
        if (!e.contains("time") || !Number(e["time"], event.time, "an event time")) return Fail("an event needs a \"time\"");
        // An event without an argument is valid and keeps the default Argument.
        if (!e.contains("argument")) return true;
        const Json& a = e["argument"];
        // Integers are tested before numbers in general, since is_number() holds for them as well:
        // 3 stays an int and 3.0 becomes a float.
        if (a.is_boolean()) event.argument = a.get<bool>();
        else if (a.is_number_integer()) event.argument = a.get<int>();
        else if (a.is_number()) event.argument = a.get<float>();
        else if (a.is_string()) event.argument = a.get<std::string>();
        else return Fail("an event argument is a boolean, a number or a string");
        return true;
    }
};

}  // namespace

// Takes the last key of each track, as keys are in time order, and the latest event: tracks ending
// at 1.5 and an event at 2 give 2. A clip with neither lasts 0 seconds.
float AnimationClip::Duration() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& t : tracks)
        if (!t.times.empty()) end = std::max(end, t.times.back());
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::FromDocument(const Json& d, const std::string& documentName) {
    using R = Result<std::shared_ptr<AnimationClip>>;
    ClipReader reader{"animation clip '" + documentName + "'", ""};
    if (!d.is_object()) return R::Fail(reader.where + ": a clip document is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : documentName;
    // Two failures meet here: if the reader recorded no error, the number was read but is
    // negative.
    if (d.contains("length") && (!reader.Number(d["length"], clip->length, "\"length\"") || clip->length < 0))
        return R::Fail(reader.error.empty() ? reader.where + ": \"length\" must not be negative" : reader.error);
    if (d.contains("loop")) {
        if (!d["loop"].is_boolean()) return R::Fail(reader.where + ": \"loop\" must be true or false");
        clip->loop = d["loop"].get<bool>();
    }
    // The clip's own prefix is kept, because the reader's place is overwritten for each curve and
    // event.
    const std::string base = reader.where;
    if (d.contains("curves")) {
        if (!d["curves"].is_array()) return R::Fail(base + ": \"curves\" must be an array");
        for (size_t i = 0; i < d["curves"].size(); ++i) {
            reader.where = base + ", curve " + std::to_string(i);
            AnimationTrack track;
            if (!reader.Track(d["curves"][i], track)) return R::Fail(reader.error);
            clip->tracks.push_back(std::move(track));
        }
    }
    if (d.contains("events")) {
        if (!d["events"].is_array()) return R::Fail(base + ": \"events\" must be an array");
        for (size_t i = 0; i < d["events"].size(); ++i) {
            reader.where = base + ", event " + std::to_string(i);
            AnimationEvent event;
            if (!reader.Event(d["events"][i], event)) return R::Fail(reader.error);
            clip->events.push_back(std::move(event));
        }
        // Events may be written in any order; the stable sort keeps the document's order among
        // those at the same time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return R::Ok(std::move(clip));
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(std::string_view text, const std::string& documentName) {
    // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
    const Json d = Json::parse(text, nullptr, false);
    if (d.is_discarded())
        return Result<std::shared_ptr<AnimationClip>>::Fail("animation clip '" + documentName + "' is not valid JSON");
    return FromDocument(d, documentName);
}

}  // namespace engine
