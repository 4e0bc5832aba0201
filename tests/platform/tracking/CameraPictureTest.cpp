// The camera picture behind the AR camera: it fills the window with its aspect kept,
// and content on a tracked page is drawn over the page in that picture.
#include "TrackingFixture.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/tracking/SharedFrameSource.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tracking::testing {
namespace {

// Runs the tracking and rendering systems together on a synthetic camera, once for each window
// size. The expected positions are worked out here from the true page pose and the fill rule,
// separately from the renderer.
class CameraPictureTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        std::string error;
        if (!test.world().System<engine::RenderSystem>().StartOffscreen(window(), &error))
            GTEST_SKIP() << "no offscreen rendering here: " << error;
        RegisterTrackingComponents(engine::TypeRegistry::Global());
        scene = std::make_shared<SyntheticSource>(TestIntrinsics());
        scene->AddPage("page1", TestPage(1), kPageWidth);
        system = &test.world().System<TrackingSystem>();
        // Set before the AR behaviour is added, so that the system takes its pictures from this
        // scene. Sharing the scene lets the test place pages in it and ask for their true pose
        // while the system reads from it.
        system->SetFrameSourceFactory([this] { return std::make_unique<SharedFrameSource>(scene); });
        system->SetLockstep(true);

        engine::SceneObject& object = engine::CreateObject("ARCamera");
        // A camera away from the origin and turned, so that a pose wrongly taken as relative to
        // the world would put the box in the wrong place.
        object.transform().SetPosition({1, 2, 3});
        object.transform().SetRotation(engine::AngleAxis(30, {0, 1, 0}));
        camera = object.AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color::Black();
        ar = object.AddComponent<ARBehaviour>();
        test.RunFrames(1);
        auto ds = system->CreateDataSet();
        ASSERT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute));
        ASSERT_TRUE(system->ActivateDataSet(ds));
        // `page` stays null when no trackable has this name; the test checks that before using it.
        for (TrackableBehaviour* t : system->States().GetTrackableBehaviours())
            if (t->TrackableName() == "page1") page = t;
        // Target 1 of the shared dataset is "page1", the page shown by this scene.
        pageHeight = ds->Targets()[1].height;
    }

    glm::ivec2 window() const { return GetParam(); }

    // A flat red box on the page's middle: `share` of the page's width and height.
    void PutBoxOnThePage(float share) {
        engine::SceneObject& box = engine::CreateObject("Box", &page->transform());
        // Raised by half its thickness of 0.002, the box stands on the page plane and does not cut
        // through it. Being a child of the page, it moves with the tracked pose.
        box.transform().SetLocalPosition({0, 0.001f, 0});
        box.transform().SetLocalScale({kPageWidth * share, 0.002f, pageHeight * share});
        box.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube();
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetColor(engine::Color::Red());
        box.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }

    // The picture pixel (x right, y down) showing the page point at (u, v) of its half
    // extents (x to the page's right, y towards its bottom edge) in the shown frame.
    glm::vec2 PicturePointOnPage(float u, float v) const {
        // The truth is taken at the timestamp of the frame on the screen, not at the current time,
        // so the expected point belongs to the picture being compared.
        const auto truth = scene->Truth(system->Background().Shown()->timestamp);
        EXPECT_EQ(truth.size(), 1u);
        const glm::vec3 local(u * kPageWidth / 2, v * pageHeight / 2, 0);
        return TestIntrinsics().Project(truth[0].pose.rotation * local + truth[0].pose.translation);
    }

    // Where a picture pixel lands in the window (from the bottom left) when the picture
    // fills the window with its aspect kept and the overflow cut off evenly.
    glm::ivec2 ScreenPointOf(glm::vec2 picture) const {
        const glm::vec2 size(640, 480), view(window());
        // The larger ratio fills the window. At 540 x 960 it is max(0.84, 2) = 2, so 270 of the
        // 640 picture columns show and 185 are cut on each side; at 960 x 540 it is 1.5, and 60
        // rows are cut at the top and at the bottom.
        const float scale = std::max(view.x / size.x, view.y / size.y);
        // The halves move between pixel indices and pixel centres. At scale 2 in the 540 x 960
        // window, picture x 320 gives (320.5 - 320) * 2 + 270 - 0.5 = 270.5.
        const glm::vec2 fromTop = (picture + 0.5f - size / 2.0f) * scale + view / 2.0f - 0.5f;
        // Picture rows count from the top and screen rows from the bottom, so y is turned round
        // here.
        return {std::lround(fromTop.x), std::lround(view.y - 1 - fromTop.y)};
    }

    // The mean grey-level difference between the window, away from the box, and the shown
    // picture sampled where the fill puts it.
    double PictureDifference(const engine::Texture2D& screen) const {
        const Image& picture = system->Background().Shown()->image;
        const glm::vec2 size(640, 480), view(window());
        const float scale = std::max(view.x / size.x, view.y / size.y);
        auto grey = [&](int x, int y) {
            // Interpolation also reads the neighbour to the right and below, which may lie outside
            // the picture at its edge.
            x = std::clamp(x, 0, picture.width - 1), y = std::clamp(y, 0, picture.height - 1);
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * picture.channels;
            // A colour picture is judged by its green channel, matching the `shown.g` it is
            // compared with; a grey one has a single value to offer.
            return picture.channels == 3 ? picture.pixels[i + 1] : picture.pixels[i];
        };
        double sum = 0;
        int count = 0;
        // A coarse grid is enough for a mean: either window size gives 24 * 42 = 1008 sample
        // points.
        for (int y = 5; y < window().y; y += 23)
            for (int x = 5; x < window().x; x += 23) {
                const engine::Color shown = screen.GetPixel(x, y);
                // The box hides the picture, so its pixels say nothing about the background.
                if (IsRed(shown)) continue;
                const glm::vec2 fromTop(x, view.y - 1 - y);
                // The inverse of ScreenPointOf: from a window pixel back to a fractional picture
                // position. Both must use the same scale and half-pixel shifts.
                const glm::vec2 at = (fromTop + 0.5f - view / 2.0f) / scale + size / 2.0f - 0.5f;
                const int x0 = static_cast<int>(std::floor(at.x)), y0 = static_cast<int>(std::floor(at.y));
                const float fx = at.x - x0, fy = at.y - y0;
                // Blends the four surrounding pixels by the fractions fx and fy, since the picture
                // is enlarged and most samples fall between its pixels.
                const float expected = (grey(x0, y0) * (1 - fx) + grey(x0 + 1, y0) * fx) * (1 - fy) +
                                       (grey(x0, y0 + 1) * (1 - fx) + grey(x0 + 1, y0 + 1) * fx) * fy;
                sum += std::abs(shown.g * 255 - expected);
                ++count;
            }
        // With no samples the sum is 0 and the result is 0, without a division by zero.
        return sum / std::max(count, 1);
    }

    // A grey pixel cannot pass, as its equal channels cannot be above 0.9 and below 0.1 at once.
    static bool IsRed(engine::Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }

    TestWorld test;
    std::shared_ptr<SyntheticSource> scene;
    TrackingSystem* system = nullptr;
    engine::Camera* camera = nullptr;
    ARBehaviour* ar = nullptr;
    TrackableBehaviour* page = nullptr;
    float pageHeight = 0;
};

