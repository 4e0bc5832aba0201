/*
 * Checks how JSON scene documents become live objects and how live trees and templates are copied.
 * Slideshow describes fields of many kinds (nested structs, references, an asset, a curve, a
 * callback list), so one document exercises each of those conversions. Tests load that document or
 * a small broken one, then inspect the objects or the error text. Awake and Next write to a shared
 * vector, which shows the order of the hooks and, for a failed load, that none ran.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> order;

// A plain value, not a component. Its own Describe lets the loader fill list elements and name a
// nested field in errors, as in 'imgList[0].seconds'.
struct Slide {
    std::string caption;
    float seconds = 0;
    static void Describe(TypeBuilder<Slide>& t) { PAGELUME_FIELDS(t, caption, seconds); }
};

// The type name is given twice, for use with an instance and without one; the two must agree with
// each other and with the "type" in the document.
struct Texture : Asset {
    std::string_view AssetType() const override { return "Texture"; }
    static std::string_view StaticAssetType() { return "Texture"; }
};

struct Slideshow : Behaviour {
    std::vector<Slide> imgList;
    bool isAnimated = false;
    Ref<SceneObject> panel;
    Ref<Slideshow> peer;
    Ref<Transform> anchor;
    std::shared_ptr<Texture> cover;
    AnimationCurve ease;
    CallbackList<> onDone;
    // Not listed in Describe, so a document cannot set it; Awake stores here whether the panel
    // reference was already filled.
    bool sawPanelInAwake = false;
    void Awake() override {
        order.push_back("Awake " + name());
        sawPanelInAwake = static_cast<bool>(panel);
    }
    void Next() { order.push_back("Next " + name()); }
    // The names listed here are the keys a document may use under "fields"; a key outside the
    // list, such as 'speed', is an error. Registering Next as an operation lets onDone call it by
    // name.
    static void Describe(TypeBuilder<Slideshow>& t) {
        PAGELUME_FIELDS(t, imgList, isAnimated, panel, peer, anchor, cover, ease, onDone);
        t.Operation("Next", &Slideshow::Next);
    }
};

struct Assets : AssetSource {
    // Knows a single asset, and an empty type matches it too. Each successful call makes a new
    // Texture, so two equal pointers mean a shared asset and not a second lookup.
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) override {
        if (name != "cover" || (!type.empty() && type != "Texture")) return nullptr;
        auto t = std::make_shared<Texture>();
        t->name = "cover";
        return t;
    }
};

// The first component refers to "panel" and "second" before either object appears, so references
// cannot be resolved while reading straight through. The second slide leaves out "seconds" to
// exercise a default.
const char* kDocument = R"({
  "objects": [
    { "id": "show", "name": "Show", "layer": 5, "tag": "Lesson",
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [
        { "type": "Slideshow", "id": "showComp", "fields": {
            "imgList": [ { "caption": "<b>Sun</b>", "seconds": 1.5 }, { "caption": "Moon" } ],
            "isAnimated": true,
            "panel": { "ref": "panel" },
            "peer": { "ref": "second" },
            "anchor": { "ref": "panel" },
            "cover": { "asset": "cover", "type": "Texture" },
            "ease": { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
            "onDone": [ { "target": { "ref": "second", "component": "Slideshow" }, "operation": "Next" } ]
        } }
      ],
      "children": [
        { "id": "panel", "name": "Panel", "active": false },
        { "id": "second", "name": "Second", "components": [ { "type": "Slideshow", "enabled": false } ] }
      ]
    }
  ]
})";

class SceneDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        order.clear();
        // Runs before each test; a name registered again simply refers to the type given last.
        TypeRegistry::Global().Register<Slideshow>("Slideshow");
    }
    // The document name becomes the prefix of error messages. The options hold only a pointer to
    // the asset source, which the fixture keeps alive during the load.
    DocumentLoadResult Load(const std::string& text) {
        DocumentLoadOptions options;
        options.documentName = "lesson.json";
        options.assets = &assets;
        return LoadDocumentText(text, options);
    }
    TestWorld test;
    Assets assets;
};

TEST_F(SceneDocumentTest, LoadsObjectsComponentsAndReferences) {
    Scene* scene = LoadSceneDocument(Json::parse(kDocument), "Lesson", &assets);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetRootObjects().size(), 1u);
    SceneObject& show = *scene->GetRootObjects()[0];
    EXPECT_EQ(show.scene(), scene);
    EXPECT_EQ(show.layer, 5);
    EXPECT_TRUE(show.CompareTag("Lesson"));
    EXPECT_NEAR(show.transform().localEulerAngles().y, 90, 1e-3);
    auto* s = show.GetComponent<Slideshow>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->imgList.size(), 2u);
    EXPECT_EQ(s->imgList[0].caption, "<b>Sun</b>");
    EXPECT_FLOAT_EQ(s->imgList[0].seconds, 1.5f);
    // A field missing from the document keeps the member's initial value, here 0.
    EXPECT_FLOAT_EQ(s->imgList[1].seconds, 0.0f);
    EXPECT_TRUE(s->isAnimated);
    EXPECT_EQ(s->panel.get(), &show.transform().Find("Panel")->sceneObject());
    EXPECT_FALSE(s->panel->activeSelf());
    // The same id "panel" gave an object for the field above and gives a Transform here: the type
    // of the field decides what a reference resolves to.
    EXPECT_EQ(s->anchor.get(), show.transform().Find("Panel"));
    SceneObject& second = show.transform().Find("Second")->sceneObject();
    // The id names the object, and the loader picks the Slideshow on it because peer is a
    // Ref<Slideshow>.
    EXPECT_EQ(s->peer.get(), second.GetComponent<Slideshow>());
    EXPECT_FALSE(second.GetComponent<Slideshow>()->enabled);
    EXPECT_EQ(s->cover->name, "cover");
    // With keys at (0, 0) and (1, 1), the halfway time gives the halfway value.
    EXPECT_FLOAT_EQ(s->ease.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(s->sawPanelInAwake) << "Awake runs after every reference is resolved";
    // The parent wakes before its child, and Second wakes although its component is disabled: the
    // enabled flag does not hold back Awake.
    EXPECT_EQ(order, (std::vector<std::string>{"Awake Show", "Awake Second"}));
    s->onDone.Invoke();
    // The callback also reaches a disabled component.
    EXPECT_EQ(order.back(), "Next Second");
}

TEST_F(SceneDocumentTest, ErrorsNameDocumentObjectAndFieldAndLeaveNothing) {
    // The error is a fragment to be found in the first message, so a case can check the full
    // location or just the reason.
    struct Case {
        const char* document;
        const char* error;
    };
    // Covers unknown types, fields, ids, assets and keys, a wrong value type, a duplicate id, a
    // missing "objects" array and broken JSON. Nested objects are reported by path, as in 'A/B'.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "lesson.json: object 'A': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Slideshow", "fields": {"speed": 1}}]}]}]})",
         "lesson.json: object 'A/B': field 'speed': no such field on Slideshow"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Slideshow", "fields": {"panel": {"ref": "ghost"}}}]}]})",
         "lesson.json: object 'A': field 'panel': reference to unknown id 'ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Slideshow", "fields": {"imgList": [{"seconds": "x"}]}}]}]})",
         "field 'imgList[0].seconds': expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Slideshow", "fields": {"cover": "missing"}}]}]})",
         "no asset 'missing'"},
        {R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})", "the id 'x' is used twice"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object key 'colour'"},
        {R"({"things": []})", "an \"objects\" array"},
        {R"({"objects": [)", "lesson.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        order.clear();
        DocumentLoadResult result = Load(c.document);
        // Must stop the test when the load succeeds, because the next line reads the first error
        // and that list would be empty.
        ASSERT_FALSE(result.ok()) << c.document;
        EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
        EXPECT_TRUE(result.roots.empty());
        EXPECT_TRUE(order.empty()) << "no hook ran for a document that failed";
        // Checked before any frame has run, so objects made ahead of the error are removed at once
        // and not at the end of a frame, as Destroy would do.
        EXPECT_TRUE(test.world().objects().empty()) << c.document;
    }
    // The frame loop must still run after the failed loads.
    test.RunFrames(1);
}

TEST_F(SceneDocumentTest, CopiesRemapInsideReferencesAndKeepOutsideOnes) {
    Scene* scene = LoadSceneDocument(Json::parse(kDocument), "Lesson", &assets);
    ASSERT_NE(scene, nullptr);
    SceneObject& original = *scene->GetRootObjects()[0];
    SceneObject& outside = CreateObject("Outside");
    auto* s = original.GetComponent<Slideshow>();
    s->panel = &outside;  // now a reference out of the copied tree
    SceneObject& holder = CreateObject("Holder");
    // Moves the parent 100 along X, so that local and world positions of the copy differ: 1
    // against 101.
    holder.transform().SetPosition({100, 0, 0});

    SceneObject* copy = Instantiate(original, &holder.transform());
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Slideshow>();
    SceneObject& copySecond = copy->transform().Find("Second")->sceneObject();
    EXPECT_EQ(c->peer.get(), copySecond.GetComponent<Slideshow>()) << "inside reference points into the copy";
    EXPECT_EQ(c->anchor.get(), copy->transform().Find("Panel"));
    EXPECT_EQ(c->panel.get(), &outside) << "outside reference is kept";
    // Compares pointers; a new lookup by name would have made a different Texture.
    EXPECT_EQ(c->cover, s->cover) << "assets are shared, not copied";
    EXPECT_EQ(c->imgList.size(), 2u);
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_NEAR(copy->transform().localPosition().x, 1, 1e-5) << "under a parent the local values are kept";
    c->onDone.Invoke();
    EXPECT_EQ(order.back(), "Next Second");

    // Copies the copy, whose world x is 100 + 1. With no parent given, that world value becomes
    // the root's position.
    SceneObject* rootCopy = Instantiate(*copy);
    ASSERT_NE(rootCopy, nullptr);
    EXPECT_EQ(rootCopy->transform().parent(), nullptr);
    EXPECT_NEAR(rootCopy->transform().position().x, 101, 1e-4) << "a root copy keeps the world pose";
}

TEST_F(SceneDocumentTest, UnlimitedNumbersSurviveACopy) {
    SceneObject& original = CreateObject("Link");
    original.AddComponent<Rigidbody>();
    auto* joint = original.AddComponent<HingeJoint>();
    // JSON has no number for infinity, so a copy that went through plain JSON numbers would lose
    // this value.
    joint->breakForce = std::numeric_limits<float>::infinity();
    SceneObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<HingeJoint>()->breakForce, std::numeric_limits<float>::infinity());
}

TEST_F(SceneDocumentTest, TemplateDocumentsMakeOneObject) {
    Template buttonTemplate("BookButton",
                            Json::parse(R"({"objects": [{"name": "Button", "children": [{"name": "Label"}]}]})"));
    SceneObject& grid = CreateObject("Grid");
    // One template serves repeated calls, and each call builds a separate tree with its own
    // children.
    SceneObject* a = Instantiate(buttonTemplate, &grid.transform());
    SceneObject* b = Instantiate(buttonTemplate, &grid.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(grid.transform().childCount(), 2);
    EXPECT_NE(b->transform().Find("Label"), nullptr);

    Template two("Two", Json::parse(R"({"objects": [{"name": "A"}, {"name": "B"}]})"));
    // Instantiate returns a single object, so a document with two roots gives null and a logged
    // error.
    EXPECT_EQ(Instantiate(two), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "exactly one root object"));
}

}  // namespace
