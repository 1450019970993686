#include "platform/sdl/sdl_audio.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/sdl/handles.hpp"

namespace engine::sdl {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(std::unique_ptr<Subsystem> audio, SDL_AudioDeviceID device, std::string driver)
        : audio_(std::move(audio)), device_(device), driver_(std::move(driver)) {}
    ~SdlAudioOutput() override { SDL_CloseAudioDevice(device_); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    [[nodiscard]] std::string_view driver() const override { return driver_; }

private:
    std::unique_ptr<Subsystem> audio_; // let go after the device closes
    SDL_AudioDeviceID device_;
    std::string driver_;
};

void mixInto(void* mixer, Uint8* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kOutputChannels);
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

} // namespace

std::unique_ptr<MixerDevice> openSdlAudio(std::filesystem::path assetsDir,
                                          std::optional<std::filesystem::path> cacheFolder,
                                          Log& log, std::string& why) {
    auto audio = std::make_unique<Subsystem>(SDL_INIT_AUDIO);
    if (!audio->ok()) {
        why = SDL_GetError();
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    std::string driver = current ? current : "";
    if (driver == "dummy") {
        why = "SDL's dummy audio driver plays nothing";
        return nullptr;
    }
    MixerDeviceOptions options;
    options.sampleRate = kOutputRate;
    options.channels = kOutputChannels;
    options.assetsDir = std::move(assetsDir);
    options.cacheFolder = std::move(cacheFolder);
    options.decodeFile = decodeWav;
    auto device = std::make_unique<MixerDevice>(std::move(options), log);

    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = mixInto;
    want.userdata = &device->mixer();
    // No allowed changes: SDL converts to whatever the card takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        why = SDL_GetError();
        // Letting the subsystem go would stop the driver's device watch, which ALSA's
        // checks in steps of 100 ms: the game would wait for it here, with no sound to
        // show for it. The driver stays up, idle, until the process ends.
        audio->keepForProcess();
        return nullptr;
    }
    device->attachOutput(std::make_unique<SdlAudioOutput>(std::move(audio), id, std::move(driver)));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

PcmBuffer decodeWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &raw, &length)) throw std::runtime_error(SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(raw, &SDL_FreeWAV);
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          kOutputChannels, kOutputRate) < 0)
        throw std::runtime_error(SDL_GetError());
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(cvt.len_mult));
    std::copy(raw, raw + length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) throw std::runtime_error(SDL_GetError());
    const auto converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    PcmBuffer pcm;
    pcm.sampleRate = kOutputRate;
    pcm.channels = kOutputChannels;
    const std::size_t frameBytes = sizeof(std::int16_t) * kOutputChannels;
    pcm.samples.resize(converted / frameBytes * kOutputChannels);
    std::memcpy(pcm.samples.data(), bytes.data(), pcm.samples.size() * sizeof(std::int16_t));
    return pcm;
}

} // namespace engine::sdl
