#pragma once
// The real menus, headless: scenes loaded from the assets folder and driven with clicks
// on their buttons and with game time, as a player would.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/board/Grid.hpp"
#include "game/scoring/EndBeat.hpp"
#include "platform/headless/headless_audio.hpp"
#include "support/game_harness.hpp"
#include "support/greedy_move.hpp"
#include "support/pointer.hpp"

namespace testing_support {

class MenuFixture : public ::testing::Test, public GameHarness {
public:
    /// Starts the game again with nothing saved; `dev`: in development mode (the "runs
    /// inside the editor" query is true).
    void freshStart(bool dev = false) {
        restart(12345, dev);
        engine().prefs().deleteAll();
    }

    /// Loads a scene at once and runs its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(load(scene)) << errors();
        step();
    }
    /// Clicks the middle of a button as a finger would.
    void click(std::string_view path) {
        BasicPointer<MenuFixture> pointer(*this);
        pointer.click(pointer.over(path));
    }
    void seconds(double s) { runner().runSeconds(s); }
    /// Lets the beat between the end of a game or level and its panel pass.
    void waitForTheEnd() { seconds(quorbel::kEndBeatSeconds + 0.05); }
    /// The greedy player's next move on the scene's board as pointer drags; false when no
    /// piece fits (or there is no board).
    bool playAMove() { return playGreedyMove(*this); }

    [[nodiscard]] const std::string& scene() { return engine().activeSceneName(); }
    [[nodiscard]] int buildIndex() { return engine().activeSceneBuildIndex(); }

    [[nodiscard]] engine::Vec2 anchoredPosition(std::string_view path) {
        return object(path).rect()->anchoredPosition();
    }
    template <class T> T& component(std::string_view path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }

    /// How often a clip was played since the start.
    int played(std::string_view clip) {
        int n = 0;
        for (const auto& r :
             engine::headlessDevice(engine().system<engine::AudioSystem>())->requests())
            n += r.kind == engine::AudioRequest::Kind::Play && r.clip == clip ? 1 : 0;
        return n;
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        engine().forEachObject([&](engine::SceneObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    /// Debug-log lines with this text: how many were written and how many of them dropped.
    std::pair<int, int> debugLines(std::string_view text) {
        int written = 0, dropped = 0;
        for (const auto& line : engine().log().lines())
            if (line.level == engine::LogLevel::Debug && line.text == text) {
                ++written;
                dropped += line.dropped ? 1 : 0;
            }
        return {written, dropped};
    }
};

} // namespace testing_support
