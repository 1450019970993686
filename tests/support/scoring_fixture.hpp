#pragma once
// Small scenes for the score keeper, the feedback displays, the popup and the ad
// controller: a folder of assets of their own (the effect clips, a two-colour theme cycle,
// an ad settings file that fills every load at once) over the game's registry, and a
// probe of the best-score bar reports.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "game/events/GameEvents.hpp"
#include "game/game_types.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "platform/headless/headless_audio.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

/// Every UpdateBestScoreBar report, with the frame in which it came.
class BarProbe : public engine::Object {
public:
    struct Report {
        std::int32_t current = 0, best = 0;
        std::uint64_t frame = 0;
    };
    explicit BarProbe(const engine::Time& time) : time_(time) {
        quorbel::GameEvents::UpdateBestScoreBar.subscribe<&BarProbe::onReport>(*this);
    }
    ~BarProbe() override {
        quorbel::GameEvents::UpdateBestScoreBar.unsubscribe<&BarProbe::onReport>(*this);
    }
    std::vector<Report> reports;

private:
    void onReport(std::int32_t current, std::int32_t best) {
        reports.push_back({current, best, time_.frameCount});
    }
    const engine::Time& time_;
};

class ScoringFixture : public EngineFixture {
public:
    /// The effect service, with clips named after its fields.
    static constexpr const char* kSfx = R"(
      {"name": "Sfx", "components": [
         {"type": "SfxManager", "fields": {"Audio": "Sfx", "Click": "sounds/Click.json",
            "BonusSfx": "sounds/BonusSfx.json",
            "CongratulationWrittingSfx": "sounds/CongratulationWrittingSfx.json",
            "panelLoseGame": "sounds/panelLoseGame.json"}},
         {"type": "AudioSource"}]})";
    /// The ad controller.
    static constexpr const char* kAds = R"(
      {"name": "Ads", "components": [{"type": "GoogleAdMobController"}]})";

    ScoringFixture() {
        registry_ = quorbel::gameRegistry();
        for (const char* clip : {"Click", "BonusSfx", "CongratulationWrittingSfx", "panelLoseGame"})
            asset(std::string("sounds/") + clip + ".json",
                  std::string(R"({"asset": "AudioClip", "fields": {"name": ")") + clip +
                      R"(", "duration": 0.01}})");
        asset("data/themes.asset.json", R"({"asset": "SquareTextureData", "fields": {
            "activeSquareTextures": [{"texture": "red.svg", "squareColor": "Red"},
                                     {"texture": "blue.svg", "squareColor": "Blue"}]}})");
        asset("config/ads.json", R"({"interstitialUnitId": "unit/interstitial",
            "rewardedUnitId": "unit/rewarded", "fillRate": 1, "loadSeconds": 0,
            "rewardedCloseAfterSeconds": 0})");
    }

    /// The names of the clips played so far, in order.
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const auto& r :
             engine::headlessDevice(engine().system<engine::AudioSystem>())->requests())
            if (r.kind == engine::AudioRequest::Kind::Play) out.push_back(r.clip);
        return out;
    }
    /// The clips played since `plays().size()` was `from`.
    std::vector<std::string> playsSince(std::size_t from) {
        auto all = plays();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    std::vector<std::string> debugLines() {
        std::vector<std::string> out;
        for (const auto& l : engine().log().lines())
            if (l.level == engine::LogLevel::Debug) out.push_back(l.text);
        return out;
    }
    bool logged(const std::string& line) {
        const auto lines = debugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    /// The best-score file of the data folder.
    std::filesystem::path bestScoreFile() {
        return quorbel::BinaryDataStream::pathOf(engine(), "bsdat");
    }
    void storeBestScore(std::int32_t score) {
        quorbel::BinaryDataStream::Save(engine(), quorbel::BestScoreData{score}, "bsdat");
    }
    /// The score the file holds; -1 when there is no file.
    std::int32_t storedBestScore() {
        if (!quorbel::BinaryDataStream::Exist(engine(), "bsdat")) return -1;
        const auto read = quorbel::BinaryDataStream::Read(engine(), "bsdat");
        return read ? read->score : -2;
    }

    template <class T> T& component(std::string_view path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + std::string(path));
        return *c;
    }
};

} // namespace testing_support
