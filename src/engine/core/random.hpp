#pragma once
// The shared random generator. Its own algorithm and range mapping (not the standard
// library's distributions, which differ between library implementations), so that one
// seed deals the same pieces on every build.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

    void setSeed(std::uint64_t seed);

    /// Where the generator is in its sequence: restoring it plays the same numbers from
    /// there on, in this run or a later one.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 1;
    };
    [[nodiscard]] State state() const { return {state_, increment_}; }
    /// The increment of a PCG stream is odd; an even one (a damaged save) is made odd.
    void restore(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;
    }
    [[nodiscard]] std::uint64_t seed() const { return seed_; }

    /// An integer in [min, max); min itself when the range is empty.
    int range(int min, int max);
    /// A float in [min, max], both ends included.
    float range(float min, float max);

    /// 32 uniformly distributed bits.
    std::uint32_t nextU32();

    /// A seed taken from the clock, for runs that need no reproducibility.
    static std::uint64_t seedFromClock();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
    std::uint64_t seed_ = 0;
};

} // namespace engine
