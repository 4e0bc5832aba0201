/*
 * Tests where a traveller ends up beside a path, given a distance along it, an angle and an
 * offset. PlaceAt wraps the distance by the path's length, even where an open path would clamp it,
 * and then moves out from the point found there using the path's right and up directions.
 */
#include "platform/paths/PathTraveller.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// An open straight line from the origin to (2, 0, 0), up along +y.
paths::Path Line() {
    paths::Path path;
    path.SetPoints({{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}, false);
    return path;
}

TEST(PathTraveller, DistancesRunRoundAnOpenPathToo) {
    const paths::Path line = Line();
    const paths::PathTraveller onThePath;
    ExpectNear(onThePath.PlaceAt(line, 0.5f, false), {0.5f, 0, 0});
    // Past the end it starts again; a negative distance counts from the end.
    ExpectNear(onThePath.PlaceAt(line, 4.5f, false), {0.5f, 0, 0});
    // The line is 2 long, so -0.5 becomes 2 - 0.5 = 1.5, just as 4.5 above leaves 0.5 after two
    // rounds.
    ExpectNear(onThePath.PlaceAt(line, -0.5f, false), {1.5f, 0, 0});
}

TEST(PathTraveller, KeepsItsPlaceAcrossThePath) {
    const paths::Path line = Line();
    const paths::PathPoint frame = line.GetPointAtDistance(1, false);
    // The angle is in degrees, with right at 0 and up at 90. Forward is +x and up is +y here, so
    // right is -z and the two places are (1, 0, -0.25) and (1, 0.25, 0).
    ExpectNear(paths::PathTraveller{0, 0.25f}.PlaceAt(line, 1, false), frame.position + 0.25f * frame.right);
    ExpectNear(paths::PathTraveller{90, 0.25f}.PlaceAt(line, 1, false), frame.position + 0.25f * frame.up);
}

TEST(PathTraveller, APathWithoutLengthKeepsItAtTheFirstPoint) {
    paths::Path single;
    single.SetPoints({{3, 1, 0}}, {{0, 1, 0}}, false);
    // A length of zero leaves nothing to wrap by, so the distance 7 has no effect; a path without
    // points gives the origin.
    ExpectNear(paths::PathTraveller{}.PlaceAt(single, 7), {3, 1, 0});
    ExpectNear(paths::PathTraveller{}.PlaceAt(paths::Path{}, 7), {0, 0, 0});
}

}  // namespace
