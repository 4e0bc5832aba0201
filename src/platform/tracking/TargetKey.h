#pragma once
// A target of one loaded dataset.
#include "platform/tracking/DataSetContent.h"

#include <cstdint>

namespace tracking {

/// A target of one dataset, by position.
struct TargetKey {
    const DataSetContent* content = nullptr;  ///< The dataset's contents.
    std::uint32_t index = 0;                  ///< Index into its targets.
    bool operator==(const TargetKey&) const = default;
    /// The target's model.
    const TargetModel& Model() const { return content->targets[index]; }
};

}  // namespace tracking
