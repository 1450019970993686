#include "engine/scene/scene_file.hpp"

#include <set>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/template_override.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/json_text.hpp"

namespace engine {

namespace {

[[noreturn]] void objectError(const std::string& file, const std::string& path,
                              const std::string& message) {
    throw LoadError(file + ": object '" + path + "': " + message);
}

Vec3 readVec3(const Json& v, const std::string& file, const std::string& path, const char* key) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3))
        objectError(file, path,
                    std::string("'") + key + "': expected [x, y] or [x, y, z], got " +
                        codec::describe(v));
    float xyz[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            objectError(file, path,
                        std::string("'") + key + "': expected numbers, got " +
                            codec::describe(v[i]));
        xyz[i] = v[i].get<float>();
    }
    return {xyz[0], xyz[1], xyz[2]};
}

void requireObject(const Json& json, const std::string& file, const std::string& what) {
    if (!json.is_object()) throw LoadError(file + ": " + what + " must be a JSON object");
}

/// The values inside a list or a record, at every level.
std::size_t valuesIn(const Json& value) {
    std::size_t n = 0;
    if (value.is_structured())
        for (const Json& item : value)
            n += 1 + valuesIn(item);
    return n;
}

/// The weight of an object without its children.
std::size_t ownWeight(const ObjectDesc& desc) {
    std::size_t n = 1 + valuesIn(desc.extras);
    for (const ComponentDesc& c : desc.components)
        n += 1 + valuesIn(c.fields);
    return n;
}

std::string tooHeavy() {
    return "makes more than " + std::to_string(SceneFileParser::maxWeight) +
           " objects, components and field values, the templates it uses included";
}

/// The weight of a whole tree must stay within the limit.
void checkWeight(std::size_t weight, const std::string& file) {
    if (weight > SceneFileParser::maxWeight) throw LoadError(file + ": the file " + tooHeavy());
}

} // namespace

std::size_t treeWeight(const ObjectDesc& desc) {
    std::size_t n = ownWeight(desc);
    for (const ObjectDesc& child : desc.children)
        n += treeWeight(child);
    return n;
}

namespace {

std::size_t weightOf(const std::vector<ObjectDesc>& roots) {
    std::size_t n = 0;
    for (const ObjectDesc& root : roots)
        n += treeWeight(root);
    return n;
}

} // namespace

void SceneFileParser::spend(std::size_t weight, const std::string& file,
                            const std::string& path) const {
    spent_ += weight;
    if (spent_ > maxWeight)
        throw LoadError(file + (path.empty() ? "" : ": object '" + path + "'") + ": the file " +
                        tooHeavy());
}

ComponentDesc SceneFileParser::parseComponent(const Json& c, const std::string& file,
                                              const std::string& path) const {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        objectError(file, path, "every component needs a \"type\"");
    const auto typeName = c["type"].get<std::string>();
    const TypeInfo* type = registry_.find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component)
        objectError(file, path, "unknown component type '" + typeName + "'");
    ComponentDesc cd{type, Json::object()};
    for (const auto& [ckey, cvalue] : c.items()) {
        if (ckey == "type") continue;
        if (ckey != "fields")
            objectError(file, path, "component " + typeName + ": unknown key '" + ckey + "'");
        if (!cvalue.is_object())
            objectError(file, path, "component " + typeName + ": \"fields\" must be an object");
        for (const auto& [field, fvalue] : cvalue.items())
            if (!type->findField(field))
                objectError(file, path,
                            "component " + typeName + ", field '" + field + "': " + typeName +
                                " has no such field");
        cd.fields = cvalue;
    }
    return cd;
}

bool SceneFileParser::readOwnKey(ObjectDesc& desc, const std::string& key, const Json& value,
                                 const std::string& file, const std::string& path,
                                 bool isRoot) const {
    if (key == "keepAcrossLoads" && !isRoot) {
        objectError(file, path, "only root objects can be kept across loads");
    } else if (key == "active" || key == "keepAcrossLoads") {
        if (!value.is_boolean())
            objectError(file, path,
                        "'" + key + "': expected true or false, got " + codec::describe(value));
        (key == "active" ? desc.active : desc.keepAcrossLoads) = value.get<bool>();
    } else if (key == "position") {
        desc.position = readVec3(value, file, path, "position");
    } else if (key == "scale") {
        desc.scale = readVec3(value, file, path, "scale");
    } else if (key == "rotation") {
        desc.rotation = readVec3(value, file, path, "rotation");
    } else if (const ObjectKeyInfo* extra = registry_.findObjectKey(key)) {
        try {
            if (extra->check) extra->check(value);
        } catch (const std::exception& e) {
            objectError(file, path, "'" + key + "': " + e.what());
        }
        desc.extras[key] = value;
    } else {
        return false;
    }
    return true;
}

