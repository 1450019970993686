#include "engine/scene/template_override.hpp"

#include <algorithm>
#include <set>

#include "engine/scene/field_codec.hpp"

namespace engine {

namespace {

std::string join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = path.find('/', start);
        parts.push_back(path.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

ObjectDesc* childNamed(std::vector<ObjectDesc>& children, const std::string& name) {
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const ObjectDesc& c) { return c.name == name; });
    return it == children.end() ? nullptr : &*it;
}

bool isWithin(const std::string& path, const std::string& ancestor) {
    return path == ancestor || (path.size() > ancestor.size() && path.starts_with(ancestor) &&
                                path[ancestor.size()] == '/');
}

} // namespace

void OverrideApplier::fail(const std::string& path, const std::string& message) const {
    // An empty path is a scene's own "overrides" or "removeObjects".
    throw LoadError(file_ + ": " + (path.empty() ? "" : "object '" + path + "': ") + message);
}

void OverrideApplier::applyByPath(std::vector<ObjectDesc>& top, const Json& overrides,
                                  const std::string& basePath, int topDepth, bool topIsRoot) {
    if (!overrides.is_object())
        fail(basePath, "'overrides' must be an object of object paths to their changes");
    std::vector<std::pair<std::vector<std::string>, const Json*>> byDepth;
    for (const auto& [key, value] : overrides.items()) {
        std::vector<std::string> parts = splitPath(key);
        if (std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.empty(); }))
            fail(basePath, "'overrides': '" + key +
                               "' is not the path of an object (the instance's own changes "
                               "are keys of the instance itself)");
        byDepth.emplace_back(std::move(parts), &value);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [parts, value] : byDepth) {
        std::vector<ObjectDesc>* level = &top;
        ObjectDesc* target = nullptr;
        std::string relative;
        for (const std::string& part : parts) {
            target = childNamed(*level, part);
            relative = join(relative, part);
            if (!target)
                fail(basePath, "'overrides': " + template_ + " has no object '" + relative + "'");
            level = &target->children;
        }
        apply(*target, *value, join(basePath, relative), relative, topIsRoot && parts.size() == 1,
              topDepth + static_cast<int>(parts.size()) - 1);
    }
}

void OverrideApplier::apply(ObjectDesc& target, const Json& override, const std::string& path,
                            const std::string& relative, bool isRoot, int depth) {
    if (!override.is_object()) fail(path, "an override must be a JSON object");
    for (const auto& [key, value] : override.items()) {
        if (key == "components" || key == "children")
            fail(path, "an override cannot replace '" + key + "'; it changes them with " +
                           (key == "components"
                                ? "\"fields\", \"addComponents\" and \"removeComponents\""
                                : "\"overrides\", \"addChildren\" and \"removeChildren\""));
        if (key == "name" || key == "fields" || key == "addComponents" ||
            key == "removeComponents" || key == "addChildren" || key == "removeChildren")
            continue;
        const Json* current = target.extras.contains(key) ? &target.extras[key] : nullptr;
        // An extra key's object (a rect) is merged, so an instance can move a rectangle
        // without repeating its size.
        Json merged = value;
        if (current && current->is_object() && value.is_object()) {
            merged = *current;
            merged.update(value);
        }
        if (!parser_.readOwnKey(target, key, merged, file_, path, isRoot))
            fail(path, "unknown key '" + key + "'");
    }
    if (const auto name = override.find("name"); name != override.end()) {
        if (!name->is_string() || name->get<std::string>().empty())
            fail(path, "'name': expected a non-empty text, got " + codec::describe(*name));
        if (name->get<std::string>().find('/') != std::string::npos)
            fail(path, "the name '" + name->get<std::string>() + "' contains '/'");
        target.name = name->get<std::string>();
    }
    if (const auto v = override.find("removeChildren"); v != override.end())
        removeChildren(target.children, *v, path, relative, "removeChildren");
    if (const auto v = override.find("removeComponents"); v != override.end())
        removeComponents(target, *v, path);
    if (const auto v = override.find("fields"); v != override.end()) setFields(target, *v, path);
    if (const auto v = override.find("addComponents"); v != override.end()) {
        if (!v->is_array()) fail(path, "'addComponents' must be a list");
        for (const Json& c : *v)
            target.components.push_back(parser_.parseComponent(c, file_, path));
    }
    if (const auto v = override.find("addChildren"); v != override.end()) {
        if (!v->is_array()) fail(path, "'addChildren' must be a list");
        if (depth >= SceneFileParser::maxObjectDepth && !v->empty())
            fail(path, "objects nest deeper than " +
                           std::to_string(SceneFileParser::maxObjectDepth) + " levels");
        for (const Json& child : *v)
            target.children.push_back(parser_.parseObject(child, file_, path, depth + 1));
    }
    overridden_.push_back(relative);
}

