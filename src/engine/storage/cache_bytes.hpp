#pragma once
// The pieces the on-disk caches build their entries from: a hash for keys and file names,
// a checksum of the payload, and plain values written and read in this machine's byte
// order (a cache never leaves the machine that wrote it).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::cache_bytes {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

/// FNV-1a of `bytes`, continuing from `h`.
inline std::uint64_t hashBytes(std::string_view bytes, std::uint64_t h = kFnvOffset) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    return h;
}

/// Folds one more value into a hash.
inline std::uint64_t mix(std::uint64_t h, std::uint64_t value) {
    return (h ^ value) * kFnvPrime;
}

/// A checksum of a payload, eight bytes at a time: cheap next to reading it. A payload read
/// in parts continues from the checksum of the parts before, each a multiple of 8 bytes long.
inline std::uint64_t checksum(const unsigned char* data, std::size_t size,
                              std::uint64_t h = kFnvOffset) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, 8);
        h = (h ^ word) * kFnvPrime;
        h ^= h >> 29;
    }
    return hashBytes(std::string_view(reinterpret_cast<const char*>(data) + at, size - at), h);
}

/// Sixteen hexadecimal digits of `h`, for a file name.
inline std::string hexName(std::uint64_t h) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        name[static_cast<std::size_t>(i)] = kHex[h & 0xf];
    return name;
}

template <class T> void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

/// Reads a value at `at` and moves past it; the caller has checked that it is there.
template <class T> T take(std::string_view in, std::size_t& at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

} // namespace engine::cache_bytes
