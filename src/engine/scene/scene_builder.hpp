#pragma once
// The scene builder: turns parsed scene and template files into scene objects of a
// world, with their components made and their fields set from the files, but not yet
// live (the world brings them to life). References inside a scene resolve among its own
// objects; inside a template, from its root. Errors are LoadErrors naming the file, the
// object and the field, and nothing of a failed build stays.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/fwd.hpp"

namespace engine {

class SceneBuilder {
public:
    SceneBuilder(World& world, Assets& assets, const Registry& registry);

    /// The roots of a scene, in file order.
    [[nodiscard]] std::vector<std::unique_ptr<SceneObject>> buildScene(const SceneDesc& desc);
    /// The objects of a template.
    [[nodiscard]] std::unique_ptr<SceneObject> buildTemplate(const Template& tmpl);
    /// Builds each loaded template not built before once and throws it away, so that a
    /// broken field in a template a scene refers to refuses the scene instead of failing in
    /// the middle of play. A template that failed is tried again next time.
    void checkLoadedTemplates();

private:
    using Made = std::vector<std::pair<Component*, const ComponentDesc*>>;

    std::unique_ptr<SceneObject> build(const ObjectDesc& desc, const std::string& file,
                                       const std::string& pathPrefix, Made& made);
    void applyFields(const Made& made, const std::string& file, FieldContext& ctx);

    World& world_;
    Assets& assets_;
    const Registry& registry_;
    std::set<const Template*> checkedTemplates_;
};

} // namespace engine
