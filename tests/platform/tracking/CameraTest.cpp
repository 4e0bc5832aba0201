// The camera device and its frame sources.
#include "TrackingFixture.h"

#include "platform/tracking/CameraDevice.h"
#include "platform/tracking/ImageFolderSource.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/TrackingLog.h"
#include "platform/tracking/VideoFileSource.h"
#include "platform/tracking/WebcamSource.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <fstream>

namespace tracking::testing {
namespace {

namespace fs = std::filesystem;

// Collects the library's log lines while it lives.
class LogLines {
public:
    // The sink holds `this`, so the object must stay where it is for as long as the sink is set.
    LogLines() {
        SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // Clears the sink before `lines` is destroyed, so that a later log line cannot reach a dead
    // object.
    ~LogLines() { SetLogSink({}); }
    bool Contains(const std::string& fragment) const {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Averages the bytes of all channels, which equals the grey level for the evenly coloured pictures
// used here. The result is rounded down, and the picture must not be empty, as its size is the
// divisor.
int MeanGrey(const Frame& f) {
    long sum = 0;
    for (auto p : f.image.pixels) sum += p;
    return static_cast<int>(sum / static_cast<long>(f.image.pixels.size()));
}

// Walks the states in order: a picture can be read only between Start and Stop. A failed Init with
// no source leaves the device ready for a proper one, Stop can be followed by Start, and after
// Deinit starting fails again.
TEST(CameraTest, LifecycleGatesPictures) {
    LogLines log;
    CameraDevice camera;
    Frame frame;
    EXPECT_FALSE(camera.Start());
    EXPECT_FALSE(camera.Init(nullptr));
    ASSERT_TRUE(camera.Init(std::make_unique<SyntheticSource>(TestIntrinsics())));
    EXPECT_FALSE(camera.Init(std::make_unique<SyntheticSource>(TestIntrinsics()))) << "already initialised";
    EXPECT_FALSE(camera.Read(0, frame)) << "not started";
    ASSERT_TRUE(camera.Start());
    ASSERT_TRUE(camera.Read(0, frame));
    EXPECT_EQ(frame.image.width, 640);
    EXPECT_EQ(frame.image.height, 480);
    EXPECT_TRUE(camera.Stop());
    EXPECT_FALSE(camera.Read(0, frame));
    EXPECT_TRUE(camera.Start());
    EXPECT_TRUE(camera.Deinit());
    EXPECT_FALSE(camera.IsInitialized());
    EXPECT_FALSE(camera.IsStarted());
    EXPECT_FALSE(camera.Read(0, frame));
    EXPECT_FALSE(camera.Start());
}

TEST(CameraTest, FocusWithoutDeviceSupportIsALoggedNoOp) {
    LogLines log;
    CameraDevice camera;
    ASSERT_TRUE(camera.Init(std::make_unique<SyntheticSource>(TestIntrinsics())));
    // The refused mode must not be remembered: the device still reports Default afterwards.
    EXPECT_FALSE(camera.SetFocusMode(FocusMode::ContinuousAuto));
    EXPECT_EQ(camera.GetFocusMode(), FocusMode::Default);
    EXPECT_TRUE(log.Contains("no controllable focus"));
}

TEST(CameraTest, IntrinsicsComeFromCalibrationOrAnAssumedFieldOfView) {
    LogLines log;
    TempFolder folder;
    std::string good = (folder.path() / "camera.yml").string();
    {
        // The inner scope closes the storage, which finishes the file before a camera reads it.
        cv::FileStorage fs(good, cv::FileStorage::WRITE);
        fs << "image_width" << 1280 << "image_height" << 960;
        fs << "camera_matrix" << cv::Mat(cv::Matx33d(1000, 0, 639.5, 0, 1010, 479.5, 0, 0, 1));
    }
    std::string bad = (folder.path() / "bad.yml").string();
    // Valid YAML without a camera matrix, so it opens but cannot be used as a calibration.
    std::ofstream(bad) << "%YAML:1.0\nimage_width: 5\n";

    struct Case {
        std::string calibration;
        double fx, fy, cx;
        bool warns;
    };
    // Without calibration, 60 degrees across 640 pixels give 320 / tan(30) = 554.256. The good
    // file describes 1280 x 960, so it is halved: fx 1000 becomes 500, and cx becomes (639.5 +
    // 0.5) / 2 - 0.5 = 319.5. Only a file that was named but cannot be used brings the warning.
    const Case cases[] = {
        {"", 554.256, 554.256, 319.5, false},
        {good, 500, 505, 319.5, false},
        {bad, 554.256, 554.256, 319.5, true},
        {(folder.path() / "missing.yml").string(), 554.256, 554.256, 319.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calibration);
        // The log is shared by all cases, so lines of an earlier one would otherwise count as this
        // one's warning.
        log.lines.clear();
        CameraDevice camera;
        camera.SetCalibrationFile(c.calibration);
        ASSERT_TRUE(camera.Init(std::make_unique<SyntheticSource>(TestIntrinsics())));
        CameraIntrinsics k = camera.Intrinsics();
        EXPECT_NEAR(k.fx, c.fx, 0.01);
        EXPECT_NEAR(k.fy, c.fy, 0.01);
        EXPECT_NEAR(k.cx, c.cx, 0.01);
        EXPECT_EQ(log.Contains("assuming a 60"), c.warns);
    }
}

TEST(CameraTest, MissingWebcamFailsToInitialise) {
    LogLines log;
    CameraDevice camera;
    EXPECT_FALSE(camera.Init(std::make_unique<WebcamSource>(63)));
    EXPECT_TRUE(log.Contains("webcam 63"));
    EXPECT_FALSE(camera.IsInitialized());
}

TEST(CameraTest, ImageFolderPlaysPicturesInNameOrder) {
    TempFolder folder;
    // Written in the order 2, 0, 1, so that creation order cannot pass for name order. The greys
    // are 40, 120 and 200.
    for (int i : {2, 0, 1}) cv::imwrite((folder.path() / ("f" + std::to_string(i) + ".png")).string(),
                                        cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(40 + 80 * i)));
    std::ofstream(folder.path() / "notes.txt") << "not a picture";
    for (bool loop : {false, true}) {
        ImageFolderSource source(folder.path().string(), 10, loop);
        std::string error;
        ASSERT_TRUE(source.Open(error)) << error;
        EXPECT_EQ(source.Width(), 64);
        Frame f;
        // The first read sets the start of playback. At 10 pictures a second, 5.15 is 1.5 pictures
        // later and shows the second one; 5.31 is past the third, so it fails, or wraps to the
        // first when looping.
        ASSERT_TRUE(source.Read(5.0, f));
        EXPECT_EQ(MeanGrey(f), 40);
        ASSERT_TRUE(source.Read(5.15, f));
        EXPECT_EQ(MeanGrey(f), 120);
        EXPECT_EQ(source.Read(5.31, f), loop);
        if (loop) {
            EXPECT_EQ(MeanGrey(f), 40);
        }
    }
    TempFolder empty;
    ImageFolderSource none(empty.path().string());
    std::string error;
    EXPECT_FALSE(none.Open(error));
    EXPECT_NE(error.find("holds no pictures"), std::string::npos);
}

TEST(CameraTest, VideoFilePlaysByTime) {
    TempFolder folder;
    std::string path = (folder.path() / "clip.avi").string();
    {
        // The writer must go out of scope before the file is opened for reading, as that is when
        // the clip is completed.
        cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10, cv::Size(64, 48));
        ASSERT_TRUE(writer.isOpened());
        for (int i = 0; i < 4; ++i) writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(30 + 60 * i)));
    }
    VideoFileSource source(path);
    std::string error;
    ASSERT_TRUE(source.Open(error)) << error;
    EXPECT_EQ(source.Width(), 64);
    Frame f;
    // Time counts from this first read. With greys 30, 90, 150 and 210 at 10 frames a second, 2.25
    // falls in frame 2 (150), 2.1 in frame 1 (90), and 2.5 lies beyond the 0.4 seconds of the
    // clip. The tolerance of 3 allows for lossy compression.
    ASSERT_TRUE(source.Read(2.0, f));
    EXPECT_NEAR(MeanGrey(f), 30, 3);
    ASSERT_TRUE(source.Read(2.25, f));
    EXPECT_NEAR(MeanGrey(f), 150, 3);
    ASSERT_TRUE(source.Read(2.1, f)) << "going back seeks";
    EXPECT_NEAR(MeanGrey(f), 90, 3);
    EXPECT_FALSE(source.Read(2.5, f)) << "past the end";

    std::ofstream(folder.path() / "garbage.mp4") << "not a video at all";
    for (const char* bad : {"garbage.mp4", "missing.mp4"}) {
        VideoFileSource broken((folder.path() / bad).string());
        EXPECT_FALSE(broken.Open(error)) << bad;
    }
}

}  // namespace
}  // namespace tracking::testing
