#include "engine/ui/ui_rect.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

namespace {

struct RectValues {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{};
    Vec2 size{100, 100};
};

Vec2 readPair(const Json& v, const std::string& key) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw LoadError("'" + key + "': expected [x, y], got " + codec::describe(v));
    return {v[0].get<float>(), v[1].get<float>()};
}

RectValues parse(const Json& json) {
    if (!json.is_object()) throw LoadError("expected an object, got " + codec::describe(json));
    RectValues r;
    for (const auto& [key, value] : json.items()) {
        Vec2* out = key == "anchorMin"          ? &r.anchorMin
                    : key == "anchorMax"        ? &r.anchorMax
                    : key == "pivot"            ? &r.pivot
                    : key == "anchoredPosition" ? &r.position
                    : key == "size"             ? &r.size
                                                : nullptr;
        if (!out)
            throw LoadError("unknown key '" + key +
                            "' (known: anchorMin, anchorMax, pivot, anchoredPosition, size)");
        *out = readPair(value, key);
    }
    return r;
}

} // namespace

Vec2 templateRectExtent(const Template& tmpl) {
    const auto rect = tmpl.root.extras.find("rect");
    const Vec2 size = rect == tmpl.root.extras.end() ? RectValues{}.size : parse(*rect).size;
    const Vec3 scale = tmpl.root.scale;
    return {size.x * scale.x, size.y * scale.y};
}

ObjectKeyInfo rectObjectKey() {
    return {"rect", [](const Json& value) { static_cast<void>(parse(value)); },
            [](SceneObject& object, const Json& value) {
                const RectValues v = parse(value);
                UiRect& r = object.addRect();
                r.setAnchorMin(v.anchorMin);
                r.setAnchorMax(v.anchorMax);
                r.setPivot(v.pivot);
                r.setAnchoredPosition(v.position);
                r.setSizeDelta(v.size);
            }};
}

} // namespace engine
