#include "engine/audio/synth_description.hpp"

#include <nlohmann/json.hpp>

namespace engine {

SynthDescription::SynthDescription(const nlohmann::json& value)
    : value_(std::make_shared<const nlohmann::json>(value)) {}

bool SynthDescription::is_null() const {
    return !value_ || value_->is_null();
}

const nlohmann::json& SynthDescription::json() const {
    static const nlohmann::json none;
    return value_ ? *value_ : none;
}

std::string SynthDescription::text() const {
    return json().dump();
}

} // namespace engine
