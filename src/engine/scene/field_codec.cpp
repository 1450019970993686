#include "engine/scene/field_codec.hpp"

#include <cstdio>

#include "engine/core/terminal_text.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine::codec {

std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        return "the text \"" + std::string(cutOnCharacter(s, 40)) + (s.size() > 40 ? "..." : "") +
               "\"";
    }
    case Json::value_t::array:
        return "a list of " + std::to_string(value.size());
    case Json::value_t::object:
        return "an object";
    default:
        return "the number " + value.dump();
    }
}

void fail(std::string_view expected, const Json& got) {
    throw FieldError("expected " + std::string(expected) + ", got " + describe(got));
}

std::string expected(Range range) {
    if (range.min == range.max) return std::to_string(range.min);
    return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

const TypeInfo& registeredType(const Registry& registry, std::type_index type,
                               const char* cppName) {
    const TypeInfo* info = registry.find(type);
    if (!info) throw FieldError(std::string("the type ") + cppName + " is not registered");
    return *info;
}

void applyRecord(const TypeInfo& info, void* self, const Json& value, FieldContext& ctx) {
    if (!value.is_object()) fail("an object with the fields of " + info.name, value);
    for (const auto& [key, v] : value.items()) {
        const FieldInfo* field = info.findField(key);
        if (!field) throw FieldError(info.name + " has no such field", "." + key);
        try {
            field->apply(self, v, ctx);
        } catch (FieldError& e) {
            e.where = "." + key + e.where;
            throw;
        }
    }
}

SceneObject& objectAt(const Json& value, FieldContext& ctx) {
    if (!value.is_string()) fail("the path of a scene object", value);
    const auto path = value.get<std::string>();
    SceneObject* object = ctx.findObject(path);
    if (!object) throw FieldError("no object at path '" + path + "'");
    return *object;
}

} // namespace engine::codec

namespace engine {

std::string describeFieldError(std::string_view field, const std::exception& error) {
    const auto* fe = dynamic_cast<const FieldError*>(&error);
    return "field '" + std::string(field) + (fe ? fe->where : std::string()) + "': " + error.what();
}

void applyField(const FieldInfo& field, void* self, const Json& value, FieldContext& ctx,
                const std::string& prefix) {
    try {
        field.apply(self, value, ctx);
    } catch (const std::exception& e) {
        throw LoadError(prefix + describeFieldError(field.name, e));
    }
}

namespace {
float number(const Json& v, std::size_t i) {
    if (!v[i].is_number()) codec::fail("a number", v[i]);
    return v[i].get<float>();
}
} // namespace

void FieldCodec<Vec2>::read(const Json& v, Vec2& out, FieldContext&) {
    if (!v.is_array() || v.size() != 2) codec::fail("[x, y]", v);
    out = {number(v, 0), number(v, 1)};
}

void FieldCodec<Vec3>::read(const Json& v, Vec3& out, FieldContext&) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) codec::fail("[x, y] or [x, y, z]", v);
    out = {number(v, 0), number(v, 1), v.size() == 3 ? number(v, 2) : 0.0f};
}

void FieldCodec<Color>::read(const Json& v, Color& out, FieldContext&) {
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool six = s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        const bool eight =
            s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!six && !eight) codec::fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
        out = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        codec::fail("a colour \"#rrggbb\" or [r, g, b, a] from 0 to 1", v);
    out = {number(v, 0), number(v, 1), number(v, 2), v.size() == 4 ? number(v, 3) : 1.0f};
}

void FieldCodec<std::shared_ptr<const Template>>::read(const Json& v,
                                                       std::shared_ptr<const Template>& out,
                                                       FieldContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) codec::fail("the path of a template", v);
    out = ctx.loadTemplate(v.get<std::string>());
}

} // namespace engine
