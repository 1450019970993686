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
#include "engine/scene/template_source.hpp"
#include "engine/scene/type_registry.hpp"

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
    /// treeWeight(root): what one instance of it costs.
    std::size_t weight = 0;
};

class SceneFileParser {
public:
    /// Without `templates`, a file that uses a template is refused.
    explicit SceneFileParser(const Registry& registry, TemplateSource* templates = nullptr)
        : registry_(registry), templates_(templates) {}

    /// How deep objects may nest, the top object of a tree being at depth 1. Deeper trees
    /// are refused: reading, building and destroying a tree recurse once per level.
    static constexpr int maxObjectDepth = 100;
    /// The most one file may make, the templates it uses included, counted by treeWeight:
    /// its scene objects, their components and the values of their fields. Instances of
    /// templates inside templates multiply, so that small files could otherwise ask for
    /// more than any memory holds. The game's largest scene (the shop) weighs about 3 000.
    static constexpr std::size_t maxWeight = 50'000;

    /// Parses one object tree; `file` and `parentPath` only name things in errors.
    [[nodiscard]] ObjectDesc parseObject(const Json& json, const std::string& file,
                                         const std::string& parentPath) const {
        return parseObject(json, file, parentPath, 1);
    }
    [[nodiscard]] SceneDesc parseScene(const Json& json, const std::string& file) const;
    [[nodiscard]] Template parseTemplate(const Json& json, const std::string& file) const;
    /// A scene template file: {"objects": [...]}, or a base and its overrides as in a scene.
    [[nodiscard]] SceneDesc parseSceneTemplate(const Json& json, const std::string& file) const;

    // The pieces the overrides of template instances are read with (template_override.cpp).

    /// An object at `depth` under `parentPath`; an instance of a template is resolved here.
    [[nodiscard]] ObjectDesc parseObject(const Json& json, const std::string& file,
                                         const std::string& parentPath, int depth) const;
    /// One entry of "components".
    [[nodiscard]] ComponentDesc parseComponent(const Json& json, const std::string& file,
                                               const std::string& path) const;
    /// One of an object's own keys: "active", "position", "scale", "rotation",
    /// "keepAcrossLoads" or a registered extra key such as "rect". False for any other key.
    bool readOwnKey(ObjectDesc& desc, const std::string& key, const Json& value,
                    const std::string& file, const std::string& path, bool isRoot) const;

private:
    /// Adds `weight` to what the file makes so far; throws LoadError naming the file and the
    /// object when that passes maxWeight.
    void spend(std::size_t weight, const std::string& file, const std::string& path) const;
    [[nodiscard]] ObjectDesc parseInstance(const Json& json, const std::string& file,
                                           const std::string& parentPath, int depth) const;
    /// A scene (`named`) or a scene template.
    [[nodiscard]] SceneDesc parseSceneBody(const Json& json, const std::string& file,
                                           bool named) const;
    [[nodiscard]] std::vector<ObjectDesc> parseRoots(const Json& list,
                                                     const std::string& file) const;
    [[nodiscard]] TemplateSource& templates(const std::string& file, const std::string& what) const;

    const Registry& registry_;
    TemplateSource* templates_;     ///< not owned; may be null
    mutable std::size_t spent_ = 0; ///< the weight of what this file has made so far
};

/// What a tree of objects costs to keep and to build: 1 for each object, 1 for each
/// component, and 1 for each value, at every level, of the components' fields and of the
/// objects' extra keys ({"size": [200, 220]} holds 3).
[[nodiscard]] std::size_t treeWeight(const ObjectDesc& desc);

/// JSON text, with errors that name where it came from: a syntax error, and a number beyond
/// the range of a double too. Throws LoadError.
[[nodiscard]] Json parseJsonText(std::string_view text, const std::string& shownName);

/// Reads a JSON file, with errors that name it. Files over `maxBytes` are refused by their
/// size, without being read; the largest asset is a small fraction of the default limit.
[[nodiscard]] Json readJsonFile(const std::filesystem::path& path, const std::string& shownName,
                                std::size_t maxBytes = 4u << 20u);

} // namespace engine
