/*
 * Checks the catalogue that describes the registered component types as JSON: their fields, with
 * kinds and default values, and their operations. The types are registered, described once, and a
 * few picked out as samples of each sort, from scene components to animator-state behaviours. The
 * same JSON is finally turned into text, of which one piece is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/TypeCatalogue.h"

namespace {

using Json = nlohmann::ordered_json;

// Points into the list passed in, so the result is good only while that list lives unchanged. Null
// means there is no such type, which callers assert on before looking inside.
const Json* TypeNamed(const Json& types, const std::string& name) {
    for (const Json& type : types)
        if (type["type"] == name) return &type;
    return nullptr;
}

const Json* FieldNamed(const Json& type, const std::string& name) {
    for (const Json& field : type["fields"])
        if (field["name"] == name) return &field;
    return nullptr;
}

TEST(TypeCatalogue, ListsEveryComponentWithItsFieldsKindsDefaultsAndOperations) {
    tools::RegisterAllComponentTypes();
    const Json types = tools::DescribeComponentTypes();
    // The order is by type name, which keeps the catalogue the same whatever order the types were
    // registered in.
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end(), [](const Json& a, const Json& b) { return a["type"] < b["type"]; }));

    const Json* rope = TypeNamed(types, "ARRopeLoader");
    ASSERT_TRUE(rope);
    ASSERT_TRUE(FieldNamed(*rope, "delay"));
    EXPECT_EQ((*FieldNamed(*rope, "delay"))["kind"], "number");
    EXPECT_EQ((*FieldNamed(*rope, "delay"))["default"], 1.0);
    EXPECT_EQ((*FieldNamed(*rope, "RopeScript"))["kind"], "reference to Behaviour");

    const Json* reader = TypeNamed(types, "OralComm_P9_Script");
    ASSERT_TRUE(reader);
    EXPECT_EQ((*FieldNamed(*reader, "descList"))["kind"], "list of string");
    EXPECT_EQ((*FieldNamed(*reader, "txtDesc"))["kind"], "object reference");
    // Compares the complete list, so a second operation or a missing "argument" flag fails too.
    // at() throws if the key is absent, whereas [] on a const object requires it to be there.
    EXPECT_EQ(reader->at("operations"), Json::parse(R"([{"name": "FlipPage", "argument": true}])"));

    const Json* select = TypeNamed(types, "SceneSelectClick");
    ASSERT_TRUE(select);
    EXPECT_TRUE(FieldNamed(*select, "scene3")) << "numbered objects are fields of their own names";
    EXPECT_TRUE(TypeNamed(types, "AudioSource")) << "engine components too";
    EXPECT_TRUE(TypeNamed(types, "PrefabUnloader")) << "and the experience root";
    const Json* stateBehaviour = TypeNamed(types, "lmao");
    ASSERT_TRUE(stateBehaviour) << "animator-state behaviours too";
    EXPECT_EQ((*stateBehaviour)["base"], "StateMachineBehaviour");

    const std::string text = tools::FormatComponentTypes(types);
    // One unbroken piece of text: the type on its own line, then its fields indented by two
    // spaces, with nothing between RopeScript and delay.
    EXPECT_NE(text.find("ARRopeLoader\n  RopeScript: reference to Behaviour = null\n  delay: number = 1.0\n"), std::string::npos);
}

}  // namespace