TEST_P(CameraPictureTest, ABoxOnATrackedPageCoversThePageInThePictureBehindIt) {
    ASSERT_NE(page, nullptr);
    scene->Show("page1", engine::Time::realtimeSinceStartup(),
                scene->PoseForWidth(kPageWidth, 0.25, {0.58f, 0.36f}, 20, 8));
    ASSERT_TRUE(test.RunUntil([&] { return page->CurrentStatus() == TrackingStatus::TRACKED; }, 1.0));
    // The box reaches 0.6 of the half extents, so the points at 0.45 below lie inside it and those
    // at 0.8 outside.
    PutBoxOnThePage(0.6f);
    // The screen is read back from drawn frames, so the new box needs frames to run before
    // ReadScreen.
    test.RunFrames(3);
    const auto screen = test.world().System<engine::RenderSystem>().ReadScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->width(), window().x);

    // Inside the box's part of the page: red; the rest of the page and around it: the picture.
    for (float u : {-0.45f, 0.0f, 0.45f})
        for (float v : {-0.45f, 0.0f, 0.45f}) {
            const glm::ivec2 p = ScreenPointOf(PicturePointOnPage(u, v));
            EXPECT_TRUE(IsRed(screen->GetPixel(p.x, p.y))) << "page point " << u << "," << v;
        }
    for (float u : {-0.8f, 0.8f})
        for (float v : {-0.8f, 0.0f, 0.8f}) {
            const glm::ivec2 p = ScreenPointOf(PicturePointOnPage(u, v));
            EXPECT_FALSE(IsRed(screen->GetPixel(p.x, p.y))) << "page point " << u << "," << v;
        }
    EXPECT_LT(PictureDifference(*screen), 4) << "the window shows the picture, scaled and cropped to fill";
    const glm::vec3 close = camera->transform().TransformPoint({0, 0, 0.05f});
    // Takes the point through view and projection by hand. After the division by w, the near plane
    // lies at -1, so a greater value is behind that plane and gets drawn.
    const glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(close, 1);
    EXPECT_GT(clip.z / clip.w, -1) << "content 0.05 in front of the camera (a page held close) is not clipped";

    ar->SetEnabled(false);
    EXPECT_EQ(camera->backgroundTexture, nullptr);
    // The camera's own projection is recorded only after AR is off and the field of view is set.
    // Comparing it again after a frame shows that nothing writes the AR projection back.
    camera->fieldOfView = 60;
    const engine::Matrix4x4 own = camera->projectionMatrix();
    // Hides the page together with its child box, so that neither can cover the centre pixel
    // tested for black.
    page->sceneObject().SetActive(false);
    test.RunFrames(1);
    const auto off = test.world().System<engine::RenderSystem>().ReadScreen();
    EXPECT_EQ(off->GetPixel(window().x / 2, window().y / 2), engine::Color::Black()) << "nothing behind with AR off";
    EXPECT_EQ(camera->projectionMatrix(), own) << "the camera's own projection is back";
}

// The two sizes crop the picture in different directions, at the sides and at the top and bottom.
// The generated names must differ, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Windows, CameraPictureTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)),
                         [](const auto& info) { return info.param.x < info.param.y ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace tracking::testing
