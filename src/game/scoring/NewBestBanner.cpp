#include "game/scoring/NewBestBanner.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"
#include "engine/ui/tween.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

namespace {
void setScale(engine::SceneObject& o, engine::Vec3 v) {
    o.setLocalScale({v.x, v.x, 1});
}
} // namespace

void NewBestBanner::onStart() {
    if (engine::SceneObject* b = banner.get()) b->setActive(false);
    if (engine::TextLabel* best = bestBeside.get()) best->gameObject().setActive(false);
}

void NewBestBanner::onUpdate() {
    if (beat_.over(engine().time().deltaTime)) showEnd();
}

void NewBestBanner::onEnable() {
    GameEvents::GameOver.subscribe<&NewBestBanner::OnGameOver>(*this);
}

void NewBestBanner::onDisable() {
    GameEvents::GameOver.unsubscribe<&NewBestBanner::OnGameOver>(*this);
}

// The event's flag is always false; the score keeper knows whether the run beat the best.
void NewBestBanner::OnGameOver(bool) {
    beat_.start();
}

void NewBestBanner::showEnd() {
    const Scores* s = scores.get();
    if (s && !s->newBestScore())
        if (engine::TextLabel* best = bestBeside.get()) {
            best->setText(std::to_string(s->bestScore()));
            best->gameObject().setActive(true);
        }
    engine::SceneObject* b = banner.get();
    if (!s || !b || !s->newBestScore()) return;
    celebrating_ = true;
    if (engine::SceneObject* c = caption.get()) c->setActive(false);
    b->setActive(true);
    auto& tweens = engine().system<engine::Tweens>();
    b->setLocalScale({0, 0, 1});
    tweens.to(*b, {0, 0, 0}, {1, 0, 0}, 0.45, setScale,
              {engine::Ease::OutBack, 1, [this] {
                   if (engine::SceneObject* o = banner.get())
                       engine().system<engine::Tweens>().to(*o, {1, 0, 0}, {1.08f, 0, 0}, 0.6,
                                                            setScale,
                                                            {engine::Ease::InOutQuad, -1, {}});
               }});
}

} // namespace quorbel
