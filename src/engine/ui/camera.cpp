#include "engine/ui/camera.hpp"

#include <algorithm>

namespace engine {

Camera::Camera(Screen screen) : screen_{std::max(screen.width, 1), std::max(screen.height, 1)} {
    const auto w = static_cast<float>(screen_.width);
    const auto h = static_cast<float>(screen_.height);
    if (w / h > kViewAspect) {
        const float viewWidth = h * kViewAspect;
        view_ = {(w - viewWidth) / 2, 0, viewWidth, h};
    } else {
        const float viewHeight = w / kViewAspect;
        view_ = {0, (h - viewHeight) / 2, w, viewHeight};
    }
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

Vec2 Display::screenToLocal(const SceneObject& object, Vec2 screen) const {
    Vec3 world = camera_.screenToWorld(screen);
    world.z = object.position().z;
    const Vec3 local = object.inverseTransformPoint(world);
    return {local.x, local.y};
}

} // namespace engine
