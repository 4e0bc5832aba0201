// The "Motion and Forces" pages opened on their own with --experience: the
// compass needle follows the viewer and the mobile spins when tapped.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptFixture.h"

namespace {

using MotionPagesScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

std::string Page(const std::string& experience, const std::string& scene) {
    return DemoScene("demo-motion", experience, scene);
}

/// An inspected object's world position as (x, y, z), and the little vector maths the checks need.
struct Point {
    double x, y, z;
    // get<double> throws when an entry is not a number, so an object without a place ends the test
    // here instead of being compared.
    explicit Point(const Json& object)
        : x(object["position"][0].get<double>()), y(object["position"][1].get<double>()), z(object["position"][2].get<double>()) {}
    Point(double px, double py, double pz) : x(px), y(py), z(pz) {}
};
Point Minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point Scaled(const Point& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Point& a) { return std::sqrt(Dot(a, a)); }
// The vector must not be zero: its parts would become NaN, and every near or greater-than check
// made on them would fail.
Point Unit(const Point& a) { return Scaled(a, 1 / Length(a)); }

TEST_F(MotionPagesScriptTest, TheCompassNeedlePointsAlongTheLevelLineFromTheCamera) {
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_frames": 5},
        {"inspect": ")" + (root / "compass.json").string() + R"(", "paths": ["ARCamera", "Compass", "Compass/Pin", "Compass/Pin/NeedleTip"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Page("compass", "Compass")}), 0) << output;
    const Json objects = Snapshot("compass.json")["objects"];
    const Point camera(objects["ARCamera"]), compass(objects["Compass"]), pin(objects["Compass/Pin"]),
        tip(objects["Compass/Pin/NeedleTip"]);
    // The pin stands on the compass along the page's normal.
    const Point normal = Unit(Minus(pin, compass));
    // The needle is cut to length one because only its direction counts; seen runs from the camera
    // to the compass and keeps its length until its part along the normal is gone.
    const Point needle = Unit(Minus(tip, pin)), seen = Minus(compass, camera);
    EXPECT_NEAR(Dot(needle, normal), 0, 1e-3) << "level with the page";
    // Takes away the part of the view that goes into the page. With normal (0, 0, 1) and seen (0,
    // 3, -4) the dot product is -4, which leaves (0, 3, 0), or (0, 1, 0) at length one. A camera
    // straight above the compass would leave nothing to point along.
    const Point seenAlongPage = Unit(Minus(seen, Scaled(normal, Dot(seen, normal))));
    // For unit vectors the dot product is the cosine of the angle, so this allows about 2.6
    // degrees; a needle pointing back at the viewer would give about -1.
    EXPECT_GT(Dot(needle, seenAlongPage), 0.999) << "pointing away from the viewer";
}

TEST_F(MotionPagesScriptTest, TheMobileHangsNearlyStillUntilATapSpinsIt) {
    const auto inspect = [&](const char* file) {
        return Json{{"inspect", (root / file).string()}, {"paths", {"Mobile/Hanger", "Mobile/Hanger/Star"}}};
    };
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
    // Two readings half a second apart measure the sway without a tap. The same half second passes
    // after the tap, so the two distances can be compared.
    steps.push_back(inspect("settled.json"));
    steps.push_back(Json{{"wait_seconds", 0.5}});
    steps.push_back(inspect("before.json"));
    steps.push_back(Json{{"tap_path", "Hanger"}});
    steps.push_back(Json{{"wait_seconds", 0.5}});
    steps.push_back(inspect("spun.json"));
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Page("mobile", "Mobile")}), 0) << output;
    const auto star = [&](const char* file) { return Point(Snapshot(file)["objects"]["Mobile/Hanger/Star"]); };
    const Point settled = star("settled.json"), before = star("before.json"), spun = star("spun.json");
    const auto moved = [](const Point& a, const Point& b) { return Length(Minus(a, b)); };
    // With a settled sway of 0.002 the star must end more than 0.004 from where it was before the
    // tap.
    EXPECT_GT(moved(before, spun), 2 * moved(settled, before)) << "the tap spins it far more than its settled sway";
    const Point hanger(Snapshot("spun.json")["objects"]["Mobile/Hanger"]);
    // Both distances are taken to the hanger's place after the tap, so the check also needs the
    // hanger itself to stay put while the star circles it.
    EXPECT_NEAR(moved(spun, hanger), moved(before, hanger), 1e-4) << "the star swings round the hanger";
}

}  // namespace
