/*
 * Opens the SDL device once with a driver that needs no hardware and once with an unknown one,
 * expecting a device or an error text.
 */
#include "platform/engine/audio/SdlAudioDevice.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioMixer.h"

namespace {

// SDL picks its driver from SDL_AUDIODRIVER when it starts its audio part.
struct AudioDriver {
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDevice, OpensThroughSdlOrSaysWhyNot) {
    engine::AudioMixer mixer;
    std::string error;
    {
        // This scope closes the device before the next driver name is set, so SDL starts its audio
        // part anew.
        AudioDriver driver("dummy");
        std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Open(mixer, error);
        ASSERT_TRUE(device) << error;
        EXPECT_NE(device->description().find("dummy"), std::string::npos) << device->description();
    }
    AudioDriver driver("no-such-driver");
    EXPECT_FALSE(engine::SdlAudioDevice::Open(mixer, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
