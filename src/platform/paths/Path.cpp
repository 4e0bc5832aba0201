/*
 * Measures a path once when its points are set, then answers distance queries from the stored
 * tables. Each form, smooth and straight, has its own table of cumulative lengths with the same
 * number of steps per segment, so a table index converts directly to a segment and a parameter. A
 * query wraps or clamps the distance, finds the step that holds it, interpolates inside that step
 * and builds a frame of directions there. The tables depend on the points and the closed flag, so
 * these must change together.
 */
#include "platform/paths/Path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace paths {
namespace {

// Parameter steps per segment used to measure arc length.
constexpr std::size_t kSamplesPerSegment = 64;
// Lengths up to this count as zero, which keeps divisions by them from blowing up.
constexpr float kTiny = 1e-6f;

// The fallback is returned as given, so callers pass one that is already of unit length.
glm::vec3 NormalizedOr(const glm::vec3& v, const glm::vec3& fallback) {
    float length = glm::length(v);
    return length > kTiny ? v / length : fallback;
}

// Any unit vector square to `v`.
glm::vec3 Perpendicular(const glm::vec3& v) {
    // The cross product vanishes for parallel vectors, so a `v` close to the y axis is crossed
    // with x instead. The 0.9 limit presumes a `v` of unit length.
    glm::vec3 axis = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, v));
}

}  // namespace

void Path::SetPoints(std::vector<glm::vec3> positions, std::vector<glm::vec3> ups, bool closed) {
    // Checked before anything is assigned, so a throwing call leaves the path as it was.
    if (positions.size() != ups.size())
        throw std::invalid_argument("Path::SetPoints: " + std::to_string(positions.size()) +
                                    " positions but " + std::to_string(ups.size()) + " up directions");
    positions_ = std::move(positions);
    ups_ = std::move(ups);
    closed_ = closed;
    // Measuring reads the members, so it has to follow the assignments above.
    smoothLengths_ = Measure(true);
    straightLengths_ = Measure(false);
}

std::size_t Path::SegmentCount() const {
    std::size_t n = positions_.size();
    if (n < 2)
        return 0;
    // A closed path has one more segment, from the last point back to the first; with two points
    // it runs there and back.
    return closed_ ? n : n - 1;
}

// Point `index` of the spline's control polygon: wraps on a closed path; on an
// open one the ends are mirrored so the curve leaves the end points straight.
glm::vec3 Path::ControlPoint(std::ptrdiff_t index) const {
    auto n = static_cast<std::ptrdiff_t>(positions_.size());
    // The remainder of a negative index is negative, hence the added n: with 4 points, index -1
    // gives -1, then 3, the last point.
    if (closed_)
        return positions_[static_cast<std::size_t>(((index % n) + n) % n)];
    if (index < 0)
        return 2.0f * positions_[0] - positions_[1];
    if (index >= n)
        return 2.0f * positions_[n - 1] - positions_[n - 2];
    return positions_[static_cast<std::size_t>(index)];
}

