#include "engine/core/random.hpp"

#include <chrono>

namespace engine {

// PCG32 (XSH RR): small, fast and statistically sound for a game.
void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    std::uint64_t product = std::uint64_t{nextU32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextU32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(product >> 32u));
}

float Random::range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float unit = static_cast<float>(nextU32() >> 8u) / static_cast<float>((1u << 24u) - 1u);
    return min + (max - min) * unit;
}

std::uint64_t Random::seedFromClock() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace engine