void OverrideApplier::removeChildren(std::vector<ObjectDesc>& children, const Json& names,
                                     const std::string& path, const std::string& relative,
                                     const std::string& key) {
    if (!names.is_array()) fail(path, "'" + key + "' must be a list of names");
    for (const Json& name : names) {
        if (!name.is_string())
            fail(path, "'" + key + "': expected names, got " + codec::describe(name));
        const std::string n = name.get<std::string>();
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const ObjectDesc& c) { return c.name == n; });
        if (it == children.end())
            fail(path,
                 "'" + key + "': " + template_ + " has no object '" + join(relative, n) + "'");
        const std::string removed = join(relative, n);
        for (const std::string& changed : overridden_)
            if (isWithin(changed, removed))
                fail(path, "'" + key + "': '" + n + "' is removed, yet an override changes '" +
                               changed + "'");
        children.erase(it);
    }
}

ComponentDesc& OverrideApplier::componentNamed(ObjectDesc& target, const std::string& name,
                                               const std::string& path,
                                               const std::string& key) const {
    // "Type" is the object's one component of that type; "Type#2" the second of several.
    const auto hash = name.find('#');
    const std::string typeName = name.substr(0, hash);
    std::vector<ComponentDesc*> ofType;
    for (ComponentDesc& c : target.components)
        if (c.type->name == typeName) ofType.push_back(&c);
    if (ofType.empty()) fail(path, "'" + key + "': the object has no " + typeName + " component");
    if (hash == std::string::npos) {
        if (ofType.size() > 1)
            fail(path, "'" + key + "': the object has " + std::to_string(ofType.size()) + " " +
                           typeName + " components; name one as " + typeName + "#1 to " + typeName +
                           "#" + std::to_string(ofType.size()));
        return *ofType.front();
    }
    const std::string number = name.substr(hash + 1);
    const bool digits =
        !number.empty() && number.size() < 4 &&
        std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    const std::size_t index = digits ? std::stoul(number) : 0;
    if (index < 1 || index > ofType.size())
        fail(path, "'" + key + "': '" + name + "': the object has " +
                       std::to_string(ofType.size()) + " " + typeName + " component" +
                       (ofType.size() == 1 ? "" : "s"));
    return *ofType[index - 1];
}

void OverrideApplier::setFields(ObjectDesc& target, const Json& fields,
                                const std::string& path) const {
    if (!fields.is_object())
        fail(path, "'fields' must be an object of component types to their fields");
    for (const auto& [name, values] : fields.items()) {
        ComponentDesc& component = componentNamed(target, name, path, "fields");
        const std::string& typeName = component.type->name;
        if (!values.is_object())
            fail(path, "component " + typeName + ": its fields must be an object");
        for (const auto& [field, value] : values.items()) {
            if (!component.type->findField(field))
                fail(path, "component " + typeName + ", field '" + field + "': " + typeName +
                               " has no such field");
            component.fields[field] = value;
        }
    }
}

void OverrideApplier::removeComponents(ObjectDesc& target, const Json& names,
                                       const std::string& path) const {
    if (!names.is_array()) fail(path, "'removeComponents' must be a list of component types");
    // Found first, removed after: "Image#2" names the second Image of the template.
    std::vector<const ComponentDesc*> removed;
    for (const Json& name : names) {
        if (!name.is_string())
            fail(path,
                 "'removeComponents': expected component types, got " + codec::describe(name));
        removed.push_back(
            &componentNamed(target, name.get<std::string>(), path, "removeComponents"));
    }
    std::vector<ComponentDesc> kept;
    for (ComponentDesc& c : target.components)
        if (std::find(removed.begin(), removed.end(), &c) == removed.end())
            kept.push_back(std::move(c));
    target.components = std::move(kept);
}

int treeHeight(const ObjectDesc& desc) {
    int below = 0;
    for (const ObjectDesc& child : desc.children)
        below = std::max(below, treeHeight(child));
    return below + 1;
}

void checkSiblingNames(const ObjectDesc& desc, const std::string& file, const std::string& path) {
    std::set<std::string> names;
    for (const ObjectDesc& child : desc.children) {
        if (!names.insert(child.name).second)
            throw LoadError(file + ": object '" + path + "': two children are named '" +
                            child.name + "'");
        checkSiblingNames(child, file, join(path, child.name));
    }
}

} // namespace engine
