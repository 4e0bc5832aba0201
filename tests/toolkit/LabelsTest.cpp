/*
 * Runs the label components for a few simulated frames and compares what they show with what the
 * camera sees. Each test places its objects, sets the component's fields, then advances frames or
 * touches the screen, and reads back line points, scales, directions and anchored positions.
 * Expected screen places come from the fixture camera's WorldToScreenPoint, so the checks follow
 * the camera instead of fixed pixel numbers.
 */
#include <glm/geometric.hpp>

#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/text/RichTextLabel.h"
#include "toolkit/CalloutLineLabel.h"
#include "toolkit/ItemLabeler.h"
#include "toolkit/LabelLookAtCam.h"
#include "toolkit/PartLabelerScript.h"
#include "toolkit/StareAtCam.h"
#include "toolkit/TagLabel.h"
#include "toolkit/UILookAtCam.h"
#include "toolkit/ToolkitFixture.h"

namespace {

using namespace engine;

using Labels = ToolkitFixture;

// Forward of a label facing the viewer points away from the camera (its text reads from the back).
void ExpectFacesViewer(const SceneObject& label, const Camera& camera) {
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.5 degrees of error.
    const Vector3 away = glm::normalize(label.transform().position() - camera.transform().position());
    EXPECT_GT(glm::dot(label.transform().forward(), away), 0.999f) << label.name;
}

struct Callout {
    SceneObject* part;
    SceneObject* caption;
    CalloutLineLabel* callout;
    LineRenderer* line;
};

TEST_F(Labels, ACalloutDrawsItsLineOnceOnATapThenShowsItsCaptionAtTheEnd) {
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& caption = CreateObject("Caption", &canvas.transform());
    caption.AddComponent<RectTransform>();
    auto& part = Box("Part");
    auto& lineObject = CreateObject("Callout");
    lineObject.transform().SetPosition({0, 0, 5});
    auto* line = lineObject.AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {2, 1, 0}});
    auto& callout = Add<CalloutLineLabel>(lineObject, [&](CalloutLineLabel& c) {
        c.label = &caption;
        c.target = &part;
        c.speed = 2;
    });
    test.RunFrames(1);
    EXPECT_EQ(line->positionCount(), 0) << "nothing drawn before the tap";
    EXPECT_FALSE(caption.activeSelf());

    // The tap is made by hand, since the line must be seen right after it: its two points have to
    // exist before any more time passes.
    test.input().BeginTouch(0, kCentre);
    test.RunFrames(1);
    test.input().EndTouch(0, kCentre);
    EXPECT_EQ(line->positionCount(), 2);
    // After 0.3 of the 0.5 seconds the moving end is about 0.6 of the way, near x = 1.2 at an even
    // pace. The bounds are wide, so a frame more or less does not matter.
    test.RunFor(0.3);
    EXPECT_FALSE(caption.activeSelf()) << "one segment at speed 2 takes half a second";
    EXPECT_GT(line->GetPosition(1).x, 0.5f);
    EXPECT_LT(line->GetPosition(1).x, 2.0f);
    test.RunFor(0.3);
    EXPECT_TRUE(caption.activeSelf());
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 1, 0));
    // The line's points are local and its object stands at z = 5, so the end (2, 1, 0) is (2, 1,
    // 5) in the world. The caption is expected at half that point's pixel coordinates.
    const Vector3 end = camera->WorldToScreenPoint({2, 1, 5});
    const Vector2 placed = caption.GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(placed.x, end.x / 2, 1e-3f);
    EXPECT_NEAR(placed.y, end.y / 2, 1e-3f);

    test.Tap(kCentre);
    EXPECT_EQ(line->positionCount(), 2) << "a second tap does not draw again";
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 1, 0));
    EXPECT_TRUE(callout.isPlaying);
}

