#pragma once
// Where the scene-file parser finds the templates that instances ("instance") and scenes
// written as the differences from a scene template ("base") name. The assets folder is the
// one the game uses; tests give their own.
#include <memory>
#include <string_view>

#include "engine/fwd.hpp"

namespace engine {

/// Both lookups come back fully resolved. Throws LoadError, also for templates that use
/// each other in a cycle.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual std::shared_ptr<const Template> templateAt(std::string_view path) = 0;
    /// A scene template: the root objects of a scene, without its name.
    virtual std::shared_ptr<const SceneDesc> sceneTemplateAt(std::string_view path) = 0;
};

} // namespace engine
