#pragma once
// Registers the engine's contact and audio types for scene and asset files:
//   BoxCollider2D  fields "size", "offset", "enabled";
//   AudioClip      (data asset) fields "name", "duration", "synth", "file";
//   AudioSource    fields "clip", "loop", "mute", "playOnAwake", "volume";
//                  operations "Play", "Pause", "UnPause", "Stop".
namespace engine {

class Registry;

void registerPhysicsAudioTypes(Registry& registry);

} // namespace engine