TEST_F(Labels, ATagLabelFollowsItsTargetAndVanishesWhileTheTargetIsInactive) {
    auto& target = CreateObject("Target");
    target.transform().SetPosition({1, 0.5f, 5});
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& tag = CreateObject("Tag", &canvas.transform());
    auto* rect = tag.AddComponent<RectTransform>();
    auto* background = tag.AddComponent<Image>();
    auto* text = CreateObject("Text", &tag.transform()).AddComponent<text::RichTextLabel>();
    Add<TagLabel>(tag, [&](TagLabel& t) {
        t.target = &target;
        t.labelTM = text;
        t.label = "Stamen";
        t.sizeMultiplier = 1.5f;
    });
    // No frame has run yet, so the text, the background and the anchor must be set up as soon as
    // the label is added. Position and scale are checked after a frame.
    EXPECT_EQ(text->text, "Stamen");
    EXPECT_FALSE(background->enabled) << "toggleBackground is off";
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    test.RunFrames(1);
    EXPECT_EQ(tag.transform().localScale(), Vector3(1.5f));
    const Vector3 screen = camera->WorldToScreenPoint(target.transform().position());
    EXPECT_NEAR(rect->anchoredPosition().x, screen.x / 2, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, screen.y / 2, 1e-3f);

    // Hiding is seen as a scale of zero, and the size multiplier must come back afterwards, not a
    // scale of 1.
    target.SetActive(false);
    test.RunFrames(1);
    EXPECT_EQ(tag.transform().localScale(), Vector3(0));
    target.SetActive(true);
    test.RunFrames(1);
    EXPECT_EQ(tag.transform().localScale(), Vector3(1.5f));
}

TEST_F(Labels, LabelsTurnToTheViewerAndAnItemLabelGrowsWithDistance) {
    auto& item = CreateObject("Item");
    item.transform().SetPosition({0, 0, 2});
    item.transform().SetLocalScale(Vector3(2));
    item.AddComponent<ItemLabeler>();
    auto& part = CreateObject("Part");
    part.transform().SetPosition({1, 0, 4});  // level with the camera: both flips agree
    part.AddComponent<PartLabelerScript>();
    auto& stare = CreateObject("Stare");
    stare.transform().SetPosition({-1, 0, 3});
    stare.AddComponent<StareAtCam>();
    EXPECT_EQ(stare.transform().forward(), Vector3(0, 0, 1)) << "enabled before it has found a camera: unchanged";
    std::vector<Ref<SceneObject>> labels;
    for (Vector3 p : {Vector3(2, 0, 6), Vector3(-2, 1, 6)}) {
        auto& label = CreateObject("Label");
        label.transform().SetPosition(p);
        labels.emplace_back(&label);
    }
    // The list is assigned after the component was added, so it must be in place before the first
    // frame is run.
    CreateObject("Labels").AddComponent<LabelLookAtCam>()->LabelList = labels;
    auto& panel = CreateObject("Panel");
    panel.transform().SetPosition({0, -1, 3});
    CreateObject("PanelTurner").AddComponent<UILookAtCam>()->UIPanel = &panel;

    camera->transform().SetPosition({0, 0, 0.5f});  // moved after the labels were made
    test.RunFrames(1);
    EXPECT_NEAR(item.transform().localScale().x, 2 * 1.5f * 0.75f, 1e-4f) << "1.5 units away: 1.125 x its size";
    for (const SceneObject* o : {&item, &part, &stare, labels[0].get(), labels[1].get(), &panel})
        ExpectFacesViewer(*o, *camera);

    // The growth must start from the item's first size, 2, and not from the 2.25 of the frame
    // before: 2 x 1.5 = 3, while growing the last result would give 3.375.
    camera->transform().SetPosition({0, 0, 0});
    test.RunFrames(1);
    EXPECT_NEAR(item.transform().localScale().x, 2 * 1.5f, 1e-4f) << "2 units from the camera: 1.5 x";
}

}  // namespace
