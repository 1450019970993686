#pragma once
// The advertisement SDK layer: what the game's ad controller calls.
//
// Game code reaches it as engine.system<Ads>(). It initialises the layer, makes ad objects
// for an ad-unit identifier (InterstitialAd, RewardedAd), loads them in the background, asks
// whether they are loaded and shows them. Every ad object is single-use: load, show, close,
// then make a new one. Only one ad is on screen at a time.
//
// Where ads come from is the back end's AdNetwork. The headless and desktop one,
// SimulatedAdNetwork (platform/headless), answers each
// load after `loadSeconds` of real time and fills it with the chance `fillRate`; both come
// from the settings file assets/config/ads.json together with the unit identifiers:
//
//   {
//     "interstitialUnitId": "ca-app-pub-.../...",
//     "rewardedUnitId": "ca-app-pub-.../...",
//     "fillRate": 0.9,               // 0 to 1: the share of loads that get an ad
//     "loadSeconds": 2.0,            // real seconds a load takes, 0 or more
//     "rewardedCloseAfterSeconds": 5 // the rewarded ad's countdown before it can be closed
//   }
//
// Time is the engine's real time, so loads go on while the game is paused. The layer runs
// its clock in the service-answers step of the frame, before pointer dispatch; every callback
// (initialisation done, closed, reward earned) arrives on the main thread, from that hook or from
// the close call, never from inside load() or show(). Events skip listeners that were destroyed.
//
// While an ad is shown, the window draws it full-screen from isShowing()/shownAd() and calls
// close() when the player closes it. Meanwhile game time stands still (Time::heldByOverlay),
// the music is paused (AudioSystem::holdLoops), the gesture in progress is called off
// (EventSystem::cancelGesture) and the input feed gives the game no input. A
// rewarded ad can be closed only after its countdown; watched to that point, it has earned its
// reward. Headless, nobody draws: tests close the shown ad with closeShownAd(rewardEarned) and
// steer the simulated network.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/engine.hpp"

namespace engine {

enum class AdKind { Interstitial, Rewarded };
[[nodiscard]] std::string_view adKindName(AdKind kind); ///< "interstitial", "rewarded"

/// The settings file's values.
struct AdSettings {
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    double fillRate = 0;
    double loadSeconds = 0;
    double rewardedCloseAfterSeconds = 0;

    /// Checks the file's text. Throws LoadError naming `shownName` and the field.
    static AdSettings parse(std::string_view jsonText, const std::string& shownName);
    /// Reads and checks the file. Throws LoadError naming `shownName` and the field.
    static AdSettings load(const std::filesystem::path& file, const std::string& shownName);
};

/// Where ads come from. Called on the main thread only.
class AdNetwork {
public:
    struct Answer {
        std::uint64_t request = 0;
        bool filled = false;
    };

    virtual ~AdNetwork() = default;
    /// Asks for an ad; answered by a later finishedLoads, never at once. `now` is real time.
    virtual void startLoad(std::uint64_t request, AdKind kind, const std::string& unitId,
                           double now) = 0;
    /// The ad that asked went away: no answer is wanted any more.
    virtual void cancelLoad(std::uint64_t request) = 0;
    /// The loads answered by real time `now`, in the order they finished; each answer once.
    virtual std::vector<Answer> finishedLoads(double now) = 0;
};

class Ads;

enum class AdState {
    New,          ///< made, not loading
    Loading,      ///< waiting for the network
    Loaded,       ///< ready to show
    FailedToLoad, ///< no ad came; load() may be called again
    Showing,      ///< on screen
    Closed,       ///< shown and closed; the object is spent
};

/// One ad, owned by whoever made it. Destroying it cancels its load; destroying it while it
/// is shown takes it off the screen without any event (and lets the game run again).
class Ad : public Object {
public:
    ~Ad() override;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    [[nodiscard]] AdKind kind() const { return kind_; }
    [[nodiscard]] const std::string& unitId() const { return unitId_; }
    [[nodiscard]] AdState state() const { return state_; }
    [[nodiscard]] bool isLoaded() const { return state_ == AdState::Loaded; }

    /// Starts loading in the background. Ignored unless the ad is New or FailedToLoad.
    void load();
    /// Shows the ad if it is loaded and no other ad is on screen; otherwise does nothing.
    void show();

