#include "engine/ui/event_system.hpp"

#include <cmath>
#include <exception>

#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace engine {

namespace {

constexpr PointerEvent kAnyDrag =
    PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag | PointerEvent::CancelDrag;

bool shown(const SceneObject& o) {
    return o.activeInHierarchy() && !o.isDestroyQueued();
}
bool shown(const Component& c) {
    return c.isActiveAndEnabled() && !c.isDestroyQueued();
}

PointerHandlers* handlerOf(Component& c, PointerEvent kinds) {
    auto* h = dynamic_cast<PointerHandlers*>(&c);
    return h && shown(c) && h->handles(kinds) ? h : nullptr;
}

const char* hookName(PointerEvent kind) {
    switch (kind) {
    case PointerEvent::Down:
        return "onPointerDown";
    case PointerEvent::Up:
        return "onPointerUp";
    case PointerEvent::Click:
        return "onPointerClick";
    case PointerEvent::BeginDrag:
        return "onBeginDrag";
    case PointerEvent::Drag:
        return "onDrag";
    case PointerEvent::CancelDrag:
        return "onCancelDrag";
    default:
        return "onEndDrag";
    }
}

void call(PointerHandlers& h, PointerEvent kind, const PointerEventData& data) {
    switch (kind) {
    case PointerEvent::Down:
        h.onPointerDown(data);
        break;
    case PointerEvent::Up:
        h.onPointerUp(data);
        break;
    case PointerEvent::Click:
        h.onPointerClick(data);
        break;
    case PointerEvent::BeginDrag:
        h.onBeginDrag(data);
        break;
    case PointerEvent::Drag:
        h.onDrag(data);
        break;
    case PointerEvent::CancelDrag:
        h.onCancelDrag(data);
        break;
    default:
        h.onEndDrag(data);
        break;
    }
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine.addFrameHook(frame_slot::pointerDispatch, "pointer dispatch", [this] { dispatch(); });
    engine.wentToBackground.subscribe<&EventSystem::cancelGesture>(*this);
}

EventSystem::~EventSystem() {
    engine_.wentToBackground.unsubscribe<&EventSystem::cancelGesture>(*this);
}

float EventSystem::dragThreshold() const {
    return 10.0f * engine_.system<Display>().camera().view().width / Canvas::kWidth;
}

Graphic* EventSystem::raycast(Vec2 screen) {
    const Vec3 world = engine_.system<Display>().camera().screenToWorld(screen);
    collectLayers(engine_, layers_);
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        if (!layer->canvas) continue; // world sprites do not take the pointer
        collectGraphics(*layer->canvas, graphics_);
        for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g)
            if (g->graphic->raycastTarget && graphicContains(*g, world)) return g->graphic;
    }
    return nullptr;
}

SceneObject* EventSystem::handlerFrom(SceneObject* hit, PointerEvent kinds) const {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (!shown(*o)) continue;
        for (const auto& c : o->components())
            if (handlerOf(*c, kinds)) return o;
    }
    return nullptr;
}

void EventSystem::send(const Ref<SceneObject>& target, PointerEvent kind,
                       const PointerEventData& data) {
    SceneObject* object = target.get();
    if (!object || !shown(*object)) return;
    callees_.clear();
    for (const auto& c : object->components())
        if (handlerOf(*c, kind)) callees_.emplace_back(*c);
    for (const Ref<Component>& ref : callees_) {
        Component* c = ref.get();
        PointerHandlers* h = c ? handlerOf(*c, kind) : nullptr;
        if (!h || !shown(c->gameObject())) continue; // hidden by an earlier handler
        try {
            call(*h, kind, data);
        } catch (const std::exception& e) {
            engine_.log().error(std::string(hookName(kind)) + " of " + c->typeName() + " on '" +
                                c->gameObject().path() + "' failed: " + e.what());
        }
    }
}

void EventSystem::dispatch() {
    processing_.swap(queue_); // events queued by handlers wait for the next frame
    for (const Queued& e : processing_) {
        switch (e.action) {
        case Action::Press:
            onPress(e.position);
            break;
        case Action::Move:
            onMove(e.position);
            break;
        case Action::Release:
            onRelease(e.position);
            break;
        }
    }
    processing_.clear();
}

void EventSystem::onPress(Vec2 at) {
    if (pressed_) onRelease(lastPosition_); // a release the backend never saw
    Graphic* hitGraphic = raycast(at);
    SceneObject* hit = hitGraphic ? &hitGraphic->gameObject() : nullptr;
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = at;
    downTarget_ = handlerFrom(hit, PointerEvent::Down);
    upTarget_ = handlerFrom(hit, PointerEvent::Up);
    clickTarget_ = handlerFrom(hit, PointerEvent::Click);
    dragTarget_ = handlerFrom(hit, kAnyDrag);
    send(downTarget_, PointerEvent::Down, {at, {}, at});
}

void EventSystem::onMove(Vec2 at) {
    if (!pressed_) return; // no hover events
    const PointerEventData data{at, at - lastPosition_, pressPosition_};
    lastPosition_ = at;
    if (!dragging_ && dragTarget_) {
        const Vec2 d = at - pressPosition_;
        if (std::hypot(d.x, d.y) > dragThreshold()) {
            dragging_ = true;
            send(dragTarget_, PointerEvent::BeginDrag, data);
        }
    }
    if (dragging_) send(dragTarget_, PointerEvent::Drag, data);
}

void EventSystem::cancelGesture() {
    if (!pressed_) return;
    const bool wasDragging = dragging_;
    const Ref<SceneObject> dragged = dragTarget_;
    pressed_ = false;
    dragging_ = false;
    downTarget_ = upTarget_ = clickTarget_ = dragTarget_ = nullptr;
    if (wasDragging) send(dragged, PointerEvent::CancelDrag, {lastPosition_, {}, pressPosition_});
}

void EventSystem::onRelease(Vec2 at) {
    if (!pressed_) return;
    if (!(at == lastPosition_)) onMove(at);
    const PointerEventData data{at, {}, pressPosition_};
    pressed_ = false;
    send(upTarget_, PointerEvent::Up, data);
    if (!dragging_ && clickTarget_) {
        Graphic* hitGraphic = raycast(at);
        SceneObject* releasedOn =
            handlerFrom(hitGraphic ? &hitGraphic->gameObject() : nullptr, PointerEvent::Click);
        if (releasedOn && releasedOn == clickTarget_.get())
            send(clickTarget_, PointerEvent::Click, data);
    }
    if (dragging_) send(dragTarget_, PointerEvent::EndDrag, data);
    dragging_ = false;
    downTarget_ = upTarget_ = clickTarget_ = dragTarget_ = nullptr;
}

} // namespace engine
