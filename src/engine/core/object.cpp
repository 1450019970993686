#include "engine/core/object.hpp"

#include <cassert>
#include <vector>

namespace engine {

// Slot 0 is reserved so that a default Handle never matches a live object.
class HandleTable {
public:
    std::vector<std::uint32_t>& generations = Object::handleGenerations();
    std::vector<std::uint32_t> freeSlots;

    Handle acquire() {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            return {slot, generations[slot]};
        }
        generations.push_back(1);
        return {static_cast<std::uint32_t>(generations.size() - 1), 1};
    }

    void release(Handle h) {
        assert(h.slot != 0 && h.slot < generations.size());
        ++generations[h.slot]; // every Ref holding the old generation now reads null
        freeSlots.push_back(h.slot);
    }
};

namespace {
HandleTable& table() {
    static HandleTable instance;
    return instance;
}
} // namespace

Object::Object() : handle_(table().acquire()) {}

Object::~Object() {
    table().release(handle_);
}

} // namespace engine
