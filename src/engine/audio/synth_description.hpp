#pragma once
// A synthesiser description as a sound file wrote it. The synthesiser reads and checks it
// when the sound is first played (synth.hpp); until then it is only kept. Copies share one
// value that nothing changes, so a description goes to a worker thread cheaply.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SynthDescription {
public:
    /// No description.
    SynthDescription() = default;
    explicit SynthDescription(const nlohmann::json& value);

    /// True when there is no description, also when the file wrote null: the clip's sound
    /// then comes from its recording. Spelled as the JSON value's own test.
    [[nodiscard]] bool is_null() const;
    /// The description as written; a null value when there is none.
    [[nodiscard]] const nlohmann::json& json() const;
    /// The description as compact JSON text, keys in order: the same for the same
    /// description however the file spaced or ordered it.
    [[nodiscard]] std::string text() const;

private:
    std::shared_ptr<const nlohmann::json> value_;
};

} // namespace engine
