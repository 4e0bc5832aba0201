#pragma once
// Why the search misses a page (the bench's --why mode): per search band, the page's
// features, its rank among the index's candidates and whether matching and the picture
// check would accept it.
#include "CameraShot.h"

#include "platform/tracking/DataSet.h"

namespace tracking::bench {

/// Looks at frames showing a known page and tallies where the search would lose it.
class SearchDiagnosis {
public:
    /// One frame showing target `page` of `ds` (true corners in `shot`); prints a line for
    /// each band when `missed` (the tracker did not report the page within 5 px).
    void Look(const DataSet& ds, int page, const Shot& shot, bool missed);

    /// Prints the tally since the last call (frames and bands where the page would be
    /// accepted, and of those where it was among the first six candidates, and first), and clears it.
    void PrintTally(const char* what);

private:
    int acceptable_ = 0, amongSix_ = 0, first_ = 0;
};

}  // namespace tracking::bench
