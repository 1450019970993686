#pragma once
// The registry of component, data-asset and record types.
//
// Each type is registered once by name with its data-bound fields and its callable
// operations. The engine uses that one description to create components from scene
// files, apply the files' values to fields, bind buttons to operations and find the
// target of a delayed call by name:
//
//   registry.component<LineIndicator>("LineIndicator")
//       .field("columnIndexes", &LineIndicator::columnIndexes);
//   registry.component<Grid>("Grid")
//       .field("columns", &Grid::columns)
//       .op("CheckIfShapeCanBePlaced", &Grid::CheckIfShapeCanBePlaced);
//   registry.component<Image>("Image").field("tint", &Image::tint, &Image::setTint);
//
// A field whose changes someone must hear of (what is drawn) is bound by its getter and
// setter, so that files write it through the setter like code does. A count that sizes
// what a component builds is bound with the range it may take:
//
//   registry.component<Grid>("Grid").field("rows", &Grid::rows, engine::Range{9, 9});
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    /// `member` may belong to a base class of T (fields shared by a family of widgets).
    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, F C::*member) {
        info_->fields.push_back(
            {std::move(name), [member](void* self, const Json& value, FieldContext& ctx) {
                 FieldCodec<F>::read(value, static_cast<T*>(self)->*member, ctx);
             }});
        return *this;
    }

    /// An integer field that accepts only the numbers of `range`: anything else is a load
    /// error naming the field and the range.
    template <class F, class C>
    requires(std::is_base_of_v<C, T>&& std::is_integral_v<F> &&
             !std::is_same_v<F, bool>) TypeBuilder& field(std::string name, F C::*member,
                                                          Range range) {
        info_->fields.push_back(
            {std::move(name), [member, range](void* self, const Json& value, FieldContext& ctx) {
                 F read{};
                 FieldCodec<F>::read(value, read, ctx);
                 if (std::cmp_less(read, range.min) || std::cmp_greater(read, range.max))
                     codec::fail(codec::expected(range), value);
                 static_cast<T*>(self)->*member = read;
             }});
        return *this;
    }
    /// A field read by `getter` and written by `setter` (members of T or of a base).
    template <class Getter, class Setter>
    requires std::is_member_function_pointer_v<Getter> && std::is_member_function_pointer_v<Setter>
        TypeBuilder& field(std::string name, Getter getter, Setter setter) {
        using F = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        info_->fields.push_back(
            {std::move(name), [getter, setter](void* self, const Json& value, FieldContext& ctx) {
                 T& object = *static_cast<T*>(self);
                 F read = std::invoke(getter, std::as_const(object));
                 FieldCodec<F>::read(value, read, ctx);
                 std::invoke(setter, object, std::move(read));
             }});
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*method)()) {
        info_->operations.push_back(
            {std::move(name), OperationInfo::Arg::None,
             [method](void* self, const OperationArg&) { (static_cast<T*>(self)->*method)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*method)(int)) {
        info_->operations.push_back({std::move(name), OperationInfo::Arg::Int,
                                     [method](void* self, const OperationArg& arg) {
                                         (static_cast<T*>(self)->*method)(std::get<int>(arg));
                                     }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*method)(std::string)) {
        info_->operations.push_back({std::move(name), OperationInfo::Arg::String,
                                     [method](void* self, const OperationArg& arg) {
                                         (static_cast<T*>(self)->*method)(
                                             std::get<std::string>(arg));
                                     }});
        return *this;
    }

    /// Declares a registered base type: its fields and operations are inherited, and a
    /// reference to the base accepts this type.
    template <class Base> TypeBuilder& base(const Registry& registry) {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeInfo* b = registry.find<Base>();
        if (!b) throw std::logic_error("base type registered after " + info_->name);
        info_->bases.push_back(b);
        for (const FieldInfo& f : b->fields)
            info_->fields.push_back(
                {f.name, [apply = f.apply](void* self, const Json& v, FieldContext& ctx) {
                     apply(static_cast<Base*>(static_cast<T*>(self)), v, ctx);
                 }});
        for (const OperationInfo& o : b->operations)
            info_->operations.push_back(
                {o.name, o.arg, [call = o.call](void* self, const OperationArg& a) {
                     call(static_cast<Base*>(static_cast<T*>(self)), a);
                 }});
        return *this;
    }

    [[nodiscard]] const TypeInfo& info() const { return *info_; }

private:
    TypeInfo* info_;
};

template <class T> TypeInfo& Registry::add(std::string name, TypeInfo::Kind kind) {
    if (byName_.contains(name)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->type = typeid(T);
    TypeInfo& ref = *info;
    byType_[typeid(T)] = &ref;
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

/// Whether T (or a base between it and Component) declares onUpdate. Naming &T::onUpdate
/// gives Component's member when nobody below declares one; a declaration that is not
/// public cannot be named here, and counts as its own.
template <class T> constexpr bool declaresOnUpdate() {
    if constexpr (requires { &T::onUpdate; })
        return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
    else
        return true;
}

template <class T> TypeBuilder<T> Registry::component(std::string name) {
    TypeInfo& info = add<T>(std::move(name), TypeInfo::Kind::Component);
    info.updates = declaresOnUpdate<T>();
    info.create = [] { return std::make_unique<T>(); };
    info.cast = [](Object& o) -> void* { return static_cast<T*>(&o); };
    return TypeBuilder<T>(info);
}

template <class T> TypeBuilder<T> Registry::asset(std::string name) {
    TypeInfo& info = add<T>(std::move(name), TypeInfo::Kind::Asset);
    info.create = [] { return std::make_unique<T>(); };
    info.cast = [](Object& o) -> void* { return static_cast<T*>(&o); };
    return TypeBuilder<T>(info);
}

template <class T> TypeBuilder<T> Registry::record(std::string name) {
    return TypeBuilder<T>(add<T>(std::move(name), TypeInfo::Kind::Record));
}

} // namespace engine
