#include "engine/ui/ui_rect.hpp"

#include "engine/scene/scene_file.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

namespace {

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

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

const UiRect* UiRect::parentRect() const {
    const SceneObject* parent = owner_->parent();
    return parent ? parent->rect() : nullptr;
}

Vec2 UiRect::size() const {
    const UiRect* parent = parentRect();
    if (!parent) return sizeDelta;
    return times(parent->size(), anchorMax - anchorMin) + sizeDelta;
}

Vec2 UiRect::anchorReference() const {
    const UiRect* parent = parentRect();
    if (!parent) return {};
    const Vec2 p = parent->size();
    return parent->localMin() + times(p, lerp(anchorMin, anchorMax, pivot));
}

Vec2 UiRect::localMin() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 UiRect::localCentre() const {
    const Vec2 s = size();
    return {(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
}

bool UiRect::containsLocal(Vec2 point) const {
    const Vec2 min = localMin();
    const Vec2 max = min + size();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

Vec2 templateRectSize(const Template& tmpl) {
    const auto rect = tmpl.root.extras.find("rect");
    return rect == tmpl.root.extras.end() ? RectValues{}.size : parse(*rect).size;
}

ObjectKeyInfo rectObjectKey() {
    return {"rect", [](const Json& value) { static_cast<void>(parse(value)); },
            [](SceneObject& object, const Json& value) {
                const RectValues v = parse(value);
                UiRect& r = object.addRect();
                r.anchorMin = v.anchorMin;
                r.anchorMax = v.anchorMax;
                r.pivot = v.pivot;
                r.anchoredPosition = v.position;
                r.sizeDelta = v.size;
            }};
}

} // namespace engine
