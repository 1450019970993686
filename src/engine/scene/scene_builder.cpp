#include "engine/scene/scene_builder.hpp"

#include <functional>
#include <string_view>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

namespace {

// Resolves references while a scene or a template is being built: objects among its own.
class BuildContext final : public AssetFieldContext {
public:
    using Finder = std::function<SceneObject*(std::string_view)>;
    BuildContext(Assets& assets, const Registry& registry, Finder finder)
        : AssetFieldContext(assets, registry), finder_(std::move(finder)) {}

    SceneObject* findObject(std::string_view path) override { return finder_(path); }

private:
    Finder finder_;
};

} // namespace

SceneBuilder::SceneBuilder(World& world, Assets& assets, const Registry& registry)
    : world_(world), assets_(assets), registry_(registry) {}

std::unique_ptr<SceneObject> SceneBuilder::build(const ObjectDesc& desc, const std::string& file,
                                                 const std::string& pathPrefix, Made& made) {
    auto object = world_.makeDetached(desc.name);
    object->activeSelf_ = desc.active;
    object->localPosition_ = desc.position;
    object->localScale_ = desc.scale;
    object->localEuler_ = desc.rotation;
    object->keptAcrossLoads_ = desc.keepAcrossLoads;
    const std::string path = pathPrefix.empty() ? desc.name : pathPrefix + "/" + desc.name;
    for (const auto& [key, value] : desc.extras.items()) {
        const ObjectKeyInfo* extra = registry_.findObjectKey(key);
        try {
            extra->apply(*object, value);
        } catch (const std::exception& e) {
            throw LoadError(file + ": object '" + path + "': '" + key + "': " + e.what());
        }
    }
    for (const ComponentDesc& cd : desc.components) {
        std::unique_ptr<Object> instance = cd.type->create();
        auto* component = dynamic_cast<Component*>(instance.get());
        if (!component)
            throw LoadError(file + ": object '" + path + "': " + cd.type->name +
                            " is not a component type");
        static_cast<void>(instance.release());
        std::unique_ptr<Component> owned(component);
        owned->owner_ = object.get();
        owned->type_ = cd.type;
        made.emplace_back(owned.get(), &cd);
        object->components_.push_back(std::move(owned));
    }
    for (const ObjectDesc& child : desc.children) {
        auto c = build(child, file, path, made);
        c->setParentUnchecked(object.get());
        object->children_.push_back(std::move(c));
    }
    return object;
}

void SceneBuilder::applyFields(const Made& made, const std::string& file, FieldContext& ctx) {
    for (const auto& [component, cd] : made) {
        const std::string prefix = file + ": object '" + component->gameObject().path() +
                                   "', component " + cd->type->name + ": ";
        void* self = cd->type->cast(*component);
        for (const auto& [name, value] : cd->fields.items())
            applyField(*cd->type->findField(name), self, value, ctx, prefix);
    }
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::buildScene(const SceneDesc& desc) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    Made made;
    for (const ObjectDesc& root : desc.roots)
        roots.push_back(build(root, desc.file, "", made));
    BuildContext ctx(assets_, registry_,
                     [&roots](std::string_view path) { return findAmong(roots, path); });
    applyFields(made, desc.file, ctx);
    return roots;
}

std::unique_ptr<SceneObject> SceneBuilder::buildTemplate(const Template& tmpl) {
    Made made;
    std::unique_ptr<SceneObject> root = build(tmpl.root, tmpl.path, "", made);
    SceneObject* rootPtr = root.get();
    BuildContext ctx(assets_, registry_, [rootPtr](std::string_view path) -> SceneObject* {
        return path.empty() || path == "." ? rootPtr : rootPtr->find(path);
    });
    applyFields(made, tmpl.path, ctx);
    return root;
}

void SceneBuilder::checkLoadedTemplates() {
    // Building a template may load further templates: go on until none is left unchecked.
    for (bool more = true; more;) {
        more = false;
        for (const auto& tmpl : assets_.loadedTemplates()) {
            if (checkedTemplates_.contains(tmpl.get())) continue;
            more = true;
            static_cast<void>(buildTemplate(*tmpl)); // built, never brought to life
            checkedTemplates_.insert(tmpl.get());    // a broken one is tried again next time
        }
    }
}

} // namespace engine
