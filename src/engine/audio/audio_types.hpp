#pragma once
// Sound's part of the registry, so that scene and asset files can use it:
//   AudioClip      (data asset) fields "name", "duration", "synth", "file";
//   AudioSource    fields "clip", "loop", "mute", "playOnAwake", "volume";
//                  operations "Play", "Pause", "UnPause", "Stop".
#include "engine/fwd.hpp"

namespace engine {

void registerAudioTypes(Registry& registry);

} // namespace engine
