#include "engine/services/ads.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

/// Settings files are a few lines; anything bigger is not one.
constexpr std::size_t maxSettingsBytes = 64 * 1024;

/// Mixed into the engine's seed so the ads draw their own numbers, apart from the game's.
constexpr std::uint64_t adSeedSalt = 0x6164732d6e6574ULL;

[[noreturn]] void fail(const std::string& file, std::string_view field, const std::string& why) {
    throw LoadError(file + ": field '" + std::string(field) + "': " + why);
}

std::string shownNumber(double value) {
    Json j = value;
    return j.dump();
}

std::string unitId(const Json& doc, const std::string& file, std::string_view field) {
    const auto it = doc.find(field);
    if (it == doc.end()) fail(file, field, "missing");
    if (!it->is_string()) fail(file, field, "expected a text, got " + it->dump());
    std::string id = it->get<std::string>();
    if (id.empty()) fail(file, field, "must not be empty");
    return id;
}

double number(const Json& doc, const std::string& file, std::string_view field, double min,
              double max, std::string_view range) {
    const auto it = doc.find(field);
    if (it == doc.end()) fail(file, field, "missing");
    if (!it->is_number()) fail(file, field, "expected a number, got " + it->dump());
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < min || value > max) {
        fail(file, field, "must be " + std::string(range) + ", got " + shownNumber(value));
    }
    return value;
}

} // namespace

std::string_view adKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

// --- Settings -----------------------------------------------------------------------------

AdSettings AdSettings::parse(std::string_view jsonText, const std::string& shownName) {
    const Json doc = parseJsonText(jsonText, shownName);
    if (!doc.is_object()) throw LoadError(shownName + ": the top level is not an object");

    static const std::set<std::string, std::less<>> known = {"interstitialUnitId", "rewardedUnitId",
                                                             "fillRate", "loadSeconds",
                                                             "rewardedCloseAfterSeconds"};
    for (const auto& [key, value] : doc.items()) {
        if (!known.contains(key)) fail(shownName, key, "unknown setting");
    }
    constexpr double unbounded = std::numeric_limits<double>::max();
    AdSettings s;
    s.interstitialUnitId = unitId(doc, shownName, "interstitialUnitId");
    s.rewardedUnitId = unitId(doc, shownName, "rewardedUnitId");
    s.fillRate = number(doc, shownName, "fillRate", 0, 1, "between 0 and 1");
    s.loadSeconds = number(doc, shownName, "loadSeconds", 0, unbounded, "0 or more");
    s.rewardedCloseAfterSeconds =
        number(doc, shownName, "rewardedCloseAfterSeconds", 0, unbounded, "0 or more");
    return s;
}

AdSettings AdSettings::load(const std::filesystem::path& file, const std::string& shownName) {
    std::string text;
    const ReadResult read = readWholeFile(file, text, maxSettingsBytes);
    if (!read.ok()) throw LoadError(shownName + ": " + read.error);
    return parse(text, shownName);
}

// --- The layer ----------------------------------------------------------------------------

Ads::Ads(Engine& engine) : engine_(engine) {
    const std::string shown(settingsFile);
    try {
        settings_ = AdSettings::load(engine.assets().root() / settingsFile, shown);
    } catch (const LoadError& e) {
        engine.log().error(std::string("ads: ") + e.what() + "; no ad will load");
        settings_ = AdSettings{};
    }
    network_ = engine.platform().makeAdNetwork(settings_, engine.random().seed() ^ adSeedSalt);
    engine.addFrameHook(frame_slot::adClock, "ad clock", [this] { tick(engine_.time().realtime); });
}

Ads::~Ads() {
    for (const Ref<Ad>& ad : ads_)
        if (Ad* a = ad.get()) a->ads_ = nullptr;
}

void Ads::attach(Ad& ad) {
    std::erase_if(ads_, [](const Ref<Ad>& a) { return !a; });
    ads_.emplace_back(ad);
}

