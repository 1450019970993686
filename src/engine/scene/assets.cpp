#include "engine/scene/assets.hpp"

#include <algorithm>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

AssetFieldContext::AssetFieldContext(Assets& assets, const Registry& registry)
    : assets_(assets), registry_(registry) {}

SceneObject* AssetFieldContext::findObject(std::string_view) {
    throw LoadError("a data asset cannot refer to a scene object");
}

DataAsset& AssetFieldContext::loadAsset(std::string_view path, const TypeInfo& expected) {
    return assets_.asset(path, expected);
}

std::shared_ptr<const Template> AssetFieldContext::loadTemplate(std::string_view path) {
    return assets_.templateAt(path);
}

/// Marks a template as being read for as long as it is, refusing cycles and deep nesting.
class Assets::Opening {
public:
    Opening(Assets& assets, const std::string& file) : assets_(assets) {
        auto& opening = assets.opening_;
        if (std::find(opening.begin(), opening.end(), file) != opening.end()) {
            std::string cycle;
            for (auto it = std::find(opening.begin(), opening.end(), file); it != opening.end();
                 ++it)
                cycle += *it + " -> ";
            throw LoadError(file + ": templates use one another in a cycle: " + cycle + file);
        }
        if (opening.size() >= maxTemplateNesting)
            throw LoadError(file + ": templates nest deeper than " +
                            std::to_string(maxTemplateNesting) + " levels");
        opening.push_back(file);
    }
    ~Opening() { assets_.opening_.pop_back(); }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

private:
    Assets& assets_;
};

Assets::Assets(std::filesystem::path root, const Registry& registry)
    : root_(std::move(root)), registry_(registry) {}

void Assets::checkAssetPath(std::string_view path) {
    if (path.empty()) throw LoadError("an empty asset path");
    if (path.front() == '/' || path.find('\\') != std::string_view::npos)
        throw LoadError("the asset path '" + std::string(path) + "' must be relative and use '/'");
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            throw LoadError("the asset path '" + std::string(path) +
                            "' must stay inside the assets folder");
        start = end + 1;
    }
}

const std::vector<std::string>& Assets::buildList() {
    if (buildListRead_) return buildList_;
    const std::string file = "build.json";
    const Json json = readJsonFile(root_ / file, file);
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
        throw LoadError(file + ": expected {\"scenes\": [names in build order]}");
    std::vector<std::string> list;
    for (const Json& s : json["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty())
            throw LoadError(file + ": every scene is a non-empty name, got " + codec::describe(s));
        const auto name = s.get<std::string>();
        checkAssetPath(name);
        for (const auto& existing : list)
            if (existing == name)
                throw LoadError(file + ": the scene '" + name + "' is listed twice");
        list.push_back(name);
    }
    buildList_ = std::move(list);
    buildListRead_ = true;
    return buildList_;
}

int Assets::buildIndexOf(std::string_view scene) {
    const auto& list = buildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == scene) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const SceneDesc> Assets::scene(std::string_view name) {
    if (const auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    checkAssetPath(name);
    const std::string file = "scenes/" + std::string(name) + ".scene.json";
    auto desc = std::make_shared<SceneDesc>(
        SceneFileParser(registry_, this).parseScene(readJsonFile(root_ / file, file), file));
    if (desc->name != name)
        throw LoadError(file + ": \"scene\" says '" + desc->name + "', expected '" +
                        std::string(name) + "'");
    scenes_.emplace(std::string(name), desc);
    return desc;
}

std::shared_ptr<const Template> Assets::templateAt(std::string_view path) {
    if (const auto it = templates_.find(path); it != templates_.end()) return it->second;
    checkAssetPath(path);
    const std::string file(path);
    const Opening opening(*this, file);
    auto t = std::make_shared<Template>(
        SceneFileParser(registry_, this).parseTemplate(readJsonFile(root_ / file, file), file));
    templates_.emplace(file, t);
    return t;
}

std::shared_ptr<const SceneDesc> Assets::sceneTemplateAt(std::string_view path) {
    if (const auto it = sceneTemplates_.find(path); it != sceneTemplates_.end()) return it->second;
    checkAssetPath(path);
    const std::string file(path);
    const Opening opening(*this, file);
    auto t = std::make_shared<SceneDesc>(
        SceneFileParser(registry_, this)
            .parseSceneTemplate(readJsonFile(root_ / file, file), file));
    sceneTemplates_.emplace(file, t);
    return t;
}

std::vector<std::shared_ptr<const Template>> Assets::loadedTemplates() const {
    std::vector<std::shared_ptr<const Template>> all;
    for (const auto& [path, t] : templates_)
        all.push_back(t);
    return all;
}

DataAsset& Assets::asset(std::string_view path, const TypeInfo& expected) {
    if (const auto it = assets_.find(path); it != assets_.end()) {
        const DataAsset& existing = *it->second;
        const TypeInfo* actual = registry_.find(typeid(existing));
        if (!actual || !actual->isA(expected))
            throw LoadError(std::string(path) + ": is a " + (actual ? actual->name : "?") +
                            ", not a " + expected.name);
        return *it->second;
    }
    checkAssetPath(path);
    const std::string file(path);
    const Json json = readJsonFile(root_ / file, file);
    if (!json.is_object() || !json.contains("asset") || !json["asset"].is_string())
        throw LoadError(file + ": expected {\"asset\": type name, \"fields\": {...}}");
    const auto typeName = json["asset"].get<std::string>();
    const TypeInfo* type = registry_.find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Asset)
        throw LoadError(file + ": unknown data asset type '" + typeName + "'");
    if (!type->isA(expected))
        throw LoadError(file + ": is a " + typeName + ", not a " + expected.name);
    for (const auto& [key, value] : json.items())
        if (key != "asset" && key != "fields")
            throw LoadError(file + ": unknown key '" + key + "'");

    std::unique_ptr<Object> made = type->create();
    auto* assetPtr = dynamic_cast<DataAsset*>(made.get());
    if (!assetPtr) throw LoadError(file + ": " + typeName + " is not a data asset type");
    std::unique_ptr<DataAsset> asset(assetPtr);
    static_cast<void>(made.release());
    asset->assetPath_ = file;

    AssetFieldContext ctx(*this, registry_);
    if (const auto fields = json.find("fields"); fields != json.end()) {
        if (!fields->is_object()) throw LoadError(file + ": \"fields\" must be an object");
        for (const auto& [key, value] : fields->items()) {
            const FieldInfo* field = type->findField(key);
            if (!field)
                throw LoadError(file + ": field '" + key + "': " + typeName + " has no such field");
            applyField(*field, type->cast(*asset), value, ctx, file + ": ");
        }
    }
    if (auto problem = asset->validate()) throw LoadError(file + ": " + *problem);
    DataAsset& ref = *asset;
    assets_.emplace(file, std::move(asset));
    ref.onLoaded();
    return ref;
}

} // namespace engine
