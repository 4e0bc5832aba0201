#pragma once
// The splash screen that covers the shelf while the app starts: a status line,
// a progress bar, and a fade-in from the opacity 0 it is made with.
#include <string>

#include "platform/engine/FrameTask.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "ui/SimpleMenu.h"

class SplashScreen final : public SimpleMenu<SplashScreen> {
public:
    static void Describe(engine::TypeBuilder<SplashScreen>& t);

    /// Editor-set: the progress bar (its size is the fill).
    engine::Ref<engine::Scrollbar> loadingBar;
    /// Editor-set: the start-up status line.
    engine::Ref<engine::Text> text;

    /// Writes the status line of the live splash.
    static void SetStartText(const std::string& text);
    /// Fades the splash in to full opacity (within 2 seconds).
    engine::FrameTask StartAnimation();
    /// Whether the progress bar's object is active.
    bool loadingBarVisibility() const;
    void SetLoadingBarVisibility(bool visible);
    /// The progress bar's size.
    float loadingBarSize() const;
    void SetLoadingBarSize(float size);

    /// The back key is ignored while the splash is on top.
    void OnBackPressed() override {}
    /// A new splash is invisible until StartAnimation runs.
    void InitializedDefaults() override;
};
