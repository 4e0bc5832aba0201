#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/paths/PathPoint.h"

namespace paths {

// A path through points, followed smooth (a Catmull-Rom spline through every
// point) or straight (line segments between them). Distances are arc lengths
// measured along the chosen form; a closed path joins its last point to its
// first and its distances wrap around, an open path clamps them to its ends.
class Path {
public:
    // Sets the points (positions and their up directions, one each) and
    // measures both forms of the path. Throws std::invalid_argument when the
    // two lists differ in length.
    void SetPoints(std::vector<glm::vec3> positions, std::vector<glm::vec3> ups, bool closed);

    // Whether the last point joins the first.
    bool closed() const { return closed_; }

    // The number of points set.
    std::size_t pointCount() const { return positions_.size(); }

    // The length of the whole path; 0 with fewer than two points.
    float TotalLength(bool smooth = true) const;

    // The distance along the path at which point `index` lies.
    float DistanceAtPoint(std::size_t index, bool smooth = true) const;

    // The point at `distance` along the path with its directions. With no
    // point set it is the origin with the default frame.
    PathPoint GetPointAtDistance(float distance, bool smooth = true) const;

private:
    // Cumulative arc length at evenly spaced parameters of every segment.
    using LengthTable = std::vector<float>;

    std::size_t SegmentCount() const;
    glm::vec3 ControlPoint(std::ptrdiff_t index) const;
    glm::vec3 Position(std::size_t segment, float t, bool smooth) const;
    glm::vec3 Tangent(std::size_t segment, float t, bool smooth) const;
    glm::vec3 UpAt(std::size_t segment, float t) const;
    LengthTable Measure(bool smooth) const;
    float WrapDistance(float distance, float length) const;
    PathPoint Frame(std::size_t segment, float t, bool smooth) const;

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> ups_;
    bool closed_ = false;
    LengthTable smoothLengths_{0.0f};
    LengthTable straightLengths_{0.0f};
};

}  // namespace paths
