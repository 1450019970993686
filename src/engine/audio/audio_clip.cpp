#include "engine/audio/audio_clip.hpp"

#include <cmath>

#include "engine/scene/assets.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

std::optional<std::string> AudioClip::validate() const {
    if (name.empty()) return "field 'name': a clip needs a non-empty name";
    if (!std::isfinite(duration) || duration <= 0)
        return "field 'duration': expected the seconds one play lasts, above 0";
    if (!synth.is_null() && !synth.is_object())
        return "field 'synth': expected an object, got " + codec::describe(synth);
    if (!file.empty()) {
        try {
            Assets::checkAssetPath(file);
        } catch (const LoadError& e) {
            return std::string("field 'file': ") + e.what();
        }
    }
    return std::nullopt;
}

} // namespace engine
