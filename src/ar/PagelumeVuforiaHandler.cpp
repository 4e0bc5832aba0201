/*
 * Switches camera scanning on and off and loads the current book's targets when the tracking
 * system reports that it has started. OnEnable registers for that report and OnDisable withdraws
 * the registration through the stored handle. SetARScanningState toggles the AR and focus
 * behaviours and, once a book is chosen, tears the session down when switching off and tells the
 * listeners. Both the teardown and the loading depend on BookInfoView::currentBookID.
 */
#include "ar/PagelumeVuforiaHandler.h"

#include "ar/CameraFocusController.h"
#include "ar/DataSetManager.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "ui/BookInfoView.h"

namespace {

constexpr const char* kSamplesDataSet = "Vuforia/Tutorial.xml";

tracking::TrackingSystem& Tracking() { return engine::World::Current().System<tracking::TrackingSystem>(); }

// Null when the main camera is gone or carries no focus controller; the caller then leaves focus
// alone.
CameraFocusController* FocusController() {
    engine::Camera* camera = GameManager::mainCamera.alive();
    return camera ? camera->sceneObject().GetComponent<CameraFocusController>() : nullptr;
}

}  // namespace

void PagelumeVuforiaHandler::Describe(engine::TypeBuilder<PagelumeVuforiaHandler>& t) {
    t.Base<ARScanningSession>();
    PAGELUME_FIELDS(t, onChangeScanningState);
    PAGELUME_OPERATIONS(t, SetARScanningState, OnVuforiaStarted);
}

void PagelumeVuforiaHandler::Awake() { Tracking().SetLegacyRenderingCondition([] { return true; }); }

void PagelumeVuforiaHandler::Start() { SetARScanningState(false); }

void PagelumeVuforiaHandler::OnEnable() {
    startedCallback_ = Tracking().RegisterStartedCallback([this] { OnVuforiaStarted(); });
}

void PagelumeVuforiaHandler::OnDisable() {
    // Looked up with a null check, unlike in OnEnable, because the tracking system may already be
    // gone when this component is disabled.
    if (auto* system = engine::World::Current().FindSystem<tracking::TrackingSystem>())
        system->UnregisterStartedCallback(startedCallback_);
}

void PagelumeVuforiaHandler::SetARScanningState(bool isActive) {
    if (tracking::ARBehaviour* ar = tracking::ARBehaviour::Instance()) ar->SetEnabled(isActive);
    if (CameraFocusController* focus = FocusController()) focus->SetEnabled(isActive);
    // The two behaviours above are switched even without a book, but nothing is torn down and no
    // listener is told. The call from Start takes this way out when no book is set.
    if (BookInfoView::currentBookID.empty()) return;  // no book chosen yet
    // Done before the event, so listeners hear of the stop after the datasets are gone and the
    // camera is stopped.
    if (!isActive) TearDownSession();
    onChangeScanningState.Invoke(!isActive);
}

// Every target object of the active datasets goes (with the experience placed on
// it), then the datasets and the camera.
void PagelumeVuforiaHandler::TearDownSession() {
    tracking::TrackingSystem& system = Tracking();
    system.Tracker().Stop();
    for (const auto& dataSet : system.ActiveDataSets()) {
        // The name test limits each round to the targets of the dataset at hand. It has to run
        // before DestroyDataSet, since the dataset itself is asked which names it contains.
        for (tracking::TrackableBehaviour* trackable : system.States().GetTrackableBehaviours())
            if (!trackable->IsDestroying() && dataSet->Contains(trackable->TrackableName()))
                system.States().DestroyTrackableBehavioursOf(trackable->TrackableName());
        system.DeactivateDataSet(dataSet);
        system.DestroyDataSet(dataSet, true);
    }
    // Placed after the datasets are destroyed, so that assets only they were using can go too.
    engine::Resources::UnloadUnusedAssets();
    system.Camera().Stop();
    system.Camera().Deinit();
}

void PagelumeVuforiaHandler::OnVuforiaStarted() {
    const std::string& bookId = BookInfoView::currentBookID;
    // The samples come with the app and are found by a packaged path, while other books are read
    // from an absolute path in the dataset folder.
    if (bookId == Constant::SamplesBookID) {
        DataSetManager::LoadDataSet(kSamplesDataSet, tracking::StorageType::Packaged);
        engine::Log("loaded samples");
        return;
    }
    // A book id that is not one file-name part names no file of the dataset folder.
    const auto path = ContentLayout::LocalDataSetDescriptionPath(bookId);
    // Without a path no load is tried, and the log reports a failure just as it does for a dataset
    // that will not load.
    const bool loaded = path && DataSetManager::LoadDataSet(*path, tracking::StorageType::Absolute);
    engine::Log(loaded ? "Dataset Loaded" : "Dataset Load Failed");
}
