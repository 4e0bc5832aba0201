// A live camera captured on its own thread keeping only the newest picture.
#include "platform/tracking/LiveCapture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tracking::testing {
namespace {

// A device whose pictures the test hands out one by one: each Read waits for the next.
class GatedDevice : public FrameSource {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int offered = 0, taken = 0, entered = 0;  // entered: reads begun
        bool ended = false;  // no more pictures: reads fail at once
        bool closed = false;
    };
    explicit GatedDevice(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}

    bool Open(std::string&) override { return true; }
    void Close() override {
        std::lock_guard lock(gate_->mutex);
        gate_->closed = true;
    }
    bool Read(double, Frame& frame) override {
        std::unique_lock lock(gate_->mutex);
        ++gate_->entered;
        gate_->changed.notify_all();
        gate_->changed.wait(lock, [&] { return gate_->offered > gate_->taken || gate_->ended; });
        if (gate_->ended) return false;
        frame.image = Image{2, 1, 1, {static_cast<std::uint8_t>(++gate_->taken), 0}};
        gate_->changed.notify_all();
        return true;
    }
    int Width() const override { return 2; }
    int Height() const override { return 1; }
    std::string Description() const override { return "gated device"; }

private:
    std::shared_ptr<Gate> gate_;
};

// Offers pictures and waits until the capture thread has taken them all and kept the
// last (it has begun the next read).
void Offer(GatedDevice::Gate& gate, int count) {
    std::unique_lock lock(gate.mutex);
    gate.offered += count;
    gate.changed.notify_all();
    gate.changed.wait(lock, [&] { return gate.taken == gate.offered && gate.entered > gate.taken; });
}

TEST(LiveCaptureTest, ReadGivesTheNewestPictureOnceStampedBeforeTheRead) {
    auto gate = std::make_shared<GatedDevice::Gate>();
    LiveCapture capture(std::make_unique<GatedDevice>(gate));
    std::string error;
    ASSERT_TRUE(capture.Open(error)) << error;
    EXPECT_EQ(capture.Description(), "gated device");
    EXPECT_EQ(capture.Width(), 2);

    Offer(*gate, 3);
    Frame frame;
    ASSERT_TRUE(capture.Read(10.0, frame));
    EXPECT_EQ(frame.image.pixels[0], 3) << "older pictures were replaced, not queued";
    EXPECT_LE(frame.timestamp, 10.0) << "stamped at capture, on the reader's clock";
    EXPECT_GT(frame.timestamp, 9.0);

    EXPECT_FALSE(capture.Read(10.5, frame)) << "no picture is given twice";
    Offer(*gate, 1);
    ASSERT_TRUE(capture.Read(11.0, frame));
    EXPECT_EQ(frame.image.pixels[0], 4);
    EXPECT_GE(capture.Captured(), 4u);

    {
        std::lock_guard lock(gate->mutex);
        gate->ended = true;
        gate->changed.notify_all();
    }
    EXPECT_FALSE(capture.Read(11.5, frame)) << "a device that gives nothing gives the reader nothing";
    capture.Close();
    EXPECT_TRUE(gate->closed);
    EXPECT_FALSE(capture.Read(12.0, frame));
}

}  // namespace
}  // namespace tracking::testing
