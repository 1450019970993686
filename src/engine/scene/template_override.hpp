#pragma once
// The differences an instance of a template (or a scene written from a scene template)
// makes to its copy of the template's objects, applied as the file is read: the scene
// builder only ever sees the objects as they come out. See docs/scene-format.md.
#include <string>
#include <vector>

#include "engine/scene/scene_file.hpp"

namespace engine {

class OverrideApplier {
public:
    /// `file` is the file being read; `templatePath` the template whose objects are changed.
    OverrideApplier(const SceneFileParser& parser, std::string file, std::string templatePath)
        : parser_(parser), file_(std::move(file)), template_(std::move(templatePath)) {}

    /// {"path/below/top": override, ...}: each path names an object of the template, the
    /// first part one of `top` (the children of an instance's root, or a scene's roots).
    /// Deeper objects are changed first, so a path always uses the template's names.
    /// `basePath` is the path of top's parent in the file ("" for a scene); `topDepth` the
    /// depth of top's objects; `topIsRoot` whether they are root objects of a scene.
    void applyByPath(std::vector<ObjectDesc>& top, const Json& overrides,
                     const std::string& basePath, int topDepth, bool topIsRoot);

    /// One override: the object's own keys, "name", "fields", "addComponents",
    /// "removeComponents", "addChildren" and "removeChildren". `path` names the object in
    /// the file; `relative` is its path below the instance ("" for the instance's root).
    void apply(ObjectDesc& target, const Json& override, const std::string& path,
               const std::string& relative, bool isRoot, int depth);

    /// Removes the named objects of `children` (a list of names under `key`); an object
    /// that an override has changed cannot be removed as well.
    void removeChildren(std::vector<ObjectDesc>& children, const Json& names,
                        const std::string& path, const std::string& relative,
                        const std::string& key);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& message) const;
    void setFields(ObjectDesc& target, const Json& fields, const std::string& path) const;
    void removeComponents(ObjectDesc& target, const Json& names, const std::string& path) const;
    ComponentDesc& componentNamed(ObjectDesc& target, const std::string& name,
                                  const std::string& path, const std::string& key) const;

    const SceneFileParser& parser_;
    std::string file_;
    std::string template_;
    std::vector<std::string> overridden_; ///< relative paths of the objects changed so far
};

/// The number of levels of a tree, 1 for an object without children.
[[nodiscard]] int treeHeight(const ObjectDesc& desc);

/// Throws LoadError when two children of one object in the tree share a name.
void checkSiblingNames(const ObjectDesc& desc, const std::string& file, const std::string& path);

} // namespace engine
