#include "game/economy/SpawnAndSaveScript.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/random.hpp"
#include "engine/engine.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/economy/Wallet.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

const std::array<std::shared_ptr<const engine::Template> SpawnAndSaveScript::*,
                 SpawnAndSaveScript::kKinds>&
SpawnAndSaveScript::prefabs() {
    using S = SpawnAndSaveScript;
    static const std::array<std::shared_ptr<const engine::Template> S::*, kKinds> table{
        &S::objectAPrefab,  &S::objectAPrefab1, &S::objectAPrefab2,  &S::objectAPrefab3,
        &S::objectAPrefab4, &S::objectAPrefab5, &S::objectAPrefab6,  &S::objectAPrefab7,
        &S::objectAPrefab8, &S::objectAPrefab9, &S::objectAPrefab10, &S::objectAPrefab11};
    return table;
}

std::string SpawnAndSaveScript::countKey(int kind) {
    return keys::decorationCountKey(kind);
}
std::string SpawnAndSaveScript::xKey(int kind, int index) {
    return keys::decorationXKey(kind, index);
}
std::string SpawnAndSaveScript::yKey(int kind, int index) {
    return keys::decorationYKey(kind, index);
}

void SpawnAndSaveScript::onStart() {
    loadDecorations();
}

void SpawnAndSaveScript::loadDecorations() {
    const engine::Preferences& prefs = engine().prefs();
    std::array<int, kKinds> counts{};
    for (int kind = 0; kind < kKinds; ++kind)
        counts[static_cast<std::size_t>(kind)] = storedCount(kind);
    for (const int kind : {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})
        for (int i = 0; i < counts[static_cast<std::size_t>(kind)]; ++i)
            place(kind, prefs.getFloat(xKey(kind, i), 0.0f), prefs.getFloat(yKey(kind, i), 0.0f));
}

void SpawnAndSaveScript::spawn(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    engine::Preferences& prefs = engine().prefs();
    const int n = storedCount(kind);
    if (n >= kMaxPerKind) return refuse(kindFull);
    if (!Wallet(prefs).spend(kPrice)) return refuse(refusal);
    // The chime tells of a decoration placed, never of a refused tap.
    SfxManager::play(&SfxManager::CongratulationWrittingSfx);
    engine::Random& random = engine().random();
    const float x = random.range(-2.3f, 2.27f);
    const float y = random.range(-3.1f, 0.48f);
    place(kind, x, y);
    prefs.setFloat(xKey(kind, n), x);
    prefs.setFloat(yKey(kind, n), y);
    prefs.setInt(countKey(kind), n + 1);
}

int SpawnAndSaveScript::storedCount(int kind) {
    const std::int32_t stored = engine().prefs().getInt(countKey(kind), 0);
    if (stored > kMaxPerKind) {
        if (!std::exchange(reported_[static_cast<std::size_t>(kind)], true))
            engine().log().error("decorations: " + countKey(kind) + " holds " +
                                 std::to_string(stored) + ", more than " +
                                 std::to_string(kMaxPerKind) + "; the first " +
                                 std::to_string(kMaxPerKind) + " are placed");
        return kMaxPerKind;
    }
    return std::max(stored, std::int32_t{0});
}

void SpawnAndSaveScript::refuse(const engine::Ref<Notice>& reason) {
    SfxManager::play(&SfxManager::Click);
    for (const engine::Ref<Notice>* notice : {&refusal, &kindFull})
        if (Notice* n = notice->get(); n && notice != &reason) n->hide();
    if (Notice* n = reason.get()) n->show();
}

void SpawnAndSaveScript::place(int kind, float x, float y) {
    const auto& prefab = this->*prefabs()[static_cast<std::size_t>(kind)];
    if (prefab) engine().instantiate(*prefab, engine::Vec3{x, y, 0}, nullptr);
}

} // namespace quorbel
