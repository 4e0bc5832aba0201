/*
 * Turns a JSON document into a controller's state machine graph, checking it as it goes, and finds
 * states and parameters by name. FromJson parses the text and hands it to a ControllerReader,
 * which reads the parameters first, then each layer's states, then the transitions. That order
 * matters: conditions and speed parameters are checked against the parameters already stored, and
 * destinations are turned into indices of states already stored. A failing step returns false up
 * the chain, and the reader's error, with its place in the document, becomes the failed Result.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace engine {

// The first match wins and the comparison is exact. In a layer named "Base Layer", both "Run" and
// "Base Layer.Run" find the state "Run".
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName || name + "." + states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The reader refuses duplicate names, so a hit is unique in a controller read from JSON. In one
// built in code the first of several wins.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

namespace {

// Reads the document, stopping at the first error with its place.
class ControllerReader {
public:
    // The asset source is borrowed and may be null. Clips given by name then fail to load, while
    // clips written as objects are still read.
    ControllerReader(std::string documentName, AssetSource* clips) : where_(std::move(documentName)), clips_(clips) {}

    // Empty until the first failure; meaningful once Read has returned false.
    std::string error;

    // Fills the controller in place, so after false it may hold some parameters and layers and has
    // to be thrown away.
    bool Read(const Json& d, AnimatorController& c) {
        if (!d.is_object()) return Fail("a controller document is a JSON object");
        // A missing name, or one that isn't a string, falls back to the document's name and is no
        // error.
        c.name = d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : where_;
        if (d.contains("parameters") && !Parameters(d["parameters"], c)) return false;
        if (!d.contains("layers") || !d["layers"].is_array() || d["layers"].empty())
            return Fail("a controller needs \"layers\"");
        // A layer is built on the side and appended once it is complete. The controller goes along
        // so that the layer can look up parameters.
        for (size_t i = 0; i < d["layers"].size(); ++i) {
            AnimatorControllerLayer layer;
            if (!Layer(d["layers"][i], c, layer, i)) return false;
            c.layers.push_back(std::move(layer));
        }
        return true;
    }

private:
    // Keeps the first message only, so an outer step can report its own failure without hiding the
    // more exact one from inside. Returning false lets callers write "return Fail(...)". In
    // document 'door' a bad speed gives: animator controller 'door', layer 0, state 'Open':
    // "speed" must be a number.
    bool Fail(const std::string& message) {
        if (error.empty()) error = "animator controller '" + where_ + "'" + (place_.empty() ? "" : ", " + place_) + ": " + message;
        return false;
    }

    // A missing key succeeds and leaves the output alone, so the defaults are the ones in the
    // structs' member initialisers. Flag and an optional Text work the same way.
    bool Number(const Json& o, const char* key, float& out) {
        if (!o.contains(key)) return true;
        const auto number = FloatOf(o[key]);
        if (!number) return Fail(std::string("\"") + key + "\" must be a number");
        out = *number;
        return true;
    }

    bool Flag(const Json& o, const char* key, bool& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        out = o[key].get<bool>();
        return true;
    }

    // Required means the key must be present; an empty string passes.
    bool Text(const Json& o, const char* key, std::string& out, bool required) {
        if (!o.contains(key)) return required ? Fail(std::string("needs \"") + key + "\"") : true;
        if (!o[key].is_string()) return Fail(std::string("\"") + key + "\" must be a string");
        out = o[key].get<std::string>();
        return true;
    }

    bool Parameters(const Json& list, AnimatorController& c) {
        if (!list.is_array()) return Fail("\"parameters\" must be an array");
        for (const Json& p : list) {
            // The count so far is the zero-based index of the entry being read, since each
            // finished parameter is appended.
            place_ = "parameter " + std::to_string(c.parameters.size());
            AnimatorControllerParameter param;
            std::string type;
            if (!p.is_object()) return Fail("a parameter is an object");
            if (!Text(p, "name", param.name, true) || !Text(p, "type", type, true)) return false;
            // Conditions refer to parameters by name, so a second one with the same name could
            // never be reached.
            if (c.FindParameter(param.name) >= 0) return Fail("two parameters are named '" + param.name + "'");
            using T = AnimatorControllerParameterType;
            if (type == "Float") param.type = T::Float;
            else if (type == "Int") param.type = T::Int;
            else if (type == "Bool") param.type = T::Bool;
            else if (type == "Trigger") param.type = T::Trigger;
            else return Fail("type must be Float, Int, Bool or Trigger");
            // The default's JSON type must fit the parameter: an Int takes 1 but not 1.0. A
            // trigger has no matching case, so giving it a default is an error.
            if (p.contains("default")) {
                const Json& v = p["default"];
                if (param.type == T::Bool && v.is_boolean()) param.defaultBool = v.get<bool>();
                else if (param.type == T::Int && v.is_number_integer()) param.defaultInt = v.get<int>();
                else if (param.type == T::Float && FloatOf(v)) param.defaultFloat = *FloatOf(v);
                else return Fail("\"default\" does not suit a " + type);
            }
            c.parameters.push_back(std::move(param));
        }
        // Otherwise an error about "layers" would be blamed on the last parameter.
        place_.clear();
        return true;
    }

    // Null leaves the state without a clip. An object is read in place, under a name made of the
    // document and the current place, and a string is looked up in the asset source.
    bool Clip(const Json& v, std::shared_ptr<AnimationClip>& out) {
        if (v.is_null()) return true;
        if (v.is_object()) {
            auto clip = AnimationClip::FromDocument(v, where_ + " " + place_);
            if (!clip) return Fail(clip.error());
            out = clip.value();
            return true;
        }
        if (!v.is_string()) return Fail("\"clip\" is a clip name or a clip document");
        const std::string clipName = v.get<std::string>();
        // The cast gives null for an asset of another type, which is then reported like a missing
        // clip.
        out = clips_ ? std::dynamic_pointer_cast<AnimationClip>(clips_->FindAsset(clipName, "AnimationClip")) : nullptr;
        return out ? true : Fail("no animation clip '" + clipName + "'");
    }

    bool Condition(const Json& j, const AnimatorController& c, AnimatorCondition& cond) {
        std::string mode;
        if (!j.is_object()) return Fail("a condition is an object");
        if (!Text(j, "parameter", cond.parameter, true) || !Text(j, "mode", mode, true) ||
            !Number(j, "threshold", cond.threshold))
            return false;
        // The index serves only to check the parameter's type below; the condition itself keeps
        // the name.
        const int p = c.FindParameter(cond.parameter);
        if (p < 0) return Fail("no parameter '" + cond.parameter + "'");
        using M = AnimatorConditionMode;
        static const std::pair<const char*, M> modes[] = {{"If", M::If},           {"IfNot", M::IfNot},
                                                          {"Greater", M::Greater}, {"Less", M::Less},
                                                          {"Equals", M::Equals},   {"NotEqual", M::NotEqual}};
        for (const auto& [n, m] : modes)
            if (mode == n) cond.mode = m;
        // The mode starts out as If, so without this check a misspelt mode would silently be taken
        // for If.
        if (std::none_of(std::begin(modes), std::end(modes), [&](const auto& m) { return mode == m.first; }))
            return Fail("mode must be If, IfNot, Greater, Less, Equals or NotEqual");
        const auto type = c.parameters[p].type;
        const bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        // Bool and Trigger take If and IfNot, Float and Int the other four. Greater on a Bool
        // compares true with false here and fails.
        if (flag != (cond.mode == M::If || cond.mode == M::IfNot))
            return Fail("mode " + mode + " does not suit the parameter '" + cond.parameter + "'");
        return true;
    }

    // Needs the layer's complete list of states, since the destination is stored as an index into
    // it. A transition therefore stays within its layer.
    bool Transition(const Json& j, const AnimatorController& c, const AnimatorControllerLayer& layer,
                    AnimatorStateTransition& t) {
        std::string to;
        if (!j.is_object()) return Fail("a transition is an object");
        if (!Text(j, "to", to, true)) return false;
        t.destination = layer.FindState(to);
        if (t.destination < 0) return Fail("no state '" + to + "' to go to");
        if (!Flag(j, "hasExitTime", t.hasExitTime) || !Number(j, "exitTime", t.exitTime) ||
            !Number(j, "duration", t.duration) || !Flag(j, "fixedDuration", t.hasFixedDuration) ||
            !Number(j, "offset", t.offset) || !Flag(j, "canTransitionToSelf", t.canTransitionToSelf))
            return false;
        if (t.duration < 0) return Fail("\"duration\" must not be negative");
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) return Fail("\"conditions\" must be an array");
            for (const Json& cj : j["conditions"]) {
                AnimatorCondition cond;
                if (!Condition(cj, c, cond)) return false;
                t.conditions.push_back(std::move(cond));
            }
        }
        // With neither, nothing would say when to leave. Giving "exitTime" alone isn't enough,
        // because hasExitTime is false unless set.
        if (t.conditions.empty() && !t.hasExitTime) return Fail("a transition needs conditions or an exit time");
        return true;
    }

    bool Behaviours(const Json& list, AnimatorState& state) {
        if (!list.is_array()) return Fail("\"behaviours\" must be an array");
        for (const Json& b : list) {
            std::string type;
            // When the type is missing, Text has already recorded its own message and that one is
            // kept; this text appears for an entry that isn't an object.
            if (!b.is_object() || !Text(b, "type", type, true)) return Fail("a behaviour is {\"type\": name}");
            std::string problem;
            // The type and fields are handed over while loading, so a refusal fails the whole
            // document, with the reason in problem. Missing fields count as an empty object.
            auto factory = StateMachineBehaviour::Prepare(type, b.contains("fields") ? b["fields"] : Json::object(), problem);
            if (!factory) return Fail(problem);
            state.behaviours.push_back(std::move(factory));
        }
        return true;
    }

    // States first (so transitions can name any of them), then transitions.
    bool Layer(const Json& j, const AnimatorController& c, AnimatorControllerLayer& layer, size_t index) {
        place_ = "layer " + std::to_string(index);
        if (!j.is_object()) return Fail("a layer is an object");
        // The layer's name has to be known before the states are read, because FindState also
        // matches "Layer.State".
        if (!Text(j, "name", layer.name, false) || !Number(j, "weight", layer.defaultWeight)) return false;
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return Fail("a layer needs \"states\"");
        for (const Json& s : j["states"]) {
            AnimatorState state;
            place_ = "layer " + std::to_string(index) + ", state " + std::to_string(layer.states.size());
            if (!s.is_object() || !Text(s, "name", state.name, true)) return Fail("a state needs a \"name\"");
            // From here on errors name the state instead of giving its number.
            place_ = "layer " + std::to_string(index) + ", state '" + state.name + "'";
            // This also catches a clash with a path: in layer "L" with a state "A", a later state
            // called "L.A" is refused.
            if (layer.FindState(state.name) >= 0) return Fail("two states have this name");
            if (!Text(s, "tag", state.tag, false) || !Number(s, "speed", state.speed) ||
                !Text(s, "speedParameter", state.speedParameter, false))
                return false;
            if (!state.speedParameter.empty() && c.FindParameter(state.speedParameter) < 0)
                return Fail("no parameter '" + state.speedParameter + "'");
            if (s.contains("clip") && !Clip(s["clip"], state.motion)) return false;
            if (s.contains("behaviours") && !Behaviours(s["behaviours"], state)) return false;
            layer.states.push_back(std::move(state));
        }
        // The first pass added exactly one state per entry or failed, so index i means the same
        // state in the JSON and in the layer.
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const Json& s = j["states"][i];
            place_ = "layer " + std::to_string(index) + ", state '" + layer.states[i].name + "'";
            if (!s.contains("transitions")) continue;
            if (!s["transitions"].is_array()) return Fail("\"transitions\" must be an array");
            for (const Json& tj : s["transitions"]) {
                AnimatorStateTransition t;
                if (!Transition(tj, c, layer, t)) return false;
                layer.states[i].transitions.push_back(std::move(t));
            }
        }
        // Errors below belong to the layer, not to the last state visited.
        place_ = "layer " + std::to_string(index);
        if (j.contains("anyStateTransitions")) {
            if (!j["anyStateTransitions"].is_array()) return Fail("\"anyStateTransitions\" must be an array");
            for (const Json& tj : j["anyStateTransitions"]) {
                AnimatorStateTransition t;
                if (!Transition(tj, c, layer, t)) return false;
                layer.anyStateTransitions.push_back(std::move(t));
            }
        }
        // Without "defaultState" the first state is used; the list was checked above to be
        // non-empty.
        std::string defaultState = layer.states.front().name;
        if (!Text(j, "defaultState", defaultState, false)) return false;
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0) return Fail("no default state '" + defaultState + "'");
        return true;
    }

    std::string where_;
    // Where reading has got to, for error messages; empty outside parameters and layers.
    std::string place_;
    AssetSource* clips_;
};

}  // namespace

Result<std::shared_ptr<AnimatorController>> AnimatorController::FromJson(std::string_view text,
                                                                         const std::string& documentName,
                                                                         AssetSource* clips) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    // With exceptions turned off, bad syntax gives a discarded value, tested next, instead of a
    // throw.
    const Json d = Json::parse(text, nullptr, false);
    if (d.is_discarded()) return R::Fail("animator controller '" + documentName + "' is not valid JSON");
    auto controller = std::make_shared<AnimatorController>();
    ControllerReader reader(documentName, clips);
    // On failure the half-filled controller is released here, as nothing else holds it.
    if (!reader.Read(d, *controller)) return R::Fail(reader.error);
    return R::Ok(std::move(controller));
}

}  // namespace engine
