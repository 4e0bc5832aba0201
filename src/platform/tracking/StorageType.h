#pragma once
// Where a dataset path is looked up.

namespace tracking {

/// How a dataset path is resolved.
enum class StorageType {
    Packaged,  ///< Relative to the app's packaged resources folder (see DataSet::SetPackagedRoot).
    Absolute,  ///< A file system path used as given.
};

}  // namespace tracking
