#pragma once
// The assets folder: the build list, scene and template files, and data assets.
// Files are read and checked once per run and then shared.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/data_asset.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

class Assets {
public:
    Assets(std::filesystem::path root, const Registry& registry);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] SceneFileParser& parser() { return parser_; }

    /// The scenes in build order, from "build.json". Throws LoadError.
    const std::vector<std::string>& buildList();
    /// The build index of a scene, or -1 when it is not in the build list.
    int buildIndexOf(std::string_view scene);

    /// The scene "scenes/<name>.scene.json". Throws LoadError.
    std::shared_ptr<const SceneDesc> scene(std::string_view name);
    /// A template by its path under the assets folder. Throws LoadError.
    std::shared_ptr<const Template> templateAt(std::string_view path);
    /// Every template loaded so far.
    [[nodiscard]] std::vector<std::shared_ptr<const Template>> loadedTemplates() const;
    /// A data asset by its path under the assets folder; loaded, checked and given its
    /// onLoaded call the first time. Throws LoadError.
    DataAsset& asset(std::string_view path, const TypeInfo& expected);

    /// Asset paths are relative, use '/', and never leave the assets folder.
    static void checkAssetPath(std::string_view path);

private:
    std::filesystem::path root_;
    const Registry& registry_;
    SceneFileParser parser_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::map<std::string, std::shared_ptr<const SceneDesc>, std::less<>> scenes_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
};

} // namespace engine
