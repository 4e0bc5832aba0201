// The splash screen, the about panel and the pointer effects over the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "core/AppInfoHelper.h"
#include "core/SettingsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "ui/AboutPanel.h"
#include "ui/MenuParticleEffects.h"
#include "ui/SplashScreen.h"

namespace {

// Returns the raw text, so that the comparison covers the layout as well as the values. A file
// that cannot be opened gives an empty string, which shows up as a failed comparison.
std::string ReadSettings(const std::filesystem::path& data) {
    std::ifstream in(data / "settings.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SplashAndAboutTest : public MenuFixture {};

TEST_F(SplashAndAboutTest, TheSplashFadesInWithinTwoSecondsKeepsItsTextAndIgnoresTheBackKey) {
    StartMenus();
    SplashScreen::Show();
    SplashScreen* splash = SplashScreen::Instance;
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->canvasGroup->alpha, 0);
    SplashScreen::SetStartText("Starting...");
    // The fade runs as a task on the splash and advances only with the frames the test runs, so
    // the opacity can be sampled partway through.
    engine::TaskRef fade = splash->StartTask(splash->StartAnimation());
    // Five frames must land strictly inside the fade: the two checks below fail if it has not
    // begun or has already finished.
    test.RunFrames(5);
    EXPECT_GT(splash->canvasGroup->alpha, 0);
    EXPECT_LT(splash->canvasGroup->alpha, 1) << "fading";
    test.RunFor(2);
    EXPECT_TRUE(fade.IsDone());
    // The comparison is exact, so the fade has to end on 1 itself and not on a value just short of
    // it.
    EXPECT_EQ(splash->canvasGroup->alpha, 1) << "exactly 1 at the end";
    EXPECT_EQ(splash->text->text, "Starting...");

    test.PressBack();
    // The back key must leave the splash on top of the stack.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "SplashScreen"}));
    splash->SetLoadingBarVisibility(true);
    splash->SetLoadingBarSize(0.4f);
    EXPECT_TRUE(splash->loadingBarVisibility());
    EXPECT_FLOAT_EQ(splash->loadingBarSize(), 0.4f);
    SplashScreen::SetStartText("");
    EXPECT_EQ(splash->text->text, "");
}

TEST_F(SplashAndAboutTest, TheAboutPanelShowsVersionAndBundleCodeAndItsToggleSavesTheSettingAtOnce) {
    SettingsManager::LoadSettings();
    // The code is static state, so it is emptied first to give the panel a known value to show.
    AppInfoHelper::bundleVersionCode = "";
    StartMenus();
    AboutPanel::Show();
    AboutPanel* about = AboutPanel::Instance;
    EXPECT_EQ(about->appVersion->text, "Version: " + engine::Application::version());
    EXPECT_EQ(about->bundleVersionCode->text, "Bundle Code: ");
    EXPECT_FALSE(about->disablePointerFxToggle->isOn());

    ASSERT_TRUE(test.ClickObject("disablePointerFxToggle"));
    // The file is read while the panel is still open, so a setting saved only on closing would
    // fail here. Indentation and line breaks count too.
    EXPECT_EQ(ReadSettings(test.dataPath()), "{\n    \"disablePointerTrailFx\": true\n}") << "written at once";
    test.PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"}));

    // The code changes while the panel is closed, so the reopened panel passes only if it reads
    // the value anew.
    AppInfoHelper::bundleVersionCode = "7";
    AboutPanel::Show();
    EXPECT_TRUE(AboutPanel::Instance->disablePointerFxToggle->isOn()) << "reopened in the new state";
    EXPECT_EQ(AboutPanel::Instance->bundleVersionCode->text, "Bundle Code: 7") << "refreshed on every opening";
    // The setting is static as well and could carry over into later tests, so it is switched back.
    SettingsManager::SetDisablePointerTrailFx(false);
}

TEST_F(SplashAndAboutTest, PointerEffectsBurstWhereThePointerGoesDownAndUpAndTrailItUnlessSwitchedOff) {
    SettingsManager::LoadSettings();
    engine::SceneObject& root = engine::CreateObject("MenuParticleEffects");
    // The object stays inactive until both particle systems are assigned, so that the component
    // does not start working with empty fields.
    root.SetActive(false);
    auto* effects = root.AddComponent<MenuParticleEffects>();
    auto* trail = engine::CreateObject("Trail", &root.transform()).AddComponent<engine::ParticleSystem>();
    auto* burst = engine::CreateObject("Burst", &root.transform()).AddComponent<engine::ParticleSystem>();
    // With automatic play off, a playing system can only be the result of the pointer events
    // below.
    for (auto* system : {trail, burst}) system->settings.playOnAwake = false;
    effects->mouseEffectTrail = trail;
    effects->mouseEffectBurst = burst;
    root.SetActive(true);
    EXPECT_EQ(MenuParticleEffects::Instance, effects);

    // The switched-off round must come first: it expects both systems still at coordinate 0, and
    // the other round moves them.
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "switched off" : "on");
        SettingsManager::SetDisablePointerTrailFx(disabled);
        test.input().MovePointer({100, 200});
        test.input().PressPointer(0);
        test.RunFrames(1);
        EXPECT_EQ(burst->isPlaying(), !disabled);
        EXPECT_EQ(trail->isEmitting(), !disabled);
        // The pointer moves while held, so the trail has to go from x 100 to 300 without a new
        // press.
        test.input().MovePointer({300, 400});
        test.RunFrames(1);
        EXPECT_EQ(trail->transform().position().x, disabled ? 0.0f : 300.0f) << "the trail follows a held pointer";
        test.input().ReleasePointer(0);
        test.RunFrames(1);
        EXPECT_FALSE(trail->isEmitting());
        // The press was at y 200 and the release at y 400, so 400 proves that the burst was moved
        // again on release.
        EXPECT_EQ(burst->transform().position().y, disabled ? 0.0f : 400.0f) << "the burst where it went up";
    }
    SettingsManager::SetDisablePointerTrailFx(false);
}

}  // namespace
