#pragma once
// A synthesised clip for the sound tests: a square wave at 440 Hz, half loud.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"

namespace testing_support {

inline std::unique_ptr<engine::AudioClip> toneClip(const std::string& name, double seconds) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    clip->synth = engine::SynthDescription(nlohmann::json{
        {"duration", seconds},
        {"layers", {{{"wave", "square"}, {"freq", 440}, {"length", seconds}, {"gain", 0.5}}}}});
    return clip;
}

} // namespace testing_support
