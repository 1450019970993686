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
#include "engine/scene/template_source.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

class Assets final : private TemplateSource {
public:
    Assets(std::filesystem::path root, const Registry& registry);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    /// The scenes in build order, from "build.json". Throws LoadError.
    const std::vector<std::string>& buildList();
    /// The build index of a scene, or -1 when it is not in the build list.
    int buildIndexOf(std::string_view scene);

    /// The scene "scenes/<name>.scene.json". Throws LoadError.
    std::shared_ptr<const SceneDesc> scene(std::string_view name);
    /// A template by its path under the assets folder. Throws LoadError.
    std::shared_ptr<const Template> templateAt(std::string_view path) override;
    /// A scene template (the roots of a scene, without its name) by its path. Throws LoadError.
    std::shared_ptr<const SceneDesc> sceneTemplateAt(std::string_view path) override;
    /// How many templates may be opened inside one another (an instance in a template
    /// that is an instance of another...): deeper is refused, as are cycles.
    static constexpr std::size_t maxTemplateNesting = 16;
    /// Every template loaded so far.
    [[nodiscard]] std::vector<std::shared_ptr<const Template>> loadedTemplates() const;
    /// A data asset by its path under the assets folder; loaded, checked and given its
    /// onLoaded call the first time. Throws LoadError.
    DataAsset& asset(std::string_view path, const TypeInfo& expected);

    /// Asset paths are relative, use '/', and never leave the assets folder.
    static void checkAssetPath(std::string_view path);

private:
    class Opening;

    std::filesystem::path root_;
    const Registry& registry_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::map<std::string, std::shared_ptr<const SceneDesc>, std::less<>> scenes_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const SceneDesc>, std::less<>> sceneTemplates_;
    /// The templates being read, the outermost first: one that is read again inside
    /// itself is a cycle.
    std::vector<std::string> opening_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
};

/// Resolves the references of a file's fields to data assets and templates. Data assets may
/// refer to other assets and templates, never to scene objects; the scene builder's context
/// finds objects as well.
class AssetFieldContext : public FieldContext {
public:
    AssetFieldContext(Assets& assets, const Registry& registry);
    SceneObject* findObject(std::string_view path) override; ///< throws LoadError
    DataAsset& loadAsset(std::string_view path, const TypeInfo& expected) override;
    std::shared_ptr<const Template> loadTemplate(std::string_view path) override;
    const Registry& registry() const override { return registry_; }

private:
    Assets& assets_;
    const Registry& registry_;
};

} // namespace engine
