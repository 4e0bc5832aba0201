#pragma once
// Loads one target dataset into the tracker and gives every image target the
// tracking handler of the current book.
#include <memory>
#include <string>

#include "platform/tracking/StorageType.h"

namespace tracking {
class DataSet;
}

class DataSetManager {
public:
    /// Loads, activates and starts tracking one dataset; false (the tracker stopped)
    /// when it does not exist or does not load.
    static bool LoadDataSet(const std::string& dataSetPath, tracking::StorageType storageType);
    /// Names every new target object after its target and adds its tracking handler.
    static void ActivateVuforiaDataSets(const std::shared_ptr<tracking::DataSet>& dataSet);
};