ObjectDesc SceneFileParser::parseObject(const Json& json, const std::string& file,
                                        const std::string& parentPath, int depth) const {
    if (!json.is_object())
        throw LoadError(file + ": an object under '" + parentPath + "' must be a JSON object");
    if (json.contains("instance")) return parseInstance(json, file, parentPath, depth);
    ObjectDesc desc;
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
        throw LoadError(file + ": an object under '" + parentPath + "' needs a non-empty \"name\"");
    desc.name = name->get<std::string>();
    if (desc.name.find('/') != std::string::npos)
        objectError(file, parentPath, "the name '" + desc.name + "' contains '/'");
    const std::string path = parentPath.empty() ? desc.name : parentPath + "/" + desc.name;

    for (const auto& [key, value] : json.items()) {
        if (key == "name") continue;
        if (key == "components") {
            if (!value.is_array()) objectError(file, path, "'components' must be a list");
            for (const Json& c : value)
                desc.components.push_back(parseComponent(c, file, path));
        } else if (key == "children") {
            if (!value.is_array()) objectError(file, path, "'children' must be a list");
            if (depth >= maxObjectDepth && !value.empty())
                objectError(file, path,
                            "objects nest deeper than " + std::to_string(maxObjectDepth) +
                                " levels");
            std::set<std::string> names;
            for (const Json& child : value) {
                ObjectDesc c = parseObject(child, file, path, depth + 1);
                if (!names.insert(c.name).second)
                    objectError(file, path, "two children are named '" + c.name + "'");
                desc.children.push_back(std::move(c));
            }
        } else if (!readOwnKey(desc, key, value, file, path, parentPath.empty())) {
            objectError(file, path, "unknown key '" + key + "'");
        }
    }
    spend(ownWeight(desc), file, path);
    return desc;
}

