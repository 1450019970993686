#pragma once
// A bounded cache that forgets the least recently used entries first: at most maxEntries
// entries whose costs (bytes of texture, say) add up to at most maxCost. The entry just
// put in always stays, even when it alone is over the budget, so a caller can use it at
// once. Lookups count as uses. With a transparent Hash and Equal, a lookup may take a
// view of a key (a string_view for a string, say), so that finding costs no allocation.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxCost)
        : maxEntries_(maxEntries > 0 ? maxEntries : 1), maxCost_(maxCost) {}

    /// The value for `key`, now the most recently used, or nullptr.
    template <class Probe> Value* find(const Probe& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->used = now_;
        return &it->second->value;
    }

    /// Puts a value in (replacing one with the same key), then forgets old entries until
    /// the cache is within its bounds again.
    Value& insert(const Key& key, Value value, std::size_t cost) {
        if (const auto it = index_.find(key); it != index_.end()) erase(it);
        entries_.push_front({key, std::move(value), cost, now_});
        index_.emplace(key, entries_.begin());
        cost_ += cost;
        while (entries_.size() > 1 && (entries_.size() > maxEntries_ || cost_ > maxCost_))
            erase(index_.find(entries_.back().key));
        return entries_.front().value;
    }

    void clear() {
        index_.clear();
        entries_.clear();
        cost_ = 0;
    }

    /// The time stamp lookups and insertions give their entries from now on (a frame
    /// number, say); 0 at first.
    void setNow(std::uint64_t now) { now_ = now; }
    /// Forgets the entries last used before `stamp`; returns how many.
    std::size_t forgetUsedBefore(std::uint64_t stamp) {
        std::size_t forgotten = 0;
        for (; !entries_.empty() && entries_.back().used < stamp; ++forgotten)
            erase(index_.find(entries_.back().key));
        return forgotten;
    }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] std::size_t cost() const { return cost_; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
        std::uint64_t used; ///< the stamp of its last use; the list keeps them in order
    };
    using Iterator = typename std::list<Entry>::iterator;

    using Index = std::unordered_map<Key, Iterator, Hash, Equal>;

    void erase(typename Index::iterator it) {
        cost_ -= it->second->cost;
        entries_.erase(it->second);
        index_.erase(it);
    }

    std::size_t maxEntries_;
    std::size_t maxCost_;
    std::size_t cost_ = 0;
    std::uint64_t now_ = 0;
    std::list<Entry> entries_; // most recently used first
    Index index_;
};

/// Combines hashes (boost's formula) for keys made of several fields.
inline std::size_t hashCombine(std::size_t seed, std::size_t value) {
    // The golden ratio's bits, as many as a size_t holds (32 of them on the web).
    constexpr auto golden = static_cast<std::size_t>(0x9e3779b97f4a7c15ULL);
    return seed ^ (value + golden + (seed << 6) + (seed >> 2));
}

} // namespace engine::sdl