// The smooth form gives exactly p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at the
// points. p0 and p3 only bend the curve.
glm::vec3 Path::Position(std::size_t segment, float t, bool smooth) const {
    auto i = static_cast<std::ptrdiff_t>(segment);
    glm::vec3 p1 = ControlPoint(i), p2 = ControlPoint(i + 1);
    if (!smooth)
        return p1 + (p2 - p1) * t;
    glm::vec3 p0 = ControlPoint(i - 1), p3 = ControlPoint(i + 2);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative of Position by t, not of unit length; a change to the spline formula there must
// be repeated here.
glm::vec3 Path::Tangent(std::size_t segment, float t, bool smooth) const {
    auto i = static_cast<std::ptrdiff_t>(segment);
    glm::vec3 p1 = ControlPoint(i), p2 = ControlPoint(i + 1);
    if (!smooth)
        return p2 - p1;
    glm::vec3 p0 = ControlPoint(i - 1), p3 = ControlPoint(i + 2);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

glm::vec3 Path::UpAt(std::size_t segment, float t) const {
    const glm::vec3& a = ups_[segment];
    const glm::vec3& b = ups_[(segment + 1) % ups_.size()];
    // Opposite up directions cancel halfway between two points; the segment's first up direction
    // then takes over, or +Y if that is zero too.
    return NormalizedOr(a + (b - a) * t, NormalizedOr(a, glm::vec3(0, 1, 0)));
}

// Entry s * kSamplesPerSegment + k is the length up to step k of segment s. An open path of 3
// points has 2 * 64 + 1 = 129 entries, with the middle point at entry 64. The leading 0 stays even
// without segments, so reading the last entry is valid.
Path::LengthTable Path::Measure(bool smooth) const {
    std::size_t segments = SegmentCount();
    LengthTable table{0.0f};
    if (segments == 0)
        return table;
    table.reserve(segments * kSamplesPerSegment + 1);
    for (std::size_t s = 0; s < segments; ++s) {
        glm::vec3 previous = Position(s, 0.0f, smooth);
        for (std::size_t k = 1; k <= kSamplesPerSegment; ++k) {
            glm::vec3 next = Position(s, static_cast<float>(k) / kSamplesPerSegment, smooth);
            table.push_back(table.back() + glm::length(next - previous));
            previous = next;
        }
    }
    return table;
}

float Path::TotalLength(bool smooth) const {
    return (smooth ? smoothLengths_ : straightLengths_).back();
}

float Path::DistanceAtPoint(std::size_t index, bool smooth) const {
    const LengthTable& table = smooth ? smoothLengths_ : straightLengths_;
    // An index past the last point gives the total length; on a closed path the point count itself
    // is the return to the start.
    return table[std::min(index * kSamplesPerSegment, table.size() - 1)];
}

float Path::WrapDistance(float distance, float length) const {
    if (!std::isfinite(distance))
        return 0.0f;
    if (!closed_)
        return std::clamp(distance, 0.0f, length);
    // fmod keeps the sign of the distance: on a length of 10, 12 gives 2, while -3 stays -3 and is
    // lifted to 7.
    float wrapped = std::fmod(distance, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

PathPoint Path::GetPointAtDistance(float distance, bool smooth) const {
    if (SegmentCount() == 0) {
        PathPoint point;
        if (!positions_.empty()) {
            point.position = positions_[0];
            point.up = NormalizedOr(ups_[0], point.up);
        }
        return point;
    }
    const LengthTable& table = smooth ? smoothLengths_ : straightLengths_;
    float d = WrapDistance(distance, table.back());
    // The sample step holding d, then the parameter inside it by its share of the step.
    auto upper = std::upper_bound(table.begin() + 1, table.end(), d);
    // The search skips the first entry so that the step cannot go below 0, and the end is pulled
    // back to the last entry for a d equal to the total. With entries 1 apart, d = 10.5 finds
    // entry 11, so step 10 and a share of 0.5: t = 10.5 / 64 in segment 0.
    std::size_t step = static_cast<std::size_t>(std::min(upper, table.end() - 1) - table.begin()) - 1;
    float stepLength = table[step + 1] - table[step];
    float within = stepLength > kTiny ? (d - table[step]) / stepLength : 0.0f;
    std::size_t segment = step / kSamplesPerSegment;
    float t = (static_cast<float>(step % kSamplesPerSegment) + std::clamp(within, 0.0f, 1.0f)) /
              kSamplesPerSegment;
    return Frame(segment, t, smooth);
}

PathPoint Path::Frame(std::size_t segment, float t, bool smooth) const {
    PathPoint point;
    point.position = Position(segment, t, smooth);
    glm::vec3 chord = ControlPoint(static_cast<std::ptrdiff_t>(segment) + 1) -
                      ControlPoint(static_cast<std::ptrdiff_t>(segment));
    // The tangent can vanish, for instance where points coincide; the straight line between the
    // segment's ends then gives the direction, and failing that the default forward.
    point.forward = NormalizedOr(Tangent(segment, t, smooth), NormalizedOr(chord, point.forward));
    glm::vec3 right = glm::cross(UpAt(segment, t), point.forward);
    // An up direction parallel to forward leaves no cross product, so any sideways direction is
    // taken.
    point.right = NormalizedOr(right, Perpendicular(point.forward));
    // Rebuilt from the other two, because the blended up direction need not be square to forward.
    point.up = glm::cross(point.forward, point.right);
    return point;
}

}  // namespace paths