ObjectDesc SceneFileParser::parseInstance(const Json& json, const std::string& file,
                                          const std::string& parentPath, int depth) const {
    const std::string where =
        parentPath.empty() ? "a root object" : "an object under '" + parentPath + "'";
    const Json& instance = json["instance"];
    if (!instance.is_string())
        throw LoadError(file + ": " + where + ": 'instance' must be the path of a template");
    const std::string templatePath = instance.get<std::string>();
    TemplateSource& source = templates(file, where + ": 'instance'");
    std::shared_ptr<const Template> tmpl;
    try {
        tmpl = source.templateAt(templatePath);
    } catch (const LoadError& e) {
        throw LoadError(file + ": " + where + ": 'instance': " + e.what());
    }
    const auto name = json.find("name");
    // The instance's own name, when it has a usable one, names it in every message.
    const bool renamed =
        name != json.end() && name->is_string() && !name->get<std::string>().empty();
    const std::string shownName = renamed ? name->get<std::string>() : tmpl->root.name;
    const std::string path = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    spend(tmpl->weight, file, path); // before the copy is made
    ObjectDesc desc = tmpl->root;

    OverrideApplier overrides(*this, file, templatePath);
    if (const auto o = json.find("overrides"); o != json.end())
        overrides.applyByPath(desc.children, *o, path, depth + 1, false);
    Json own = json;
    own.erase("instance");
    own.erase("overrides");
    overrides.apply(desc, own, path, "", parentPath.empty(), depth);

    if (desc.keepAcrossLoads && !parentPath.empty())
        objectError(file, path, "only root objects can be kept across loads");
    if (depth - 1 + treeHeight(desc) > maxObjectDepth)
        objectError(file, path,
                    "objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
    checkSiblingNames(desc, file, path);
    return desc;
}

TemplateSource& SceneFileParser::templates(const std::string& file, const std::string& what) const {
    if (!templates_) throw LoadError(file + ": " + what + ": templates cannot be used here");
    return *templates_;
}

std::vector<ObjectDesc> SceneFileParser::parseRoots(const Json& list,
                                                    const std::string& file) const {
    if (!list.is_array()) throw LoadError(file + ": \"objects\" must be a list");
    std::vector<ObjectDesc> roots;
    for (const Json& o : list)
        roots.push_back(parseObject(o, file, ""));
    return roots;
}

SceneDesc SceneFileParser::parseSceneBody(const Json& json, const std::string& file,
                                          bool named) const {
    requireObject(json, file, named ? "a scene file" : "a scene template file");
    SceneDesc scene;
    scene.file = file;
    const Json* base = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "scene" && named) {
            if (!value.is_string()) throw LoadError(file + ": \"scene\" must be a text");
            scene.name = value.get<std::string>();
        } else if (key == "base") {
            if (!value.is_string())
                throw LoadError(file + ": \"base\" must be the path of a scene template");
            base = &value;
        } else if (key != "objects" && key != "overrides" && key != "removeObjects") {
            throw LoadError(file + ": unknown key '" + key + "'");
        }
    }
    if (named && scene.name.empty())
        throw LoadError(file + ": missing \"scene\" (the scene's name)");
    if (!base) {
        for (const char* key : {"overrides", "removeObjects"})
            if (json.contains(key))
                throw LoadError(file + ": '" + key + "' needs a \"base\" to change");
        if (const auto objects = json.find("objects"); objects != json.end())
            scene.roots = parseRoots(*objects, file);
    } else {
        const std::string basePath = base->get<std::string>();
        TemplateSource& source = templates(file, "'base'");
        std::shared_ptr<const SceneDesc> baseScene;
        try {
            baseScene = source.sceneTemplateAt(basePath);
        } catch (const LoadError& e) {
            throw LoadError(file + ": 'base': " + e.what());
        }
        spend(weightOf(baseScene->roots), file, "");
        scene.roots = baseScene->roots;
        OverrideApplier overrides(*this, file, basePath);
        if (const auto o = json.find("overrides"); o != json.end())
            overrides.applyByPath(scene.roots, *o, "", 1, true);
        if (const auto removed = json.find("removeObjects"); removed != json.end())
            overrides.removeChildren(scene.roots, *removed, "", "", "removeObjects");
        if (const auto objects = json.find("objects"); objects != json.end())
            for (ObjectDesc& added : parseRoots(*objects, file))
                scene.roots.push_back(std::move(added));
    }
    std::set<std::string> names;
    for (const ObjectDesc& root : scene.roots)
        if (!names.insert(root.name).second)
            objectError(file, root.name, "two root objects have this name");
    // What overrides add (components, fields) is counted here, once the scene stands.
    checkWeight(weightOf(scene.roots), file);
    return scene;
}

SceneDesc SceneFileParser::parseScene(const Json& json, const std::string& file) const {
    return parseSceneBody(json, file, true);
}

SceneDesc SceneFileParser::parseSceneTemplate(const Json& json, const std::string& file) const {
    return parseSceneBody(json, file, false);
}

Template SceneFileParser::parseTemplate(const Json& json, const std::string& file) const {
    requireObject(json, file, "a template file");
    Template t;
    t.path = file;
    bool haveRoot = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "template") {
            if (!value.is_object()) throw LoadError(file + ": \"template\" must be an object");
            t.root = parseObject(value, file, "");
            haveRoot = true;
        } else {
            throw LoadError(file + ": unknown key '" + key + "'");
        }
    }
    if (!haveRoot) throw LoadError(file + ": missing \"template\" (the root object)");
    t.weight = treeWeight(t.root);
    checkWeight(t.weight, file);
    return t;
}

Json readJsonFile(const std::filesystem::path& path, const std::string& shownName,
                  std::size_t maxBytes) {
    std::string text;
    const ReadResult read = readWholeFile(path, text, maxBytes);
    switch (read.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        throw LoadError(shownName + ": no such file");
    case ReadStatus::TooLarge:
        throw LoadError(shownName + ": too large (the limit is " + std::to_string(maxBytes) +
                        " bytes)");
    case ReadStatus::Failed:
        throw LoadError(shownName + ": " + read.error);
    }
    return parseJsonText(text, shownName);
}

Json parseJsonText(std::string_view text, const std::string& shownName) {
    Json doc;
    if (auto error = parseJson(text, doc)) throw LoadError(shownName + ": " + *error);
    return doc;
}

} // namespace engine
