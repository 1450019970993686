#include "platform/headless/simulated_ad_network.hpp"

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork(double fillRate, double loadSeconds, std::uint64_t seed)
    : fillRate_(fillRate), loadSeconds_(loadSeconds), random_(seed) {}

void SimulatedAdNetwork::startLoad(std::uint64_t request, AdKind /*kind*/,
                                   const std::string& /*unitId*/, double now) {
    pending_.push_back({request, now});
}

void SimulatedAdNetwork::cancelLoad(std::uint64_t request) {
    std::erase_if(pending_, [request](const Pending& p) { return p.request == request; });
}

std::vector<AdNetwork::Answer> SimulatedAdNetwork::finishedLoads(double now) {
    // All loads take the same time, so request order is finishing order.
    std::vector<Answer> answers;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.started + loadSeconds_ > now) return false;
        // 32 random bits as a fraction in [0, 1): a rate of 1 always fills, 0 never.
        const double draw = static_cast<double>(random_.nextU32()) / 4294967296.0;
        answers.push_back({p.request, draw < fillRate_});
        return true;
    });
    return answers;
}

} // namespace engine
