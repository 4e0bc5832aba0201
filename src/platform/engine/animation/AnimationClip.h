#pragma once
// An animation clip: property tracks over time and events. Clips come from JSON
// documents (see docs/content-format.md) and from glTF 2.0 animations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"
#include "platform/engine/animation/AnimationEvent.h"
#include "platform/engine/animation/AnimationTrack.h"

namespace engine {

using Json = nlohmann::ordered_json;

class AnimationClip final : public Asset {
public:
    std::string_view AssetType() const override { return "AnimationClip"; }

    /// Seconds; 0 means the last key's or event's time.
    float length = 0;
    /// Looping clips start over at their end; others hold their last pose.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    /// In time order.
    std::vector<AnimationEvent> events;

    /// length, or the last key's or event's time when it is 0.
    float Duration() const;
    /// Reads a clip document; the errors name the clip and the place.
    static Result<std::shared_ptr<AnimationClip>> FromJson(std::string_view text, const std::string& documentName);
    /// The same from a parsed document.
    static Result<std::shared_ptr<AnimationClip>> FromDocument(const Json& document, const std::string& documentName);
};

}  // namespace engine
