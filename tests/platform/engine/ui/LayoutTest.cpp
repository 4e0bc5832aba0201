/*
 * Checks where rectangles end up on the screen, from plain anchors through canvas scaling and
 * re-parenting to grids that size their content. The tests load small scenes, change fields or
 * transforms, and compare world corners with numbers worked out by hand. Most checks go through
 * Corners, which forces a canvas update first; a value read directly, such as a rect or scale
 * factor, relies on such an update having run since the last change. The origin is the bottom left
 * of the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "UiDocument.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize({1000, 800}); }
    /// Bottom-left and top-right world corners.
    static std::pair<Vector2, Vector2> Corners(std::string_view name) {
        // Brings the layout up to date, so a test can change a field and ask for corners at once.
        // Of the four corners, index 0 is the bottom left and index 2 the one opposite.
        Canvas::ForceUpdateCanvases();
        const auto c = Get<RectTransform>(name).GetWorldCorners();
        return {Vector2(c[0]), Vector2(c[2])};
    }
    TestWorld test;
};

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceARectangleInItsParent) {
    struct Case {
        Json anchorMin, anchorMax, pivot, position, size;
        Vector2 bottomLeft, topRight;
    };
    // The parent: 400 x 200 in the middle of a 1000 x 800 screen, so from (300, 300) to (700, 500).
    const std::vector<Case> cases{
        {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 50}, {450, 375}, {550, 425}},
        {{0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-20, -20}, {310, 310}, {690, 490}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, {310, 440}, {360, 490}},
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 40}, {670, 300}, {700, 340}},
        {{0, 0.5}, {1, 0.5}, {0.5, 0.5}, {0, 20}, {0, 60}, {300, 390}, {700, 450}},
    };
    // A side is the anchors' span in the parent plus the size, and the pivot sits at the anchor
    // point plus the position. In the second case the width is 400 - 20 = 380, from 310 to 690. In
    // the last the centre is at y 400 + 20 = 420, and a height of 60 gives 390 to 450.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string name = "Child" + std::to_string(i);
        // Earlier cases stay in the scene, so the names carry the case number to keep lookups
        // apart. Placed takes size, position, pivot, which is not the order of the fields in Case.
        Load({CanvasObject("Canvas" + std::to_string(i), 0,
                           {Node("Parent" + std::to_string(i), {Centred({400, 200})},
                                   {Node(name, {Placed(c.anchorMin, c.anchorMax, c.size, c.position, c.pivot)})})})});
        const auto [bottomLeft, topRight] = Corners(name);
        EXPECT_EQ(bottomLeft, c.bottomLeft) << "case " << i;
        EXPECT_EQ(topRight, c.topRight) << "case " << i;
    }
}

TEST_F(LayoutTest, TheScalerMakesTheReferenceResolutionFitTheScreen) {
    struct Case {
        glm::ivec2 screen;
        CanvasScaler::ScaleMode mode;
        float match;
        float factor;
        // Only the last two cases give a value; the others keep this default.
        CanvasScaler::ScreenMatchMode matchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    };
    constexpr auto expand = CanvasScaler::ScreenMatchMode::Expand;
    // Against the reference of 1080 x 1920, a 2160 x 1920 screen has the ratios 2 in width and 1
    // in height: match 0 takes 2, match 1 takes 1 and 0.5 their geometric mean, the root of 2.
    // Expand takes the smaller ratio: 960 / 1080 = 0.889 against 540 / 1920 = 0.281 gives 0.281.
    // The constant mode ignores the screen and uses the component's own 1.5.
    const std::vector<Case> cases{
        {{1080, 1920}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1},
        {{540, 960}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 0.5f},
        {{2160, 1920}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 2},
        {{2160, 1920}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 1},
        {{2160, 1920}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(2.0f)},
        {{2160, 1920}, CanvasScaler::ScaleMode::ConstantPixelSize, 0, 1.5f},
        {{960, 540}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 540 / 1920.0f, expand},  // fits the height
        {{1080, 2400}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1, expand},             // fits the width
    };
    Load({CanvasObject("Canvas", 0, {Node("Fill", {Stretched()})},
                       {Part("CanvasScaler", {{"referenceResolution", {1080, 1920}}, {"scaleFactor", 1.5}})})});
    auto& scaler = Get<CanvasScaler>("Canvas");
    for (const Case& c : cases) {
        // One canvas serves all cases, so every setting is written each time; one left over from
        // the case before could change the factor.
        Screen::SetSize(c.screen);
        scaler.uiScaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.screenMatchMode = c.matchMode;
        // Has to come before the checks, as it forces the update that they read the results of.
        const auto [bottomLeft, topRight] = Corners("Fill");
        EXPECT_NEAR(Get<Canvas>("Canvas").scaleFactor, c.factor, 1e-5) << c.screen.x << "x" << c.screen.y;
        // The canvas measures itself in scaled units: 2160 pixels at factor 2 are 1080 units.
        EXPECT_NEAR(Get<RectTransform>("Canvas").rect().width, c.screen.x / c.factor, 1e-2);
        EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
        EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
        EXPECT_NEAR(topRight.x, c.screen.x, 1e-2) << "a stretched child covers the screen in pixels";
        EXPECT_NEAR(topRight.y, c.screen.y, 1e-2);
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Load({CanvasObject("Canvas", 0,
                       {Node("A", {Centred({200, 200}, {-200, 0})}), Node("B", {Centred({200, 200}, {200, 0})},
                                                                          {Node("Box", {Centred({50, 50})})})})});
    auto& box = Get<RectTransform>("Box");
    box.transform().SetLocalPosition(box.transform().localPosition() + Vector3(5, 7, 0));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(box.anchoredPosition(), Vector2(5, 7));
    const auto before = Corners("Box");
    box.transform().SetParent(&FindObject("A")->transform(), true);
    EXPECT_EQ(Corners("Box"), before) << "re-parented with the world position kept";
    // The box stayed at (705, 407) in the world. A's centre is at (300, 400), which leaves (405,
    // 7).
    EXPECT_EQ(box.anchoredPosition(), Vector2(405, 7));
    box.SetAnchoredPosition({0, 0});
    EXPECT_EQ(Vector2(box.transform().position()), Vector2(300, 400)) << "a setter places at once";
}

TEST_F(LayoutTest, TheGridPlacesActiveChildrenInTheirOrderAndTheContentGrows) {
    Json cells = Json::array();
    for (int i = 0; i < 7; ++i) cells.push_back(Node("Cell" + std::to_string(i), {Centred({10, 10})}));
    // An inactive cell takes no slot, so Cell5 follows directly after Cell3.
    cells[4]["active"] = false;
    Load({CanvasObject("Canvas", 0,
                       {Node("Content", {Placed({0, 1}, {0, 1}, {330, 0}, {100, -100}, {0, 1}),
                                           Part("GridLayoutGroup", {{"cellSize", {100, 50}},
                                                                         {"spacing", {10, 10}},
                                                                         {"padding", {{"left", 5}, {"top", 5}, {"bottom", 5}}}}),
                                           Part("ContentSizeFitter", {{"verticalFit", 1}})},
                               cells)})});
    // The content's top-left corner is at (100, 700): three columns of 100 fit 330 less the padding.
    const std::vector<std::pair<const char*, Vector2>> expected{
        {"Cell0", {105, 645}}, {"Cell1", {215, 645}}, {"Cell2", {325, 645}},
        {"Cell3", {105, 585}}, {"Cell5", {215, 585}}, {"Cell6", {325, 585}}};
    // Three columns need 3 x 100 + 2 x 10 = 320 of the 325 left after padding; a fourth would need
    // 430. The first row's bottom is at 700 - 5 - 50 = 645 and the second's 50 + 10 lower, at 585.
    for (const auto& [name, bottomLeft] : expected) EXPECT_EQ(Corners(name).first, bottomLeft) << name;
    EXPECT_EQ(Get<RectTransform>("Content").rect().height, 5 + 50 + 10 + 50 + 5);
    // Three columns would still fit, but the fixed count of two wins, so the six active cells fill
    // three rows.
    Get<GridLayoutGroup>("Content").constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    FindObject("Cell6")->transform().SetAsFirstSibling();
    EXPECT_EQ(Corners("Cell6").first, Vector2(105, 645)) << "the order of the children is the order of the cells";
    EXPECT_EQ(Corners("Cell0").first, Vector2(215, 645));
    EXPECT_EQ(Get<RectTransform>("Content").rect().height, 5 + 3 * 50 + 2 * 10 + 5) << "two columns, three rows";
}

}  // namespace
