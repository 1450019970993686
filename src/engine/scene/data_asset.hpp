#pragma once
// Data assets: objects made from files under assets/, loaded once per run and shared
// by reference across scenes (shape sets, colour themes).
#include <optional>
#include <string>

#include "engine/core/object.hpp"

namespace engine {

class DataAsset : public Object {
public:
    /// Called once, right after the asset's values were read from its file.
    virtual void onLoaded() {}
    /// Checks the values read from the file; an error text names the offending field.
    [[nodiscard]] virtual std::optional<std::string> validate() const { return std::nullopt; }

    /// The path under the assets folder that the asset was loaded from.
    [[nodiscard]] const std::string& assetPath() const { return assetPath_; }

private:
    friend class Assets;
    std::string assetPath_;
};

} // namespace engine
