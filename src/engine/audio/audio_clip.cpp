#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/assets.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

std::optional<std::string> AudioClip::validate() const {
    if (name.empty()) return "field 'name': a clip needs a non-empty name";
    if (!std::isfinite(duration) || duration <= 0)
        return "field 'duration': expected the seconds one play lasts, above 0";
    const Json& description = synth.json();
    if (!description.is_null() && !description.is_object())
        return "field 'synth': expected an object, got " + codec::describe(description);
    // The synthesiser checks the rest of a description when the sound is first played;
    // a play that would last other than the clip says is refused here.
    if (description.is_object() && description.contains("duration") &&
        description.at("duration").is_number()) {
        const Json& stated = description.at("duration");
        if (std::fabs(stated.get<double>() - duration) > 1e-6 * std::max(1.0, duration))
            return "field 'duration': " + nlohmann::json(duration).dump() +
                   " s is not the synth's duration of " + stated.dump() + " s";
    }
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