void Ads::detach(Ad& ad) {
    if (shown_.get() == &ad) {
        shown_.reset();
        holdGame(false);
    }
    if (ad.state_ == AdState::Loading) {
        requests_.erase(ad.request_);
        network_->cancelLoad(ad.request_);
    }
    std::erase_if(ads_, [&ad](const Ref<Ad>& a) { return !a || a.get() == &ad; });
}

void Ads::startLoad(Ad& ad) {
    ad.state_ = AdState::Loading;
    ad.request_ = nextRequest_++;
    requests_.emplace(ad.request_, Ref<Ad>(ad));
    network_->startLoad(ad.request_, ad.kind_, ad.unitId_, engine_.time().realtime);
}

void Ads::show(Ad& ad) {
    if (isShowing()) return;
    ad.state_ = AdState::Showing;
    shown_ = Ref<Ad>(ad);
    shownAt_ = engine_.time().realtime;
    holdGame(true);
    // The ad takes the screen: a piece the player was dragging goes back, unplaced.
    if (EventSystem* pointer = engine_.findSystem<EventSystem>()) pointer->cancelGesture();
    shows_.push_back({ad.kind_, ad.unitId_});
    if (onShow) onShow(shows_.back());
}

double Ads::closeCountdown() const {
    const Ad* ad = shown_.get();
    if (!ad || ad->kind_ != AdKind::Rewarded) return 0;
    return std::max(0.0, shownAt_ + settings_.rewardedCloseAfterSeconds - engine_.time().realtime);
}

bool Ads::close() {
    if (!isShowing() || closeCountdown() > 0) return false;
    finishShow(true);
    return true;
}

void Ads::closeShownAd(bool rewardEarned) {
    finishShow(rewardEarned);
}

void Ads::finishShow(bool rewardEarned) {
    Ad* ad = shown_.get();
    shown_.reset();
    if (!ad) return;
    holdGame(false);
    ad->state_ = AdState::Closed;
    // A listener may destroy the ad (and with it the events) while they are raised.
    const Handle handle = ad->handle();
    if (rewardEarned && ad->kind_ == AdKind::Rewarded) {
        static_cast<RewardedAd*>(ad)->earnedReward.raise();
        if (!Object::alive(handle)) return;
    }
    ad->closed.raise();
}

void Ads::holdGame(bool held) {
    engine_.time().heldByOverlay = held;
    engine_.system<AudioSystem>().holdLoops(held);
}

void Ads::replaceNetwork(std::unique_ptr<AdNetwork> network) {
    network_ = std::move(network);
    for (const auto& [request, ad] : requests_) {
        if (const Ad* a = ad.get())
            network_->startLoad(request, a->kind_, a->unitId_, engine_.time().realtime);
    }
}

void Ads::tick(double now) {
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        const Event<> listeners = std::move(onInitialized_);
        onInitialized_.clear();
        listeners.raise();
    }
    for (const AdNetwork::Answer& answer : network_->finishedLoads(now)) {
        const auto it = requests_.find(answer.request);
        if (it == requests_.end()) continue;
        Ad* ad = it->second.get();
        requests_.erase(it);
        if (ad && ad->state_ == AdState::Loading)
            ad->state_ = answer.filled ? AdState::Loaded : AdState::FailedToLoad;
    }
}

Ad::Ad(Ads& ads, AdKind kind, std::string unitId)
    : ads_(&ads), kind_(kind), unitId_(std::move(unitId)) {
    ads.attach(*this);
}

Ad::~Ad() {
    if (ads_) ads_->detach(*this);
}

void Ad::load() {
    if (!ads_ || (state_ != AdState::New && state_ != AdState::FailedToLoad)) return;
    ads_->startLoad(*this);
}

void Ad::show() {
    if (ads_ && state_ == AdState::Loaded) ads_->show(*this);
}

} // namespace engine
