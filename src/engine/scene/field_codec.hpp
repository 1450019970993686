#pragma once
// Readers that apply a JSON value from a scene, template or asset file to a field.
// Each throws FieldError saying what it expected; the caller adds the file, object and
// field. Supported: bool, integers, float, double, string, Vec2, Vec3, Color, enums
// with an EnumNames specialisation, std::vector and std::array of those, references
// to scene objects, components and data assets, templates, registered records, and
// raw JSON kept as it is.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/scene/data_asset.hpp"
#include "engine/scene/enum_names.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

/// The whole numbers an integer field accepts, both ends included (Registry fields).
struct Range {
    std::int64_t min = 0;
    std::int64_t max = 0;
};

namespace codec {
[[noreturn]] void fail(std::string_view expected, const Json& got);
/// "9", or "a whole number from 1 to 9".
std::string expected(Range range);
std::string describe(const Json& value);
const TypeInfo& registeredType(const Registry& registry, std::type_index type, const char* cppName);
void applyRecord(const TypeInfo& info, void* self, const Json& value, FieldContext& ctx);
SceneObject& objectAt(const Json& value, FieldContext& ctx);
} // namespace codec

template <class T> struct FieldCodec {
    // Plain record types (ShapeData::Row and the like) registered with Registry::record.
    static void read(const Json& value, T& out, FieldContext& ctx) {
        static_assert(std::is_class_v<T>, "no field reader for this type");
        codec::applyRecord(codec::registeredType(ctx.registry(), typeid(T), typeid(T).name()), &out,
                           value, ctx);
    }
};

template <> struct FieldCodec<bool> {
    static void read(const Json& v, bool& out, FieldContext&) {
        if (!v.is_boolean()) codec::fail("true or false", v);
        out = v.get<bool>();
    }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> {
    static void read(const Json& v, I& out, FieldContext&) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                codec::fail("an integer in range", v);
            out = static_cast<I>(u);
            return;
        }
        if (!v.is_number_integer()) codec::fail("an integer", v);
        const auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (i > 0 && static_cast<std::uint64_t>(i) >
                          static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
            codec::fail("an integer in range", v);
        out = static_cast<I>(i);
    }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static void read(const Json& v, F& out, FieldContext&) {
        if (!v.is_number()) codec::fail("a number", v);
        out = v.get<F>();
    }
};

template <> struct FieldCodec<std::string> {
    static void read(const Json& v, std::string& out, FieldContext&) {
        if (!v.is_string()) codec::fail("a text", v);
        out = v.get<std::string>();
    }
};

/// Any JSON value, kept as it is for a later stage to read (a synthesiser's settings).
template <> struct FieldCodec<Json> {
    static void read(const Json& v, Json& out, FieldContext&) { out = v; }
};

template <> struct FieldCodec<Vec2> {
    static void read(const Json& v, Vec2& out, FieldContext& ctx);
};
template <> struct FieldCodec<Vec3> {
    static void read(const Json& v, Vec3& out, FieldContext& ctx);
};
template <> struct FieldCodec<Color> {
    static void read(const Json& v, Color& out, FieldContext& ctx);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void read(const Json& v, E& out, FieldContext&) {
        if (v.is_string()) {
            const auto name = v.get<std::string>();
            for (const auto& [value, n] : EnumNames<E>::values)
                if (n == name) {
                    out = value;
                    return;
                }
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            for (const auto& [value, n] : EnumNames<E>::values)
                if (static_cast<std::int64_t>(value) == i) {
                    out = value;
                    return;
                }
        }
        std::string expected = "one of";
        for (const auto& [value, n] : EnumNames<E>::values)
            (expected += ' ') += n;
        codec::fail(expected, v);
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const Json& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.is_array()) codec::fail("a list", v);
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<T>::read(v[i], items[i], ctx);
            } catch (FieldError& e) {
                e.where = "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
        out = std::move(items);
    }
};

// std::vector<bool> hands out proxies, not bool&, so it has a reader of its own.
template <> struct FieldCodec<std::vector<bool>> {
    static void read(const Json& v, std::vector<bool>& out, FieldContext&) {
        if (!v.is_array()) codec::fail("a list", v);
        std::vector<bool> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_boolean()) {
                try {
                    codec::fail("true or false", v[i]);
                } catch (FieldError& e) {
                    e.where = "[" + std::to_string(i) + "]";
                    throw;
                }
            }
            items[i] = v[i].get<bool>();
        }
        out = std::move(items);
    }
};

template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    static void read(const Json& v, std::array<T, N>& out, FieldContext& ctx) {
        if (!v.is_array() || v.size() != N)
            codec::fail("a list of " + std::to_string(N) + " entries", v);
        for (std::size_t i = 0; i < N; ++i) {
            try {
                FieldCodec<T>::read(v[i], out[i], ctx);
            } catch (FieldError& e) {
                e.where = "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
    }
};

template <> struct FieldCodec<Ref<SceneObject>> {
    static void read(const Json& v, Ref<SceneObject>& out, FieldContext& ctx) {
        out = v.is_null() ? Ref<SceneObject>() : Ref<SceneObject>(codec::objectAt(v, ctx));
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        SceneObject& object = codec::objectAt(v, ctx);
        T* component = object.getComponent<T>();
        if (!component) {
            const TypeInfo* info = ctx.registry().template find<T>();
            throw FieldError("object '" + object.path() + "' has no " +
                             (info ? info->name : std::string("such")) + " component");
        }
        out = component;
    }
};

template <class T>
requires std::is_base_of_v<DataAsset, T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) codec::fail("the path of a data asset", v);
        const TypeInfo& info = codec::registeredType(ctx.registry(), typeid(T), typeid(T).name());
        // loadAsset checks the type against `info`.
        out = static_cast<T*>(info.cast(ctx.loadAsset(v.get<std::string>(), info)));
    }
};

template <> struct FieldCodec<std::shared_ptr<const Template>> {
    static void read(const Json& v, std::shared_ptr<const Template>& out, FieldContext& ctx);
};

// Bindings of widgets to operations (binding.hpp), read here so that a widget's header
// needs no JSON.
struct Binding;
struct ValueBinding;
template <> struct FieldCodec<Binding> {
    static void read(const Json& v, Binding& out, FieldContext& ctx);
};
template <> struct FieldCodec<ValueBinding> {
    static void read(const Json& v, ValueBinding& out, FieldContext& ctx);
};

} // namespace engine
