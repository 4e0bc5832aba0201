/*
 * Keeps the current page in index and rebuilds the counter, text and extras from it on each flip.
 * Update runs the container's pop-in while the transition is not idle, and turns the description
 * to the viewer every frame.
 */
#include "lessons/common/PageReader.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonSound.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void PageReader::Awake() {
    mainCam = LessonTap::FirstCamera();
    index = 0;
    for (std::size_t i = 1; i < modelList.size(); ++i) ObjectSwitch::SetShown(modelList[i], false);
    // Comes before FlipPage, because a reader that calls ShowPageModel from ShowPageExtras
    // restarts the transition there, and finishing afterwards would cancel the first pop-in.
    Finish();
    FlipPage(0);
}

void PageReader::FlipPage(int step) {
    const int pages = PageCount();
    index += step;
    // Overshoot lands on the opposite end, whatever its size: with 4 pages, 3 + 1 gives 0 and 0 -
    // 1 gives 3.
    if (index < 0) index = pages - 1;
    if (index > pages - 1) index = 0;
    LessonLabel::SetText(txtPgNum.get(), std::to_string(index + 1) + CounterTotal());
    const bool hasText = index >= 0 && index < static_cast<int>(descList.size());
    LessonLabel::SetText(txtDesc.get(), hasText ? descList[static_cast<std::size_t>(index)] : "");
    ShowPageExtras();
}

void PageReader::Update() {
    if (!Idle() && modelContainer) {
        Tick(engine::Time::deltaTime());
        modelContainer->transform().SetLocalScale(engine::Vector3(Factor(3)));
    }
    Billboard::FaceViewer(txtDesc.get(), mainCam.get());
}

void PageReader::ShowPageModel(int modelIndex) {
    // A negative index turns into a huge unsigned one, which matches no model and hides them all.
    ObjectSwitch::ShowOnly(modelList, static_cast<std::size_t>(modelIndex));
    Restart();
}

void PageReader::PlayPageNarration() {
    if (index >= 0 && index < static_cast<int>(aQuote.size())) LessonSound::PlayOnMain(aQuote[static_cast<std::size_t>(index)]);
}
