/*
 * Loads an image-target dataset into the tracking system and gives newly made target objects the
 * handler that suits the current book. LoadDataSet stops the tracker, loads and activates the
 * dataset, restarts the tracker and then lets ActivateVuforiaDataSets walk the target objects the
 * system holds. The handler is chosen from BookInfoView::currentBookID, so the book must be set
 * before a dataset is loaded. Targets of the samples book are paired with an object GameManager
 * has preloaded, those of other books with a record from its target table.
 */
#include "ar/DataSetManager.h"

#include "ar/CustomTrackableEventHandler.h"
#include "ar/PreloadedTrackableEventHandler.h"
#include "ar/TargetTableName.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "platform/tracking/scene/TurnOffBehaviour.h"
#include "ui/BookInfoView.h"

namespace {

// The name the tracking system gives the object it makes for a newly loaded target.
constexpr const char* kNewTargetObjectName = "New Game Object";

tracking::TrackingSystem& Tracking() { return engine::World::Current().System<tracking::TrackingSystem>(); }

// Null when there is no GameManager or no preloaded object bears the target's name. Empty entries
// are skipped, and the first match wins if a name occurs twice.
engine::SceneObject* PreloadedExperience(const std::string& targetName) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    for (const auto& experience : manager->preloadedGameObjects)
        if (engine::SceneObject* o = experience.get(); o && o->name == targetName) return o;
    return nullptr;
}

// Returned by value, so the handler holds its own record and not a pointer into the table.
PagelumeTrackable TableEntry(const std::string& targetName) {
    const PagelumeTrackable* entry = GameManager::pagelumeTrackablesDict().Find(TargetTableName(targetName));
    return entry ? *entry : PagelumeTrackable{};
}

void AddHandler(tracking::TrackableBehaviour& trackable) {
    engine::SceneObject& target = trackable.sceneObject();
    const std::string& name = trackable.TrackableName();
    // The rename also marks the target as handled: ActivateVuforiaDataSets looks for the
    // placeholder name, so a later pass gives this object no second handler.
    target.name = name;
    if (BookInfoView::currentBookID == Constant::SamplesBookID)
        target.AddComponent<PreloadedTrackableEventHandler>()->experience = PreloadedExperience(name);
    else
        target.AddComponent<CustomTrackableEventHandler>()->pagelumeTrackable = TableEntry(name);
}

}  // namespace

bool DataSetManager::LoadDataSet(const std::string& dataSetPath, tracking::StorageType storageType) {
    engine::Log("Load Data Set " + dataSetPath);
    tracking::TrackingSystem& system = Tracking();
    system.Tracker().Stop();
    if (!tracking::DataSet::Exists(dataSetPath, storageType)) {
        engine::LogError("Data set " + dataSetPath + " does not exist.");
        return false;
    }
    std::shared_ptr<tracking::DataSet> dataSet = system.CreateDataSet();
    if (!dataSet->Load(dataSetPath, storageType)) {
        engine::LogError("Failed to load data set " + dataSetPath + ".");
        return false;
    }
    // Activation comes while the tracker is still stopped, and the restart only after a successful
    // load; keep this order.
    system.ActivateDataSet(dataSet);
    system.Tracker().Start();
    ActivateVuforiaDataSets(dataSet);
    return true;
}

void DataSetManager::ActivateVuforiaDataSets(const std::shared_ptr<tracking::DataSet>&) {
    for (tracking::TrackableBehaviour* trackable : Tracking().States().GetTrackableBehaviours()) {
        if (trackable->IsDestroying()) continue;
        if (trackable->sceneObject().name == kNewTargetObjectName) AddHandler(*trackable);
        trackable->sceneObject().AddComponent<tracking::TurnOffBehaviour>();
    }
}
