#pragma once
// Engine objects and the weak references that point at them.
//
// Every scene object, component and data asset is an `Object`. Each object takes a
// slot in one process-wide handle table; a `Ref<T>` remembers the slot and the slot's
// generation, so it reads as null as soon as its target has been destroyed, without
// owning it. All of this is used on the main thread only.
#include <compare>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t slot = 0; ///< 0 is never used by a live object
    std::uint32_t generation = 0;
    friend constexpr bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] Handle handle() const { return handle_; }

    /// True while the object with this handle exists. Inline: every Ref reads it.
    [[nodiscard]] static bool alive(Handle h) {
        const std::vector<std::uint32_t>& gens = handleGenerations();
        return h.slot != 0 && h.slot < gens.size() && gens[h.slot] == h.generation;
    }

private:
    friend class HandleTable;
    /// The current generation of each slot of the handle table (slot 0 reserved).
    static std::vector<std::uint32_t>& handleGenerations() {
        static std::vector<std::uint32_t> generations{1};
        return generations;
    }

    Handle handle_;
};

/// A weak, non-owning reference that reads null once its target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : ptr_(&target), handle_(target.handle()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr when there is none or it was destroyed.
    [[nodiscard]] T* get() const { return ptr_ && Object::alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    /// The same target (two refs to destroyed objects compare by the handle they held).
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    [[nodiscard]] Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

} // namespace engine
