#include "engine/ui/canvas.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/engine.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

void Canvas::onCreate() {
    SceneObject& object = gameObject();
    const SceneObject* parent = object.parent();
    UiRect& rect = object.addRect();
    if (parent && parent->rect()) return; // nested: laid out by its parent, drawn as a layer
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition({});
    object.setLocalScale({kWorldScale, kWorldScale, kWorldScale});
    coverScreen();
}

void Canvas::coverScreen() {
    SceneObject& object = gameObject();
    const SceneObject* parent = object.parent();
    if ((parent && parent->rect()) || !object.rect()) return;
    Vec2 cover{1, 1};
    if (object.world().hasEngine())
        if (const Display* display = engine().findSystem<Display>())
            cover = display->camera().coverScale();
    object.rect()->setSizeDelta({kWidth * cover.x, kHeight * cover.y});
}

void RectMask::onCreate() {
    gameObject().addRect();
}

} // namespace engine
