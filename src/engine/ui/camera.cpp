#include "engine/ui/camera.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

/// Insets of at least 0 that leave at least a pixel of a side of `length` pixels; when
/// the two ask for more, each gives up its share.
std::pair<int, int> fittedInsets(int before, int after, int length) {
    before = std::max(before, 0);
    after = std::max(after, 0);
    const long long asked = static_cast<long long>(before) + after;
    if (asked <= length - 1) return {before, after};
    const long long room = length - 1;
    const auto keptBefore = static_cast<int>(room * before / std::max(asked, 1LL));
    return {keptBefore, static_cast<int>(room) - keptBefore};
}

} // namespace

Camera::Camera(Screen screen) {
    screen_.width = std::max(screen.width, 1);
    screen_.height = std::max(screen.height, 1);
    const auto [top, bottom] = fittedInsets(screen.safe.top, screen.safe.bottom, screen_.height);
    const auto [left, right] = fittedInsets(screen.safe.left, screen.safe.right, screen_.width);
    screen_.safe = {top, right, bottom, left};
    const auto x0 = static_cast<float>(left);
    const auto y0 = static_cast<float>(top);
    const auto w = static_cast<float>(screen_.width - left - right);
    const auto h = static_cast<float>(screen_.height - top - bottom);
    if (w / h > kViewAspect) {
        const float viewWidth = h * kViewAspect;
        view_ = {x0 + (w - viewWidth) / 2, y0, viewWidth, h};
    } else {
        const float viewHeight = w / kViewAspect;
        view_ = {x0, y0 + (h - viewHeight) / 2, w, viewHeight};
    }
    // The farther of the top and bottom edges from the view's centre, as a share of the view's
    // half; a view that is the screen (or within a pixel of it) spans exactly once.
    const float cy = view_.y + view_.height / 2;
    const float halfHeight = std::max(cy, static_cast<float>(screen_.height) - cy);
    const auto cover = [](float half, float viewLength) {
        const float span = 2 * half;
        return span - viewLength < 1.0f ? 1.0f : span / viewLength;
    };
    // Only a taller screen is covered: beside the view of a wider one, panels wait to
    // slide in, so the bars stay there.
    coverScale_ = {1, cover(halfHeight, view_.height)};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    const float cx = view_.x + view_.width / 2;
    const float cy = view_.y + view_.height / 2;
    return {(screen.x - cx) / ppu, (cy - screen.y) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    return {view_.x + view_.width / 2 + world.x * ppu, view_.y + view_.height / 2 - world.y * ppu};
}

void Display::setScreen(Screen screen) {
    const Vec2 before = camera_.coverScale();
    camera_ = Camera(screen);
    if (camera_.coverScale() == before) return;
    engine_.world().forEachObject([](SceneObject& object) {
        if (Canvas* canvas = object.getComponent<Canvas>()) canvas->coverScreen();
    });
}

Vec2 Display::screenToLocal(const SceneObject& object, Vec2 screen) const {
    Vec3 world = camera_.screenToWorld(screen);
    world.z = object.position().z;
    const Vec3 local = object.inverseTransformPoint(world);
    return {local.x, local.y};
}

} // namespace engine
