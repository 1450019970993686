#pragma once
// A sound, as a data asset: loaded once per run from a file under the assets folder and
// shared by every scene that names it. The usual place is assets/sounds/NAME.json:
//
//   {"asset": "AudioClip", "fields": {
//      "name": "pop",              required: a non-empty text, what traces show
//      "duration": 0.25,           required: seconds above 0 that one play lasts
//      "synth": {"wave": "sine"},  optional: an object, kept for the synthesiser
//      "file": "sounds/pop.ogg"    optional: a recording under the assets folder
//   }}
//
// A file with a missing or wrong value fails to load with a message naming the file and
// the field.
#include <optional>
#include <string>

#include "engine/audio/synth_description.hpp"
#include "engine/scene/data_asset.hpp"

namespace engine {

class AudioClip final : public DataAsset {
public:
    std::string name;
    double duration = 0;
    /// The synthesiser's description, as written in the file; null when there is none.
    SynthDescription synth;
    /// Empty when there is no recording.
    std::string file;

    [[nodiscard]] std::optional<std::string> validate() const override;
};

} // namespace engine
