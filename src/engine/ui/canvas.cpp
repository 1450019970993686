#include "engine/ui/canvas.hpp"

#include "engine/core/scene_object.hpp"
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
    rect.setSizeDelta({kWidth, kHeight});
    object.setLocalScale({kWorldScale, kWorldScale, kWorldScale});
}

void RectMask::onCreate() {
    gameObject().addRect();
}

} // namespace engine
