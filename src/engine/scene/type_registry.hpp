#pragma once
// What the registry knows of each registered type: its fields, its operations called by
// name, the scene files' extra object keys, and the lookups by name and by C++ type. The
// code that only looks types up includes this; registering types takes registry.hpp, whose
// field readers need the JSON library.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/operation_arg.hpp"

namespace engine {

using Json = nlohmann::json;

class Component;
class Object;
class SceneObject;
class DataAsset;
class Template;
class Registry;
struct TypeInfo;

/// A scene, template or asset file that cannot be used. The message names the file,
/// the object and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A field value that does not fit its field. `where` is the path inside the field
/// (".column[2]"), filled in as the error travels out of lists and records.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message, std::string at = {})
        : std::runtime_error(message), where(std::move(at)) {}
    std::string where;
};

/// "field 'board[1].column[2]': expected true or false, got the number 3": the text
/// that names a field in a load error, for any error thrown while applying it.
std::string describeFieldError(std::string_view field, const std::exception& error);

/// What field readers need while applying file data: references are resolved through it.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object by path relative to the scene (or the template's root); nullptr if none.
    virtual SceneObject* findObject(std::string_view path) = 0;
    /// A data asset by its path under the assets folder, of the given type or a subtype.
    virtual DataAsset& loadAsset(std::string_view path, const TypeInfo& expected) = 0;
    virtual std::shared_ptr<const Template> loadTemplate(std::string_view path) = 0;
    [[nodiscard]] virtual const Registry& registry() const = 0;
};

struct FieldInfo {
    std::string name;
    /// Applies a JSON value to the field of the instance (a pointer to the described
    /// type); throws LoadError with what was expected.
    std::function<void(void* self, const Json& value, FieldContext& ctx)> apply;
};

/// Applies one field value, turning any error into a LoadError that starts with `prefix`
/// (the file, the object, the component) and names the field.
void applyField(const FieldInfo& field, void* self, const Json& value, FieldContext& ctx,
                const std::string& prefix);

struct OperationInfo {
    enum class Arg { None, Int, String };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(void* self, const OperationArg& arg)> call;
};

/// An extra key of scene-file objects (for example "rect" for UI rectangles): checked
/// when the file is parsed, applied to each object built from it.
struct ObjectKeyInfo {
    std::string key;
    std::function<void(const Json& value)> check; ///< throws LoadError
    std::function<void(SceneObject& object, const Json& value)> apply;
};

struct TypeInfo {
    enum class Kind { Component, Asset, Record };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = typeid(void);
    /// Makes a default instance (components and assets only).
    std::function<std::unique_ptr<Object>()> create;
    /// Turns an Object of this type into a pointer to the described type.
    std::function<void*(Object&)> cast;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// False for a component type that keeps the empty onUpdate of Component: the
    /// engine does not call it every frame.
    bool updates = true;

    [[nodiscard]] const FieldInfo* findField(std::string_view field) const;
    [[nodiscard]] const OperationInfo* findOperation(std::string_view op) const;
    /// True when an instance of this type is a `base` (registered bases only).
    [[nodiscard]] bool isA(const TypeInfo& base) const;
    std::vector<const TypeInfo*> bases;
};

template <class T> class TypeBuilder;
template <class T> struct FieldCodec;

class Registry {
public:
    template <class T> TypeBuilder<T> component(std::string name);
    template <class T> TypeBuilder<T> asset(std::string name);
    template <class T> TypeBuilder<T> record(std::string name);

    [[nodiscard]] const TypeInfo* find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* find(std::type_index type) const;
    template <class T> [[nodiscard]] const TypeInfo* find() const { return find(typeid(T)); }
    [[nodiscard]] std::vector<const TypeInfo*> all() const;

    void objectKey(ObjectKeyInfo info) { objectKeys_.push_back(std::move(info)); }
    [[nodiscard]] const ObjectKeyInfo* findObjectKey(std::string_view key) const {
        for (const ObjectKeyInfo& k : objectKeys_)
            if (k.key == key) return &k;
        return nullptr;
    }

private:
    std::vector<ObjectKeyInfo> objectKeys_;
    template <class T> TypeInfo& add(std::string name, TypeInfo::Kind kind);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

} // namespace engine
