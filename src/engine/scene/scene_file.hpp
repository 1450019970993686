#pragma once
// Scene and template files, parsed and checked once, then built into scene objects as
// often as needed. See docs/scene-format.md for the format.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    Json fields; ///< an object of field name to value; names already checked
};

struct ObjectDesc {
    std::string name;
    bool active = true;
    bool keepAcrossLoads = false;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{};
    /// Values of the registry's extra object keys (for example "rect"), by key.
    Json extras = Json::object();
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

struct SceneDesc {
    std::string name;
    std::string file; ///< for error messages
    std::vector<ObjectDesc> roots;
};

/// A template: a tree of scene objects to clone with Engine::instantiate.
class Template {
public:
    std::string path; ///< under the assets folder
    ObjectDesc root;
};

class SceneFileParser {
public:
    explicit SceneFileParser(const Registry& registry) : registry_(registry) {}

    /// How deep objects may nest, the top object of a tree being at depth 1. Deeper trees
    /// are refused: reading, building and destroying a tree recurse once per level.
    static constexpr int maxObjectDepth = 100;

    /// Parses one object tree; `file` and `parentPath` only name things in errors.
    [[nodiscard]] ObjectDesc parseObject(const Json& json, const std::string& file,
                                         const std::string& parentPath) const {
        return parseObject(json, file, parentPath, 1);
    }
    [[nodiscard]] SceneDesc parseScene(const Json& json, const std::string& file) const;
    [[nodiscard]] Template parseTemplate(const Json& json, const std::string& file) const;

private:
    [[nodiscard]] ObjectDesc parseObject(const Json& json, const std::string& file,
                                         const std::string& parentPath, int depth) const;

    const Registry& registry_;
};

/// JSON text, with errors that name where it came from: a syntax error, and a number beyond
/// the range of a double too. Throws LoadError.
[[nodiscard]] Json parseJsonText(std::string_view text, const std::string& shownName);

/// Reads a JSON file, with errors that name it. Files over `maxBytes` are refused by their
/// size, without being read; the largest asset is a small fraction of the default limit.
[[nodiscard]] Json readJsonFile(const std::filesystem::path& path, const std::string& shownName,
                                std::size_t maxBytes = 4u << 20u);

} // namespace engine
