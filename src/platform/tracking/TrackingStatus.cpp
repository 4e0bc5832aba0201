/*
 * Gives a status the spelling of its enumerator; a value outside the enumeration, such as one cast
 * from an integer, gives "UNKNOWN".
 */
#include "platform/tracking/TrackingStatus.h"

namespace tracking {

const char* StatusName(TrackingStatus status) {
    switch (status) {
        case TrackingStatus::NO_POSE: return "NO_POSE";
        case TrackingStatus::LIMITED: return "LIMITED";
        case TrackingStatus::DETECTED: return "DETECTED";
        case TrackingStatus::TRACKED: return "TRACKED";
        case TrackingStatus::EXTENDED_TRACKED: return "EXTENDED_TRACKED";
    }
    return "UNKNOWN";
}

}  // namespace tracking
