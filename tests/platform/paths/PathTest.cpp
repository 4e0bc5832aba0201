/*
 * Tests paths that are given as points with up directions and walked by distance, along straight
 * sides or a smooth curve. Closed paths wrap a distance round, while open ones clamp it to their
 * ends. GetPointAtDistance returns a position with forward, up and right, and DistanceAtPoint
 * gives the distance that belongs to a point's index. A distance goes with one smooth setting,
 * since the straight and smooth forms can differ in length.
 */
#include "platform/paths/Path.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float kEps = 1e-3f;
const glm::vec3 kUp(0, 1, 0);

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Gives every point the same up, because SetPoints throws when the two lists differ in size.
paths::Path MakePath(const std::vector<glm::vec3>& points, bool closed) {
    paths::Path path;
    path.SetPoints(points, std::vector<glm::vec3>(points.size(), kUp), closed);
    return path;
}

const std::vector<glm::vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};

TEST(Path, ClosedSquareHasLengthFourAndWrapsDistances) {
    paths::Path path = MakePath(kSquare, true);
    EXPECT_NEAR(path.TotalLength(false), 4.0f, kEps);
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        ExpectNear(path.GetPointAtDistance(path.TotalLength(smooth) + 0.5f, smooth).position,
                   path.GetPointAtDistance(0.5f, smooth).position);
        ExpectNear(path.GetPointAtDistance(-0.5f, smooth).position,
                   path.GetPointAtDistance(path.TotalLength(smooth) - 0.5f, smooth).position);
    }
    // On a loop of length 4, 4.5 is the same place as 0.5. The 3.5 below lies halfway along the
    // side from (0, 0, 1) to the origin.
    ExpectNear(path.GetPointAtDistance(4.5f, false).position, path.GetPointAtDistance(0.5f, false).position);
    paths::PathPoint half = path.GetPointAtDistance(0.5f, false);
    ExpectNear(half.position, {0.5f, 0, 0});
    ExpectNear(half.forward, {1, 0, 0});
    // The joining side runs from the last point back to the first.
    ExpectNear(path.GetPointAtDistance(3.5f, false).position, {0, 0, 0.5f});
}

TEST(Path, SmoothAndStraightPassThroughEveryPoint) {
    const std::vector<glm::vec3> zigzag{{0, 0, 0}, {1, 2, 0}, {3, 0, 1}, {4, 1, -2}, {6, 0, 0}};
    for (bool closed : {false, true}) {
        paths::Path path = MakePath(zigzag, closed);
        for (bool smooth : {false, true}) {
            for (std::size_t i = 0; i < zigzag.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "closed " << closed << " smooth " << smooth << " point " << i);
                ExpectNear(path.GetPointAtDistance(path.DistanceAtPoint(i, smooth), smooth).position, zigzag[i]);
            }
        }
        // A curve through the same points cannot be shorter than the straight sides; kEps leaves
        // room for error in the measured length.
        EXPECT_GT(path.TotalLength(true), path.TotalLength(false) - kEps);
    }
}

TEST(Path, SmoothLengthIsTheArcLengthAndDistancesAreEven) {
    // A closed spline through 32 points of a circle of radius 2 runs very close to it.
    std::vector<glm::vec3> circle;
    for (int i = 0; i < 32; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / 32.0f;
        circle.push_back({2.0f * std::cos(a), 0, 2.0f * std::sin(a)});
    }
    paths::Path path = MakePath(circle, true);
    EXPECT_NEAR(path.TotalLength(true), 4.0f * 3.14159265f, 2e-3f);
    for (float d = 0.0f; d < path.TotalLength(true); d += 0.7f) {
        // Points 0.05 apart along the curve must be almost 0.05 apart in space wherever the step
        // is taken, which needs distances measured as arc length. The step is so short that the
        // bend of the circle hardly counts.
        glm::vec3 a = path.GetPointAtDistance(d).position;
        glm::vec3 b = path.GetPointAtDistance(d + 0.05f).position;
        EXPECT_NEAR(glm::length(b - a), 0.05f, 1e-3f) << "at " << d;
        EXPECT_NEAR(glm::length(a), 2.0f, 2e-3f) << "at " << d;
    }
    // Evenly spaced points on a line give a spline that is the line itself.
    paths::Path line = MakePath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, false);
    EXPECT_NEAR(line.TotalLength(true), 3.0f, kEps);
    ExpectNear(line.GetPointAtDistance(1.25f).position, {0, 0, 1.25f});
}

TEST(Path, DirectionsFollowTheUpDirectionsSquaredToForward) {
    paths::Path path;
    // Along +z, with ups tilting from +y to +x; the first is leaning forward.
    path.SetPoints({{0, 0, 0}, {0, 0, 1}}, {glm::normalize(glm::vec3(0, 1, 1)), {1, 0, 0}}, false);
    // The first up, (0, 1, 1) normalized, loses its part along forward and becomes (0, 1, 0).
    // Right is up cross forward: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    paths::PathPoint start = path.GetPointAtDistance(0.0f, false);
    ExpectNear(start.forward, {0, 0, 1});
    ExpectNear(start.up, {0, 1, 0});
    ExpectNear(start.right, {1, 0, 0});
    paths::PathPoint end = path.GetPointAtDistance(1.0f, false);
    // Right turns along with up: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    ExpectNear(end.up, {1, 0, 0});
    ExpectNear(end.right, {0, -1, 0});
    // Between two different ups the frame must still have right angles and an up of length 1.
    paths::PathPoint mid = path.GetPointAtDistance(0.5f, false);
    EXPECT_NEAR(glm::dot(mid.up, mid.forward), 0.0f, kEps);
    EXPECT_NEAR(glm::dot(mid.right, mid.forward), 0.0f, kEps);
    EXPECT_NEAR(glm::length(mid.up), 1.0f, kEps);
}

TEST(Path, OpenPathClampsDistancesToItsEnds) {
    paths::Path path = MakePath({{0, 0, 0}, {2, 0, 0}, {2, 0, 3}}, false);
    for (bool smooth : {false, true}) {
        ExpectNear(path.GetPointAtDistance(-1.0f, smooth).position, {0, 0, 0});
        ExpectNear(path.GetPointAtDistance(100.0f, smooth).position, {2, 0, 3});
        // NaN fails every ordered comparison, so a plain range check could let it through; it must
        // land on the start.
        ExpectNear(path.GetPointAtDistance(NAN, smooth).position, {0, 0, 0});
    }
}

TEST(Path, FewPointsAndMismatchedListsAreHandled) {
    // Without points the length is 0 and the position is the origin; with a single point a
    // distance leads to that point, even on a closed path.
    paths::Path empty;
    EXPECT_EQ(empty.TotalLength(), 0.0f);
    ExpectNear(empty.GetPointAtDistance(1.0f).position, {0, 0, 0});
    paths::Path single = MakePath({{1, 2, 3}}, true);
    EXPECT_EQ(single.TotalLength(), 0.0f);
    ExpectNear(single.GetPointAtDistance(5.0f).position, {1, 2, 3});
    // Repeated points measure nothing and still give a usable frame.
    paths::Path repeated = MakePath({{1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    EXPECT_NEAR(repeated.TotalLength(false), 1.0f, kEps);
    // Distance 0 lies at the side between the two equal points, which has no direction of its own,
    // so forward must come from the side that has length.
    ExpectNear(repeated.GetPointAtDistance(0.0f, false).forward, {1, 0, 0});
    paths::Path mismatched;
    EXPECT_THROW(mismatched.SetPoints({{0, 0, 0}, {1, 0, 0}}, {kUp}, false), std::invalid_argument);
}

}  // namespace
