#pragma once
// Runs a loop body over 0..count on OpenCV's worker pool, body(begin, end) per
// chunk. The pool hands work to its threads with synchronisation that
// ThreadSanitizer cannot see (the library is not built with it), so under the
// checker the hand-over and the join are announced to it: the bodies see what
// the caller wrote before, and the caller sees what the bodies wrote. Races in
// the bodies themselves are still reported.
#include <opencv2/core/utility.hpp>

#if defined(__SANITIZE_THREAD__)
#define PAGELUME_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PAGELUME_THREAD_CHECKER 1
#endif
#endif
#ifdef PAGELUME_THREAD_CHECKER
#include <sanitizer/tsan_interface.h>
#endif

namespace tracking {

namespace detail {
// Tells the checker that what this thread did so far happens before a later Acquire.
inline void Release([[maybe_unused]] void* point) {
#ifdef PAGELUME_THREAD_CHECKER
    __tsan_release(point);
#endif
}
inline void Acquire([[maybe_unused]] void* point) {
#ifdef PAGELUME_THREAD_CHECKER
    __tsan_acquire(point);
#endif
}
}  // namespace detail

template <class Body>
void ParallelFor(int count, Body&& body) {
    char handOver = 0;  // the address the announcements name
    detail::Release(&handOver);
    cv::parallel_for_(cv::Range(0, count), [&](const cv::Range& range) {
        detail::Acquire(&handOver);
        body(range.start, range.end);
        detail::Release(&handOver);
    });
    detail::Acquire(&handOver);
}

}  // namespace tracking
