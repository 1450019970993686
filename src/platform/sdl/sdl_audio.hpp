#pragma once
// The sound output of the SDL backend: SDL's audio device, whose callback mixes the
// engine's mixer (mixer_device.hpp) straight into the buffer SDL hands it. SDL converts for
// the sound card when it wants another format.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/mixer_device.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {

/// The output format the clips are made in.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

/// Opens the sound output and returns the device that plays through it; nullptr with the
/// reason in `why` when there is none (no sound card, no server, or SDL's "dummy" driver,
/// which only pretends). Long clips are kept in `cacheFolder` between runs when there is one.
std::unique_ptr<MixerDevice> openSdlAudio(std::filesystem::path assetsDir,
                                          std::optional<std::filesystem::path> cacheFolder,
                                          Log& log, std::string& why);

/// A WAV recording in the output format; throws with SDL's reason.
PcmBuffer decodeWav(const std::filesystem::path& file);

} // namespace engine::sdl
