/*
 * Opens the default output through SDL and lets SDL's callback pull frames from the inherited
 * Render. Open starts SDL's audio subsystem only if it was not running, and ownsSubsystem_ records
 * that, so Close quits only what Open started. Both may be repeated: a second Open or Close finds
 * nothing to do.
 */
#include "Engine/Audio/SdlAudioDevice.h"

#include <SDL.h>

#include "Engine/Audio/MixerDevice.h"

namespace Engine {

namespace {

class SdlAudioDevice : public MixerDevice {
public:
    // Closing here stops the callback while the base class's mixer and mutex still exist.
    ~SdlAudioDevice() override { Close(); }

    const char* Name() const override { return "sdl"; }

    bool Open(std::string& error) override {
        if (device_ != 0) return true;
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = SDL_GetError();
                return false;
            }
            ownsSubsystem_ = true;
        }
        SDL_AudioSpec want{};
        want.freq = AudioClip::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = Mixer::kChannels;
        want.samples = 1024;  // ~23 ms a callback
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts to whatever the card wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            QuitSubsystem();
            return false;
        }
        // SDL opens a device paused, so no callback comes before this call.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Close() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);  // waits for the callback to return
            device_ = 0;
        }
        QuitSubsystem();
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        // The length is in bytes: 8192 / (4 * 2) gives 1024 frames.
        const size_t frames = static_cast<size_t>(len) / (sizeof(float) * Mixer::kChannels);
        self->Render(reinterpret_cast<float*>(stream), frames);
    }

    void QuitSubsystem() {
        if (!ownsSubsystem_) return;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }

    SDL_AudioDeviceID device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace Engine
