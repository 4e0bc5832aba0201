/*
 * Parses JSON text into animation clips and animator controllers and checks either the parsed
 * fields or the error text; no frames are run. The good-document tests inspect the returned
 * object, while the bad-document tests walk a table that pairs a document with a fragment its
 * error must contain. Controller documents may name clips instead of holding them, and ClipShelf
 * answers those lookups through the AssetSource interface.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/animation/AnimatorController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Clips by name, as an open bundle would hold them.
struct ClipShelf : AssetSource {
    // The key is the name a document asks for. Entries must not be null, because FindAsset asks
    // the stored asset for its type.
    std::map<std::string, std::shared_ptr<Asset>> assets;
    // The name has to match exactly and the type as well. A known name with another type gives
    // null, the same answer as an unknown name.
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) override {
        auto it = assets.find(std::string(name));
        return it != assets.end() && it->second->AssetType() == type ? it->second : nullptr;
    }
};

TEST(AnimationClipDocument, ReadsTracksEventsAndChannels) {
    // The later event is written first, so the check on events[0] can pass only if parsing sorts
    // them.
    auto clip = AnimationClip::FromJson(R"({"name": "Open", "loop": true, "curves": [
        {"path": "Lid", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]},
        {"property": "localRotation", "interpolation": "step",
         "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 1, "value": [0, 1, 0, 0]}]}],
      "events": [{"time": 1.5, "function": "B"}, {"time": 0.5, "function": "A", "argument": "x"}]})",
                                        "open.json");
    ASSERT_TRUE(clip) << clip.error();
    const AnimationClip& c = *clip.value();
    EXPECT_EQ(c.name, "Open");
    EXPECT_TRUE(c.loop);
    // The document gives no length. The last key is at 2 s in the first curve, later than the
    // second curve's 1 s and the event at 1.5 s.
    EXPECT_FLOAT_EQ(c.Duration(), 2.0f) << "the last key";
    ASSERT_EQ(c.tracks.size(), 2u);
    // The suffix ".y" is cut from the property name and becomes the channel index, counted from x
    // as 0.
    EXPECT_EQ(c.tracks[0].property, "localPosition");
    EXPECT_EQ(c.tracks[0].firstChannel, 1);
    // Time 1 lies half-way between the keys (0, 0) and (2, 1), which gives 0.5. A one-value curve
    // returns it in x, even though it drives channel 1.
    EXPECT_FLOAT_EQ(c.tracks[0].Sample(1).x, 0.5f);
    // Linear blending would have brought w almost to the second key's 0 by 0.99 s; step keeps the
    // first key's 1.
    EXPECT_FLOAT_EQ(c.tracks[1].Sample(0.99f).w, 1.0f) << "step holds the key";
    ASSERT_EQ(c.events.size(), 2u);
    EXPECT_EQ(c.events[0].functionName, "A") << "events sorted by time";
    EXPECT_EQ(std::get<std::string>(c.events[0].argument), "x");
}

TEST(AnimationClipDocument, BadDocumentsSayWhatIsWrong) {
    // Each row breaks one rule, so the fragment shows that the document failed for the intended
    // reason and not for another.
    const struct {
        const char* document;
        const char* fragment;
    } cases[] = {
        {"[1, 2", "not valid JSON"},
        {R"({"curves": [{"keys": [{"time": 0, "value": 1}]}]})", "needs a \"property\""},
        {R"({"curves": [{"property": "x", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 2}]}]})", "time order"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]})",
         "same number of values"},
        {R"({"curves": [{"property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})", "quaternions"},
        {R"({"curves": [{"property": "x", "interpolation": "cubic", "keys": [{"time": 0, "value": 1}]}]})",
         "interpolation"},
        {R"({"events": [{"time": 1}]})", "\"function\""},
        {R"({"length": -1})", "negative"},
    };
    // ASSERT_FALSE ends the test at the first document that is accepted, since error() is read
    // straight after it.
    for (const auto& c : cases) {
        auto clip = AnimationClip::FromJson(c.document, "bad.json");
        ASSERT_FALSE(clip) << c.document;
        EXPECT_NE(clip.error().find("bad.json"), std::string::npos) << clip.error();
        EXPECT_NE(clip.error().find(c.fragment), std::string::npos) << clip.error();
    }
}

TEST(AnimatorControllerDocument, NamedClipsComeFromTheAssets) {
    ClipShelf shelf;
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "Walk";
    shelf.assets["Walk"] = walk;
    // "Stand" has no clip and is still a valid state. It is listed second, so its index is 1, both
    // as the default and when found by its full path.
    auto controller = AnimatorController::FromJson(
        R"({"layers": [{"states": [{"name": "Walk", "clip": "Walk"}, {"name": "Stand"}], "defaultState": "Stand"}]})",
        "walker", &shelf);
    ASSERT_TRUE(controller) << controller.error();
    // This compares pointers: the state shares the very clip the shelf handed out, not a copy.
    EXPECT_EQ(controller.value()->layers[0].states[0].motion, walk);
    EXPECT_EQ(controller.value()->layers[0].defaultState, 1);
    EXPECT_EQ(controller.value()->layers[0].FindState("Base Layer.Stand"), 1);
}

TEST(AnimatorControllerDocument, BadGraphsAreRefusedWhole) {
    // No asset source is passed for these documents, so a clip given by name, such as 'Missing',
    // cannot be found.
    const struct {
        const char* document;
        const char* fragment;
    } cases[] = {
        {R"({"layers": []})", "needs \"layers\""},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})", "no animation clip 'Missing'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "no state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "conditions or an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "If"}]}]}]}]})",
         "no parameter 'p'"},
        {R"({"parameters": [{"name": "n", "type": "Int"}], "layers": [{"states": [{"name": "A", "transitions": [
            {"to": "A", "conditions": [{"parameter": "n", "mode": "If"}]}]}]}]})",
         "does not suit"},
        {R"({"parameters": [{"name": "n", "type": "Colour"}], "layers": [{"states": [{"name": "A"}]}]})", "type must be"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "two states"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "NoSuchBehaviour"}]}]}]})",
         "no state behaviour type"},
        {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})", "no default state 'Z'"},
    };
    for (const auto& c : cases) {
        auto controller = AnimatorController::FromJson(c.document, "graph.json");
        ASSERT_FALSE(controller) << c.document;
        // The source name given to FromJson has to appear in the message, so that a reader can
        // tell which document failed.
        EXPECT_NE(controller.error().find("graph.json"), std::string::npos) << controller.error();
        EXPECT_NE(controller.error().find(c.fragment), std::string::npos) << controller.error();
    }
}

}  // namespace
