#pragma once
// The decoration scene: twelve kinds of decoration, each placed for 2800 coins at a random
// spot and remembered in the preferences, so that every decoration placed so far comes
// back at its spot whenever the scene starts. A placement plays its chime; a tap that
// places nothing (the balance cannot pay, or the kind is full) plays the click and says
// why. A kind holds at most kMaxPerKind decorations: a stored count above it (a damaged or
// edited preference) is read as kMaxPerKind with one error line, the stored values left
// as they are, and a kind that is full sells no more.
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/fwd.hpp"
#include "game/visuals/Notice.hpp"

namespace quorbel {

class SpawnAndSaveScript : public engine::Component {
public:
    static constexpr int kKinds = 12;
    static constexpr int kPrice = 2800;
    static constexpr int kMaxPerKind = 100;

    std::shared_ptr<const engine::Template> objectAPrefab;
    std::shared_ptr<const engine::Template> objectAPrefab1;
    std::shared_ptr<const engine::Template> objectAPrefab2;
    std::shared_ptr<const engine::Template> objectAPrefab3;
    std::shared_ptr<const engine::Template> objectAPrefab4;
    std::shared_ptr<const engine::Template> objectAPrefab5;
    std::shared_ptr<const engine::Template> objectAPrefab6;
    std::shared_ptr<const engine::Template> objectAPrefab7;
    std::shared_ptr<const engine::Template> objectAPrefab8;
    std::shared_ptr<const engine::Template> objectAPrefab9;
    std::shared_ptr<const engine::Template> objectAPrefab10;
    std::shared_ptr<const engine::Template> objectAPrefab11;
    /// Say why nothing was placed: the balance fell short, or the kind is full. Showing
    /// one hides the other; none: nothing is said.
    engine::Ref<Notice> refusal;
    engine::Ref<Notice> kindFull;

    /// The template field of each kind, 0 to 11.
    static const std::array<std::shared_ptr<const engine::Template> SpawnAndSaveScript::*, kKinds>&
    prefabs();

    /// The preference keys of a kind: its count and the position of decoration `index`.
    static std::string countKey(int kind);
    static std::string xKey(int kind, int index);
    static std::string yKey(int kind, int index);

    void onStart() override;
    void loadDecorations();

    /// The handler of kind K, registered as "SpawnObject" (kind 0) and "SpawnObject1" to
    /// "SpawnObject11".
    template <int K> void SpawnObject_() { spawn(K); }
    /// Places one decoration of `kind` when the balance pays for it.
    void spawn(int kind);

private:
    void place(int kind, float x, float y);
    /// Plays the click and shows `reason`, hiding the other notice.
    void refuse(const engine::Ref<Notice>& reason);
    /// The stored count of a kind, within 0 to kMaxPerKind; an error line the first time
    /// it was not.
    int storedCount(int kind);

    std::array<bool, kKinds> reported_{};
};

} // namespace quorbel
