/*
 * Opens the default sound output through SDL and lets SDL's audio thread pull samples from the
 * mixer. The callback holds a bare pointer to the mixer, which therefore has to live until the
 * destructor has closed the device. The audio subsystem is started in Open and released on its
 * failure path or in the destructor.
 */
#include "platform/engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/engine/audio/AudioMixer.h"

namespace engine {
namespace {

// Frames SDL asks for per callback: about 21 ms at 48 kHz.
constexpr Uint16 kDeviceFrames = 1024;

void PullFromMixer(void* user, Uint8* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so a request of 8192 bytes is 1024 frames.
    auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.outputRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = PullFromMixer;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Copy SDL's message before shutting the subsystem down, since that call may replace it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice(mixer, device, driver ? driver : "unknown"));
    // SDL opens devices paused; the callback starts running only from here.
    SDL_PauseAudioDevice(device, 0);
    return opened;
}

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, std::uint32_t device, std::string driver)
    : mixer_(mixer), device_(device), driver_(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Close first: this ends the callbacks, and with them the use of the mixer.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::description() const {
    return "SDL audio device (" + driver_ + ") at " + std::to_string(mixer_.outputRate()) + " Hz";
}

}  // namespace engine
