#include <gtest/gtest.h>

#include "platform/engine/Template.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "support/TestWorld.h"
#include "UiDocument.h"

using namespace engine;
using namespace uitest;

namespace {

// Answers any name with a new 4x4 picture, as a sprite or a texture depending on the type asked
// for, and returns null for other types.
struct Pictures : AssetSource {
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) override {
        std::shared_ptr<Asset> found;
        if (type == "Sprite") found = Sprite::Create(std::make_shared<Texture2D>(4, 4));
        if (type == "Texture") found = std::make_shared<Texture2D>(4, 4);
        // The requested name is kept on the asset so that the test can tell which reference led to
        // it.
        if (found) found->name = std::string(name);
        return found;
    }
};

// Every control with its fields, as a screen document gives them.
Json ScreenDocument() {
    // References may point ahead: the button's click list names "Check", which is only defined
    // under the next control. They can therefore be resolved only once the objects exist.
    return Json::array({CanvasObject(
        "Screen", 7,
        {Node("Icon", {Centred({64, 64}), Part("Image", {{"sprite", {{"asset", "star"}, {"type", "Sprite"}}}, {"color", "#FF000080"}})}),
         Node("Photo", {Centred({64, 64}), Part("RawImage", {{"texture", {{"asset", "camera"}, {"type", "Texture"}}}, {"uvRect", {0, 0, 0.5, 1}}})}),
         Node("Ok", {Centred({200, 80}), Part("Image"),
                     Part("Button", {{"interactable", false},
                                     {"colors", {{"disabledColor", "#00FF00"}}},
                                     {"onClick", {{{"target", {{"ref", "Check"}}}, {"operation", "SetActive"}, {"argument", false}}}}})},
              {Node("Label", {Stretched(), Part("Text", {{"text", "<b>OK</b>"}, {"fontSize", 40}, {"raycastTarget", false}})})}),
         Node("Switch", {Centred({80, 80}), Part("Toggle", {{"isOn", false}, {"graphic", {{"ref", "Check"}, {"component", "Image"}}}})},
              {Node("Check", {Stretched(), Part("Image")})}),
         Node("Seek", {Centred({400, 40}), Part("Slider", {{"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"value", 3},
                                                          {"direction", 2}, {"handleRect", {{"ref", "Knob"}}}})},
              {Node("Area", {Stretched()}, {Node("Knob", {Centred({20, 20})})})}),
         Node("Progress", {Centred({400, 20}), Part("Scrollbar", {{"size", 0.25}, {"value", 0.5}, {"handleRect", {{"ref", "Bar"}}}})},
              {Node("Track", {Stretched()}, {Node("Bar", {Stretched()})})}),
         Node("Search", {Centred({400, 80}), Part("Image"),
                         Part("InputField", {{"text", "b1"}, {"characterLimit", 12}, {"textComponent", {{"ref", "Typed"}}}})},
              {Node("Typed", {Stretched(), Part("Text")})}),
         Node("Shelf", {Centred({400, 400}), Part("ScrollRect", {{"content", {{"ref", "Grid"}}}, {"horizontal", false},
                                                                 {"movementType", 2}, {"decelerationRate", 0.2}})},
              {Node("Grid", {Placed({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5, 1}),
                             Part("GridLayoutGroup", {{"cellSize", {180, 240}}, {"constraint", 1}, {"constraintCount", 2}}),
                             Part("ContentSizeFitter", {{"verticalFit", 1}})})})},
        Json::array({Part("CanvasGroup", {{"alpha", 0.5}, {"blocksRaycasts", false}}), Part("RectMask2D")}))});
}

TEST(ControlDocumentTest, EveryControlIsReadFromADocumentAndCopiedWithIt) {
    TestWorld test;
    Pictures pictures;
    DocumentLoadOptions options;
    // The options hold just a pointer, so the source has to outlive the load.
    options.assets = &pictures;
    const auto result = LoadDocument(Json{{"objects", ScreenDocument()}}, options);
    ASSERT_TRUE(result.ok()) << result.errors.front();
    SceneObject* copy = Instantiate(*result.roots.front());
    ASSERT_NE(copy, nullptr);
    // Both trees have the same object names. The original is destroyed and a frame is run so that
    // lookups by name can only find the copy.
    Destroy(result.roots.front());
    test.RunFrames(1);
    ASSERT_EQ(FindObject("Screen"), copy) << "the rest reads the copy";

    EXPECT_EQ(Get<Canvas>("Screen").sortingOrder, 7);
    EXPECT_EQ(Get<CanvasGroup>("Screen").alpha, 0.5f);
    EXPECT_FALSE(Get<CanvasGroup>("Screen").blocksRaycasts);
    EXPECT_EQ(Get<Image>("Icon").sprite->name, "star");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
    EXPECT_EQ(Get<Image>("Icon").color, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(Get<RawImage>("Photo").texture->name, "camera");
    EXPECT_EQ(Get<RawImage>("Photo").uvRect, Vector4(0, 0, 0.5f, 1));
    EXPECT_EQ(Get<Text>("Label").text, "<b>OK</b>");
    EXPECT_FALSE(Get<Text>("Label").raycastTarget);

    auto& ok = Get<Button>("Ok");
    EXPECT_FALSE(ok.IsInteractable());
    EXPECT_EQ(ok.targetGraphic.get(), &Get<Image>("Ok")) << "the graphic on its own object by default";
    EXPECT_EQ(Get<Image>("Ok").tint, Color::Green()) << "tinted with its disabled colour";
    // Invoking the list directly runs it even though the button is not interactable. The entry
    // calls SetActive(false) on "Check".
    ok.onClick.Invoke();
    // FindObject passes over inactive objects, so null means that the copy's check mark was
    // switched off. Had the reference still led to the original, the copy's would be found here.
    EXPECT_EQ(FindObject("Check"), nullptr) << "the click list is bound to the copy's own objects";

    EXPECT_FALSE(Get<Toggle>("Switch").isOn());
    // The object is inactive by now, so it is reached through the hierarchy instead of by name.
    // What is checked is the image's own enabled flag, set by the toggle and separate from the
    // object being inactive.
    EXPECT_FALSE(copy->transform().FindDeep("Check")->sceneObject().GetComponent<Image>()->enabled)
        << "the check mark follows the flag";
    auto& seek = Get<Slider>("Seek");
    EXPECT_EQ(seek.value(), 3);
    EXPECT_EQ(seek.direction, Slider::Direction::BottomToTop);
    // Value 3 in the range 0 to 10 is a fraction of 0.3, placed on the y axis because the slider
    // runs from bottom to top.
    EXPECT_EQ(seek.handleRect->anchorMin(), Vector2(0, 0.3f));
    EXPECT_EQ(Get<Scrollbar>("Progress").size(), 0.25f);
    // The bar takes up 0.25 of the track, which leaves 0.75 to move in; at value 0.5 it starts at
    // 0.75 * 0.5 = 0.375.
    EXPECT_EQ(Get<RectTransform>("Bar").anchorMin().x, 0.375f);
    EXPECT_EQ(Get<InputField>("Search").text(), "b1");
    // The field passes its text on to the text component it refers to, which had none of its own
    // in the document.
    EXPECT_EQ(Get<Text>("Typed").text, "b1");
    auto& shelf = Get<ScrollRect>("Shelf");
    // Compares addresses, so the reference must lead to the copy's own grid and not just to an
    // object of that name.
    EXPECT_EQ(shelf.content.get(), &Get<RectTransform>("Grid"));
    EXPECT_FALSE(shelf.horizontal);
    // The document gives enum fields as plain numbers, here 2 and in the next two checks 1, so
    // renumbering these enums would change what existing documents mean.
    EXPECT_EQ(shelf.movementType, ScrollRect::MovementType::Clamped);
    EXPECT_EQ(Get<GridLayoutGroup>("Grid").constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(Get<ContentSizeFitter>("Grid").verticalFit, ContentSizeFitter::FitMode::PreferredSize);
}

}  // namespace