    /// Raised once, when the shown ad is closed.
    Event<> closed;

protected:
    Ad(Ads& ads, AdKind kind, std::string unitId);

private:
    friend class Ads;
    Ads* ads_; ///< not owned; null once the layer is gone
    AdKind kind_;
    std::string unitId_;
    AdState state_ = AdState::New;
    std::uint64_t request_ = 0;
};

class InterstitialAd final : public Ad {
public:
    InterstitialAd(Ads& ads, std::string unitId)
        : Ad(ads, AdKind::Interstitial, std::move(unitId)) {}
};

class RewardedAd final : public Ad {
public:
    RewardedAd(Ads& ads, std::string unitId) : Ad(ads, AdKind::Rewarded, std::move(unitId)) {}

    /// Raised once, just before `closed`, when the player watched the ad to its reward.
    Event<> earnedReward;
};

/// One ad put on screen, for traces.
struct AdShow {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    friend bool operator==(const AdShow&, const AdShow&) = default;
};

class Ads final : public EngineSystem {
public:
    /// The settings file, under the assets folder.
    static constexpr std::string_view settingsFile = "config/ads.json";

    /// Reads the settings; when they cannot be used, logs the reason and runs with empty
    /// identifiers and a network that fills nothing.
    explicit Ads(Engine& engine);
    ~Ads() override;

    // --- The SDK ---------------------------------------------------------------------
    /// Initialises the layer; done on the next frame.
    void initialize() { initializing_ = true; }
    /// The same, calling `Method` of `listener` once when done (skipped if it is gone).
    template <auto Method, class T> void initialize(T& listener) {
        onInitialized_.template subscribe<Method>(listener);
        initializing_ = true;
    }
    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] const AdSettings& settings() const { return settings_; }

    // --- The full-screen overlay -----------------------------------------------------
    [[nodiscard]] bool isShowing() const { return shown_.get() != nullptr; }
    /// The ad on screen, or nullptr.
    [[nodiscard]] Ad* shownAd() const { return shown_.get(); }
    /// Seconds until the shown ad may be closed; 0 when it may, or when none is shown.
    [[nodiscard]] double closeCountdown() const;
    /// The player closes the shown ad. Ignored (false) while its countdown runs or when no
    /// ad is shown; a rewarded ad closed here has earned its reward.
    bool close();

    // --- Control and record (headless, tests, traces) --------------------------------
    /// Closes the shown ad at once, countdown or not; a rewarded ad raises earnedReward
    /// only when `rewardEarned`.
    void closeShownAd(bool rewardEarned);
    /// Every ad put on screen, in order.
    [[nodiscard]] const std::vector<AdShow>& shows() const { return shows_; }
    /// Told of every advertisement shown (traces use it).
    std::function<void(const AdShow&)> onShow;

    [[nodiscard]] AdNetwork& network() { return *network_; }
    /// Replaces the network; loads still waiting are asked of the new one. Returns it.
    template <class T> T& setNetwork(std::unique_ptr<T> network) {
        static_assert(std::is_base_of_v<AdNetwork, T>);
        T& ref = *network;
        replaceNetwork(std::move(network));
        return ref;
    }

    /// Advances the layer to real time `now`: finishes initialisation and answers loads.
    /// The frame hook calls it with the engine's real time.
    void tick(double now);
    /// Every frame while an ad is up (its countdown) or the layer starts.
    [[nodiscard]] std::optional<double> secondsUntilWork() const override {
        if (isShowing() || initializing_) return 0.0;
        return std::nullopt;
    }

private:
    friend class Ad;
    void attach(Ad& ad);
    void detach(Ad& ad);
    void startLoad(Ad& ad);
    void show(Ad& ad);
    void finishShow(bool rewardEarned);
    /// While an ad is up, game time and the music stand still.
    void holdGame(bool held);
    void replaceNetwork(std::unique_ptr<AdNetwork> network);

    Engine& engine_;
    AdSettings settings_;
    std::unique_ptr<AdNetwork> network_;
    bool initializing_ = false;
    bool initialized_ = false;
    Event<> onInitialized_;
    std::vector<Ref<Ad>> ads_;                  // every ad made through this layer
    std::map<std::uint64_t, Ref<Ad>> requests_; // loads waiting for an answer
    std::uint64_t nextRequest_ = 1;
    Ref<Ad> shown_;
    double shownAt_ = 0;
    std::vector<AdShow> shows_;
};

} // namespace engine
