#pragma once
// The ad network of the headless and desktop back ends: no real ads, loads that take a set
// time and fill by chance, from the game's ad settings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/services/ads.hpp"

namespace engine {

/// A load takes loadSeconds and is filled with the chance fillRate, drawn when it finishes.
/// A fill rate of 1 fills every load and 0 none, whatever the seed.
class SimulatedAdNetwork final : public AdNetwork {
public:
    SimulatedAdNetwork(double fillRate, double loadSeconds, std::uint64_t seed);

    void startLoad(std::uint64_t request, AdKind kind, const std::string& unitId,
                   double now) override;
    void cancelLoad(std::uint64_t request) override;
    std::vector<Answer> finishedLoads(double now) override;

    /// Both apply to loads not answered yet.
    void setFillRate(double rate) { fillRate_ = rate; }
    void setLoadSeconds(double seconds) { loadSeconds_ = seconds; }
    [[nodiscard]] double fillRate() const { return fillRate_; }
    [[nodiscard]] double loadSeconds() const { return loadSeconds_; }
    [[nodiscard]] std::size_t pendingLoads() const { return pending_.size(); }

private:
    struct Pending {
        std::uint64_t request;
        double started;
    };
    double fillRate_;
    double loadSeconds_;
    Random random_;
    std::vector<Pending> pending_; // in request order
};

/// The ad layer's network when it is the simulated one, else nullptr.
[[nodiscard]] inline SimulatedAdNetwork* simulatedNetwork(Ads& ads) {
    return dynamic_cast<SimulatedAdNetwork*>(&ads.network());
}

} // namespace engine
